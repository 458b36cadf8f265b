// The platform layer. On the handheld the screen is the video surface and the buttons are joystick 0's.
// On the desktop the game still draws into a 320x240 16-bit surface, shown scaled by a whole factor,
// and the keyboard and any gamepad are turned into the handheld's button numbers. The browser keeps
// the desktop's controls; its screen and waits are in platform_web.cpp.
#include "shell/platform.h"
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifdef BROTE_X11
#include <SDL_syswm.h>
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#ifndef BROTE_DATA_FROM_GAME
#define BROTE_DATA_FROM_GAME "../../share/games/brote"
#endif

static unsigned char held[NUM_BUTTONS];      // buttons held by the keyboard, a gamepad or an input source
static const InputSource *source;            // where input comes from once the real queue is empty
static SDL_Event pending[8];                 // translated events not yet handed out
static int pending_count;
SDL_Joystick *joystick;
#ifndef __EMSCRIPTEN__
static volatile sig_atomic_t stop_signal;    // set by the signal handler, read wherever events are polled
static SDL_Surface *screen;                  // the game's 320x240 picture, made here and shown by present_screen
#endif

// A window of the desktop's own: not the handheld's video surface, nor the browser's canvas.
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
#define DESKTOP_WINDOW 1
#endif

#ifdef DESKTOP_WINDOW
static SDL_Surface *window;                  // the real window; screen is drawn into and scaled onto it
static int scale = 1;
static int wanted_scale;                     // 0: the largest factor that fits; else the player's factor
static int fullscreen;
static char settings_file[4096];             // empty: this program keeps no settings (the tools, the tests)
static Settings file_settings;               // as read; written back with each switch of fullscreen
static int settings_usable;                  // 0: the file was damaged and is left for its owner to mend
static int alt_used;                         // the held Left Alt switched fullscreen: it is not running
static int data_dir_named;                   // --data-dir was given: the game went into it, and reads only there
static int desk_w, desk_h;                   // desktop size, read once before the first window opens
static int desk_bpp = 16;                    // the display's depth: the window takes it, so SDL converts nothing
static Uint16 shown_screen[240][320];        // the screen as the window last showed it
static int shown_whole;                      // 0: the next present draws the whole window, not only changes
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

#ifndef __EMSCRIPTEN__
// Largest whole factor at which the 320x240 picture fits the given area; 0 when it does not fit at all.
static int fit_factor(int w, int h)
{
    int f = w / 320 < h / 240 ? w / 320 : h / 240;
    return f < 0 ? 0 : f;
}
#endif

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
// 1 when the screen at factor f fits the desktop (always, when the desktop's size is unknown).
static int scale_fits(int f)
{
    return desk_w <= 0 || (320 * f <= desk_w && 240 * f <= desk_h);
}

#ifdef BROTE_X11
// Another X client can destroy the game's window. SDL then neither reports it nor survives drawing into
// it (Xlib's default error handler ends the program), so the platform watches for it itself.
static volatile sig_atomic_t window_gone;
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

// Keep the player's choice of fullscreen in the settings file, with the file's other settings as they were.
static void remember_fullscreen(void)
{
    if (!settings_file[0] || !settings_usable || file_settings.fullscreen == fullscreen)
        return;
    file_settings.fullscreen = fullscreen;
    if (write_settings(settings_file, &file_settings) != 0)
        fprintf(stderr, "brote: cannot write %s: %s\n", settings_file, strerror(errno));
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
    remember_fullscreen();
}

// Go into the data folder named on the command line, which must hold the font; 0 on success.
static int enter_data_dir(const char *dir)
{
    if (chdir(dir) != 0) {
        fprintf(stderr, "brote: --data-dir %s: %s\n", dir, strerror(errno));
        return -1;
    }
    if (access("gothic.ttf", R_OK) != 0) {
        fprintf(stderr, "brote: --data-dir %s: no gothic.ttf there\n", dir);
        return -1;
    }
    return 0;
}

// The size of the desktop as the video driver reports it before any window opens; 0 x 0 when unknown
// (no display, or the dummy driver of headless runs).
static void read_desktop_size(void)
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
#endif

// Read the desktop's command line and settings before start-up: -1 to start the game, otherwise the exit
// status (after the help, the version, or one line about what is wrong). The handheld and the browser
// read neither.
int platform_start(int argc, char **argv)
{
#ifndef DESKTOP_WINDOW
    (void)argc;
    (void)argv;
    return -1;
#else
    GameOptions o;
    int status = parse_game_options(argc, argv, &o);
    if (status >= 0)
        return status;
    if (o.data_dir && enter_data_dir(o.data_dir) != 0)
        return 2;
    data_dir_named = o.data_dir != nullptr;
    file_settings = DEFAULT_SETTINGS;
    settings_usable = 0;
    if (settings_path(settings_file, sizeof settings_file))
        settings_usable = read_settings(settings_file, &file_settings) >= 0;
    else
        settings_file[0] = 0;
    fullscreen = o.fullscreen >= 0 ? o.fullscreen : file_settings.fullscreen;
    wanted_scale = o.scale ? o.scale : file_settings.scale;
    // No sound at all: the mixer plays into SDL's silent driver, so no sound device is even opened.
    if (o.mute || file_settings.mute)
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (o.scale && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        read_desktop_size();
        if (!scale_fits(o.scale)) {
            fprintf(stderr, "brote: --scale %d does not fit the %d x %d display (at most %d)\n", o.scale, desk_w,
                    desk_h, fit_factor(desk_w, desk_h));
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return 2;
        }
    }
    return -1;
#endif
}

#ifndef __EMSCRIPTEN__
// The signals that ask the program to end, and their names for the message.
struct StopSignal {
    int sig;
    const char *name;
};
static const StopSignal stop_signals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// Only note the signal: everything else happens at the next poll, outside the handler.
static void note_stop_signal(int sig)
{
    stop_signal = sig;
}

// Installed before SDL starts, so SDL keeps these handlers instead of its own, which pushes a quit event
// from inside the signal and can deadlock on the event queue's lock. A signal the program was started
// with ignored stays ignored; a second signal during the wind-down ends the process at once.
void catch_stop_signals(void)
{
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = note_stop_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const StopSignal &s : stop_signals) {
        struct sigaction old;
        if (sigaction(s.sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        sigaction(s.sig, &sa, nullptr);
    }
}

// A stop signal arrived: wind down as the exit does. The desktop then ends by the same signal, so
// whoever started the program sees why; the handheld takes its usual way out to the launcher.
static void end_by_signal(int sig)
{
    const char *name = "a signal";
    for (const StopSignal &s : stop_signals)
        if (s.sig == sig)
            name = s.name;
    record_abandon();
#ifdef BROTE_HANDHELD
    (void)name;
    exit(leave_program());
#else
    fprintf(stderr, "%s: stopped by %s\n", program_name(), name);
    TTF_Quit();
    SDL_Quit();
    signal(sig, SIG_DFL);
    raise(sig);
    _exit(128 + sig);
#endif
}
#else
// A page has no signals to catch.
void catch_stop_signals(void)
{
}
#endif

static char launcher_dir[256] = "/usr/gp2x";
static char launcher_path[280] = "/usr/gp2x/gp2xmenu";

// Point the hand-over at another launcher folder; the path is made here, so the hand-over itself makes
// only the two system calls.
void set_launcher_dir(const char *dir)
{
    snprintf(launcher_dir, sizeof launcher_dir, "%s", dir);
    snprintf(launcher_path, sizeof launcher_path, "%s/gp2xmenu", launcher_dir);
}

// Hand the handheld back to its launcher: change to its folder and replace the process with it.
int run_launcher(void)
{
    if (chdir(launcher_dir) != 0) {
        // No launcher folder on this system: the exec below fails too and the program ends with 0.
    }
    execl(launcher_path, launcher_path, (char *)nullptr);
    return 0;
}

// The last step of the way out. Only the handheld has a launcher to give the machine back to; the
// desktop game ends with status 0.
int hand_over(void)
{
#ifdef BROTE_HANDHELD
    return run_launcher();
#else
    return 0;
#endif
}

// The way out: shut the libraries down, then the handheld hands over to its launcher (returning only if
// that fails) and the desktop simply ends. Returns the exit status.
int leave_program(void)
{
    TTF_Quit();
    SDL_Quit();
    return hand_over();
}

#ifdef DESKTOP_WINDOW
// Video drivers that draw the picture as characters in a terminal: SDL falls back to them when there is
// no display, and a game drawn in text art is no game.
static const char *const text_mode_drivers[] = {"aalib", "caca"};
#endif

#ifndef BROTE_HANDHELD
static int close_status;   // exit status when the window is closed

// Tools whose run a closed window cuts short end with a failure; the game ends normally.
void set_close_status(int status)
{
    close_status = status;
}

// The window was closed: leave from wherever the program polls, through the normal way out. A run cut
// short says so, and an open recording is left incomplete.
static void end_by_close(void)
{
    int cut = record_abandon();
    if (close_status != 0)
        fprintf(stderr, "%s: the window was closed before the run ended\n", program_name());
    int status = leave_program();
    exit(close_status != 0 ? close_status : cut ? 1 : status);
}
#else
// The handheld has no window to close.
void set_close_status(int)
{
}
#endif

// Poll for a stop signal alone: poll_event does it, and so must any long work that never polls.
void end_if_stopped(void)
{
#ifndef __EMSCRIPTEN__
    if (stop_signal)
        end_by_signal(stop_signal);
#endif
}

#ifndef __EMSCRIPTEN__
// Make the 320x240 16-bit surface that every picture is drawn into; null when there is no screen.
SDL_Surface *open_screen(const unsigned char *icon, int icon_size)
{
#ifdef BROTE_HANDHELD
    (void)icon;
    (void)icon_size;
    screen = SDL_SetVideoMode(320, 240, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
#else
    screen = nullptr;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);
    for (const char *text_mode : text_mode_drivers)
        if (strcmp(driver, text_mode) == 0) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);   // gives the terminal back as it was
            SDL_SetError("no display found (SDL offers only its text-mode driver \"%s\")", text_mode);
            return nullptr;
        }
    read_desktop_size();
    if (wanted_scale && !scale_fits(wanted_scale)) {
        fprintf(stderr, "brote: scale %d does not fit the %d x %d display; using the largest that fits\n",
                wanted_scale, desk_w, desk_h);
        wanted_scale = 0;
    }
    set_window_icon(icon, icon_size);
    if (!set_window_mode())
        return nullptr;
    SDL_WM_SetCaption("Brote", "Brote");
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
#endif
    return screen;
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

#ifndef BROTE_HANDHELD
// The folders the desktop game looks in for its font and music: its own, the installed data folder seen
// from there, and the working folder. Started from anywhere, the game finds what lies beside it; a data
// folder named on the command line (the working folder by then) is the only one.
static int data_dirs(std::string dirs[3])
{
    int n = 0;
    char exe[4096];
    ssize_t len = data_dir_named ? 0 : readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (len > 0) {
        exe[len] = '\0';
        std::string own(exe, strrchr(exe, '/') - exe);
        dirs[n++] = own.empty() ? "/" : own;
        dirs[n++] = own + "/" BROTE_DATA_FROM_GAME;
    }
    dirs[n++] = ".";
    return n;
}

// Say once per file that it is missing, and where it was looked for.
static void report_missing(const char *name, const std::string *dirs, int n)
{
    static const char *reported[8];
    int k = 0;
    for (; k < 8 && reported[k]; k++)
        if (strcmp(reported[k], name) == 0)
            return;
    if (k < 8)
        reported[k] = name;
    std::string where;
    for (int i = 0; i < n; i++)
        where += (i ? i == n - 1 ? " and " : ", " : "") + (dirs[i] == "." ? std::string("the working folder") : dirs[i]);
    fprintf(stderr, "%s: %s is missing (looked in %s)\n", program_name(), name, where.c_str());
}
#endif

// Open the font or a music file (a name relative to the game's data) as an SDL stream; null when it is
// missing or not a regular file. The handheld reads them from its working folder only, silently.
static SDL_RWops *open_data(const char *name)
{
    int fd = -1;
#ifdef BROTE_HANDHELD
    fd = open_regular_file(name);
#else
    std::string dirs[3];
    int n = data_dirs(dirs);
    for (int i = 0; i < n && fd < 0; i++)
        fd = open_regular_file((dirs[i] + "/" + name).c_str());
    if (fd < 0)
        report_missing(name, dirs, n);
#endif
    if (fd < 0)
        return nullptr;
    FILE *f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        return nullptr;
    }
    SDL_RWops *rw = SDL_RWFromFP(f, 1);
    if (!rw)
        fclose(f);
    return rw;
}

// The game's font at one size; null when the file is missing or unreadable (texts in it are then skipped).
TTF_Font *open_game_font(int size)
{
    SDL_RWops *rw = open_data("gothic.ttf");
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

// One of the game's music files; null when it is missing or unreadable (its levels are then silent).
Mix_Music *open_music(const char *name)
{
    SDL_RWops *rw = open_data(name);
    return rw ? Mix_LoadMUSType_RW(rw, MUS_NONE, 1) : nullptr;
}

// Each screen pixel value as a pixel of the surface the picture was last presented onto, as SDL's own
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
    const SDL_PixelFormat *a = screen->format, *b = dst->format;
    if (a->BitsPerPixel != b->BitsPerPixel || a->Rmask != b->Rmask || a->Gmask != b->Gmask ||
        a->Bmask != b->Bmask || a->palette || b->palette) {
        SDL_BlitSurface(screen, nullptr, dst, nullptr);
        return;
    }
    if (SDL_MUSTLOCK(dst) && SDL_LockSurface(dst) < 0)
        return;
    for (int y = 0; y < 240; y++)
        memcpy((Uint8 *)dst->pixels + y * dst->pitch, (const Uint8 *)screen->pixels + y * screen->pitch,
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
    if (!dst || !screen || dst->w <= 0 || dst->h <= 0)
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
            const Uint16 *src = (const Uint16 *)((const Uint8 *)screen->pixels + y * screen->pitch);
            Uint8 *out = (Uint8 *)dst->pixels + (off_y + y * f) * dst->pitch + off_x * bpp;
            widen_rows(widen, src, out, 320, f, bpp, dst->pitch);
        }
        stream_done();
    } else {
        for (int oy = 0; oy < out_h; oy++) {
            const Uint16 *src = (const Uint16 *)((const Uint8 *)screen->pixels + oy * 240 / out_h * screen->pitch);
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
        const Uint16 *src = (const Uint16 *)((const Uint8 *)screen->pixels + y * screen->pitch);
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
    SDL_Flip(screen);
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
        memcpy(shown_screen[y], (const Uint8 *)screen->pixels + y * screen->pitch, sizeof shown_screen[y]);
    shown_whole = 1;
#endif
}
#endif

static int sound_open;   // the mixer is open: sounds and music can be loaded and played

// 1 while the mixer is open; a desktop game started without a sound device loads no sounds or music.
int sound_on(void)
{
    return sound_open;
}

// Open the mixer at the rate, format and buffer the game's sounds are made for; 0 when play cannot go on.
// The handheld has no sound without it; the desktop plays silent and says once why.
int open_audio(void)
{
    SDL_ClearError();
    sound_open = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256) == 0;
    if (sound_open)
        return 1;
#ifdef BROTE_HANDHELD
    return 0;
#else
    // With no usable device SDL picks no audio driver at all and Mix_OpenAudio says nothing.
    char driver[32];
    const char *why = SDL_AudioDriverName(driver, sizeof driver) ? SDL_GetError() : "no audio device found";
    fprintf(stderr, "%s: playing without sound: %s\n", program_name(),
            *why ? why : "the audio device cannot be opened");
    return 1;
#endif
}

// The name the program was started by, for its messages.
const char *program_name(void)
{
#ifdef __GLIBC__
    return program_invocation_short_name;
#else
    return "brote";
#endif
}

// Open a file for reading only if it is a regular file; -1 otherwise. A FIFO or a device under the
// name would block the open or the reads for ever, so it is opened without waiting and looked at first.
int open_regular_file(const char *path)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Turn one desktop event into handheld button events (queued); returns 1 if the event passes on as it is.
int translate_event(const SDL_Event *in, SDL_Event *out)
{
    switch (in->type) {
#ifndef BROTE_HANDHELD
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        SDLKey k = in->key.keysym.sym;
        int down = in->type == SDL_KEYDOWN;
        int alt_enter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (in->key.keysym.mod & KMOD_ALT);
        if (down && (k == SDLK_F11 || alt_enter)) {
#ifdef DESKTOP_WINDOW
            // Left Alt is also the run button: the Alt of Alt+Enter lets go of it (unless Shift runs too)
            // and stays out of play until it is released.
            if (alt_enter && (in->key.keysym.mod & KMOD_LALT)) {
                alt_used = 1;
                if (!(in->key.keysym.mod & KMOD_LSHIFT))
                    queue_button(BTN_B, 0);
            }
            if (window)
                toggle_fullscreen();
#endif
            return 0;
        }
#ifdef DESKTOP_WINDOW
        if (k == SDLK_LALT && alt_used) {
            alt_used = down;
            return 0;
        }
#endif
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
#ifdef DESKTOP_WINDOW
        shown_whole = 0;   // the window's pixels may be gone: draw all of them
#endif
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
    end_if_stopped();
#ifdef BROTE_X11
    if (window_gone)
        end_by_close();   // destroyed by another client: leave as a close does
#endif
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
#ifdef __EMSCRIPTEN__
        // The page's touch controls and gamepads come first, turned into button events here, at the poll,
        // as a key's are: the held buttons change when the game takes the event.
        int button, down;
        if (web_take_button(&button, &down)) {
            queue_button(button, down);
            continue;
        }
#endif
        if (!SDL_PollEvent(&raw))
            break;
#ifndef BROTE_HANDHELD
        // Closing the window leaves the game from wherever it is, through the normal exit path.
        if (raw.type == SDL_QUIT)
            end_by_close();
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

// Refresh the joystick for this pass and let an input source set the buttons it holds. Only the handheld
// reads the joystick's state (the desktop keeps its own from events), and SDL_JoystickUpdate walks a table
// that exists only while the joystick subsystem is up.
void update_buttons(void)
{
#ifdef BROTE_HANDHELD
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickUpdate();
#endif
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

// A waiting screen found nothing to do. On the desktop it rests 10 ms, so an idle menu costs next to no
// CPU and still answers a press at once; headless runs and the handheld poll on without a pause, and the
// browser already gives the page its turn when a screen waits.
void wait_for_input(void)
{
#ifdef DESKTOP_WINDOW
    if (real_time)
        SDL_Delay(10);
#endif
}

// Wait until the leave button has been pressed and the queue has run empty, handing every button press on
// the way to on_press (when given): presses queued behind the leave button still count, and are used up here.
void wait_for_button(int leave, void (*on_press)(int button))
{
    int left = 0;
    SDL_Event ev;
    for (;;) {
        if (!poll_event(&ev)) {
            if (left)
                return;
            wait_for_input();
            continue;
        }
        if (ev.type != SDL_JOYBUTTONDOWN)
            continue;
        if (ev.jbutton.button == leave)
            left = 1;
        if (on_press)
            on_press(ev.jbutton.button);
    }
}

#ifndef __EMSCRIPTEN__
// Only the browser's page reads how far play has got.
void watch_progress(const int32_t *frames, const int32_t *level)
{
    (void)frames;
    (void)level;
}
#endif

// Switch the frame waits on or off.
void set_real_time(int on)
{
    real_time = on;
}
