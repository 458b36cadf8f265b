// The browser's platform layer: the screen is the page's canvas, the waits give the page its turn, the
// page can read how far the game has got and hold it at a pass, and rand() draws glibc's numbers.
#include "shell/platform.h"
#include "shell/shell.h"
#include "game/game.h"
#include <emscripten.h>

enum { IDLE_WAIT_MS = 10, HOLD_WAIT_MS = 10 };

static int idle_polls;     // empty polls since the last frame wait; more than one means a screen is waiting
static int idle_turns;     // turns given to the page by waiting screens, for the page to see them wait

// The screen is the canvas itself, 32 bits deep whatever is asked: drawing on any other surface would be
// read back from its canvas after every blit.
int open_screen(void)
{
    screen = SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE);
    SDL_WM_SetCaption("Brote", "Brote");
    return screen != nullptr;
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

// Tell the page where the game is: the pass, the level, how often a screen has waited, and whether it holds.
static void publish_state(int held)
{
    EM_ASM({ Module.broteState = ({frames: $0, level: $1, idle: $2, held: $3}); }, frame_count, level, idle_turns,
           held);
}

// A frame's wait. The page may ask to hold the game once it reaches a pass (Module.broteHoldAt), so
// that what the canvas shows stays put, for screenshots and tests, until it moves the mark on.
void web_wait(int ms)
{
    idle_polls = 0;
    publish_state(0);
    if (EM_ASM_INT({ return Module.broteHoldAt <= $0 ? 1 : 0; }, frame_count)) {
        publish_state(1);
        while (EM_ASM_INT({ return Module.broteHoldAt <= $0 ? 1 : 0; }, frame_count))
            emscripten_sleep(HOLD_WAIT_MS);
        publish_state(0);
    }
    emscripten_sleep(ms);
}

// The queue is empty. A game-loop pass meets this once before its wait; a screen that asks again is
// waiting for a button, and the page must run to deliver one.
void web_idle(void)
{
    if (++idle_polls < 2)
        return;
    idle_turns++;
    publish_state(0);
    emscripten_sleep(IDLE_WAIT_MS);
}

// The browser's C library draws other random numbers than glibc; the game draws glibc's everywhere.
extern "C" int rand(void)
{
    return glibc_rand();
}
