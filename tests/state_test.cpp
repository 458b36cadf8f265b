// The play-through's start values and the level kinds.
#include <gtest/gtest.h>
#include "game/game.h"

namespace {

// Every value is checked right after one reset_game_state call. Level 1, volume 64, 120 seconds
// and 5 shots are the only non-zero starts.
TEST(GameState, StartValues)
{
    reset_game_state();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(volume, 64);
    EXPECT_EQ(time_left, 120);
    EXPECT_EQ(time_frames, 0);
    EXPECT_EQ(shots_left, 5);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(frame_count, 0);
    EXPECT_EQ(quit_play, 0);
    EXPECT_EQ(fire_held, 0);
    EXPECT_EQ(music_stopped, 0);
}

// kinds is indexed by level number. 0, 9, -1 and 40 have no kind. WALKING_LEVELS holds every level
// from 1 to 8 except the driving levels 2 and 4.
TEST(GameState, LevelKinds)
{
    const int kinds[] = {0, FOOT_LEVELS, DRIVING_LEVELS, FOOT_LEVELS, DRIVING_LEVELS,
                         FOOT_LEVELS, FOOT_LEVELS, FOOT_LEVELS, BOSS_LEVEL, 0};
    for (int n = 0; n <= 9; n++)
        EXPECT_EQ(level_kind(n), kinds[n]) << "level " << n;
    EXPECT_EQ(level_kind(-1), 0);
    EXPECT_EQ(level_kind(40), 0);
    for (int n = 0; n <= 9; n++)
        EXPECT_EQ(level_in(n, WALKING_LEVELS), n >= 1 && n <= 8 && n != 2 && n != 4) << "level " << n;
}

}  // namespace
