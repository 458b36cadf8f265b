// Application shell: start-up, the cycle of menu and play, the screens between play and the exit.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>
#include "shell/platform.h"

extern SDL_Surface *screen;          // 320x240, 16 bits: everything is drawn here
extern SDL_Joystick *joystick;
extern TTF_Font *font_small;         // 10 points
extern TTF_Font *font_medium;        // 14 points
extern TTF_Font *font_large;         // 16 points

enum { MENU_QUIT = 0, MENU_HELP = 1, MENU_PLAY = 2 };

int start_up(void);                  // bring up the platform: 0, or the exit status of the failure
int start_headless(void);            // start_up with dummy video and audio and waits that return at once (tools)
void run_main_cycle(void);           // menu, help and play until the player picks exit
int leave_program(void);             // shut down; the handheld then replaces the process with its launcher
int brote_main(int argc, char **argv);   // the whole program; main() returns its status

// ---- main menu (menu.cpp)
int run_main_menu(void);

// ---- screens between play (screens.cpp)
void show_help_screen(void);
void show_stage_clear(void);
void show_pause_screen(void);
void show_game_over(void);
void show_ending(void);
void end_level_cleanup(void);
void lose_game(void);
