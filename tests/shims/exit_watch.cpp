// A test shim preloaded into one of the game's programs: it says so on stderr when the process ends with
// SDL's audio device still open (a way out that skipped closing the sound), and, when BROTE_CLOSE_WINDOW
// is set, it closes the window as a player does: SDL hands the program a quit event once a window is up.
#include <dlfcn.h>
#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

static int audio_open;    // SDL_OpenAudio succeeded and nothing has closed the device since
static int window_up;     // a video mode is set: a quit event now means the window was closed
static int close_sent;    // the one quit event has been handed out

// The library's own routine of that name, the one this shim stands in front of.
template <typename Routine>
static Routine next_routine(Routine *slot, const char *name)
{
    if (!*slot)
        *slot = (Routine)dlsym(RTLD_NEXT, name);
    return *slot;
}

// The mixer opens the device through this call on either SDL 1.2 runtime.
extern "C" int SDL_OpenAudio(SDL_AudioSpec *desired, SDL_AudioSpec *obtained)
{
    static int (*real)(SDL_AudioSpec *, SDL_AudioSpec *);
    int status = next_routine(&real, "SDL_OpenAudio")(desired, obtained);
    if (status == 0)
        audio_open = 1;
    return status;
}

// The mixer's close.
extern "C" void SDL_CloseAudio(void)
{
    static void (*real)(void);
    next_routine(&real, "SDL_CloseAudio")();
    audio_open = 0;
}

// Shutting the audio subsystem down closes the device too.
extern "C" void SDL_QuitSubSystem(Uint32 flags)
{
    static void (*real)(Uint32);
    next_routine(&real, "SDL_QuitSubSystem")(flags);
    if (flags & SDL_INIT_AUDIO)
        audio_open = 0;
}

// So does shutting SDL down as a whole.
extern "C" void SDL_Quit(void)
{
    static void (*real)(void);
    next_routine(&real, "SDL_Quit")();
    audio_open = 0;
}

// Note when a window exists, so that the quit event comes as a close of it.
extern "C" SDL_Surface *SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags)
{
    static SDL_Surface *(*real)(int, int, int, Uint32);
    SDL_Surface *s = next_routine(&real, "SDL_SetVideoMode")(width, height, bpp, flags);
    if (s)
        window_up = 1;
    return s;
}

// Hand out the window's close once, when asked for, at the first poll after the window is up.
extern "C" int SDL_PollEvent(SDL_Event *ev)
{
    static int (*real)(SDL_Event *);
    if (window_up && !close_sent && getenv("BROTE_CLOSE_WINDOW")) {
        if (!ev)
            return 1;
        close_sent = 1;
        memset(ev, 0, sizeof *ev);
        ev->type = SDL_QUIT;
        return 1;
    }
    return next_routine(&real, "SDL_PollEvent")(ev);
}

// Runs as the process ends normally (exit or a return from main), before SDL's own libraries are
// finalised: a device still open here still has SDL's audio thread calling into them.
__attribute__((destructor)) static void check_audio_closed(void)
{
    static const char said[] = "exit_watch: the process ended with the audio device open\n";
    if (audio_open && write(2, said, sizeof said - 1) < 0) {
        // nowhere left to report it
    }
}
