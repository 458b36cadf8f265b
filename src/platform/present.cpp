// The present: the game's 320x240 16-bit screen shown on the window at a whole factor, converted by one
// colour table on every SDL 1.2 and widened a row at a time, only the pixels that changed once the window
// holds a whole picture, handed to the display the way that is cheap on the SDL 1.2 in use. The handheld
// flips its video surface; the browser's canvas is its screen.
#include "platform/local.h"
#include <cstdint>
#include <cstring>

#ifdef DESKTOP_WINDOW
#include <dlfcn.h>
#endif

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifndef __EMSCRIPTEN__
#ifdef DESKTOP_WINDOW
static Uint16 shown_screen[240][320];        // the screen as the window last showed it
#endif

// Each screen pixel value as a pixel of the surface the picture was last presented onto, so that a present
// converts by table lookup. Learnt again when a surface of another format comes.
static Uint32 shown_colour[65536];
static SDL_PixelFormat shown_format;

// One channel of a screen pixel as a byte, as the classic library converts it: its bits moved to the top.
// sdl12-compat's conversion also repeats them in the low bits (a 5-bit 9 is 72 here, 74 there), so the
// table is made by this one rule and a window shows the same pixels on both.
static Uint8 channel_byte(unsigned v, Uint32 mask)
{
    int shift = 0, bits = 0;
    while (!(mask >> shift & 1))
        shift++;
    while (mask >> (shift + bits) & 1)
        bits++;
    return (Uint8)(((v & mask) >> shift) << (8 - bits));
}

// Learn shown_colour for the format of dst, unless it is the one already learnt.
static void learn_shown_colours(const SDL_Surface *dst)
{
    const SDL_PixelFormat *f = dst->format;
    if (f->BitsPerPixel == shown_format.BitsPerPixel && f->Rmask == shown_format.Rmask &&
        f->Gmask == shown_format.Gmask && f->Bmask == shown_format.Bmask && f->Amask == shown_format.Amask)
        return;
    for (unsigned v = 0; v < 65536; v++)
        shown_colour[v] = SDL_MapRGB(f, channel_byte(v, SCREEN_RMASK), channel_byte(v, SCREEN_GMASK),
                                     channel_byte(v, SCREEN_BMASK));
    shown_format = *f;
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

// The screen onto a surface of its own size and pixels, a row at a time (the headless window and a 16-bit
// desktop at factor 1, every pass); 0 when the pixels differ, for the present's own conversion.
static int copy_whole(SDL_Surface *dst)
{
    const SDL_PixelFormat *a = game_screen->format, *b = dst->format;
    if (a->BitsPerPixel != b->BitsPerPixel || a->Rmask != b->Rmask || a->Gmask != b->Gmask ||
        a->Bmask != b->Bmask || a->palette || b->palette)
        return 0;
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0)
        return 1;
    for (int y = 0; y < 240; y++)
        memcpy((Uint8 *)dst->pixels + y * dst->pitch, (const Uint8 *)game_screen->pixels + y * game_screen->pitch,
               320 * (size_t)a->BytesPerPixel);
    if (SDL_MUSTLOCK(dst))
        SDL_UnlockSurface(dst);
    return 1;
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
    if (f == 1 && dst->w == 320 && dst->h == 240 && copy_whole(dst))
        return;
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
// How the window's pixels reach the display. The classic library hands X the bands asked for. sdl12-compat
// (SDL 1.2 over SDL2, the SDL 1.2 of most distributions now) converts the whole 1.2 surface into an SDL2
// texture and renders it over the whole window at every update: at four times the size on a display
// without a GPU, 12 to 17 ms of CPU a frame instead of 0.2. On X11 the platform therefore writes into
// SDL2's own window surface, the shared-memory picture that SDL2 hands X a band at a time as the classic
// library does. With the dummy driver nobody sees the window: a headless run (the tools, the tests) hands
// it nothing, since sdl12-compat would still convert and render all of it, a third of the run's work; a
// game that waits its frames hands its frames to SDL as always, for whatever watches its SDL_Flip.
enum ShowWay {
    SHOW_BY_SDL,            // SDL_UpdateRects and SDL_Flip on the 1.2 window
    SHOW_BY_SDL2_SURFACE,   // sdl12-compat on X11: SDL2's window surface and its update of rectangles
    SHOW_NOWHERE,           // sdl12-compat's dummy driver in a headless run: the window's pixels are kept
};

// The way taken on sdl12-compat, by the SDL2 video driver under it. Any other driver (Wayland, say) keeps
// sdl12-compat's own renderer, which is cheap where a GPU draws it.
struct CompatWay {
    const char *driver;
    ShowWay way;
};
static const CompatWay compat_ways[] = {{"x11", SHOW_BY_SDL2_SURFACE}, {"dummy", SHOW_NOWHERE}};

// The few pieces of SDL2 used, laid out as SDL2's fixed binary interface has them.
struct Sdl2Format {
    Uint32 format;
    void *palette;
    Uint8 BitsPerPixel, BytesPerPixel, padding[2];
    Uint32 Rmask, Gmask, Bmask, Amask;
};
struct Sdl2Surface {
    Uint32 flags;
    Sdl2Format *format;
    int w, h, pitch;
    void *pixels;
};
struct Sdl2Rect {
    int x, y, w, h;
};
struct Sdl2RendererInfo {
    const char *name;
    Uint32 flags, num_texture_formats, texture_formats[16];
    int max_texture_width, max_texture_height;
};
static struct {
    void *(*get_window)(void);                                    // sdl12-compat's own: its SDL2 window
    Sdl2Surface *(*get_surface)(void *window);
    int (*update_rects)(void *window, const Sdl2Rect *rects, int n);
    void *(*get_renderer)(void *window);
    int (*renderer_info)(void *renderer, Sdl2RendererInfo *info);
} sdl2;
static ShowWay chosen_way = SHOW_BY_SDL;    // this runtime's and video driver's way
static ShowWay show_way = SHOW_BY_SDL;      // the way of the window open now
static ShowWay present_way = SHOW_BY_SDL;   // the way of the present under way
static void *sdl2_window;                    // sdl12-compat's SDL2 window, for SHOW_BY_SDL2_SURFACE
static Sdl2Surface *sdl2_surface;            // its surface as last seen; SDL2 makes a new one on a resize
static SDL_Surface *shown_pixels;            // SDL2's window pixels as a 1.2 surface, for the present to write

// 1 when the SDL 1.2 in use is sdl12-compat, which alone exports the way to its SDL2 window.
static int compat_runtime(void)
{
    if (!sdl2.get_window)
        sdl2.get_window = (void *(*)(void))dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow");
    return sdl2.get_window != nullptr;
}

// The way for this runtime and video driver, chosen before a window opens: on X11 sdl12-compat's own
// renderer is then SDL2's software one, drawing into the same window surface, and that surface is a
// shared-memory picture rather than another renderer's texture. A player's own choice of either stays.
void choose_present_way(void)
{
    chosen_way = SHOW_BY_SDL;
    if (!compat_runtime())
        return;
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);
    for (const CompatWay &c : compat_ways)
        if (strcmp(driver, c.driver) == 0)
            chosen_way = c.way;
    if (chosen_way != SHOW_BY_SDL2_SURFACE)
        return;
    // As hints, not as the environment: SDL3 (under sdl2-compat) reads a copy of the environment taken
    // when it started, so a variable set now would never reach it. A hint given at the normal priority
    // still yields to the player's own variable.
    typedef int (*SetHint)(const char *name, const char *value);
    SetHint set_hint = nullptr;
    if (void *lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD)) {
        set_hint = (SetHint)dlsym(lib, "SDL_SetHint");
        dlclose(lib);   // sdl12-compat keeps it loaded while video is up
    }
    if (set_hint) {
        set_hint("SDL_RENDER_DRIVER", "software");
        set_hint("SDL_FRAMEBUFFER_ACCELERATION", "0");
    }
}

// A window was just opened: take SDL2's window surface for it, if it is drawn by SDL2's software renderer
// (any other would draw over it); otherwise the window is shown through sdl12-compat's own way.
void present_window_opened(void)
{
    show_way = chosen_way;
    sdl2_surface = nullptr;
    if (show_way != SHOW_BY_SDL2_SURFACE)
        return;
    void *lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (lib) {
        sdl2.get_surface = (Sdl2Surface * (*)(void *)) dlsym(lib, "SDL_GetWindowSurface");
        sdl2.update_rects = (int (*)(void *, const Sdl2Rect *, int))dlsym(lib, "SDL_UpdateWindowSurfaceRects");
        sdl2.get_renderer = (void *(*)(void *))dlsym(lib, "SDL_GetRenderer");
        sdl2.renderer_info = (int (*)(void *, Sdl2RendererInfo *))dlsym(lib, "SDL_GetRendererInfo");
        dlclose(lib);   // sdl12-compat keeps it loaded while video is up
    }
    sdl2_window = sdl2.get_window();
    Sdl2RendererInfo info = {};
    void *renderer = sdl2_window && sdl2.get_renderer ? sdl2.get_renderer(sdl2_window) : nullptr;
    if (!sdl2.get_surface || !sdl2.update_rects || !renderer || sdl2.renderer_info(renderer, &info) != 0 ||
        !info.name || strcmp(info.name, "software") != 0)
        show_way = SHOW_BY_SDL;
}

// The surface the present writes into: the window, or SDL2's window pixels wrapped as a 1.2 surface, made
// again (and drawn whole) when SDL2 has made a new window surface, as it does when the window is resized.
// While SDL2's pixels cannot be written as the window's (another size until SDL2 has seen a resize, a
// pixel of 3 bytes), sdl12-compat shows the window its own way.
static SDL_Surface *present_target(void)
{
    present_way = show_way == SHOW_NOWHERE && real_time ? SHOW_BY_SDL : show_way;
    if (show_way != SHOW_BY_SDL2_SURFACE)
        return window;
    Sdl2Surface *s = sdl2.get_surface(sdl2_window);
    if (s != sdl2_surface || !shown_pixels || (s && s->pixels != shown_pixels->pixels)) {
        SDL_FreeSurface(shown_pixels);
        shown_pixels = nullptr;
        sdl2_surface = s;
        shown_whole = 0;
        int bpp = s ? s->format->BytesPerPixel : 0;
        // SDL2 counts 24 bits in a pixel of 4 bytes where SDL 1.2 counts 32.
        if (s && s->w == window->w && s->h == window->h && (bpp == 2 || bpp == 4))
            shown_pixels = SDL_CreateRGBSurfaceFrom(s->pixels, s->w, s->h, bpp * 8, s->pitch, s->format->Rmask,
                                                    s->format->Gmask, s->format->Bmask, s->format->Amask);
        if (shown_pixels)
            SDL_FillRect(shown_pixels, nullptr, 0);   // the margins of a fullscreen mode, black as SDL leaves them
    }
    if (!shown_pixels) {
        present_way = SHOW_BY_SDL;
        return window;
    }
    return shown_pixels;
}

// Hand the display the bands of the window just written, or (n 0) all of it.
static void show_bands(SDL_Rect *bands, int n)
{
    if (present_way == SHOW_NOWHERE)
        return;
    if (present_way == SHOW_BY_SDL) {
        if (n > 0)
            SDL_UpdateRects(window, n, bands);
        else
            SDL_Flip(window);
        return;
    }
    Sdl2Rect r[16] = {{0, 0, window->w, window->h}};
    for (int i = 0; i < n && i < 16; i++)
        r[i] = {bands[i].x, bands[i].y, bands[i].w, bands[i].h};
    sdl2.update_rects(sdl2_window, r, n > 0 ? n : 1);
}

// Show on the window only the pixels that changed since the last present, a group of four screen pixels
// at a time (at four times the size and 32 bits, one cache line of each window row), and pass X only the
// bands of rows that changed. The window's own pixels hold the rest of the picture already: SDL keeps
// them between updates and puts them back on the display itself when it is exposed. In play about 40 %
// of the screen's pixels change from one frame to the next (the ground's even patches and the display's
// frames stay), on menus and waiting screens none. 0 when the picture is not widened (at factor 1 the
// whole present is one straight copy, cheaper than looking for changes) or the window's pixels cannot be
// written; the whole present is done instead.
static int present_changes(SDL_Surface *window, int f)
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
        show_bands(bands, n);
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
    SDL_Surface *target = present_target();
    int f = fit_factor(target->w, target->h);
    f = f > scale ? scale : f;
    if (shown_whole && present_changes(target, f))
        return;
    present_into(target, scale);
    show_bands(nullptr, 0);
    if (f < 2)
        return;   // the next present is whole again
    for (int y = 0; y < 240; y++)
        memcpy(shown_screen[y], (const Uint8 *)game_screen->pixels + y * game_screen->pitch, sizeof shown_screen[y]);
    shown_whole = 1;
#endif
}
#endif
