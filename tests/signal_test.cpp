// Runs cut short: stop signals against every place the game waits and against the tools, and tools given
// a place they cannot write to. Each run is a real process, signalled once it says where it is; it must
// end promptly, by that signal or with a failing status, and say why.
#include <gtest/gtest.h>
#include <csignal>
#include <string>
#include "harness.h"
#include "process.h"
#include "shell/shell.h"

namespace {

struct CutCase {
    std::vector<std::string> args;   // program (in the build folder) and its arguments; SCRATCH: a scratch folder
    const char *ready;               // what it prints once the signal should find it ("": no signal)
    int sig;                         // the signal sent, and the one it must end by
    int status;                      // without a signal: its exit status
    std::vector<const char *> says;  // what stderr must hold
};

std::string with_scratch(std::string arg, const std::string &scratch)
{
    size_t at = arg.find("SCRATCH");
    return at == std::string::npos ? arg : arg.replace(at, 7, scratch);
}

TEST(CutShort, EveryScreenAndToolEndsAndSaysWhy)
{
    const std::string playthrough = std::string(BROTE_SOURCE_DIR) + "/tests/data/playthrough.brec";
    const CutCase cases[] = {
        {{"brote-show", "menu"}, "waiting in menu", SIGTERM, 0, {"stopped by SIGTERM"}},
        {{"brote-show", "help"}, "waiting in help", SIGINT, 0, {"stopped by SIGINT"}},
        {{"brote-show", "briefing"}, "waiting in briefing", SIGHUP, 0, {"stopped by SIGHUP"}},
        {{"brote-show", "play"}, "waiting in play", SIGTERM, 0, {"stopped by SIGTERM"}},
        {{"brote-show", "pause"}, "waiting in pause", SIGINT, 0, {"stopped by SIGINT"}},
        {{"brote-show", "stage_clear"}, "waiting in stage_clear", SIGHUP, 0, {"stopped by SIGHUP"}},
        {{"brote-show", "game_over"}, "waiting in game_over", SIGTERM, 0, {"stopped by SIGTERM"}},
        {{"brote-show", "ending"}, "waiting in ending", SIGINT, 0, {"stopped by SIGINT"}},
        {{"brote-replay", playthrough, "--every", "1"}, "frame 1 hash", SIGTERM, 0, {"stopped by SIGTERM"}},
        {{"brote-autoplay", "--record", "SCRATCH/cut.brec"}, "level 1 frames", SIGINT, 0,
         {"stopped by SIGINT", "cut.brec: the recording is incomplete"}},
        {{"brote-soak", "--frames", "100000000"}, "soak: playing", SIGHUP, 0, {"stopped by SIGHUP"}},
        {{"brote-autoplay", "--record", "/dev/full"}, "", 0, 2, {"cannot write /dev/full"}},
        {{"brote-autoplay", "--shots", "SCRATCH/no/such/folder"}, "", 0, 2, {"--shots wants a folder that can be written"}},
    };
    for (const CutCase &c : cases) {
        std::string scratch = proc::scratch_dir();
        proc::Job job;
        for (const std::string &a : c.args)
            job.argv.push_back(with_scratch(a, scratch));
        job.argv[0] = proc::build_dir() + "/" + c.args[0];
        job.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
        job.cwd = proc::build_dir();
        job.ready = c.ready;
        job.stop = c.sig;
        proc::Run r = proc::run(job);
        std::string what = c.args[0] + " " + c.args[1] + ": ";
        EXPECT_TRUE(r.ended) << what << proc::describe(r);
        if (c.sig) {
            EXPECT_TRUE(r.ready) << what << proc::describe(r);
            EXPECT_EQ(r.signal, c.sig) << what << proc::describe(r);
        } else {
            EXPECT_EQ(r.status, c.status) << what << proc::describe(r);
        }
        for (const char *line : c.says)
            EXPECT_NE(r.err.find(line), std::string::npos) << what << "\"" << line << "\" in\n" << r.err;
        if (c.args[1] == "--record" && c.sig) {
            // What was written before the signal is a recording that says it is incomplete.
            harness::init();
            EXPECT_EQ(replay_start((scratch + "/cut.brec").c_str()), -1);
            EXPECT_NE(std::string(replay_problem()).find("incomplete"), std::string::npos) << replay_problem();
            harness::reset_input();
        }
        proc::remove_tree(scratch);
    }
}

}  // namespace
