// Shooting: the fire button's shot, launching projectiles from the muzzle, and the flight of the
// bullets, the rocket and the boss's shots until a wall or the edge of their bounds.
#include "game/game.h"
#include "media/media.h"

// The shooting picture of a weapon: its sheet row and frame size.
struct ShootingPicture {
    int weapon;
    int src_y, frame_w, frame_h;
};
static const ShootingPicture shooting_pictures[] = {
    {WEAPON_GUN, PLAYER_ROW_SHOOT_GUN, 35, 41},
    {WEAPON_LAUNCHER, PLAYER_ROW_SHOOT_LAUNCHER, 35, 46},
};

// A shot in each facing: the frame of the shooting row the player shows; where the projectile leaves the
// gun, from the shooter's corner; and, for each frame of its flight, its step and the wall probe's offset.
// The vertical probes point against the flight: a bullet flying up looks one pixel below its corner, one
// flying down above it. A row per facing, at the place of its facing's value.
struct FacingShot {
    int facing;
    int frame;
    int muzzle_dx, muzzle_dy;
    int dx, dy;
    int probe_dx, probe_dy;
};
static constexpr FacingShot facing_shots[5] = {
//   facing        frame  muzzle_dx  muzzle_dy  dx   dy   probe_dx  probe_dy
    {FACING_NONE,  0,     0,         0,         0,   0,   0,        0},
    {FACING_RIGHT, 3,     30,        12,        12,  0,   1,        0},
    {FACING_LEFT,  1,     -5,        12,        -12, 0,   -1,       0},
    {FACING_UP,    2,     18,        2,         0,   -12, 0,        1},
    {FACING_DOWN,  0,     8,         26,        0,   12,  0,        -1},
};

// 1 when every facing's row sits at the place of its value.
static constexpr int facing_shots_in_order(void)
{
    for (int d = 0; d < 5; d++)
        if (facing_shots[d].facing != d)
            return 0;
    return 1;
}
static_assert(facing_shots_in_order(), "the shots are in the order of the facings");

// A projectile keeps the way it flies in its tick, as the facing it was fired toward.
static int flight_direction(const Sprite *p)
{
    return p->tick;
}

// How far the boss's shots fly to the left each frame.
enum { BOSS_SHOT_STEP = 8 };

// The fire button: the shooting picture for the facing, a projectile from the weapon's pool, the shot sound.
void fire_weapon(void)
{
    if (player.state != STATE_ACTIVE)
        return;
    if (player.facing < FACING_RIGHT || player.facing > FACING_DOWN)
        return;
    const ShootingPicture *pic = nullptr;
    for (const ShootingPicture &p : shooting_pictures)
        if (p.weapon == player.weapon)
            pic = &p;
    if (!pic)
        return;
    player.src_y = pic->src_y;
    player.frame_w = pic->frame_w;
    player.frame_h = pic->frame_h;
    player.frame = facing_shots[player.facing].frame;
    if (player.weapon == WEAPON_GUN)
        launch_projectile(bullets, 5, &player, player.facing);
    else
        launch_projectile(&rocket, 1, &player, player.facing);
    // A full pool still sounds: the player pulled the trigger.
    play_sound(shot_sound);
}

// Set the first free record of the pool in flight at the shooter's muzzle; 0 when the pool is full.
int launch_projectile(Sprite *pool, int size, Sprite *shooter, int d)
{
    Sprite *p = nullptr;
    for (int i = 0; i < size && !p; i++)
        if (pool[i].state == STATE_ABSENT)
            p = &pool[i];
    if (!p)
        return 0;
    p->state = STATE_ACTIVE;
    if (d >= FACING_RIGHT && d <= FACING_DOWN) {
        move_projectile(shooter->x + facing_shots[d].muzzle_dx, shooter->y + facing_shots[d].muzzle_dy, p);
        p->tick = d;   // its flight direction from now on
    }
    return 1;
}

// Fly one projectile a step in its direction; 1 when it found a wall.
static int step_one(Sprite *p)
{
    int d = flight_direction(p);
    if (d < FACING_RIGHT || d > FACING_DOWN)
        return 0;
    const FacingShot &f = facing_shots[d];
    move_projectile(p->x + f.dx, p->y + f.dy, p);
    if (!tile_blocks_point(p, f.probe_dx, f.probe_dy))
        return 0;
    p->state = STATE_ABSENT;
    return 1;
}

// Each flight below is its draw, then its step: a projectile shows where it was before it moves on.
// Drawing the whole pool before stepping it matches one draw and one step per record, since a draw
// reads only its own record and a step writes only its own.

// Draw the gun's bullets in flight where they are.
void draw_bullets(void)
{
    for (Sprite &b : bullets)
        if (b.state != STATE_ABSENT)
            draw_sprite(&b, &view, screen);
}

// Move the gun's bullets in flight a step; a wall or the edge of their bounds ends them.
void step_bullets(void)
{
    for (Sprite &b : bullets)
        if (b.state != STATE_ABSENT)
            step_one(&b);
}

// The gun's bullets on the on-foot levels: drawn at their old place, then moved.
void fly_bullets(void)
{
    draw_bullets();
    step_bullets();
}

// Draw the rocket in flight where it is.
void draw_rocket(void)
{
    if (rocket.state != STATE_ABSENT)
        draw_sprite(&rocket, &view, screen);
}

// Move the rocket a step; a wall sets it off with a bang.
void step_rocket(void)
{
    if (rocket.state != STATE_ABSENT && step_one(&rocket))
        play_sound(explosion_sound);
}

// The rocket on the boss level: like a bullet, but a wall sets it off with a bang.
void fly_rocket(void)
{
    draw_rocket();
    step_rocket();
}

// Draw the boss's shots in flight where they are.
void draw_boss_shots(void)
{
    for (Sprite &s : boss_shots)
        if (s.state != STATE_ABSENT)
            draw_sprite(&s, &view, screen);
}

// Move the boss's shots left a step, and end those that reach a wall.
void step_boss_shots(void)
{
    for (Sprite &s : boss_shots) {
        if (s.state == STATE_ABSENT)
            continue;
        move_projectile(s.x - BOSS_SHOT_STEP, s.y, &s);
        if (tile_blocks_point(&s, -1, 0))
            s.state = STATE_ABSENT;
    }
}

// The boss's shots: drawn, moved left, and ended at a wall.
void fly_boss_shots(void)
{
    draw_boss_shots();
    step_boss_shots();
}
