// What the platform's own files share with one another and with nothing above them: the desktop window and
// the state around it, the way out of a closed window, and the settings file the fullscreen switch writes.
#pragma once
#include "platform/platform.h"
#include <csignal>

// A window of the desktop's own: not the handheld's video surface, nor the browser's canvas.
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
#define DESKTOP_WINDOW 1
#endif

#ifndef __EMSCRIPTEN__
extern SDL_Surface *game_screen;             // the game's 320x240 picture, made by open_screen and shown by present_screen
int fit_factor(int w, int h);                // largest whole factor at which 320x240 fits w x h; 0 when it does not
#endif

#ifdef DESKTOP_WINDOW
// ---- the window (window.cpp)
extern SDL_Surface *window;                  // the real window; the game's screen is drawn into and scaled onto it
extern int scale;                            // the whole factor the window shows the screen at
extern int wanted_scale;                     // 0: the largest factor that fits; else the player's factor
extern int fullscreen;
extern int desk_w, desk_h;                   // desktop size, read once before the first window opens
extern int desk_bpp;                         // the display's depth: the window takes it, so SDL converts nothing
extern int shown_whole;                      // 0: the next present draws the whole window, not only changes
int scale_fits(int f);                       // 1 when the screen at factor f fits the desktop
void read_desktop_size(void);                // desk_w, desk_h and desk_bpp as the video driver reports them
void toggle_fullscreen(void);                // between the window and fullscreen, remembered in the settings

// ---- the frame waits (input.cpp)
extern int real_time;                        // 0: a headless run (the tools, the tests) that skips the waits

// ---- the present (present.cpp)
void choose_present_way(void);               // before a window opens: how its pixels will reach the display
void present_window_opened(void);            // after: take the way chosen, or SDL's own where it cannot be

// ---- the command line and the settings (start.cpp)
extern int data_dir_named;                   // --data-dir was given: the game went into it, and reads only there
void remember_fullscreen(void);              // write the player's choice of fullscreen to the settings file
#endif

#ifdef BROTE_X11
extern volatile sig_atomic_t window_gone;    // another X client destroyed the game's window
#endif

#ifndef BROTE_HANDHELD
// ---- the way out (leave.cpp)
void end_by_close(void);                     // the window was closed: leave through the normal way out
#endif
