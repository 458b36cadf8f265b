// The play-through variables with their start values, and the test of a level's kind.
#include "game/game.h"
#include <cstring>

int32_t level = 1;
int32_t volume = 64;
int32_t time_left = 120;
int32_t time_frames = 0;
int32_t shots_left = 5;
int32_t kills = 0;
int32_t score = 0;
int32_t frame_count = 0;
int32_t quit_play = 0;
int32_t fire_held = 0;
int32_t music_stopped = 0;

char energy_text[NUMBER_TEXT_SIZE], kills_text[NUMBER_TEXT_SIZE], time_text[NUMBER_TEXT_SIZE],
    fuel_text[NUMBER_TEXT_SIZE], score_text[NUMBER_TEXT_SIZE];

// 1 when level n is one of the mask's levels.
int level_in(int n, int mask)
{
    return n >= 1 && n <= NUM_LEVELS && (mask >> n & 1) ? 1 : 0;
}

// Every play-through variable back to its start value, as at program start.
void reset_game_state(void)
{
    set_level(1);
    volume = 64;
    time_left = 120;
    time_frames = 0;
    shots_left = 5;
    kills = 0;
    score = 0;
    frame_count = 0;
    quit_play = 0;
    fire_held = 0;
    music_stopped = 0;
    play_request = PLAY_GOES_ON;
    memset(energy_text, 0, sizeof energy_text);
    memset(kills_text, 0, sizeof kills_text);
    memset(time_text, 0, sizeof time_text);
    memset(fuel_text, 0, sizeof fuel_text);
    memset(score_text, 0, sizeof score_text);
}
