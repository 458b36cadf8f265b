// Load-time benchmark of the three resource sets: prints the milliseconds each load and release takes,
// and what decoding the zombie sheets once per record would cost. Run it from the build directory.
#include "shell/shell.h"
#include "media/media.h"
#include <cstdio>
#include <cstdlib>
#include <ctime>

// Wall-clock milliseconds from the monotonic clock.
static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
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

// Decode each zombie sheet once per record, 32 decodes in all, then release them.
static void zombies_one_decode_each(void)
{
    static const Asset *sheets[4] = {&IMG_ZOMBIE_A, &IMG_ZOMBIE_B, &IMG_ZOMBIE_C, &IMG_ZOMBIE_D};
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 8; k++)
            load_image(&zombie_arrays[i][k], sheets[i]->data, sheets[i]->size, 0, 255, 0);
    for (int i = 0; i < 4; i++)
        for (int k = 0; k < 8; k++)
            free_image(&zombie_arrays[i][k]);
}

// Time `rounds` calls of f and print the mean, the fastest and the slowest.
static void report(const char *what, void (*f)(void), void (*after)(void), int rounds)
{
    double total = 0, best = 1e9, worst = 0;
    for (int r = 0; r < rounds; r++) {
        double t0 = now_ms();
        f();
        double t = now_ms() - t0;
        if (after)
            after();
        total += t;
        best = t < best ? t : best;
        worst = t > worst ? t : worst;
    }
    printf("%-34s mean %8.2f ms   min %8.2f   max %8.2f   (%d rounds)\n", what, total / rounds, best, worst, rounds);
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
        s.load();
        snprintf(label, sizeof label, "release %s set", s.name);
        double t0 = now_ms();
        s.release();
        printf("%-34s once    %8.2f ms\n", label, now_ms() - t0);
    }
    report("zombies, 32 decodes + release", zombies_one_decode_each, nullptr, rounds);
    SDL_Quit();
    return 0;
}
