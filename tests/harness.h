// Test harness: brings the game up headless and feeds it scripted input through the platform's input hook.
#pragma once
#include <functional>
#include <string>
#include <SDL.h>
#include "world/world.h"

namespace harness {

void init();                           // SDL with the dummy drivers, screen, mixer and fonts, once per process
void reset_input();                    // forget the script and release every button
void press(int button);                // queue a button-down, handed out once the real queue is empty
void release(int button);              // queue a button-up
void tap(int button);                  // press, then release
void quit_event();                     // queue a quit event
void press_when_waiting(int button, int times);   // answer the next `times` waiting screens with this button
void hold(int button, int down);       // hold (or let go of) a button from now on
void at_pass(int pass, std::function<void()> action);   // run action when game-loop pass `pass` reads its buttons
int passes_seen();                     // game-loop passes since reset_input
int events_left();                     // queued events not handed out yet
std::string save_screen(const std::string &name);        // screen as build/screenshots/<name>.png; returns the path
Uint32 pixel_at(SDL_Surface *s, int x, int y);           // raw pixel value, for checks of what was drawn
Sprite standing_player(int x, int y);                    // an active walking player with the level start's frame, box and energy
void fresh_start();                    // sets released, records, views and play-through variables as at program start; rand() unseeded

}  // namespace harness
