// Pads on the desktop: one layout whatever the pad, pads plugged in or pulled out while the game runs, and
// their buttons read each time the game polls. On sdl12-compat, SDL2's game-controller database presents
// every pad it knows in SDL2's layout; on the classic library the kernel's gamepad codes of each button
// (BTN_SOUTH, BTN_EAST, ...) say which is which, so pads whose drivers follow the kernel's gamepad layout
// give the same actions. SDL 1.2 has no hot-plug: while there is no pad, the joystick subsystem is opened
// again to look for one when the system says a device appeared (an inotify watch on /dev/input, read
// without blocking, so a pass with nothing new costs one empty read), or once a second where nothing can
// be watched; while there is a pad, the game's own descriptor of its device tells when it is gone. The
// handheld reads its joystick as it is; the browser's page reads its pads itself.
#include "platform/local.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <unistd.h>
#define DESKTOP_PADS 1
#endif

#ifndef DESKTOP_PADS
void prepare_pads(void)
{
}

// The handheld's buttons are joystick 0; the browser's SDL opens the page's pads the same way.
void open_pads(void)
{
    joystick = SDL_JoystickOpen(0);
}

#ifdef __EMSCRIPTEN__
// The browser's page hands the game its pads' buttons already in the one layout.
int pad_layout_button(int sdl_button)
{
    return sdl_button;
}
#endif
#else

enum {
    PAD_LOOK_MS = 1000,          // no pad and no watch: look for one this often (well within the two seconds
                                 // promised); a device appeared: look once more this much later
    PAD_WATCH_MS = 30,           // no pad: read the watch this often, about once a pass
    PAD_CHECK_MS = 500,          // a pad: check this often that its device is still there
    MAX_SDL_BUTTONS = 64,
    GC_TRIGGER_PRESSED = 16384,  // a trigger pulled past half counts as pressed
};

// SDL2's game-controller buttons, in its order, and what each is in the one layout.
static const int controller_buttons[] = {
    0, 1, 2, 3,                  // A, B, X, Y
    6, 8, 7,                     // back, guide, start
    9, 10,                       // the stick clicks
    4, 5,                        // the shoulders
    PAD_DIRECTION_UP, PAD_DIRECTION_DOWN, PAD_DIRECTION_LEFT, PAD_DIRECTION_RIGHT,
};

// The kernel's gamepad codes and what each is in the one layout, by where the button sits (2 the left face
// button, 3 the top one). The X-Box pads' driver gives its X (left) the code BTN_X, which is BTN_NORTH, and
// its Y (top) BTN_Y, which is BTN_WEST: on the classic library those two come out the other way round. No
// action has them by default.
struct CodeButton {
    int code, button;
};
static const CodeButton kernel_buttons[] = {
    {BTN_SOUTH, 0}, {BTN_EAST, 1}, {BTN_WEST, 2}, {BTN_NORTH, 3}, {BTN_TL, 4}, {BTN_TR, 5},
    {BTN_SELECT, 6}, {BTN_START, 7}, {BTN_MODE, 8}, {BTN_THUMBL, 9}, {BTN_THUMBR, 10},
    {BTN_TL2, 11}, {BTN_TR2, 12}, {BTN_C, 13}, {BTN_Z, 14},
    {BTN_DPAD_UP, PAD_DIRECTION_UP}, {BTN_DPAD_DOWN, PAD_DIRECTION_DOWN},
    {BTN_DPAD_LEFT, PAD_DIRECTION_LEFT}, {BTN_DPAD_RIGHT, PAD_DIRECTION_RIGHT},
};

static int controller_mode;                  // sdl12-compat presents pads in SDL2's game-controller layout
static int device_fd = -1;                   // the game's own descriptor of the pad's device
static int button_codes[MAX_SDL_BUTTONS];    // the kernel's code of each of SDL's button numbers; 0 unknown
static unsigned char buttons_down[MAX_SDL_BUTTONS];
static int hat_value, axis_values[2], triggers_down[2];
static int hat_axes[2] = {-1, -1};           // a joystick device's d-pad: SDL's axis numbers of its two hat axes
static Uint32 next_look;                     // when to look for a pad, or check the one there is
static Uint32 next_watch_read;               // when to read the watch again

// Where the kernel makes a pad's device when it is plugged in, and what the watch is told of there: a
// device made, or given its permissions (udev does that a moment later; before, it may not open).
static const char INPUT_FOLDER[] = "/dev/input";
static const uint32_t APPEARED = IN_CREATE | IN_ATTRIB | IN_MOVED_TO;
static int watch_fd = -1;                    // the inotify descriptor; -1: nothing could be watched
static int input_watch = -1;                 // the watch on INPUT_FOLDER, once it exists
static int dev_watch = -1;                   // the watch on /dev while INPUT_FOLDER does not exist yet
static int named_watch = -1;                 // the watch on the folder of the device the player named
static char named_file[256];                 // that device's file name in its folder
static int look_again;                       // a device appeared and no pad was found: look once more later

// sdl12-compat numbers itself 1.2.50 and up; the classic library ended at 1.2.15.
static int on_sdl12_compat(void)
{
    return SDL_Linked_Version()->patch >= 50;
}

// Watch the folders a pad's device appears in: INPUT_FOLDER (or, while there is none, /dev, for when the
// first input device makes it) and the folder of the device the player named for SDL. Made before SDL
// first looks for pads, so none plugged in meanwhile goes unnoticed; left undone where inotify is refused.
static void watch_for_pads(void)
{
    if (watch_fd >= 0)
        return;   // started up before in this process: the watch stands
    watch_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_fd < 0)
        return;
    input_watch = inotify_add_watch(watch_fd, INPUT_FOLDER, APPEARED | IN_ONLYDIR);
    if (input_watch < 0)
        dev_watch = inotify_add_watch(watch_fd, "/dev", IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
    const char *named = getenv("SDL_JOYSTICK_DEVICE");
    const char *slash = named ? strrchr(named, '/') : nullptr;
    int fits = named && snprintf(named_file, sizeof named_file, "%s", slash ? slash + 1 : named) < (int)sizeof named_file;
    if (fits && named_file[0]) {
        char folder[4096];
        snprintf(folder, sizeof folder, "%.*s", slash ? (int)(slash - named) + 1 : 1, slash ? named : ".");
        named_watch = inotify_add_watch(watch_fd, folder, APPEARED | IN_ONLYDIR);
    }
    if (input_watch < 0 && dev_watch < 0 && named_watch < 0) {
        close(watch_fd);
        watch_fd = -1;
    }
}

// 1 when the watch tells of a file named like a pad's device appearing where pads appear: an event or
// joystick device in INPUT_FOLDER, the device the player named, or INPUT_FOLDER itself (then watched). Every
// event waiting is taken; none waiting costs one read that finds nothing.
static int device_appeared(void)
{
    alignas(inotify_event) char events[4096];
    int appeared = 0;
    ssize_t n;
    while ((n = read(watch_fd, events, sizeof events)) > 0) {
        for (ssize_t at = 0; at + (ssize_t)sizeof(inotify_event) <= n;) {
            const inotify_event *ev = (const inotify_event *)(events + at);
            at += sizeof(inotify_event) + ev->len;
            const char *name = ev->len ? ev->name : "";
            if (ev->mask & IN_Q_OVERFLOW)
                appeared = 1;   // events were lost: any of them may have been a pad
            if (ev->wd == named_watch && !strcmp(name, named_file))
                appeared = 1;
            if (ev->wd == input_watch && (!strncmp(name, "event", 5) || !strncmp(name, "js", 2)))
                appeared = 1;
            if (ev->wd == dev_watch && !strcmp(name, INPUT_FOLDER + 5) && input_watch < 0) {
                input_watch = inotify_add_watch(watch_fd, INPUT_FOLDER, APPEARED | IN_ONLYDIR);
                appeared = 1;
            }
        }
    }
    return appeared;
}

// Before SDL starts: on sdl12-compat, ask for its game-controller mode with the buttons by position, unless
// the player set those variables themselves (their choice stands, either way).
void prepare_pads(void)
{
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
    // Buttons by where they sit, not by what they say: a Nintendo pad's bottom button fires as an X-Box
    // pad's does (SDL2 would otherwise take its "A", the right one, for the X-Box pad's A), as the
    // kernel's codes have it on the classic library.
    setenv("SDL_GAMECONTROLLER_USE_BUTTON_LABELS", "0", 0);
    const char *v = getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
    controller_mode = on_sdl12_compat() && v && *v && strcmp(v, "0") != 0 && strcasecmp(v, "false") != 0;
    watch_for_pads();
}

// 1 when bit n of a kernel bitmap is set.
static int bit_set(const unsigned char *bits, int n)
{
    return (bits[n / 8] >> (n % 8)) & 1;
}

// Learn the kernel's code of each of the pad's buttons from its device, numbered as SDL numbers them (on
// either library: the joystick codes first, then the misc ones); 1 when the device has as many as SDL says.
static int read_button_codes(int fd, int sdl_buttons)
{
    unsigned char keys[KEY_MAX / 8 + 1] = {};
    memset(button_codes, 0, sizeof button_codes);
    hat_axes[0] = hat_axes[1] = -1;
    int n = 0;
    if (ioctl(fd, EVIOCGBIT(EV_KEY, sizeof keys), keys) >= 0) {
        for (int code = BTN_JOYSTICK; code <= KEY_MAX; code++)
            if (bit_set(keys, code) && n < MAX_SDL_BUTTONS)
                button_codes[n++] = code;
        for (int code = BTN_MISC; code < BTN_JOYSTICK; code++)
            if (bit_set(keys, code) && n < MAX_SDL_BUTTONS)
                button_codes[n++] = code;
    } else {
        // The joystick device: the kernel's own map of its button numbers, and of its axes, where the d-pad
        // is two axes (the classic library makes no hat of them there).
        unsigned short map[KEY_MAX - BTN_MISC + 1] = {};
        unsigned char count = 0, axis_count = 0, axis_map[ABS_CNT] = {};
        if (ioctl(fd, JSIOCGBUTTONS, &count) < 0 || ioctl(fd, JSIOCGBTNMAP, map) < 0)
            return 0;
        for (n = 0; n < count && n < MAX_SDL_BUTTONS; n++)
            button_codes[n] = map[n];
        if (ioctl(fd, JSIOCGAXES, &axis_count) >= 0 && ioctl(fd, JSIOCGAXMAP, axis_map) >= 0)
            for (int a = 0; a < axis_count && a < ABS_CNT; a++)
                if (axis_map[a] == ABS_HAT0X || axis_map[a] == ABS_HAT0Y)
                    hat_axes[axis_map[a] == ABS_HAT0Y] = a;
    }
    return n == sdl_buttons || controller_mode;
}

// Find the device of SDL's joystick 0 among the places SDL looks (the one the player named first) and keep
// a descriptor of it: for its button codes, and to notice when it is pulled out.
static void find_device(void)
{
    int sdl_buttons = SDL_JoystickNumButtons(joystick);
    char path[4096];
    const char *named = getenv("SDL_JOYSTICK_DEVICE");
    for (int i = -1; i < 32 + 4 && device_fd < 0; i++) {
        if (i < 0 && !(named && *named))
            continue;
        if (i < 0)
            snprintf(path, sizeof path, "%s", named);
        else if (i < 32)
            snprintf(path, sizeof path, "/dev/input/event%d", i);
        else
            snprintf(path, sizeof path, "/dev/input/js%d", i - 32);
        int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (read_button_codes(fd, sdl_buttons))
            device_fd = fd;
        else
            close(fd);
    }
    if (device_fd < 0) {
        memset(button_codes, 0, sizeof button_codes);
        hat_axes[0] = hat_axes[1] = -1;
    }
}

// The d-pad as a hat: SDL's own, or, on a joystick device that gives it as two axes, made from those.
static int read_hat(void)
{
    if (SDL_JoystickNumHats(joystick) > 0)
        return SDL_JoystickGetHat(joystick, 0);
    if (hat_axes[0] < 0 || hat_axes[1] < 0 || controller_mode)
        return SDL_HAT_CENTERED;
    int x = SDL_JoystickGetAxis(joystick, hat_axes[0]), y = SDL_JoystickGetAxis(joystick, hat_axes[1]);
    return (x < 0 ? SDL_HAT_LEFT : x > 0 ? SDL_HAT_RIGHT : 0) | (y < 0 ? SDL_HAT_UP : y > 0 ? SDL_HAT_DOWN : 0);
}

// Open joystick 0, when SDL found one, and learn its buttons; SDL's own joystick events are turned off, as
// the game reads the pad's state itself (sdl12-compat sends none in its game-controller mode).
void open_pads(void)
{
    next_look = SDL_GetTicks() + PAD_LOOK_MS;
    if (SDL_NumJoysticks() <= 0)
        return;
    joystick = SDL_JoystickOpen(0);
    if (!joystick)
        return;
    SDL_JoystickEventState(SDL_IGNORE);
    find_device();
    memset(buttons_down, 0, sizeof buttons_down);
    hat_value = axis_values[0] = axis_values[1] = triggers_down[0] = triggers_down[1] = 0;
    next_look = SDL_GetTicks() + PAD_CHECK_MS;
}

// One of SDL's button numbers of the pad in force, in the one layout; -1 for a button it has no place for.
int pad_layout_button(int sdl_button)
{
    if (controller_mode) {
        int n = (int)(sizeof controller_buttons / sizeof controller_buttons[0]);
        return sdl_button >= 0 && sdl_button < n ? controller_buttons[sdl_button] : -1;
    }
    if (sdl_button < 0 || sdl_button >= MAX_SDL_BUTTONS || !button_codes[sdl_button])
        return sdl_button;   // a pad whose device was not found: SDL's numbers as they are
    for (const CodeButton &cb : kernel_buttons)
        if (cb.code == button_codes[sdl_button])
            return cb.button;
    return sdl_button <= MAX_PAD_BUTTON ? sdl_button : -1;
}

// 1 while the pad's device still answers; a device pulled out answers ENODEV (or is gone from its path).
static int device_present(void)
{
    if (device_fd < 0)
        return 1;   // no way to tell: SDL's joystick is kept
    int version;
    if (ioctl(device_fd, EVIOCGVERSION, &version) >= 0)
        return 1;
    unsigned v;
    if (ioctl(device_fd, JSIOCGVERSION, &v) >= 0)
        return 1;
    return errno != ENODEV && errno != ENOENT && errno != EIO;
}

// Forget the pad: what it held lets go, and play pauses if it was running.
static void lose_pad(void)
{
    pad_let_go();
    if (in_play) {
        in_play = 0;   // one pause: a second loss before the pause screen opens must not close it again
        press_for_player(BTN_SELECT);
    }
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (device_fd >= 0)
        close(device_fd);
    device_fd = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

// Look for a pad plugged in since the last look: SDL 1.2 finds joysticks only when its joystick subsystem
// starts, so it is started again.
static void look_for_pad(void)
{
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    open_pads();
}

// 1 once the time `when` has come.
static int due(Uint32 now, Uint32 when)
{
    return (Sint32)(now - when) >= 0;
}

// With a pad, check now and then that its device is still there. Without one, look for one when the watch
// says a device appeared, and once more a second later (the device may not open until its rules have run),
// or, where nothing is watched, once a second.
static void look_or_check(void)
{
    Uint32 now = SDL_GetTicks();
    if (joystick) {
        if (!due(now, next_look))
            return;
        next_look = now + PAD_CHECK_MS;
        if (!device_present()) {
            lose_pad();
            next_look = now + PAD_LOOK_MS;
        }
        return;
    }
    int appeared = 0;
    if (watch_fd >= 0 && due(now, next_watch_read)) {
        next_watch_read = now + PAD_WATCH_MS;
        appeared = device_appeared();
    }
    if (appeared || ((watch_fd < 0 || look_again) && due(now, next_look))) {
        look_for_pad();   // sets next_look
        look_again = appeared && !joystick;
    }
}

// Queue the pad's changes since the last look, and now and then look for a pad or check the one there is.
// 1 when anything was queued.
int read_pads(void)
{
    look_or_check();
    if (!joystick)
        return 0;
    int before = pending_buttons();
    SDL_JoystickUpdate();
    int buttons = SDL_JoystickNumButtons(joystick);
    for (int b = 0; b < buttons && b < MAX_SDL_BUTTONS; b++) {
        int down = SDL_JoystickGetButton(joystick, b) ? 1 : 0;
        if (down != buttons_down[b]) {
            buttons_down[b] = (unsigned char)down;
            pad_button_changed(pad_layout_button(b), down);
        }
    }
    int hat = read_hat();
    if (hat != hat_value) {
        hat_value = hat;
        pad_hat_moved(hat);
    }
    for (int a = 0; a < 2 && a < SDL_JoystickNumAxes(joystick); a++) {
        int v = SDL_JoystickGetAxis(joystick, a);
        if (v != axis_values[a]) {
            axis_values[a] = v;
            pad_axis_moved(a, v);
        }
    }
    // In the game-controller layout the triggers are axes 4 and 5: past half, buttons 11 and 12.
    for (int t = 0; controller_mode && t < 2 && 4 + t < SDL_JoystickNumAxes(joystick); t++) {
        int down = SDL_JoystickGetAxis(joystick, 4 + t) > GC_TRIGGER_PRESSED;
        if (down != triggers_down[t]) {
            triggers_down[t] = down;
            pad_button_changed(11 + t, down);
        }
    }
    return pending_buttons() > before;
}
#endif
