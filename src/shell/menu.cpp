// The main menu: three entries (play, help, exit) with an arrow beside the selected one.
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

// One press while the menu shows: START clears the kill count, the stick moves the selection (redrawn
// when it moved), and every press flips the screen.
static void menu_press(int button)
{
    int next = choice;
    if (button == BTN_START)
        kills = 0;
    else if (button == BTN_UP)
        next = choice_above[choice];
    else if (button == BTN_DOWN)
        next = choice_below[choice];
    if (next != choice) {
        choice = next;
        draw_image(&background, 0, 0);
        draw_image(&marker, MARKER_X, marker_y[choice]);
    }
    flip_screen();
}

// Show the menu until START is pressed and the queue has run empty; returns the selected choice.
int run_main_menu(void)
{
    const Asset &menu = in_language(IMG_MENU);
    load_screen_image(&background, menu, NO_KEY);
    load_screen_image(&marker, IMG_MENU_MARKER, 0, 255, 0);
    draw_image(&background, 0, 0);
    draw_image(&marker, MARKER_X, marker_y[MENU_PLAY]);
    flip_screen();
    poll_event(nullptr);
    choice = MENU_PLAY;
    // Presses queued behind START still count, so the menu closes only on an empty queue.
    wait_for_button(BTN_START, menu_press);
    free_image(&marker);
    free_image(&background);
    return choice;
}
