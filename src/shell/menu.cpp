// The main menu: three entries (play, help, exit) with an arrow beside the selected one. On the desktop and
// in the browser SELECT opens the options screen, and a line at the foot of the menu says so.
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"

enum { MARKER_X = 115 };

// Marker row of each choice, indexed by MENU_QUIT, MENU_HELP, MENU_PLAY (the entries read play, help, exit
// from the top).
static const int marker_y[3] = {190, 162, 135};

// Where the stick moves the selection from each choice; the ends do not wrap around.
static const int choice_above[3] = {MENU_HELP, MENU_PLAY, MENU_PLAY};
static const int choice_below[3] = {MENU_QUIT, MENU_QUIT, MENU_HELP};

static Sprite background, marker;   // the menu's pictures, while it shows
static int choice;                  // the selected entry

// The menu's picture with the marker at the selected entry (and, off the handheld, the options' hint).
static void draw_menu(void)
{
    draw_image(&background, 0, 0);
    draw_image(&marker, MARKER_X, marker_y[choice]);
#ifndef BROTE_HANDHELD
    draw_kept_notice();
    draw_options_hint();
#endif
}

// One press while the menu shows: START clears the kill count, the stick moves the selection (redrawn
// when it moved), and every press flips the screen. Off the handheld, SELECT opens the options.
static void menu_press(int button)
{
    int next = choice;
    if (button == BTN_START)
        kills = 0;
    else if (button == BTN_UP)
        next = choice_above[choice];
    else if (button == BTN_DOWN)
        next = choice_below[choice];
#ifndef BROTE_HANDHELD
    if (button == BTN_SELECT) {
        run_options_screen();
        // The options may have changed the language: the menu's picture follows.
        free_image(&background);
        const Asset &menu = in_language(IMG_MENU);
        load_screen_image(&background, menu, NO_KEY);
        draw_menu();
    }
#endif
    if (next != choice) {
        choice = next;
        draw_menu();
    }
    flip_screen();
}

// Show the menu until START is pressed and the queue has run empty; returns the selected choice.
int run_main_menu(void)
{
    const Asset &menu = in_language(IMG_MENU);
    load_screen_image(&background, menu, NO_KEY);
    load_screen_image(&marker, IMG_MENU_MARKER, 0, 255, 0);
    choice = MENU_PLAY;
    draw_menu();
    flip_screen();
    poll_event(nullptr);
    // Presses queued behind START still count, so the menu closes only on an empty queue.
    wait_for_button(BTN_START, menu_press);
#ifndef BROTE_HANDHELD
    kept_notice_seen();
#endif
    free_image(&marker);
    free_image(&background);
    return choice;
}
