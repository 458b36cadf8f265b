// The C library's rand() as glibc makes it, so that a build on another C library (the browser's) draws the
// same random numbers and the same input plays the same game there as on the desktop and the handheld.
#include "platform/platform.h"
#include <cstdint>

// glibc's additive feedback generator: 31 words of state, taps 3 apart, seeded by a Park-Miller walk.
static int32_t rand_state[31];
static int rand_front, rand_rear;
static int rand_seeded;

// Seed the generator as srand() does; 0 counts as 1, and an unseeded generator starts as if seeded with 1.
void glibc_srand(unsigned seed)
{
    int32_t word = seed ? (int32_t)seed : 1;
    rand_state[0] = word;
    for (int i = 1; i < 31; i++) {
        int32_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        rand_state[i] = word;
    }
    rand_front = 3;
    rand_rear = 0;
    rand_seeded = 1;
    for (int i = 0; i < 310; i++)
        glibc_rand();
}

// The next number from 0 to RAND_MAX, as glibc's rand() would give it.
int glibc_rand(void)
{
    if (!rand_seeded)
        glibc_srand(1);
    uint32_t v = (uint32_t)rand_state[rand_front] + (uint32_t)rand_state[rand_rear];
    rand_state[rand_front] = (int32_t)v;
    rand_front = (rand_front + 1) % 31;
    rand_rear = (rand_rear + 1) % 31;
    return (int)(v >> 1);
}
