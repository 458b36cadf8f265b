// The full-screen pictures between play (help, stage clear, pause, game over, the end), each waiting for
// its one button, and the two clean-ups that lead to them: the end of a level and the loss of the game.
#include "game/game.h"
#include "media/media.h"

// Show a picture until the leave button has been pressed and the queue has run empty; on_press sees every
// press on the way (the screens act only on their leave button), and the presses queued behind it are
// consumed here.
static void run_screen(const Asset &first_picture, int leave_button, void (*on_press)(int button), int halt_music)
{
    const Asset &picture = in_language(first_picture);
    Sprite shown = {};
    load_image(&shown, picture, NO_KEY);
    draw_image(&shown, 0, 0);
    flip_screen();
    if (halt_music)
        stop_music();
    wait_for_button(leave_button, on_press);
    free_image(&shown);
}

// The release routine of each level kind, tested in the kinds' order.
struct KindRelease {
    int kind;
    void (*release)(void);
};
static const KindRelease kind_releases[] = {
    {FOOT_LEVELS, free_foot_set},
    {DRIVING_LEVELS, free_driving_set},
    {BOSS_LEVEL, free_boss_set},
};

// Play is over: release the current level's set and send the game loop back to the menu at level 1.
// A second press finds level 1 and releases the on-foot set, which is then empty and stays so.
static void end_play(int button)
{
    if (button != BTN_Y)
        return;
#ifndef BROTE_HANDHELD
    if (!game_result.ended) {
        game_result.ended = 1;
        game_result.reached = level;
        game_result.finished = 0;
        if (!game_result.lost)
            game_result.score = score;
    }
#endif
    int kind = level_kind(level);
    for (const KindRelease &k : kind_releases)
        if (k.kind == kind) {
            k.release();
            break;
        }
    set_level(1);
    quit_play = 1;
}

// The boss is dead: release his set and send the game loop back to the menu at level 1.
static void end_story(int button)
{
    if (button != BTN_Y)
        return;
#ifndef BROTE_HANDHELD
    if (!game_result.ended) {
        game_result.ended = 1;
        game_result.reached = level;
        game_result.finished = 1;
        game_result.score = score;
    }
#endif
    free_boss_set();
    set_level(1);
    quit_play = 1;
}

// The help picture for each hand the controls may be in: the keyboard's keys (the picture the handheld has
// always shown, its own buttons labelled with the keys beside them), a pad's buttons, the touch controls.
static const Asset *const help_pictures[] = {
    &IMG_HELP,         // HAND_KEYS
    &IMG_HELP_PAD,     // HAND_PAD
    &IMG_HELP_TOUCH,   // HAND_TOUCH
    &IMG_HELP,         // HAND_HANDHELD
};

// The controls, as the hand that last pressed knows them, and the scoring rules, reached from the main menu.
void show_help_screen(void)
{
    run_screen(*help_pictures[controls_in_hand()], BTN_Y, nullptr, 0);
}

// Between two levels, after the clean-up and before the next briefing.
void show_stage_clear(void)
{
    run_screen(IMG_STAGE_CLEAR, BTN_Y, nullptr, 0);
}

// Play frozen; the music goes on. Left with SELECT again, never with Y.
void show_pause_screen(void)
{
    run_screen(IMG_PAUSE, BTN_SELECT, nullptr, 0);
}

// The end of a lost or abandoned game.
void show_game_over(void)
{
    run_screen(IMG_GAME_OVER, BTN_Y, end_play, 0);
}

// The end of the story, after the boss's death; the music stops as soon as the picture shows.
void show_ending(void)
{
    run_screen(IMG_THE_END, BTN_Y, end_story, 1);
}

// A level is cleared: the items, the zombies and the humans leave play and the music stops.
void end_level_cleanup(void)
{
    key_item.state = ITEM_NOT_PLACED;
    card_item.state = ITEM_NOT_PLACED;
    potion_item.state = ITEM_NOT_PLACED;
    stop_music();
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++) {
            arr[k].state = STATE_ABSENT;
            arr[k].speed = 1;
        }
    for (Sprite &h : humans)
        h.state = STATE_ABSENT;
}

// The game is lost (energy or time gone): clear the field and the counters, then the game-over screen.
void lose_game(void)
{
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++)
            arr[k].state = STATE_ABSENT;
    player.state = STATE_ABSENT;
    stop_music();
    music_stopped = 1;
#ifndef BROTE_HANDHELD
    // The best scores count what the game had earned; the clearing below is the game's own rule.
    game_result.score = score;
    game_result.lost = 1;
#endif
    score = 0;
    kills = 0;
    show_game_over();
}
