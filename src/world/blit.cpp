// The copy every picture goes through: SDL_BlitSurface's clipping and pixels, with the game's own
// 16-bit pictures copied a row at a time. The sprites and the maps draw through it, and media's
// pictures and text above them.
#include "world/world.h"
#include <algorithm>
#include <cstring>

// A keyed picture's key as a pixel value. SDL 1.3's pixel format (the browser's SDL) keeps no key: the
// pictures there carry alpha instead and never have SDL_SRCCOLORKEY set.
Uint32 colour_key(const SDL_Surface *s)
{
#if SDL_VERSION_ATLEAST(1, 3, 0)
    (void)s;
    return 0;
#else
    return s->format->colorkey;
#endif
}

// 1 when both surfaces are plain 16-bit memory of one pixel format, which blit_picture copies itself.
static int plain_pair(const SDL_Surface *src, const SDL_Surface *dst)
{
    const SDL_PixelFormat *a = src->format, *b = dst->format;
    return a->BitsPerPixel == 16 && b->BitsPerPixel == 16 && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask && !(src->flags & (SDL_SRCALPHA | SDL_RLEACCEL | SDL_HWSURFACE)) && !a->palette;
}

// One row of a keyed copy: every source pixel but the key's replaces the destination's. Where the
// machine has vector registers the row goes eight pixels at a time, choosing per pixel without a branch.
static void copy_keyed_row(const Uint16 *src, Uint16 *dst, int w, Uint16 key)
{
    int i = 0;
#if defined(__SSE2__) || defined(__ARM_NEON) || defined(__wasm_simd128__)
    typedef Uint16 Pixels8 __attribute__((vector_size(16)));
    Pixels8 keys = {key, key, key, key, key, key, key, key};
    for (; i + 8 <= w; i += 8) {
        Pixels8 s, d;
        memcpy(&s, src + i, sizeof s);
        memcpy(&d, dst + i, sizeof d);
        Pixels8 keep = (Pixels8)(s == keys);
        d = (d & keep) | (s & ~keep);
        memcpy(dst + i, &d, sizeof d);
    }
#endif
    for (; i < w; i++)
        if (src[i] != key)
            dst[i] = src[i];
}

// SDL_BlitSurface for the game's own pictures: the classic library's clipping (SDL_UpperBlit's, step by
// step, rectangles written back included) and the same pixels, but a 16-bit picture onto a 16-bit surface
// of its format is copied here a row at a time, plainly or past its key, instead of by SDL's per-pixel
// loops. Anything else (text, run-length encoded or translucent pictures, other formats) is clipped here
// too and handed to SDL's copy of clipped rectangles, so every runtime clips alike: sdl12-compat over newer
// SDLs writes back other rectangles for a copy that draws nothing. The browser's SDL clips its own way.
void blit_picture(SDL_Surface *src, SDL_Rect *srcrect, SDL_Surface *dst, SDL_Rect *dstrect)
{
#ifdef __EMSCRIPTEN__
    if (!src || !dst || !plain_pair(src, dst)) {
        SDL_BlitSurface(src, srcrect, dst, dstrect);
        return;
    }
#else
    if (!src || !dst) {
        SDL_BlitSurface(src, srcrect, dst, dstrect);   // SDL's own refusal and its message
        return;
    }
#endif
    if (src->locked || dst->locked)
        return;   // SDL refuses these too
    SDL_Rect fulldst;
    if (!dstrect) {
        fulldst.x = fulldst.y = 0;
        dstrect = &fulldst;
    }
    int srcx, srcy, w, h;
    if (srcrect) {
        srcx = srcrect->x;
        w = srcrect->w;
        if (srcx < 0) {
            w += srcx;
            dstrect->x -= srcx;
            srcx = 0;
        }
        w = std::min(w, src->w - srcx);
        srcy = srcrect->y;
        h = srcrect->h;
        if (srcy < 0) {
            h += srcy;
            dstrect->y -= srcy;
            srcy = 0;
        }
        h = std::min(h, src->h - srcy);
    } else {
        srcx = srcy = 0;
        w = src->w;
        h = src->h;
    }
    const SDL_Rect &clip = dst->clip_rect;
    int d = clip.x - dstrect->x;
    if (d > 0) {
        w -= d;
        dstrect->x += d;
        srcx += d;
    }
    d = dstrect->x + w - clip.x - clip.w;
    if (d > 0)
        w -= d;
    d = clip.y - dstrect->y;
    if (d > 0) {
        h -= d;
        dstrect->y += d;
        srcy += d;
    }
    d = dstrect->y + h - clip.y - clip.h;
    if (d > 0)
        h -= d;
    if (w <= 0 || h <= 0) {
        dstrect->w = dstrect->h = 0;
        return;
    }
    dstrect->w = (Uint16)w;
    dstrect->h = (Uint16)h;
    if (!plain_pair(src, dst)) {
        SDL_Rect from = {(Sint16)srcx, (Sint16)srcy, (Uint16)w, (Uint16)h}, to = *dstrect;
        SDL_LowerBlit(src, &from, dst, &to);
        return;
    }
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0)
        return;
    const Uint8 *from = (const Uint8 *)src->pixels + srcy * src->pitch + srcx * 2;
    Uint8 *to = (Uint8 *)dst->pixels + dstrect->y * dst->pitch + dstrect->x * 2;
    int keyed = (src->flags & SDL_SRCCOLORKEY) != 0;
    Uint16 key = (Uint16)colour_key(src);
    for (; h > 0; h--, from += src->pitch, to += dst->pitch) {
        if (keyed)
            copy_keyed_row((const Uint16 *)from, (Uint16 *)to, w, key);
        else
            memcpy(to, from, (size_t)w * 2);
    }
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
}
