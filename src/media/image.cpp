// Pictures from embedded PNG data, converted once to the screen's format, drawn whole, and text.
#include "media/media.h"
#include <SDL_image.h>
#ifndef __EMSCRIPTEN__
#include <png.h>
#endif
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
// The browser's SDL draws with the canvas, which knows no colour key: the key colour's pixels become
// transparent instead, once, at load, and every other pixel opaque (the desktop's screen format drops
// alpha too). Colours are compared as the desktop's 16-bit screen holds them, 5, 6 and 5 bits.
static void key_to_alpha(SDL_Surface *s, int r, int g, int b)
{
    int keyed = r >= 0 && g >= 0 && b >= 0;
    int kr = (r % 256) >> 3, kg = (g % 256) >> 2, kb = (b % 256) >> 3;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y++) {
        Uint8 *p = (Uint8 *)s->pixels + y * s->pitch;   // red, green, blue, alpha bytes
        for (int x = 0; x < s->w; x++, p += 4)
            p[3] = keyed && p[0] >> 3 == kr && p[1] >> 2 == kg && p[2] >> 3 == kb ? 0 : 255;
    }
    SDL_UnlockSurface(s);
}
#endif

SDL_Surface *screen;
TTF_Font *font_small;
TTF_Font *font_medium;
TTF_Font *font_large;

// A decoded picture in the screen's format. Where the screen is the video surface that is SDL's display
// format; a desktop window may have another depth than the screen it shows, and pictures follow the screen.
static SDL_Surface *in_screen_format(SDL_Surface *raw)
{
    if (!screen || screen == SDL_GetVideoSurface())
        return SDL_DisplayFormat(raw);
    return SDL_ConvertSurface(raw, screen->format,
                              SDL_SWSURFACE | (raw->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA | SDL_RLEACCELOK)));
}

// Decode PNG bytes into *raw, convert into *image, and set the colour key unless a component is negative.
static void load_surface(SDL_Surface **image, SDL_Surface **raw, const unsigned char *data, int size,
                         int r, int g, int b)
{
    SDL_RWops *rw = SDL_RWFromMem((void *)data, size);
    *raw = IMG_Load_RW(rw, 1);
#ifdef __EMSCRIPTEN__
    // Decoded pictures are canvases already in the screen's format.
    *image = *raw;
    *raw = nullptr;
    if (*image)
        key_to_alpha(*image, r, g, b);
    return;
#endif
    *image = *raw ? in_screen_format(*raw) : nullptr;
    SDL_FreeSurface(*raw);
    *raw = nullptr;
    if (r < 0 || g < 0 || b < 0 || !*image)
        return;
    SDL_SetColorKey(*image, SDL_SRCCOLORKEY, SDL_MapRGB((*image)->format, r % 256, g % 256, b % 256));
}

// A sprite's picture from embedded PNG bytes, in the screen's format, with its colour key.
void load_image(Sprite *s, const unsigned char *data, int size, int r, int g, int b)
{
    load_surface(&s->image, &s->raw_image, data, size, r, g, b);
}

// 1 when no pixel of the w x h rectangle at (x, y) holds the surface's key.
static int rect_has_no_key(SDL_Surface *s, int x, int y, int w, int h)
{
    int bpp = s->format->BytesPerPixel;
    Uint32 key = colour_key(s);
    for (int row = y; row < y + h; row++) {
        const Uint8 *p = (const Uint8 *)s->pixels + row * s->pitch + x * bpp;
        for (int i = 0; i < w; i++, p += bpp)
            if ((bpp == 2 ? *(const Uint16 *)p : *(const Uint32 *)p) == key)
                return 0;
    }
    return 1;
}

// Drop what a view learnt of its tile set: the keyless twin (it only borrows the set's pixels) and the blocks.
static void forget_tiles(TileView *v)
{
    if (v->solid_image)
        SDL_FreeSurface(v->solid_image);
    v->solid_image = nullptr;
    memset(v->solid_block, 0, sizeof v->solid_block);
}

// A view's tile set, loaded as load_image loads a sprite's picture. Most tiles of a keyed set hold no
// key pixel at all; the view learns which, and gets the set's pixels once more as a keyless surface
// (sharing the memory) to copy those tiles from without a per-pixel test.
void load_tileset(TileView *v, const unsigned char *data, int size, int r, int g, int b)
{
    forget_tiles(v);
    load_surface(&v->image, &v->raw_image, data, size, r, g, b);
    SDL_Surface *s = v->image;
    if (!s || !(s->flags & SDL_SRCCOLORKEY) || (s->format->BytesPerPixel != 2 && s->format->BytesPerPixel != 4))
        return;
    const SDL_PixelFormat *f = s->format;
    v->solid_image = SDL_CreateRGBSurfaceFrom(s->pixels, s->w, s->h, f->BitsPerPixel, s->pitch, f->Rmask, f->Gmask,
                                              f->Bmask, f->Amask);
    int cols = s->w / SET_BLOCK, rows = s->h / SET_BLOCK;
    SDL_LockSurface(s);
    for (int k = 0; k < cols * rows && k < MAX_SET_BLOCKS; k++)
        v->solid_block[k] = (uint8_t)rect_has_no_key(s, k % cols * SET_BLOCK, k / cols * SET_BLOCK, SET_BLOCK, SET_BLOCK);
    SDL_UnlockSurface(s);
}

// A catalogue entry's bytes: built in, or the file the browser's page fetches, waited for.
static Asset bytes_of(const Asset &a)
{
    if (a.data || !a.file)
        return a;
    Asset fetched = a;
    fetched.data = fetched_file(a.file, &fetched.size);
    return fetched;
}

// A picture of the catalogue, from wherever its bytes are.
void load_image(Sprite *s, const Asset &a, int r, int g, int b)
{
    Asset p = bytes_of(a);
    load_image(s, p.data, p.size, r, g, b);
}

// A tile set of the catalogue, from wherever its bytes are.
void load_tileset(TileView *v, const Asset &a, int r, int g, int b)
{
    Asset p = bytes_of(a);
    load_tileset(v, p.data, p.size, r, g, b);
}

// A full-screen picture of the catalogue, from wherever its bytes are.
void load_screen_image(Sprite *s, const Asset &a, int r, int g, int b)
{
    Asset p = bytes_of(a);
    load_screen_image(s, p.data, p.size, r, g, b);
}

// Like load_image, and the record is placed at the screen's top-left corner.
void load_screen_image(Sprite *s, const unsigned char *data, int size, int r, int g, int b)
{
    load_image(s, data, size, r, g, b);
    s->x = 0;
    s->y = 0;
}

// SDL prepares a picture for a destination (the colour mapping, a run-length encoding) at its first blit
// there. A blit of nothing to the screen does that now, at a load, instead of in the first frame.
static void ready_for_screen(SDL_Surface *s)
{
    if (!s || !screen)
        return;
    SDL_Rect none = {0, 0, 0, 0}, at = {0, 0, 0, 0};
    SDL_LowerBlit(s, &none, screen, &at);
}

// A keyed picture that is only ever drawn whole (the display frames) is mostly key: SDL's run-length
// encoding of its key lets a blit skip the transparent runs instead of testing every pixel.
void pack_image(Sprite *s)
{
    if (!s->image || !(s->image->flags & SDL_SRCCOLORKEY))
        return;
    SDL_SetColorKey(s->image, SDL_SRCCOLORKEY | SDL_RLEACCEL, colour_key(s->image));
    ready_for_screen(s->image);
}

// Copy the whole picture to the screen with its top-left corner at (x, y). The record is left as it
// was: drawing never moves anything; a record that must sit where it is shown is placed by its owner.
void draw_image(const Sprite *s, int x, int y)
{
    if (!s->image)
        return;
    SDL_Rect src = {0, 0, (Uint16)s->image->w, (Uint16)s->image->h};
    SDL_Rect dst = {(Sint16)x, (Sint16)y, (Uint16)s->image->w, (Uint16)s->image->h};
    blit_picture(s->image, &src, screen, &dst);
}

// Release a sprite's picture; an empty record stays empty.
void free_image(Sprite *s)
{
    if (s->image)
        SDL_FreeSurface(s->image);
    s->image = nullptr;
}

// Release a view's tile set, and before it what the view learnt of it; an empty view stays empty.
void free_tileset(TileView *v)
{
    forget_tiles(v);
    if (v->image)
        SDL_FreeSurface(v->image);
    v->image = nullptr;
}

// Show the finished frame.
void flip_screen(void)
{
    present_screen();
}

// Rendered texts kept for reuse. The display draws the same labels every frame and its numbers change a
// few times a second at most, so a text is rendered only when no entry holds it in that font and colour;
// the entry used longest ago makes room for a new one.
enum { KEPT_TEXTS = 16, KEPT_TEXT_LEN = 100 };
struct KeptText {
    TTF_Font *font;
    Uint32 colour;
    char text[KEPT_TEXT_LEN];
    SDL_Surface *surface;
    unsigned last_use;
};
static KeptText kept_texts[KEPT_TEXTS];
static unsigned text_uses;

// The rendered text, from the kept ones or rendered now into the place of the one used longest ago.
static SDL_Surface *rendered_text(TTF_Font *font, Uint32 colour, SDL_Color c, const char *text)
{
    KeptText *oldest = &kept_texts[0];
    for (KeptText &k : kept_texts) {
        if (k.surface && k.font == font && k.colour == colour && strcmp(k.text, text) == 0) {
            k.last_use = ++text_uses;
            return k.surface;
        }
        if (!k.surface || (oldest->surface && k.last_use < oldest->last_use))
            oldest = &k;
    }
    SDL_Surface *t = TTF_RenderText_Solid(font, text, c);
    if (!t)
        return nullptr;
    ready_for_screen(t);
    if (oldest->surface)
        SDL_FreeSurface(oldest->surface);
    *oldest = {font, colour, {}, t, ++text_uses};
    strcpy(oldest->text, text);
    return t;
}

// The characters of numbers written with "%d", and the renderings of each kept for one font and colour.
// Such a number is drawn a character at a time, each at the advance of the ones before it: where no
// character of the font reaches left of its origin and no pair of them is kerned, that lands every
// pixel where a rendering of the whole number would, without rendering anything new when it changes.
static const char NUMBER_CHARS[] = "-0123456789";
enum { NUMBER_SETS = 4, NUMBER_CHAR_COUNT = sizeof NUMBER_CHARS - 1 };
struct NumberSet {
    TTF_Font *font;
    Uint32 colour;
    int usable;                                 // 0: the font's numbers must be rendered whole
    SDL_Surface *chars[NUMBER_CHAR_COUNT];
    int advance[NUMBER_CHAR_COUNT];
    unsigned last_use;
};
static NumberSet number_sets[NUMBER_SETS];

// 1 when the font places each number character by its advance alone: no character reaches left of
// its origin and every pair measures as wide as its two characters side by side (no kerning).
static int numbers_compose(TTF_Font *font, const int advance[], const int maxx[])
{
    if (TTF_GetFontStyle(font) != TTF_STYLE_NORMAL)
        return 0;
    for (int i = 0; i < NUMBER_CHAR_COUNT; i++) {
        int minx;
        if (TTF_GlyphMetrics(font, NUMBER_CHARS[i], &minx, nullptr, nullptr, nullptr, nullptr) != 0 || minx < 0)
            return 0;
    }
    for (int i = 0; i < NUMBER_CHAR_COUNT; i++)
        for (int j = 0; j < NUMBER_CHAR_COUNT; j++) {
            char pair[3] = {NUMBER_CHARS[i], NUMBER_CHARS[j], 0};
            int w;
            if (TTF_SizeText(font, pair, &w, nullptr) != 0 || w != advance[i] + std::max(advance[j], maxx[j]))
                return 0;
        }
    return 1;
}

// The number characters of a font in a colour, rendered the first time they are asked for; the set
// used longest ago makes room for a new one.
static NumberSet *number_set(TTF_Font *font, Uint32 colour, SDL_Color c)
{
    NumberSet *oldest = &number_sets[0];
    for (NumberSet &n : number_sets) {
        if (n.font == font && n.colour == colour) {
            n.last_use = ++text_uses;
            return &n;
        }
        if (!n.font || (oldest->font && n.last_use < oldest->last_use))
            oldest = &n;
    }
    for (SDL_Surface *&t : oldest->chars) {
        if (t)
            SDL_FreeSurface(t);
        t = nullptr;
    }
    *oldest = {font, colour, 0, {}, {}, ++text_uses};
    int maxx[NUMBER_CHAR_COUNT];
    for (int i = 0; i < NUMBER_CHAR_COUNT; i++) {
        char one[2] = {NUMBER_CHARS[i], 0};
        if (TTF_GlyphMetrics(font, NUMBER_CHARS[i], nullptr, &maxx[i], nullptr, nullptr, &oldest->advance[i]) != 0 ||
            !(oldest->chars[i] = TTF_RenderText_Solid(font, one, c)))
            return oldest;
        ready_for_screen(oldest->chars[i]);
    }
    oldest->usable = numbers_compose(font, oldest->advance, maxx);
    return oldest;
}

// The kept characters for a number, or null when the text is not a number or the font cannot compose it.
static NumberSet *number_chars(TTF_Font *font, Uint32 colour, SDL_Color c, const char *text)
{
    if (!*text || strspn(text, NUMBER_CHARS) != strlen(text))
        return nullptr;
    NumberSet *n = number_set(font, colour, c);
    return n->usable ? n : nullptr;
}

// A text's colour as one value, for the kept texts' keys.
static Uint32 colour_of(SDL_Color c)
{
    return (Uint32)c.r << 16 | (Uint32)c.g << 8 | c.b;
}

// Render a text now, as draw_text would, without drawing it: a level start readies the display's texts
// so that its first frame renders nothing.
void keep_text(TTF_Font *font, int r, int g, int b, const char *text)
{
    if (!text || !font || strlen(text) >= KEPT_TEXT_LEN)
        return;
    SDL_Color c = {(Uint8)r, (Uint8)g, (Uint8)b, 0};
    if (!number_chars(font, colour_of(c), c, text))
        rendered_text(font, colour_of(c), c, text);
}

// Draw one line of text in a single colour at (x, y); nothing happens without a font or text.
void draw_text(SDL_Surface *dst, TTF_Font *font, int x, int y, int r, int g, int b, const char *text)
{
    if (!dst || !text || !font)
        return;
    SDL_Color c = {(Uint8)r, (Uint8)g, (Uint8)b, 0};
    if (NumberSet *n = number_chars(font, colour_of(c), c, text)) {
        for (const char *p = text; *p; p++) {
            int i = (int)(strchr(NUMBER_CHARS, *p) - NUMBER_CHARS);
            SDL_Rect at = {(Sint16)x, (Sint16)y, 0, 0};
            SDL_BlitSurface(n->chars[i], nullptr, dst, &at);
            x += n->advance[i];
        }
        return;
    }
    SDL_Rect at = {(Sint16)x, (Sint16)y, 0, 0};
    if (strlen(text) >= KEPT_TEXT_LEN) {
        // Too long to keep: render it for this once.
        SDL_Surface *t = TTF_RenderText_Solid(font, text, c);
        SDL_BlitSurface(t, nullptr, dst, &at);
        SDL_FreeSurface(t);
        return;
    }
    SDL_Surface *t = rendered_text(font, colour_of(c), c, text);
    if (t)
        SDL_BlitSurface(t, nullptr, dst, &at);
}

// Mix the screen's pixel values into a running hash (FNV-1a taken a 16-bit value at a time), row by row,
// so that a replay can prove the pictures it shows are the same on every machine and after every change.
uint32_t hash_screen(uint32_t h)
{
    if (!screen)
        return h;
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; y++) {
        const Uint16 *p = (const Uint16 *)((const Uint8 *)screen->pixels + y * screen->pitch);
        for (int x = 0; x < screen->w; x++)
            h = (h ^ p[x]) * 16777619u;
    }
    SDL_UnlockSurface(screen);
    return h;
}

// Write a surface as an RGB PNG file, for screenshots and review.
int save_png(SDL_Surface *surface, const char *path)
{
#ifdef __EMSCRIPTEN__
    // The browser build has no libpng; the page's own screenshots show the canvas.
    (void)surface;
    (void)path;
    return -1;
#else
    if (!surface)
        return -1;
    FILE *f = fopen(path, "wb");
    if (!f)
        return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, surface->w, surface->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(surface->w * 3);
    SDL_LockSurface(surface);
    int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; y++) {
        const Uint8 *p = (const Uint8 *)surface->pixels + y * surface->pitch;
        for (int x = 0; x < surface->w; x++, p += bpp) {
            Uint32 pixel = bpp == 2 ? *(const Uint16 *)p : bpp == 4 ? *(const Uint32 *)p : (Uint32)(p[0] | p[1] << 8 | p[2] << 16);
            SDL_GetRGB(pixel, surface->format, &row[x * 3], &row[x * 3 + 1], &row[x * 3 + 2]);
        }
        png_write_row(png, row.data());
    }
    SDL_UnlockSurface(surface);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return fclose(f) == 0 ? 0 : -1;
#endif
}
