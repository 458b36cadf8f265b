// The desktop's window: its size and depth, fullscreen and back, the icon, the watch for a window that
// another X client destroys, and the 320x240 surface the game draws into. The handheld's screen is the
// video surface itself; the browser's is the page's canvas (platform_web.cpp).
#include "platform/local.h"
#include <SDL_image.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#ifdef BROTE_X11
#include <SDL_syswm.h>
#endif

#ifndef __EMSCRIPTEN__
SDL_Surface *game_screen;
#endif

#ifdef DESKTOP_WINDOW
SDL_Surface *window;
int scale = 1;
int wanted_scale;
int fullscreen;
int desk_w, desk_h;
int desk_bpp = 16;
int shown_whole;
#endif

#ifndef __EMSCRIPTEN__
// Largest whole factor at which the 320x240 picture fits the given area; 0 when it does not fit at all.
int fit_factor(int w, int h)
{
    int f = w / 320 < h / 240 ? w / 320 : h / 240;
    return f < 0 ? 0 : f;
}
#endif

#ifdef DESKTOP_WINDOW
// 1 when the screen at factor f fits the desktop (always, when the desktop's size is unknown).
int scale_fits(int f)
{
    return desk_w <= 0 || (320 * f <= desk_w && 240 * f <= desk_h);
}

#ifdef BROTE_X11
// Another X client can destroy the game's window. SDL then neither reports it nor survives drawing into
// it (Xlib's default error handler ends the program), so the platform watches for it itself.
volatile sig_atomic_t window_gone;
static Window x_windows[3];                    // SDL's drawing window, its frame, the fullscreen window
static int (*sdl_x_error)(Display *, XErrorEvent *);

static int is_game_window(Window w)
{
    for (Window g : x_windows)
        if (g != 0 && g == w)
            return 1;
    return 0;
}

// Errors from drawing into the destroyed window are noted and swallowed; any other goes to SDL's handler.
static int on_x_error(Display *d, XErrorEvent *e)
{
    if ((e->error_code == BadWindow || e->error_code == BadDrawable) && (window_gone || is_game_window(e->resourceid))) {
        window_gone = 1;
        return 0;
    }
    return sdl_x_error ? sdl_x_error(d, e) : 0;
}

// SDL shows every X event to this filter while window-manager events are on; the message lives only
// during the call, so the destruction is noted here and the raw events are never queued.
static int SDLCALL watch_x_events(const SDL_Event *ev)
{
    if (ev->type != SDL_SYSWMEVENT)
        return 1;
    const XEvent &x = ev->syswm.msg->event.xevent;
    if (x.type == DestroyNotify && is_game_window(x.xdestroywindow.window))
        window_gone = 1;
    return 0;
}

// Start watching the window that was just opened, when SDL draws through X11.
static void watch_window(void)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11)
        return;
    x_windows[0] = info.info.x11.window;
    x_windows[1] = info.info.x11.wmwindow;
    x_windows[2] = info.info.x11.fswindow;
    // Ask for the destruction of each window too, keeping every event SDL itself asked for.
    info.info.x11.lock_func();
    for (Window w : x_windows) {
        XWindowAttributes attr;
        if (w != 0 && XGetWindowAttributes(info.info.x11.display, w, &attr))
            XSelectInput(info.info.x11.display, w, attr.your_event_mask | StructureNotifyMask);
    }
    info.info.x11.unlock_func();
    if (!sdl_x_error)
        sdl_x_error = XSetErrorHandler(on_x_error);
    SDL_SetEventFilter(watch_x_events);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}
#endif

// Open the window (or the fullscreen mode) at the player's scale, or the largest that fits, in the
// display's own depth.
static int set_window_mode(void)
{
    window = nullptr;
    shown_whole = 0;
    choose_present_way();
    if (fullscreen) {
        // The desktop's own mode, the picture centred in it; a window's size when the desktop is unknown.
        int w = desk_w > 0 ? desk_w : 320 * (wanted_scale ? wanted_scale : 1);
        int h = desk_w > 0 ? desk_h : 240 * (wanted_scale ? wanted_scale : 1);
        window = SDL_SetVideoMode(w, h, desk_bpp, SDL_SWSURFACE | SDL_FULLSCREEN);
        if (window) {
            // The mode may be smaller than the picture, or not the size asked for: the present fits
            // the picture to whatever surface came back, at the player's scale when that is smaller.
            scale = fit_factor(window->w, window->h);
            if (wanted_scale && wanted_scale < scale)
                scale = wanted_scale;
            scale = scale < 1 ? 1 : scale;
            SDL_FillRect(window, nullptr, 0);
        } else {
            fullscreen = 0;
        }
    }
    if (!window) {
        // Leave room for the window's title bar and the desktop's panels.
        scale = wanted_scale ? wanted_scale : desk_w > 0 ? fit_factor(desk_w, desk_h - 64) : 1;
        scale = scale < 1 ? 1 : scale;
        window = SDL_SetVideoMode(320 * scale, 240 * scale, desk_bpp, SDL_SWSURFACE);
    }
#ifdef BROTE_X11
    if (window)
        watch_window();
#endif
    if (window)
        present_window_opened();
    return window != nullptr;
}

// Reopen the window at a given factor and depth, whatever the display: for tests and benchmarks.
int open_window(int factor, int bpp)
{
    desk_bpp = bpp;
    wanted_scale = factor;
    fullscreen = 0;
    return set_window_mode();
}

// Show the picture at another factor (0: the largest that fits), chosen on the options screen; a factor
// the desktop cannot fit is refused. 1 when the window was reopened.
int change_window_scale(int factor)
{
    if (factor < 0 || factor > MAX_SCALE || (factor && !scale_fits(factor)))
        return 0;
    wanted_scale = factor;
    if (!window)
        return 0;
    if (!set_window_mode()) {
        wanted_scale = 0;
        set_window_mode();
    }
    present_screen();
    return 1;
}

// Give the window the game's icon (PNG bytes); window managers show it in the title bar and the task list.
static void set_window_icon(const unsigned char *png, int size)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !png)
        return;   // no video driver: there is no window to decorate
    SDL_Surface *icon = IMG_Load_RW(SDL_RWFromMem((void *)png, size), 1);
    if (!icon)
        return;
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 0, 255, 0));
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

// Switch between the window and fullscreen, keeping the game's own screen surface.
void toggle_fullscreen(void)
{
    fullscreen = !fullscreen;
    if (!set_window_mode()) {
        fullscreen = 0;
        set_window_mode();
    }
    present_screen();
    remember_fullscreen();
}

// The size of the desktop as the video driver reports it before any window opens; 0 x 0 when unknown
// (no display, or the dummy driver of headless runs).
void read_desktop_size(void)
{
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    if (info && strcmp(driver, "dummy") != 0) {
        desk_w = info->current_w;
        desk_h = info->current_h;
        int bpp = info->vfmt ? info->vfmt->BitsPerPixel : 16;
        desk_bpp = bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32 ? bpp : 16;
    }
}

// Video drivers that draw the picture as characters in a terminal: a game drawn in text art is no game,
// and merely starting one writes the terminal's control codes to the output.
static const char *const text_mode_drivers[] = {"aalib", "caca"};

// The drivers of a real display, in the order SDL tries them, each with the variable of the environment
// that names its display (none: the driver finds its device itself). Left to itself, SDL falls back to
// drivers that show nothing or draw in the terminal when there is no display: sdl12-compat to SDL's
// off-screen driver (the game plays on, unseen), the classic library to its text-mode drivers.
struct DisplayDriver {
    const char *name;
    const char *display_variable;
};
static const DisplayDriver display_drivers[] = {
    {"x11", "DISPLAY"}, {"wayland", "WAYLAND_DISPLAY"}, {"kmsdrm", nullptr}, {"fbcon", nullptr},
};

// Start SDL's video on one driver; a failed start is undone, since sdl12-compat reports every later start
// as done without starting anything until it is. 0 on success; -1 with SDL's error set.
static int start_video_driver(const char *name)
{
    setenv("SDL_VIDEODRIVER", name, 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return 0;
    char why[256];
    snprintf(why, sizeof why, "%s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("%s", why);
    return -1;
}
#endif

// Start SDL's video, if it is not up yet: on the desktop with the driver the player named in SDL_VIDEODRIVER
// (a text-mode one is refused unstarted), or else with the first real display's driver that starts; the
// environment is left as it was. 0 on success; -1 with SDL's error set ("no display found" when no display's
// driver started). The handheld and the browser start theirs as SDL chooses.
int start_video(void)
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return 0;
#ifndef DESKTOP_WINDOW
    return SDL_InitSubSystem(SDL_INIT_VIDEO);
#else
    const char *env = getenv("SDL_VIDEODRIVER");
    std::string named = env ? env : "";
    if (!named.empty()) {
        for (const char *text_mode : text_mode_drivers)
            if (strcasecmp(named.c_str(), text_mode) == 0) {
                SDL_SetError("no display found (SDL_VIDEODRIVER names the text-mode driver \"%s\")", text_mode);
                return -1;
            }
        return start_video_driver(named.c_str());
    }
    int started = 0;
    for (const DisplayDriver &d : display_drivers) {
        const char *display = d.display_variable ? getenv(d.display_variable) : nullptr;
        int named_display = !d.display_variable || (display && *display);
        if (named_display && start_video_driver(d.name) == 0) {
            started = 1;
            break;
        }
    }
    unsetenv("SDL_VIDEODRIVER");
    if (!started)
        SDL_SetError("no display found");
    return started ? 0 : -1;
#endif
}

#ifndef __EMSCRIPTEN__
// Make the 320x240 16-bit surface that every picture is drawn into; null when there is no screen.
SDL_Surface *open_screen(const unsigned char *icon, int icon_size, const char *title)
{
#ifdef BROTE_HANDHELD
    (void)icon;
    (void)icon_size;
    (void)title;
    game_screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
#else
    game_screen = nullptr;
    if (start_video() != 0)
        return nullptr;
    read_desktop_size();
    if (wanted_scale && !scale_fits(wanted_scale)) {
        fprintf(stderr, "brote: scale %d does not fit the %d x %d display; using the largest that fits\n",
                wanted_scale, desk_w, desk_h);
        wanted_scale = 0;
    }
    set_window_icon(icon, icon_size);
    if (!set_window_mode())
        return nullptr;
    SDL_WM_SetCaption(title, title);
    game_screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
#endif
    return game_screen;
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
#endif
