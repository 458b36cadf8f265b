// Shows one of the game's screens and waits there as the game does when nobody presses anything: for
// looking at a screen in the real window, and for the tests that start the game in hostile surroundings
// or stop it with a signal. Once the screen waits (for play: once play runs) it prints "waiting in NAME"
// and whether the font and the level's music could be opened.
// "exit" picks the menu's exit entry and leaves as the game does.
// Usage: brote-show [--language L] menu|help|briefing|play|pause|stage_clear|game_over|ending|exit
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

static const char *shown;           // the screen's name, for the line that says it waits
static int said;
static std::deque<int> presses;     // buttons pressed on the way to the screen

// Say once that the screen waits, so a test knows when the program is where it wants it.
static void say_waiting(void)
{
    if (!said) {
        said = 1;
        printf("waiting in %s (font %s, music %s)\n", shown, font_medium ? "open" : "missing",
               music ? "loaded" : "none");
        fflush(stdout);
    }
}

// Hand out the presses that lead to the screen, then nothing for ever.
static int on_event(SDL_Event *ev)
{
    if (presses.empty()) {
        if (strcmp(shown, "play") != 0)
            say_waiting();
        return 0;
    }
    memset(ev, 0, sizeof *ev);
    ev->type = SDL_JOYBUTTONDOWN;
    ev->jbutton.type = SDL_JOYBUTTONDOWN;
    ev->jbutton.button = (Uint8)presses.front();
    ev->jbutton.state = SDL_PRESSED;
    presses.pop_front();
    return 1;
}

// A pass of the game loop: play runs.
static void on_frame(void)
{
    say_waiting();
}

static const InputSource show_source = {on_frame, on_event};

// Play: level 1's briefing closed with Y, then the game loop.
static void show_play(void)
{
    presses.push_back(BTN_Y);
    start_level_1();
    run_game_loop();
}

// The main menu, as the game opens it.
static void show_menu(void)
{
    run_main_cycle();
}

// The menu's exit entry picked at once, and the game's way out.
static void show_exit(void)
{
    presses = {BTN_DOWN, BTN_DOWN, BTN_START};
    run_main_cycle();
    exit(leave_program());
}

struct Screen {
    const char *name;
    void (*show)(void);
};
static const Screen screens[] = {
    {"menu", show_menu},           {"help", show_help_screen},         {"briefing", start_level_1},
    {"play", show_play},           {"pause", show_pause_screen},       {"stage_clear", show_stage_clear},
    {"game_over", show_game_over}, {"ending", show_ending},        {"exit", show_exit},
};

int main(int argc, char **argv)
{
    const Screen *screen_to_show = nullptr;
    int wanted_language = LANGUAGE_AUTO;
    int first = 1;
    if (argc == 4 && !strcmp(argv[1], "--language")) {
        if (!language_option("brote-show", argv[2], &wanted_language))
            return 2;
        first = 3;
    }
    for (const Screen &s : screens)
        if (argc == first + 1 && !strcmp(argv[first], s.name))
            screen_to_show = &s;
    if (!screen_to_show) {
        fprintf(stderr, "usage: %s [--language L] menu|help|briefing|play|pause|stage_clear|game_over|ending|exit\n",
                argv[0]);
        return 2;
    }
    shown = screen_to_show->name;
    int status = start_up();
    if (status != 0)
        return status;
    choose_language(wanted_language);
    set_input_source(&show_source);
    screen_to_show->show();
    // A screen left with its button in the real window ends the program.
    return shut_down(0);
}
