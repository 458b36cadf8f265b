// The browser's platform layer: the screen is the page's canvas, the waits give the page its turn, the
// page can read how far the game has got and hold it at a pass, and rand() draws glibc's numbers.
#include "platform/platform.h"
#include <emscripten.h>

enum { IDLE_WAIT_MS = 10, HOLD_WAIT_MS = 10 };

static int idle_polls;     // empty polls in a row since the last frame wait or button; three mean a screen waits
static int idle_turns;     // turns given to the page by waiting screens, for the page to see them wait
static double woke_at;     // when the last frame wait ended, in milliseconds
static double work_ms;     // the game's own time in the last pass: from the end of one frame wait to the next
static double pass_total, work_total;   // sums over the passes timed, wait included, holds left out
static int passes_timed;
static int screen_between;                  // a screen waited since the last frame wait: that pass is not timed
static SDL_Surface *screen;                 // the canvas the game draws on
static const int32_t *frames_seen, *level_seen;   // the game's pass and level, for the page

// The screen is the canvas itself, 32 bits deep whatever is asked: drawing on any other surface would be
// read back from its canvas after every blit.
SDL_Surface *open_screen(const unsigned char *icon, int icon_size)
{
    (void)icon;   // the page has its own icon
    (void)icon_size;
    screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    SDL_WM_SetCaption("Brote", "Brote");
    return screen;
}

// Where the game counts its passes and keeps its level, for the page to read.
void watch_progress(const int32_t *frames, const int32_t *level)
{
    frames_seen = frames;
    level_seen = level;
}

// The game's pass count as last counted; 0 before the game tells where it keeps it.
static int32_t passes_seen(void)
{
    return frames_seen ? *frames_seen : 0;
}

// The canvas shows what is drawn on it; the page scales it.
void present_screen(void)
{
    SDL_Flip(screen);
}

// The page scales the canvas, not the game.
int screen_scale(void)
{
    return 1;
}

// Tell the page where the game is: the pass, the level, how often a screen has waited, whether it holds,
// and the time that the passes took and worked, summed in milliseconds.
static void publish_state(int held)
{
    EM_ASM({ Module.broteState = ({frames: $0, level: $1, idle: $2, held: $3, timed: $4, pass: $5, work: $6}); },
           passes_seen(), level_seen ? *level_seen : 0, idle_turns, held, passes_timed, pass_total, work_total);
}

// A frame's wait. The page may ask to hold the game once it reaches a pass (Module.broteHoldAt), so
// that what the canvas shows stays put, for screenshots and tests, until it moves the mark on.
void web_wait(int ms)
{
    idle_polls = 0;
    double start = emscripten_get_now(), held_ms = 0;
    work_ms = start - woke_at;
    publish_state(0);
    if (EM_ASM_INT({ return Module.broteHoldAt <= $0 ? 1 : 0; }, passes_seen())) {
        publish_state(1);
        while (EM_ASM_INT({ return Module.broteHoldAt <= $0 ? 1 : 0; }, passes_seen()))
            emscripten_sleep(HOLD_WAIT_MS);
        held_ms = emscripten_get_now() - start;
        publish_state(0);
    }
    emscripten_sleep(ms);
    double now = emscripten_get_now();
    if (woke_at > 0 && !screen_between) {
        pass_total += now - woke_at - held_ms;
        work_total += work_ms;
        passes_timed++;
    }
    woke_at = now;
    screen_between = 0;
}

// The queue is empty. A game-loop pass meets this once before its wait, and a screen that closes once
// more before its caller's next poll; a third empty poll in a row comes from a screen that waits for a
// button, drawn, and the page must run to deliver one.
void web_idle(void)
{
    if (++idle_polls < 3)
        return;
    idle_turns++;
    screen_between = 1;
    publish_state(0);
    emscripten_sleep(IDLE_WAIT_MS);
}

// A button reached the game: the empty polls start again from none.
void web_took_button(void)
{
    idle_polls = 0;
}

// The page's font is baked into the program: the size picks it.
TTF_Font *open_game_font(int size)
{
    return TTF_OpenFont("gothic.ttf", size);
}

// The music is packed into the page's data under musica/.
Mix_Music *open_music(const char *name)
{
    return Mix_LoadMUS(name);
}

// The browser's C library draws other random numbers than glibc; the game draws glibc's everywhere.
extern "C" int rand(void)
{
    return glibc_rand();
}
