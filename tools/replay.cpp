// Plays a recording of input back through the game and prints a hash of the game state every N passes
// and at the end, so two runs (or two machines) can be compared line by line. With --screens it prints
// instead a running hash of the screen as every pass found it (and as the game left it at the end).
// Usage: brote-replay FILE [--every N] [--screens]; --help for more
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

static int every = 500;
static int speed = SPEED_FULL;             // --speed: the game's speed, as the settings set it
static int real_time;                      // --real-time: the passes wait as the game's do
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
    exit(shut_down(1));
}

static const char REPLAY_HELP[] =
    "Usage: brote-replay FILE [--every N] [--screens] [--language L] [--speed S] [--real-time]\n"
    "Plays a recording of input back through the game, headless, and prints a hash of the game state\n"
    "every N passes and at the end. Exit status 0 when the whole recording was played.\n"
    "\n"
    "  --every N   passes between two hashes (default 500)\n"
    "  --screens   print a running hash of every screen the passes found instead of the state hashes\n"
    "  --language L  show the game in language L (es, en; auto, the default: the locale's, as the game);\n"
    "              the state hashes are the same in every language, the screens are not\n"
    "  --speed S   play at the game speed S (50 to 100, in steps of 10): the hashes are the same at any\n"
    "  --real-time wait between passes as the game does (at --speed), to time a replay against the clock\n"
    "  -h, --help  show this help and exit\n";

static int wanted_language = LANGUAGE_AUTO;   // --language

// Read the command line into path and every; -1 to play, otherwise the exit status.
static int read_options(int argc, char **argv, const char **path)
{
    static const struct option longs[] = {
        {"every", required_argument, nullptr, 'e'}, {"screens", no_argument, nullptr, 's'},
        {"language", required_argument, nullptr, 'L'}, {"help", no_argument, nullptr, 'h'},
        {"speed", required_argument, nullptr, 'S'}, {"real-time", no_argument, nullptr, 'R'}, {nullptr, 0, nullptr, 0},
    };
    opterr = 0;
    for (int c; (c = getopt_long(argc, argv, ":h", longs, nullptr)) != -1;) {
        long v;
        if (c == 'e') {
            if (!number_option("brote-replay", "--every", 1, 1000000000, &v))
                return 2;
            every = (int)v;
        } else if (c == 's') {
            screens = 1;
        } else if (c == 'S') {
            if (!parse_number(optarg, SPEED_SLOWEST, SPEED_FULL, &v) || v % SPEED_STEP != 0)
                return bad_value("brote-replay", "--speed", optarg, "a step of 10 from 50 to 100");
            speed = (int)v;
        } else if (c == 'R') {
            real_time = 1;
        } else if (c == 'L') {
            if (!language_option("brote-replay", optarg, &wanted_language))
                return 2;
        } else if (c == 'h') {
            fputs(REPLAY_HELP, stdout);
            return 0;
        } else {
            return bad_option("brote-replay", argv, c);
        }
    }
    if (optind == argc) {
        fprintf(stderr, "brote-replay: which recording? brote-replay --help shows how\n");
        return 2;
    }
    if (optind + 1 < argc)
        return stray_argument("brote-replay", argv[optind + 1]);
    *path = argv[optind];
    return -1;
}

int main(int argc, char **argv)
{
    const char *path = nullptr;
    int options = read_options(argc, argv, &path);
    if (options >= 0)
        return options;
    int status = start_headless();
    if (status != 0)
        return status;
    choose_language(wanted_language);
#ifndef BROTE_HANDHELD
    game_speed = speed;
#endif
    set_real_time(real_time);
    if (replay_start(path) != 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], path, replay_problem());
        return shut_down(2);
    }
    set_replay_frame_hook(print_hash);
    set_replay_lost_hook(lost);
    run_main_cycle();
    if (screens)
        screen_sum = hash_screen(screen_sum);
    printf("end frames %d %s %08x\n", replay_frames(), screens ? "screens" : "hash", current_hash());
    return shut_down(replay_finished() ? 0 : 1);
}
