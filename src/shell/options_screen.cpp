// The options screen of the desktop and browser builds, opened from the main menu with SELECT: the language
// (desktop), the music and effects volumes, fullscreen and the window's scale (desktop), the controls (two keys and a pad button
// per action, chosen by pressing them), the assists (their own page), the touch controls' size and opacity (browser, on a touch screen), reset to defaults, the best scores, the level to start at and back. Every change is in force and kept at
// once. Its texts are the options_* lines of the text tables. The handheld has no such screen.
#include "shell/shell.h"
#include "media/media.h"
#include <cstdio>
#include <cstring>

#ifndef BROTE_HANDHELD

// ---- the screen's texts: options_* in the text tables (assets/lang/*.txt), in the language in force

// A text of the screens in the language in force.
static const char *tx(int id)
{
    return text(id);
}

// The action names, in the order of the actions.
static const int action_texts[NUM_ACTIONS] = {
    TXT_OPTIONS_UP, TXT_OPTIONS_DOWN, TXT_OPTIONS_LEFT, TXT_OPTIONS_RIGHT, TXT_OPTIONS_FIRE, TXT_OPTIONS_RUN,
    TXT_OPTIONS_START, TXT_OPTIONS_SELECT, TXT_OPTIONS_VOL_UP, TXT_OPTIONS_VOL_DOWN,
};

// ---- drawing

enum {
    ROW_X = 44, VALUE_X = 176, FIRST_ROW_Y = 40, LAST_ROW_Y = 202, ROW_STEP = 18, MARKER_X = 24,
    CELL_TOP = 54, CELL_STEP = 15, COL_ACTION = 8, COL_KEY_1 = 112, COL_KEY_2 = 188, COL_PAD = 264,
    CAPTURE_SECONDS = 5, HINT_Y = 224, PANEL_X = 4, PANEL_Y = 34, PANEL_W = 312, PANEL_H = 203,
};
static const int column_x[3] = {COL_KEY_1, COL_KEY_2, COL_PAD};

struct Colour {
    int r, g, b;
};
static const Colour INK = {235, 235, 235}, CHOSEN = {255, 214, 90}, TITLE_INK = {214, 40, 40},
                    DIM = {160, 160, 170}, BAR_ON = {200, 36, 36}, BAR_OFF = {70, 60, 70}, VEIL = {12, 8, 16},
                    PANEL_EDGE = {110, 24, 24};

static Sprite backdrop, marker;   // the menu's night town behind a dark veil, and its arrow
static SDL_Surface *veil;         // the veil: black, half see-through
static char note[80];             // a line about the last change (a swap, a reset), until the next press

// Fill a rectangle of the screen with a colour.
static void fill(int x, int y, int w, int h, Colour c)
{
    SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
    SDL_FillRect(screen, &r, SDL_MapRGB(screen->format, (Uint8)c.r, (Uint8)c.g, (Uint8)c.b));
}

// Draw a text in a colour; centred on x when asked.
static void text_at(TTF_Font *font, int x, int y, Colour c, const char *text, int centred = 0)
{
    if (centred && font) {
        int w = 0;
        TTF_SizeText(font, text, &w, nullptr);
        x -= w / 2;
    }
    draw_text(screen, font, x, y, c.r, c.g, c.b, text);
}

// The backdrop of both pages: the menu's picture darkened, the title, the hint and the note.
static void draw_frame(const char *title, const char *hint)
{
    draw_image(&backdrop, 0, 0);
    if (veil)
        SDL_BlitSurface(veil, nullptr, screen, nullptr);
    // A dark board under the entries, as the menu's stone is under its own.
    fill(PANEL_X - 1, PANEL_Y - 1, PANEL_W + 2, PANEL_H + 2, PANEL_EDGE);
    fill(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, VEIL);
    text_at(font_large, 160, 10, TITLE_INK, title, 1);
    // The note of the last change, when there is one, stands where the hint does until the next press.
    if (note[0])
        text_at(font_small, 160, HINT_Y, CHOSEN, note, 1);
    else
        text_at(font_small, 160, HINT_Y, DIM, hint, 1);
}

// ---- the main page

enum OptionRow {
    ROW_LANGUAGE, ROW_PAGE_VOLUME, ROW_PAGE_SOUND, ROW_MUSIC, ROW_EFFECTS, ROW_DISPLAY, ROW_SCALE, ROW_CONTROLS,
    ROW_TOUCH_SIZE, ROW_TOUCH_OPACITY, ROW_RESET, ROW_SCORES, ROW_START, ROW_ASSISTS, ROW_BACK, NUM_ROWS
};
enum RowBuilds { EVERY_BUILD, DESKTOP_ONLY, BROWSER_ONLY, BROWSER_TOUCH_ONLY };
struct RowInfo {
    OptionRow row;
    TextId label;
    RowBuilds builds;   // the window's options are the desktop's; the page's volume and mute the browser's; the
                        // touch controls' look the browser's on a touch screen
    int valued;         // a value stands beside the label, from VALUE_X on
};
static const RowInfo rows[NUM_ROWS] = {
    {ROW_LANGUAGE, TXT_OPTIONS_LANGUAGE, DESKTOP_ONLY, 1},   // the browser's page has its own language button
    {ROW_PAGE_VOLUME, TXT_OPTIONS_PAGE_VOLUME, BROWSER_ONLY, 1}, {ROW_PAGE_SOUND, TXT_OPTIONS_PAGE_SOUND, BROWSER_ONLY, 1},
    {ROW_MUSIC, TXT_OPTIONS_MUSIC, EVERY_BUILD, 1},     {ROW_EFFECTS, TXT_OPTIONS_EFFECTS, EVERY_BUILD, 1},
    {ROW_DISPLAY, TXT_OPTIONS_DISPLAY, DESKTOP_ONLY, 1}, {ROW_SCALE, TXT_OPTIONS_SCALE, DESKTOP_ONLY, 1},
    {ROW_CONTROLS, TXT_OPTIONS_CONTROLS, EVERY_BUILD, 0},
    {ROW_TOUCH_SIZE, TXT_OPTIONS_TOUCH_SIZE, BROWSER_TOUCH_ONLY, 1},
    {ROW_TOUCH_OPACITY, TXT_OPTIONS_TOUCH_OPACITY, BROWSER_TOUCH_ONLY, 1},
    {ROW_RESET, TXT_OPTIONS_RESET, EVERY_BUILD, 0},
    {ROW_SCORES, TXT_SCORES_ROW, EVERY_BUILD, 0}, {ROW_START, TXT_SCORES_START_ROW, EVERY_BUILD, 1},
    {ROW_ASSISTS, TXT_OPTIONS_ASSISTS, EVERY_BUILD, 0},
    {ROW_BACK, TXT_OPTIONS_BACK, EVERY_BUILD, 0},
};

// A row's label and whether a value stands beside it, whatever the build shows: the test that every label
// ends before its value reads them. -1 past the last row.
int options_row_label(int row, int *valued)
{
    if (row < 0 || row >= NUM_ROWS)
        return -1;
    *valued = rows[row].valued;
    return rows[row].label;
}

// How wide a row's label may be: from where it starts to where its value does.
int options_label_room(void)
{
    return VALUE_X - ROW_X;
}

// 1 when a row is on the screen in this build (and, for the touch controls' look, on this screen).
static int row_shown(int row)
{
#ifdef __EMSCRIPTEN__
    if (rows[row].builds == BROWSER_TOUCH_ONLY)
        return page_touch_device();
    return rows[row].builds != DESKTOP_ONLY;
#else
    return rows[row].builds == EVERY_BUILD || rows[row].builds == DESKTOP_ONLY;
#endif
}

// 1 when a row is on the screen here, for the autoplayer that walks down to one.
int options_row_shown(int row)
{
    return row >= 0 && row < NUM_ROWS && row_shown(row);
}

// The rows' spacing: ROW_STEP, or closer when more rows are shown than fit at it above the hint.
static int row_step(void)
{
    int shown = 0;
    for (int r = 0; r < NUM_ROWS; r++)
        shown += row_shown(r);
    int fits = shown > 1 ? (LAST_ROW_Y - FIRST_ROW_Y) / (shown - 1) : ROW_STEP;
    return fits < ROW_STEP ? fits : ROW_STEP;
}

// The browser page's master volume and mute, which its bar shows too; full and on elsewhere.
static int page_sound(int *muted)
{
#ifdef __EMSCRIPTEN__
    return page_volume(muted);
#else
    *muted = 0;
    return VOLUME_STEPS;
#endif
}

// Set the page's master volume and mute (the browser's), kept by the page.
static void set_page_sound(int level, int muted)
{
#ifdef __EMSCRIPTEN__
    set_page_volume(level, muted);
#else
    (void)level;
    (void)muted;
#endif
}

// A volume as ten cells, lit up to its level.
static void draw_volume(int x, int y, int level)
{
    for (int i = 0; i < VOLUME_STEPS; i++)
        fill(x + i * 9, y + 3, 7, 10, i < level ? BAR_ON : BAR_OFF);
    char n[8];
    snprintf(n, sizeof n, "%d", level);
    text_at(font_small, x + VOLUME_STEPS * 9 + 6, y + 2, INK, n);
}

// Draw the main page with the marker at the chosen row.
static void draw_options(int chosen)
{
    draw_frame(tx(TXT_OPTIONS_TITLE), tx(TXT_OPTIONS_HINT));
    int y = FIRST_ROW_Y, step = row_step();
    for (int r = 0; r < NUM_ROWS; r++) {
        if (!row_shown(r))
            continue;
        Colour c = r == chosen ? CHOSEN : INK;
        if (r == chosen)
            draw_image(&marker, MARKER_X, y + 4);
        text_at(font_medium, ROW_X, y, c, tx(rows[r].label));
        char value[40] = "";
        int muted = 0, page_level = page_sound(&muted);
        if (r == ROW_LANGUAGE)
            snprintf(value, sizeof value, "< %s >", tx(TXT_OPTIONS_LANGUAGE_NAME));
        else if (r == ROW_PAGE_VOLUME)
            draw_volume(VALUE_X, y, page_level);
        else if (r == ROW_PAGE_SOUND)
            snprintf(value, sizeof value, "< %s >", tx(muted ? TXT_OPTIONS_SOUND_OFF : TXT_OPTIONS_SOUND_ON));
        else if (r == ROW_MUSIC)
            draw_volume(VALUE_X, y, music_level);
        else if (r == ROW_EFFECTS)
            draw_volume(VALUE_X, y, effects_level);
        else if (r == ROW_DISPLAY)
            snprintf(value, sizeof value, "< %s >", tx(settings_fullscreen() ? TXT_OPTIONS_FULLSCREEN : TXT_OPTIONS_WINDOW));
        else if (r == ROW_SCALE && settings_scale() == 0)
            snprintf(value, sizeof value, "< %s >", tx(TXT_OPTIONS_SCALE_AUTO));
        else if (r == ROW_SCALE)
            snprintf(value, sizeof value, "< x%d >", settings_scale());
        else if (r == ROW_TOUCH_SIZE)
            snprintf(value, sizeof value, "< %d %% >", touch_size_percent);
        else if (r == ROW_TOUCH_OPACITY)
            snprintf(value, sizeof value, "< %d %% >", touch_opacity_percent);
        else if (r == ROW_START)
            start_row_value(value, sizeof value);
        if (value[0])
            text_at(font_medium, VALUE_X, y, c, value);
        y += step;
    }
    flip_screen();
}

// ---- the controls page

// The text of one cell of the controls' table: a key's SDL name or a pad button's.
static const char *cell_text(int action, int column)
{
    if (column == 2)
        return bindings.pad[action] == NO_PAD_BUTTON ? tx(TXT_OPTIONS_NONE) : pad_button_name(bindings.pad[action]);
    int k = bindings.keys[action][column];
    return k == NO_KEY_BOUND ? tx(TXT_OPTIONS_NONE) : key_name(k);
}

// Draw the controls' table, the chosen cell framed; with the question of a capture when one is asked.
static void draw_controls(int action, int column, int asking, int seconds_left)
{
    draw_frame(tx(TXT_OPTIONS_CONTROLS_TITLE), tx(TXT_OPTIONS_CONTROLS_HINT));
    text_at(font_small, COL_ACTION, CELL_TOP - 14, DIM, tx(TXT_OPTIONS_ACTION));
    text_at(font_small, COL_KEY_1, CELL_TOP - 14, DIM, tx(TXT_OPTIONS_KEY_1));
    text_at(font_small, COL_KEY_2, CELL_TOP - 14, DIM, tx(TXT_OPTIONS_KEY_2));
    text_at(font_small, COL_PAD, CELL_TOP - 14, DIM, tx(TXT_OPTIONS_PAD));
    for (int a = 0; a <= NUM_ACTIONS; a++) {
        int y = CELL_TOP + a * CELL_STEP;
        if (a == NUM_ACTIONS) {
            text_at(font_small, COL_ACTION, y, a == action ? CHOSEN : INK, tx(TXT_OPTIONS_BACK));
            break;
        }
        text_at(font_small, COL_ACTION, y, a == action ? CHOSEN : INK, tx(action_texts[a]));
        for (int c = 0; c < 3; c++) {
            int here = a == action && c == column;
            if (here) {
                fill(column_x[c] - 3, y - 1, 72, 14, CHOSEN);
                fill(column_x[c] - 2, y, 70, 12, VEIL);
            }
            text_at(font_small, column_x[c], y, here ? CHOSEN : INK, cell_text(a, c));
        }
    }
    if (asking) {
        char line[80];
        fill(20, 84, 280, 64, CHOSEN);
        fill(22, 86, 276, 60, VEIL);
        snprintf(line, sizeof line, tx(TXT_OPTIONS_PRESS_FOR), tx(action_texts[action]));
        text_at(font_medium, 160, 96, INK, line, 1);
        snprintf(line, sizeof line, tx(TXT_OPTIONS_PRESS_HOW), seconds_left);
        text_at(font_small, 160, 122, DIM, line, 1);
    }
    flip_screen();
}

// Ask for a key or a pad button for one cell and give it to the action, swapping with the action that had
// it; Escape or CAPTURE_SECONDS without a press leave everything as it was.
static void ask_control(int action, int column)
{
    Uint32 start = SDL_GetTicks();
    int shown = -1;
    for (;;) {
        int elapsed = (int)((SDL_GetTicks() - start) / 1000);
        if (elapsed >= CAPTURE_SECONDS)
            break;
        if (CAPTURE_SECONDS - elapsed != shown) {
            shown = CAPTURE_SECONDS - elapsed;
            draw_controls(action, column, 1, shown);
        }
        int key, pad;
        int got = capture_control(&key, &pad);
        if (got < 0)
            break;
        if (got == 0) {
            wait_for_input();
            continue;
        }
        Bindings b = bindings;
        int other = key != NO_KEY_BOUND ? bind_key(&b, action, column < 2 ? column : 0, key)
                                        : bind_pad(&b, action, pad);
        set_bindings(&b);
        if (other >= 0)
            snprintf(note, sizeof note, tx(TXT_OPTIONS_SWAPPED), tx(action_texts[other]));
        break;
    }
}

// The controls page: the stick picks a cell, fire or START asks for its control, SELECT goes back.
static void run_controls(void)
{
    int action = 0, column = 0, done = 0;
    note[0] = 0;
    draw_controls(action, column, 0, 0);
    while (!done) {
        int b = next_press();
        note[0] = 0;
        if (b == BTN_UP && action > 0)
            action--;
        else if (b == BTN_DOWN && action < NUM_ACTIONS)
            action++;
        else if (b == BTN_LEFT && column > 0)
            column--;
        else if (b == BTN_RIGHT && column < 2)
            column++;
        else if (b == BTN_SELECT || ((b == BTN_Y || b == BTN_START) && action == NUM_ACTIONS))
            done = 1;
        else if (b == BTN_Y || b == BTN_START)
            ask_control(action, column);
        if (!done)
            draw_controls(action, column, 0, 0);
    }
}

// ---- the main page's answers

// Move a row's value one step left (-1) or right (+1): the volumes, fullscreen, the scale, the touch controls' look.
static void change_row(int row, int step)
{
    int muted = 0, page_level = page_sound(&muted);
    if (row == ROW_LANGUAGE) {
        // Every text and worded picture follows at once: the board's picture too.
        language = (language + step + NUM_LANGUAGES) % NUM_LANGUAGES;
        set_language_setting(language);
        free_image(&backdrop);
        const Asset &menu = in_language(IMG_MENU);
        load_screen_image(&backdrop, menu, NO_KEY);
    } else if (row == ROW_PAGE_VOLUME) {
        set_page_sound(page_level + step, 0);   // as the bar's buttons, a change of volume ends a mute
    } else if (row == ROW_PAGE_SOUND) {
        set_page_sound(page_level, !muted);
    } else if (row == ROW_MUSIC) {
        set_music_level(music_level + step);
        apply_sound_levels();
    } else if (row == ROW_EFFECTS) {
        set_effects_level(effects_level + step);
        apply_sound_levels();
    } else if (row == ROW_DISPLAY) {
        set_fullscreen(!settings_fullscreen());
    } else if (row == ROW_SCALE) {
        int f = settings_scale() + step, top = largest_scale();
        set_scale(f < 0 ? top : f > top ? 0 : f);
    } else if (row == ROW_TOUCH_SIZE) {
        set_touch_look(touch_size_percent + step * TOUCH_LOOK_STEP, touch_opacity_percent);
    } else if (row == ROW_TOUCH_OPACITY) {
        set_touch_look(touch_size_percent, touch_opacity_percent + step * TOUCH_LOOK_STEP);
    } else if (row == ROW_START) {
        step_start_choice(step);
    }
}

// The next row shown above (-1) or below (+1) a row; the ends stay put.
static int next_row(int row, int step)
{
    for (int r = row + step; r >= 0 && r < NUM_ROWS; r += step)
        if (row_shown(r))
            return r;
    return row;
}

// Load the board's pictures: the menu's town, its arrow and the dark veil over them.
void open_board(void)
{
    const Asset &menu = in_language(IMG_MENU);
    load_screen_image(&backdrop, menu, NO_KEY);
    load_screen_image(&marker, IMG_MENU_MARKER, 0, 255, 0);
    if (!veil && screen) {
        veil = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
        if (veil) {
            SDL_FillRect(veil, nullptr, SDL_MapRGB(veil->format, (Uint8)VEIL.r, (Uint8)VEIL.g, (Uint8)VEIL.b));
            SDL_SetAlpha(veil, SDL_SRCALPHA, 160);
        }
    }
}

// Release the board's pictures once its screen closes.
void close_board(void)
{
    free_image(&marker);
    free_image(&backdrop);
}

// The board as the other screens of the front end draw it (the best scores, the name entry): title and hint.
void draw_board(const char *title, const char *hint)
{
    note[0] = 0;
    draw_frame(title, hint);
}

// The inks of the board, by the tones the other screens name.
static const Colour tone_colour[NUM_TONES] = {INK, CHOSEN, DIM, TITLE_INK};

// A text on the board in one of its tones; centred on x when asked.
void board_text(TTF_Font *font, int x, int y, int tone, const char *text, int centred)
{
    text_at(font, x, y, tone_colour[tone], text, centred);
}

// A box on the board in one of its tones.
void board_box(int x, int y, int w, int h, int tone)
{
    fill(x, y, w, h, tone == TONE_BACK ? VEIL : tone_colour[tone]);
}

// The menu's arrow on the board.
void board_marker(int x, int y)
{
    draw_image(&marker, x, y);
}

// Show the options until the player goes back; the caller draws its own screen again afterwards.
void run_options_screen(void)
{
    open_board();
    int row = next_row(-1, 1), done = 0;
    note[0] = 0;
    draw_options(row);
    front_screen = FRONT_OPTIONS;
    while (!done) {
        int b = next_press();
        note[0] = 0;
        if (b == BTN_UP || b == BTN_DOWN) {
            row = next_row(row, b == BTN_UP ? -1 : 1);
        } else if (b == BTN_LEFT || b == BTN_RIGHT) {
            change_row(row, b == BTN_LEFT ? -1 : 1);
        } else if (b == BTN_SELECT) {
            done = 1;
        } else if (b == BTN_Y || b == BTN_START) {
            if (row == ROW_BACK) {
                done = 1;
            } else if (row == ROW_CONTROLS) {
                run_controls();
                note[0] = 0;
            } else if (row == ROW_ASSISTS) {
                front_screen = FRONT_ASSISTS;
                run_assists_screen();
                front_screen = FRONT_OPTIONS;
            } else if (row == ROW_SCORES) {
                close_board();
                run_scores_screen(-1);
                open_board();
            } else if (row == ROW_RESET) {
                reset_settings();
                set_page_sound(VOLUME_STEPS, 0);
                apply_sound_levels();
                snprintf(note, sizeof note, "%s", tx(TXT_OPTIONS_RESET_DONE));
            } else {
                change_row(row, 1);
            }
        }
        if (!done)
            draw_options(row);
    }
    front_screen = FRONT_OTHER;
    close_board();
}

// The main menu's hint of how to open the options, with the key that is SELECT now.
void draw_options_hint(void)
{
    char hint[64];
    int k = bindings.keys[ACT_SELECT][0] ? bindings.keys[ACT_SELECT][0] : bindings.keys[ACT_SELECT][1];
    snprintf(hint, sizeof hint, tx(TXT_OPTIONS_MENU_HINT), k ? key_name(k) : tx(TXT_OPTIONS_NONE));
    draw_text(screen, font_small, 6, 224, 235, 235, 235, hint);
}
#endif
