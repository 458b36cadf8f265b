// Start-up of the platform libraries, the cycle of menu and play, and the hand-over to the launcher.
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include <cstdio>
#include <cstdlib>

// Report a start-up failure on the desktop; the handheld has nowhere to show it.
static void report_failure(const char *what)
{
#ifndef BROTE_HANDHELD
    fprintf(stderr, "%s: %s: %s\n", program_name(), what, SDL_GetError());
#else
    (void)what;
#endif
}

// Bring up video, audio, joystick and fonts in the order the hardware expects; returns the exit status on
// failure, with whatever had been brought up shut down again.
int start_up(void)
{
    // The game's own handlers, and no parachute: SDL then installs no signal handler of its own.
    catch_stop_signals();
    // One subsystem at a time: SDL_Init stops at the first that fails and leaves the rest down, and
    // the screen would then still open on a second try while the joystick stayed down. The joystick,
    // which cannot fail, comes first with SDL_Init itself (the browser's SDL reads gamepads only then).
    // Without a display the sound is not even started: the program is about to end, and on a machine with
    // no sound card either, the sound library would fill the terminal before the one line that says why.
    prepare_pads();
    SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_NOPARACHUTE);
    if (start_video() == 0)
        SDL_InitSubSystem(SDL_INIT_AUDIO);
    open_pads();
    screen = open_screen(IMG_ICON.data, IMG_ICON.size, text(TXT_WINDOW_TITLE));
    SDL_ShowCursor(SDL_DISABLE);
    if (!screen) {
        report_failure("cannot open the screen");
        return shut_down(1);
    }
    if (!open_audio()) {
        report_failure("cannot open the audio device");
        return shut_down(1);
    }
    if (TTF_Init() == -1) {
        report_failure("cannot start the font renderer");
        return shut_down(2);
    }
    font_medium = open_game_font(14);
    font_small = open_game_font(10);
    font_large = open_game_font(16);
    apply_sound_levels();
    watch_progress(&frame_count, &level);
    return 0;
}

// Bring the game up with no window, no sound device and waits that return at once: the tools that play it
// by script (replays, screenshots, the soak) run headless and as fast as the machine goes.
int start_headless(void)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    int status = start_up();
    if (status == 0)
        set_real_time(0);
    return status;
}

// The tools that show screens follow the game's choice: the language asked for, else the locale's; on the
// handheld, its one language, as its game has.
void choose_language(int wanted)
{
#ifdef BROTE_HANDHELD
    (void)wanted;
    language = chosen_language;
#else
    language = wanted != LANGUAGE_AUTO ? wanted : language_from_locale();
#endif
}

// Menu, help and play, until the player picks exit.
void run_main_cycle(void)
{
    for (;;) {
        int choice = run_main_menu();
        if (choice == MENU_QUIT)
            return;
        if (choice == MENU_HELP) {
            show_help_screen();
        } else if (choice == MENU_PLAY && level >= 1 && level <= NUM_LEVELS) {
#ifdef BROTE_HANDHELD
            start_level(level);
            run_game_loop();
#else
            start_level(play_start_level());
            run_game_loop();
            after_game();
#endif
        }
    }
}

// The whole program: the platform's command line (the desktop's; the handheld reads none), then the game.
int brote_main(int argc, char **argv)
{
    int status = platform_start(argc, argv);
#ifndef BROTE_HANDHELD
    if (status == LIST_SCORES)
        return list_scores();
#endif
    if (status >= 0)
        return status;
    language = chosen_language;
#ifndef BROTE_HANDHELD
    // The game itself keeps its scores and furthest level; the tools and the tests keep nothing unless asked.
    keeping_scores = 1;
    open_kept();
#endif
    status = start_up();
    if (status != 0)
        return status;
    run_main_cycle();
    return leave_program();
}
