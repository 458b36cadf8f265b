// The level table: for each of the eight levels its kind, briefing, start, map layers, exit and item
// spots, one level to a routine that names every value. The game, the map check and the autoplayer read
// a level's facts here and nowhere else.
#include "game/game.h"
#include "npc/npc.h"
#include "map_sizes.h"   // generated from assets/maps/layers.txt: every map layer's size

// A list of changes made of an array of them.
template <int N>
static constexpr ChangeList changes_of(const LevelChange (&list)[N])
{
    return {list, N};
}

// The list of a level that changes nothing there.
static constexpr ChangeList NO_CHANGES = {nullptr, 0};

// Each level is written as one routine that fills in its record field by field, in the order of Level's
// fields and with every field written, so that two levels read side by side line for line. The routines
// are evaluated by the compiler: the table is constant data, as a table of values would be.

// ---- level 1

static const LevelChange level_1_changes[] = {
    {&card_item, &Sprite::state, ITEM_WITHHELD},
};

// Level 1: on foot, the start of play; the door out needs the key.
static constexpr Level level_1(void)
{
    Level L = {};
    L.kind = FOOT_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_1_TITLE;
    L.lines[0] = TXT_BRIEFING_1_LINE_1;
    L.lines[1] = TXT_BRIEFING_1_LINE_2;
    L.lines[2] = TXT_BRIEFING_1_LINE_3;
    L.line_3_x = 7;
    L.opening = 1;
    L.kills_font = &font_small;
    L.seconds = SECONDS_ZERO;
    L.keep_score = 1;
    L.time_points = 0;
    // the start
    L.release = nullptr;
    L.load = load_foot_set;
    // rows and cols: the ground layer's map (on_its_map)
    L.cam_x = 0;
    L.cam_y = 528;
    L.time_limit = 120;
    L.layout = layout_foot_level;
    L.changes = changes_of(level_1_changes);
    L.music = &music;
    // the map
    L.ground = 1;
    L.overlay = 2;
    L.ground_always = 0;
    L.wall_layer = 1;
    L.exit_layer = 1;
    // the exit
    L.exit_tile = 368;   // the door
    L.exit_cells = 1;
    L.needs_key = 1;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = NO_CHANGES;
    L.shows_wreck = 0;
    return L;
}

// ---- level 2

static const LevelChange level_2_changes[] = {
    {&car, &Sprite::energy, 100},
};

// Level 2: the first drive.
static constexpr Level level_2(void)
{
    Level L = {};
    L.kind = DRIVING_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_2_TITLE;
    L.lines[0] = TXT_BRIEFING_2_LINE_1;
    L.lines[1] = TXT_BRIEFING_2_LINE_2;
    L.lines[2] = TXT_BRIEFING_2_LINE_3;
    L.line_3_x = 5;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_SHOWN;
    L.keep_score = 0;
    L.time_points = 3;
    // the start
    L.release = free_foot_set;
    L.load = load_driving_set;
    L.rows = 10;
    L.cols = 30;
    L.cam_x = 0;
    L.cam_y = 0;
    L.time_limit = 0;
    L.layout = layout_driving_level;
    L.changes = changes_of(level_2_changes);
    L.music = &driving_music;
    // the map
    L.ground = 3;
    L.overlay = 4;
    L.ground_always = 0;
    L.wall_layer = 0;
    L.exit_layer = 0;
    // the exit
    L.exit_tile = 0;
    L.exit_cells = 0;
    L.needs_key = 0;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = NO_CHANGES;
    L.shows_wreck = 0;
    return L;
}

// ---- level 3

static const LevelChange level_3_changes[] = {
    {&player, &Sprite::y, 140},
    {&card_item, &Sprite::state, ITEM_WITHHELD},
    {&parked_car, &Sprite::x, 1560},
    {&parked_car, &Sprite::y, 540},
};

// Level 3: on foot through the forest, where the wrecked car lies; the door out needs the key.
static constexpr Level level_3(void)
{
    Level L = {};
    L.kind = FOOT_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_3_TITLE;
    L.lines[0] = TXT_BRIEFING_3_LINE_1;
    L.lines[1] = TXT_BRIEFING_3_LINE_2;
    L.lines[2] = TXT_BRIEFING_3_LINE_3;
    L.line_3_x = 7;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_ZERO;
    L.keep_score = 1;
    L.time_points = 0;
    // the start
    L.release = free_driving_set;
    L.load = load_foot_set;
    // rows and cols: the ground layer's map (on_its_map)
    L.cam_x = 0;
    L.cam_y = 0;
    L.time_limit = 120;
    L.layout = layout_foot_level;
    L.changes = changes_of(level_3_changes);
    L.music = &music;
    // the map
    L.ground = 5;
    L.overlay = 6;
    L.ground_always = 1;
    L.wall_layer = 5;
    L.exit_layer = 5;
    // the exit
    L.exit_tile = 368;   // the door
    L.exit_cells = 1;
    L.needs_key = 1;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = NO_CHANGES;
    L.shows_wreck = 1;
    return L;
}

// ---- level 4

// Level 4: the second drive, along the main road.
static constexpr Level level_4(void)
{
    Level L = {};
    L.kind = DRIVING_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_4_TITLE;
    L.lines[0] = TXT_BRIEFING_4_LINE_1;
    L.lines[1] = TXT_BRIEFING_4_LINE_2;
    L.lines[2] = TXT_BRIEFING_4_LINE_3;
    L.line_3_x = 7;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_SHOWN;
    L.keep_score = 1;
    L.time_points = 3;
    // the start
    L.release = free_foot_set;
    L.load = load_driving_set;
    L.rows = 10;
    L.cols = 30;
    L.cam_x = 0;
    L.cam_y = 0;
    L.time_limit = 0;
    L.layout = layout_driving_level;
    L.changes = NO_CHANGES;
    L.music = &driving_music;
    // the map
    L.ground = 3;
    L.overlay = 4;
    L.ground_always = 0;
    L.wall_layer = 0;
    L.exit_layer = 0;
    // the exit
    L.exit_tile = 0;
    L.exit_cells = 0;
    L.needs_key = 0;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = NO_CHANGES;
    L.shows_wreck = 0;
    return L;
}

// ---- level 5

static const LevelChange level_5_changes[] = {
    {&card_item, &Sprite::state, ITEM_WITHHELD},
    {&parked_car, &Sprite::state, STATE_ABSENT},
};

// Level 5: on foot through the city; the marker at its end needs the key.
static constexpr Level level_5(void)
{
    Level L = {};
    L.kind = FOOT_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_5_TITLE;
    L.lines[0] = TXT_BRIEFING_5_LINE_1;
    L.lines[1] = TXT_BRIEFING_5_LINE_2;
    L.lines[2] = TXT_BRIEFING_5_LINE_3;
    L.line_3_x = 7;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_ZERO;
    L.keep_score = 1;
    L.time_points = 0;
    // the start
    L.release = free_driving_set;
    L.load = load_foot_set;
    // rows and cols: the ground layer's map (on_its_map)
    L.cam_x = 100;
    L.cam_y = 528;
    L.time_limit = 120;
    L.layout = layout_foot_level;
    L.changes = changes_of(level_5_changes);
    L.music = &music;
    // the map
    L.ground = 7;
    L.overlay = 8;
    L.ground_always = 0;
    L.wall_layer = 7;
    L.exit_layer = 8;
    // the exit
    L.exit_tile = 61;   // the city's exit marker
    L.exit_cells = 1;
    L.needs_key = 1;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = NO_CHANGES;
    L.shows_wreck = 0;
    return L;
}

// ---- level 6

static const LevelChange level_6_changes[] = {
    {&card_item, &Sprite::state, ITEM_ON_MAP},
    {&parked_car, &Sprite::state, STATE_ABSENT},
    {&player, &Sprite::x, 304},
    {&player, &Sprite::y, 544},
};
// Held every frame, before the items not yet on the map are placed at their usual spots: the office
// keeps its potion and key elsewhere.
static const LevelChange level_6_held[] = {
    {&potion_item, &Sprite::x, 960},
    {&potion_item, &Sprite::y, 485},
    {&key_item, &Sprite::x, 672},
    {&key_item, &Sprite::y, 384},
};

// Level 6: on foot through the office; the door out needs the key and the card.
static constexpr Level level_6(void)
{
    Level L = {};
    L.kind = FOOT_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_6_TITLE;
    L.lines[0] = TXT_BRIEFING_6_LINE_1;
    L.lines[1] = TXT_BRIEFING_6_LINE_2;
    L.lines[2] = TXT_BRIEFING_6_LINE_3;
    L.line_3_x = 7;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_FRESH;
    L.keep_score = 1;
    L.time_points = 3;
    // the start
    L.release = nullptr;
    L.load = nullptr;
    // rows and cols: the ground layer's map (on_its_map)
    L.cam_x = 0;
    L.cam_y = 450;
    L.time_limit = 120;
    L.layout = layout_foot_level;
    L.changes = changes_of(level_6_changes);
    L.music = &music;
    // the map
    L.ground = 9;
    L.overlay = 10;
    L.ground_always = 0;
    L.wall_layer = 9;
    L.exit_layer = 9;
    // the exit
    L.exit_tile = 368;   // the door
    L.exit_cells = 1;
    L.needs_key = 1;
    L.needs_card = 1;
    L.key_dx = 20;
    // every frame
    L.held = changes_of(level_6_held);
    L.shows_wreck = 0;
    return L;
}

// ---- level 7

static const LevelChange level_7_changes[] = {
    {&parked_car, &Sprite::state, STATE_ABSENT},
    {&player, &Sprite::x, 160},
    {&player, &Sprite::y, 736},
};
// Held every frame, before the items not yet on the map are placed at their usual spots: the
// laboratory keeps its potion higher and no key at all.
static const LevelChange level_7_held[] = {
    {&potion_item, &Sprite::y, 630},
    {&key_item, &Sprite::state, ITEM_WITHHELD},
};

// Level 7: on foot through the laboratory; the pad at its end needs nothing.
static constexpr Level level_7(void)
{
    Level L = {};
    L.kind = FOOT_LEVELS;
    // the briefing
    L.title = TXT_BRIEFING_7_TITLE;
    L.lines[0] = TXT_BRIEFING_7_LINE_1;
    L.lines[1] = TXT_BRIEFING_7_LINE_2;
    L.lines[2] = TXT_BRIEFING_7_LINE_3;
    L.line_3_x = 7;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_FRESH;
    L.keep_score = 1;
    L.time_points = 3;
    // the start
    L.release = nullptr;
    L.load = nullptr;
    // rows and cols: the ground layer's map (on_its_map)
    L.cam_x = 0;
    L.cam_y = 528;
    L.time_limit = 120;
    L.layout = layout_foot_level;
    L.changes = changes_of(level_7_changes);
    L.music = &music;
    // the map
    L.ground = 11;
    L.overlay = 12;
    L.ground_always = 0;
    L.wall_layer = 11;
    L.exit_layer = 12;
    // the exit
    L.exit_tile = 435;   // the laboratory's pad
    L.exit_cells = 2;
    L.needs_key = 0;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = changes_of(level_7_held);
    L.shows_wreck = 0;
    return L;
}

// ---- level 8

// The boss's heading is not set by the layout: one left over from an earlier fight would move him
// during his transformation, so he starts standing.
static const LevelChange level_8_changes[] = {
    {&boss, &Sprite::state, BOSS_TRANSFORMING},
    {&boss, &Sprite::heading, HEADING_STAND},
    {&launcher_item, &Sprite::state, LAUNCHER_ON_MAP},
    {&player, &Sprite::x, 60},
    {&player, &Sprite::y, 220},
};

// Level 8: the boss's lair, with no exit: the boss's death ends the story.
static constexpr Level level_8(void)
{
    Level L = {};
    L.kind = BOSS_LEVEL;
    // the briefing
    L.title = TXT_BRIEFING_8_TITLE;
    L.lines[0] = TXT_BRIEFING_8_LINE_1;
    L.lines[1] = TXT_BRIEFING_8_LINE_2;
    L.lines[2] = TXT_BRIEFING_8_LINE_3;
    L.line_3_x = 7;
    L.opening = 0;
    L.kills_font = &font_medium;
    L.seconds = SECONDS_FRESH;
    L.keep_score = 1;
    L.time_points = 3;
    // the start
    L.release = free_foot_set;
    L.load = load_boss_set;
    // rows and cols: the ground layer's map (on_its_map)
    L.cam_x = 0;
    L.cam_y = 0;
    L.time_limit = 120;
    L.layout = layout_foot_level;
    L.changes = changes_of(level_8_changes);
    L.music = &music;
    // the map
    L.ground = 13;
    L.overlay = 14;
    L.ground_always = 0;
    L.wall_layer = 13;
    L.exit_layer = 0;
    // the exit
    L.exit_tile = 0;
    L.exit_cells = 0;
    L.needs_key = 0;
    L.needs_card = 0;
    L.key_dx = 0;
    // every frame
    L.held = NO_CHANGES;
    L.shows_wreck = 0;
    return L;
}

// Index 1 to 8; entry 0, no level, is all zeros and empty lists.
// A level on foot or the boss's plays over its ground layer's whole map: its rows and columns are that
// layer's, as the list of layers sizes it (the road's view has its own, written in its routine).
static constexpr Level on_its_map(Level L)
{
    if (L.kind != DRIVING_LEVELS) {
        L.rows = map_layer_sizes[L.ground].rows;
        L.cols = map_layer_sizes[L.ground].cols;
    }
    return L;
}

constexpr Level levels[NUM_LEVELS + 1] = {
    {}, on_its_map(level_1()), level_2(), on_its_map(level_3()), level_4(), on_its_map(level_5()),
    on_its_map(level_6()), on_its_map(level_7()), on_its_map(level_8()),
};

// The entry of level n, or the empty entry 0 for a number that names no level.
const Level &level_facts(int n)
{
    return levels[n >= 1 && n <= NUM_LEVELS ? n : 0];
}

// The kind of level n: the stick, the fire button, the characters and the frame all follow it.
int level_kind(int n)
{
    return level_facts(n).kind;
}

// Every change of the current level goes through here, so the probes always read its layers.
void set_level(int n)
{
    level = n;
    const Level &L = level_facts(n);
    set_probe_layers(L.wall_layer, L.exit_layer);
}

// Set one field of each record a list names.
static void apply_changes(ChangeList changes)
{
    for (int i = 0; i < changes.count; i++)
        changes.list[i].s->*changes.list[i].field = changes.list[i].value;
}

// Lay level n out as its start does once the briefing is read: the camera and map geometry, the clock
// and the volume, the sprite layout (which reads the geometry), then the level's own changes.
void lay_out_level(int n)
{
    const Level &L = level_facts(n);
    set_level(n);
    set_level_geometry(L.rows, L.cols, L.cam_x, L.cam_y);
    volume = 64;
    if (L.time_limit)
        time_left = L.time_limit;
    L.layout();
    apply_changes(L.changes);
}

// The current level's item spots and absences, which the frame holds before it tests the exit.
void hold_level_items(void)
{
    const Level &L = level_facts(level);
    apply_changes(L.held);
}

// The usual spots of the items, x and y, by place_item kind.
static const int item_spots[4][2] = {
    {0, 0},        // none
    {976, 112},    // SPOT_KEY
    {1104, 690},   // SPOT_POTION
    {224, 32},     // SPOT_CARD
};

// Put an item on the map at its kind's usual spot.
void place_item(Sprite *s, int kind)
{
    s->state = ITEM_ON_MAP;
    s->x = item_spots[kind][0];
    s->y = item_spots[kind][1];
}
