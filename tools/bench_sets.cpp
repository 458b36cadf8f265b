// Load-time benchmark of the three resource sets: prints the wall-clock and CPU milliseconds of each
// load and release, and what decoding the zombie sheets once per record costs. Run it from the build
// directory (the music files are found there): brote-bench_sets [--rounds N]
#include "shell/shell.h"
#include "media/media.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <getopt.h>

// Milliseconds on the given clock.
static double clock_ms(clockid_t id)
{
    struct timespec ts;
    clock_gettime(id, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// One set: its loader and releaser and a name to print.
struct SetBench {
    const char *name;
    void (*load)(void);
    void (*release)(void);
};

static const SetBench sets[] = {
    {"on foot", load_foot_set, free_foot_set},
    {"driving", load_driving_set, free_driving_set},
    {"boss", load_boss_set, free_boss_set},
};

// Decode each zombie sheet once per record, 32 decodes in all, as a set load without sharing would.
static void zombies_one_decode_each(void)
{
    static const Asset *sheets[4] = {&IMG_ZOMBIE_A, &IMG_ZOMBIE_B, &IMG_ZOMBIE_C, &IMG_ZOMBIE_D};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 8; k++)
            load_image(&zombie_arrays[i][k], sheets[i]->data, sheets[i]->size, 0, 255, 0);
}

// Release the 32 zombie pictures.
static void zombies_release(void)
{
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 8; k++)
            free_image(&zombie_arrays[i][k]);
}

// Time `rounds` calls of f (each followed, untimed, by after) and print mean and fastest, wall and CPU.
static void report(const char *what, void (*f)(void), void (*after)(void), int rounds)
{
    double wall = 0, cpu = 0, best_wall = 1e9, best_cpu = 1e9;
    for (int r = 0; r < rounds; r++) {
        end_if_stopped();
        double w0 = clock_ms(CLOCK_MONOTONIC), c0 = clock_ms(CLOCK_PROCESS_CPUTIME_ID);
        f();
        double w = clock_ms(CLOCK_MONOTONIC) - w0, c = clock_ms(CLOCK_PROCESS_CPUTIME_ID) - c0;
        if (after)
            after();
        wall += w;
        cpu += c;
        best_wall = w < best_wall ? w : best_wall;
        best_cpu = c < best_cpu ? c : best_cpu;
    }
    printf("%-30s wall mean %7.2f min %7.2f ms | cpu mean %7.2f min %7.2f ms  (%d rounds)\n", what, wall / rounds,
           best_wall, cpu / rounds, best_cpu, rounds);
}

static const char BENCH_HELP[] =
    "Usage: brote-bench_sets [--rounds N]\n"
    "Times loading and releasing the three resource sets, headless, and prints the milliseconds.\n"
    "Run it from the build folder, where the music files lie.\n"
    "\n"
    "  --rounds N   loads and releases of each set (default 20)\n"
    "  -h, --help   show this help and exit\n";

// Read the command line into rounds; -1 to run, otherwise the exit status.
static int read_options(int argc, char **argv, int *rounds)
{
    static const struct option longs[] = {
        {"rounds", required_argument, nullptr, 'r'}, {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        long v;
        if (c == 'r') {
            if (!number_option("brote-bench_sets", "--rounds", 1, 100000, &v))
                return 2;
            *rounds = (int)v;
        } else if (c == 'h') {
            fputs(BENCH_HELP, stdout);
            return 0;
        } else {
            return bad_option("brote-bench_sets", argv, c);
        }
    }
    return optind < argc ? stray_argument("brote-bench_sets", argv[optind]) : -1;
}

int main(int argc, char **argv)
{
    int rounds = 20;
    int options = read_options(argc, argv, &rounds);
    if (options >= 0)
        return options;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (start_up() != 0) {
        fprintf(stderr, "brote-bench_sets: cannot start SDL\n");
        return 1;
    }

    for (const SetBench &s : sets) {
        char label[64];
        snprintf(label, sizeof label, "load %s set", s.name);
        report(label, s.load, s.release, rounds);
        snprintf(label, sizeof label, "release %s set", s.name);
        s.load();
        report(label, s.release, s.load, rounds);
        s.release();
    }
    report("32 zombie pictures, 32 decodes", zombies_one_decode_each, zombies_release, rounds);
    return shut_down(0);
}
