// Level starts: the briefing with the story text and the numbers of the level just finished, then the
// level's resource set, geometry, sprite layout, its own changes and its music. One routine, one table.
#include "game/game.h"
#include "media/media.h"
#include "npc/npc.h"
#include <cstdio>

// How the seconds line of a briefing is written.
enum {
    SECONDS_ZERO,    // after a driving level (or at the start of play): "0 S"
    SECONDS_SHOWN,   // time_text as the on-screen display last wrote it
    SECONDS_FRESH    // time_left written into time_text now
};

// One field of one record set to a value after the layout.
struct Change {
    Sprite *s;
    int32_t Sprite::*field;
    int32_t value;
};

// Everything in which the eight level starts differ.
struct LevelStart {
    const char *title;
    const char *lines[3];       // body lines; level 4 has two
    int line_3_x;
    int opening;                // the start of play: the numbers read "0", "0 S", "0 P" and the score stays
    TTF_Font **kills_font;
    int seconds;                // SECONDS_ZERO, SECONDS_SHOWN or SECONDS_FRESH
    int keep_score;             // 0: the level's points start the play-through's total afresh
    int time_points;            // points per second left on the level just finished
    void (*release)(void);      // the previous kind's set, released before the wait
    void (*load)(void);
    int rows, cols, cam_x, cam_y;
    void (*layout)(void);
    const Change *changes;
    int num_changes;
    Mix_Music **music;
};

static const Change level_1_changes[] = {
    {&card_item, &Sprite::state, ITEM_WITHHELD},
};
static const Change level_2_changes[] = {
    {&car, &Sprite::energy, 100},
};
static const Change level_3_changes[] = {
    {&player, &Sprite::y, 140},
    {&card_item, &Sprite::state, ITEM_WITHHELD},
    {&parked_car, &Sprite::x, 1560},
    {&parked_car, &Sprite::y, 540},
};
static const Change level_5_changes[] = {
    {&card_item, &Sprite::state, ITEM_WITHHELD},
    {&parked_car, &Sprite::state, STATE_ABSENT},
};
static const Change level_6_changes[] = {
    {&card_item, &Sprite::state, ITEM_ON_MAP},
    {&parked_car, &Sprite::state, STATE_ABSENT},
    {&player, &Sprite::x, 304},
    {&player, &Sprite::y, 544},
};
static const Change level_7_changes[] = {
    {&parked_car, &Sprite::state, STATE_ABSENT},
    {&player, &Sprite::x, 160},
    {&player, &Sprite::y, 736},
};
// The boss's heading is not set by the layout: one left over from an earlier fight would move him
// during his transformation, so he starts standing.
static const Change level_8_changes[] = {
    {&boss, &Sprite::state, BOSS_TRANSFORMING},
    {&boss, &Sprite::heading, HEADING_STAND},
    {&launcher_item, &Sprite::state, LAUNCHER_ON_MAP},
    {&player, &Sprite::x, 60},
    {&player, &Sprite::y, 220},
};

#define CHANGES(c) c, (int)(sizeof c / sizeof c[0])

static const LevelStart level_starts[9] = {
    {},
    {"NIVEL 1, EL COMIENZO",
     {"El virus se ha descontrolado y la infeccion se", "propaga rapidamente, acaba con el mayor",
      "numero de zombis posible y escapa de ahi"},
     7, 1, &font_small, SECONDS_ZERO, 1, 0,
     nullptr, load_foot_set, 50, 100, 0, 528, layout_foot_level, CHANGES(level_1_changes), &music},
    {"NIVEL 2, LA HUIDA",
     {"El camino es corto pero esta plagado de zombis", "acelera y no tengas piedad de ellos.",
      "Intenta no atropellar a los humanos que escapan"},
     5, 0, &font_medium, SECONDS_SHOWN, 0, 3,
     free_foot_set, load_driving_set, 10, 30, 0, 0, layout_driving_level, CHANGES(level_2_changes), &driving_music},
    {"NIVEL 3, EL BOSQUE",
     {"Debes recorrer el bosque a pie, no hay otro modo", "busca una alternativa al vehiculo estropeado que",
      "tienes ahora y busca la carretera"},
     7, 0, &font_medium, SECONDS_ZERO, 1, 0,
     free_driving_set, load_foot_set, 50, 100, 0, 0, layout_foot_level, CHANGES(level_3_changes), &music},
    {"NIVEL 4, LA CARRETERA PRINCIPAL",
     {"Intenta atravesar la carretera a toda velocidad ", "y llevate por delante a cuantos zombis puedas", nullptr},
     7, 0, &font_medium, SECONDS_SHOWN, 1, 3,
     free_foot_set, load_driving_set, 10, 30, 0, 0, layout_driving_level, nullptr, 0, &driving_music},
    {"NIVEL 5, LA CIUDAD",
     {"Tu coche ya no anda mas, tendras que atravesar", "la ciudad a pie, trata de encontrar una salida al",
      "final del pueblo y mata a todos esos zombis"},
     7, 0, &font_medium, SECONDS_ZERO, 1, 0,
     free_driving_set, load_foot_set, 50, 100, 100, 528, layout_foot_level, CHANGES(level_5_changes), &music},
    {"NIVEL 6, LA OFICINA",
     {"Has encontrado refugio en un edificio al final del", "pueblo, tal vez puedas escapar por detras. Seria",
      "buena idea buscar algo de utilidad en la oficina"},
     7, 0, &font_medium, SECONDS_FRESH, 1, 3,
     nullptr, nullptr, 50, 100, 0, 450, layout_foot_level, CHANGES(level_6_changes), &music},
    {"NIVEL 7, EL LABORATORIO SECRETO",
     {"Has encontrado la entrada a un laboratorio, tal", "vez aqui encuentres respuestas a la invasion zombi.",
      "Animo ya falta poco para ver la verdad del horror"},
     7, 0, &font_medium, SECONDS_FRESH, 1, 3,
     nullptr, nullptr, 50, 100, 0, 528, layout_foot_level, CHANGES(level_7_changes), &music},
    {"NIVEL 8, LA RAIZ DEL MAL",
     {"Tras el paso por el laboratorio, descubres unas", "unas instalaciones que albergan el peor de los",
      "mutantes, es hora de eliminarlo y poner fin!!"},
     7, 0, &font_medium, SECONDS_FRESH, 1, 3,
     free_foot_set, load_boss_set, 17, 30, 0, 0, layout_foot_level, CHANGES(level_8_changes), &music},
};

enum { TEXT_X = 7, NUMBERS_X = 275 };

// Draw the level's title and story on the briefing picture.
static void draw_story(const LevelStart &L)
{
    static const int line_y[3] = {180, 196, 212};
    for (int i = 0; i < 3; i++)
        if (L.lines[i])
            draw_text(screen, font_small, i == 2 ? L.line_3_x : TEXT_X, line_y[i], 255, 255, 255, L.lines[i]);
    draw_text(screen, font_large, TEXT_X, 4, 255, 255, 255, L.title);
}

// Sum up the level just finished: the kills, the seconds left and the running score.
static void draw_numbers(const LevelStart &L)
{
    const char *kills_line = "0", *seconds_line = "0 S", *score_line = "0 P";
    if (!L.opening) {
        snprintf(kills_text, sizeof kills_text, "%d", kills);
        kills_line = kills_text;
        if (L.seconds == SECONDS_FRESH)
            snprintf(time_text, sizeof time_text, "%d", time_left);
        if (L.seconds != SECONDS_ZERO)
            seconds_line = time_text;
        score = (L.keep_score ? score : 0) + 100 * kills + L.time_points * time_left;
        snprintf(score_text, sizeof score_text, "%d", score);
        score_line = score_text;
    }
    draw_text(screen, *L.kills_font, NUMBERS_X, 177, 255, 255, 255, kills_line);
    draw_text(screen, font_small, NUMBERS_X, 193, 255, 255, 255, seconds_line);
    draw_text(screen, font_medium, NUMBERS_X, 212, 255, 255, 255, score_line);
}

// Set the level up once the player has read the briefing.
static void set_up_level(int n)
{
    const LevelStart &L = level_starts[n];
    level = n;
    if (L.load)
        L.load();
    prepare_display(n);
    set_level_geometry(L.rows, L.cols, L.cam_x, L.cam_y);
    L.layout();
    for (int i = 0; i < L.num_changes; i++)
        L.changes[i].s->*L.changes[i].field = L.changes[i].value;
    play_music(*L.music);
    // The music is back, so the ambient sounds may play again after a lost or abandoned game.
    music_stopped = 0;
    quit_play = 0;
}

static int briefing_level;   // the level whose briefing shows

// Every Y press on the briefing sets the level up.
static void briefing_press(int button)
{
    if (button == BTN_Y)
        set_up_level(briefing_level);
}

// Show level n's briefing, release the previous kind's set, and set the level up when Y is pressed.
void start_level(int n)
{
    if (n < 1 || n > 8)
        return;
    const LevelStart &L = level_starts[n];
    Sprite briefing = {};
    load_image(&briefing, IMG_BRIEFING.data, IMG_BRIEFING.size, NO_KEY);
    draw_image(&briefing, 0, 0);
    draw_story(L);
    draw_numbers(L);
    flip_screen();
    if (L.release)
        L.release();

    // The wait ends once the queue is empty after a Y press.
    briefing_level = n;
    wait_for_button(BTN_Y, briefing_press);
    free_image(&briefing);
}

// The start routine of each level, as the shell and the frame logic call them.
void start_level_1(void) { start_level(1); }
void start_level_2(void) { start_level(2); }
void start_level_3(void) { start_level(3); }
void start_level_4(void) { start_level(4); }
void start_level_5(void) { start_level(5); }
void start_level_6(void) { start_level(6); }
void start_level_7(void) { start_level(7); }
void start_level_8(void) { start_level(8); }
