// The platform layer: window and scaling, buttons from keyboard, gamepad or the handheld's joystick,
// the input source hook, and the hand-over to the launcher. Desktop and handheld differ only here.
#pragma once
#include <SDL.h>

// The handheld's buttons, as its joystick driver numbers them; the desktop produces the same numbers.
enum {
    BTN_UP = 0, BTN_LEFT = 2, BTN_DOWN = 4, BTN_RIGHT = 6,
    BTN_START = 8, BTN_SELECT = 9, BTN_B = 13, BTN_Y = 15,
    BTN_VOL_UP = 16, BTN_VOL_DOWN = 17,
    NUM_BUTTONS = 18
};

// Another source of input (a test, a replay, the autoplayer), asked whenever the real queue runs empty.
struct InputSource {
    void (*frame)(void);             // a game-loop pass is about to read the held buttons
    int (*event)(SDL_Event *ev);     // fill ev and return 1, or return 0 when it has nothing more now
};

// The screen's pixel format: 16 bits, 5 red, 6 green, 5 blue.
enum { SCREEN_RMASK = 0xF800, SCREEN_GMASK = 0x07E0, SCREEN_BMASK = 0x001F };

int open_screen(void);               // the 320x240 16-bit screen; 0 when no screen could be made
void present_screen(void);           // show the finished frame, scaled on desktop
int screen_scale(void);              // whole-number factor of the desktop window (1 on the handheld)
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
int open_window(int factor, int bpp); // desktop: reopen the window at a factor and depth (tests, benchmarks)
#endif
int poll_event(SDL_Event *ev);       // SDL_PollEvent with the controls turned into button events
void update_buttons(void);           // refresh the held buttons for this pass
int button_held(int button);         // 1 while the button is held down
void set_button_held(int button, int down);   // used by input sources to hold buttons
void set_input_source(const InputSource *src);
void wait_ms(int ms);
void set_real_time(int on);         // 0: waits return at once (tests, headless runs); frames are still counted
int translate_event(const SDL_Event *in, SDL_Event *out);

#ifdef __EMSCRIPTEN__
// ---- the browser (platform_web.cpp)
void web_wait(int ms);               // a frame's wait: hands the page its turn, and holds there when asked to
void web_idle(void);                 // the event queue ran empty: let the page run once a screen is waiting
void web_took_button(void);          // a button event was handed to the game
#endif

// ---- the C library's random numbers as glibc makes them (random.cpp); the browser build's rand() is this
int glibc_rand(void);
void glibc_srand(unsigned seed);

// ---- recording and replaying input (record.cpp)
// A recording holds, per game-loop pass, the buttons held and every answer the input source gave
// when the event queue ran empty (events, and how many times it had nothing), so a replay feeds
// the game exactly what the original run fed it.
int record_start(const InputSource *inner, const char *path);   // 0 on success; installs the recorder
int record_finish(void);                                        // write the end mark and close; 0 on success
int replay_start(const char *path);                             // 0 on success; installs the replay
int replay_finished(void);                                      // 1 once every answer has been given
int replay_frames(void);                                        // passes replayed so far
void set_replay_frame_hook(void (*hook)(int frame));            // called at the start of every replayed pass
void set_replay_lost_hook(void (*hook)(void));                  // called when the game has left the recording   // desktop controls -> button events; 1 if out is an event
