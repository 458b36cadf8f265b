// Non-player characters: overlap tests and movement steps, zombies, pedestrians and the boss.
#pragma once
#include "world/world.h"

// The blood on the player: set off by a bite or a boss shot, played by the frame logic.
enum { BLOOD_SPLASHING = 8 };

// ---- shared steps (step.cpp)
int box_overlap(const Sprite *a, const Sprite *b);
int frame_overlap(const Sprite *a, const Sprite *b);
void start_sequence(Sprite *dst, const Sprite *src, int row, int code);
void center_on(Sprite *dst, const Sprite *src);
void npc_step(int nx, int ny, int tick_limit, int last, Sprite *r);
void chase_step(Sprite *r, const Sprite *target);

// ---- zombies on foot (zombie.cpp)
// A zombie's state. Rising and dying zombies neither move, bite nor take bullets.
enum ZombieState { ZOMBIE_ABSENT = 0, ZOMBIE_WALKING = 1, ZOMBIE_DYING = 4, ZOMBIE_RISING = 5 };
void update_zombie(Sprite *z, int frame, int32_t *kill_count);   // frame: the pass count
void spawn_zombie(Sprite *z);
void move_zombie(Sprite *z, const Sprite *target);

// ---- pedestrians on the road (pedestrian.cpp)
// The state of a road zombie, a human and the van: run over is played through, then absent.
enum PedestrianState { PEDESTRIAN_ABSENT = 0, PEDESTRIAN_ON_ROAD = 1, PEDESTRIAN_RUN_OVER = 6 };
void update_pedestrian(Sprite *z, int32_t *kill_count);
void update_humans(int frame, int32_t *kill_count);
int spawn_at_right(Sprite *r);
void move_pedestrian(Sprite *r, const Sprite *target);

// ---- the boss (boss.cpp)
// The boss's state. While it transforms or dies it cannot be hit and does not fire. It never rises, but
// like a rising zombie a boss in that state would not move.
enum BossState { BOSS_GONE = 0, BOSS_ACTIVE = 1, BOSS_TRANSFORMING = 2, BOSS_DYING = 4, BOSS_RISING = 5 };
void update_boss(Sprite *b, int frame, int32_t *kill_count);
void move_boss(Sprite *b);
void boss_fire(void);
int launch_boss_shot(void);
void step_boss_shot(int nx, int ny, Sprite *s);
