// The zombies of the on-foot levels: rising from the ground, walking and turning at walls, chasing,
// biting the player and dying to the bullets.
#include "npc/npc.h"
#include <cstdlib>

// How often every walking zombie picks a new heading, in frames.
enum { HEADING_PERIOD = 180 };

// One walking heading: the wall probe ahead, the step, and the row it walks in.
struct ZombieWalk {
    int probe_dx, probe_dy;
    int step_dx, step_dy;
    int row;
};
static const ZombieWalk zombie_walks[5] = {
    {0, 0, 0, 0, 0},                             // HEADING_STAND
    {1, 0, 1, 0, ZOMBIE_ROW_WALK_RIGHT},         // HEADING_RIGHT
    {-1, 0, -1, 0, ZOMBIE_ROW_WALK_LEFT},        // HEADING_LEFT
    {0, 1, 0, 1, ZOMBIE_ROW_WALK_DOWN},          // HEADING_DOWN
    {0, -1, 0, -1, ZOMBIE_ROW_WALK_UP},          // HEADING_UP
};

// A chasing zombie that finds a wall on one side walks away from it.
struct ZombieEscape {
    int probe_dx, probe_dy;
    int heading, row;
};
static const ZombieEscape zombie_escapes[4] = {
    {1, 0, HEADING_LEFT, ZOMBIE_ROW_WALK_LEFT},     // wall on the right: walk left
    {-1, 0, HEADING_RIGHT, ZOMBIE_ROW_WALK_RIGHT},  // wall on the left: walk right
    {0, 1, HEADING_UP, ZOMBIE_ROW_WALK_UP},         // wall below: walk up
    {0, -1, HEADING_DOWN, ZOMBIE_ROW_WALK_DOWN},    // wall above: walk down
};

// The width of a spawn range measured from the player's position; a player standing at 0 would make
// it empty, so the range is then one pixel wide.
static int spawn_range(int n)
{
    return n != 0 ? n : 1;
}

// One zombie's frame: come back if absent, move, pick a heading now and then, bite, and take the bullets.
void update_zombie(Sprite *z, int frame, int32_t *kill_count)
{
    if (z->state != ZOMBIE_WALKING && z->state != ZOMBIE_DYING && z->state != ZOMBIE_RISING)
        spawn_zombie(z);
    if (z->state != ZOMBIE_DYING && z->state != ZOMBIE_RISING)
        move_zombie(z, &player);
    // Any of the five headings, the chase included.
    if (frame % HEADING_PERIOD == 0 && z->state == ZOMBIE_WALKING && z->heading != ZOMBIE_CHASE)
        z->heading = HEADING_RIGHT + rand() % 5;

    // The bite stops the zombie until the next change of heading.
    if (box_overlap(&player, z)) {
        player.energy -= 1;
        z->heading = HEADING_STAND;
        start_sequence(&blood_splash, &player, BLOOD_ROW_SPLASH, BLOOD_SPLASHING);
    }

    for (Sprite &b : bullets) {
        if (b.state == STATE_ABSENT || z->state == ZOMBIE_ABSENT)
            continue;
        if (frame_overlap(&b, z)) {
            b.state = STATE_ABSENT;
            z->energy -= 1;
        }
        if (z->energy <= 0) {
            *kill_count += 1;
            start_sequence(z, z, ZOMBIE_ROW_DIE, ZOMBIE_DYING);
            z->energy = 1;
        }
    }
}

// Bring an absent zombie up from the ground somewhere above and left of the player; a spot on a wall
// sends it back to absent for another try on its next update.
void spawn_zombie(Sprite *z)
{
    if (z->state == ZOMBIE_ABSENT) {
        z->state = ZOMBIE_WALKING;
        z->x = 100 + rand() % spawn_range(player.x);
        z->y = 80 + rand() % spawn_range(player.y);
        start_sequence(z, z, ZOMBIE_ROW_RISE, ZOMBIE_RISING);
    }
    if (tile_blocks_npc(z, 0, 0)) {
        z->x = 100 + rand() % spawn_range(player.x);
        z->y = 80 + rand() % spawn_range(player.y);
        z->state = ZOMBIE_ABSENT;
    }
}

// Walk in the zombie's heading, turning at walls, or chase the target; a stopped zombie stands still.
void move_zombie(Sprite *z, const Sprite *target)
{
    if (z->heading >= HEADING_RIGHT && z->heading <= HEADING_UP) {
        const ZombieWalk &w = zombie_walks[z->heading];
        if (!tile_blocks_npc(z, w.probe_dx, w.probe_dy)) {
            npc_step(z->x + w.step_dx * z->speed, z->y + w.step_dy * z->speed, 4, 2, z);
        } else {
            // Stand one step, animating, and pick right, left or down.
            npc_step(z->x, z->y, 4, 2, z);
            z->heading = HEADING_RIGHT + rand() % 3;
        }
        z->walk_row = z->src_y = w.row;
        return;
    }
    if (z->heading != ZOMBIE_CHASE)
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
