// The options screen's page of assists, on the desktop and in the browser: the game's speed, run as a toggle
// and auto-fire, each in force and kept at once, with the line that says a game played with any of them is
// marked on the best scores. Its texts are options_* in the text tables. The handheld has none of this.
#include "shell/shell.h"
#include "media/media.h"
#include <cstdio>

#ifndef BROTE_HANDHELD

enum AssistRow { ASSIST_ROW_SPEED, ASSIST_ROW_RUN, ASSIST_ROW_FIRE, ASSIST_ROW_BACK, NUM_ASSIST_ROWS };
enum { ROW_X = 44, FIRST_ROW_Y = 52, ROW_STEP = 22, MARKER_X = 24, NOTE_Y = 156 };

// Each row's label, and whether a value stands beside it.
static const struct {
    TextId label;
    int valued;
} assist_rows[NUM_ASSIST_ROWS] = {
    {TXT_OPTIONS_SPEED, 1}, {TXT_OPTIONS_TOGGLE_RUN, 1}, {TXT_OPTIONS_AUTO_FIRE, 1}, {TXT_OPTIONS_BACK, 0},
};

// A row's label and whether a value stands beside it, for the test that every label ends before its
// value; -1 past the last row.
int assists_row_label(int row, int *valued)
{
    if (row < 0 || row >= NUM_ASSIST_ROWS)
        return -1;
    *valued = assist_rows[row].valued;
    return assist_rows[row].label;
}

// The value of a row as it reads: the speed in percent, how run is held, whether fire repeats.
static void row_value(int row, char *out, int size)
{
    out[0] = 0;
    if (row == ASSIST_ROW_SPEED)
        snprintf(out, (size_t)size, text(TXT_OPTIONS_SPEED_VALUE), game_speed);
    else if (row == ASSIST_ROW_RUN)
        snprintf(out, (size_t)size, "< %s >", text(toggle_run ? TXT_OPTIONS_RUN_TOGGLE : TXT_OPTIONS_RUN_HOLD));
    else if (row == ASSIST_ROW_FIRE)
        snprintf(out, (size_t)size, "< %s >", text(auto_fire ? TXT_OPTIONS_SOUND_ON : TXT_OPTIONS_SOUND_OFF));
}

// Draw the page with the marker at the chosen row.
static void draw_assists(int chosen)
{
    draw_board(text(TXT_OPTIONS_ASSISTS_TITLE), text(TXT_OPTIONS_HINT));
    for (int r = 0; r < NUM_ASSIST_ROWS; r++) {
        int y = FIRST_ROW_Y + r * ROW_STEP, tone = r == chosen ? TONE_CHOSEN : TONE_INK;
        if (r == chosen)
            board_marker(MARKER_X, y + 4);
        board_text(font_medium, ROW_X, y, tone, text(assist_rows[r].label));
        char value[48];
        row_value(r, value, sizeof value);
        if (value[0])
            board_text(font_medium, ROW_X + options_label_room(), y, tone, value);
    }
    board_text(font_small, 160, NOTE_Y, TONE_DIM, text(TXT_OPTIONS_ASSISTS_NOTE), 1);
    flip_screen();
}

// Move a row's value a step left (-1) or right (+1); the speed stops at its ends unless `round` (a press of
// fire goes on from the fastest to the slowest), the toggles flip.
static void change_assist(int row, int step, int round)
{
    int speed = game_speed, run = toggle_run, fire = auto_fire;
    if (row == ASSIST_ROW_SPEED) {
        speed += step * SPEED_STEP;
        if (round && speed > SPEED_FULL)
            speed = SPEED_SLOWEST;
    } else if (row == ASSIST_ROW_RUN) {
        run = !run;
    } else if (row == ASSIST_ROW_FIRE) {
        fire = !fire;
    }
    set_assists(speed, run, fire);
}

// Show the page until the player goes back (SELECT, or fire or START on its last row).
void run_assists_screen(void)
{
    int row = 0, done = 0;
    draw_assists(row);
    while (!done) {
        int b = next_press();
        if (b == BTN_UP && row > 0)
            row--;
        else if (b == BTN_DOWN && row < NUM_ASSIST_ROWS - 1)
            row++;
        else if (b == BTN_LEFT || b == BTN_RIGHT)
            change_assist(row, b == BTN_LEFT ? -1 : 1, 0);
        else if (b == BTN_SELECT || ((b == BTN_Y || b == BTN_START) && row == ASSIST_ROW_BACK))
            done = 1;
        else if (b == BTN_Y || b == BTN_START)
            change_assist(row, 1, 1);
        if (!done)
            draw_assists(row);
    }
}

#endif
