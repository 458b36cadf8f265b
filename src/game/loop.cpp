// The game loop: one pass per frame, stepping the characters, running the frame, and handling the buttons.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"

// The held directions in the order they are tested, with the move of each on foot and by car.
struct HeldMove {
    int button;
    void (*walk)(void);
    void (*drive)(void);
};
static const HeldMove held_moves[4] = {
    {BTN_RIGHT, walk_right, drive_right},
    {BTN_LEFT, walk_left, drive_left},
    {BTN_UP, walk_up, drive_up},
    {BTN_DOWN, walk_down, drive_down},
};

// Step every non-player character of the current level's kind, the four zombie arrays interleaved by index.
static void step_characters(void)
{
    switch (level_kind(level)) {
    case FOOT_LEVELS:
        for (int i = 0; i < 8; i++)
            for (Sprite *zs : zombie_arrays)
                update_zombie(&zs[i], frame_count, &kills);
        break;
    case DRIVING_LEVELS:
        for (int i = 0; i < 8; i++)
            for (Sprite *zs : zombie_arrays)
                update_pedestrian(&zs[i], &kills);
        update_humans(frame_count, &kills);
        break;
    case BOSS_LEVEL:
        update_boss(&boss, frame_count, &kills);
        break;
    }
}

// One press of a volume button: four units, the music and the three sounds set from the values passed.
void volume_step(int up)
{
    int v = volume;
    int dir = up ? 1 : -1;
    if (up ? v > 127 : v <= 0)
        return;
    set_music_volume(v);
    set_sound_volume(shot_sound, v + dir);
    set_sound_volume(ambient_1_sound, v + 2 * dir);
    set_sound_volume(ambient_2_sound, v + 3 * dir);
    volume = v + 4 * dir;
}

// Apply the held stick and run button, unless fire is held or the player is drinking.
static void apply_held_buttons(void)
{
    for (const HeldMove &m : held_moves) {
        if (!button_held(m.button) || fire_held == 1 || player.state == PLAYER_DRINKING)
            continue;
        if (level_in(level, WALKING_LEVELS))
            m.walk();
        else if (level_in(level, DRIVING_LEVELS))
            m.drive();
    }
    if (button_held(BTN_B) && fire_held != 1 && player.state != PLAYER_DRINKING) {
        view.scroll_step = 5;
        player.pose = POSE_RUNNING;
        player.speed = 5;
    }
}

// A press of a button during play.
static void button_down(int button)
{
    switch (button) {
    case BTN_START:
        stop_music();
        music_stopped = 1;
        show_game_over();
        break;
    case BTN_SELECT:
        show_pause_screen();
        break;
    case BTN_VOL_DOWN:
        volume_step(0);
        break;
    case BTN_VOL_UP:
        volume_step(1);
        break;
    case BTN_Y:
        if (level_in(level, FOOT_LEVELS)) {
            fire_weapon();
            fire_held = 1;
        } else if (level_in(level, BOSS_LEVEL)) {
            fire_weapon();
            fire_held = 1;
            if (player.weapon == WEAPON_LAUNCHER)
                shots_left -= 1;
        }
        break;
    }
}

// A release: fire stops freezing the stick, and running ends.
static void button_up(int button)
{
    if (button == BTN_Y) {
        fire_held = 0;
    } else if (button == BTN_B) {
        view.scroll_step = 3;
        player.pose = POSE_WALKING;
        player.speed = 3;
    }
}

// Take every queued event of this pass.
static void handle_events(void)
{
    SDL_Event ev;
    while (poll_event(&ev)) {
        if (ev.type == SDL_QUIT)
            quit_play = 1;
        else if (ev.type == SDL_JOYBUTTONDOWN)
            button_down(ev.jbutton.button);
        else if (ev.type == SDL_JOYBUTTONUP)
            button_up(ev.jbutton.button);
    }
}

// Play, one pass per frame, until quit_play is set; levels follow one another inside.
void run_game_loop(void)
{
    poll_event(nullptr);
    for (;;) {
        if (quit_play)
            return;
        frame_count += 1;
        update_buttons();
        step_characters();
        run_frame();
        carry_out_request();
        if (player.energy <= 0) {
            player.state = STATE_ABSENT;
            lose_game();
        }
        apply_held_buttons();
        handle_events();
    }
}
