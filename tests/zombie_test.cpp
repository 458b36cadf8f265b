// The zombies of the on-foot levels: spawning, walking and turning, chasing, the bite and the bullets.
#include <gtest/gtest.h>
#include "harness.h"
#include <set>
#include "npc/npc.h"
#include "game/game.h"

namespace {

// A zombie as the on-foot layout leaves it, already up and walking at (x, y), with wide bounds.
Sprite zombie_at(int x, int y)
{
    Sprite z = {};
    z.state = ZOMBIE_WALKING;
    z.x = x;
    z.y = y;
    z.heading = HEADING_STAND;
    z.frame_w = 52;
    z.frame_h = 48;
    z.last_frame = 2;
    z.box_x = 10;
    z.box_y = 15;
    z.box_w = 15;
    z.box_h = 25;
    z.speed = 1;
    // One point of energy means the first bullet on its box kills it.
    z.energy = 1;
    z.bounds_mode = BOUNDS_VANISH;
    z.min_x = -20;
    z.max_x = 2000;
    z.min_y = 5;
    z.max_y = 2000;
    return z;
}

class Zombies : public ::testing::Test {
protected:
    // This is read when the fixture is built, before SetUp changes the level, so TearDown can put
    // it back for the tests that follow.
    int32_t saved_level = level;
    void SetUp() override
    {
        // The road levels have no walls layer: every probe there answers blocked, whatever the maps hold.
        set_level(2);
        kills = 0;
        // 181 lies just past a multiple of 180, the frames on which walking zombies pick a
        // heading, so none picks one before frame 360.
        frame_count = 181;
        player = harness::standing_player(200, 300);
        // Every bullet is reset in each test, so none left active by an earlier test hits a zombie
        // here.
        for (Sprite &b : bullets) {
            b = Sprite{};
            b.frame_w = 5;
            b.frame_h = 5;
            b.bounds_mode = BOUNDS_PROJECTILE;
        }
        blood_splash = Sprite{};
    }
    void TearDown() override { level = saved_level; }
};

TEST_F(Zombies, BitesOnEveryFrameOfContactAndStandsUntilTheNextHeadingChange)
{
    Sprite z = zombie_at(200, 300);   // its box lies across the player's
    z.heading = ZOMBIE_CHASE;
    // Frames 181 to 200 make twenty frames of contact. Energy ends at 80, so the player starts at
    // 100, which matches the 99 after a single bite below.
    for (frame_count = 181; frame_count <= 200; frame_count++) {
        update_zombie(&z, frame_count, &kills);
        EXPECT_EQ(z.heading, HEADING_STAND) << "frame " << frame_count;
        EXPECT_EQ(z.x, 200);
        EXPECT_EQ(z.y, 300);
    }
    EXPECT_EQ(player.energy, 80) << "one point per frame of contact";
    EXPECT_EQ(blood_splash.state, BLOOD_SPLASHING);
    EXPECT_EQ(blood_splash.x, 200);
    EXPECT_EQ(blood_splash.y, 300);

    // Out of contact it still stands, until every zombie picks a heading at frame 360.
    player.x = 600;
    int tick = z.tick;
    for (; frame_count < 360; frame_count++) {
        update_zombie(&z, frame_count, &kills);
        ASSERT_EQ(z.heading, HEADING_STAND) << "frame " << frame_count;
    }
    EXPECT_EQ(z.x, 200);
    EXPECT_EQ(z.tick, tick) << "a stopped zombie's animation stops too";
    EXPECT_EQ(player.energy, 80);
    // Frame 360 is a multiple of 180, and it gives the standing zombie a heading from 1 to 5.
    update_zombie(&z, frame_count, &kills);
    EXPECT_GE(z.heading, 1);
    EXPECT_LE(z.heading, 5);
}

TEST_F(Zombies, ContactOnTheHeadingFrameKeepsItStopped)
{
    Sprite z = zombie_at(200, 300);
    // 540 is a heading frame, but the bite in the same update leaves the zombie standing.
    frame_count = 540;
    update_zombie(&z, frame_count, &kills);
    EXPECT_EQ(z.heading, HEADING_STAND);
    EXPECT_EQ(player.energy, 99);
}

TEST_F(Zombies, NewHeadingsEvery180FramesOnlyForWalkingZombies)
{
    std::set<int> seen;
    // The pick varies between zombies, and 200 of them make it near certain that each of the five
    // headings turns up. Each stands at x 700, out of reach of the player at 200.
    for (int i = 0; i < 200; i++) {
        Sprite z = zombie_at(700, 300);
        frame_count = 720;
        update_zombie(&z, frame_count, &kills);
        ASSERT_GE(z.heading, 1);
        ASSERT_LE(z.heading, 5);
        seen.insert(z.heading);
    }
    EXPECT_EQ(seen.size(), 5u) << "all five headings, chase included";

    Sprite off_beat = zombie_at(700, 300);
    // 721 is off the 180-frame beat, so the zombie keeps standing.
    frame_count = 721;
    update_zombie(&off_beat, frame_count, &kills);
    EXPECT_EQ(off_beat.heading, HEADING_STAND);

    // Only walking zombies pick a heading; dying and rising ones keep standing even on frame 720.
    for (int state : {ZOMBIE_DYING, ZOMBIE_RISING}) {
        Sprite z = zombie_at(700, 300);
        z.state = state;
        frame_count = 720;
        update_zombie(&z, frame_count, &kills);
        EXPECT_EQ(z.heading, HEADING_STAND) << "state " << state;
    }
}

TEST_F(Zombies, TwoBulletsInOneFrameKillOnce)
{
    Sprite z = zombie_at(200, 300);
    // The player is moved away so no bite happens, and only the bullets act on the zombie.
    player.x = 800;
    // Starting the count at 3 shows it goes up by exactly one.
    kills = 3;
    for (int i = 0; i < 2; i++) {
        bullets[i].state = STATE_ACTIVE;
        bullets[i].x = 210;
        bullets[i].y = 310;
    }
    update_zombie(&z, frame_count, &kills);
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(z.state, ZOMBIE_DYING);
    EXPECT_EQ(z.src_y, ZOMBIE_ROW_DIE);
    EXPECT_EQ(z.frame, 0);
    EXPECT_EQ(z.energy, 1) << "back at 1 as it starts dying";
    EXPECT_EQ(bullets[0].state, STATE_ABSENT) << "the first bullet is used up";
    EXPECT_EQ(bullets[1].state, STATE_ACTIVE) << "the second flies on";
}

TEST_F(Zombies, RisingAndDyingZombiesNeitherBiteNorTakeBullets)
{
    // Each state is tried with a bullet on its box, the player in contact and a heading that would
    // move a walker.
    for (int state : {ZOMBIE_DYING, ZOMBIE_RISING}) {
        Sprite z = zombie_at(200, 300);
        z.state = state;
        z.heading = HEADING_RIGHT;
        bullets[0].state = STATE_ACTIVE;
        bullets[0].x = 210;
        bullets[0].y = 310;
        player.energy = 100;
        blood_splash.state = STATE_ABSENT;
        kills = 0;
        update_zombie(&z, frame_count, &kills);
        EXPECT_EQ(z.state, state);
        EXPECT_EQ(z.x, 200) << "state " << state << " does not move";
        EXPECT_EQ(player.energy, 100) << "state " << state;
        EXPECT_EQ(blood_splash.state, STATE_ABSENT);
        EXPECT_EQ(bullets[0].state, STATE_ACTIVE) << "the bullet passes through";
        EXPECT_EQ(kills, 0);
    }
}

TEST_F(Zombies, SpawnOnAWallTriesAgainWithinTheRangeOfThePlayer)
{
    struct Case {
        int px, lo, hi;
    } cases[] = {
        {0, 100, 100},     // a player at x 0: the range is one pixel wide
        {-10, 100, 109},   // negative: the remainder still lies in 0 .. 9
        {500, 100, 599},
    };
    // The expectations fit x = 100 plus a remainder by the player's x, or 100 alone when that x is
    // 0: for x 500 that gives 100 to 599. The y range, 80 to 779 for a player at y 700, follows
    // the same pattern.
    for (const Case &c : cases) {
        player.x = c.px;
        player.y = 700;
        for (int i = 0; i < 50; i++) {
            Sprite z = zombie_at(0, 0);
            // The zombie stays absent, yet x and y keep the spot that was tried, which is what the
            // range checks read.
            z.state = ZOMBIE_ABSENT;
            spawn_zombie(&z);
            EXPECT_EQ(z.state, ZOMBIE_ABSENT) << "every spot on the road is blocked";
            EXPECT_GE(z.x, c.lo) << "player x " << c.px;
            EXPECT_LE(z.x, c.hi) << "player x " << c.px;
            EXPECT_GE(z.y, 80);
            EXPECT_LE(z.y, 779);
        }
    }
}

TEST_F(Zombies, BlockedWalkerStandsOneStepAndTurnsRightLeftOrDown)
{
    // The array is indexed by heading, so it needs HEADING_RIGHT to HEADING_UP to be 1 to 4 in
    // this order; slot 0 is unused.
    const int rows[5] = {0, ZOMBIE_ROW_WALK_RIGHT, ZOMBIE_ROW_WALK_LEFT, ZOMBIE_ROW_WALK_DOWN, ZOMBIE_ROW_WALK_UP};
    for (int heading = HEADING_RIGHT; heading <= HEADING_UP; heading++) {
        std::set<int> turns;
        // Sixty varied turns per heading are enough to see all three outcomes.
        for (int i = 0; i < 60; i++) {
            Sprite z = zombie_at(400, 400);
            z.heading = heading;
            // The rise row is set first, so the check on src_y shows the blocked step writes the
            // walking row.
            z.src_y = ZOMBIE_ROW_RISE;
            move_zombie(&z, &player);
            EXPECT_EQ(z.x, 400);
            EXPECT_EQ(z.y, 400);
            EXPECT_EQ(z.tick, 1) << "it animates while it stands";
            EXPECT_EQ(z.src_y, rows[heading]) << "the row of the way it was walking";
            EXPECT_EQ(z.walk_row, rows[heading]);
            turns.insert(z.heading);
        }
        EXPECT_EQ(turns, (std::set<int>{HEADING_RIGHT, HEADING_LEFT, HEADING_DOWN})) << "never up, never chase";
    }
}

TEST_F(Zombies, ChaserWithAWallOnItsRightWalksLeftAndStillChases)
{
    // With the player at x 200 the chase pulls left, and speed 1 makes the step from x 300 to 299.
    // Level 2 answers every probe as blocked, so the right side is walled too.
    Sprite z = zombie_at(300, 300);
    z.heading = ZOMBIE_CHASE;
    z.walk_row = ZOMBIE_ROW_WALK_DOWN;
    move_zombie(&z, &player);
    EXPECT_EQ(z.heading, HEADING_LEFT);
    EXPECT_EQ(z.walk_row, ZOMBIE_ROW_WALK_LEFT);
    EXPECT_EQ(z.src_y, ZOMBIE_ROW_WALK_LEFT);
    EXPECT_EQ(z.x, 299) << "the chase step follows in the same frame";
}

TEST_F(Zombies, OtherHeadingsStandStill)
{
    // These are values outside the 1 to 5 that headings take.
    for (int heading : {0, 6, -1}) {
        Sprite z = zombie_at(300, 300);
        z.heading = heading;
        z.src_y = ZOMBIE_ROW_WALK_DOWN;
        move_zombie(&z, &player);
        EXPECT_EQ(z.x, 300);
        EXPECT_EQ(z.y, 300);
        EXPECT_EQ(z.tick, 0);
        EXPECT_EQ(z.src_y, ZOMBIE_ROW_WALK_DOWN);
        EXPECT_EQ(z.heading, heading);
    }
}

// Find a place on level 1 where a zombie showing the walk-right row finds no wall on any side; 0 if the
// maps hold none.
int find_open_ground(Sprite *z)
{
    // The search covers an 8-pixel grid over x 40 to 1492 and y 100 to 692. Each spot must be free
    // for a step each way and in place; on failure z is left on the last spot tried.
    for (int y = 100; y < 700; y += 8)
        for (int x = 40; x < 1500; x += 8) {
            z->x = x;
            z->y = y;
            if (!tile_blocks_npc(z, 1, 0) && !tile_blocks_npc(z, -1, 0) && !tile_blocks_npc(z, 0, 1) &&
                !tile_blocks_npc(z, 0, -1) && !tile_blocks_npc(z, 0, 0))
                return 1;
        }
    return 0;
}

TEST_F(Zombies, OnOpenGroundAChaserKeepsChasingAndAWalkerWalks)
{
    // Level 1 has a walls layer, so here the probes depend on the map; TearDown restores the
    // level.
    set_level(1);
    Sprite z = zombie_at(0, 0);
    z.src_y = z.walk_row = ZOMBIE_ROW_WALK_RIGHT;
    ASSERT_TRUE(find_open_ground(&z)) << "level 1's map has no open ground";
    // The player lies right of and below the zombie, so a chase step at speed 1 moves it one pixel
    // along each axis.
    player.x = z.x + 200;
    player.y = z.y + 100;

    Sprite chaser = z;
    chaser.heading = ZOMBIE_CHASE;
    frame_count = 720;
    update_zombie(&chaser, frame_count, &kills);
    EXPECT_EQ(chaser.heading, ZOMBIE_CHASE) << "a chaser keeps chasing at the heading frame";
    EXPECT_EQ(chaser.x, z.x + 1);
    EXPECT_EQ(chaser.y, z.y + 1);

    Sprite walker = z;
    walker.heading = HEADING_RIGHT;
    move_zombie(&walker, &player);
    EXPECT_EQ(walker.x, z.x + 1);
    EXPECT_EQ(walker.heading, HEADING_RIGHT);
    EXPECT_EQ(walker.src_y, ZOMBIE_ROW_WALK_RIGHT);

    Sprite absent = z;
    absent.state = ZOMBIE_ABSENT;
    player.x = 800;   // zombies rise between (100, 80) and 99, 79 pixels beyond the player
    player.y = 400;
    int risen = 0;
    // A blocked spot leaves the zombie absent, so spawning is tried up to 2000 times until a draw
    // lands on open ground.
    for (int i = 0; i < 2000 && !risen; i++) {
        // Each call is made on an absent zombie, so every try starts from the same state.
        absent.state = ZOMBIE_ABSENT;
        spawn_zombie(&absent);
        risen = absent.state == ZOMBIE_RISING;
    }
    ASSERT_TRUE(risen) << "some spot above and left of the player is open ground";
    EXPECT_EQ(absent.src_y, ZOMBIE_ROW_RISE);
    EXPECT_EQ(absent.frame, 0);
    // The spot it rose on is open where it stands.
    EXPECT_FALSE(tile_blocks_npc(&absent, 0, 0));
}

}  // namespace
