// The player's moves on foot (probe, camera push, step) and the car's moves.
#include <gtest/gtest.h>
#include "game/game.h"
#include "world/world.h"

namespace {

// Level 1 with the player walking, as a level start leaves him.
void level_one(int x, int y)
{
    set_level(1);
    set_level_geometry(50, 100, 0, 528);
    player = Sprite{};
    player.x = x;
    player.y = y;
    player.state = STATE_ACTIVE;
    player.src_y = PLAYER_ROW_WALK_RIGHT;
    player.frame_w = 30;
    player.frame_h = 41;
    player.last_frame = 3;
    player.speed = 3;
    player.bounds_mode = BOUNDS_CLAMP;
    player.min_x = -10;
    player.max_x = view.max_cam_x + 290;
    player.min_y = 5;
    player.max_y = view.max_cam_y + 199;
}

int cell(int c, int r) { return map_layers[1].cells[r * map_layers[1].cols + c]; }

// A walkable cell of level 1 whose right-hand neighbour, and the cells above and below both, decide nothing else.
bool find_wall_to_the_right(int *col, int *row)
{
    for (int r = 5; r < 45; r++)
        for (int c = 3; c < 95; c++)
            if (tile_is_walkable(cell(c, r)) && tile_is_walkable(cell(c - 1, r)) && tile_is_walkable(cell(c - 2, r)) &&
                !tile_is_walkable(cell(c + 1, r))) {
                *col = c;
                *row = r;
                return true;
            }
    return false;
}

TEST(Walk, IntoAWallTurnsAndTreadsOnTheSpot)
{
    int c, r;
    ASSERT_TRUE(find_wall_to_the_right(&c, &r)) << "level 1 has walls";
    // Feet in row r, and the probe one pixel past the right edge falls in the wall's column.
    level_one((c + 1) * 16 - 31, r * 16 + 8 - 41);
    player.src_y = PLAYER_ROW_WALK_DOWN;
    int x = player.x, cam = view.cam_x;
    walk_right();
    EXPECT_EQ(player.x, x);
    EXPECT_EQ(player.src_y, PLAYER_ROW_WALK_RIGHT);
    EXPECT_EQ(player.facing, FACING_RIGHT);
    EXPECT_EQ(view.cam_x, cam);
    EXPECT_EQ(player.tick, 1) << "the animation still steps";
    // One pixel further left, the probe finds open floor and he steps.
    player.x -= 1;
    walk_right();
    EXPECT_EQ(player.x, x - 1 + 3);
}

TEST(Walk, RunningFromWalkingChangesTheFrameNotItsIndex)
{
    level_one(150, 700);
    player.frame = 2;
    player.walk_row = PLAYER_ROW_WALK_RIGHT;
    player.pose = POSE_RUNNING;
    player.speed = 5;
    view.scroll_step = 5;
    walk_right();
    EXPECT_EQ(player.frame_w, 35);
    EXPECT_EQ(player.frame_h, 41);
    EXPECT_EQ(player.src_y, PLAYER_ROW_RUN_RIGHT);
    EXPECT_EQ(player.walk_row, 41) << "running keeps the walking row";
    EXPECT_EQ(player.x, 155);
    EXPECT_EQ(player.frame, 2);
}

TEST(Walk, AnotherPoseDoesNothing)
{
    level_one(150, 700);
    player.pose = 2;
    player.src_y = PLAYER_ROW_WALK_DOWN;
    walk_left();
    EXPECT_EQ(player.x, 150);
    EXPECT_EQ(player.src_y, PLAYER_ROW_WALK_DOWN);
    EXPECT_EQ(player.tick, 0);
}

TEST(Walk, LevelOneCameraFollowsPastWorldX159)
{
    level_one(150, 700);
    ASSERT_FALSE(tile_blocks_walker(&player, 1, 0)) << "the start of level 1 is open ground";
    const int want_cam[] = {0, 0, 0, 0, 3, 6};
    for (int step = 0; step < 6; step++) {
        walk_right();
        EXPECT_EQ(view.cam_x, want_cam[step]) << "step " << step + 1;
    }
    EXPECT_EQ(player.x, 168);
    EXPECT_EQ(player.x - view.cam_x, 162);
    EXPECT_EQ(player.y - view.cam_y, 172);
}

TEST(Walk, AStepRefusedByTheBoundsStillPushesTheCamera)
{
    level_one(170, 700);
    ASSERT_FALSE(tile_blocks_walker(&player, 1, 0)) << "open ground right of the level 1 start";
    player.max_x = 170;
    walk_right();
    EXPECT_EQ(player.x, 170);
    EXPECT_EQ(view.cam_x, 3);
}

TEST(Drive, MovesOnlyInsideItsBounds)
{
    car = Sprite{};
    car.x = 5;
    car.y = 150;
    car.speed = 6;
    car.bounds_mode = BOUNDS_CLAMP;
    car.min_x = 5;
    car.max_x = 245;
    car.min_y = 45;
    car.max_y = 187;
    car.last_frame = 2;
    drive_left();
    EXPECT_EQ(car.x, 5);
    EXPECT_EQ(car.tick, 1);
    drive_right();
    EXPECT_EQ(car.x, 11);
    drive_up();
    EXPECT_EQ(car.y, 144);
    drive_down();
    drive_down();
    EXPECT_EQ(car.y, 156);
}

}  // namespace
