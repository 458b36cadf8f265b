// The steps every non-player character shares: the two overlap tests, starting a one-shot sequence,
// centring one record on another, the bounded animation-and-move step and the chase toward a target.
#include "npc/npc.h"

// 1 when both records are active and their collision boxes overlap; boxes that only touch do not.
int box_overlap(const Sprite *a, const Sprite *b)
{
    if (a->state != STATE_ACTIVE || b->state != STATE_ACTIVE)
        return 0;
    int a_left = a->x + a->box_x, a_right = a_left + a->box_w;
    int a_top = a->y + a->box_y, a_bottom = a_top + a->box_h;
    int b_left = b->x + b->box_x, b_right = b_left + b->box_w;
    int b_top = b->y + b->box_y, b_bottom = b_top + b->box_h;
    return a_right > b_left && a_left < b_right && a_bottom > b_top && a_top < b_bottom ? 1 : 0;
}

// 1 when both are active and a's frame reaches into the top-left four fifths of b's frame, so a bullet
// grazing a zombie's right or bottom edge misses it.
int frame_overlap(const Sprite *a, const Sprite *b)
{
    if (a->state != STATE_ACTIVE || b->state != STATE_ACTIVE)
        return 0;
    int horizontal = a->x + a->frame_w > b->x && (double)a->x < (double)b->x + 0.8 * (double)b->frame_w;
    int vertical = a->y + a->frame_h > b->y && (double)a->y < (double)b->y + 0.8 * (double)b->frame_h;
    return horizontal && vertical ? 1 : 0;
}

// Put dst where src stands and start the sheet row at frame 0 under the sequence's state code.
void start_sequence(Sprite *dst, const Sprite *src, int row, int code)
{
    dst->x = src->x;
    dst->y = src->y;
    dst->src_y = row;
    dst->state = code;
    dst->frame = 0;
}

// Centre dst's frame on src's frame and make it active from its first frame (the explosions on the boss).
void center_on(Sprite *dst, const Sprite *src)
{
    dst->x = src->x - dst->frame_w / 2 + src->frame_w / 2;
    dst->y = src->y - dst->frame_h / 2 + src->frame_h / 2;
    dst->state = STATE_ACTIVE;
    dst->frame = 0;
}

// What reaching each bound does, per bounds mode, in the order the bounds are tested:
// VANISH ends the record, a positive value is the new heading, 0 leaves it alone. Later entries win.
enum { VANISH = -1 };
enum { AT_MIN_X, AT_MIN_Y, AT_MAX_X, AT_MAX_Y, NUM_BOUNDS };
static const int bound_actions[3][NUM_BOUNDS] = {
    {VANISH, VANISH, VANISH, VANISH},                           // BOUNDS_VANISH: off the road or the screen
    {VANISH, HEADING_RIGHT, HEADING_RIGHT, HEADING_RIGHT},      // BOUNDS_VAN: gone at its left end only
    {HEADING_RIGHT, HEADING_DOWN, HEADING_LEFT, HEADING_RIGHT}, // BOUNDS_TURN: the boss turns back
};

// One animation step with the caller's tick limit and last frame, then a move under the record's bounds mode.
void npc_step(int nx, int ny, int tick_limit, int last, Sprite *r)
{
    if (r->tick == tick_limit) {
        r->tick = 0;
        r->frame++;
    }
    if (r->bounds_mode >= BOUNDS_VANISH && r->bounds_mode <= BOUNDS_TURN) {
        const int *actions = bound_actions[r->bounds_mode - BOUNDS_VANISH];
        const int reached[NUM_BOUNDS] = {nx <= r->min_x, ny <= r->min_y, nx >= r->max_x, ny >= r->max_y};
        if (nx >= r->min_x && nx <= r->max_x)
            r->x = nx;
        for (int b = 0; b < NUM_BOUNDS; b++) {
            if (!reached[b] || actions[b] == 0)
                continue;
            if (actions[b] == VANISH)
                r->state = STATE_ABSENT;
            else
                r->heading = actions[b];
        }
        if (ny >= r->min_y && ny <= r->max_y)
            r->y = ny;
    }
    if (r->frame > last)
        r->frame = 0;
    else
        r->tick++;
}

// Walk toward the target: one horizontal step onto its side, then two vertical steps that cancel out
// once the record is within about 5 pixels of the target's height.
void chase_step(Sprite *r, const Sprite *target)
{
    if (r->x > target->x) {
        npc_step(r->x - r->speed, r->y, 4, 2, r);
        r->src_y = ZOMBIE_ROW_WALK_LEFT;
    }
    if (r->x < target->x) {
        npc_step(r->x + r->speed, r->y, 4, 2, r);
        r->src_y = ZOMBIE_ROW_WALK_RIGHT;
    }
    if (r->y > target->y - 5)
        npc_step(r->x, r->y - r->speed, 4, 2, r);
    if (r->y < target->y + 5)
        npc_step(r->x, r->y + r->speed, 4, 2, r);
}
