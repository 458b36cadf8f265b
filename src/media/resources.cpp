// The three resource sets (on foot, driving, boss): the pictures, sounds and music each level kind needs,
// loaded at a level start and released at the next change of kind or when play ends.
#include "media/media.h"
#include "platform/platform.h"
#include <initializer_list>

Mix_Chunk *shot_sound, *ambient_1_sound, *ambient_2_sound, *human_hit_sound, *explosion_sound,
    *boss_shot_sound, *boss_death_sound;
Mix_Music *music, *driving_music;
Sprite hud_foot, hud_driving;   // the frames of the on-screen display, one per kind of play

// The colour keys of the catalogue.
#define GREEN 0, 255, 0
#define WHITE 255, 255, 255
#define DARK_GREY 52, 52, 52

// How a picture is drawn: cut into frames, or only ever whole (the display frames), whose key is then
// run-length encoded.
enum { IN_FRAMES = 0, WHOLE = 1 };

// One entry of a set's picture list: a run of records that all show the same sheet.
struct PictureLoad {
    Sprite *s;
    int count;
    const Asset *asset;
    int r, g, b;       // the key colour
    int drawn;         // IN_FRAMES or WHOLE
};

// One entry of a set's sound list.
struct SoundLoad {
    Mix_Chunk **slot;
    const Asset *asset;
};

// A loader replaces whatever its slot holds, so a set loaded again (play restarted after a quit
// event left it loaded) ends up loaded once, with nothing left behind.

// Give every record of the run the one picture of its sheet. The sheet is decoded once, into the
// first record; the others hold references to it (an SDL surface counts its holders), so the 32
// zombies keep four pictures instead of 32 and every release still frees each picture once.
static void load_run(Sprite *s, int count, const Asset &a, int r, int g, int b)
{
    free_image(&s[0]);
    load_image(&s[0], a, r, g, b);
    SDL_Surface *first = s[0].image;
    for (int k = 1; k < count; k++) {
        free_image(&s[k]);
        s[k].image = first;
        if (first)
            first->refcount++;
    }
}

// Walk a picture list in its order.
static void load_pictures(const PictureLoad *list, int n)
{
    for (int i = 0; i < n; i++) {
        load_run(list[i].s, list[i].count, *list[i].asset, list[i].r, list[i].g, list[i].b);
        if (list[i].drawn == WHOLE)
            pack_image(list[i].s);
    }
}

// Load a tile set into a view, replacing the one it holds.
static void load_tiles(TileView *v, const Asset &a, int r, int g, int b)
{
    free_tileset(v);
    load_tileset(v, a, r, g, b);
}

// Empty a sound slot; an empty slot stays empty.
static void free_sound(Mix_Chunk **slot)
{
    if (*slot)
        Mix_FreeChunk(*slot);
    *slot = nullptr;
}

// Empty a music slot; the mixer stops the music first if it is playing.
static void free_music(Mix_Music **slot)
{
    if (*slot)
        Mix_FreeMusic(*slot);
    *slot = nullptr;
}

// Walk a sound list in its order; the mixer converts each WAV to its output format as it loads.
static void load_sounds(const SoundLoad *list, int n)
{
    for (int i = 0; i < n; i++) {
        free_sound(list[i].slot);
        if (sound_on())
            *list[i].slot = open_sound(list[i].asset->data, list[i].asset->size, list[i].asset->file);
    }
}

// Load a music file from the game's data; a missing file leaves the slot empty.
static void load_music(Mix_Music **slot, const char *path)
{
    free_music(slot);
    *slot = sound_on() ? open_music(path) : nullptr;
}

// Take a run of records out of play and release their pictures.
static void free_run(Sprite *s, int count)
{
    for (int k = 0; k < count; k++) {
        s[k].state = STATE_ABSENT;
        free_image(&s[k]);
    }
}

// ---- on foot (levels 1, 3, 5, 6, 7)

static const PictureLoad foot_pictures[] = {
//   records         count  picture             key    drawn
    {&player,        1,     &IMG_PLAYER,        GREEN, IN_FRAMES},
    {&key_item,      1,     &IMG_KEY,           WHITE, IN_FRAMES},
    {&key_icon,      1,     &IMG_KEY,           WHITE, IN_FRAMES},
    {&potion_item,   1,     &IMG_POTION,        GREEN, IN_FRAMES},
    {&card_item,     1,     &IMG_CARD,          GREEN, IN_FRAMES},
    {&card_icon,     1,     &IMG_CARD,          GREEN, IN_FRAMES},
    {&speech_bubble, 1,     &IMG_SPEECH_BUBBLE, GREEN, IN_FRAMES},
    {&parked_car,    1,     &IMG_CAR_PARKED,    GREEN, IN_FRAMES},
    {&car_wreck,     1,     &IMG_CAR_WRECK,     GREEN, IN_FRAMES},
    {&hud_foot,      1,     &IMG_HUD_FOOT,      GREEN, WHOLE},
    {&blood_splash,  1,     &IMG_BLOOD,         GREEN, IN_FRAMES},
    {zombies_a,      8,     &IMG_ZOMBIE_A,      GREEN, IN_FRAMES},
    {zombies_b,      8,     &IMG_ZOMBIE_B,      GREEN, IN_FRAMES},
    {zombies_c,      8,     &IMG_ZOMBIE_C,      GREEN, IN_FRAMES},
    {zombies_d,      8,     &IMG_ZOMBIE_D,      GREEN, IN_FRAMES},
    {bullets,        5,     &IMG_BULLET,        WHITE, IN_FRAMES},
};

static const SoundLoad foot_sounds[] = {
    {&shot_sound, &SND_SHOT},
    {&ambient_2_sound, &SND_AMBIENT_2},
    {&ambient_1_sound, &SND_AMBIENT_1},
};

// Load everything the on-foot levels use.
void load_foot_set(void)
{
    load_tiles(&view, IMG_TILES_TOWN, DARK_GREY);
    load_pictures(foot_pictures, sizeof foot_pictures / sizeof foot_pictures[0]);
    load_sounds(foot_sounds, sizeof foot_sounds / sizeof foot_sounds[0]);
    load_music(&music, "musica/10.ogg");
}

// Release the on-foot set and take its records out of play.
void free_foot_set(void)
{
    for (Sprite *s : {&boss, &player, &key_item, &key_icon, &potion_item, &parked_car, &blood_splash})
        s->state = STATE_ABSENT;
    view.active = 0;
    free_tileset(&view);
    for (Sprite *s : {&player, &key_item, &key_icon, &potion_item, &parked_car, &car_wreck, &hud_foot, &card_item,
                      &card_icon, &speech_bubble, &blood_splash})
        free_image(s);
    for (Sprite *arr : zombie_arrays)
        free_run(arr, 8);
    free_run(bullets, 5);
    free_sound(&shot_sound);
    free_sound(&ambient_1_sound);
    free_sound(&ambient_2_sound);
    free_music(&music);
}

// ---- driving (levels 2, 4)

static const PictureLoad driving_pictures[] = {
//   records       count  picture           key    drawn
    {&car,         1,     &IMG_PLAYER_CAR,  GREEN, IN_FRAMES},
    {&hud_driving, 1,     &IMG_HUD_DRIVING, GREEN, WHOLE},
    {humans,       3,     &IMG_HUMAN,       GREEN, IN_FRAMES},
    {zombies_a,    8,     &IMG_ZOMBIE_A,    GREEN, IN_FRAMES},
    {zombies_b,    8,     &IMG_ZOMBIE_B,    GREEN, IN_FRAMES},
    {zombies_c,    8,     &IMG_ZOMBIE_C,    GREEN, IN_FRAMES},
    {zombies_d,    8,     &IMG_ZOMBIE_D,    GREEN, IN_FRAMES},
    {&burning_van, 1,     &IMG_BURNING_VAN, GREEN, IN_FRAMES},
};

static const SoundLoad driving_sounds[] = {
    {&ambient_2_sound, &SND_AMBIENT_2},
    {&ambient_1_sound, &SND_AMBIENT_1},
    {&human_hit_sound, &SND_HUMAN_HIT},
};

// Load everything the driving levels use.
void load_driving_set(void)
{
    load_tiles(&road_view, IMG_TILES_ROAD, GREEN);
    load_pictures(driving_pictures, sizeof driving_pictures / sizeof driving_pictures[0]);
    load_sounds(driving_sounds, sizeof driving_sounds / sizeof driving_sounds[0]);
    load_music(&driving_music, "musica/38.ogg");
}

// Release the driving set; the zombies go out of play with their pictures.
void free_driving_set(void)
{
    free_tileset(&road_view);
    for (Sprite *s : {&car, &hud_driving, &burning_van, &humans[0], &humans[1], &humans[2]})
        free_image(s);
    for (Sprite *arr : zombie_arrays)
        free_run(arr, 8);
    free_sound(&ambient_1_sound);
    free_sound(&ambient_2_sound);
    free_sound(&human_hit_sound);
    free_music(&driving_music);
}

// ---- boss (level 8)

static const PictureLoad boss_pictures[] = {
//   records         count  picture         key    drawn
    {&player,        1,     &IMG_PLAYER,    GREEN, IN_FRAMES},
    {&hud_foot,      1,     &IMG_HUD_FOOT,  GREEN, WHOLE},
    {&boss,          1,     &IMG_BOSS,      GREEN, IN_FRAMES},
    {&launcher_item, 1,     &IMG_LAUNCHER,  GREEN, IN_FRAMES},
    {explosions,     10,    &IMG_EXPLOSION, WHITE, IN_FRAMES},
    {&rocket,        1,     &IMG_ROCKET,    WHITE, IN_FRAMES},
    {boss_shots,     3,     &IMG_BOSS_SHOT, GREEN, IN_FRAMES},
    {&blood_splash,  1,     &IMG_BLOOD,     GREEN, IN_FRAMES},
};

static const SoundLoad boss_sounds[] = {
    {&shot_sound, &SND_SHOT},
    {&boss_death_sound, &SND_BOSS_DEATH},
    {&boss_shot_sound, &SND_BOSS_SHOT},
    {&explosion_sound, &SND_EXPLOSION},
};

// Load everything the boss level uses.
void load_boss_set(void)
{
    load_tiles(&view, IMG_TILES_TOWN, DARK_GREY);
    load_pictures(boss_pictures, sizeof boss_pictures / sizeof boss_pictures[0]);
    load_sounds(boss_sounds, sizeof boss_sounds / sizeof boss_sounds[0]);
    load_music(&music, "musica/14.ogg");
}

// Release the boss set and take its records out of play.
void free_boss_set(void)
{
    view.active = 0;
    for (Sprite *s : {&player, &boss, &blood_splash, &launcher_item})
        s->state = STATE_ABSENT;
    free_tileset(&view);
    for (Sprite *s : {&player, &boss, &hud_foot, &blood_splash, &launcher_item})
        free_image(s);
    free_run(explosions, 10);
    free_run(&rocket, 1);
    free_run(boss_shots, 3);
    free_sound(&shot_sound);
    free_sound(&boss_death_sound);
    free_sound(&boss_shot_sound);
    free_sound(&explosion_sound);
    free_music(&music);
}
