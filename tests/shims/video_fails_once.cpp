// A test shim preloaded into one of the game's programs: SDL's first attempt at the display fails, as a
// busy X server now and then refuses a connection; every later attempt goes through.
#include <dlfcn.h>
#include <SDL.h>

static int attempts;

// SDL's own routine, called by SDL_Init and again by SDL_SetVideoMode when video is not up.
extern "C" int SDL_VideoInit(const char *driver_name, Uint32 flags)
{
    static int (*real_init)(const char *, Uint32);
    if (!real_init)
        real_init = (int (*)(const char *, Uint32))dlsym(RTLD_NEXT, "SDL_VideoInit");
    if (attempts++ == 0) {
        SDL_SetError("the display refused the first attempt");
        return -1;
    }
    return real_init(driver_name, flags);
}
