// Load-time benchmark of the three resource sets: prints the wall-clock and CPU milliseconds of each
// load and release, and what decoding the zombie sheets once per record costs. Run it from the build
// directory (the music files are found there): brote-bench_sets [rounds]
#include "shell/shell.h"
#include "media/media.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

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

int main(int argc, char **argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (start_up() != 0) {
        fprintf(stderr, "bench_sets: cannot start SDL\n");
        return 1;
    }
    int rounds = argc > 1 ? atoi(argv[1]) : 20;
    if (rounds < 1)
        rounds = 1;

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
    SDL_Quit();
    return 0;
}
