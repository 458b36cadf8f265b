// Plays the game from its menu, headless, on input from SDL's own devices alone (a gamepad), and prints where
// the play goes: the menu's choice, each briefing closed, and the player's place in every pass that moved him.
// The player's settings (controls, volumes) are read and kept as the game keeps them, so the options screen
// can be driven by the pad too. Usage: brote-trace; it ends at the menu's exit entry or on a stop signal.
#include <cstdio>
#include "game/game.h"
#include "shell/shell.h"

static const char TRACE_HELP[] =
    "Usage: brote-trace\n"
    "Plays the game from its menu, headless, taking input only from SDL's devices (a gamepad), and prints\n"
    "the menu's choice, each briefing closed and the player's place in every pass that moved him. It ends\n"
    "at the menu's exit entry or on a stop signal. The player's settings file is read, and the options\n"
    "screen's changes are kept in it, as the game does.\n"
    "\n"
    "  -h, --help   show this help and exit\n";

static int shown_level, shown_x, shown_y;   // the place last printed

// A pass of play is about to read the held buttons: print the place the last pass left the player in,
// when it differs from the one printed before.
static void trace_pass(void)
{
    if (level == shown_level && player.x == shown_x && player.y == shown_y)
        return;
    shown_level = level;
    shown_x = player.x;
    shown_y = player.y;
    printf("pass %d: level %d, player at %d %d\n", frame_count, level, player.x, player.y);
    fflush(stdout);
}

// Nothing but the devices: the real queue is all the input there is.
static int no_events(SDL_Event *)
{
    return 0;
}

static const InputSource tracer = {trace_pass, no_events};

int main(int argc, char **argv)
{
    int options = help_only_options("brote-trace", argc, argv, TRACE_HELP, 0);
    if (options >= 0)
        return options;
    int status = start_headless();
    if (status != 0)
        return status;
    load_player_settings();
    set_input_source(&tracer);
    static const char *const choice_names[] = {"exit", "help", "play"};
    // The game's own cycle (run_main_cycle), with a line after each of its steps.
    for (;;) {
        int choice = run_main_menu();
        printf("menu: %s\n", choice_names[choice]);
        fflush(stdout);
        if (choice == MENU_QUIT)
            return leave_program();
        if (choice == MENU_HELP) {
            show_help_screen();
        } else if (choice == MENU_PLAY && level >= 1 && level <= NUM_LEVELS) {
            start_level(level);
            printf("briefing of level %d: closed\n", level);
            fflush(stdout);
            shown_level = 0;
            run_game_loop();
        }
    }
}
