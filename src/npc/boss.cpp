// The final boss: its roaming in the right part of the arena, its shots to the left, the rocket hits
// with their explosions, and its death.
#include "npc/npc.h"
#include "media/media.h"
#include <cstdlib>

// The walking row holds fifteen pictures, each shown for four steps.
enum { BOSS_TICK_LIMIT = 3, BOSS_LAST_FRAME = 14, BOSS_WALK_W = 78 };

// How often the boss picks a new heading and fires, in frames; what a shot costs the player.
enum { BOSS_HEADING_PERIOD = 100, BOSS_FIRE_PERIOD = 35, BOSS_SHOT_DAMAGE = 7 };

// One roaming heading: the wall probe ahead, the step, and the heading it turns to at a wall.
struct BossWalk {
    int dx, dy;
    int turn;
};
static const BossWalk boss_walks[5] = {
    {0, 0, HEADING_STAND},     // HEADING_STAND
    {1, 0, HEADING_LEFT},      // HEADING_RIGHT
    {-1, 0, HEADING_RIGHT},    // HEADING_LEFT
    {0, 1, HEADING_UP},        // HEADING_DOWN
    {0, -1, HEADING_DOWN},     // HEADING_UP
};

// The boss's frame: roam, now and then pick a heading or fire, take the rocket, and let its shots hit.
void update_boss(Sprite *b, int frame, int32_t *kill_count)
{
    if (b->state != BOSS_DYING && b->state != BOSS_RISING)
        move_boss(b);
    // Any of the five headings, standing to fire included.
    if (frame % BOSS_HEADING_PERIOD == 0 && b->state == BOSS_ACTIVE)
        b->heading = HEADING_RIGHT + rand() % 5;
    if (frame % BOSS_FIRE_PERIOD == 0 && b->state == BOSS_ACTIVE)
        boss_fire();

    if (rocket.state != STATE_ABSENT && b->state != BOSS_GONE) {
        if (box_overlap(&rocket, b)) {
            b->energy -= 1;
            rocket.state = STATE_ABSENT;
            play_sound(explosion_sound);
            // All ten explosions go off together, at one place on the boss.
            for (Sprite &e : explosions)
                center_on(&e, b);
        }
        if (b->energy <= 0) {
            *kill_count += 1;
            play_sound(boss_death_sound);
            start_sequence(b, b, BOSS_ROW_DIE, BOSS_DYING);
            b->energy = 1;
        }
    }

    for (Sprite &s : boss_shots) {
        if (s.state == STATE_ABSENT || player.state == STATE_ABSENT)
            continue;
        if (frame_overlap(&s, &player)) {
            s.state = STATE_ABSENT;
            player.energy -= BOSS_SHOT_DAMAGE;
            start_sequence(&blood_splash, &player, BLOOD_ROW_SPLASH, BLOOD_SPLASHING);
        }
    }
}

// One roaming step: walk on, or stand a step and turn back at a wall; or stand and fire.
void move_boss(Sprite *b)
{
    if (b->heading >= HEADING_RIGHT && b->heading <= HEADING_UP) {
        const BossWalk &w = boss_walks[b->heading];
        if (!tile_blocks_npc(b, w.dx, w.dy)) {
            npc_step(b->x + w.dx * b->speed, b->y + w.dy * b->speed, BOSS_TICK_LIMIT, BOSS_LAST_FRAME, b);
        } else {
            b->frame_w = BOSS_WALK_W;
            npc_step(b->x, b->y, BOSS_TICK_LIMIT, BOSS_LAST_FRAME, b);
            b->heading = w.turn;
        }
        // The frame height stays what it was: 95 after the transformation, 99 once it has fired.
        b->walk_row = b->src_y = BOSS_ROW_WALK;
        b->frame_w = BOSS_WALK_W;
    } else if (b->heading == BOSS_STAND_AND_FIRE) {
        boss_fire();
    }
}

// Take the firing pose, launch a shot if one is free, and roar the shot sound either way.
void boss_fire(void)
{
    if (boss.state != BOSS_ACTIVE)
        return;
    boss.src_y = BOSS_ROW_FIRE;
    boss.frame_h = 99;
    boss.frame_w = 86;
    boss.last_frame = 1;
    boss.frame = 0;
    launch_boss_shot();
    play_sound(boss_shot_sound);
}

// Put the first free shot just left of the boss at chest height; 0 when all three are in flight.
int launch_boss_shot(void)
{
    for (Sprite &s : boss_shots) {
        if (s.state != STATE_ABSENT)
            continue;
        s.state = STATE_ACTIVE;
        step_boss_shot(boss.x - 5, boss.y + 12, &s);
        return 1;
    }
    return 0;
}

// Animate a shot and move it by the projectiles' rule, which ends it at the edge of its bounds.
void step_boss_shot(int nx, int ny, Sprite *s)
{
    if (s->tick == 3) {
        s->tick = 0;
        s->frame += 1;
    }
    move_projectile(nx, ny, s);
    if (s->frame > s->last_frame)
        s->frame = 0;
    else
        s->tick += 1;
}
