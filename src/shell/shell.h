// The front end: start-up, the main menu and the cycle of menu and play, on top of every other part.
#pragma once
#include "platform/platform.h"

enum { MENU_QUIT = 0, MENU_HELP = 1, MENU_PLAY = 2 };

int start_up(void);                  // bring up the platform: 0, or the exit status of the failure
int start_headless(void);
void choose_language(int wanted);    // a language of the tables, or LANGUAGE_AUTO for the locale's (the tools)            // start_up with dummy video and audio and waits that return at once (tools)
void run_main_cycle(void);           // menu, help and play until the player picks exit
int brote_main(int argc, char **argv);   // the whole program; main() returns its status

// ---- main menu (menu.cpp)
int run_main_menu(void);

#ifndef BROTE_HANDHELD
// ---- the options screen of the desktop and the browser (options_screen.cpp)
void run_options_screen(void);       // until the player goes back; the caller redraws its own screen
void draw_options_hint(void);        // the menu's line that says how to open the options
#endif
