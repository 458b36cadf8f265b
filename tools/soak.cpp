// The soak: plays every level in turn with random input (presses, holds, releases and storms of events at
// a player's rates), closing every screen that waits, for a given number of frames. Built again with the
// address and undefined-behaviour sanitizers as brote-soak-san, it reports any finding by aborting.
// Usage: brote-soak [--frames N] [--per-visit N] [--stream K]
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <getopt.h>
#include "game/game.h"
#include "shell/shell.h"
#include "media/media.h"

static unsigned long rng_state = 88172645463325252ul;   // xorshift; changed with --stream

static unsigned next_random(unsigned n)
{
    rng_state ^= rng_state << 13;
    rng_state ^= rng_state >> 7;
    rng_state ^= rng_state << 17;
    return (unsigned)(rng_state % n);
}

static std::deque<SDL_Event> pending;
static int empty_answers;
static long frames_total, frames_limit = 100000, visit_frames, per_visit = 4000;
static int visits[NUM_LEVELS + 1];

static void queue_button(int button, bool down)
{
    SDL_Event ev = {};
    ev.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    ev.jbutton.type = ev.type;
    ev.jbutton.button = (Uint8)button;
    pending.push_back(ev);
}

// Buttons a player presses, weighted toward the ones used all the time.
static const int common_buttons[] = {BTN_Y, BTN_Y, BTN_Y, BTN_B, BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT,
                                     BTN_VOL_UP, BTN_VOL_DOWN, BTN_SELECT, BTN_START, 1, 3, 5, 7, 10, 11, 12, 14};

static void on_frame(void)
{
    frames_total++;
    visit_frames++;
    empty_answers = 0;
    if (visit_frames >= per_visit || frames_total >= frames_limit) {
        SDL_Event q = {};
        q.type = SDL_QUIT;
        pending.push_back(q);
        return;
    }
    // Holds change every few frames, as a thumb on a stick does.
    if (next_random(8) == 0) {
        static const int held_buttons[] = {BTN_UP, BTN_DOWN, BTN_LEFT, BTN_RIGHT, BTN_B, BTN_Y};
        for (int b : held_buttons)
            set_button_held(b, next_random(3) == 0);
    }
    unsigned r = next_random(1000);
    if (r < 60) {
        int b = common_buttons[next_random(sizeof common_buttons / sizeof common_buttons[0])];
        if (b == BTN_START && next_random(20) != 0)
            b = BTN_Y;   // abandoning is rare
        queue_button(b, true);
        if (next_random(2))
            queue_button(b, false);
    } else if (r < 70) {
        static const int releases[] = {BTN_Y, BTN_B, BTN_UP, BTN_RIGHT};
        queue_button(releases[next_random(4)], false);
    } else if (r < 72) {
        // A storm: many events in one frame.
        for (int i = 0, n = 10 + next_random(40); i < n; i++)
            queue_button(common_buttons[next_random(12)], next_random(2));
    }
}

// Hand out what was queued; a screen that keeps asking gets the buttons that close every screen.
static int on_event(SDL_Event *ev)
{
    if (!pending.empty()) {
        *ev = pending.front();
        pending.pop_front();
        empty_answers = 0;
        return 1;
    }
    if (++empty_answers == 3) {
        queue_button(BTN_Y, true);
        queue_button(BTN_SELECT, true);
        queue_button(BTN_START, true);
        queue_button(BTN_Y, false);
    }
    return 0;
}

static const InputSource soak_source = {on_frame, on_event};

static const char SOAK_HELP[] =
    "Usage: brote-soak [OPTION]...\n"
    "Plays every level in turn with random input, headless, with the sanitizers watching.\n"
    "\n"
    "  --frames N      game-loop passes in all (default 100000)\n"
    "  --per-visit N   passes on one level before the next is visited (default 4000)\n"
    "  --stream K      another stream of random input (default 0)\n"
    "  -h, --help      show this help and exit\n";

// Read the command line; -1 to play, otherwise the exit status (help, or one line about what is wrong).
static int read_options(int argc, char **argv)
{
    static const struct option longs[] = {
        {"frames", required_argument, nullptr, 'f'}, {"per-visit", required_argument, nullptr, 'p'},
        {"stream", required_argument, nullptr, 's'}, {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        long v;
        switch (c) {
        case 'f':
            if (!number_option("brote-soak", "--frames", 1, 1000000000, &v))
                return 2;
            frames_limit = v;
            break;
        case 'p':
            if (!number_option("brote-soak", "--per-visit", 1, 1000000000, &v))
                return 2;
            per_visit = v;
            break;
        case 's':
            if (!number_option("brote-soak", "--stream", 0, 1000000000, &v))
                return 2;
            rng_state += (unsigned long)v * 0x9e3779b97f4a7c15ul;
            break;
        case 'h':
            fputs(SOAK_HELP, stdout);
            return 0;
        default:
            return bad_option("brote-soak", argv, c);
        }
    }
    return optind < argc ? stray_argument("brote-soak", argv[optind]) : -1;
}

int main(int argc, char **argv)
{
    int options = read_options(argc, argv);
    if (options >= 0)
        return options;
    int status = start_headless();
    if (status != 0)
        return status;
    set_input_source(&soak_source);
    printf("soak: playing %ld frames\n", frames_limit);
    fflush(stdout);
    // Visit the levels in play order, each from its own start routine, until the frames are played.
    for (int n = 1; frames_total < frames_limit; n = n % NUM_LEVELS + 1) {
        visit_frames = 0;
        pending.clear();
        queue_button(BTN_Y, true);
        start_level(n);
        visits[n]++;
        run_game_loop();
    }
    printf("soak: %ld frames, visits per level:", frames_total);
    for (int n = 1; n <= NUM_LEVELS; n++)
        printf(" %d", visits[n]);
    printf(", no findings\n");
    return shut_down(0);
}
