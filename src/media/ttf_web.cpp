// The browser build's SDL_ttf: the few calls the game makes, drawing lines from the glyphs that the desktop's
// SDL_ttf baked out of the font (see glyphs.cpp), so text looks the same pixel for pixel. The browser's own
// stand-in would draw the page's fonts, smoothed and placed differently, and the font file is not needed.
#include "media/media.h"

// A font handle is one baked size.
struct _TTF_Font {
    const BakedFont *baked;
};
static TTF_Font open_fonts[8];
static uint8_t line_mask[2048 * 64];   // one line's ink; a longer or taller line is not drawn

// Nothing to start: the glyphs are part of the program.
int TTF_Init(void)
{
    return 0;
}

// Nothing to shut down.
void TTF_Quit(void)
{
}

// The baked font of that point size (the file's name is not needed), or null when that size was not baked.
TTF_Font *TTF_OpenFont(const char *, int ptsize)
{
    for (int i = 0; i < num_baked_fonts && i < (int)(sizeof open_fonts / sizeof open_fonts[0]); i++)
        if (baked_fonts[i].size == ptsize) {
            open_fonts[i].baked = &baked_fonts[i];
            return &open_fonts[i];
        }
    return nullptr;
}

// Fonts live as long as the program.
void TTF_CloseFont(TTF_Font *)
{
}

// A line in one colour on a transparent ground, as large as SDL_ttf makes it; null for an empty line.
SDL_Surface *TTF_RenderText_Solid(TTF_Font *font, const char *text, SDL_Color fg)
{
    if (!font || !text)
        return nullptr;
    const BakedFont *f = font->baked;
    int w = baked_text_width(f, text), h = f->height;
    if (w <= 0 || h <= 0 || w * h > (int)sizeof line_mask)
        return nullptr;
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    if (!s)
        return nullptr;
    baked_text_mask(f, text, line_mask, w, h);
    SDL_LockSurface(s);
    for (int y = 0; y < h; y++) {
        Uint8 *p = (Uint8 *)s->pixels + y * s->pitch;
        for (int x = 0; x < w; x++, p += 4) {
            int ink = line_mask[y * w + x];
            p[0] = ink ? fg.r : 0;
            p[1] = ink ? fg.g : 0;
            p[2] = ink ? fg.b : 0;
            p[3] = ink ? 255 : 0;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// A character's metrics as SDL_ttf gives them (the baked table keeps no vertical extents: those read 0);
// -1 for a character outside the baked range.
int TTF_GlyphMetrics(TTF_Font *font, Uint16 ch, int *minx, int *maxx, int *miny, int *maxy, int *advance)
{
    if (!font || ch < BAKED_FIRST || ch > BAKED_LAST)
        return -1;
    const BakedGlyph &g = font->baked->glyphs[ch - BAKED_FIRST];
    if (minx)
        *minx = g.minx;
    if (maxx)
        *maxx = g.maxx;
    if (miny)
        *miny = 0;
    if (maxy)
        *maxy = 0;
    if (advance)
        *advance = g.advance;
    return 0;
}

// The size of a line's surface, as TTF_RenderText_Solid makes it.
int TTF_SizeText(TTF_Font *font, const char *text, int *w, int *h)
{
    if (!font || !text)
        return -1;
    if (w)
        *w = baked_text_width(font->baked, text);
    if (h)
        *h = font->baked->height;
    return 0;
}

// The baked fonts are plain: no bold, italic or underline.
int TTF_GetFontStyle(const TTF_Font *)
{
    return TTF_STYLE_NORMAL;
}
