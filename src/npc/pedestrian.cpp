// The road of the driving levels: zombies to run over, fleeing humans to spare and the burning van,
// all coming in from the right edge of the screen and living in screen coordinates.
#include "npc/npc.h"
#include "media/media.h"
#include <cstdlib>

// How often absent humans come back onto the road, in frames.
enum { HUMAN_PERIOD = 40 };

// What running over something costs or earns.
enum { HUMAN_PENALTY = 10, VAN_FUEL_COST = 10, VAN_PUSH = 35 };

// One heading on the road: the step and the row it shows; there are no walls to probe.
struct RoadWalk {
    int step_dx, step_dy;
    int row;
};
// The rows are the zombies': humans and the van are drawn from rows of their own whatever src_y says.
static const RoadWalk road_walks[5] = {
    {0, 0, 0},                           // HEADING_STAND
    {1, 0, ZOMBIE_ROW_WALK_RIGHT},       // HEADING_RIGHT
    {-1, 0, ZOMBIE_ROW_WALK_LEFT},       // HEADING_LEFT
    {0, 1, ZOMBIE_ROW_WALK_DOWN},        // HEADING_DOWN
    {0, -1, ZOMBIE_ROW_WALK_UP},         // HEADING_UP
};

// Bring an absent record in just beyond the right edge at a random height; 1 if it came in.
int spawn_at_right(Sprite *r)
{
    if (r->state != PEDESTRIAN_ABSENT)
        return 0;
    r->heading = HEADING_LEFT;
    r->energy = 1;
    r->state = PEDESTRIAN_ON_ROAD;
    r->x = 320 + rand() % 45;
    r->y = 45 + rand() % (240 - r->frame_h);
    return 1;
}

// One step along the record's heading, or a chase of the target.
void move_pedestrian(Sprite *r, const Sprite *target)
{
    if (r->heading >= HEADING_RIGHT && r->heading <= HEADING_UP) {
        const RoadWalk &w = road_walks[r->heading];
        npc_step(r->x + w.step_dx * r->speed, r->y + w.step_dy * r->speed, 4, 2, r);
        r->walk_row = r->src_y = w.row;
    } else if (r->heading == ZOMBIE_CHASE) {
        r->src_y = r->walk_row;
        chase_step(r, target);
    }
}

// One road zombie's frame: come in at once when absent, walk left, and count a kill when run over.
void update_pedestrian(Sprite *z, int32_t *kill_count)
{
    if (z->state == PEDESTRIAN_ABSENT) {
        spawn_at_right(z);
        z->bounds_mode = BOUNDS_VANISH;
        z->heading = HEADING_LEFT;
        z->speed = 3 + rand() % 7;
    }
    if (z->state == PEDESTRIAN_ON_ROAD)
        move_pedestrian(z, &car);
    if (box_overlap(&car, z)) {
        z->energy -= 1;
        start_sequence(z, z, ZOMBIE_ROW_DIE, PEDESTRIAN_RUN_OVER);
        *kill_count += 1;
    }
}

// The three humans and the van: humans come back only every 40 frames and cost kills when run over;
// the van comes back at once and costs fuel on every frame of contact.
void update_humans(int frame, int32_t *kill_count)
{
    for (Sprite &h : humans) {
        if (frame % HUMAN_PERIOD == 0 && h.state != PEDESTRIAN_ON_ROAD) {
            // A human still being run over gets the values too, but stays in its sequence.
            spawn_at_right(&h);
            h.bounds_mode = BOUNDS_VANISH;
            h.heading = HEADING_LEFT;
            h.speed = 3 + rand() % 5;
        }
        if (h.state == PEDESTRIAN_ON_ROAD)
            move_pedestrian(&h, &car);
        if (box_overlap(&car, &h)) {
            start_sequence(&h, &h, HUMAN_ROW_RUN_OVER, PEDESTRIAN_RUN_OVER);
            play_sound(human_hit_sound);
            *kill_count -= HUMAN_PENALTY;
            if (*kill_count <= 0)
                *kill_count = 0;
        }
    }

    Sprite *van = &burning_van;
    if (van->state != PEDESTRIAN_ON_ROAD) {
        spawn_at_right(van);
        van->bounds_mode = BOUNDS_VAN;
        van->heading = HEADING_LEFT;
        van->speed = 3;
        van->y = 45 + rand() % (240 - van->frame_h);
    }
    if (van->state == PEDESTRIAN_ON_ROAD)
        move_pedestrian(van, &car);
    if (box_overlap(&car, van)) {
        car.energy -= VAN_FUEL_COST;
        van->x += VAN_PUSH;
    }
}
