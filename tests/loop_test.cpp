// The game loop: held buttons, fire and run, the volume keys, START and quit, driven through scripted input.
#include <gtest/gtest.h>
#include "harness.h"
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

namespace {

// Start a level through its briefing, with Y already waiting.
void start(int n)
{
    // The tap has to be queued before start_level is called, since the briefing reads it from
    // there.
    harness::tap(BTN_Y);
    start_level(n);
}

// Run the game loop for exactly `passes` passes.
void run_passes(int passes)
{
    // A quit event lets the rest of that pass finish and then ends play, so the loop runs exactly
    // `passes` passes.
    harness::at_pass(passes, [] { harness::quit_event(); });
    run_game_loop();
}

class Loop : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        reset_game_state();
    }
};

TEST_F(Loop, DiagonalMakesTwoMovesInOnePass)
{
    start(1);
    // Makes sure the tile to the right is open, so the expected three-pixel move on x can actually
    // happen.
    ASSERT_FALSE(tile_blocks_walker(&player, 1, 0));
    harness::at_pass(1, [] {
        harness::hold(BTN_RIGHT, 1);
        harness::hold(BTN_DOWN, 1);
    });
    // Each move uses the player's walking speed of 3, so both axes change by 3 in the single pass.
    int x = player.x, y = player.y;
    run_passes(1);
    EXPECT_EQ(player.x, x + 3);
    EXPECT_EQ(player.y, y + 3);
    EXPECT_EQ(player.src_y, PLAYER_ROW_WALK_DOWN) << "the later move's row is the one shown";
    EXPECT_EQ(player.facing, FACING_DOWN);
}

TEST_F(Loop, FireHeldFreezesTheStickUntilYIsReleased)
{
    start(1);
    harness::at_pass(1, [] { harness::press(BTN_Y); });          // facing 0: no shot, but the stick freezes
    harness::at_pass(2, [] { harness::hold(BTN_LEFT, 1); });
    harness::at_pass(3, [] { harness::release(BTN_Y); });
    harness::at_pass(5, [] { harness::hold(BTN_LEFT, 0); });
    int x = player.x;
    // LEFT is held from pass 2. With Y released in pass 3, one 3-pixel step is all that shows by
    // the end of pass 4, and the pass-5 release is never reached.
    run_passes(4);
    EXPECT_EQ(fire_held, 0);
    EXPECT_EQ(player.x, x - 3) << "only the pass after the release moved";
    EXPECT_EQ(bullets[0].state, STATE_ABSENT) << "no shot before the first move";
}

TEST_F(Loop, RunningEndsOnReleaseEvenWhileFireIsHeld)
{
    start(1);
    // Holding B switches to running. The check in pass 2 sees the scroll step and speed raised to
    // 5.
    harness::at_pass(1, [] { harness::hold(BTN_B, 1); });
    harness::at_pass(2, [] {
        EXPECT_EQ(view.scroll_step, 5);
        EXPECT_EQ(player.speed, 5);
        EXPECT_EQ(player.pose, POSE_RUNNING);
        // Pressing fire in the same pass as releasing B must still end the run, even though
        // fire_held stays set.
        harness::press(BTN_Y);
        harness::release(BTN_B);
    });
    run_passes(3);
    EXPECT_EQ(fire_held, 1);
    EXPECT_EQ(view.scroll_step, 3);
    EXPECT_EQ(player.pose, POSE_WALKING);
    EXPECT_EQ(player.speed, 3);
}

TEST_F(Loop, StartAbandonsThroughTheGameOverScreen)
{
    start(3);
    // Nonzero counts set here show whether abandoning through the game-over screen clears them.
    kills = 5;
    score = 300;
    harness::at_pass(2, [] {
        // START opens the game-over screen and the queued Y passes it. The loop then stops after
        // two passes with no quit event, and the level is back to 1.
        harness::tap(BTN_START);
        harness::tap(BTN_Y);
    });
    run_game_loop();
    EXPECT_EQ(harness::passes_seen(), 2);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(quit_play, 1);
    EXPECT_EQ(music_stopped, 1);
    EXPECT_EQ(kills, 5) << "abandoning keeps the counts";
    EXPECT_EQ(score, 300);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(Loop, QuitEndsPlayAfterTheRestOfThePassesEvents)
{
    start(1);
    harness::at_pass(2, [] {
        // Both taps around the quit are handled. Each down-step lowers the volume by 4 (64 to 60,
        // as the volume test shows), so two steps give 56.
        harness::tap(BTN_VOL_DOWN);
        harness::quit_event();
        harness::tap(BTN_VOL_DOWN);
    });
    run_game_loop();
    EXPECT_EQ(harness::passes_seen(), 2);
    EXPECT_EQ(volume, 56);
    EXPECT_EQ(level, 1);
}

TEST_F(Loop, EveryQueuedFirePressFires)
{
    start(1);
    // Facing right makes Y shoot, unlike the start's facing 0, which fires nothing.
    player.facing = FACING_RIGHT;
    harness::at_pass(1, [] {
        // Two taps in one pass must each launch a bullet rather than collapse into one press.
        harness::tap(BTN_Y);
        harness::tap(BTN_Y);
    });
    run_passes(1);
    int flying = 0;
    for (Sprite &b : bullets)
        flying += b.state != STATE_ABSENT;
    EXPECT_EQ(flying, 2);
}

// The music and three sound volumes after one press, from a given volume.
struct VolumeCase {
    int from, up;
    int music, shot, amb1, amb2, to;
};

TEST_F(Loop, VolumeStepsSetTheFourVolumesFromTheValuesTheyPass)
{
    Mix_Chunk *chunks[3];
    // All three slots get real chunks loaded from the same embedded shot sound, so each slot's
    // volume can be read back.
    for (Mix_Chunk *&c : chunks)
        c = Mix_LoadWAV_RW(SDL_RWFromMem((void *)SND_SHOT.data, SND_SHOT.size), 1);
    shot_sound = chunks[0];
    ambient_1_sound = chunks[1];
    ambient_2_sound = chunks[2];
    // From 64 down, the slots receive 64, 63, 62 and 61 in turn and the volume ends at 60. From
    // 127 up, the chunks read 128 because SDL_mixer caps a chunk's volume at 128.
    const VolumeCase cases[] = {
        {64, 0, 64, 63, 62, 61, 60},
        {2, 0, 2, 1, 0, 0, -2},          // the last sound keeps its earlier value (set to 0 first)
        {-2, 0, 99, 99, 99, 99, -2},     // nothing below 1
        {-2, 1, 99, 99, 0, 1, 2},        // the music and the shot keep theirs
        {127, 1, 127, 128, 128, 128, 131},
        {131, 1, 99, 99, 99, 99, 131},
    };
    for (const VolumeCase &c : cases) {
        // Every slot starts each case at 99, so a slot the step skipped still reads 99.
        Mix_VolumeMusic(99);
        for (Mix_Chunk *ch : chunks)
            Mix_VolumeChunk(ch, 99);
        // Set to 0 in advance, so the from-2 case can show that this slot keeps its earlier value.
        if (c.from == 2)
            Mix_VolumeChunk(ambient_2_sound, 0);
        volume = c.from;
        volume_step(c.up);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.music) << "from " << c.from;
        EXPECT_EQ(Mix_VolumeChunk(shot_sound, -1), c.shot) << "from " << c.from;
        EXPECT_EQ(Mix_VolumeChunk(ambient_1_sound, -1), c.amb1) << "from " << c.from;
        EXPECT_EQ(Mix_VolumeChunk(ambient_2_sound, -1), c.amb2) << "from " << c.from;
        EXPECT_EQ(volume, c.to);
    }
    // Only the slots that hold a sound are set.
    ambient_1_sound = nullptr;
    // With ambient_1_sound empty, the step still runs and moves the volume from 64 to 60.
    volume = 64;
    volume_step(0);
    EXPECT_EQ(volume, 60);
    // The slots are emptied before the chunks are freed, so the game does not keep pointers to
    // freed sounds.
    shot_sound = ambient_2_sound = nullptr;
    for (Mix_Chunk *c : chunks)
        Mix_FreeChunk(c);
}

}  // namespace
