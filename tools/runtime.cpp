// Prints which SDL 1.2 runtime the program loads, as its libraries report it (test.sh names each pass of
// the suite by it; the benchmark names its columns by it). Opens no window.
#include <cstdio>
#include "platform/platform.h"

static const char RUNTIME_HELP[] =
    "Usage: brote-runtime\n"
    "Prints the SDL 1.2 runtime the game would run on here (the classic library, or sdl12-compat and what\n"
    "lies under it), as the loaded libraries report it; LD_LIBRARY_PATH chooses among those installed.\n"
    "\n"
    "  -h, --help   show this help and exit\n";

int main(int argc, char **argv)
{
    int options = help_only_options("brote-runtime", argc, argv, RUNTIME_HELP, 0);
    if (options >= 0)
        return options;
    // Starting SDL with no subsystem loads whatever lies under sdl12-compat, and opens no device.
    if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0) {
        fprintf(stderr, "brote-runtime: SDL did not start: %s\n", SDL_GetError());
        return shut_down(1);
    }
    printf("%s\n", sdl_runtime());
    return shut_down(0);
}
