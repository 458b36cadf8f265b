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
int change_window_scale(int factor);         // reopen at another factor (0: the largest that fits); 1 done

// ---- the frame waits (input.cpp)
extern int real_time;                        // 0: a headless run (the tools, the tests) that skips the waits

// ---- the present (present.cpp)
void choose_present_way(void);               // before a window opens: how its pixels will reach the display
void present_window_opened(void);            // after: take the way chosen, or SDL's own where it cannot be

// ---- the command line and the settings (start.cpp)
extern int data_dir_named;                   // --data-dir was given: the game went into it, and reads only there
void remember_fullscreen(void);              // write the player's choice of fullscreen to the settings file
#endif

// ---- the settings kept for the next start (prefs.cpp)
extern Settings kept_settings;               // the file's (or the page's) settings with the player's changes
extern Settings stored_settings;             // the settings as this program last read or wrote them there
extern int keeping;                          // 1 when there is a place to keep them and they may be written
extern char settings_file[4096];             // desktop: the file; empty when this program keeps none

#ifdef __EMSCRIPTEN__
extern "C" void web_store_settings(const char *text);   // the page's storage (platform_web.cpp)
extern "C" char *web_load_settings(void);   // the page's stored settings, whole; null when it has none
#endif

#ifdef BROTE_X11
extern volatile sig_atomic_t window_gone;    // another X client destroyed the game's window
#endif

#ifndef BROTE_HANDHELD
// ---- pads (input.cpp turns their changes into buttons; pads.cpp finds and reads them on the desktop)
enum {
    AXIS_DEAD_ZONE = 12000,                  // a stick must lean this far (of 32767) to count
    PAD_DIRECTION_UP = 100, PAD_DIRECTION_DOWN, PAD_DIRECTION_LEFT, PAD_DIRECTION_RIGHT,   // d-pad buttons
};
extern int in_play;                          // 1 while frames run, 0 while a screen waits for a button
void pad_button_changed(int button, int down);   // a button in the one layout (or a PAD_DIRECTION_*)
void pad_hat_moved(int value);
void pad_axis_moved(int axis, int value);
void pad_let_go(void);                       // release whatever a pad that is gone held
int pad_layout_button(int sdl_button);       // SDL's number of a pad's button -> the one layout; -1: none
int read_pads(void);                         // queue the pads' changes; 1 when any button event was queued
void press_for_player(int button);           // queue a press and a release of a button (the pause of a lost pad)
int pending_buttons(void);                   // button events queued and not yet handed out
void record_device_event(const SDL_Event *ev);   // a button event from the keys or a pad, for a recording
#endif

#ifndef BROTE_HANDHELD
// ---- the way out (leave.cpp)
void end_by_close(void);                     // the window was closed: leave through the normal way out
#endif
