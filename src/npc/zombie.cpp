// The zombies of the on-foot levels: rising from the ground, walking and turning at walls, chasing,
// biting the player and dying to the bullets.
#include "npc/npc.h"
#include "game/game.h"
#include <cstdlib>

// Sheet rows of the zombie pictures.
enum { ROW_RIGHT = 0, ROW_LEFT = 48, ROW_DOWN = 96, ROW_UP = 144, ROW_RISE = 195, ROW_DIE = 248 };

// How often every walking zombie picks a new heading, in frames.
enum { HEADING_PERIOD = 180 };

// One walking heading: the wall probe ahead, the step, and the row it walks in.
struct ZombieWalk {
    int probe_dx, probe_dy;
    int step_dx, step_dy;
    int row;
};
static const ZombieWalk zombie_walks[5] = {
    {0, 0, 0, 0, 0},                 // 0: stands
    {1, 0, 1, 0, ROW_RIGHT},         // 1: right
    {-1, 0, -1, 0, ROW_LEFT},        // 2: left
    {0, 1, 0, 1, ROW_DOWN},          // 3: down
    {0, -1, 0, -1, ROW_UP},          // 4: up
};

// A chasing zombie that finds a wall on one side walks away from it.
struct ZombieEscape {
    int probe_dx, probe_dy;
    int heading, row;
};
static const ZombieEscape zombie_escapes[4] = {
    {1, 0, 2, ROW_LEFT},     // wall on the right: walk left
    {-1, 0, 1, ROW_RIGHT},   // wall on the left: walk right
    {0, 1, 4, ROW_UP},       // wall below: walk up
    {0, -1, 3, ROW_DOWN},    // wall above: walk down
};

// The width of a spawn range measured from the player's position; a player standing at 0 would make
// it empty, so the range is then one pixel wide.
static int spawn_range(int n)
{
    return n != 0 ? n : 1;
}

// One zombie's frame: come back if absent, move, pick a heading now and then, bite, and take the bullets.
void update_zombie(Sprite *z)
{
    if (z->state != 1 && z->state != 4 && z->state != 5)
        spawn_zombie(z);
    if (z->state != 4 && z->state != 5)
        move_zombie(z, &player);
    if (frame_count % HEADING_PERIOD == 0 && z->state == 1 && z->heading != 5)
        z->heading = 1 + rand() % 5;

    // The bite stops the zombie (heading 0) until the next change of heading.
    if (box_overlap(&player, z)) {
        player.energy -= 1;
        z->heading = 0;
        start_sequence(&blood_splash, &player, 0, 8);
    }

    for (Sprite &b : bullets) {
        if (b.state == 0 || z->state == 0)
            continue;
        if (frame_overlap(&b, z)) {
            b.state = 0;
            z->energy -= 1;
        }
        if (z->energy <= 0) {
            kills += 1;
            start_sequence(z, z, ROW_DIE, 4);
            z->energy = 1;
        }
    }
}

// Bring an absent zombie up from the ground somewhere above and left of the player; a spot on a wall
// sends it back to absent for another try on its next update.
void spawn_zombie(Sprite *z)
{
    if (z->state == 0) {
        z->state = 1;
        z->x = 100 + rand() % spawn_range(player.x);
        z->y = 80 + rand() % spawn_range(player.y);
        start_sequence(z, z, ROW_RISE, 5);
    }
    if (tile_blocks_npc(z, 0, 0)) {
        z->x = 100 + rand() % spawn_range(player.x);
        z->y = 80 + rand() % spawn_range(player.y);
        z->state = 0;
    }
}

// Walk in the zombie's heading, turning at walls, or chase the target; a stopped zombie stands still.
void move_zombie(Sprite *z, const Sprite *target)
{
    if (z->heading >= 1 && z->heading <= 4) {
        const ZombieWalk &w = zombie_walks[z->heading];
        if (!tile_blocks_npc(z, w.probe_dx, w.probe_dy)) {
            npc_step(z->x + w.step_dx * z->speed, z->y + w.step_dy * z->speed, 4, 2, z);
        } else {
            // Stand one step, animating, and pick right, left or down.
            npc_step(z->x, z->y, 4, 2, z);
            z->heading = 1 + rand() % 3;
        }
        z->walk_row = z->src_y = w.row;
        return;
    }
    if (z->heading != 5)
        return;

    // Every probe of the chase looks from the row the zombie shows now.
    int escaped = 0;
    for (const ZombieEscape &e : zombie_escapes) {
        if (tile_blocks_npc(z, e.probe_dx, e.probe_dy)) {
            z->heading = e.heading;
            z->walk_row = z->src_y = e.row;
            escaped = 1;
            break;
        }
    }
    if (!escaped)
        z->src_y = z->walk_row;
    chase_step(z, target);
}
