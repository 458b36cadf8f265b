// Replays the recorded play-through kept in tests/data and compares the game-state hashes with the
// ones recorded beside it; a change in any game rule or constant shows up as a different hash.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "harness.h"
#include "game/game.h"
#include "shell/shell.h"

namespace {

std::vector<std::string> seen;

void note_hash(int frame)
{
    if (frame % 500 == 0) {
        char line[64];
        snprintf(line, sizeof line, "frame %d hash %08x", frame, game_state_hash());
        seen.push_back(line);
    }
}

// The game went its own way and asks for input the recording does not have.
void lost(void)
{
    throw std::runtime_error("the game left the recorded play-through");
}

TEST(Replay, RecordedPlayThroughKeepsItsHashes)
{
    const std::string dir = std::string(BROTE_SOURCE_DIR) + "/tests/data/";
    std::ifstream expected_file(dir + "playthrough.hashes");
    ASSERT_TRUE(expected_file.good()) << "tests/data/playthrough.hashes: make it with scripts/record-playthrough.sh";
    std::vector<std::string> expected;
    for (std::string line; std::getline(expected_file, line);)
        expected.push_back(line);

    harness::init();
    harness::fresh_start();   // the recording was made by a fresh program
    ASSERT_EQ(replay_start((dir + "playthrough.brec").c_str()), 0) << replay_problem();
    set_replay_frame_hook(note_hash);
    set_replay_lost_hook(lost);
    try {
        run_main_cycle();
    } catch (const std::exception &e) {
        seen.push_back(e.what());
    }
    char end[64];
    snprintf(end, sizeof end, "end frames %d hash %08x", replay_frames(), game_state_hash());
    seen.push_back(end);
    EXPECT_TRUE(replay_finished());

    for (size_t i = 0; i < seen.size() && i < expected.size(); i++)
        ASSERT_EQ(seen[i], expected[i]) << "the game first differs from the recording here";
    EXPECT_EQ(seen.size(), expected.size());
}

}  // namespace
