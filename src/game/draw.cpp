// Frame drawing: the map layers of each level, the characters in depth order, the driving scene,
// and the on-screen display with its numbers.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"
#include <algorithm>
#include <cstdio>

// The two 16-pixel layers of each level; the ground of level 3 is drawn even when the view is inactive.
struct LevelLayers {
    int ground, overlay, ground_always;
};
static const LevelLayers level_layers[9] = {
    {0, 0, 0}, {1, 2, 0}, {0, 0, 0}, {5, 6, 1}, {0, 0, 0}, {7, 8, 0}, {9, 10, 0}, {11, 12, 0}, {13, 14, 0},
};

// The level's ground layer, drawn before the sprites.
void draw_ground_layer(void)
{
    if (level < 1 || level > 8)
        return;
    const LevelLayers &l = level_layers[level];
    if (l.ground && (l.ground_always || view.active == 1))
        draw_map_layer(&view, view.cam_x, view.cam_y, l.ground, screen);
}

// The level's overlay layer (treetops, roofs, lamp heads), drawn over the sprites.
void draw_overlay_layer(void)
{
    if (level >= 1 && level <= 8 && level_layers[level].overlay)
        draw_map_layer(&view, view.cam_x, view.cam_y, level_layers[level].overlay, screen);
}

// One record of the depth pass: its bottom edge and its place in the tie order.
struct DepthEntry {
    int bottom, order;
    Sprite *s;
};

// Draw the zombies and the player ordered by their bottom edge; for equal edges zombies_a by index,
// then b, c, d, then the player. Only bottoms inside the scanned band take part: the others are
// neither drawn nor re-bounded, and their sequences wait.
void draw_depth_sorted(void)
{
    int first = player.frame_h - 65;
    int end = player.frame_h + view.max_cam_y + 305;
    DepthEntry entries[33];
    int n = 0;
    for (int a = 0; a < 4; a++)
        for (int i = 0; i < 8; i++) {
            Sprite *z = &zombie_arrays[a][i];
            int bottom = z->y + z->frame_h;
            if (bottom >= first && bottom < end)
                entries[n++] = {bottom, a * 8 + i, z};
        }
    int player_bottom = player.y + player.frame_h;
    if ((player.state == STATE_ACTIVE || player.state == PLAYER_DRINKING) && player_bottom >= first && player_bottom < end)
        entries[n++] = {player_bottom, 32, &player};
    std::sort(entries, entries + n, [](const DepthEntry &l, const DepthEntry &r) {
        return l.bottom != r.bottom ? l.bottom < r.bottom : l.order < r.order;
    });
    for (int k = 0; k < n; k++) {
        Sprite *z = entries[k].s;
        if (z == &player) {
            draw_sprite(&player, &view, screen);
            continue;
        }
        // A dying or rising zombie is drawn just below by its sequence, from the same frame at the same
        // place: drawing it here as well would write the same pixels twice.
        if (z->state != ZOMBIE_ABSENT && z->state != ZOMBIE_DYING && z->state != ZOMBIE_RISING)
            draw_sprite(z, &view, screen);
        z->max_x = view.cam_x + 320;
        z->min_x = view.cam_x - 30;
        z->max_y = view.cam_y + 240;
        play_sequence(z, &view, ZOMBIE_DYING, 8, 1);
        play_zombie_rise(z, &view);
    }
}

// A label of the on-screen display and the number beside it, both in the medium font, white.
struct DisplayText {
    const char *label;
    int label_x, label_y;
    const char *number;   // its buffer, written with "%d" before the texts are drawn
    int number_x, number_y;
};

static const DisplayText foot_texts[] = {
    {"Time ", 140, 0, time_text, 174, 0},
    {"Energia", 24, 224, energy_text, 100, 224},
    {"Muertes", 250, 224, kills_text, 305, 224},
    {},
};
static const DisplayText boss_texts[] = {
    {"Tiros ", 140, 0, time_text, 174, 0},
    {"Energia", 24, 224, energy_text, 100, 224},
    {"Muertes", 250, 224, kills_text, 305, 224},
    {},
};
static const DisplayText driving_texts[] = {
    {"Gasolina", 2, 3, fuel_text, 70, 3},
    {"Muertes", 235, 3, kills_text, 295, 3},
    {},
};

// Each label, then its number, in the table's order.
static void draw_display_texts(const DisplayText *texts)
{
    for (const DisplayText *t = texts; t->label; t++) {
        draw_text(screen, font_medium, t->label_x, t->label_y, 255, 255, 255, t->label);
        draw_text(screen, font_medium, t->number_x, t->number_y, 255, 255, 255, t->number);
    }
}

// The driving levels: the road, the car, everyone on the road, the display frame, the van and the texts.
void draw_driving_scene(void)
{
    draw_map_layer(&road_view, road_view.cam_x, road_view.cam_y, 3, screen);
    draw_map_layer(&road_view, road_view.cam_x, road_view.cam_y, 4, screen);
    if (car.state != STATE_ABSENT)
        draw_sprite_screen(&car, CAR_ROW_DRIVE, screen);
    animate_and_move(car.x, car.y, &car);

    struct Group {
        Sprite *records;
        int count, row, frames;
    };
    const Group groups[5] = {
        {zombies_a, 8, ZOMBIE_ROW_WALK_LEFT, 8}, {humans, 3, HUMAN_ROW_RUN, 5}, {zombies_b, 8, ZOMBIE_ROW_WALK_LEFT, 8},
        {zombies_c, 8, ZOMBIE_ROW_WALK_LEFT, 8}, {zombies_d, 8, ZOMBIE_ROW_WALK_LEFT, 8},
    };
    for (const Group &g : groups)
        for (int i = 0; i < g.count; i++) {
            Sprite *r = &g.records[i];
            if (r->state != PEDESTRIAN_ABSENT)
                draw_sprite_screen(r, g.row, screen);
            r->max_x = 420;
            r->min_x = 5;
            r->min_y = 45;
            r->max_y = 240 - r->frame_h;
            play_sequence_on_screen(r, g.frames);
        }

    draw_image(&hud_driving, 0, 0);
    snprintf(fuel_text, sizeof fuel_text, "%d", car.energy);
    if (burning_van.state != PEDESTRIAN_ABSENT)
        draw_sprite_screen(&burning_van, VAN_ROW_BURN, screen);
    burning_van.min_x = 2;
    burning_van.max_x = 380;
    burning_van.min_y = 45;
    burning_van.max_y = 240 - burning_van.frame_h;
    car.min_x = 5;
    car.max_x = 320 - car.frame_w;
    car.max_y = 240 - car.frame_h;
    snprintf(kills_text, sizeof kills_text, "%d", kills);
    draw_display_texts(driving_texts);
}

// The numbers of the on-foot and boss displays; only the top label and its number differ.
static void draw_walking_display(const DisplayText *texts, int top_number)
{
    snprintf(time_text, sizeof time_text, "%d", top_number);
    snprintf(energy_text, sizeof energy_text, "%d", player.energy);
    snprintf(kills_text, sizeof kills_text, "%d", kills);
    draw_display_texts(texts);
}

// The numbers of the on-foot display: the seconds left, the energy and the kills.
void draw_foot_display(void)
{
    draw_walking_display(foot_texts, time_left);
}

// The boss level's display: its frame, then the rockets left instead of the time.
void draw_boss_display(void)
{
    draw_image(&hud_foot, 0, 0);
    draw_walking_display(boss_texts, shots_left);
}

// Render the display texts of a level's kind, its labels and its digits, before its first frame.
void prepare_display(int n)
{
    static const struct {
        int kind;
        const DisplayText *texts;
    } kinds[] = {{FOOT_LEVELS, foot_texts}, {DRIVING_LEVELS, driving_texts}, {BOSS_LEVEL, boss_texts}};
    for (const auto &k : kinds)
        if (k.kind == level_kind(n)) {
            for (const DisplayText *t = k.texts; t->label; t++)
                keep_text(font_medium, 255, 255, 255, t->label);
            keep_text(font_medium, 255, 255, 255, "0");   // a number readies all the digits
        }
}
