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
int options_row_label(int row, int *valued);   // a row's label (a text id) in any build, *valued 1 when a value
                                     // stands beside it; -1 past the last row (for the test that labels fit)
int options_label_room(void);        // px from where a row's label starts to where its value does
int options_row_shown(int row);      // 1 when the row is on this build's screen (and on this page)
// The options' dark board, which the other screens of the front end are drawn on too.
enum Tone { TONE_INK, TONE_CHOSEN, TONE_DIM, TONE_TITLE, NUM_TONES, TONE_BACK = NUM_TONES };
void open_board(void);
void close_board(void);
void draw_board(const char *title, const char *hint);
void board_text(TTF_Font *font, int x, int y, int tone, const char *text, int centred = 0);
void board_box(int x, int y, int w, int h, int tone);   // TONE_BACK: the board's own dark
void board_marker(int x, int y);
enum { FRONT_OPTIONS = 3, FRONT_ASSISTS = 4 };   // the options' pages, as front_screen names them

// ---- the options' page of assists (assists_screen.cpp)
void run_assists_screen(void);       // the game's speed, run as a toggle, auto-fire; until the player goes back
int assists_row_label(int row, int *valued);   // as options_row_label, for the page's rows

// ---- the best scores and the start level (scores_screen.cpp)
enum { FRONT_OTHER, FRONT_NAME_ENTRY, FRONT_SCORES };
extern int front_screen;             // which of these screens waits now (the autoplayer reads it)
extern int start_choice;             // the level the next game from level 1 starts at, 1 to the furthest
void open_kept(void);                // read what is kept and tell of a damaged file (the game's start)
int play_start_level(void);          // the level play starts at when the menu's play entry is picked
void after_game(void);               // a game has ended: the name entry when it ranks, then the table
void run_scores_screen(int marked);  // the table, one row marked (-1: none), until the player leaves
void draw_kept_notice(void);         // the menu's line about kept data that could not be kept, once
void kept_notice_seen(void);         // the menu closed: that line has been shown
void start_row_value(char *out, int size);   // the options' start row: the level chosen and the furthest
void step_start_choice(int step);    // the start one level earlier (-1) or later (+1), within those reached
int list_scores(void);               // brote --scores: the table on stdout; the exit status
#endif
