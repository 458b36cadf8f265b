// Test harness: brings the game up headless and feeds it scripted input through the platform's input hook.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>
#include <SDL.h>
#include <SDL_mixer.h>
#include "world/world.h"
#include "media/media.h"

namespace harness {

void init();                           // SDL with the dummy drivers, screen, mixer and fonts, once per process
void reset_input();                    // forget the script and release every button
void press(int button);                // queue a button-down, handed out once the real queue is empty
void release(int button);              // queue a button-up
void tap(int button);                  // press, then release
void quit_event();                     // queue a quit event
void press_when_waiting(int button, int times);   // answer the next `times` waiting screens with this button
int waits_left();                      // waiting screens press_when_waiting has still to answer
void hold(int button, int down);       // hold (or let go of) a button from now on
void at_pass(int pass, std::function<void()> action);   // run action when game-loop pass `pass` reads its buttons
int passes_seen();                     // game-loop passes since reset_input
int events_left();                     // queued events not handed out yet
std::string save_screen(const std::string &name);        // screen as build/screenshots/<name>.png; returns the path
Uint32 pixel_at(SDL_Surface *s, int x, int y);           // raw pixel value, for checks of what was drawn
Sprite standing_player(int x, int y);                    // an active walking player with the level start's frame, box and energy
void fresh_start();                    // sets released, records, views and play-through variables as at program start; rand() unseeded

SDL_Event button_event(int button, int down);                        // a gamepad button going down (1) or up (0)
SDL_Event key_event(SDLKey key, bool down, SDLMod mod = KMOD_NONE);  // a key going down or up with these modifiers

// A patient input source, for a routine that waits in its own event loop: it hands out `script`, runs
// `at_wait` at the first poll that finds the script empty, and only after a long run of empty polls hands
// out `last`, once. A routine that stops waiting too early never gets `last`; one that never stops throws.
// reset_input puts the scripted source back.
void patient_input(const std::vector<SDL_Event> &script, SDL_Event last, std::function<void()> at_wait = nullptr);
int patient_last_given();              // 1 once `last` was handed out
int patient_script_left();             // events of `script` not handed out yet

// The heap: a routine run over and over may grow it by less than HEAP_SLACK without holding on to memory.
size_t heap_in_use();                  // bytes the C library's allocator has handed out and not had back
long heap_growth(size_t before);       // heap_in_use() now less `before`, negative when it shrank
const long HEAP_SLACK = 64 * 1024;

// Sound slots for a test that listens: quiet_sounds saves and empties every slot and halts every channel, so
// that a playing channel tells which sound started; listen_for loads one sound into its slot (1 when it
// loaded); restore_sounds halts the channels, frees what listen_for loaded and puts the saved slots back.
void quiet_sounds();
int listen_for(Mix_Chunk **slot, const Asset &sound);
void restore_sounds();

}  // namespace harness
