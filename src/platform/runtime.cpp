// Which SDL 1.2 the program runs on, as the loaded libraries report it: the classic library, or
// sdl12-compat over SDL2, or over sdl2-compat over SDL3. Bug reports, the test passes and the benchmarks
// name a runtime by it, so a pass headed with a runtime's name really ran on that runtime.
#include "platform/platform.h"
#include <cstdio>

#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>

// SDL2's and SDL3's version calls, looked up in a library already loaded (never loading one).
typedef void (*Sdl2Version)(SDL_version *v);
typedef int (*Sdl3Version)(void);

// The named library's symbol when the process has that library loaded; null otherwise.
static void *loaded_symbol(const char *library, const char *symbol)
{
    void *h = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    if (!h)
        return nullptr;
    void *s = dlsym(h, symbol);
    dlclose(h);
    return s;
}
#endif

// The runtime's name and versions, for example "sdl12-compat 1.2.68 over SDL2 2.32.4".
const char *sdl_runtime(void)
{
    static char name[160];
    const SDL_version *v = SDL_Linked_Version();
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
    Sdl2Version sdl2 = (Sdl2Version)loaded_symbol("libSDL2-2.0.so.0", "SDL_GetVersion");
    Sdl3Version sdl3 = (Sdl3Version)loaded_symbol("libSDL3.so.0", "SDL_GetVersion");
    // The classic library is 1.2.15; sdl12-compat counts from 1.2.50. SDL2 may be loaded by another library
    // (the mixer's synthesizer) under the classic one, so only sdl12-compat is said to lie over it.
    if (sdl2 && v->patch >= 50) {
        SDL_version v2 = {};
        sdl2(&v2);
        int n = snprintf(name, sizeof name, "sdl12-compat %d.%d.%d over %s %d.%d.%d", v->major, v->minor, v->patch,
                         sdl3 ? "sdl2-compat" : "SDL2", v2.major, v2.minor, v2.patch);
        if (sdl3 && n > 0 && n < (int)sizeof name) {
            int v3 = sdl3();
            snprintf(name + n, sizeof name - n, " over SDL3 %d.%d.%d", v3 / 1000000, v3 / 1000 % 1000, v3 % 1000);
        }
        return name;
    }
#endif
    snprintf(name, sizeof name, "%s SDL %d.%d.%d", v->patch >= 50 ? "sdl12-compat" : "classic", v->major, v->minor,
             v->patch);
    return name;
}
