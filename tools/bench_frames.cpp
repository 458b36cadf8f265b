// Frame benchmark: replays a recording headless and measures each game-loop pass from outside the game,
// through the library calls it makes: heap allocations (this program stands in for malloc) and the
// frames it presents; run under callgrind, it also has one cost dump made per pass, labelled with the
// level kind, so scripts/bench-frames.sh can print instructions per frame. With --sets it loads each
// resource set a few times instead, and with --present it shows screenfuls through the real video
// driver, to measure the present at the display's scale and depth: N that each differ from the last at
// every pixel, then N that do not differ; each load or run of presents is a dump. With --hold it replays a
// recording in the real window as fast as it goes and holds the picture of one pass there, for capturing
// the window (the benchmark compares the two SDL 1.2 runtimes' windows with it).
// Usage: brote-bench_frames FILE [--passes OUT | --hold PASS] | --sets N | --present N [--scale F --depth B]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <getopt.h>
#include <malloc.h>
#include <pthread.h>
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(label) ((void)(label))
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#endif

// ---------------------------------------------------------------- the heap, watched

static unsigned long allocations;    // blocks handed out to the game's thread since the start
static long heap_now, heap_peak;      // usable bytes in use by all threads, and the most there ever were
static pthread_t game_thread;         // the mixer's thread decodes music and allocates at its own pace

extern "C" void *__libc_malloc(size_t n);
extern "C" void *__libc_calloc(size_t n, size_t size);
extern "C" void *__libc_realloc(void *p, size_t n);
extern "C" void *__libc_memalign(size_t align, size_t n);
extern "C" void __libc_free(void *p);

// Count a block that was handed out and follow the bytes in use.
static void *note_block(void *p)
{
    if (p) {
        if (pthread_equal(pthread_self(), game_thread))
            allocations++;
        heap_now += (long)malloc_usable_size(p);
        if (heap_now > heap_peak)
            heap_peak = heap_now;
    }
    return p;
}

// Forget a block that is given back.
static void forget_block(void *p)
{
    if (p)
        heap_now -= (long)malloc_usable_size(p);
}

// The C library's allocator, counted: every library the game uses allocates through these.
extern "C" void *malloc(size_t n) noexcept
{
    return note_block(__libc_malloc(n));
}

extern "C" void *calloc(size_t n, size_t size) noexcept
{
    return note_block(__libc_calloc(n, size));
}

extern "C" void *realloc(void *p, size_t n) noexcept
{
    forget_block(p);
    void *q = __libc_realloc(p, n);
    if (!q && p && n) {
        heap_now += (long)malloc_usable_size(p);   // the old block stays
        return q;
    }
    return note_block(q);
}

extern "C" void *memalign(size_t align, size_t n) noexcept
{
    return note_block(__libc_memalign(align, n));
}

extern "C" int posix_memalign(void **out, size_t align, size_t n) noexcept
{
    void *p = note_block(__libc_memalign(align, n));
    if (!p)
        return 12;   // ENOMEM
    *out = p;
    return 0;
}

extern "C" void *aligned_alloc(size_t align, size_t n) noexcept
{
    return note_block(__libc_memalign(align, n));
}

extern "C" void free(void *p) noexcept
{
    forget_block(p);
    __libc_free(p);
}

// ---------------------------------------------------------------- the frames presented

static unsigned long flips;   // frames shown: one per play pass, one more for every waiting screen drawn

// SDL's flip, counted on the way through.
extern "C" int SDL_Flip(SDL_Surface *s)
{
    static int (*real_flip)(SDL_Surface *) = (int (*)(SDL_Surface *))dlsym(RTLD_NEXT, "SDL_Flip");
    flips++;
    return real_flip(s);
}

// ---------------------------------------------------------------- passes of the replay

// What a pass looked like when it began.
struct PassStart {
    int level, quit;
    unsigned long allocations, flips;
};

// Figures of one level kind.
struct KindFigures {
    const char *name;
    int kind;
    long frames;
    unsigned long allocations, most_allocations;
};
static KindFigures kinds[] = {
    {"on foot", FOOT_LEVELS, 0, 0, 0},
    {"driving", DRIVING_LEVELS, 0, 0, 0},
    {"boss", BOSS_LEVEL, 0, 0, 0},
};

static PassStart pass_start;
static int passes;
static long other_passes;          // passes that changed level, ended play or showed a waiting screen
static FILE *passes_file;          // one line per pass, when asked for

// The short name of a level kind, for labels.
static const char *kind_name(int kind)
{
    for (const KindFigures &k : kinds)
        if (k.kind == kind)
            return k.name;
    return "none";
}

// The pass that began at pass_start has ended: file it, and have callgrind cut its costs off here.
// A play frame is a pass that starts and ends on the same level with play going on and shows one frame.
static void close_pass(const char *why)
{
    int kind = level_kind(pass_start.level);
    int play = level == pass_start.level && !quit_play && !pass_start.quit && flips - pass_start.flips == 1;
    unsigned long made = allocations - pass_start.allocations;
    if (play) {
        for (KindFigures &k : kinds)
            if (k.kind == kind) {
                k.frames++;
                k.allocations += made;
                if (made > k.most_allocations)
                    k.most_allocations = made;
            }
    } else {
        other_passes++;
    }
    char label[96];
    snprintf(label, sizeof label, "%s %d kind %s %s allocs %lu", why, passes, kind_name(kind),
             play ? "play" : "other", made);
    if (passes_file)
        fprintf(passes_file, "%s\n", label);
    CALLGRIND_DUMP_STATS_AT(label);
}

// Every replayed pass: the one before it has just ended.
static void on_pass(int frame)
{
    if (frame == 1) {
        char label[64];
        snprintf(label, sizeof label, "startup 0 kind none other allocs %lu", allocations);
        if (passes_file)
            fprintf(passes_file, "%s\n", label);
        CALLGRIND_DUMP_STATS_AT(label);
    } else {
        close_pass("pass");
    }
    passes = frame;
    pass_start = {level, quit_play, allocations, flips};
}

// The game no longer follows the recording.
static void lost(void)
{
    fprintf(stderr, "bench_frames: the game left the recording at pass %d\n", replay_frames());
    exit(shut_down(1));
}

// Start the game without sound or frame waits and a recording to replay: -1 when it is ready, else the
// exit status (the sound and SDL already closed, as every way out must).
static int start_replaying(const char *path)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int status = start_up();
    if (status != 0)
        return status;
    set_real_time(0);
    if (replay_start(path) != 0) {
        fprintf(stderr, "brote-bench_frames: %s: %s\n", path, replay_problem());
        return shut_down(2);
    }
    return -1;
}

// Replay a recording and print the figures this program sees itself.
static int bench_replay(const char *path, const char *passes_path)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (passes_path && !(passes_file = fopen(passes_path, "w"))) {
        fprintf(stderr, "brote-bench_frames: cannot write %s: %s\n", passes_path, strerror(errno));
        return 2;
    }
    int status = start_replaying(path);
    if (status >= 0)
        return status;
    set_replay_frame_hook(on_pass);
    set_replay_lost_hook(lost);
    run_main_cycle();
    close_pass("last");
    if (passes_file && (ferror(passes_file) | fclose(passes_file))) {
        fprintf(stderr, "brote-bench_frames: could not write all of %s\n", passes_path);
        return shut_down(1);
    }

    printf("passes %d (play frames by kind below; %ld others: start-up, level changes, screens, the end)\n", passes,
           other_passes);
    printf("%-8s %7s %17s %6s\n", "kind", "frames", "allocs per frame", "most");
    for (const KindFigures &k : kinds)
        printf("%-8s %7ld %17.2f %6lu\n", k.name, k.frames, k.frames ? (double)k.allocations / k.frames : 0.0,
               k.most_allocations);
    printf("whole replay: %lu allocations, %.2f per pass\n", allocations, (double)allocations / passes);
    printf("heap peak: %ld bytes (%.2f MB)\n", heap_peak, heap_peak / 1e6);
    printf("end frames %d hash %08x\n", replay_frames(), game_state_hash());
    return shut_down(replay_finished() ? 0 : 1);
}

// ---------------------------------------------------------------- a pass held in the window

static int hold_pass;   // the pass whose start the replay stops at, the frame before it on the window

// At the pass to hold: say so, then keep the window as it is (drawn again when exposed) until a signal.
static void hold_here(int frame)
{
    if (frame != hold_pass)
        return;
    printf("holding at pass %d hash %08x\n", frame, game_state_hash());
    fflush(stdout);
    for (;;) {
        SDL_Event ev, out;
        while (SDL_PollEvent(&ev))
            translate_event(&ev, &out);
        end_if_stopped();
        SDL_Delay(20);
    }
}

// Replay a recording in the real window, without the frame waits, up to the pass to hold.
static int bench_hold(const char *path, int pass)
{
    int status = start_replaying(path);
    if (status >= 0)
        return status;
    hold_pass = pass;
    set_replay_frame_hook(hold_here);
    set_replay_lost_hook(lost);
    run_main_cycle();
    fprintf(stderr, "brote-bench_frames: the recording ended before pass %d\n", pass);
    return shut_down(1);
}

// ---------------------------------------------------------------- set loads

// Milliseconds on the process's CPU clock.
static double cpu_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// One resource set: its loader and releaser and a name to print.
struct SetLoad {
    const char *name;
    void (*load)(void);
    void (*release)(void);
};
static const SetLoad set_loads[] = {
    {"on foot", load_foot_set, free_foot_set},
    {"driving", load_driving_set, free_driving_set},
    {"boss", load_boss_set, free_boss_set},
};

// Load and release each set `times` times; every load is a dump of its own.
static int bench_sets(int times)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int status = start_up();
    if (status != 0)
        return status;
    for (const SetLoad &s : set_loads) {
        double best = 1e9, sum = 0;
        for (int i = 0; i < times; i++) {
            end_if_stopped();
            CALLGRIND_ZERO_STATS;
            double c0 = cpu_ms();
            s.load();
            double c = cpu_ms() - c0;
            char label[64];
            snprintf(label, sizeof label, "load %s", s.name);
            CALLGRIND_DUMP_STATS_AT(label);
            s.release();
            sum += c;
            best = c < best ? c : best;
        }
        printf("load %-8s cpu mean %6.2f ms, least %6.2f ms (%d loads)\n", s.name, sum / times, best, times);
    }
    return shut_down(0);
}

// ---------------------------------------------------------------- the present

// Show a full screen picture `times` times through the real video driver, or with a window of the given
// factor and depth made by SDL's dummy driver; callgrind gets the cost as one dump.
static int bench_present(int times, int factor, int bpp)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (factor > 0)
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    int status = start_up();
    if (status != 0)
        return status;
#ifndef BROTE_HANDHELD
    if (factor > 0 && !open_window(factor, bpp)) {
        fprintf(stderr, "bench_frames: no %d-bit window at factor %d\n", bpp, factor);
        return shut_down(2);
    }
#else
    (void)bpp;
    if (factor > 0) {
        fprintf(stderr, "bench_frames: the handheld has no window but its screen\n");
        return shut_down(2);
    }
#endif
    Sprite picture = {};
    load_image(&picture, IMG_BRIEFING.data, IMG_BRIEFING.size, NO_KEY);
    draw_image(&picture, 0, 0);
    free_image(&picture);
    present_screen();   // the first present may set up conversions; it is not counted
    SDL_Surface *window = SDL_GetVideoSurface();
    // Every pixel changes before each present (the picture and its inverse in turn), so each one draws
    // the whole window; then the same number of presents of a picture that did not change.
    static const char *const kinds[] = {"whole", "unchanged"};
    double each[2];
    for (int k = 0; k < 2; k++) {
        double c = 0;
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < times; i++) {
            end_if_stopped();
            if (k == 0) {
                CALLGRIND_TOGGLE_COLLECT;
                for (int y = 0; y < 240; y++) {
                    Uint16 *row = (Uint16 *)((Uint8 *)screen->pixels + y * screen->pitch);
                    for (int x = 0; x < 320; x++)
                        row[x] = (Uint16)~row[x];
                }
                CALLGRIND_TOGGLE_COLLECT;
            }
            double c0 = cpu_ms();
            present_screen();
            c += cpu_ms() - c0;
        }
        char label[64];
        snprintf(label, sizeof label, "present %s %d", kinds[k], times);
        CALLGRIND_DUMP_STATS_AT(label);
        each[k] = c / times;
    }
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);
    printf("present: %s driver, scale %d, window %dx%d at %d bits per pixel, %d presents, cpu %.3f ms each "
           "(every pixel changed), %.3f ms each (none changed)\n",
           driver, screen_scale(), window ? window->w : 0, window ? window->h : 0,
           window ? window->format->BitsPerPixel : 0, times, each[0], each[1]);
    return shut_down(0);
}

static const char BENCH_HELP[] =
    "Usage: brote-bench_frames FILE [--passes OUT | --hold PASS]\n"
    "       brote-bench_frames --sets N\n"
    "       brote-bench_frames --present N [--scale F --depth B]\n"
    "Replays a recording headless and prints the heap allocations per play frame by level kind and the\n"
    "heap peak; under callgrind each pass is also a cost dump of its own (scripts/bench-frames.sh reads\n"
    "them). Run it from the build folder, where the font lies.\n"
    "\n"
    "  --passes OUT  write one line per pass: its kind, whether it was a play frame, its allocations\n"
    "  --hold PASS   replay in the real window instead, without waits, and hold the frame shown at the start\n"
    "                of pass PASS there (it prints \"holding at pass PASS\") until stopped by a signal\n"
    "  --sets N      load and release each resource set N times instead, a dump per load\n"
    "  --present N   present N screenfuls through the video driver instead, each differing from the last\n"
    "                at every pixel, then N unchanged ones: a dump for each run\n"
    "  --scale F     with --present: a window of SDL's dummy driver at factor F ...\n"
    "  --depth B     ... and B bits per pixel (15, 16, 24 or 32), instead of the real display\n"
    "  -h, --help    show this help and exit\n";

// What the command line asks for.
struct BenchOptions {
    const char *path, *passes_path;
    int present_times, set_times, factor, bpp, hold;
};

// Read the command line; -1 to run, otherwise the exit status.
static int read_options(int argc, char **argv, BenchOptions *o)
{
    static const struct option longs[] = {
        {"passes", required_argument, nullptr, 'p'}, {"sets", required_argument, nullptr, 's'},
        {"present", required_argument, nullptr, 'n'}, {"scale", required_argument, nullptr, 'f'},
        {"depth", required_argument, nullptr, 'b'}, {"hold", required_argument, nullptr, 'H'},
        {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0},
    };
    static const char PROG[] = "brote-bench_frames";
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        long v = 0;
        if (c == 'p') {
            o->passes_path = optarg;
        } else if (c == 's' || c == 'n' || c == 'f') {
            if (!number_option(PROG, c == 's' ? "--sets" : c == 'n' ? "--present" : "--scale", 1, 100000, &v))
                return 2;
            (c == 's' ? o->set_times : c == 'n' ? o->present_times : o->factor) = (int)v;
        } else if (c == 'H') {
            if (!number_option(PROG, "--hold", 2, 1000000, &v))
                return 2;
            o->hold = (int)v;
        } else if (c == 'b') {
            if (!number_option(PROG, "--depth", 15, 32, &v))
                return 2;
            if (v != 15 && v != 16 && v != 24 && v != 32)
                return bad_value(PROG, "--depth", optarg, "15, 16, 24 or 32");
            o->bpp = (int)v;
        } else if (c == 'h') {
            fputs(BENCH_HELP, stdout);
            return 0;
        } else {
            return bad_option(PROG, argv, c);
        }
    }
    if (!o->factor != !o->bpp) {
        fprintf(stderr, "%s: --scale and --depth go together\n", PROG);
        return 2;
    }
    if (o->set_times || o->present_times)
        return optind < argc ? stray_argument(PROG, argv[optind]) : -1;
    if (optind == argc) {
        fprintf(stderr, "%s: which recording? %s --help shows how\n", PROG, PROG);
        return 2;
    }
    if (optind + 1 < argc)
        return stray_argument(PROG, argv[optind + 1]);
    o->path = argv[optind];
    return -1;
}

int main(int argc, char **argv)
{
    game_thread = pthread_self();
    BenchOptions o = {};
    int options = read_options(argc, argv, &o);
    if (options >= 0)
        return options;
    if (o.present_times > 0)
        return bench_present(o.present_times, o.factor, o.bpp);
    if (o.set_times > 0)
        return bench_sets(o.set_times);
    if (o.hold > 0)
        return bench_hold(o.path, o.hold);
    return bench_replay(o.path, o.passes_path);
}
