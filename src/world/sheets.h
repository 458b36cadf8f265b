// The rows of the character sprite sheets, by name: the pixel y (src_y) at which each row starts.
// The moves, the probes, the characters and the drawing use these names; the sprite generators read this
// file too (tools/art/sheet_rows.py), so a row is moved here once and both follow. Keep one NAME = number a line.
#pragma once

// The player on foot (IMG_PLAYER).
enum PlayerRow {
    PLAYER_ROW_WALK_LEFT = 0,
    PLAYER_ROW_WALK_RIGHT = 41,
    PLAYER_ROW_WALK_UP = 82,
    PLAYER_ROW_WALK_DOWN = 123,
    PLAYER_ROW_SHOOT_GUN = 205,
    PLAYER_ROW_RUN_LEFT = 246,
    PLAYER_ROW_RUN_RIGHT = 287,
    PLAYER_ROW_RUN_UP = 328,
    PLAYER_ROW_RUN_DOWN = 369,
    PLAYER_ROW_SHOOT_LAUNCHER = 540,
    PLAYER_ROW_DRINK = 586,
};

// The player's car (IMG_PLAYER_CAR).
enum CarRow {
    CAR_ROW_DRIVE = 53,
};

// The four zombie pictures (IMG_ZOMBIE_A to IMG_ZOMBIE_D).
enum ZombieRow {
    ZOMBIE_ROW_WALK_RIGHT = 0,
    ZOMBIE_ROW_WALK_LEFT = 48,
    ZOMBIE_ROW_WALK_DOWN = 96,
    ZOMBIE_ROW_WALK_UP = 144,
    ZOMBIE_ROW_RISE = 195,
    ZOMBIE_ROW_DIE = 248,
};

// The fleeing humans of the road (IMG_HUMAN).
enum HumanRow {
    HUMAN_ROW_RUN = 0,
    HUMAN_ROW_RUN_OVER = 46,
};

// The burning van (IMG_BURNING_VAN).
enum VanRow {
    VAN_ROW_BURN = 0,
};

// The boss (IMG_BOSS).
enum BossRow {
    BOSS_ROW_TRANSFORM = 1,
    BOSS_ROW_WALK = 185,
    BOSS_ROW_FIRE = 375,
    BOSS_ROW_DIE = 474,
};

// The blood on the player (IMG_BLOOD).
enum BloodRow {
    BLOOD_ROW_SPLASH = 0,
};
