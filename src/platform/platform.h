// The platform layer, the bottom of the game: the window and its present, buttons from the keyboard, a
// gamepad or the handheld's joystick, the input source hook, sound, files, stop signals and the ways out.
// Desktop, handheld and browser differ only here. It includes none of the game's other headers.
// Files: window.cpp, present.cpp, input.cpp, pads.cpp, bindings.cpp, sound.cpp, files.cpp, leave.cpp,
// start.cpp (desktop and handheld), platform_web.cpp (the browser), options.cpp, settings.cpp, prefs.cpp,
// random.cpp, record.cpp, runtime.cpp; local.h holds what they share among themselves.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <cstdio>

// The handheld's buttons, as its joystick driver numbers them; the desktop produces the same numbers.
enum {
    BTN_UP = 0, BTN_LEFT = 2, BTN_DOWN = 4, BTN_RIGHT = 6,
    BTN_START = 8, BTN_SELECT = 9, BTN_B = 13, BTN_Y = 15,
    BTN_VOL_UP = 16, BTN_VOL_DOWN = 17,
    NUM_BUTTONS = 18
};

// A keyboard key, the button it gives and the name a player reads for it (bindings.cpp makes the table).
struct KeyButton {
    SDLKey key;
    int button;
    const char *name;
};

// Another source of input (a test, a replay, the autoplayer), asked whenever the real queue runs empty.
struct InputSource {
    void (*frame)(void);             // a game-loop pass is about to read the held buttons
    int (*event)(SDL_Event *ev);     // fill ev and return 1, or return 0 when it has nothing more now
};

// The screen's pixel format: 16 bits, 5 red, 6 green, 5 blue.
enum { SCREEN_RMASK = 0xF800, SCREEN_GMASK = 0x07E0, SCREEN_BMASK = 0x001F };

void catch_stop_signals(void);       // SIGTERM, SIGINT and SIGHUP end the program at its next poll
void end_if_stopped(void);           // end now if a stop signal came; for long work that never polls
void set_launcher_dir(const char *dir);   // where the handheld's launcher lives (/usr/gp2x); tests use a scratch folder
int run_launcher(void);              // replace the process with the launcher, started in its folder; 0 if that fails
int leave_program(void);             // shut down; the handheld then replaces the process with its launcher
int shut_down(int status);           // close the sound, the fonts and SDL before the process ends; returns status
int hand_over(void);                 // the last step out: the handheld runs its launcher, the desktop ends; exit status
extern SDL_Joystick *joystick;       // joystick 0, opened at start-up; null when there is none
SDL_Surface *open_screen(const unsigned char *icon, int icon_size, const char *title);   // the 320x240 16-bit surface every
                                     // picture is drawn into (icon: PNG for the desktop window; title: the
                                     // window's, in the player's language); null when none
int start_video(void);               // SDL's video: the player's SDL_VIDEODRIVER or a real display's; -1: none
int open_audio(void);                // the mixer; 0 when play cannot go on without it (the desktop goes silent)
void close_audio(void);              // close the mixer and its device; nothing when it is not open
int sound_on(void);                  // 1 while the mixer is open
int open_regular_file(const char *path);     // read-only descriptor of a regular file; -1 for anything else
int link_target(const char *path, char *out, int size);   // path with its symbolic links followed; 0, or -1
int replace_file(const char *path, const char *text, size_t len, int new_mode);   // atomic, through links; 0
TTF_Font *open_game_font(int size);          // gothic.ttf at one size; null when missing (said once on the desktop)
Mix_Music *open_music(const char *name);     // musica/NN.ogg; null when missing (said once on the desktop);
                                             // in the browser, silent until the page has fetched it
Mix_Chunk *open_sound(const unsigned char *data, int size, const char *file);   // an embedded WAV; in the
                                             // browser the file the page fetches (silent until it has)
const unsigned char *fetched_file(const char *file, int *size);   // the browser's: a file the page fetches,
                                             // waited for; kept until the next call (the desktop: none, null)
const char *program_name(void);              // the name the program was started by, for messages
const char *sdl_runtime(void);               // the SDL 1.2 in use and what lies under it, as its libraries report
void present_screen(void);           // show the finished frame, scaled on desktop
void present_into(SDL_Surface *dst, int max_factor);   // the screen fitted and centred onto a surface of any size and depth
int screen_scale(void);              // whole-number factor of the desktop window (1 on the handheld)
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
int open_window(int factor, int bpp); // desktop: reopen the window at a factor and depth (tests, benchmarks)
void take_player_input(void);        // desktop: the pads and keys read now into the held buttons and the queue
#endif
int poll_event(SDL_Event *ev);       // SDL_PollEvent with the controls turned into button events
#if !defined(BROTE_HANDHELD) && !defined(__EMSCRIPTEN__)
int take_waiting_keys(void);         // the keys already in the window's queue turned into buttons now; how many
#endif
void update_buttons(void);           // refresh the held buttons for this pass
int button_held(int button);         // 1 while the button is held down
void set_button_held(int button, int down);   // used by input sources to hold buttons
void set_input_source(const InputSource *src);
int capture_control(int *key, int *pad);   // options screen: the next key or pad button pressed, raw;
                                     // 1 taken, -1 Escape, 0 nothing yet (desktop and browser)
void prepare_pads(void);             // before SDL starts: ask sdl12-compat for SDL2's one pad layout
void open_pads(void);                // joystick 0, when there is one, and what its buttons are
void set_close_status(int status);   // exit status when the window is closed: 0 for the game, 1 for a tool's run
void wait_ms(int ms);
void wait_for_input(void);           // a waiting screen found the queue empty: rest a moment on the desktop
void wait_for_button(int leave, void (*on_press)(int button));   // until leave is pressed and the queue is empty
int next_press(void);               // wait for the next button press; its button
void set_real_time(int on);         // 0: waits return at once (tests, headless runs); frames are still counted
int translate_event(const SDL_Event *in, SDL_Event *out);   // desktop controls -> button events; 1 if out is an event
const KeyButton *key_table(int *count);   // the default keys and their buttons, count rows (bindings.cpp)
void print_keys(FILE *out);          // the keys by button, for --help and brote-input_echo --keys
// The hand the controls are in, for the help screen: the source of the last real press (input sources
// such as replays and tests leave it alone). The handheld is always its own.
enum { HAND_KEYS, HAND_PAD, HAND_TOUCH, HAND_HANDHELD };
int controls_in_hand(void);
void set_controls_in_hand(int hand);   // the browser's page (touch or pad), and tests
void watch_progress(const int32_t *frames, const int32_t *level);   // counters the browser's page may read

#ifdef __EMSCRIPTEN__
// ---- the browser (platform_web.cpp)
void web_wait(int ms);               // a frame's wait: hands the page its turn, and holds there when asked to
void web_idle(void);                 // the event queue ran empty: let the page run once a screen is waiting
void web_took_button(void);          // a button event was handed to the game
enum { PAGE_HANDHELD_BUTTON = 1, PAGE_PAD_BUTTON = 2 };   // what the page pressed: a handheld button (its touch
                                     // controls, a pad's directions) or a pad's button in the one pad layout
int web_take_button(int *button, int *down);   // the page's next press or release and its kind; 0 when none waits
int web_language(void);              // the page's language, as a language of the tables
#endif

// ---- the assists of the desktop and the browser (assists.cpp): a slower game, and toggles instead of holds.
// The toggles turn the player's own presses into the buttons the game reads, before it reads them; input
// sources (replays, tests) hand the game what it reads and pass by them. The handheld has none of them.
enum { ASSIST_SPEED = 1, ASSIST_TOGGLE_RUN = 2, ASSIST_AUTO_FIRE = 4 };
enum { AUTO_FIRE_PERIOD = 6 };       // passes from one shot of held fire to the next (the first pass of each down)
extern int game_speed;               // SPEED_SLOWEST to SPEED_FULL: each pass's wait is stretched by 100 / speed
extern int toggle_run, auto_fire;    // 1 while in force
int assists_in_force(void);          // ASSIST_* of what is in force now; 0 for none (always on the handheld)
void wait_pass(int ms);              // a pass's wait at the game's speed (its fractions carried to the next)
int paced_wait(int ms, int speed, int *carried);   // that wait in whole ms, the fraction carried in *carried
struct ButtonChange {
    int button, down;
};
struct AssistState {
    int raw_run, raw_fire;           // the player's own run and fire, held or not
    int running;                     // the toggled run, as the game reads it
    int firing, fire_passes;         // fire as the game reads it, and passes since fire went down
};
int assist_press(AssistState *s, int assists, int button, int down, ButtonChange out[2]);   // a press or
                                     // release of the player: the changes the game reads, how many
int assist_pass(AssistState *s, int assists, ButtonChange out[2]);   // a pass begins: auto-fire's changes

// ---- the C library's random numbers as glibc makes them (random.cpp); the browser build's rand() is this
int glibc_rand(void);
void glibc_srand(unsigned seed);

// ---- recording and replaying input (record.cpp)
// A recording holds, per game-loop pass, the buttons held and every answer the input source gave
// when the event queue ran empty (events, and how many times it had nothing), with the button events
// the keys and pads gave meanwhile, so a replay feeds the game exactly what the original run fed it.
int record_start(const InputSource *inner, const char *path);   // 0 on success; installs the recorder
int record_finish(void);                                        // write the end mark and close; 0 on success
int record_abandon(void);                                       // a run cut short: close without the end mark, say so
int replay_start(const char *path);                             // 0 on success; installs the replay
const char *replay_problem(void);                               // why replay_start refused a recording
int replay_finished(void);                                      // 1 once every answer has been given
int replay_frames(void);                                        // passes replayed so far
void set_replay_frame_hook(void (*hook)(int frame));            // called at the start of every replayed pass
void set_replay_lost_hook(void (*hook)(void));                  // called when the game has left the recording

// ---- the player's language (language.cpp): an index into the generated tables' languages (texts.h)
int language_by_code(const char *code);         // "es", "en", "es_ES.UTF-8", "en-GB": the language; -1: none
int language_from_locale(void);                 // LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first set decides
extern int chosen_language;                     // as the command line, the settings or the locale chose it

// ---- the player's controls (bindings.cpp)
// Every action the player can give keys (up to two) and a pad button to. Pad buttons are numbered in one
// layout whatever the pad (that of an X-Box 360 pad: 0 the bottom face button, 1 the right one, 4 and 5
// the shoulders, 6 back, 7 start); the pad reader turns each pad's own numbers into it.
enum Action {
    ACT_UP, ACT_DOWN, ACT_LEFT, ACT_RIGHT, ACT_FIRE, ACT_RUN, ACT_START, ACT_SELECT, ACT_VOL_UP, ACT_VOL_DOWN,
    NUM_ACTIONS
};
enum { KEYS_PER_ACTION = 2, NO_KEY_BOUND = 0, NO_PAD_BUTTON = -1, MAX_PAD_BUTTON = 31 };
struct Bindings {
    int keys[NUM_ACTIONS][KEYS_PER_ACTION];   // SDL key numbers; NO_KEY_BOUND for an empty slot
    int pad[NUM_ACTIONS];                     // pad button in the one layout, or NO_PAD_BUTTON
};
struct ActionInfo {
    const char *name;                // as the settings file writes it: keys.<name>, pad.<name>
    int button;                      // the handheld button the action stands for
};
extern const ActionInfo actions[NUM_ACTIONS];
extern const Bindings DEFAULT_BINDINGS;
extern Bindings bindings;            // the controls in force
int key_named(const char *name);     // the SDL key of SDL's own name for it (any case), or "#N"; 0 for none
const char *key_name(int key);       // SDL's name of a key; "#N" for a key SDL has no name for
const char *readable_key_name(int key);   // the name a player reads ("Left Ctrl", "Enter", "W")
int key_twin(int key);               // the main-row key a keypad key stands in for; 0 for none
const char *pad_button_name(int button);   // "A", "LB", "Start"...; nullptr for NO_PAD_BUTTON
enum { BAKED_KEY_NAMES = 323 };      // SDL 1.2's keys (its SDLK_LAST), numbered as the desktop numbers them
extern const char *const baked_key_names[BAKED_KEY_NAMES];   // SDL 1.2's names of them, baked by the desktop
                                     // build for the browser's, whose SDL names no key (bake_glyphs.cpp)
int bind_key(Bindings *b, int action, int slot, int key);   // give a key to an action's slot; an action that
                                     // had it takes the slot's old key instead; returns that action or -1
int bind_pad(Bindings *b, int action, int button);           // the same for the pad button
int action_of_button(int button);    // the action a handheld button stands for; -1 for none

// ---- the desktop's remembered settings (settings.cpp)
// A plain text file of "key = value" lines in $XDG_CONFIG_HOME/brote/brote.conf (~/.config/brote/ by
// default); the browser keeps the same text in the page's storage; the handheld keeps no settings.
enum { MAX_SCALE = 16, VOLUME_STEPS = 10, LANGUAGE_AUTO = -1, LANGUAGE_NOT_GIVEN = -2 };
// The browser's touch controls' size and opacity, in percent, in steps of TOUCH_LOOK_STEP.
enum {
    TOUCH_SIZE_MIN = 75, TOUCH_SIZE_MAX = 150, TOUCH_OPACITY_MIN = 25, TOUCH_OPACITY_MAX = 100,
    TOUCH_LOOK_STEP = 25, TOUCH_LOOK_DEFAULT = 100,
};
// The game's speed, in percent of full speed, in steps of SPEED_STEP.
enum { SPEED_SLOWEST = 50, SPEED_FULL = 100, SPEED_STEP = 10 };
struct Settings {
    int fullscreen;                  // 1: fullscreen, 0: a window
    int scale;                       // whole factor of the window; 0: the largest that fits the desktop
    int mute;                        // 1: no sound at all
    int language;                    // LANGUAGE_AUTO: the system's locale; else a language of the tables
    int music = VOLUME_STEPS;        // music volume, 0 to VOLUME_STEPS
    int effects = VOLUME_STEPS;      // sound effects volume, 0 to VOLUME_STEPS
    Bindings bind = DEFAULT_BINDINGS;
    int touch_size = TOUCH_LOOK_DEFAULT;      // the browser's touch controls: their size, in % of the page's own
    int touch_opacity = TOUCH_LOOK_DEFAULT;   // and how much they cover (100: as the page draws them)
    int game_speed = SPEED_FULL;     // the assists (assists.cpp): the game's speed in percent,
    int toggle_run = 0;              // run by a press that starts and a press that stops,
    int auto_fire = 0;               // and fire held firing at a steady pace
};
extern const Settings DEFAULT_SETTINGS;
// The text's limit (a larger file is not read, nor a change written that would make one), with its nul.
enum { SETTINGS_TEXT_MAX = 16384 + 1, SETTINGS_OPTIONS_MAX = 11 + 2 * NUM_ACTIONS };
enum { LINE_ABSENT, LINE_READ, LINE_UNREADABLE };   // how an option's line read
struct SettingsLines {
    unsigned char state[SETTINGS_OPTIONS_MAX];   // LINE_* of each option (settings_options() of them)
};
int settings_path(char *path, int size);                  // 1 when the environment names a place for the file
int read_settings(const char *path, Settings *s);         // 1 read, 0 no file, -1 unusable (defaults, one warning)
int parse_settings_text(char *text, Settings *s, const char *where);   // 0, or the first bad line (s: defaults)
int read_settings_again(const char *path, Settings *s, char *text, SettingsLines *lines);   // as read_settings,
                                     // without a word but for lines made unreadable since; with its text
int parse_settings_text_again(const char *text, Settings *s, SettingsLines *lines);   // the page's, the same way
int format_settings(const Settings *s, char *buf, int size);   // a new file's text, every option; its length
int rewrite_settings_text(const char *old, const Settings *s, const unsigned char *write, char *out, int size);
                                     // old with the marked options' lines as s has them, appended when
                                     // missing, every other line as it was (old null: a new file); -1: too long
int write_settings_text(const char *path, const char *text, int len);   // atomic, through a link; 0 on success
int write_settings(const char *path, const Settings *s);  // a whole new file; 0 on success
int settings_options(void);                               // how many options (a line each) the file has
void settings_option_part(int i, size_t *offset, size_t *size);   // where option i lies in a Settings record

// ---- the options the player changes while the game runs (prefs.cpp): each takes effect and is kept at once
extern int music_level, effects_level;       // 0 to VOLUME_STEPS: the player's volumes over the game's own
extern int touch_size_percent, touch_opacity_percent;   // the browser's touch controls' look in force
void apply_settings(const Settings *s);      // put a settings record in force (the volumes and the controls)
void keep_settings(void);                    // write what is in force to the settings file or the page's storage
void set_music_level(int level);
void set_effects_level(int level);
void set_bindings(const Bindings *b);
void set_language_setting(int l);            // the language chosen on the options screen (a table's), kept
void set_touch_look(int size, int opacity);  // the browser's touch controls' size and opacity (%), on the page and kept
void set_assists(int speed, int toggle_run, int auto_fire);   // the assists of the desktop and the browser, kept
void reset_settings(void);                   // every option back to its default, kept at once
int settings_fullscreen(void);               // the window's state and its scale (0: the largest that fits)
int settings_scale(void);
void set_fullscreen(int on);                 // desktop: switch and keep
void set_scale(int factor);                  // desktop: reopen the window at a factor that fits, and keep
int largest_scale(void);                     // the largest factor the desktop fits; 1 where there is none
#ifdef __EMSCRIPTEN__
extern "C" int page_volume(int *muted);      // the browser page's bar: its master volume (0 to VOLUME_STEPS)
extern "C" void set_page_volume(int level, int muted);   // and mute, kept by the page (platform_web.cpp)
extern "C" int page_touch_device(void);      // 1 when the page found a touch screen (its touch controls)
extern "C" void page_touch_look(int size, int opacity);   // the page sizes its touch controls and sets their opacity
#endif

#ifndef BROTE_HANDHELD
// ---- the kept data of the desktop and the browser (keep.cpp): files in $XDG_DATA_HOME/brote (by default
// ~/.local/share/brote), in the page's persistent storage in the browser; the handheld keeps none
enum { KEPT_ABSENT = -1, KEPT_UNREADABLE = -2 };
int kept_dir(char *path, int size);                       // the folder; 0 when the environment names none
int kept_path(const char *name, char *path, int size);    // a file in it; 0 when there is no place
int lock_kept(void);                 // exclusive lock of the folder (made when missing); a descriptor, or -1
void unlock_kept(int fd);
int lock_folder(const char *dir);    // exclusive flock on a folder; the descriptor to close, or -1
int read_kept(const char *path, char *text, int size);    // its length, KEPT_ABSENT or KEPT_UNREADABLE
int set_aside(const char *path, char *moved_to, int size);   // a damaged regular file renamed aside: 1 moved
int write_kept(const char *path, const char *text, int len);  // temporary file, fsync, rename, fsync the folder
int kept_copy(const char *name, int i, char *path, int size);   // the browser's i-th other copy of a file: 1
void forget_kept_copy(const char *path);   // a copy merged into a file just kept: forgotten once old enough
#endif

// ---- command lines on the desktop (options.cpp); the handheld reads none
struct GameOptions {
    int fullscreen;                  // -1: as the settings say; 0: --window; 1: --fullscreen
    int scale;                       // 0: as the settings say; else --scale
    int mute;                        // 1: --mute
    const char *data_dir;            // --data-dir, or nullptr
    int list_scores;                 // 1: --scores
    int language;                    // LANGUAGE_NOT_GIVEN: as the settings say; else --language (auto too)
};
enum { LIST_SCORES = -2 };           // platform_start's answer to --scores: print the best scores, start nothing
int parse_game_options(int argc, char **argv, GameOptions *o);   // -1: start; else the exit status (help, error)
int platform_start(int argc, char **argv);   // the command line and the settings; -1: start; LIST_SCORES;
                                             // else the exit status
int load_player_settings(void);              // the settings file (or page storage) in force; 1: changes are kept
int parse_number(const char *text, long lo, long hi, long *out); // 1 when text is a whole number in [lo, hi]
int number_option(const char *prog, const char *option, long lo, long hi, long *out);   // optarg; 0: refused
int bad_value(const char *prog, const char *option, const char *text, const char *wanted);   // one line; 2
int bad_option(const char *prog, char **argv, int code);   // getopt_long's '?' or ':' as one line; 2
int stray_argument(const char *prog, const char *arg);     // a word that is not an option, as one line; 2
int language_option(const char *prog, const char *text, int *out);   // --language's value; 0: refused (one line)
int help_only_options(const char *prog, int argc, char **argv, const char *help, int words);   // -1: run
