// Frame drawing: the map layers of each level, the characters in depth order, the driving scene,
// and the on-screen display with its numbers.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"
#include <algorithm>
#include <cstdio>

// The level's ground layer, drawn before the sprites while the view is active (or always, as the table says).
void draw_ground_layer(void)
{
    const Level &l = level_facts(level);
    if (l.ground && (l.ground_always || view.active == 1))
        draw_map_layer(&view, view.cam_x, view.cam_y, l.ground, screen);
}

// The level's overlay layer (treetops, roofs, lamp heads), drawn over the sprites.
void draw_overlay_layer(void)
{
    const Level &l = level_facts(level);
    if (l.overlay)
        draw_map_layer(&view, view.cam_x, view.cam_y, l.overlay, screen);
}

// One record of the depth pass: its bottom edge and its place in the tie order.
struct DepthEntry {
    int bottom, order;
    Sprite *s;
};

// The zombies and the player in the scanned band, ordered by their bottom edge; for equal edges
// zombies_a by index, then b, c, d, then the player. Returns how many.
static int depth_band(DepthEntry entries[33])
{
    int first = player.frame_h - 65;
    int end = player.frame_h + view.max_cam_y + 305;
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
    return n;
}

// Draw the characters of the band back to front. A dying or rising zombie shows the frame its sequence
// is at, which is the record's own frame and row: one draw serves every state but absent.
void draw_depth_sorted(void)
{
    DepthEntry entries[33];
    int n = depth_band(entries);
    for (int k = 0; k < n; k++)
        if (entries[k].s == &player || entries[k].s->state != ZOMBIE_ABSENT)
            draw_sprite(entries[k].s, &view, screen);
}

// After the depth pass: the zombies it drew are bounded to the camera's surroundings and their dying
// and rising sequences step, in the pass's order. The others are neither bounded nor stepped: their
// sequences wait until they come back into the band.
void step_depth_band(void)
{
    DepthEntry entries[33];
    int n = depth_band(entries);
    for (int k = 0; k < n; k++) {
        Sprite *z = entries[k].s;
        if (z == &player)
            continue;
        z->max_x = view.cam_x + 320;
        z->min_x = view.cam_x - 30;
        z->max_y = view.cam_y + 240;
        step_sequence(SEQ_ZOMBIE_DEATH, z);
        step_sequence(SEQ_ZOMBIE_RISE, z);
    }
}

static const DisplayText foot_texts[] = {
//   label               label_x  label_y  number       value           number_x  number_y
    {TXT_DISPLAY_TIME,   140,     0,       time_text,   &time_left,     174,      0},
    {TXT_DISPLAY_ENERGY, 24,      224,     energy_text, &player.energy, 100,      224},
    {TXT_DISPLAY_KILLS,  250,     224,     kills_text,  &kills,         305,      224},
    {},
};
static const DisplayText boss_texts[] = {
//   label               label_x  label_y  number       value           number_x  number_y
    {TXT_DISPLAY_SHOTS,  140,     0,       time_text,   &shots_left,    174,      0},
    {TXT_DISPLAY_ENERGY, 24,      224,     energy_text, &player.energy, 100,      224},
    {TXT_DISPLAY_KILLS,  250,     224,     kills_text,  &kills,         305,      224},
    {},
};
static const DisplayText driving_texts[] = {
//   label               label_x  label_y  number      value        number_x  number_y
    {TXT_DISPLAY_FUEL,   2,       3,       fuel_text,  &car.energy, 70,       3},
    {TXT_DISPLAY_KILLS,  235,     3,       kills_text, &kills,      295,      3},
    {},
};

// The display texts of level n's kind.
const DisplayText *display_texts(int n)
{
    static const struct {
        int kind;
        const DisplayText *texts;
    } kinds[] = {{FOOT_LEVELS, foot_texts}, {DRIVING_LEVELS, driving_texts}, {BOSS_LEVEL, boss_texts}};
    for (const auto &k : kinds)
        if (k.kind == level_kind(n))
            return k.texts;
    return nullptr;
}

// Before the display is drawn: its numbers are written into their texts, in the table's order. This is a
// step, not drawing, since the texts outlive the frame: the next briefing shows the seconds left as the
// display last had them.
void write_display_numbers(void)
{
    const DisplayText *texts = display_texts(level);
    for (const DisplayText *t = texts; t && t->number; t++)
        snprintf(t->number, NUMBER_TEXT_SIZE, "%d", *t->value);
}

// Each label, then its number, in the table's order.
static void draw_display_texts(const DisplayText *texts)
{
    for (const DisplayText *t = texts; t->number; t++) {
        draw_text(screen, font_medium, t->label_x, t->label_y, 255, 255, 255, text(t->label));
        draw_text(screen, font_medium, t->number_x, t->number_y, 255, 255, 255, t->number);
    }
}

// Everyone on the road, in the order they are drawn: the row each is drawn from and its run-over sequence.
struct Group {
    Sprite *records;
    int count, row;
    Sequence run_over;
};
static const Group road_groups[5] = {
    {zombies_a, 8, ZOMBIE_ROW_WALK_LEFT, SEQ_ZOMBIE_RUN_OVER},
    {humans,    3, HUMAN_ROW_RUN,        SEQ_HUMAN_RUN_OVER},
    {zombies_b, 8, ZOMBIE_ROW_WALK_LEFT, SEQ_ZOMBIE_RUN_OVER},
    {zombies_c, 8, ZOMBIE_ROW_WALK_LEFT, SEQ_ZOMBIE_RUN_OVER},
    {zombies_d, 8, ZOMBIE_ROW_WALK_LEFT, SEQ_ZOMBIE_RUN_OVER},
};

// The driving levels: the road, the car, everyone on the road, the display frame, the van and the texts.
void draw_driving_scene(void)
{
    const Level &l = level_facts(level);
    draw_map_layer(&road_view, road_view.cam_x, road_view.cam_y, l.ground, screen);
    draw_map_layer(&road_view, road_view.cam_x, road_view.cam_y, l.overlay, screen);
    if (car.state != STATE_ABSENT)
        draw_sprite_screen(&car, CAR_ROW_DRIVE, screen);

    for (const Group &g : road_groups)
        for (int i = 0; i < g.count; i++) {
            Sprite *r = &g.records[i];
            if (r->state != PEDESTRIAN_ABSENT)
                draw_sprite_screen(r, g.row, screen);
            // One run over is drawn a second time, from the row of its sequence.
            draw_sequence(g.run_over, r, nullptr);
        }

    draw_image(&hud_driving, 0, 0);
    if (burning_van.state != PEDESTRIAN_ABSENT)
        draw_sprite_screen(&burning_van, VAN_ROW_BURN, screen);
    draw_display_texts(driving_texts);
}

// After the road is drawn: the car's animation steps, everyone on the road is bounded to it and the
// run over step through their sequences, group by group as they were drawn.
void step_driving_scene(void)
{
    animate_and_move(car.x, car.y, &car);
    for (const Group &g : road_groups)
        for (int i = 0; i < g.count; i++) {
            Sprite *r = &g.records[i];
            r->max_x = 420;
            r->min_x = 5;
            r->min_y = 45;
            r->max_y = 240 - r->frame_h;
            step_sequence(g.run_over, r);
        }
    burning_van.min_x = 2;
    burning_van.max_x = 380;
    burning_van.min_y = 45;
    burning_van.max_y = 240 - burning_van.frame_h;
    car.min_x = 5;
    car.max_x = 320 - car.frame_w;
    car.max_y = 240 - car.frame_h;
}

// The numbers of the on-foot display: the seconds left, the energy and the kills.
void draw_foot_display(void)
{
    draw_display_texts(foot_texts);
}

// The boss level's display: its frame, then the rockets left instead of the time.
void draw_boss_display(void)
{
    draw_image(&hud_foot, 0, 0);
    draw_display_texts(boss_texts);
}

// Render the display texts of a level's kind, its labels and its digits, before its first frame.
void prepare_display(int n)
{
    const DisplayText *texts = display_texts(n);
    if (!texts)
        return;
    for (const DisplayText *t = texts; t->number; t++)
        keep_text(font_medium, 255, 255, 255, text(t->label));
    keep_text(font_medium, 255, 255, 255, "0");   // a number readies all the digits
}
