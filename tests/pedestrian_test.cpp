// The road of the driving levels: zombies and humans coming in, running them over, and the burning van.
#include <gtest/gtest.h>
#include "harness.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"

namespace {

// A road record with the driving layout's values and the screen bounds the frame drawing writes.
Sprite road_record(int w, int h, int box_x, int box_y, int box_w, int box_h, int mode)
{
    // Zero-starts every field, so state, position, speed and frame begin at zero unless a caller
    // sets them; a fresh record is what the tests treat as a pedestrian not yet on the road.
    Sprite r = {};
    r.frame_w = w;
    r.frame_h = h;
    r.last_frame = 2;
    r.box_x = box_x;
    r.box_y = box_y;
    r.box_w = box_w;
    r.box_h = box_h;
    r.energy = 1;
    r.bounds_mode = mode;
    r.min_x = 5;
    r.max_x = 420;
    r.min_y = 45;
    // The bottom bound keeps the whole frame on the 240 rows: 192 for a zombie (48 high), 194 for
    // a human (46) and 184 for the van (56), the values the vertical-bound tests compare against.
    r.max_y = 240 - h;
    r.heading = HEADING_LEFT;
    return r;
}

Sprite road_zombie() { return road_record(52, 48, 10, 15, 15, 25, 4); }
Sprite road_human() { return road_record(50, 46, 10, 15, 15, 15, 4); }

// Each test starts from the same road: no kills, the car at 60,150 with 100 energy, every human a
// fresh record at speed 5, and the van parked at the right end.
class Road : public ::testing::Test {
protected:
    // Captured when the fixture is built, before SetUp swaps in its own hit sound, so TearDown can
    // put the game's sound back.
    Mix_Chunk *saved_hit = human_hit_sound;
    Mix_Chunk *hit = nullptr;
    void SetUp() override
    {
        harness::init();
        // Stops every channel so that Mix_Playing in a test counts only sounds started during it.
        Mix_HaltChannel(-1);
        // Read from SND_HUMAN_HIT's bytes in memory; the 1 makes the call close that reader
        // itself.
        hit = Mix_LoadWAV_RW(SDL_RWFromConstMem(SND_HUMAN_HIT.data, SND_HUMAN_HIT.size), 1);
        human_hit_sound = hit;
        kills = 0;
        // 41 lies between multiples of 40, so update_humans in a test does not bring new humans
        // onto the road.
        frame_count = 41;
        car = road_record(75, 53, 20, 30, 20, 15, 1);
        car.state = STATE_ACTIVE;
        car.x = 60;
        car.y = 150;
        car.energy = 100;
        for (Sprite &h : humans) {
            h = road_human();
            h.speed = 5;
        }
        // Out of the way: the van drives right at the far end of the road.
        burning_van = road_record(95, 56, 10, 20, 20, 25, 5);
        // max_x 380 is the bound the turned van is later expected to rest against.
        burning_van.min_x = 2;
        burning_van.max_x = 380;
        burning_van.state = PEDESTRIAN_ON_ROAD;
        burning_van.heading = HEADING_STAND;
        burning_van.x = 379;
        burning_van.y = 100;
    }
    void TearDown() override
    {
        Mix_HaltChannel(-1);
        human_hit_sound = saved_hit;
        Mix_FreeChunk(hit);
    }
};

// The stale heading, bounds mode and energy show that coming in resets them; the first step is
// taken in the same call, so x plus speed gives the entry point.
TEST_F(Road, AnAbsentZombieComesInAtOnceFromTheRight)
{
    for (int i = 0; i < 100; i++) {
        Sprite z = road_zombie();
        z.heading = ZOMBIE_CHASE;
        z.bounds_mode = 0;
        z.energy = 0;
        update_pedestrian(&z, &kills);
        if (z.state == PEDESTRIAN_ABSENT)
            continue;   // came in on a bound and vanished at once (see below)
        EXPECT_EQ(z.state, PEDESTRIAN_ON_ROAD);
        EXPECT_EQ(z.heading, HEADING_LEFT);
        EXPECT_EQ(z.bounds_mode, BOUNDS_VANISH);
        EXPECT_EQ(z.energy, 1);
        EXPECT_GE(z.speed, 3);
        EXPECT_LE(z.speed, 9);
        EXPECT_GE(z.x + z.speed, 320) << "came in at 320 to 364, then took its first step";
        EXPECT_LE(z.x + z.speed, 364);
        EXPECT_EQ(z.src_y, ZOMBIE_ROW_WALK_LEFT);
        EXPECT_EQ(z.walk_row, ZOMBIE_ROW_WALK_LEFT);
    }
}

// 4000 tries so that entries on both bounds (y 45 and the zombie's max_y of 192) and between them
// all turn up; state 0 is vanished, 1 on the road.
TEST_F(Road, AZombieComingInOnAVerticalBoundVanishesOnItsFirstStep)
{
    int vanished_top = 0, vanished_bottom = 0, stayed = 0;
    for (int i = 0; i < 4000; i++) {
        Sprite z = road_zombie();
        update_pedestrian(&z, &kills);
        int on_bound = z.y == 45 || z.y >= 192;
        ASSERT_EQ(z.state, on_bound ? 0 : 1) << "came in at y " << z.y;
        vanished_top += z.y == 45;
        vanished_bottom += z.y >= 192;
        stayed += !on_bound;
    }
    EXPECT_GT(vanished_top, 0);
    EXPECT_GT(vanished_bottom, 0);
    EXPECT_GT(stayed, 0);
}

// From x 63 a step of 3 lands on x 60, the car's own x, at the car's y of 150: kills go from 6 to
// 7 and the zombie stays at 60 with no energy.
TEST_F(Road, RunningOverAZombieCountsAKill)
{
    Sprite z = road_zombie();
    z.state = PEDESTRIAN_ON_ROAD;
    z.speed = 3;
    z.x = 63;   // one step left it stands on the car
    z.y = 150;
    kills = 6;
    update_pedestrian(&z, &kills);
    EXPECT_EQ(kills, 7);
    EXPECT_EQ(z.state, PEDESTRIAN_RUN_OVER);
    EXPECT_EQ(z.src_y, ZOMBIE_ROW_DIE);
    EXPECT_EQ(z.frame, 0);
    EXPECT_EQ(z.x, 60);
    EXPECT_EQ(z.energy, 0);
}

TEST_F(Road, RunningOverAHumanCostsTenKillsNeverBelowZero)
{
    struct Case {
        int before, after;
    } cases[] = {{4, 0}, {25, 15}, {10, 0}, {0, 0}};
    for (const Case &c : cases) {
        // Halted for each case so that exactly one channel, this hit's sound, is playing after the
        // update.
        Mix_HaltChannel(-1);
        humans[1] = road_human();
        humans[1].speed = 5;
        humans[1].state = PEDESTRIAN_ON_ROAD;
        humans[1].x = 63;   // one step left its box lies across the car's
        humans[1].y = 160;
        kills = c.before;
        update_humans(frame_count, &kills);
        EXPECT_EQ(kills, c.after) << "from " << c.before;
        EXPECT_EQ(humans[1].state, PEDESTRIAN_RUN_OVER);
        EXPECT_EQ(humans[1].src_y, HUMAN_ROW_RUN_OVER);
        EXPECT_EQ(Mix_Playing(-1), 1) << "the hit sound";
    }
}

// humans[0] stays absent from frame 41 through 79; on frame 80 every human is given a speed of 3
// to 7 and a left heading, and at least one is on the road.
TEST_F(Road, HumansComeBackOnlyEveryFortyFrames)
{
    for (frame_count = 41; frame_count < 80; frame_count++) {
        update_humans(frame_count, &kills);
        ASSERT_EQ(humans[0].state, PEDESTRIAN_ABSENT) << "frame " << frame_count;
    }
    frame_count = 80;
    update_humans(frame_count, &kills);
    int in = 0;
    for (Sprite &h : humans) {
        in += h.state == PEDESTRIAN_ON_ROAD;
        EXPECT_GE(h.speed, 3);
        EXPECT_LE(h.speed, 7);
        EXPECT_EQ(h.heading, HEADING_LEFT);
    }
    EXPECT_GT(in, 0);
}

TEST_F(Road, AHumanComingInOnAVerticalBoundVanishesOnItsFirstStep)
{
    int vanished = 0;
    for (int i = 0; i < 1500; i++) {
        humans[0] = road_human();
        // Multiples of 40 from 400 up, each a frame on which humans come in.
        frame_count = 40 * (i + 10);
        update_humans(frame_count, &kills);
        Sprite &h = humans[0];
        // 194 is the human's max_y (240 - 46).
        int on_bound = h.y == 45 || h.y >= 194;
        ASSERT_EQ(h.state, on_bound ? 0 : 1) << "came in at y " << h.y;
        vanished += on_bound;
        if (on_bound) {
            // One frame past the multiple of 40, so the human that vanished must still be absent.
            frame_count++;
            update_humans(frame_count, &kills);
            EXPECT_EQ(h.state, PEDESTRIAN_ABSENT) << "it waits for the next multiple of 40";
        }
    }
    EXPECT_GT(vanished, 0);
}

// On frame 120 a human in its run-over sequence still gets a new speed, heading and bounds mode,
// yet keeps its state and place, while a human on the road only takes its step: 250 - 9 = 241.
TEST_F(Road, AHumanBeingRunOverAtTheFortyFrameBeatStaysInItsSequence)
{
    Sprite &h = humans[2];
    h.state = PEDESTRIAN_RUN_OVER;
    h.x = 250;
    h.y = 100;
    h.speed = 42;
    h.heading = HEADING_STAND;
    h.bounds_mode = 0;
    humans[0].state = PEDESTRIAN_ON_ROAD;
    humans[0].x = 250;
    humans[0].y = 60;
    humans[0].speed = 9;
    frame_count = 120;
    update_humans(frame_count, &kills);
    EXPECT_EQ(h.state, PEDESTRIAN_RUN_OVER);
    EXPECT_EQ(h.x, 250);
    EXPECT_EQ(h.y, 100);
    EXPECT_GE(h.speed, 3) << "it gets a new speed anyway";
    EXPECT_LE(h.speed, 7);
    EXPECT_EQ(h.heading, HEADING_LEFT);
    EXPECT_EQ(h.bounds_mode, BOUNDS_VANISH);
    EXPECT_EQ(humans[0].speed, 9) << "a human on the road keeps its values";
    EXPECT_EQ(humans[0].x, 241);
}

// Each contact costs the car 10 energy and moves the van 32 to the right in all: 100 to 132, then
// to 164, from where its step of 3 to 161 no longer reaches the car at x 100.
TEST_F(Road, EachFrameOfVanContactCostsTenFuel)
{
    // The van at the car; pushed 35 pixels ahead, then 3 back, it still touches in the next frame.
    burning_van.x = 100;
    burning_van.y = 150;
    burning_van.heading = HEADING_LEFT;
    burning_van.speed = 3;
    car.x = 100;
    update_humans(frame_count, &kills);
    EXPECT_EQ(car.energy, 90);
    EXPECT_EQ(burning_van.x, 132);
    update_humans(frame_count, &kills);
    EXPECT_EQ(car.energy, 80) << "two contacts in a row";
    EXPECT_EQ(burning_van.x, 164);
    update_humans(frame_count, &kills);
    EXPECT_EQ(car.energy, 80) << "out of reach at last";
    EXPECT_EQ(burning_van.x, 161);
    EXPECT_EQ(burning_van.state, PEDESTRIAN_ON_ROAD) << "a collision does not remove the van";
}

TEST_F(Road, TheVanComingInOnAVerticalBoundTurnsAndStaysRight)
{
    int turned = 0, straight = 0;
    for (int i = 0; i < 3000; i++) {
        // Reset to absent each round so every update brings the van in afresh; 184 is the van's
        // max_y (240 - 56).
        burning_van.state = PEDESTRIAN_ABSENT;
        burning_van.heading = HEADING_STAND;
        update_humans(frame_count, &kills);
        int on_bound = burning_van.y == 45 || burning_van.y >= 184;
        ASSERT_EQ(burning_van.state, PEDESTRIAN_ON_ROAD);
        ASSERT_EQ(burning_van.heading, on_bound ? 1 : 2) << "came in at y " << burning_van.y;
        if (on_bound && turned++ == 0) {
            // Out of sight at the right end of the road for good.
            for (int f = 0; f < 100; f++)
                update_humans(frame_count, &kills);
            // After 100 frames the turned van rests against its max_x of 380.
            EXPECT_GE(burning_van.x, 378);
            EXPECT_LE(burning_van.x, 380);
            EXPECT_EQ(burning_van.state, PEDESTRIAN_ON_ROAD);
            EXPECT_EQ(burning_van.heading, HEADING_RIGHT);
        }
        straight += !on_bound;
    }
    EXPECT_GT(turned, 0);
    EXPECT_GT(straight, 0);
}

// From x 4 a step of 3 reaches 1, past the van's min_x of 2, so it leaves; the next update brings
// it back at 320 to 364 with one step taken and its speed of 3 kept.
TEST_F(Road, TheVanComesBackOnTheFrameAfterItLeavesOnTheLeft)
{
    burning_van.heading = HEADING_LEFT;
    burning_van.speed = 3;
    burning_van.x = 4;
    burning_van.y = 100;
    update_humans(frame_count, &kills);
    EXPECT_EQ(burning_van.state, PEDESTRIAN_ABSENT);
    update_humans(frame_count, &kills);
    EXPECT_EQ(burning_van.state, PEDESTRIAN_ON_ROAD);
    EXPECT_GE(burning_van.x, 317) << "in again at 320 to 364, one step taken";
    EXPECT_LE(burning_van.x, 364);
    EXPECT_EQ(burning_van.speed, 3);
    EXPECT_EQ(burning_van.bounds_mode, BOUNDS_VAN);
}

}  // namespace
