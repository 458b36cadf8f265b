// The ways out of the game, the tools and the test program, each a real process on the SDL 1.2 runtime
// the tests run on: every one must close the sound before the process ends. A shim preloaded into each
// says so when a process ends with SDL's audio device open (under sdl12-compat such a process dies at
// exit now and then, as SDL's audio thread calls into libraries already finalised), and closes the window
// where a row asks it to.
#include <gtest/gtest.h>
#include <csignal>
#include <string>
#include <vector>
#include "process.h"

namespace {

const char AUDIO_LEFT_OPEN[] = "ended with the audio device open";

struct WayOut {
    const char *name;
    std::vector<std::string> args;   // program (in the build folder) and its arguments; SCRATCH: a scratch folder
    std::vector<std::string> env;    // besides the dummy drivers and the shim
    const char *ready;               // what it prints once the signal should find it ("": no signal)
    int sig;                         // the signal sent, and the one it must end by
    int status;                      // without a signal: its exit status
    const char *says;                // what stderr must hold ("": anything)
};

std::string with_scratch(std::string arg, const std::string &scratch)
{
    size_t at = arg.find("SCRATCH");
    return at == std::string::npos ? arg : arg.replace(at, 7, scratch);
}

TEST(WaysOut, EveryOneClosesTheSoundBeforeTheProcessEnds)
{
    const WayOut ways[] = {
        {"the menu's exit entry", {"brote-show", "exit"}, {}, "", 0, 0, ""},
        {"the game's window closed", {"brote-show", "menu"}, {"BROTE_CLOSE_WINDOW=1"}, "", 0, 0, ""},
        {"a tool's window closed during its run", {"brote-autoplay", "--levels", "1"}, {"BROTE_CLOSE_WINDOW=1"}, "",
         0, 1, "the window was closed before the run ended"},
        {"a stop signal", {"brote-show", "menu"}, {}, "waiting in menu", SIGTERM, 0, "stopped by SIGTERM"},
        {"a refused recording", {"brote-replay", "SCRATCH"}, {}, "", 0, 2, "not a regular file"},
        {"a bad option found once SDL is up", {"brote-autoplay", "--window", "--keyboard"}, {"DISPLAY"}, "", 0, 2,
         "--keyboard needs an X display"},
        {"a start-up refused", {"brote-show", "menu"}, {"SDL_VIDEODRIVER=no-such-driver"}, "", 0, 1,
         "cannot open the screen"},
        {"a tool's end from inside the run", {"brote-shots", "SCRATCH", "shot:menu"}, {}, "", 0, 0, ""},
        {"a tool's end from its main", {"brote-bench_sets", "--rounds", "1"}, {}, "", 0, 0, ""},
        {"the test program after its tests", {"brote_tests", "--gtest_filter=StartUp.HeadlessStartOpensEverything"},
         {}, "", 0, 0, ""},
    };
    for (const WayOut &w : ways) {
        std::string scratch = proc::scratch_dir();
        proc::Job job;
        for (const std::string &a : w.args)
            job.argv.push_back(with_scratch(a, scratch));
        job.argv[0] = proc::build_dir() + "/" + w.args[0];
        job.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "LD_PRELOAD=" BROTE_EXIT_WATCH};
        job.env.insert(job.env.end(), w.env.begin(), w.env.end());
        job.cwd = proc::build_dir();
        job.ready = w.ready;
        job.stop = w.sig;
        proc::Run r = proc::run(job);
        proc::remove_tree(scratch);
        ASSERT_TRUE(r.ended) << w.name << ": " << proc::describe(r);
        if (w.sig) {
            EXPECT_TRUE(r.ready) << w.name << ": " << proc::describe(r);
            EXPECT_EQ(r.signal, w.sig) << w.name << ": " << proc::describe(r);
        } else {
            EXPECT_EQ(r.signal, 0) << w.name << ": " << proc::describe(r);
            EXPECT_EQ(r.status, w.status) << w.name << ": " << proc::describe(r);
        }
        EXPECT_NE(r.err.find(w.says), std::string::npos) << w.name << ": \"" << w.says << "\" in\n" << r.err;
        EXPECT_EQ(r.err.find(AUDIO_LEFT_OPEN), std::string::npos) << w.name << ": " << r.err;
    }
}

}  // namespace
