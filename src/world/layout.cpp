// The global sprite records and the two level layouts that give them their starting values.
// A layout writes only the fields its tables name; every other field keeps what it held.
#include "world/world.h"
#include <climits>

Sprite player, car;
Sprite zombies_a[8], zombies_b[8], zombies_c[8], zombies_d[8];
Sprite humans[3], burning_van, boss, boss_shots[3], explosions[10], bullets[5], rocket;
Sprite blood_splash, key_item, key_icon, card_item, card_icon, potion_item, launcher_item;
Sprite speech_bubble, parked_car, car_wreck;
Sprite *const zombie_arrays[4] = {zombies_a, zombies_b, zombies_c, zombies_d};

// A table value that leaves its field as it is.
enum { KEEP = INT_MIN };

// Position, state and sheet of a run of records; a one-row sheet is shown from its row at y 0.
struct Placement {
    Sprite *s;
    int count;
    int32_t x, y, state, frame, src_y, frame_w, frame_h, last_frame;
};

// Collision box and movement of a run of records; the bounds that hang on the views are set in code.
struct Motion {
    Sprite *s;
    int count;
    int32_t box_x, box_y, box_w, box_h, speed, bounds_mode, energy;
};

// The on-foot and boss levels: where everything starts and how its sheet is cut.
static const Placement foot_placements[] = {
//   records         count  x     y     state         frame  src_y                  frame_w  frame_h  last_frame
    {&player,        1,     150,  700,  STATE_ACTIVE, 0,     PLAYER_ROW_WALK_RIGHT, 30,      41,      3},
    {zombies_a,      8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,                  52,      48,      2},
    {zombies_b,      8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,                  52,      48,      2},
    {zombies_c,      8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,                  52,      48,      2},
    {zombies_d,      8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,                  52,      48,      2},
    {&boss,          1,     390,  80,   STATE_ABSENT, 0,     BOSS_ROW_TRANSFORM,    48,      92,      3},
    {boss_shots,     3,     0,    0,    STATE_ABSENT, 0,     0,                     40,      22,      3},
    {explosions,     10,    0,    0,    STATE_ABSENT, 0,     KEEP,                  94,      90,      3},
    {bullets,        5,     0,    0,    STATE_ABSENT, 0,     0,                     5,       5,       0},
    {&rocket,        1,     0,    0,    STATE_ABSENT, 0,     0,                     16,      11,      0},
    {&blood_splash,  1,     0,    0,    STATE_ABSENT, 0,     BLOOD_ROW_SPLASH,      42,      37,      2},
    {&key_item,      1,     200,  720,  STATE_ABSENT, 0,     KEEP,                  16,      16,      KEEP},
    {&key_icon,      1,     0,    0,    STATE_ABSENT, 0,     KEEP,                  16,      16,      KEEP},
    {&card_item,     1,     224,  32,   STATE_ABSENT, 0,     0,                     26,      18,      0},
    {&card_icon,     1,     0,    0,    STATE_ABSENT, 0,     0,                     26,      18,      0},
    {&potion_item,   1,     50,   720,  STATE_ABSENT, 0,     KEEP,                  14,      16,      KEEP},
    {&launcher_item, 1,     100,  60,   STATE_ABSENT, 0,     KEEP,                  23,      28,      0},
    {&speech_bubble, 1,     0,    0,    STATE_ABSENT, 0,     KEEP,                  100,     50,      KEEP},
    {&parked_car,    1,     1520, -15,  STATE_ACTIVE, 0,     KEEP,                  73,      53,      0},
    {&car_wreck,     1,     2,    50,   STATE_ACTIVE, 0,     KEEP,                  80,      57,      0},
};

static const Motion foot_motions[] = {
//   records      count  box_x  box_y  box_w  box_h  speed  bounds_mode        energy
    {&player,     1,     10,    20,    20,    15,    3,     BOUNDS_CLAMP,      100},
    {zombies_a,   8,     10,    15,    15,    25,    1,     BOUNDS_VANISH,     1},
    {zombies_b,   8,     10,    15,    15,    25,    1,     BOUNDS_VANISH,     1},
    {zombies_c,   8,     10,    15,    15,    25,    1,     BOUNDS_VANISH,     1},
    {zombies_d,   8,     10,    15,    15,    25,    1,     BOUNDS_VANISH,     1},
    {&boss,       1,     10,    10,    20,    15,    2,     BOUNDS_TURN,       10},
    {boss_shots,  3,     KEEP,  KEEP,  KEEP,  KEEP,  KEEP,  BOUNDS_PROJECTILE, KEEP},
    {bullets,     5,     KEEP,  KEEP,  KEEP,  KEEP,  KEEP,  BOUNDS_PROJECTILE, KEEP},
    {&rocket,     1,     2,     2,     5,     2,     KEEP,  BOUNDS_PROJECTILE, KEEP},
    {&parked_car, 1,     20,    30,    20,    15,    7,     BOUNDS_CLAMP,      KEEP},
    {&car_wreck,  1,     20,    30,    20,    15,    7,     BOUNDS_CLAMP,      KEEP},
};

// The driving levels; the car's and the van's remaining bounds are fitted by the frame drawing.
static const Placement driving_placements[] = {
//   records       count  x     y     state         frame  src_y          frame_w  frame_h  last_frame
    {&car,         1,     60,   150,  STATE_ACTIVE, 0,     CAR_ROW_DRIVE, 75,      53,      2},
    {&burning_van, 1,     0,    0,    STATE_ACTIVE, 0,     KEEP,          95,      56,      2},
    {zombies_a,    8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,          52,      48,      2},
    {zombies_b,    8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,          52,      48,      2},
    {zombies_c,    8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,          52,      48,      2},
    {zombies_d,    8,     KEEP, KEEP, STATE_ABSENT, 0,     KEEP,          52,      48,      2},
    {humans,       3,     0,    0,    STATE_ABSENT, 0,     HUMAN_ROW_RUN, 50,      46,      5},
};

static const Motion driving_motions[] = {
//   records       count  box_x  box_y  box_w  box_h  speed  bounds_mode    energy
    {&car,         1,     20,    30,    20,    15,    6,     BOUNDS_CLAMP,  100},
    {&burning_van, 1,     10,    20,    20,    25,    2,     BOUNDS_VANISH, KEEP},
    {zombies_a,    8,     10,    15,    15,    25,    1,     BOUNDS_VANISH, 1},
    {zombies_b,    8,     10,    15,    15,    25,    1,     BOUNDS_VANISH, 1},
    {zombies_c,    8,     10,    15,    15,    25,    1,     BOUNDS_VANISH, 1},
    {zombies_d,    8,     10,    15,    15,    25,    1,     BOUNDS_VANISH, 1},
    {humans,       3,     10,    15,    15,    15,    KEEP,  BOUNDS_VANISH, 1},
};

// Write v into *field unless the table said to keep the field.
static void put(int32_t *field, int32_t v)
{
    if (v != KEEP)
        *field = v;
}

// Walk a placement table over every record of each run.
static void apply_placements(const Placement *table, int n)
{
    for (int i = 0; i < n; i++)
        for (int k = 0; k < table[i].count; k++) {
            const Placement &p = table[i];
            Sprite *s = &p.s[k];
            put(&s->x, p.x);
            put(&s->y, p.y);
            put(&s->state, p.state);
            put(&s->frame, p.frame);
            put(&s->src_y, p.src_y);
            put(&s->frame_w, p.frame_w);
            put(&s->frame_h, p.frame_h);
            put(&s->last_frame, p.last_frame);
        }
}

// Walk a motion table over every record of each run.
static void apply_motions(const Motion *table, int n)
{
    for (int i = 0; i < n; i++)
        for (int k = 0; k < table[i].count; k++) {
            const Motion &m = table[i];
            Sprite *s = &m.s[k];
            put(&s->box_x, m.box_x);
            put(&s->box_y, m.box_y);
            put(&s->box_w, m.box_w);
            put(&s->box_h, m.box_h);
            put(&s->speed, m.speed);
            put(&s->bounds_mode, m.bounds_mode);
            put(&s->energy, m.energy);
        }
}

// Set the movement bounds of a run of records.
static void set_bounds(Sprite *s, int count, int min_x, int max_x, int min_y, int max_y)
{
    for (int k = 0; k < count; k++) {
        s[k].min_x = min_x;
        s[k].max_x = max_x;
        s[k].min_y = min_y;
        s[k].max_y = max_y;
    }
}

// The zombies' fields that the placement tables cannot hold: heading and sequence tick.
static void ready_zombies(void)
{
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++) {
            arr[k].heading = ZOMBIE_CHASE;
            arr[k].seq_tick = 0;
        }
}

// Start values of an on-foot or boss level; runs after set_level_geometry, whose limits it reads.
void layout_foot_level(void)
{
    apply_placements(foot_placements, sizeof foot_placements / sizeof foot_placements[0]);
    apply_motions(foot_motions, sizeof foot_motions / sizeof foot_motions[0]);
    ready_zombies();

    player.weapon = WEAPON_GUN;
    player.pose = POSE_WALKING;
    player.facing = FACING_NONE;
    // The boss's shots start their animation afresh; the bullets and the rocket, whose tick holds their
    // flight direction, fly nowhere until they are fired.
    for (Sprite &s : boss_shots)
        s.tick = 0;
    for (Sprite &s : bullets)
        s.tick = FACING_NONE;
    rocket.tick = FACING_NONE;

    // Shots and explosions may fly anywhere on the map but the outermost pixels.
    int shot_min_x = view.cam_x + 3, shot_max_x = view.max_cam_x + 317, shot_max_y = view.max_cam_y + 237;
    set_bounds(&player, 1, -10, view.max_cam_x + 290, 5, view.max_cam_y + 199);
    for (Sprite *arr : zombie_arrays)
        set_bounds(arr, 8, view.cam_x - 20, view.max_cam_x + 268, 5, view.max_cam_y + 192);
    set_bounds(&boss, 1, 300, view.max_cam_x + 272, 5, view.max_cam_y + 178);
    set_bounds(boss_shots, 3, shot_min_x, shot_max_x, 3, shot_max_y);
    set_bounds(explosions, 10, shot_min_x, shot_max_x, 10, shot_max_y);
    set_bounds(bullets, 5, shot_min_x, shot_max_x, 3, shot_max_y);
    set_bounds(&rocket, 1, shot_min_x, shot_max_x, 3, shot_max_y);
    // The cars never move, so their crossed-over bounds do nothing.
    set_bounds(&parked_car, 1, 320, 0, 20, road_view.max_cam_y + 145);
    set_bounds(&car_wreck, 1, 320, 0, 20, road_view.max_cam_y + 145);
}

// Start values of a driving level; runs after set_level_geometry, whose road limits it reads.
void layout_driving_level(void)
{
    apply_placements(driving_placements, sizeof driving_placements / sizeof driving_placements[0]);
    apply_motions(driving_motions, sizeof driving_motions / sizeof driving_motions[0]);
    ready_zombies();

    burning_van.heading = HEADING_LEFT;
    for (Sprite &h : humans) {
        h.heading = HEADING_LEFT;
        h.seq_tick = 0;
    }

    car.min_y = 45;
    burning_van.min_x = 2;
    burning_van.max_x = 470;
    burning_van.min_y = 45;
    // The first run of zombies keeps to the upper road; the others may use the whole road height.
    set_bounds(zombies_a, 8, 5, 420, 45, 192);
    for (int i = 1; i < 4; i++)
        set_bounds(zombie_arrays[i], 8, 5, 420, 45, road_view.max_cam_y + 192);
    set_bounds(humans, 3, 5, 420, 45, 194);
}
