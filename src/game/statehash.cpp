// A hash of the whole game state, for replays: the play-through variables, the views' cameras and
// every sprite record's numbers. Pictures are left out, so the hash is the same on every machine.
#include "game/game.h"
#include "media/media.h"

static uint32_t hash_value;

// FNV-1a over the four bytes of a value, lowest first, whatever the machine's byte order.
static void mix(int32_t v)
{
    uint32_t u = (uint32_t)v;
    for (int i = 0; i < 4; i++) {
        hash_value ^= (u >> (8 * i)) & 0xff;
        hash_value *= 16777619u;
    }
}

// Mix every number of a sprite record, in field order.
static void mix_sprite(const Sprite &s)
{
    const int32_t fields[] = {
        s.x, s.y, s.frame, s.heading, s.state, s.src_y, s.tick, s.seq_tick, s.weapon, s.pose,
        s.box_x, s.box_y, s.box_h, s.box_w, s.frame_w, s.frame_h, s.last_frame, s.facing, s.walk_row,
        s.speed, s.max_x, s.min_x, s.min_y, s.max_y, s.bounds_mode, s.energy,
    };
    for (int32_t f : fields)
        mix(f);
}

// The hash of the whole game state.
uint32_t game_state_hash(void)
{
    hash_value = 2166136261u;
    const int32_t vars[] = {level, volume, time_left, time_frames, shots_left, kills, score, frame_count,
                            quit_play, fire_held, music_stopped, view.cam_x, view.cam_y, view.scroll_step,
                            view.active, road_scroll, road_scroll_2};
    for (int32_t v : vars)
        mix(v);
    const Sprite *singles[] = {&player, &car, &burning_van, &boss, &rocket, &blood_splash, &key_item, &key_icon,
                               &card_item, &card_icon, &potion_item, &launcher_item, &speech_bubble,
                               &parked_car, &car_wreck, &hud_foot, &hud_driving};
    for (const Sprite *s : singles)
        mix_sprite(*s);
    for (Sprite *zs : zombie_arrays)
        for (int i = 0; i < 8; i++)
            mix_sprite(zs[i]);
    for (const Sprite &s : humans)
        mix_sprite(s);
    for (const Sprite &s : boss_shots)
        mix_sprite(s);
    for (const Sprite &s : explosions)
        mix_sprite(s);
    for (const Sprite &s : bullets)
        mix_sprite(s);
    return hash_value;
}
