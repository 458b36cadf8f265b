// The final boss: roaming and turning, firing, the rocket hits with their explosions, its death,
// and its shots hurting the player.
#include <gtest/gtest.h>
#include <set>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"

namespace {

class Boss : public ::testing::Test {
protected:
    // Read when the fixture is built, before SetUp switches to level 8, so TearDown can put back
    // whatever level the previous test left.
    int32_t saved_level = level;

    void SetUp() override
    {
        harness::init();
        harness::quiet_sounds();
        set_level(8);
        // Tests call this again mid-test to start a second scene from the same positions, without
        // going back through the level change.
        reset_records();
    }
    // The fight under way: the boss awake at its start place, the player far from it, nothing in flight.
    void reset_records()
    {
        kills = 0;
        // Tests that check firing or turning set frame_count themselves; the others run with it at
        // 1.
        frame_count = 1;

        // Awake and roaming, as the awakening leaves it, standing still for now.
        boss = Sprite{};
        boss.state = BOSS_ACTIVE;
        boss.x = 390;
        boss.y = 80;
        boss.src_y = BOSS_ROW_WALK;
        // The 78 by 95 frame is the walking pose; the tests use it to check that a turn or a move
        // brings a wider firing frame back to 78.
        boss.frame_w = 78;
        boss.frame_h = 95;
        boss.last_frame = 6;
        // The hit box is 20 by 15 at offset 10,10, so at 390,80 it covers x 400 to 420 and y 90 to
        // 105.
        boss.box_x = 10;
        boss.box_y = 10;
        boss.box_w = 20;
        boss.box_h = 15;
        boss.speed = 2;
        boss.bounds_mode = BOUNDS_TURN;
        // With speed 2 the boss stays inside x 300..432 and y 5..210. The bounds cases below start
        // two pixels short of each edge and expect it to stop on the edge and turn.
        boss.min_x = 300;
        boss.max_x = 432;
        boss.min_y = 5;
        boss.max_y = 210;
        // Ten hits' worth: nine hits bring it to 1, and the tenth starts the death instead of
        // taking that last point.
        boss.energy = 10;

        player = harness::standing_player(100, 100);

        rocket = Sprite{};
        rocket.frame_w = 16;
        rocket.frame_h = 11;
        rocket.box_x = 2;
        rocket.box_y = 2;
        rocket.box_w = 5;
        rocket.box_h = 2;
        // The rocket starts absent; rocket_on_boss is what arms it.
        rocket.bounds_mode = BOUNDS_PROJECTILE;

        for (Sprite &s : boss_shots) {
            s = Sprite{};
            s.frame_w = 40;
            s.frame_h = 22;
            s.last_frame = 3;
            s.bounds_mode = BOUNDS_PROJECTILE;
            s.min_x = 3;
            s.max_x = 477;
            s.min_y = 3;
            // A shot reaching x 3 here is removed, as the last step of
            // ShotsAnimateAndEndAtTheirBounds shows.
            s.max_y = 269;
        }
        for (Sprite &e : explosions) {
            e = Sprite{};
            e.frame_w = 94;
            // Half of 94 by 90 is 47 by 45, which the hit test subtracts from the boss's middle to
            // place each explosion.
            e.frame_h = 90;
        }
        blood_splash = Sprite{};
    }
    void TearDown() override
    {
        harness::restore_sounds();
        set_level(saved_level);
    }
    // ASSERT_TRUE inside a helper only returns from the helper. A failed listen marks the test
    // failed, but the test body still runs on.
    void listen(Mix_Chunk **slot, const Asset &a)
    {
        ASSERT_TRUE(harness::listen_for(slot, a));
    }
    void rocket_on_boss()
    {
        // With the rocket's 5 by 2 box at offset 2,2, it lands on x 407..412 and y 97..99, inside
        // the boss's box at 400..420 and 90..105.
        rocket.state = STATE_ACTIVE;
        rocket.x = boss.x + 15;   // its box inside the boss's
        rocket.y = boss.y + 15;
    }
    int shots_in_flight()
    {
        int n = 0;
        // Any state other than absent counts as in flight.
        for (Sprite &s : boss_shots)
            n += s.state != STATE_ABSENT;
        return n;
    }
};

TEST_F(Boss, ARocketHitSetsOffTenExplosionsCentredOnTheBoss)
{
    listen(&explosion_sound, SND_EXPLOSION);
    rocket_on_boss();
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(boss.energy, 9);
    EXPECT_EQ(rocket.state, STATE_ABSENT) << "the rocket is used up";
    EXPECT_EQ(Mix_Playing(-1), 1) << "the explosion sound";
    for (Sprite &e : explosions) {
        EXPECT_EQ(e.state, STATE_ACTIVE);
        EXPECT_EQ(e.frame, 0);
        // The boss's middle is x 390 + 39, half its 78 width, less half the explosion's 94. All
        // ten explosions start at 382,82 on frame 0.
        EXPECT_EQ(e.x, 390 - 47 + 39);
        EXPECT_EQ(e.y, 80 - 45 + 47);
    }
    EXPECT_EQ(boss.state, BOSS_ACTIVE);
    EXPECT_EQ(kills, 0);
}

TEST_F(Boss, TheTenthHitStartsTheDeathAndCountsAKill)
{
    listen(&boss_death_sound, SND_BOSS_DEATH);
    // Starting from 3 shows the death adds one to the existing count instead of setting it.
    kills = 3;
    for (int hit = 1; hit <= 10; hit++) {
        rocket_on_boss();
        update_boss(&boss, frame_count, &kills);
        ASSERT_EQ(rocket.state, STATE_ABSENT) << "hit " << hit;
        if (hit < 10) {
            ASSERT_EQ(boss.state, BOSS_ACTIVE) << "hit " << hit;
            ASSERT_EQ(Mix_Playing(-1), 0);
        }
    }
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(boss.state, BOSS_DYING);
    EXPECT_EQ(boss.src_y, BOSS_ROW_DIE);
    EXPECT_EQ(boss.frame, 0);
    EXPECT_EQ(boss.energy, 1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the death roar";

    // Dying, it neither moves nor can be hit again.
    boss.heading = HEADING_RIGHT;
    rocket_on_boss();
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(boss.x, 390);
    EXPECT_EQ(rocket.state, STATE_ACTIVE);
    EXPECT_EQ(kills, 4);
}

TEST_F(Boss, ARocketPassesThroughTheTransformationAndTheDeath)
{
    for (int state : {BOSS_TRANSFORMING, BOSS_DYING}) {
        // Each state starts from fresh records, so nothing from the previous round, such as a used
        // rocket or explosions, carries over.
        reset_records();
        boss.state = state;
        boss.energy = 10;
        rocket_on_boss();
        update_boss(&boss, frame_count, &kills);
        EXPECT_EQ(rocket.state, STATE_ACTIVE) << "state " << state << ": not used up";
        EXPECT_EQ(boss.energy, 10);
        EXPECT_EQ(explosions[0].state, STATE_ABSENT);
        EXPECT_EQ(boss.state, state);
        EXPECT_EQ(kills, 0);
    }
}

TEST_F(Boss, AShotCostsThePlayerExactlySeven)
{
    boss.state = BOSS_TRANSFORMING;   // transforming: it neither moves nor fires
    boss_shots[1].state = STATE_ACTIVE;
    // At 90,110 the shot overlaps the standing player at 100,100. Seven off the player's energy
    // leaves 93.
    boss_shots[1].x = 90;
    boss_shots[1].y = 110;
    boss_shots[2].state = STATE_ACTIVE;   // another shot, on the boss: shots never hurt it
    boss_shots[2].x = 400;
    boss_shots[2].y = 100;
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(player.energy, 93);
    EXPECT_EQ(boss_shots[1].state, STATE_ABSENT) << "the shot vanishes";
    EXPECT_EQ(blood_splash.state, BLOOD_SPLASHING);
    EXPECT_EQ(blood_splash.x, 100);
    EXPECT_EQ(blood_splash.y, 100);
    EXPECT_EQ(blood_splash.src_y, 0);
    EXPECT_EQ(boss_shots[2].state, STATE_ACTIVE);
    EXPECT_EQ(boss.energy, 10);

    // The same shot is armed again. With the player absent, energy must stay at 93.
    boss_shots[1].state = STATE_ACTIVE;
    player.state = STATE_ABSENT;
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(player.energy, 93) << "a player who is gone is not hit";
}

TEST_F(Boss, WithThreeShotsInFlightItStillPosesAndRoarsButLaunchesNothing)
{
    listen(&boss_shot_sound, SND_BOSS_SHOT);
    for (int i = 0; i < 3; i++) {
        boss_shots[i].state = STATE_ACTIVE;
        boss_shots[i].x = 200 + i;
    }
    // Frame 5 lets the test see that the firing pose restarts its animation at frame 0.
    boss.frame = 5;
    boss_fire();
    EXPECT_EQ(boss.src_y, BOSS_ROW_FIRE);
    EXPECT_EQ(boss.frame_w, 86);
    EXPECT_EQ(boss.frame_h, 99);
    EXPECT_EQ(boss.last_frame, 1);
    EXPECT_EQ(boss.frame, 0);
    EXPECT_EQ(Mix_Playing(-1), 1);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(boss_shots[i].x, 200 + i);
    // With all three slots in use, no new shot is launched and the call returns 0. The pose and
    // the roar above still happened.
    EXPECT_EQ(launch_boss_shot(), 0);
}

TEST_F(Boss, FiresEveryThirtyFiveFramesFromJustLeftOfItself)
{
    listen(&boss_shot_sound, SND_BOSS_SHOT);
    // Frame 34 must not fire and frame 35 must. The new shot starts 5 pixels left of the boss and
    // 12 below its top: 385,92.
    frame_count = 34;
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(shots_in_flight(), 0);
    frame_count = 35;
    update_boss(&boss, frame_count, &kills);
    ASSERT_EQ(shots_in_flight(), 1);
    EXPECT_EQ(boss_shots[0].x, 385);
    EXPECT_EQ(boss_shots[0].y, 92);
    EXPECT_EQ(boss_shots[0].tick, 1) << "the launch is the shot's first animation step";
    EXPECT_EQ(boss.src_y, BOSS_ROW_FIRE);
    EXPECT_EQ(Mix_Playing(-1), 1);

    // Transforming, it does not fire.
    reset_records();
    boss.state = BOSS_TRANSFORMING;
    frame_count = 70;
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(shots_in_flight(), 0);
}

TEST_F(Boss, HeadingFiveFiresOnEveryFrame)
{
    boss.heading = BOSS_STAND_AND_FIRE;
    // One new shot each frame until three are out. The fourth update adds nothing, and the boss
    // keeps x 390.
    for (frame_count = 1; frame_count <= 3; frame_count++) {
        update_boss(&boss, frame_count, &kills);
        EXPECT_EQ(shots_in_flight(), frame_count);
    }
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(shots_in_flight(), 3);
    EXPECT_EQ(boss.x, 390) << "it stands while it fires";
}

TEST_F(Boss, ANewHeadingEveryHundredFramesWhileActive)
{
    std::set<int> seen;
    for (int i = 0; i < 200; i++) {
        // Each round starts standing and active, and the shots are cleared after it, so every draw
        // on a multiple of 100 starts from the same scene. Over 200 rounds, all five headings must
        // turn up.
        boss.heading = HEADING_STAND;
        boss.state = BOSS_ACTIVE;
        frame_count = 100 * (i + 1);
        update_boss(&boss, frame_count, &kills);
        seen.insert(boss.heading);
        for (Sprite &s : boss_shots)
            s.state = STATE_ABSENT;
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));

    boss.state = BOSS_TRANSFORMING;
    boss.heading = HEADING_STAND;
    frame_count = 300;
    update_boss(&boss, frame_count, &kills);
    EXPECT_EQ(boss.heading, HEADING_STAND) << "not while transforming";
}

TEST_F(Boss, BlockedByAWallItStandsAStepAndTurns)
{
    // Its feet at y 275 lie below the 17 rows of the arena: outside the map counts as a wall.
    boss.y = 180;
    boss.heading = HEADING_RIGHT;
    // The wide firing frame is set so the turn can be seen putting back the walking width of 78.
    boss.frame_w = 86;
    boss.frame_h = 95;
    move_boss(&boss);
    EXPECT_EQ(boss.x, 390);
    EXPECT_EQ(boss.y, 180);
    EXPECT_EQ(boss.heading, HEADING_LEFT);
    EXPECT_EQ(boss.frame_w, 78);
    EXPECT_EQ(boss.tick, 1) << "it animates while it stands";
    EXPECT_EQ(boss.src_y, BOSS_ROW_WALK);
    EXPECT_EQ(boss.walk_row, BOSS_ROW_WALK);

    // For each heading value this table gives the heading it should turn to when blocked.
    // Throughout, the position must stay at 390,180.
    const int turns[5] = {0, HEADING_LEFT, HEADING_RIGHT, HEADING_UP, HEADING_DOWN};
    for (int heading = HEADING_LEFT; heading <= HEADING_UP; heading++) {
        boss.heading = heading;
        move_boss(&boss);
        EXPECT_EQ(boss.heading, turns[heading]);
        EXPECT_EQ(boss.x, 390);
        EXPECT_EQ(boss.y, 180);
    }
}

TEST_F(Boss, AtItsBoundsItTurnsBack)
{
    // Just after a shot the boss shows the firing row, whose probe falls on the arena's first cell.
    Sprite probe = boss;
    probe.src_y = BOSS_ROW_FIRE;
    // Makes sure the bound cases below stop because of the bounds, not because a wall sits under
    // the probe.
    ASSERT_FALSE(tile_blocks_npc(&probe, 1, 0)) << "the boss arena's first cell blocks";
    struct Case {
        int x, y, heading;
        int want_x, want_y, want_heading;
        const char *what;
    } cases[] = {
        {430, 80, 1, 432, 80, 2, "right bound x 432: turns left"},
        {390, 208, 3, 390, 210, 1, "lower bound y 210: turns right"},
        {302, 80, 2, 300, 80, 1, "left bound: turns right"},
        {390, 7, 4, 390, 5, 3, "upper bound: turns down"},
        {400, 100, 1, 402, 100, 1, "inside: walks on"},
    };
    for (const Case &c : cases) {
        boss.x = c.x;
        boss.y = c.y;
        boss.heading = c.heading;
        boss.src_y = BOSS_ROW_FIRE;
        boss.frame_w = 86;
        boss.frame_h = 99;
        // Each move steps speed 2 toward the edge and stops on it: 430 becomes 432 and turns, 302
        // becomes 300. Inside, 400 simply walks on to 402.
        move_boss(&boss);
        EXPECT_EQ(boss.x, c.want_x) << c.what;
        EXPECT_EQ(boss.y, c.want_y) << c.what;
        EXPECT_EQ(boss.heading, c.want_heading) << c.what;
        EXPECT_EQ(boss.src_y, BOSS_ROW_WALK) << c.what;
        EXPECT_EQ(boss.frame_w, 78) << c.what;
        EXPECT_EQ(boss.frame_h, 99) << c.what << ": the height of the firing pose stays";
    }
}

TEST_F(Boss, AHitShowsTheExplosionsOverTheBoss)
{
    load_boss_set();
    view.cam_x = 160;
    // With the camera at 160,0, the boss's middle is drawn at 390 + 39 - 160 = 269 and 80 + 47 =
    // 127. The pixel there must change once the explosions are drawn.
    view.cam_y = 0;
    boss.x = 390;
    boss.y = 80;
    boss.frame = 6;
    player.x = 200;
    player.y = 110;
    player.src_y = PLAYER_ROW_SHOOT_LAUNCHER;
    player.frame = 3;
    player.frame_w = 35;
    player.frame_h = 46;
    boss_shots[0].state = STATE_ACTIVE;
    boss_shots[0].x = 300;
    boss_shots[0].y = 92;
    rocket_on_boss();
    update_boss(&boss, frame_count, &kills);
    ASSERT_EQ(explosions[0].state, STATE_ACTIVE);

    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 40, 40, 60));
    draw_sprite(&boss, &view, screen);
    draw_sprite(&player, &view, screen);
    int cx = boss.x + 39 - view.cam_x, cy = boss.y + 47 - view.cam_y;
    Uint32 before = harness::pixel_at(screen, cx, cy);
    // Five steps of the explosion sequence for all ten explosions. The last one must still be
    // active afterwards.
    for (int f = 0; f < 5; f++)
        for (Sprite &e : explosions)
            play_sequence(SEQ_EXPLOSION, &e, &view);
    fly_boss_shots();
    EXPECT_NE(harness::pixel_at(screen, cx, cy), before) << "the explosion covers the boss's middle";
    EXPECT_EQ(explosions[9].state, STATE_ACTIVE) << "all ten still going after five frames";
    // Writes the frame out as an image to look at; the checks above do not depend on it.
    harness::save_screen("boss_rocket_hit");
    // Frees what load_boss_set loaded at the top of this test.
    free_boss_set();
}

TEST_F(Boss, ShotsAnimateAndEndAtTheirBounds)
{
    Sprite &s = boss_shots[0];
    s.state = STATE_ACTIVE;
    // Tick 3 and frame 3, the last frame, so this step wraps the frame to 0 and resets the tick.
    s.tick = 3;
    s.frame = 3;
    step_boss_shot(200, 100, &s);
    EXPECT_EQ(s.frame, 0) << "past the last frame: back to the first";
    EXPECT_EQ(s.tick, 0);
    EXPECT_EQ(s.x, 200);
    EXPECT_EQ(s.state, STATE_ACTIVE);
    // Reaching min_x 3 ends the shot, though the step still moves it there and counts a tick.
    step_boss_shot(3, 100, &s);
    EXPECT_EQ(s.x, 3);
    EXPECT_EQ(s.state, STATE_ABSENT);
    EXPECT_EQ(s.tick, 1);
}

}  // namespace
