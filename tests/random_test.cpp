// The glibc generator that the browser build's rand() uses draws exactly the desktop C library's numbers.
#include <gtest/gtest.h>
#include <cstdlib>
#include "platform/platform.h"

TEST(GlibcRand, SameNumbersAsTheCLibrary)
{
    // Seeds: the unseeded start (1), 0 (taken as 1) and a large one.
    for (unsigned seed : {1u, 0u, 123456789u}) {
        srand(seed);
        glibc_srand(seed);
        for (int i = 0; i < 200000; i++) {
            int expected = rand();
            ASSERT_EQ(glibc_rand(), expected) << "seed " << seed << ", number " << i;
        }
    }
}
