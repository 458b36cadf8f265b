// Replays the recorded play-through kept in tests/data and compares the game-state hashes and the
// running hashes of the screens with the ones recorded beside it; a change in any game rule or constant
// shows up as a different state hash, a change of any pixel on screen as a different screen hash.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>
#include "harness.h"
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

namespace {

std::vector<std::string> seen, seen_screens;
uint32_t screen_sum = 2166136261u;   // every screen a pass found, as brote-replay --screens sums them

void note_hash(int frame)
{
    screen_sum = hash_screen(screen_sum);
    if (frame % 500 == 0) {
        char line[64];
        snprintf(line, sizeof line, "frame %d hash %08x", frame, game_state_hash());
        seen.push_back(line);
        snprintf(line, sizeof line, "frame %d screens %08x", frame, screen_sum);
        seen_screens.push_back(line);
    }
}

std::vector<std::string> read_lines(const std::string &path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The first line where two runs part, or the end of the shorter one.
void expect_same_lines(const std::vector<std::string> &seen_lines, const std::vector<std::string> &expected)
{
    for (size_t i = 0; i < seen_lines.size() && i < expected.size(); i++)
        ASSERT_EQ(seen_lines[i], expected[i]) << "the game first differs from the recording here";
    EXPECT_EQ(seen_lines.size(), expected.size());
}

// The game went its own way and asks for input the recording does not have.
void lost(void)
{
    throw std::runtime_error("the game left the recorded play-through");
}

// The play-through replays to the same state hashes in every language (language changes no play), and to
// each language's own screens: playthrough.screens for the first (Spanish), playthrough.screens.<code> for
// the others.
TEST(Replay, RecordedPlayThroughKeepsItsHashes)
{
    const std::string dir = std::string(BROTE_SOURCE_DIR) + "/tests/data/";
    std::vector<std::string> expected = read_lines(dir + "playthrough.hashes");
    ASSERT_FALSE(expected.empty()) << "tests/data/playthrough.hashes: make it with scripts/record-playthrough.sh";
    for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
        std::string screens_file = "playthrough.screens";
        if (lang != LANG_ES)
            screens_file += std::string(".") + language_codes[lang];
        SCOPED_TRACE(screens_file);
        std::vector<std::string> expected_screens = read_lines(dir + screens_file);
        ASSERT_FALSE(expected_screens.empty()) << "tests/data/" << screens_file
                                               << ": make it with scripts/record-playthrough.sh";
        seen.clear();
        seen_screens.clear();
        screen_sum = 2166136261u;

        harness::init();
        harness::fresh_start();   // the recording was made by a fresh program
        language = lang;
        ASSERT_EQ(replay_start((dir + "playthrough.brec").c_str()), 0) << replay_problem();
        set_replay_frame_hook(note_hash);
        set_replay_lost_hook(lost);
        try {
            run_main_cycle();
        } catch (const std::exception &e) {
            seen.push_back(e.what());
        }
        language = LANG_ES;
        char end[64];
        snprintf(end, sizeof end, "end frames %d hash %08x", replay_frames(), game_state_hash());
        seen.push_back(end);
        snprintf(end, sizeof end, "end frames %d screens %08x", replay_frames(), hash_screen(screen_sum));
        seen_screens.push_back(end);
        EXPECT_TRUE(replay_finished());

        {
            SCOPED_TRACE("game state");
            expect_same_lines(seen, expected);
        }
        {
            SCOPED_TRACE("pictures on screen");
            expect_same_lines(seen_screens, expected_screens);
        }
    }
}

}  // namespace
