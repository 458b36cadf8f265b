// The per-frame level logic: each level's script (exits, speech bubble, fuel), the logic of its kind
// (ambient sounds, time, items, the launcher), and the end of every frame: a 30 ms wait and the flip.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"
#include <cstdio>

int32_t play_request;   // PLAY_GOES_ON, or what the frame asked of the loop

// 1 once the frame has asked for a change of level, a lost game or the ending: the rest of the frame is
// neither run nor drawn, as it was not when these screens came in the middle of it.
static int frame_cut_short(void)
{
    return play_request != PLAY_GOES_ON;
}

// Clean up, show the stage-clear screen and start the next level; play goes on in the same loop.
static void complete_level(void)
{
    int n = level;
    end_level_cleanup();
    show_stage_clear();
    if (n >= 1 && n < NUM_LEVELS)
        start_level(n + 1);
    kills = 0;
    set_level(n + 1);
}

// The thought bubble over the player's head with the icon of the item he still lacks.
static void show_bubble(Sprite *icon, int dx)
{
    speech_bubble.x = player.x - 40;
    speech_bubble.y = player.y - 65;
    icon->x = player.x + dx;
    icon->y = player.y - 50;
    draw_sprite(&speech_bubble, &view, screen);
    draw_sprite(icon, &view, screen);
}

// The on-foot levels: the map, the level's item spots, the exit, the characters and the overlay.
static void foot_script(void)
{
    const Level &L = level_facts(level);
    draw_ground_layer();
    hold_level_items();
    int on_exit = tile_is(&player, 0, -1, L.exit_tile);
    if (on_exit && L.needs_card && card_item.state == ITEM_ON_MAP)
        show_bubble(&card_icon, -20);
    if (on_exit && L.needs_key && key_item.state == ITEM_ON_MAP)
        show_bubble(&key_icon, L.key_dx);
    if (on_exit && (!L.needs_key || key_item.state == ITEM_TAKEN) && (!L.needs_card || card_item.state == ITEM_TAKEN)) {
        play_request = PLAY_LEVEL_DONE;
        return;
    }
    draw_depth_sorted();
    step_depth_band();
    draw_overlay_layer();
    if (L.shows_wreck && car_wreck.state == STATE_ACTIVE)
        draw_sprite(&car_wreck, &view, screen);
}

// Levels 2 and 4: the fuel runs down one unit every 20 frames; when it is gone the level is done.
static void driving_script(void)
{
    if (car.seq_tick == 20) {
        car.energy -= 1;
        car.seq_tick = 0;
    }
    if (car.energy > 0) {
        car.seq_tick += 1;
    } else {
        car.energy = 0;
        play_request = PLAY_LEVEL_DONE;
    }
}

// Level 8: the lair, the boss, and the player under the overlay.
static void boss_script(void)
{
    draw_ground_layer();
    if (boss.state == BOSS_ACTIVE)
        draw_sprite(&boss, &view, screen);
    if (player.state == STATE_ACTIVE) {
        draw_sprite(&player, &view, screen);
        draw_overlay_layer();
    }
}

// The logic shared by the on-foot levels.
static void foot_kind(void)
{
    if (frame_count % 230 == 0 && music_stopped != 1)
        play_sound(ambient_1_sound);
    if (frame_count % 170 == 0 && music_stopped != 1)
        play_sound(ambient_2_sound);

    if (time_frames == 30) {
        time_frames = 0;
        time_left -= 1;
    }
    if (time_left > 0) {
        time_frames += 1;
    } else {
        time_left = 0;
        play_request = PLAY_LOST;
        return;
    }

    if (frame_overlap(&key_item, &player))
        key_item.state = ITEM_TAKEN;
    if (frame_overlap(&card_item, &player))
        card_item.state = ITEM_TAKEN;
    if (frame_overlap(&potion_item, &player)) {
        potion_item.state = ITEM_TAKEN;
        start_sequence(&player, &player, PLAYER_ROW_DRINK, PLAYER_DRINKING);
        player.energy = 100;
    }

    struct Item {
        Sprite *s;
        int kind;
    };
    const Item items[3] = {{&potion_item, SPOT_POTION}, {&key_item, SPOT_KEY}, {&card_item, SPOT_CARD}};
    for (const Item &it : items) {
        if (it.s->state == ITEM_NOT_PLACED)
            place_item(it.s, it.kind);
        else if (it.s->state == ITEM_ON_MAP)
            draw_sprite(it.s, &view, screen);
    }

    if (parked_car.state == STATE_ACTIVE)
        draw_sprite(&parked_car, &view, screen);
    draw_image(&hud_foot, 0, 0);
    // A carried item's icon sits in the display; the speech bubble places the same records over the
    // player's head, so each use puts them in place first.
    if (key_item.state == ITEM_TAKEN) {
        key_icon.x = 233;
        key_icon.y = 222;
        draw_image(&key_icon, key_icon.x, key_icon.y);
    }
    if (card_item.state == ITEM_TAKEN) {
        card_icon.x = 200;
        card_icon.y = 222;
        draw_image(&card_icon, card_icon.x, card_icon.y);
    }
    fly_bullets();
    play_sequence(SEQ_BLOOD_SPLASH, &blood_splash, &view);
    play_sequence(SEQ_DRINKING, &player, &view);
    write_display_numbers();
    draw_foot_display();
}

// The logic of the boss level: the launcher, the projectiles, the explosions and the boss's sequences.
static void boss_kind(void)
{
    if (launcher_item.state == LAUNCHER_ON_MAP)
        draw_sprite(&launcher_item, &view, screen);
    if (frame_overlap(&launcher_item, &player)) {
        launcher_item.state = LAUNCHER_CARRIED;
        shots_left = 5;
        player.weapon = WEAPON_LAUNCHER;
    }
    if (shots_left <= 0) {
        launcher_item.state = LAUNCHER_ON_MAP;
        player.weapon = WEAPON_GUN;
    }
    fly_rocket();
    fly_boss_shots();
    for (Sprite &e : explosions)
        play_sequence(SEQ_EXPLOSION, &e, &view);
    play_sequence(SEQ_BOSS_AWAKENING, &boss, &view);
    play_sequence(SEQ_BOSS_DEATH, &boss, &view);
    if (frame_cut_short())
        return;
    write_display_numbers();
    draw_boss_display();
}

// The end of every frame: a 30 ms wait (longer at a slower game speed), then the finished picture is shown.
static void end_frame(void)
{
    wait_pass(30);
    flip_screen();
}

// One frame: the level's script, the logic of its kind, the wait and the flip.
void run_frame(void)
{
    play_request = PLAY_GOES_ON;
    switch (level_kind(level)) {
    case FOOT_LEVELS:
        foot_script();
        break;
    case DRIVING_LEVELS:
        driving_script();
        break;
    case BOSS_LEVEL:
        boss_script();
        break;
    }
    if (!frame_cut_short()) {
        switch (level_kind(level)) {
        case FOOT_LEVELS:
            foot_kind();
            break;
        case DRIVING_LEVELS:
            scroll_roads();
            write_display_numbers();
            draw_driving_scene();
            step_driving_scene();
            break;
        case BOSS_LEVEL:
            boss_kind();
            break;
        }
    }
    // A frame cut short is not shown: the screen the request opens comes first, then the wait and the
    // flip (carry_out_request), so the player never sees the half-drawn frame.
    if (!frame_cut_short())
        end_frame();
}

// Carry out what the frame asked for: the stage-clear screen and the next level's briefing, the
// game-over screen, or, 100 ms after the boss's last frame, the ending; then the frame's own wait and
// flip. The loop does it straight after the frame and before the held buttons and the queued events
// of the same pass, as the recorded play-through has it: those screens take the presses queued behind
// the frame, and the stick then moves the player of the new level.
void carry_out_request(void)
{
    int what = play_request;
    if (what == PLAY_GOES_ON)
        return;
    play_request = PLAY_GOES_ON;
    switch (what) {
    case PLAY_LEVEL_DONE:
        complete_level();
        break;
    case PLAY_LOST:
        lose_game();
        break;
    case PLAY_STORY_DONE:
        wait_ms(100);
        show_ending();
        break;
    }
    end_frame();
}
