// The shared steps of the non-player characters: overlap tests, sequence starts, centring,
// the bounded step and the chase.
#include <gtest/gtest.h>
#include "npc/npc.h"

namespace {

// The collision box sits at (x + box_x, y + box_y) and is box_w x box_h in size.
Sprite boxed(int x, int y, int box_x, int box_y, int box_w, int box_h)
{
    Sprite s = {};
    s.state = STATE_ACTIVE;
    s.x = x;
    s.y = y;
    s.box_x = box_x;
    s.box_y = box_y;
    s.box_w = box_w;
    s.box_h = box_h;
    return s;
}

// Box spans are half-open: a at 90 with width 20 ends at 110, exactly where b's box begins, so
// they do not overlap. Width 21 reaches 111 and does.
TEST(BoxOverlap, BoxesThatOnlyTouchDoNotOverlap)
{
    // b's box is (110, 215) to (125, 240); a's box is 20 x 15 placed around it.
    Sprite b = boxed(100, 200, 10, 15, 15, 25);
    struct Case {
        int ax, ay, aw;
        int want;
        const char *what;
    } cases[] = {
        {90, 210, 20, 0, "a's right edge on b's left edge"},
        {90, 210, 21, 1, "one pixel more of width"},
        {125, 210, 20, 0, "a's left edge on b's right edge"},
        {124, 210, 20, 1, "one pixel to the left"},
        {110, 200, 20, 0, "a's bottom edge on b's top edge"},
        {110, 201, 20, 1, "one pixel lower"},
        {110, 240, 20, 0, "a's top edge on b's bottom edge"},
        {110, 239, 20, 1, "one pixel higher"},
    };
    for (const Case &c : cases) {
        Sprite a = boxed(c.ax, c.ay, 0, 0, c.aw, 15);
        EXPECT_EQ(box_overlap(&a, &b), c.want) << c.what;
    }
}

// Any state other than STATE_ACTIVE, on either argument, gives 0. An active record overlaps
// itself.
TEST(BoxOverlap, OnlyActiveRecordsOverlap)
{
    const int others[] = {STATE_ABSENT, BOSS_TRANSFORMING, ZOMBIE_DYING, ZOMBIE_RISING, PEDESTRIAN_RUN_OVER, BLOOD_SPLASHING};
    for (int state : others) {
        Sprite a = boxed(100, 100, 0, 0, 50, 50);
        Sprite b = a;
        b.state = state;
        EXPECT_EQ(box_overlap(&a, &b), 0) << "b in state " << state;
        EXPECT_EQ(box_overlap(&b, &a), 0) << "a in state " << state;
    }
    Sprite a = boxed(100, 100, 0, 0, 50, 50);
    EXPECT_EQ(box_overlap(&a, &a), 1);
}

Sprite framed(int x, int y, int w, int h)
{
    Sprite s = {};
    s.state = STATE_ACTIVE;
    s.x = x;
    s.y = y;
    s.frame_w = w;
    s.frame_h = h;
    return s;
}

// The bullet's whole 5 x 5 frame counts, but only 0.8 of the zombie's width and height does: 100 +
// 52 * 0.8 = 141.6 and 100 + 48 * 0.8 = 138.4.
TEST(FrameOverlap, OnlyTheTopLeftFourFifthsOfTheTargetCount)
{
    // A zombie frame 52 x 48 at (100, 100): its counting part ends before x 141.6 and y 138.4.
    Sprite zombie = framed(100, 100, 52, 48);
    struct Case {
        int x, y, want;
    } cases[] = {
        {141, 120, 1}, {142, 120, 0},   // 141 < 141.6: whole pixels would lose this one
        {120, 138, 1}, {120, 139, 0},   // 138 < 138.4
        {96, 120, 1}, {95, 120, 0},     // a's right edge must pass b's left edge
        {120, 96, 1}, {120, 95, 0},
    };
    for (const Case &c : cases) {
        Sprite bullet = framed(c.x, c.y, 5, 5);
        EXPECT_EQ(frame_overlap(&bullet, &zombie), c.want) << "bullet at " << c.x << ", " << c.y;
    }
}

// Reversed, the bullet is the target and the reduced part: its counting part starts at 142 and
// lies inside the zombie's full frame, 100 to 152.
TEST(FrameOverlap, TheOrderOfTheRecordsMatters)
{
    Sprite zombie = framed(100, 100, 52, 48);
    Sprite bullet = framed(142, 120, 5, 5);
    EXPECT_EQ(frame_overlap(&bullet, &zombie), 0);
    EXPECT_EQ(frame_overlap(&zombie, &bullet), 1);
}

TEST(FrameOverlap, OnlyActiveRecordsOverlap)
{
    const int others[] = {ZOMBIE_ABSENT, ZOMBIE_DYING, ZOMBIE_RISING, PEDESTRIAN_RUN_OVER};
    for (int state : others) {
        Sprite a = framed(100, 100, 52, 48);
        Sprite b = a;
        b.state = state;
        EXPECT_EQ(frame_overlap(&a, &b), 0) << "state " << state;
        EXPECT_EQ(frame_overlap(&b, &a), 0) << "state " << state;
    }
}

// The record takes the anchor's position, the given row and state, and restarts at frame 0. Its
// frame size stays its own.
TEST(StartSequence, PlacesTheRecordAndRestartsItsRow)
{
    Sprite player = framed(300, 400, 30, 41);
    Sprite blood = framed(1, 2, 42, 37);
    blood.frame = 2;
    blood.state = STATE_ABSENT;
    start_sequence(&blood, &player, BLOOD_ROW_SPLASH, BLOOD_SPLASHING);
    EXPECT_EQ(blood.x, 300);
    EXPECT_EQ(blood.y, 400);
    EXPECT_EQ(blood.src_y, BLOOD_ROW_SPLASH);
    EXPECT_EQ(blood.state, BLOOD_SPLASHING);
    EXPECT_EQ(blood.frame, 0);
    EXPECT_EQ(blood.frame_w, 42) << "the frame size is the record's own";

    Sprite zombie = framed(50, 60, 52, 48);
    zombie.frame = 1;
    // With the record as its own anchor, the position is unchanged and only the row, state and
    // frame restart.
    start_sequence(&zombie, &zombie, ZOMBIE_ROW_DIE, ZOMBIE_DYING);
    EXPECT_EQ(zombie.x, 50);
    EXPECT_EQ(zombie.y, 60);
    EXPECT_EQ(zombie.src_y, ZOMBIE_ROW_DIE);
    EXPECT_EQ(zombie.state, ZOMBIE_DYING);
    EXPECT_EQ(zombie.frame, 0);
}

// x = 300 + 78 / 2 - 94 / 2 = 300 + 39 - 47 = 292, and y = 80 + 95 / 2 - 90 / 2 = 80 + 47 - 45 =
// 82. The record is also made active and restarted at frame 0.
TEST(CenterOn, CentresTheExplosionOnTheBoss)
{
    Sprite boss = framed(300, 80, 78, 95);
    Sprite explosion = framed(0, 0, 94, 90);
    explosion.state = STATE_ABSENT;
    explosion.frame = 2;
    center_on(&explosion, &boss);
    EXPECT_EQ(explosion.x, 292);
    EXPECT_EQ(explosion.y, 82);
    EXPECT_EQ(explosion.state, STATE_ACTIVE);
    EXPECT_EQ(explosion.frame, 0);

    // Halves truncate toward zero, each on its own.
    Sprite odd = framed(0, 0, 5, 7);
    Sprite target = framed(10, 10, 3, 9);
    center_on(&odd, &target);
    // 10 - 5 / 2 + 3 / 2 = 10 - 2 + 1 = 9.
    EXPECT_EQ(odd.x, 10 - 2 + 1);
    EXPECT_EQ(odd.y, 10 - 3 + 4);
}

// A record inside the bounds (0..100, 0..100) in the given mode.
Sprite bounded(int mode, int x, int y)
{
    Sprite s = framed(x, y, 10, 10);
    s.bounds_mode = mode;
    s.min_x = 0;
    s.max_x = 100;
    s.min_y = 0;
    s.max_y = 100;
    s.heading = 9;
    return s;
}

// Each axis moves only if its new value is within the inclusive bounds. Reaching or passing any
// bound then sets STATE_ABSENT. In the -3 case y still moves to 50, and heading is never touched.
TEST(NpcStep, ModeFourVanishesAtAnyBoundAfterMovingTheInsideAxis)
{
    struct Case {
        int nx, ny;
        int want_x, want_y, want_state;
        const char *what;
    } cases[] = {
        {0, 50, 0, 50, STATE_ABSENT, "x on min_x: moved there and gone in the same call"},
        {100, 50, 100, 50, STATE_ABSENT, "x on max_x"},
        {-3, 50, 40, 50, STATE_ABSENT, "x beyond min_x: not moved, gone"},
        {41, 0, 41, 0, STATE_ABSENT, "y on min_y"},
        {41, 130, 41, 40, STATE_ABSENT, "y beyond max_y: x still moves"},
        {41, 99, 41, 99, STATE_ACTIVE, "inside on both axes"},
    };
    for (const Case &c : cases) {
        Sprite s = bounded(BOUNDS_VANISH, 40, 40);
        npc_step(c.nx, c.ny, 4, 2, &s);
        EXPECT_EQ(s.x, c.want_x) << c.what;
        EXPECT_EQ(s.y, c.want_y) << c.what;
        EXPECT_EQ(s.state, c.want_state) << c.what;
        EXPECT_EQ(s.heading, 9) << c.what;
    }
}

// Only min_x removes the record. Every other bound sets HEADING_RIGHT. In the last row both
// happen: min_x removes it and max_y turns it.
TEST(NpcStep, ModeFiveVanishesOnlyOnTheLeftAndTurnsRightElsewhere)
{
    struct Case {
        int nx, ny, want_state, want_heading;
    } cases[] = {
        {0, 50, STATE_ABSENT, 9},
        {100, 50, STATE_ACTIVE, HEADING_RIGHT},
        {50, 0, STATE_ACTIVE, HEADING_RIGHT},
        {50, 100, STATE_ACTIVE, HEADING_RIGHT},
        {50, 50, STATE_ACTIVE, 9},
        {0, 100, STATE_ABSENT, HEADING_RIGHT},
    };
    for (const Case &c : cases) {
        Sprite s = bounded(BOUNDS_VAN, 40, 40);
        npc_step(c.nx, c.ny, 4, 2, &s);
        EXPECT_EQ(s.state, c.want_state) << c.nx << ", " << c.ny;
        EXPECT_EQ(s.heading, c.want_heading) << c.nx << ", " << c.ny;
    }
}

// The bounds are applied in the order min_x (right), min_y (down), max_x (left), max_y (right),
// and the last one hit wins. So (100, 0) ends left and (120, 130) ends right. The state stays
// active.
TEST(NpcStep, ModeSixTurnsWithTheLaterBoundWinning)
{
    struct Case {
        int nx, ny, want_heading;
        const char *what;
    } cases[] = {
        {0, 50, HEADING_RIGHT, "min_x"},
        {50, 0, HEADING_DOWN, "min_y"},
        {100, 50, HEADING_LEFT, "max_x"},
        {50, 100, HEADING_RIGHT, "max_y"},
        {0, 0, HEADING_DOWN, "min_x and min_y"},
        {100, 0, HEADING_LEFT, "max_x over min_y"},
        {120, 130, HEADING_RIGHT, "corner past max_x and max_y"},
        {50, 50, 9, "inside"},
    };
    for (const Case &c : cases) {
        Sprite s = bounded(BOUNDS_TURN, 40, 40);
        npc_step(c.nx, c.ny, 3, 14, &s);
        EXPECT_EQ(s.heading, c.want_heading) << c.what;
        EXPECT_EQ(s.state, STATE_ACTIVE) << c.what << ": the boss never vanishes";
    }
    // Past max_x and max_y, neither axis is inside, so the record stays at (40, 40).
    Sprite s = bounded(BOUNDS_TURN, 40, 40);
    npc_step(120, 130, 3, 14, &s);
    EXPECT_EQ(s.x, 40);
    EXPECT_EQ(s.y, 40);
}

TEST(NpcStep, OtherModesAnimateWithoutMoving)
{
    // In these modes the tick advances but neither axis moves, and the record stays active.
    for (int mode : {0, 1, 3, 7}) {
        Sprite s = bounded(mode, 40, 40);
        npc_step(50, 50, 4, 2, &s);
        EXPECT_EQ(s.x, 40) << "mode " << mode;
        EXPECT_EQ(s.y, 40) << "mode " << mode;
        EXPECT_EQ(s.state, STATE_ACTIVE);
        EXPECT_EQ(s.tick, 1);
    }
}

// The record's own last_frame of 9 is ignored. Each frame shows for four steps, and after the wrap
// frame 0 shows for five.
TEST(NpcStep, UsesTheCallersTickLimitAndLastFrame)
{
    // Tick limit 4 and last frame 2: a new frame every fourth step, and the frame after a wrap shows once more.
    Sprite s = bounded(BOUNDS_VANISH, 40, 40);
    s.last_frame = 9;   // not the record's own last frame
    const int expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 18; i++) {
        npc_step(40, 40, 4, 2, &s);
        EXPECT_EQ(s.frame, expected[i]) << "step " << i + 1;
    }
}

// The bounds are wide enough that no step is blocked by them. Speed 2 and the walk-down row show
// whether a step changed the row.
Sprite chaser(int x, int y)
{
    Sprite s = bounded(BOUNDS_VANISH, x, y);
    s.min_x = -1000;
    s.max_x = 1000;
    s.min_y = -1000;
    s.max_y = 1000;
    s.speed = 2;
    s.src_y = ZOMBIE_ROW_WALK_DOWN;
    return s;
}

// The tick column counts npc_step calls. 3 for a horizontal step plus two vertical steps that
// cancel, 2 for cancelling vertical steps alone when within 4 pixels of height, 1 for a single
// vertical step when far, and 2 diagonally.
TEST(ChaseStep, WalksTowardTheTarget)
{
    struct Case {
        int x, y;
        int want_x, want_y, want_src_y, want_tick;
        const char *what;
    } cases[] = {
        {300, 100, 298, 100, ZOMBIE_ROW_WALK_LEFT, 3, "right of the target, level with it: left, then two cancelling steps"},
        {100, 100, 102, 100, ZOMBIE_ROW_WALK_RIGHT, 3, "left of the target"},
        {200, 100, 200, 100, ZOMBIE_ROW_WALK_DOWN, 2, "at the target's x: no horizontal step, row kept"},
        {200, 104, 200, 104, ZOMBIE_ROW_WALK_DOWN, 2, "4 below: stays at its height"},
        {200, 96, 200, 96, ZOMBIE_ROW_WALK_DOWN, 2, "4 above"},
        {200, 140, 200, 138, ZOMBIE_ROW_WALK_DOWN, 1, "far below: up only"},
        {200, 60, 200, 62, ZOMBIE_ROW_WALK_DOWN, 1, "far above: down only"},
        {300, 60, 298, 62, ZOMBIE_ROW_WALK_LEFT, 2, "diagonal"},
    };
    Sprite target = framed(200, 100, 30, 41);
    for (const Case &c : cases) {
        Sprite s = chaser(c.x, c.y);
        chase_step(&s, &target);
        EXPECT_EQ(s.x, c.want_x) << c.what;
        EXPECT_EQ(s.y, c.want_y) << c.what;
        EXPECT_EQ(s.src_y, c.want_src_y) << c.what;
        EXPECT_EQ(s.tick, c.want_tick) << c.what << ": one animation step per npc_step";
    }
}

// From 201, the left step of 2 reaches 199, which is now left of 200, so a right step returns to
// 201 and sets the right row. The two vertical steps that cancel make tick 4.
TEST(ChaseStep, ReadsItsPositionAgainBetweenSteps)
{
    // One pixel right of the target with speed 2: the left step overshoots, so the right step follows.
    Sprite target = framed(200, 100, 30, 41);
    Sprite s = chaser(201, 100);
    chase_step(&s, &target);
    EXPECT_EQ(s.x, 201);
    EXPECT_EQ(s.src_y, ZOMBIE_ROW_WALK_RIGHT) << "the right step came last";
    EXPECT_EQ(s.tick, 4);
}

}  // namespace
