// The platform layer. On the handheld the screen is the video surface and the buttons are joystick 0's.
// On the desktop the game still draws into a 320x240 16-bit surface, shown scaled by a whole factor,
// and the keyboard and any gamepad are turned into the handheld's button numbers. The browser keeps
// the desktop's controls; its screen and waits are in platform_web.cpp.
#include "shell/platform.h"
#include "shell/shell.h"
#include "media/media.h"
#include <SDL_image.h>
#include <cstdlib>
#include <cstring>

static unsigned char held[NUM_BUTTONS];      // buttons held by the keyboard, a gamepad or an input source
static const InputSource *source;            // where input comes from once the real queue is empty
static SDL_Event pending[8];                 // translated events not yet handed out
static int pending_count;

// A window of the desktop's own: not the handheld's video surface, nor the browser's canvas.
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
#define DESKTOP_WINDOW 1
#endif

#ifdef DESKTOP_WINDOW
static SDL_Surface *window;                  // the real window; screen is drawn into and scaled onto it
static int scale = 1;
static int fullscreen;
static int desk_w, desk_h;                   // desktop size, read once before the first window opens
static int desk_bpp = 16;                    // the display's depth: the window takes it, so SDL converts nothing
static int offset_x, offset_y;               // where the scaled picture sits in a fullscreen mode
static Uint32 window_colour[65536];          // each screen pixel value as the window's pixel value
#endif
#ifndef BROTE_HANDHELD
static int hat_state;                        // last d-pad position, to turn changes into press and release
static int axis_state[2];                    // -1, 0 or 1 per stick axis
enum { AXIS_DEAD_ZONE = 12000 };
#endif

// Keyboard keys and the handheld button each one stands for.
struct KeyButton {
    SDLKey key;
    int button;
};
static const KeyButton key_buttons[] = {
    {SDLK_UP, BTN_UP}, {SDLK_LEFT, BTN_LEFT}, {SDLK_DOWN, BTN_DOWN}, {SDLK_RIGHT, BTN_RIGHT},
    {SDLK_LCTRL, BTN_Y}, {SDLK_SPACE, BTN_Y}, {SDLK_LSHIFT, BTN_B}, {SDLK_LALT, BTN_B},
    {SDLK_RETURN, BTN_START}, {SDLK_KP_ENTER, BTN_START}, {SDLK_ESCAPE, BTN_SELECT},
    {SDLK_PLUS, BTN_VOL_UP}, {SDLK_EQUALS, BTN_VOL_UP}, {SDLK_KP_PLUS, BTN_VOL_UP},
    {SDLK_MINUS, BTN_VOL_DOWN}, {SDLK_KP_MINUS, BTN_VOL_DOWN},
#ifdef __EMSCRIPTEN__
    // The browser passes the main row's = / + and - keys on as the page's own key codes.
    {(SDLKey)187, BTN_VOL_UP}, {(SDLKey)189, BTN_VOL_DOWN}, {(SDLKey)173, BTN_VOL_DOWN},
#endif
};

// Gamepad buttons (common desktop layout) and the handheld button each one stands for.
static const int pad_buttons[][2] = {
    {0, BTN_Y}, {1, BTN_B}, {4, BTN_VOL_DOWN}, {5, BTN_VOL_UP}, {6, BTN_SELECT}, {7, BTN_START},
};

#ifndef BROTE_HANDHELD
// Queue one button event for poll_event to hand out, unless it repeats the button's current state.
static void queue_button(int button, int down)
{
    if (held[button] == down || pending_count == (int)(sizeof pending / sizeof pending[0]))
        return;
    held[button] = (unsigned char)down;
    SDL_Event &ev = pending[pending_count++];
    memset(&ev, 0, sizeof ev);
    ev.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    ev.jbutton.type = ev.type;
    ev.jbutton.which = 0;
    ev.jbutton.button = (Uint8)button;
    ev.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
}
#endif

#ifdef DESKTOP_WINDOW
// Largest whole factor at which the 320x240 picture fits the given area.
static int fit_factor(int w, int h)
{
    int f = w / 320 < h / 240 ? w / 320 : h / 240;
    return f < 1 ? 1 : f;
}

// The window's pixel value for every screen pixel value, as SDL's own conversion makes them (a blit of
// all 65,536 values), so that the present converts by table lookup and shows what SDL would have shown.
static void learn_window_colours(void)
{
    SDL_Surface *all = SDL_CreateRGBSurface(SDL_SWSURFACE, 256, 256, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
    SDL_Surface *seen = all ? SDL_ConvertSurface(all, window->format, SDL_SWSURFACE) : nullptr;
    if (all && seen) {
        for (int v = 0; v < 65536; v++)
            ((Uint16 *)((Uint8 *)all->pixels + v / 256 * all->pitch))[v % 256] = (Uint16)v;
        SDL_BlitSurface(all, nullptr, seen, nullptr);
        int bpp = seen->format->BytesPerPixel;
        for (int v = 0; v < 65536; v++) {
            const Uint8 *p = (const Uint8 *)seen->pixels + v / 256 * seen->pitch + v % 256 * bpp;
            window_colour[v] = bpp == 2 ? *(const Uint16 *)p : bpp == 4 ? *(const Uint32 *)p : p[0] | p[1] << 8 | p[2] << 16;
        }
    }
    SDL_FreeSurface(seen);
    SDL_FreeSurface(all);
}

// Open a w x h window (or fullscreen mode) in the display's depth, showing the screen centred at a factor.
static int open_video(int w, int h, int factor, Uint32 flags)
{
    window = SDL_SetVideoMode(w, h, desk_bpp, SDL_SWSURFACE | flags);
    if (!window)
        return 0;
    scale = factor;
    offset_x = (w - 320 * factor) / 2;
    offset_y = (h - 240 * factor) / 2;
    if (flags & SDL_FULLSCREEN)
        SDL_FillRect(window, nullptr, 0);
    learn_window_colours();
    return 1;
}

// Open the window (or the fullscreen mode) at the largest factor that fits.
static int set_window_mode(void)
{
    if (fullscreen) {
        if (open_video(desk_w, desk_h, fit_factor(desk_w, desk_h), SDL_FULLSCREEN))
            return 1;
        fullscreen = 0;
    }
    // Leave room for the window's title bar and the desktop's panels.
    int factor = desk_w > 0 ? fit_factor(desk_w, desk_h - 64) : 1;
    return open_video(320 * factor, 240 * factor, factor, 0);
}

// Reopen the window at a given factor and depth, whatever the display: for tests and benchmarks.
int open_window(int factor, int bpp)
{
    desk_bpp = bpp;
    fullscreen = 0;
    return open_video(320 * factor, 240 * factor, factor, 0);
}

// Give the window the game's icon; window managers show it in the title bar and the task list.
static void set_window_icon(void)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;   // no video driver: there is no window to decorate
    SDL_Surface *icon = IMG_Load_RW(SDL_RWFromMem((void *)IMG_ICON.data, IMG_ICON.size), 1);
    if (!icon)
        return;
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 0, 255, 0));
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

// Switch between the window and fullscreen, keeping the game's own screen surface.
static void toggle_fullscreen(void)
{
    fullscreen = !fullscreen;
    if (!set_window_mode()) {
        fullscreen = 0;
        set_window_mode();
    }
    present_screen();
}
#endif

#ifndef __EMSCRIPTEN__
// Make the 320x240 16-bit surface that every picture is drawn into.
int open_screen(void)
{
#ifdef BROTE_HANDHELD
    screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
#else
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    if (info && strcmp(driver, "dummy") != 0) {
        desk_w = info->current_w;
        desk_h = info->current_h;
        int bpp = info->vfmt ? info->vfmt->BitsPerPixel : 16;
        desk_bpp = bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32 ? bpp : 16;
    }
    screen = nullptr;
    set_window_icon();
    if (!set_window_mode())
        return 0;
    SDL_WM_SetCaption("Brote", "Brote");
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
#endif
    return screen != nullptr;
}

// The whole factor at which the screen is shown.
int screen_scale(void)
{
#ifdef BROTE_HANDHELD
    return 1;
#else
    return scale;
#endif
}

#ifdef DESKTOP_WINDOW
// One screen row into one window row, each pixel converted by the table and repeated `factor` times
// (a fixed factor lets the compiler write the copies out).
template <typename Pixel, int factor>
static void widen_row(const Uint16 *src, Uint8 *row)
{
    Pixel *dst = (Pixel *)row;
    for (int x = 0; x < 320; x++) {
        Pixel c = (Pixel)window_colour[src[x]];
        for (int j = 0; j < factor; j++)
            *dst++ = c;
    }
}

// The same at any factor, and for a window of three bytes per pixel, lowest byte first.
static void widen_row_any(const Uint16 *src, Uint8 *dst)
{
    int bpp = window->format->BytesPerPixel;
    for (int x = 0; x < 320; x++) {
        Uint32 c = window_colour[src[x]];
        for (int j = 0; j < scale; j++, dst += bpp) {
            if (bpp == 2)
                *(Uint16 *)dst = (Uint16)c;
            else if (bpp == 4)
                *(Uint32 *)dst = c;
            else {
                dst[0] = (Uint8)c;
                dst[1] = (Uint8)(c >> 8);
                dst[2] = (Uint8)(c >> 16);
            }
        }
    }
}

// The row widener for each factor the usual displays give, by bytes per pixel.
typedef void (*WidenRow)(const Uint16 *src, Uint8 *row);
static const WidenRow widen_16[] = {nullptr, widen_row<Uint16, 1>, widen_row<Uint16, 2>, widen_row<Uint16, 3>,
                                    widen_row<Uint16, 4>, widen_row<Uint16, 5>, widen_row<Uint16, 6>};
static const WidenRow widen_32[] = {nullptr, widen_row<Uint32, 1>, widen_row<Uint32, 2>, widen_row<Uint32, 3>,
                                    widen_row<Uint32, 4>, widen_row<Uint32, 5>, widen_row<Uint32, 6>};
enum { WIDEN_FACTORS = sizeof widen_16 / sizeof widen_16[0] };
#endif

// Show the finished frame: a flip on the handheld; on the desktop a sharp whole-factor scale-up, made in
// one pass into a window of the display's own depth (each screen row is converted and widened once and
// copied to the window rows below it), so SDL has nothing left to convert.
void present_screen(void)
{
#ifdef BROTE_HANDHELD
    SDL_Flip(screen);
#else
    if (!window || !screen)
        return;
    const SDL_PixelFormat *w = window->format;
    if (scale == 1 && offset_x == 0 && offset_y == 0 && w->BitsPerPixel == 16 && w->Rmask == SCREEN_RMASK &&
        w->Gmask == SCREEN_GMASK && w->Bmask == SCREEN_BMASK) {
        blit_picture(screen, nullptr, window, nullptr);
    } else {
        if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0)
            return;
        int bpp = w->BytesPerPixel, row_bytes = 320 * scale * bpp;
        WidenRow widen = widen_row_any;
        if (scale < WIDEN_FACTORS && (bpp == 2 || bpp == 4))
            widen = (bpp == 2 ? widen_16 : widen_32)[scale];
        for (int y = 0; y < 240; y++) {
            const Uint16 *src = (const Uint16 *)((const Uint8 *)screen->pixels + y * screen->pitch);
            Uint8 *dst = (Uint8 *)window->pixels + (offset_y + y * scale) * window->pitch + offset_x * bpp;
            widen(src, dst);
            for (int k = 1; k < scale; k++)
                memcpy(dst + k * window->pitch, dst, row_bytes);
        }
        if (SDL_MUSTLOCK(window))
            SDL_UnlockSurface(window);
    }
    SDL_Flip(window);
#endif
}
#endif

// Turn one desktop event into handheld button events (queued); returns 1 if the event passes on as it is.
int translate_event(const SDL_Event *in, SDL_Event *out)
{
    switch (in->type) {
#ifndef BROTE_HANDHELD
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDLKey k = in->key.keysym.sym;
        int down = in->type == SDL_KEYDOWN;
        if (down && (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (in->key.keysym.mod & KMOD_ALT)))) {
#ifdef DESKTOP_WINDOW
            if (window)
                toggle_fullscreen();
#endif
            return 0;
        }
        for (const KeyButton &kb : key_buttons)
            if (kb.key == k)
                queue_button(kb.button, down);
        return 0;
    }
    case SDL_JOYHATMOTION: {
        static const int hat_bits[4][2] = {
            {SDL_HAT_UP, BTN_UP}, {SDL_HAT_LEFT, BTN_LEFT}, {SDL_HAT_DOWN, BTN_DOWN}, {SDL_HAT_RIGHT, BTN_RIGHT}};
        for (const auto &hb : hat_bits)
            if ((hat_state & hb[0]) != (in->jhat.value & hb[0]))
                queue_button(hb[1], (in->jhat.value & hb[0]) != 0);
        hat_state = in->jhat.value;
        return 0;
    }
    case SDL_JOYAXISMOTION: {
        if (in->jaxis.axis > 1)
            return 0;
        int a = in->jaxis.axis;
        int pos = in->jaxis.value > AXIS_DEAD_ZONE ? 1 : in->jaxis.value < -AXIS_DEAD_ZONE ? -1 : 0;
        int minus = a == 0 ? BTN_LEFT : BTN_UP, plus = a == 0 ? BTN_RIGHT : BTN_DOWN;
        if (pos != axis_state[a]) {
            if (axis_state[a] < 0)
                queue_button(minus, 0);
            if (axis_state[a] > 0)
                queue_button(plus, 0);
            if (pos < 0)
                queue_button(minus, 1);
            if (pos > 0)
                queue_button(plus, 1);
            axis_state[a] = pos;
        }
        return 0;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        for (const auto &pb : pad_buttons)
            if (pb[0] == in->jbutton.button)
                queue_button(pb[1], in->type == SDL_JOYBUTTONDOWN);
        return 0;
    case SDL_VIDEOEXPOSE:
        present_screen();
        return 0;
#endif
    default:
        *out = *in;
        return 1;
    }
}

// Keep the held table in step with a button event handed to the game.
static void note_button(const SDL_Event *ev)
{
    if ((ev->type == SDL_JOYBUTTONDOWN || ev->type == SDL_JOYBUTTONUP) && ev->jbutton.button < NUM_BUTTONS)
        held[ev->jbutton.button] = ev->type == SDL_JOYBUTTONDOWN;
}

// Take the next event, as SDL_PollEvent does, with desktop controls already turned into button events.
int poll_event(SDL_Event *ev)
{
    if (!ev)
        return pending_count > 0 || SDL_PollEvent(nullptr);
    for (;;) {
        if (pending_count > 0) {
            *ev = pending[0];
            memmove(pending, pending + 1, --pending_count * sizeof pending[0]);
#ifdef __EMSCRIPTEN__
            web_took_button();
#endif
            return 1;
        }
        SDL_Event raw;
        if (!SDL_PollEvent(&raw))
            break;
#ifndef BROTE_HANDHELD
        // Closing the window leaves the game from wherever it is, through the normal exit path.
        if (raw.type == SDL_QUIT)
            exit(exit_to_launcher());
#endif
        if (translate_event(&raw, ev)) {
#ifdef BROTE_HANDHELD
            note_button(ev);
#endif
            return 1;
        }
    }
    if (source && source->event && source->event(ev)) {
        note_button(ev);
        return 1;
    }
#ifdef __EMSCRIPTEN__
    web_idle();
#endif
    return 0;
}

// Refresh the joystick for this pass and let an input source set the buttons it holds.
void update_buttons(void)
{
    SDL_JoystickUpdate();
    if (source && source->frame)
        source->frame();
}

// 1 while a button is held, by the keyboard, a gamepad, an input source or the handheld.
int button_held(int button)
{
    if (button < 0 || button >= NUM_BUTTONS)
        return 0;
#ifdef BROTE_HANDHELD
    if (joystick && SDL_JoystickGetButton(joystick, button))
        return 1;
#endif
    return held[button];
}

// Hold or let go of a button, for input sources.
void set_button_held(int button, int down)
{
    if (button >= 0 && button < NUM_BUTTONS)
        held[button] = down ? 1 : 0;
}

// Take input from another source once the queue is empty; every button starts released.
void set_input_source(const InputSource *src)
{
    source = src;
    pending_count = 0;
    memset(held, 0, sizeof held);
}

static int real_time = 1;   // headless runs skip the waits; the game counts frames, not time

// Wait between frames, unless the run is headless.
void wait_ms(int ms)
{
#ifdef __EMSCRIPTEN__
    if (real_time)
        web_wait(ms);
#else
    if (real_time)
        SDL_Delay(ms);
#endif
}

// Switch the frame waits on or off.
void set_real_time(int on)
{
    real_time = on;
}
