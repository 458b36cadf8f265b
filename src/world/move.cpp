// The player's moves: walking or running through the map on foot, and steering the car on the road.
#include "world/world.h"

// What differs between the four walking directions.
struct WalkDir {
    int walk_row, run_row;        // sheet rows of the player picture
    int facing;
    int dx, dy;                   // unit step, also the one-pixel probe offset
    void (*push)(const Sprite *); // camera push for this direction
};

static const WalkDir walk_dirs[4] = {
    {PLAYER_ROW_WALK_RIGHT, PLAYER_ROW_RUN_RIGHT, FACING_RIGHT, 1, 0, push_camera_right},
    {PLAYER_ROW_WALK_LEFT, PLAYER_ROW_RUN_LEFT, FACING_LEFT, -1, 0, push_camera_left},
    {PLAYER_ROW_WALK_UP, PLAYER_ROW_RUN_UP, FACING_UP, 0, -1, push_camera_up},
    {PLAYER_ROW_WALK_DOWN, PLAYER_ROW_RUN_DOWN, FACING_DOWN, 0, 1, push_camera_down},
};

// Turn the player to the direction, then step unless the cell ahead of his feet blocks him.
static void walk(const WalkDir &d)
{
    if (player.pose == POSE_WALKING) {
        player.frame_h = 41;
        player.frame_w = 30;
        player.src_y = d.walk_row;
        player.walk_row = d.walk_row;
        player.facing = d.facing;
    } else if (player.pose == POSE_RUNNING) {
        player.src_y = d.run_row;
        player.frame_h = 41;
        player.frame_w = 35;
        player.facing = d.facing;
    } else {
        return;
    }
    if (tile_blocks_walker(&player, d.dx, d.dy)) {
        animate_and_move(player.x, player.y, &player);   // tread on the spot, facing the wall
        return;
    }
    // The camera is pushed on the position before the step, and even if the bounds refuse the step.
    d.push(&player);
    animate_and_move(player.x + d.dx * player.speed, player.y + d.dy * player.speed, &player);
}

// The four walking moves, one per stick direction.
void walk_right(void) { walk(walk_dirs[0]); }
void walk_left(void) { walk(walk_dirs[1]); }
void walk_up(void) { walk(walk_dirs[2]); }
void walk_down(void) { walk(walk_dirs[3]); }

// The car has no walls and moves no camera: only its bounds stop it.
static void drive(int dx, int dy)
{
    animate_and_move(car.x + dx * car.speed, car.y + dy * car.speed, &car);
}

void drive_right(void) { drive(1, 0); }
void drive_left(void) { drive(-1, 0); }
void drive_up(void) { drive(0, -1); }
void drive_down(void) { drive(0, 1); }
