// Stop signals against every place the game waits and against the tools: each run is a real process,
// signalled once it says where it is, and must end promptly by that signal and say so.
#include <gtest/gtest.h>
#include <csignal>
#include <string>
#include "process.h"

namespace {

struct SignalCase {
    std::vector<std::string> args;   // program (in the build folder) and its arguments
    const char *ready;               // what it prints once it is where the signal should find it
    int sig;
    const char *name;
};

TEST(Signals, EndEveryScreenAndToolPromptly)
{
    const std::string playthrough = std::string(BROTE_SOURCE_DIR) + "/tests/data/playthrough.brec";
    const SignalCase cases[] = {
        {{"brote-show", "menu"}, "waiting in menu", SIGTERM, "SIGTERM"},
        {{"brote-show", "help"}, "waiting in help", SIGINT, "SIGINT"},
        {{"brote-show", "briefing"}, "waiting in briefing", SIGHUP, "SIGHUP"},
        {{"brote-show", "play"}, "waiting in play", SIGTERM, "SIGTERM"},
        {{"brote-show", "pause"}, "waiting in pause", SIGINT, "SIGINT"},
        {{"brote-show", "stage_clear"}, "waiting in stage_clear", SIGHUP, "SIGHUP"},
        {{"brote-show", "game_over"}, "waiting in game_over", SIGTERM, "SIGTERM"},
        {{"brote-show", "ending"}, "waiting in ending", SIGINT, "SIGINT"},
        {{"brote-replay", playthrough, "--every", "1"}, "frame 1 hash", SIGTERM, "SIGTERM"},
        {{"brote-autoplay"}, "level 1 frames", SIGINT, "SIGINT"},
        {{"brote-soak", "--frames", "100000000"}, "soak: playing", SIGHUP, "SIGHUP"},
    };
    for (const SignalCase &c : cases) {
        proc::Spec spec;
        spec.argv = c.args;
        spec.argv[0] = proc::build_dir() + "/" + c.args[0];
        spec.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
        spec.cwd = proc::build_dir();
        spec.ready = c.ready;
        spec.stop = c.sig;
        proc::Run r = proc::run(spec);
        std::string what = c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "") + " and " + c.name;
        ASSERT_TRUE(r.ready) << what << ": " << proc::describe(r);
        ASSERT_TRUE(r.ended) << what << ": " << proc::describe(r);
        EXPECT_EQ(r.signal, c.sig) << what << ": " << proc::describe(r);
        EXPECT_NE(r.err.find(std::string("stopped by ") + c.name), std::string::npos) << what << ": " << r.err;
    }
}

}  // namespace
