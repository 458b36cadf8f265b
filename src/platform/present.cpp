// The present: the game's 320x240 16-bit screen shown on the window at a whole factor, converted by a
// colour table learnt from SDL and widened a row at a time, only the pixels that changed once the window
// holds a whole picture. The handheld flips its video surface; the browser's canvas is its screen.
#include "platform/local.h"
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifndef __EMSCRIPTEN__
#ifdef DESKTOP_WINDOW
static Uint16 shown_screen[240][320];        // the screen as the window last showed it
#endif

// conversion makes them (a blit of all 65,536 values), so that a present converts by table lookup and
// shows what SDL would have shown. Learnt again when a surface of another format comes.
static Uint32 shown_colour[65536];
static SDL_PixelFormat shown_format;

// Learn shown_colour for the format of dst, unless it is the one already learnt.
static void learn_shown_colours(const SDL_Surface *dst)
{
    const SDL_PixelFormat *f = dst->format;
    if (f->BitsPerPixel == shown_format.BitsPerPixel && f->Rmask == shown_format.Rmask &&
        f->Gmask == shown_format.Gmask && f->Bmask == shown_format.Bmask && f->Amask == shown_format.Amask)
        return;
    SDL_Surface *all = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
    SDL_Surface *seen = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                             f->Amask);
    if (all && seen) {
        for (int v = 0; v < 65536; v++)
            ((Uint16 *)((Uint8 *)all->pixels + v / 256 * all->pitch))[v % 256] = (Uint16)v;
        SDL_BlitSurface(all, nullptr, seen, nullptr);
        int bpp = seen->format->BytesPerPixel;
        for (int v = 0; v < 65536; v++) {
            const Uint8 *p = (const Uint8 *)seen->pixels + v / 256 * seen->pitch + v % 256 * bpp;
            shown_colour[v] = bpp == 2 ? *(const Uint16 *)p : bpp == 4 ? *(const Uint32 *)p : p[0] | p[1] << 8 | p[2] << 16;
        }
        shown_format = *f;
    }
    SDL_FreeSurface(seen);
    SDL_FreeSurface(all);
}

// Write one pixel value of 2, 3 or 4 bytes (three lowest byte first).
static void put_pixel(Uint8 *p, int bpp, Uint32 c)
{
    if (bpp == 2) {
        *(Uint16 *)p = (Uint16)c;
    } else if (bpp == 4) {
        *(Uint32 *)p = c;
    } else {
        p[0] = (Uint8)c;
        p[1] = (Uint8)(c >> 8);
        p[2] = (Uint8)(c >> 16);
    }
}

// Pixels of one screen row onto one row of the surface, each converted and repeated `factor` times; a
// fixed factor and size of pixel let the compiler write the copies out.
template <typename Pixel, int factor>
static void widen_row(const Uint16 *src, Uint8 *row, int n, int, int)
{
    Pixel *dst = (Pixel *)row;
    for (int x = 0; x < n; x++) {
        Pixel c = (Pixel)shown_colour[src[x]];
        for (int j = 0; j < factor; j++)
            *dst++ = c;
    }
}

// The same at any factor and size of pixel.
static void widen_row_any(const Uint16 *src, Uint8 *dst, int n, int factor, int bpp)
{
    for (int x = 0; x < n; x++)
        for (int j = 0; j < factor; j++, dst += bpp)
            put_pixel(dst, bpp, shown_colour[src[x]]);
}

// The row widener for each factor the usual displays give, by bytes per pixel.
typedef void (*WidenRow)(const Uint16 *src, Uint8 *row, int n, int factor, int bpp);
static const WidenRow widen_16[] = {nullptr, widen_row<Uint16, 1>, widen_row<Uint16, 2>, widen_row<Uint16, 3>,
                                    widen_row<Uint16, 4>, widen_row<Uint16, 5>, widen_row<Uint16, 6>};
static const WidenRow widen_32[] = {nullptr, widen_row<Uint32, 1>, widen_row<Uint32, 2>, widen_row<Uint32, 3>,
                                    widen_row<Uint32, 4>, widen_row<Uint32, 5>, widen_row<Uint32, 6>};
enum { WIDEN_FACTORS = sizeof widen_16 / sizeof widen_16[0] };

// The row widener for a factor and size of pixel.
static WidenRow widener(int f, int bpp)
{
    if (f < WIDEN_FACTORS && (bpp == 2 || bpp == 4))
        return (bpp == 2 ? widen_16 : widen_32)[f];
    return widen_row_any;
}

// Pixels of one screen row onto `f` rows of the surface from `out` down. At four times the size in 32 bits,
// the usual desktop's, each pixel is one 16-byte store per row, made past the cache: nothing here reads
// the window again, and the X server takes it from memory, so the processor need not first fetch each line
// it overwrites (about a fifth less time for the present). stream_done makes the stores visible before X reads.
static void widen_rows(WidenRow widen, const Uint16 *src, Uint8 *out, int n, int f, int bpp, int pitch)
{
#ifdef __SSE2__
    if (f == 4 && bpp == 4 && ((uintptr_t)out & 15) == 0 && (pitch & 15) == 0) {
        for (int x = 0; x < n; x++, out += 16) {
            __m128i c = _mm_set1_epi32((int)shown_colour[src[x]]);
            for (int k = 0; k < 4; k++)
                _mm_stream_si128((__m128i *)(out + k * pitch), c);
        }
        return;
    }
#endif
    widen(src, out, n, f, bpp);
    for (int k = 1; k < f; k++)
        memcpy(out + k * pitch, out, (size_t)n * f * bpp);
}

// Order the stores made past the cache before what follows (handing the window to X).
static void stream_done(void)
{
#ifdef __SSE2__
    _mm_sfence();
#endif
}

// The screen onto a surface of its own size: a row at a time when the pixels are alike (the headless
// window and a 16-bit desktop at factor 1, every pass), else by SDL's conversion.
static void copy_whole(SDL_Surface *dst)
{
    const SDL_PixelFormat *a = game_screen->format, *b = dst->format;
    if (a->BitsPerPixel != b->BitsPerPixel || a->Rmask != b->Rmask || a->Gmask != b->Gmask ||
        a->Bmask != b->Bmask || a->palette || b->palette) {
        SDL_BlitSurface(game_screen, nullptr, dst, nullptr);
        return;
    }
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0)
        return;
    for (int y = 0; y < 240; y++)
        memcpy((Uint8 *)dst->pixels + y * dst->pitch, (const Uint8 *)game_screen->pixels + y * game_screen->pitch,
               320 * (size_t)a->BytesPerPixel);
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
}

// Draw the screen onto a surface of any size and depth, centred: at the largest whole factor that fits
// (at most max_factor, unless that is 0), or shrunk by dropping rows and columns (keeping its shape) onto a
// surface smaller than 320x240. Every write stays inside the surface. One pass: each screen row is
// converted to the surface's pixels and widened once, then copied to the rows below it.
void present_into(SDL_Surface *dst, int max_factor)
{
    if (!dst || !game_screen || dst->w <= 0 || dst->h <= 0)
        return;
    int f = fit_factor(dst->w, dst->h);
    if (max_factor > 0 && f > max_factor)
        f = max_factor;
    if (f == 1 && dst->w == 320 && dst->h == 240) {
        copy_whole(dst);
        return;
    }
    int bpp = dst->format->BytesPerPixel;
    if (bpp < 2 || bpp > 4)
        return;
    learn_shown_colours(dst);
    int out_w = 320 * f, out_h = 240 * f;
    if (f == 0) {
        out_h = dst->w * 3 / 4 < dst->h ? dst->w * 3 / 4 : dst->h;
        out_w = out_h * 4 / 3 < dst->w ? out_h * 4 / 3 : dst->w;
    }
    int off_x = (dst->w - out_w) / 2, off_y = (dst->h - out_h) / 2;
    WidenRow widen = widener(f, bpp);
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0)
        return;
    if (f) {
        for (int y = 0; y < 240; y++) {
            const Uint16 *src = (const Uint16 *)((const Uint8 *)game_screen->pixels + y * game_screen->pitch);
            Uint8 *out = (Uint8 *)dst->pixels + (off_y + y * f) * dst->pitch + off_x * bpp;
            widen_rows(widen, src, out, 320, f, bpp, dst->pitch);
        }
        stream_done();
    } else {
        for (int oy = 0; oy < out_h; oy++) {
            const Uint16 *src = (const Uint16 *)((const Uint8 *)game_screen->pixels + oy * 240 / out_h * game_screen->pitch);
            Uint8 *out = (Uint8 *)dst->pixels + (off_y + oy) * dst->pitch + off_x * bpp;
            for (int ox = 0; ox < out_w; ox++, out += bpp)
                put_pixel(out, bpp, shown_colour[src[ox * 320 / out_w]]);
        }
    }
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
}

#ifdef DESKTOP_WINDOW
// Show on the window only the pixels that changed since the last present, a group of four screen pixels
// at a time (at four times the size and 32 bits, one cache line of each window row), and pass X only the
// bands of rows that changed. The window's own pixels hold the rest of the picture already: SDL keeps
// them between updates and puts them back on the display itself when it is exposed. In play about 40 %
// of the screen's pixels change from one frame to the next (the ground's even patches and the display's
// frames stay), on menus and waiting screens none. 0 when the picture is not widened (at factor 1 the
// whole present is one straight copy, cheaper than looking for changes) or the window's pixels cannot be
// written; the whole present is done instead.
static int present_changes(int f)
{
    int bpp = window->format->BytesPerPixel;
    if (f < 2 || bpp < 2 || bpp > 4 || (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0))
        return 0;
    learn_shown_colours(window);
    WidenRow widen = widener(f, bpp);
    int off_x = (window->w - 320 * f) / 2, off_y = (window->h - 240 * f) / 2;
    SDL_Rect bands[16];
    int n = 0, last_y = -2;
    for (int y = 0; y < 240; y++) {
        const Uint16 *src = (const Uint16 *)((const Uint8 *)game_screen->pixels + y * game_screen->pitch);
        Uint16 *seen = shown_screen[y];
        if (memcmp(src, seen, sizeof shown_screen[y]) == 0)
            continue;
        Uint8 *out = (Uint8 *)window->pixels + (off_y + y * f) * window->pitch + (off_x * bpp);
        int left = 320, right = 0;
        for (int x = 0; x < 320; x += 4) {
            if (memcmp(src + x, seen + x, 4 * sizeof *src) == 0)
                continue;
            int end = x + 4;   // the run of changed groups; the group at its end is unchanged
            while (end < 320 && memcmp(src + end, seen + end, 4 * sizeof *src) != 0)
                end += 4;
            widen_rows(widen, src + x, out + x * f * bpp, end - x, f, bpp, window->pitch);
            memcpy(seen + x, src + x, (end - x) * sizeof *src);
            left = left < x ? left : x;
            right = end;
            x = end;
        }
        // Rows that follow each other make one band, as do all rows after the last band there is room for.
        SDL_Rect r = {(Sint16)(off_x + left * f), (Sint16)(off_y + y * f), (Uint16)((right - left) * f), (Uint16)f};
        if (n > 0 && (last_y == y - 1 || n == (int)(sizeof bands / sizeof bands[0]))) {
            SDL_Rect &b = bands[n - 1];
            int x0 = b.x < r.x ? b.x : r.x, x1 = b.x + b.w > r.x + r.w ? b.x + b.w : r.x + r.w;
            b.x = (Sint16)x0;
            b.w = (Uint16)(x1 - x0);
            b.h = (Uint16)(r.y + r.h - b.y);
        } else {
            bands[n++] = r;
        }
        last_y = y;
    }
    stream_done();
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
    if (n > 0)
        SDL_UpdateRects(window, n, bands);
    return 1;
}
#endif

// Show the finished frame: a flip on the handheld, the picture fitted to the window on the desktop.
void present_screen(void)
{
#ifdef BROTE_HANDHELD
    SDL_Flip(game_screen);
#else
    if (!window)
        return;
    int f = fit_factor(window->w, window->h);
    f = f > scale ? scale : f;
    if (shown_whole && present_changes(f))
        return;
    present_into(window, scale);
    SDL_Flip(window);
    if (f < 2)
        return;   // the next present is whole again
    for (int y = 0; y < 240; y++)
        memcpy(shown_screen[y], (const Uint8 *)game_screen->pixels + y * game_screen->pitch, sizeof shown_screen[y]);
    shown_whole = 1;
#endif
}
#endif
