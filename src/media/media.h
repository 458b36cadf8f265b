// Media: the embedded asset catalogue, image loading and drawing, text, and the level resource sets.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include "platform/platform.h"
#include "world/world.h"
#include "texts.h"   // generated from assets/lang/*.txt: the Language and TextId enums, the tables

// An embedded file: its bytes and their length. The browser's build leaves the sounds and the pictures
// beyond the menu's out of the program: their bytes are null and the page fetches each as a file of its
// own, named here (null for the others).
struct Asset {
    const unsigned char *data;
    int size;
    const char *file;
};

// ---- catalogue (generated asset_data.cpp)
extern const Asset IMG_MENU, IMG_HELP, IMG_STAGE_CLEAR, IMG_PAUSE, IMG_GAME_OVER, IMG_THE_END, IMG_BRIEFING;
extern const Asset IMG_MENU_MARKER, IMG_HUD_FOOT, IMG_HUD_DRIVING, IMG_TILES_TOWN, IMG_TILES_ROAD;
extern const Asset IMG_PLAYER, IMG_PLAYER_CAR, IMG_ZOMBIE_A, IMG_ZOMBIE_B, IMG_ZOMBIE_C, IMG_ZOMBIE_D;
extern const Asset IMG_HUMAN, IMG_BURNING_VAN, IMG_BOSS, IMG_BOSS_SHOT, IMG_EXPLOSION, IMG_BLOOD;
extern const Asset IMG_BULLET, IMG_ROCKET, IMG_LAUNCHER, IMG_KEY, IMG_CARD, IMG_POTION;
extern const Asset IMG_SPEECH_BUBBLE, IMG_CAR_PARKED, IMG_CAR_WRECK;
extern const Asset IMG_HELP_PLAIN, IMG_HELP_TOUCH;   // the help screen without the controls' names, and the touch controls'
extern const Asset IMG_MENU_EN, IMG_HELP_EN, IMG_HELP_PLAIN_EN, IMG_HELP_TOUCH_EN, IMG_STAGE_CLEAR_EN, IMG_PAUSE_EN,
    IMG_GAME_OVER_EN, IMG_THE_END_EN;   // the pictures with words, in English
extern const Asset IMG_ICON;   // 32 x 32 on key green: the desktop window's icon
extern const Asset SND_SHOT, SND_AMBIENT_1, SND_AMBIENT_2, SND_HUMAN_HIT, SND_EXPLOSION, SND_BOSS_SHOT,
    SND_BOSS_DEATH;

// The key triple that means "no transparent colour".
#define NO_KEY -1, -1, -1

// ---- the player's language (text.cpp): set once at start-up, before anything is shown
extern int language;                 // LANG_ES (the first, and the handheld's) or another of the tables
const char *text(int id);            // the TextId's text in the language in force
const Asset &in_language(const Asset &first);   // a picture with words, in the language in force

// ---- the screen and the fonts (image.cpp)
extern SDL_Surface *screen;          // 320x240, 16 bits: everything is drawn here, and the platform shows it
extern TTF_Font *font_small;         // 10 points
extern TTF_Font *font_medium;        // 14 points
extern TTF_Font *font_large;         // 16 points

// ---- pictures and text (image.cpp)
void load_image(Sprite *s, const unsigned char *data, int size, int r, int g, int b);
void load_tileset(TileView *v, const unsigned char *data, int size, int r, int g, int b);
void load_screen_image(Sprite *s, const unsigned char *data, int size, int r, int g, int b);
void load_image(Sprite *s, const Asset &a, int r, int g, int b);   // the same from a catalogue entry, its
void load_tileset(TileView *v, const Asset &a, int r, int g, int b);   // file waited for where the
void load_screen_image(Sprite *s, const Asset &a, int r, int g, int b);   // program has no bytes of it
void draw_image(const Sprite *s, int x, int y);
void pack_image(Sprite *s);          // run-length encode the key of a picture that is always drawn whole
void free_image(Sprite *s);
void free_tileset(TileView *v);
void flip_screen(void);
void draw_text(SDL_Surface *dst, TTF_Font *font, int x, int y, int r, int g, int b, const char *text);
void keep_text(TTF_Font *font, int r, int g, int b, const char *text);   // render now; drawing it later renders nothing
int save_png(SDL_Surface *surface, const char *path);   // 0 on success; for screenshots and tests
uint32_t hash_screen(uint32_t h);    // h with the screen's 320x240 pixel values mixed in (FNV-1a), for replays

// ---- text from glyphs baked out of the font (glyphs.cpp; the browser build has no FreeType)
// The desktop's SDL_ttf renders every printable ASCII character of the font at each size the game uses;
// tools/bake_glyphs.cpp writes those pictures, the metrics and the kerning pairs as a table, and
// composing a line from it gives the same pixels as TTF_RenderText_Solid.
enum { BAKED_FIRST = 32, BAKED_LAST = 126, BAKED_COUNT = BAKED_LAST - BAKED_FIRST + 1 };
struct BakedGlyph {
    int16_t minx, maxx, advance;   // as TTF_GlyphMetrics gives them
    int16_t yoffset;               // rows from the top of the line to the picture's first row
    int16_t w, h;                  // the picture's size
    int32_t pixels;                // offset of its rows (one byte per pixel, 0 or 1) in the font's pixel bytes
    uint16_t index;                // the font's glyph number; 0 (missing) is never kerned
};
struct BakedKern {
    uint8_t left, right;           // characters
    int8_t dx;                     // move of the right one
};
struct BakedFont {
    int size, height;              // point size; line height
    BakedGlyph glyphs[BAKED_COUNT];
    const uint8_t *pixels;
    const BakedKern *kerns;        // sorted by left, then right
    int num_kerns;
};
extern const BakedFont baked_fonts[];   // generated baked_glyphs.cpp, one per size the game opens
extern const int num_baked_fonts;
int baked_text_width(const BakedFont *f, const char *text);
void baked_text_mask(const BakedFont *f, const char *text, uint8_t *mask, int w, int h);   // 1 where ink falls

// ---- sound and music (audio.cpp)
void play_sound(Mix_Chunk *sound);       // once, on the first free channel
void play_music(Mix_Music *m);           // loops for ever
void stop_music(void);
void set_music_volume(int v);
void set_sound_volume(Mix_Chunk *sound, int v);
void apply_sound_levels(void);           // the player's music and effects volumes over the game's own

// ---- resource sets (resources.cpp)
extern Mix_Chunk *shot_sound, *ambient_1_sound, *ambient_2_sound, *human_hit_sound, *explosion_sound,
    *boss_shot_sound, *boss_death_sound;
extern Mix_Music *music, *driving_music;
extern Sprite hud_foot, hud_driving;   // the on-screen display frames, loaded with the sets
void load_foot_set(void);
void free_foot_set(void);
void load_driving_set(void);
void free_driving_set(void);
void load_boss_set(void);
void free_boss_set(void);
