// The level table: for each of the eight levels its kind, briefing, start, map layers, exit and item
// spots. The game, the map check and the autoplayer read a level's facts here and nowhere else.
#include "game/game.h"
#include "npc/npc.h"

static const LevelChange level_1_changes[] = {
    {&card_item, &Sprite::state, ITEM_WITHHELD},
};
static const LevelChange level_2_changes[] = {
    {&car, &Sprite::energy, 100},
};
static const LevelChange level_3_changes[] = {
    {&player, &Sprite::y, 140},
    {&card_item, &Sprite::state, ITEM_WITHHELD},
    {&parked_car, &Sprite::x, 1560},
    {&parked_car, &Sprite::y, 540},
};
static const LevelChange level_5_changes[] = {
    {&card_item, &Sprite::state, ITEM_WITHHELD},
    {&parked_car, &Sprite::state, STATE_ABSENT},
};
static const LevelChange level_6_changes[] = {
    {&card_item, &Sprite::state, ITEM_ON_MAP},
    {&parked_car, &Sprite::state, STATE_ABSENT},
    {&player, &Sprite::x, 304},
    {&player, &Sprite::y, 544},
};
static const LevelChange level_7_changes[] = {
    {&parked_car, &Sprite::state, STATE_ABSENT},
    {&player, &Sprite::x, 160},
    {&player, &Sprite::y, 736},
};
// The boss's heading is not set by the layout: one left over from an earlier fight would move him
// during his transformation, so he starts standing.
static const LevelChange level_8_changes[] = {
    {&boss, &Sprite::state, BOSS_TRANSFORMING},
    {&boss, &Sprite::heading, HEADING_STAND},
    {&launcher_item, &Sprite::state, LAUNCHER_ON_MAP},
    {&player, &Sprite::x, 60},
    {&player, &Sprite::y, 220},
};

// Held every frame, before the items not yet on the map are placed at their usual spots: the office
// keeps its potion and key elsewhere, the laboratory its potion higher and no key at all.
static const LevelChange level_6_held[] = {
    {&potion_item, &Sprite::x, 960},
    {&potion_item, &Sprite::y, 485},
    {&key_item, &Sprite::x, 672},
    {&key_item, &Sprite::y, 384},
};
static const LevelChange level_7_held[] = {
    {&potion_item, &Sprite::y, 630},
    {&key_item, &Sprite::state, ITEM_WITHHELD},
};

#define CHANGES(c) c, (int)(sizeof c / sizeof c[0])

// A row, in the order of Level's fields: the kind; the briefing (title, story, x of its third line,
// opening, font of the kills, seconds line, score kept, points per second left); the start (set released,
// set loaded, rows, columns, camera x and y, seconds on the clock, layout, changes, music); then the map
// (ground, overlay, ground always drawn, wall layer, exit layer), the exit (marker, cells, key, card,
// key icon's x in the bubble), the held spots and the wreck.
const Level levels[NUM_LEVELS + 1] = {
    {},
    {FOOT_LEVELS, "NIVEL 1, EL COMIENZO",
     {"El virus se ha descontrolado y la infeccion se", "propaga rapidamente, acaba con el mayor",
      "numero de zombis posible y escapa de ahi"},
     7, 1, &font_small, SECONDS_ZERO, 1, 0,
     nullptr, load_foot_set, 50, 100, 0, 528, 120, layout_foot_level, CHANGES(level_1_changes), &music,
     /* layers */ 1, 2, 0, 1, 1, /* exit */ 368, 1, 1, 0, 0, /* held */ nullptr, 0, /* wreck */ 0},
    {DRIVING_LEVELS, "NIVEL 2, LA HUIDA",
     {"El camino es corto pero esta plagado de zombis", "acelera y no tengas piedad de ellos.",
      "Intenta no atropellar a los humanos que escapan"},
     5, 0, &font_medium, SECONDS_SHOWN, 0, 3,
     free_foot_set, load_driving_set, 10, 30, 0, 0, 0, layout_driving_level, CHANGES(level_2_changes), &driving_music,
     /* layers */ 3, 4, 0, 0, 0, /* exit */ 0, 0, 0, 0, 0, /* held */ nullptr, 0, /* wreck */ 0},
    {FOOT_LEVELS, "NIVEL 3, EL BOSQUE",
     {"Debes recorrer el bosque a pie, no hay otro modo", "busca una alternativa al vehiculo estropeado que",
      "tienes ahora y busca la carretera"},
     7, 0, &font_medium, SECONDS_ZERO, 1, 0,
     free_driving_set, load_foot_set, 50, 100, 0, 0, 120, layout_foot_level, CHANGES(level_3_changes), &music,
     /* layers */ 5, 6, 1, 5, 5, /* exit */ 368, 1, 1, 0, 0, /* held */ nullptr, 0, /* wreck */ 1},
    {DRIVING_LEVELS, "NIVEL 4, LA CARRETERA PRINCIPAL",
     {"Intenta atravesar la carretera a toda velocidad ", "y llevate por delante a cuantos zombis puedas", nullptr},
     7, 0, &font_medium, SECONDS_SHOWN, 1, 3,
     free_foot_set, load_driving_set, 10, 30, 0, 0, 0, layout_driving_level, nullptr, 0, &driving_music,
     /* layers */ 3, 4, 0, 0, 0, /* exit */ 0, 0, 0, 0, 0, /* held */ nullptr, 0, /* wreck */ 0},
    {FOOT_LEVELS, "NIVEL 5, LA CIUDAD",
     {"Tu coche ya no anda mas, tendras que atravesar", "la ciudad a pie, trata de encontrar una salida al",
      "final del pueblo y mata a todos esos zombis"},
     7, 0, &font_medium, SECONDS_ZERO, 1, 0,
     free_driving_set, load_foot_set, 50, 100, 100, 528, 120, layout_foot_level, CHANGES(level_5_changes), &music,
     /* layers */ 7, 8, 0, 7, 8, /* exit */ 61, 1, 1, 0, 0, /* held */ nullptr, 0, /* wreck */ 0},
    {FOOT_LEVELS, "NIVEL 6, LA OFICINA",
     {"Has encontrado refugio en un edificio al final del", "pueblo, tal vez puedas escapar por detras. Seria",
      "buena idea buscar algo de utilidad en la oficina"},
     7, 0, &font_medium, SECONDS_FRESH, 1, 3,
     nullptr, nullptr, 50, 100, 0, 450, 120, layout_foot_level, CHANGES(level_6_changes), &music,
     /* layers */ 9, 10, 0, 9, 9, /* exit */ 368, 1, 1, 1, 20, /* held */ CHANGES(level_6_held), /* wreck */ 0},
    {FOOT_LEVELS, "NIVEL 7, EL LABORATORIO SECRETO",
     {"Has encontrado la entrada a un laboratorio, tal", "vez aqui encuentres respuestas a la invasion zombi.",
      "Animo ya falta poco para ver la verdad del horror"},
     7, 0, &font_medium, SECONDS_FRESH, 1, 3,
     nullptr, nullptr, 50, 100, 0, 528, 120, layout_foot_level, CHANGES(level_7_changes), &music,
     /* layers */ 11, 12, 0, 11, 12, /* exit */ 435, 2, 0, 0, 0, /* held */ CHANGES(level_7_held), /* wreck */ 0},
    {BOSS_LEVEL, "NIVEL 8, LA RAIZ DEL MAL",
     {"Tras el paso por el laboratorio, descubres unas", "unas instalaciones que albergan el peor de los",
      "mutantes, es hora de eliminarlo y poner fin!!"},
     7, 0, &font_medium, SECONDS_FRESH, 1, 3,
     free_foot_set, load_boss_set, 17, 30, 0, 0, 120, layout_foot_level, CHANGES(level_8_changes), &music,
     /* layers */ 13, 14, 0, 13, 0, /* exit */ 0, 0, 0, 0, 0, /* held */ nullptr, 0, /* wreck */ 0},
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
static void apply_changes(const LevelChange *changes, int n)
{
    for (int i = 0; i < n; i++)
        changes[i].s->*changes[i].field = changes[i].value;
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
    apply_changes(L.changes, L.num_changes);
}

// The current level's item spots and absences, which the frame holds before it tests the exit.
void hold_level_items(void)
{
    const Level &L = level_facts(level);
    apply_changes(L.held, L.num_held);
}

// The usual spots of the items, by place_item kind.
static const int item_spots[4][2] = {{0, 0}, {976, 112}, {1104, 690}, {224, 32}};   // none, key, potion, card

// Put an item on the map at its kind's usual spot.
void place_item(Sprite *s, int kind)
{
    s->state = ITEM_ON_MAP;
    s->x = item_spots[kind][0];
    s->y = item_spots[kind][1];
}
