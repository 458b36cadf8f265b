// Plays a recording of input back through the game and prints a hash of the game state every N passes
// and at the end, so two runs (or two machines) can be compared line by line. With --screens it prints
// instead a running hash of the screen as every pass found it (and as the game left it at the end).
// Usage: brote-replay FILE [--every N] [--screens]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

static int every = 500;
static int screens;                        // print the screen hashes instead of the state hashes
static uint32_t screen_sum = 2166136261u;  // every screen seen so far

// The hash this run prints: the game state's, or the running hash of the screens.
static uint32_t current_hash(void)
{
    return screens ? screen_sum : game_state_hash();
}

static void print_hash(int frame)
{
    if (screens)
        screen_sum = hash_screen(screen_sum);
    if (frame % every == 0) {
        printf("frame %d %s %08x\n", frame, screens ? "screens" : "hash", current_hash());
        fflush(stdout);
    }
}

// The game no longer follows the recording: report where, and stop.
static void lost(void)
{
    printf("lost frames %d %s %08x\n", replay_frames(), screens ? "screens" : "hash", current_hash());
    exit(1);
}

int main(int argc, char **argv)
{
    const char *path = nullptr;
    for (int i = 1; i < argc; i++) {
        if (!strcmp(argv[i], "--every") && i + 1 < argc)
            every = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--screens"))
            screens = 1;
        else if (!path)
            path = argv[i];
    }
    if (!path || every <= 0) {
        fprintf(stderr, "usage: %s FILE [--every N] [--screens]\n", argv[0]);
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int status = start_up();
    if (status != 0)
        return status;
    set_real_time(0);
    if (replay_start(path) != 0) {
        fprintf(stderr, "%s: not a recording this game can play\n", path);
        return 2;
    }
    set_replay_frame_hook(print_hash);
    set_replay_lost_hook(lost);
    run_main_cycle();
    if (screens)
        screen_sum = hash_screen(screen_sum);
    printf("end frames %d %s %08x\n", replay_frames(), screens ? "screens" : "hash", current_hash());
    int finished = replay_finished();
    TTF_Quit();
    SDL_Quit();
    return finished ? 0 : 1;
}
