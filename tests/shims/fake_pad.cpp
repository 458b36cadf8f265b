// A test shim preloaded into one of the game's programs: a gamepad behind the file SDL_JOYSTICK_DEVICE names,
// which SDL's own Linux joystick driver opens, questions and reads as a real device (js*: the joystick
// device; event*: the event device), playing the script the file holds. FAKE_PAD names the pad: xbox360 (the
// default), ps4 or switchpro, each with the name, the numbers and the buttons and axes its kernel driver
// gives (xpad, hid-playstation, hid-nintendo). FAKE_PAD_ABSENT=N keeps the pad unplugged for N tenths of a
// second from the first time its device is opened, as a pad plugged in after the start. A pad plugged in
// (then or after its script's unplug) has its device file's times touched, which the watches on its folder
// hear of as they hear of udev giving a new device its permissions. FAKE_PAD_NO_WATCH=1 refuses every
// inotify instance, as a system out of them does. At the end the shim says how many opens of the device
// failed while it was unplugged.
#undef _FORTIFY_SOURCE
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/input.h>
#include <linux/joystick.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

struct Button {
    const char *name;
    int code;
};
struct Axis {
    const char *name;
    int code;
    int min, max, fuzz, flat;
};
enum { MAX_PAD_CONTROLS = 16 };
struct PadModel {
    const char *model;
    const char *name;
    input_id id;
    Button buttons[MAX_PAD_CONTROLS];   // in the order of their codes, as both kernel interfaces number them
    Axis axes[MAX_PAD_CONTROLS];        // likewise (the joystick device reports the d-pad as two more axes)
};
static const PadModel models[] = {
    {"xbox360", "Microsoft X-Box 360 pad", {BUS_USB, 0x045e, 0x028e, 0x0110},
     {{"A", BTN_A}, {"B", BTN_B}, {"X", BTN_X}, {"Y", BTN_Y}, {"LB", BTN_TL}, {"RB", BTN_TR},
      {"BACK", BTN_SELECT}, {"START", BTN_START}, {"GUIDE", BTN_MODE}, {"LS", BTN_THUMBL}, {"RS", BTN_THUMBR}},
     {{"X", ABS_X, -32768, 32767, 16, 128}, {"Y", ABS_Y, -32768, 32767, 16, 128}, {"LT", ABS_Z, 0, 255, 0, 0},
      {"RX", ABS_RX, -32768, 32767, 16, 128}, {"RY", ABS_RY, -32768, 32767, 16, 128}, {"RT", ABS_RZ, 0, 255, 0, 0},
      {"HATX", ABS_HAT0X, -1, 1, 0, 0}, {"HATY", ABS_HAT0Y, -1, 1, 0, 0}}},
    {"ps4", "Sony Interactive Entertainment Wireless Controller", {BUS_USB, 0x054c, 0x09cc, 0x8111},
     {{"CROSS", BTN_SOUTH}, {"CIRCLE", BTN_EAST}, {"TRIANGLE", BTN_NORTH}, {"SQUARE", BTN_WEST}, {"L1", BTN_TL},
      {"R1", BTN_TR}, {"L2", BTN_TL2}, {"R2", BTN_TR2}, {"SHARE", BTN_SELECT}, {"OPTIONS", BTN_START},
      {"PS", BTN_MODE}, {"L3", BTN_THUMBL}, {"R3", BTN_THUMBR}},
     {{"X", ABS_X, 0, 255, 0, 0}, {"Y", ABS_Y, 0, 255, 0, 0}, {"L2", ABS_Z, 0, 255, 0, 0},
      {"RX", ABS_RX, 0, 255, 0, 0}, {"RY", ABS_RY, 0, 255, 0, 0}, {"R2", ABS_RZ, 0, 255, 0, 0},
      {"HATX", ABS_HAT0X, -1, 1, 0, 0}, {"HATY", ABS_HAT0Y, -1, 1, 0, 0}}},
    {"switchpro", "Nintendo Switch Pro Controller", {BUS_USB, 0x057e, 0x2009, 0x8111},
     {{"B", BTN_SOUTH}, {"A", BTN_EAST}, {"X", BTN_NORTH}, {"Y", BTN_WEST}, {"CAPTURE", BTN_Z},
      {"L", BTN_TL}, {"R", BTN_TR}, {"ZL", BTN_TL2}, {"ZR", BTN_TR2}, {"MINUS", BTN_SELECT}, {"PLUS", BTN_START},
      {"HOME", BTN_MODE}, {"LS", BTN_THUMBL}, {"RS", BTN_THUMBR}},
     {{"X", ABS_X, -32767, 32767, 250, 500}, {"Y", ABS_Y, -32767, 32767, 250, 500},
      {"RX", ABS_RX, -32767, 32767, 250, 500}, {"RY", ABS_RY, -32767, 32767, 250, 500},
      {"HATX", ABS_HAT0X, -1, 1, 0, 0}, {"HATY", ABS_HAT0Y, -1, 1, 0, 0}}},
};
static const PadModel *pad = &models[0];
static int NUM_PAD_BUTTONS, NUM_PAD_AXES;
#define buttons (pad->buttons)
#define axes (pad->axes)
#define PAD_NAME (pad->name)
#define PAD_ID (pad->id)

enum StepKind { STEP_BUTTON, STEP_AXIS, STEP_IDLE, STEP_UNPLUG };
struct Step {
    StepKind kind;
    int index;      // into buttons[] or axes[]
    int value;      // 1 pressed, 0 released; the axis's value; the idle rounds
};
enum { MAX_STEPS = 512, MAX_FAKE_FDS = 16 };

static Step steps[MAX_STEPS];
static int num_steps, next_step;
static int loaded;
static int is_event_device;            // 1: event device; 0: joystick device
static char device_path[4096];
static int fake_fds[MAX_FAKE_FDS];     // descriptors handed out for the device (of /dev/null underneath)
static int fd_plug[MAX_FAKE_FDS];      // the plug-in each was opened in: those of an earlier one are dead
static int plug_count;                 // how many times the pad was pulled out
static int key_down[MAX_PAD_CONTROLS];
static int axis_value[MAX_PAD_CONTROLS];
static int absent_tenths;              // FAKE_PAD_ABSENT: how long the pad stays out after the first open
static int first_open_done;
static std::atomic<long long> plug_at;  // the monotonic clock's nanoseconds when the pad is (again) plugged in
static std::atomic<int> absent_opens;   // opens of the device refused while it was unplugged
static int no_watch;                   // FAKE_PAD_NO_WATCH: inotify is refused
static int round_served;               // the last read handed out events: this one ends SDL's read loop
static int idle_left;                  // empty rounds still owed by an idle step or after a step
enum { QUIET_ROUNDS_AFTER_STEP = 2 };
static int init_sent;                  // the joystick device's opening report of every control
static int said_end;
enum { MAX_FED = 4096 };
static Step fed[MAX_FED];              // steps the program fed (fake_pad_feed), played after the script
static int fed_head, fed_count;

static int (*real_open)(const char *, int, ...);
static ssize_t (*real_read)(int, void *, size_t);
static int (*real_close)(int);
static int (*real_ioctl)(int, unsigned long, ...);

// The monotonic clock in nanoseconds.
static long long now_ns(void)
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The plug-in, on a thread of its own: wait for its moment, then touch the device file's times.
static void *plug_in_later(void *arg)
{
    long long at = *(long long *)arg;
    delete (long long *)arg;
    timespec t = {(time_t)(at / 1000000000LL), (long)(at % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
    utimensat(AT_FDCWD, device_path, nullptr, 0);
    return nullptr;
}

// Keep the pad unplugged for the given tenths of a second from now; its device opens again after them.
static void plug_in_after(int tenths)
{
    long long at = now_ns() + tenths * 100000000LL;
    plug_at = at;
    pthread_t thread;
    if (pthread_create(&thread, nullptr, plug_in_later, new long long(at)) == 0)
        pthread_detach(thread);
}

// Write a line past stdio, which the program owns.
static void say(int fd, const char *text)
{
    ssize_t ignored = write(fd, text, strlen(text));
    (void)ignored;
}

// A script the pad cannot play is the test's own fault: say where, and end the program.
static void refuse(int line, const char *why)
{
    char msg[sizeof device_path + 128];
    snprintf(msg, sizeof msg, "fake pad: %s, line %d: %s\n", device_path, line, why);
    say(2, msg);
    _exit(3);
}

// The index of a button in the table, by the name scripts give it; -1 for none.
static int button_named(const char *name)
{
    for (int i = 0; i < NUM_PAD_BUTTONS; i++)
        if (!strcmp(buttons[i].name, name))
            return i;
    return -1;
}

// The index of an axis in the table, by the name scripts give it; -1 for none.
static int axis_named(const char *name)
{
    for (int i = 0; i < NUM_PAD_AXES; i++)
        if (!strcmp(axes[i].name, name))
            return i;
    return -1;
}

// Where an axis rests: a trigger (ABS_Z, ABS_RZ) let go, a stick or the d-pad in the middle.
static int axis_rest(int axis)
{
    const Axis &a = axes[axis];
    return a.code == ABS_Z || a.code == ABS_RZ ? a.min : (a.min + a.max + 1) / 2;
}

// Read the script from the device's own file, once, with the C library's own calls. A step a line:
//   press NAME | release NAME     a button by the name in the pad's table (A B X Y LB RB BACK START GUIDE LS
//                                 RS on the X-Box pad)
//   move AXIS VALUE               an axis (X Y LT RX RY RT on the X-Box pad) or the d-pad (HATX HATY: -1, 0,
//                                 1), raw as the event device reports it (in the range of the pad's table)
//   idle N                        N rounds with nothing new
//   unplug N                      the pad is pulled out (reads and questions answer ENODEV); it is plugged in
//                                 again N tenths of a second later, and the script goes on
// The pace is SDL's, not the clock's: each step is one round of SDL's polling (SDL reads the device until
// a read finds nothing), followed by two rounds with nothing new, so a press lands where the game polls
// next, however slow the machine is. Once
// every step is played the shim prints "fake pad: played to the end" on standard output, and on the next
// line "fake pad: N opens while unplugged".
static void load_script(void)
{
    if (loaded)
        return;
    loaded = 1;
    const char *base = strrchr(device_path, '/');
    base = base ? base + 1 : device_path;
    is_event_device = !strncmp(base, "event", 5);
    if (!is_event_device && strncmp(base, "js", 2))
        refuse(0, "the device's name starts neither with js nor with event");
    for (int i = 0; i < NUM_PAD_AXES; i++)
        axis_value[i] = axis_rest(i);
    int fd = real_open(device_path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        refuse(0, "cannot read the script");
    static char text[65536];
    size_t len = 0;
    for (ssize_t n; len < sizeof text - 1 && (n = real_read(fd, text + len, sizeof text - 1 - len)) > 0;)
        len += (size_t)n;
    real_close(fd);
    text[len] = '\0';
    int line = 0;
    for (char *save = nullptr, *s = strtok_r(text, "\n", &save); s; s = strtok_r(nullptr, "\n", &save)) {
        line++;
        char verb[16], what[16];
        int value = 0;
        int words = sscanf(s, "%15s %15s %d", verb, what, &value);
        if (words <= 0 || verb[0] == '#')
            continue;
        if (num_steps == MAX_STEPS)
            refuse(line, "too many steps");
        Step &st = steps[num_steps++];
        if ((!strcmp(verb, "press") || !strcmp(verb, "release")) && words == 2) {
            st = {STEP_BUTTON, button_named(what), verb[0] == 'p'};
            if (st.index < 0)
                refuse(line, "no such button");
        } else if (!strcmp(verb, "move") && words == 3) {
            st = {STEP_AXIS, axis_named(what), value};
            if (st.index < 0)
                refuse(line, "no such axis");
            if (value < axes[st.index].min || value > axes[st.index].max)
                refuse(line, "the value is out of the axis's range");
        } else if (!strcmp(verb, "idle") && sscanf(s, "%*s %d", &value) == 1 && value > 0) {
            st = {STEP_IDLE, 0, value};
        } else if (!strcmp(verb, "unplug") && sscanf(s, "%*s %d", &value) == 1 && value > 0) {
            st = {STEP_UNPLUG, 0, value};
        } else {
            refuse(line, "not press NAME, release NAME, move AXIS VALUE, idle N or unplug N");
        }
    }
}

// 1 for a descriptor this shim handed out for the pad.
static int is_fake(int fd)
{
    if (fd < 0)
        return 0;
    for (int f : fake_fds)
        if (f == fd + 1)
            return 1;
    return 0;
}

// 1 for a descriptor of the pad opened before it was last pulled out: it answers nothing but ENODEV.
static int is_dead(int fd)
{
    for (int i = 0; i < MAX_FAKE_FDS; i++)
        if (fake_fds[i] == fd + 1)
            return fd_plug[i] != plug_count;
    return 0;
}

// Find the C library's calls once: the shim stands in front of them for every caller.
static void find_real_calls(void)
{
    if (real_open)
        return;
    real_read = (ssize_t (*)(int, void *, size_t))dlsym(RTLD_NEXT, "read");
    real_close = (int (*)(int))dlsym(RTLD_NEXT, "close");
    real_ioctl = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    real_open = (int (*)(const char *, int, ...))dlsym(RTLD_NEXT, "open");
    const char *dev = getenv("SDL_JOYSTICK_DEVICE");
    snprintf(device_path, sizeof device_path, "%s", dev ? dev : "");
    const char *model = getenv("FAKE_PAD");
    for (const PadModel &m : models)
        if (model && !strcmp(model, m.model))
            pad = &m;
    if (model && strcmp(model, pad->model) != 0)
        refuse(0, "FAKE_PAD names no pad of the shim (xbox360, ps4, switchpro)");
    while (NUM_PAD_BUTTONS < MAX_PAD_CONTROLS && buttons[NUM_PAD_BUTTONS].name)
        NUM_PAD_BUTTONS++;
    while (NUM_PAD_AXES < MAX_PAD_CONTROLS && axes[NUM_PAD_AXES].name)
        NUM_PAD_AXES++;
    const char *absent = getenv("FAKE_PAD_ABSENT");
    absent_tenths = absent ? atoi(absent) : 0;
    const char *watch = getenv("FAKE_PAD_NO_WATCH");
    no_watch = watch && !strcmp(watch, "1");
}

// ---- the event device's answers

// Copy a bitmap of the given bits into the caller's buffer of len bytes; the bytes copied.
static int copy_bits(void *arg, int len, const int *bits, int count)
{
    unsigned char map[KEY_MAX / 8 + 1] = {};
    for (int i = 0; i < count; i++)
        map[bits[i] / 8] |= (unsigned char)(1 << (bits[i] % 8));
    int n = len < (int)sizeof map ? len : (int)sizeof map;
    memset(arg, 0, (size_t)len);
    memcpy(arg, map, (size_t)n);
    return n;
}

// Copy a string into the caller's buffer of len bytes, as the kernel does; the bytes copied.
static int copy_string(void *arg, int len, const char *s)
{
    int n = (int)strlen(s) + 1;
    if (n > len)
        n = len;
    memcpy(arg, s, (size_t)n);
    return n;
}

// The event device's answer to a question (EVIOC*): the pad's name, numbers, controls and their state.
static int event_ioctl(unsigned long req, void *arg)
{
    int nr = _IOC_NR(req), len = _IOC_SIZE(req);
    if (req == EVIOCGVERSION) {
        *(int *)arg = EV_VERSION;
        return 0;
    }
    if (req == EVIOCGID) {
        memcpy(arg, &PAD_ID, sizeof PAD_ID);
        return 0;
    }
    if (_IOC_DIR(req) == _IOC_READ && nr == _IOC_NR(EVIOCGNAME(0)))
        return copy_string(arg, len, PAD_NAME);
    if (_IOC_DIR(req) == _IOC_READ && nr == _IOC_NR(EVIOCGPHYS(0)))
        return copy_string(arg, len, "usb-0000:00:14.0-1/input0");
    if (_IOC_DIR(req) == _IOC_READ && nr >= 0x20 && nr < 0x40) {   // EVIOCGBIT(type, len)
        int type = nr - 0x20, bits[2 * MAX_PAD_CONTROLS], count = 0;
        if (type == 0) {
            bits[count++] = EV_SYN;
            bits[count++] = EV_KEY;
            bits[count++] = EV_ABS;
        } else if (type == EV_KEY) {
            for (const Button &b : buttons)
                bits[count++] = b.code;
        } else if (type == EV_ABS) {
            for (const Axis &a : axes)
                bits[count++] = a.code;
        }
        return copy_bits(arg, len, bits, count);
    }
    if (_IOC_DIR(req) == _IOC_READ && nr >= 0x40 && nr < 0x40 + ABS_CNT && len == sizeof(input_absinfo)) {
        input_absinfo info = {};
        for (int i = 0; i < NUM_PAD_AXES; i++)
            if (axes[i].code == nr - 0x40)
                info = {axis_value[i], axes[i].min, axes[i].max, axes[i].fuzz, axes[i].flat, 0};
        memcpy(arg, &info, sizeof info);
        return 0;
    }
    if (_IOC_DIR(req) == _IOC_READ && nr == _IOC_NR(EVIOCGKEY(0))) {
        int bits[MAX_PAD_CONTROLS], count = 0;
        for (int i = 0; i < NUM_PAD_BUTTONS; i++)
            if (key_down[i])
                bits[count++] = buttons[i].code;
        return copy_bits(arg, len, bits, count);
    }
    if (_IOC_DIR(req) == _IOC_READ && (nr == _IOC_NR(EVIOCGPROP(0)) || nr == _IOC_NR(EVIOCGLED(0)) ||
                                       nr == _IOC_NR(EVIOCGSND(0)) || nr == _IOC_NR(EVIOCGSW(0))))
        return copy_bits(arg, len, nullptr, 0);
    errno = _IOC_TYPE(req) == 'E' && nr == _IOC_NR(EVIOCGUNIQ(0)) ? ENOENT : EINVAL;
    return -1;
}

// ---- the joystick device's answers

// The joystick device's answer to a question (JSIOC*): its name, its counts and what each number is.
static int joystick_ioctl(unsigned long req, void *arg)
{
    if (req == JSIOCGVERSION) {
        *(unsigned *)arg = JS_VERSION;
        return 0;
    }
    if (req == JSIOCGAXES) {
        *(unsigned char *)arg = NUM_PAD_AXES;
        return 0;
    }
    if (req == JSIOCGBUTTONS) {
        *(unsigned char *)arg = NUM_PAD_BUTTONS;
        return 0;
    }
    if (_IOC_TYPE(req) == 'j' && _IOC_NR(req) == _IOC_NR(JSIOCGNAME(0)))
        return copy_string(arg, _IOC_SIZE(req), PAD_NAME);
    if (_IOC_TYPE(req) == 'j' && _IOC_NR(req) == _IOC_NR(JSIOCGAXMAP)) {
        unsigned char *map = (unsigned char *)arg;
        memset(map, 0, _IOC_SIZE(req));
        for (int i = 0; i < NUM_PAD_AXES; i++)
            map[i] = (unsigned char)axes[i].code;
        return 0;
    }
    if (_IOC_TYPE(req) == 'j' && _IOC_NR(req) == _IOC_NR(JSIOCGBTNMAP)) {
        unsigned short *map = (unsigned short *)arg;
        memset(map, 0, _IOC_SIZE(req));
        for (int i = 0; i < NUM_PAD_BUTTONS; i++)
            map[i] = (unsigned short)buttons[i].code;
        return 0;
    }
    errno = EINVAL;
    return -1;
}

// The joystick device scales every axis onto -32767..32767 (linearly: the kernel's correction, less its flat zone).
static short joystick_value(int axis)
{
    const Axis &a = axes[axis];
    long span = (long)a.max - a.min;
    return (short)(((long)axis_value[axis] - a.min) * 65534 / span - 32767);
}

// ---- the reads

// Fill buf with the records of one step (or, first, the joystick device's report of every control).
static ssize_t serve_step(void *buf, size_t count, const Step *st)
{
    if (is_event_device) {
        input_event ev[2] = {};
        if (st->kind == STEP_BUTTON) {
            ev[0].type = EV_KEY;
            ev[0].code = (unsigned short)buttons[st->index].code;
        } else {
            ev[0].type = EV_ABS;
            ev[0].code = (unsigned short)axes[st->index].code;
        }
        ev[0].value = st->value;
        ev[1].type = EV_SYN;
        ev[1].code = SYN_REPORT;
        if (count < sizeof ev)
            return 0;
        memcpy(buf, ev, sizeof ev);
        return sizeof ev;
    }
    js_event ev[2 * MAX_PAD_CONTROLS] = {};
    int n = 0;
    if (!st) {
        for (int i = 0; i < NUM_PAD_BUTTONS; i++)
            ev[n++] = {0, (short)key_down[i], JS_EVENT_BUTTON | JS_EVENT_INIT, (unsigned char)i};
        for (int i = 0; i < NUM_PAD_AXES; i++)
            ev[n++] = {0, joystick_value(i), JS_EVENT_AXIS | JS_EVENT_INIT, (unsigned char)i};
    } else if (st->kind == STEP_BUTTON) {
        ev[n++] = {0, (short)st->value, JS_EVENT_BUTTON, (unsigned char)st->index};
    } else {
        ev[n++] = {0, joystick_value(st->index), JS_EVENT_AXIS, (unsigned char)st->index};
    }
    if (count < n * sizeof ev[0])
        return 0;
    memcpy(buf, ev, n * sizeof ev[0]);
    return (ssize_t)(n * sizeof ev[0]);
}

// One read of the device: the next step's records, or nothing (EAGAIN, as a device opened without
// blocking answers) to end SDL's round of reads.
static ssize_t pad_read(void *buf, size_t count)
{
    if (round_served || idle_left > 0) {
        if (!round_served)
            idle_left--;
        round_served = 0;
        errno = EAGAIN;
        return -1;
    }
    if (!is_event_device && !init_sent) {
        init_sent = 1;
        round_served = 1;
        return serve_step(buf, count, nullptr);
    }
    if (next_step == num_steps && fed_count > 0) {
        // A fed step, played as a script's is.
        static Step st;
        st = fed[fed_head];
        fed_head = (fed_head + 1) % MAX_FED;
        fed_count--;
        if (st.kind == STEP_BUTTON)
            key_down[st.index] = st.value;
        else
            axis_value[st.index] = st.value;
        round_served = 1;
        idle_left = QUIET_ROUNDS_AFTER_STEP;
        return serve_step(buf, count, &st);
    }
    if (next_step == num_steps) {
        if (!said_end) {
            said_end = 1;
            char line[96];
            snprintf(line, sizeof line, "fake pad: played to the end\nfake pad: %d opens while unplugged\n",
                     absent_opens.load());
            say(1, line);
        }
        errno = EAGAIN;
        return -1;
    }
    const Step &st = steps[next_step++];
    if (st.kind == STEP_IDLE) {
        idle_left = st.value - 1;
        errno = EAGAIN;
        return -1;
    }
    if (st.kind == STEP_UNPLUG) {
        // Pulled out: every descriptor open now is dead, and the next opens fail until it is back, at rest.
        plug_count++;
        plug_in_after(st.value);
        init_sent = 0;
        memset(key_down, 0, sizeof key_down);
        for (int i = 0; i < NUM_PAD_AXES; i++)
            axis_value[i] = axis_rest(i);
        errno = ENODEV;
        return -1;
    }
    if (st.kind == STEP_BUTTON)
        key_down[st.index] = st.value;
    else
        axis_value[st.index] = st.value;
    round_served = 1;
    // Rounds with nothing new after each step: SDL3 (under sdl2-compat) reads the device in more than one
    // round each time the game polls, and a press and its release read in one poll would never be seen.
    idle_left = QUIET_ROUNDS_AFTER_STEP;
    return serve_step(buf, count, &st);
}

// ---- steps fed while the program runs

// A program that plays by the pad itself (brote-autoplay --pad) finds these by dlsym and feeds steps as it
// decides them, in the words of a script's line; they are played after the script, at the script's pace.
// Take one step in a script line's words; 1 when it is one and there was room for it.
extern "C" int fake_pad_feed(const char *line)
{
    find_real_calls();
    char verb[16], what[16];
    int value = 0, words = sscanf(line, "%15s %15s %d", verb, what, &value);
    Step st;
    if ((!strcmp(verb, "press") || !strcmp(verb, "release")) && words == 2)
        st = {STEP_BUTTON, button_named(what), verb[0] == 'p'};
    else if (!strcmp(verb, "move") && words == 3)
        st = {STEP_AXIS, axis_named(what), value};
    else
        return 0;
    if (st.index < 0 || fed_count == MAX_FED)
        return 0;
    fed[(fed_head + fed_count++) % MAX_FED] = st;
    return 1;
}

// 1 while fed steps wait or their quiet rounds are still owed: what was fed has not all been read yet.
extern "C" int fake_pad_busy(void)
{
    return fed_count > 0 || idle_left > 0 || round_served;
}

// ---- the C library's calls, in front of the real ones

// Opening the device's path gives a descriptor of the pad (/dev/null underneath); any other passes on.
extern "C" int open(const char *path, int flags, ...)
{
    find_real_calls();
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (!device_path[0] || strcmp(path, device_path) != 0)
        return real_open(path, flags, mode);
    load_script();
    if (!first_open_done) {
        first_open_done = 1;
        if (absent_tenths > 0)
            plug_in_after(absent_tenths);
    }
    if (now_ns() < plug_at) {
        absent_opens++;
        errno = ENOENT;
        return -1;
    }
    int fd = real_open("/dev/null", (flags & ~O_ACCMODE) | O_RDWR);
    if (fd < 0)
        return fd;
    for (int i = 0; i < MAX_FAKE_FDS; i++)
        if (fake_fds[i] == 0) {
            fake_fds[i] = fd + 1;
            fd_plug[i] = plug_count;
            return fd;
        }
    real_close(fd);
    errno = EMFILE;
    return -1;
}

// No inotify instance where FAKE_PAD_NO_WATCH says so; otherwise the system's.
extern "C" int inotify_init1(int flags)
{
    find_real_calls();
    static int (*real_init1)(int) = (int (*)(int))dlsym(RTLD_NEXT, "inotify_init1");
    if (no_watch) {
        errno = EMFILE;
        return -1;
    }
    return real_init1(flags);
}

// The same for the older call.
extern "C" int inotify_init(void)
{
    return inotify_init1(0);
}

// A read of the pad plays the script; any other passes on.
extern "C" ssize_t read(int fd, void *buf, size_t count)
{
    find_real_calls();
    if (is_fake(fd) && is_dead(fd)) {
        errno = ENODEV;
        return -1;
    }
    return is_fake(fd) ? pad_read(buf, count) : real_read(fd, buf, count);
}

// Closing a descriptor of the pad forgets it.
extern "C" int close(int fd)
{
    find_real_calls();
    for (int &f : fake_fds)
        if (fd >= 0 && f == fd + 1)
            f = 0;
    return real_close(fd);
}

// A question to the pad is answered as its kind of device would; any other passes on.
extern "C" int ioctl(int fd, unsigned long req, ...) __THROW
{
    find_real_calls();
    va_list ap;
    va_start(ap, req);
    void *arg = va_arg(ap, void *);
    va_end(ap);
    if (!is_fake(fd))
        return real_ioctl(fd, req, arg);
    if (is_dead(fd)) {
        errno = ENODEV;
        return -1;
    }
    return is_event_device ? event_ioctl(req, arg) : joystick_ioctl(req, arg);
}
