// Lines of text composed from glyphs baked out of the font, for builds without FreeType (the browser's).
// The placing rules are SDL_ttf's for solid text, so a composed line matches TTF_RenderText_Solid's.
#include "media/media.h"
#include <cstring>

// The baked glyph of a character, or null for one outside the baked range.
static const BakedGlyph *baked_glyph(const BakedFont *f, unsigned char c)
{
    if (c < BAKED_FIRST || c > BAKED_LAST)
        return nullptr;
    return &f->glyphs[c - BAKED_FIRST];
}

// The kerning move between two characters: a binary search of the font's sorted pairs.
static int baked_kern(const BakedFont *f, unsigned char left, unsigned char right)
{
    int lo = 0, hi = f->num_kerns - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        const BakedKern &k = f->kerns[mid];
        int d = k.left != left ? k.left - left : k.right - right;
        if (d == 0)
            return k.dx;
        if (d < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return 0;
}

// Width of the line's surface: from the leftmost ink to the farther of the last pen position and ink.
int baked_text_width(const BakedFont *f, const char *text)
{
    int x = 0, minx = 0, maxx = 0;
    unsigned char prev = 0;
    const BakedGlyph *prev_glyph = nullptr;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        const BakedGlyph *g = baked_glyph(f, *p);
        if (!g)
            continue;
        if (prev_glyph && prev_glyph->index && g->index)
            x += baked_kern(f, prev, *p);
        if (x + g->minx < minx)
            minx = x + g->minx;
        int right = x + (g->advance > g->maxx ? g->advance : g->maxx);
        if (right > maxx)
            maxx = right;
        x += g->advance;
        prev = *p;
        prev_glyph = g;
    }
    return maxx - minx;
}

// Set the mask (w x h bytes, cleared first) to 1 wherever the line's glyphs put ink.
void baked_text_mask(const BakedFont *f, const char *text, uint8_t *mask, int w, int h)
{
    memset(mask, 0, (size_t)w * h);
    int xstart = 0;
    unsigned char prev = 0;
    const BakedGlyph *prev_glyph = nullptr;
    for (const unsigned char *p = (const unsigned char *)text; *p; p++) {
        const BakedGlyph *g = baked_glyph(f, *p);
        if (!g)
            continue;
        if (prev_glyph && prev_glyph->index && g->index)
            xstart += baked_kern(f, prev, *p);
        // A first glyph reaching left of the pen is moved right, so that it fits.
        if (!prev_glyph && g->minx < 0)
            xstart -= g->minx;
        int width = g->w;
        if (width > g->maxx - g->minx)
            width = g->maxx - g->minx;
        const uint8_t *src = f->pixels + g->pixels;
        for (int row = 0; row < g->h; row++) {
            int y = row + g->yoffset;
            if (y < 0 || y >= h)
                continue;
            for (int col = 0; col < width; col++) {
                int x = xstart + g->minx + col;
                if (x >= 0 && x < w && src[row * g->w + col])
                    mask[y * w + x] = 1;
            }
        }
        xstart += g->advance;
        prev = *p;
        prev_glyph = g;
    }
}
