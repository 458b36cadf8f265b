// Non-player characters: overlap tests and movement steps, zombies, pedestrians and the boss.
#pragma once
#include "world/world.h"

// ---- shared steps (step.cpp)
int box_overlap(const Sprite *a, const Sprite *b);
int frame_overlap(const Sprite *a, const Sprite *b);
void start_sequence(Sprite *dst, const Sprite *src, int row, int code);
void center_on(Sprite *dst, const Sprite *src);
void npc_step(int nx, int ny, int tick_limit, int last, Sprite *r);
void chase_step(Sprite *r, const Sprite *target);

// ---- zombies on foot (zombie.cpp)
void update_zombie(Sprite *z);
void spawn_zombie(Sprite *z);
void move_zombie(Sprite *z, const Sprite *target);

// ---- pedestrians on the road (pedestrian.cpp)
void update_pedestrian(Sprite *z);
void update_humans(void);
int spawn_at_right(Sprite *r);
void move_pedestrian(Sprite *r, const Sprite *target);

// ---- the boss (boss.cpp)
void update_boss(Sprite *b);
void move_boss(Sprite *b);
void boss_fire(void);
int launch_boss_shot(void);
void step_boss_shot(int nx, int ny, Sprite *s);
