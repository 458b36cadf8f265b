// The full-screen pictures between play (help, stage clear, pause, game over, the end), each waiting for
// its one button, and the two clean-ups that lead to them: the end of a level and the loss of the game.
#include "game/game.h"
#include "media/media.h"
#include <cstdio>
#include <cstring>
#ifndef BROTE_HANDHELD
#include "help_spots.h"   // generated from tools/art/help_spots.py: where the help names the controls
#endif

// Show a picture (with what dress draws over it, when given) until the leave button has been pressed and the
// queue has run empty; on_press sees every press on the way (the screens act only on their leave button),
// and the presses queued behind it are consumed here.
static void run_screen(const Asset &first_picture, int leave_button, void (*on_press)(int button), int halt_music,
                       void (*dress)(void) = nullptr)
{
    const Asset &picture = in_language(first_picture);
    Sprite shown = {};
    load_image(&shown, picture, NO_KEY);
    draw_image(&shown, 0, 0);
    if (dress)
        dress();
    flip_screen();
    if (halt_music)
        stop_music();
    wait_for_button(leave_button, on_press);
    free_image(&shown);
}

// The release routine of each level kind, tested in the kinds' order.
struct KindRelease {
    int kind;
    void (*release)(void);
};
static const KindRelease kind_releases[] = {
    {FOOT_LEVELS, free_foot_set},
    {DRIVING_LEVELS, free_driving_set},
    {BOSS_LEVEL, free_boss_set},
};

// Play is over: release the current level's set and send the game loop back to the menu at level 1.
// A second press finds level 1 and releases the on-foot set, which is then empty and stays so.
static void end_play(int button)
{
    if (button != BTN_Y)
        return;
#ifndef BROTE_HANDHELD
    if (!game_result.ended) {
        game_result.ended = 1;
        game_result.reached = level;
        game_result.finished = 0;
        if (!game_result.lost)
            game_result.score = score;
    }
#endif
    int kind = level_kind(level);
    for (const KindRelease &k : kind_releases)
        if (k.kind == kind) {
            k.release();
            break;
        }
    set_level(1);
    quit_play = 1;
}

// The boss is dead: release his set and send the game loop back to the menu at level 1.
static void end_story(int button)
{
    if (button != BTN_Y)
        return;
#ifndef BROTE_HANDHELD
    if (!game_result.ended) {
        game_result.ended = 1;
        game_result.reached = level;
        game_result.finished = 1;
        game_result.score = score;
    }
#endif
    free_boss_set();
    set_level(1);
    quit_play = 1;
}

#ifdef BROTE_HANDHELD
// The handheld's help: its buttons, labelled with the keys beside them, as it has always shown.
void show_help_screen(void)
{
    run_screen(IMG_HELP, BTN_Y, nullptr, 0);
}
#else
// ---- the help of the desktop and the browser: the controls in force, written over the plain picture

// The actions each place of the help names, in the order a player reads them (W A S D for the stick).
enum { MOST_SPOT_ACTIONS = 4 };
struct SpotActions {
    int count;
    int action[MOST_SPOT_ACTIONS];
};
static const SpotActions spot_actions[NUM_HELP_SPOTS] = {
    {2, {ACT_VOL_UP, ACT_VOL_DOWN}},                // HELP_SPOT_VOLUME
    {4, {ACT_UP, ACT_LEFT, ACT_DOWN, ACT_RIGHT}},   // HELP_SPOT_MOVE
    {1, {ACT_FIRE}},                                // HELP_SPOT_FIRE
    {1, {ACT_RUN}},                                 // HELP_SPOT_RUN
    {1, {ACT_SELECT}},                              // HELP_SPOT_PAUSE
    {1, {ACT_START}},                               // HELP_SPOT_QUIT
};

// 1 when an action has the keys (or the pad button) it has by default.
static int action_is_default(const Bindings *b, int hand, int a)
{
    if (hand == HAND_PAD)
        return b->pad[a] == DEFAULT_BINDINGS.pad[a];
    return !memcmp(b->keys[a], DEFAULT_BINDINGS.keys[a], sizeof b->keys[a]);
}

// The names of an action's controls, after what `out` holds: its keys joined by ", " (only the first when
// first_only), or its pad button; returns 0 when it has none.
static int add_action_names(const Bindings *b, int hand, int a, int first_only, char *out, int size)
{
    int named = 0;
    if (hand == HAND_PAD) {
        const char *n = pad_button_name(b->pad[a]);
        if (n) {
            strncat(out, n, size - strlen(out) - 1);
            named = 1;
        }
        return named;
    }
    for (int s = 0; s < KEYS_PER_ACTION; s++) {
        if (b->keys[a][s] == NO_KEY_BOUND || (first_only && named))
            continue;
        if (named)
            strncat(out, ", ", size - strlen(out) - 1);
        strncat(out, readable_key_name(b->keys[a][s]), size - strlen(out) - 1);
        named = 1;
    }
    return named;
}

// The width of a text in the small font.
static int small_width(const char *t)
{
    int w = 0;
    if (font_small)
        TTF_SizeText(font_small, t, &w, nullptr);
    return w;
}

// Lay a text out into lines no wider than `width`, breaking at spaces and at line breaks, into out (at most
// HELP_MOST_LINES); returns how many lines the whole text takes, 0 for an empty text.
static int wrap_lines(const char *text, int width, HelpLines *out)
{
    int lines = 0;
    char line[2 * HELP_LINE_LEN] = "";
    for (const char *p = text; *p;) {
        if (*p == ' ' || *p == '\n') {
            // A line break ends the line being filled, as a full one would be ended.
            if (*p++ == '\n' && line[0]) {
                if (lines < HELP_MOST_LINES)
                    snprintf(out->line[lines], HELP_LINE_LEN, "%.*s", HELP_LINE_LEN - 1, line);
                lines++;
                line[0] = 0;
            }
            continue;
        }
        int len = (int)strcspn(p, " \n");
        char joined[4 * HELP_LINE_LEN];
        snprintf(joined, sizeof joined, "%s%s%.*s", line, line[0] ? " " : "", len, p);
        if (line[0] && small_width(joined) > width) {
            if (lines < HELP_MOST_LINES)
                snprintf(out->line[lines], HELP_LINE_LEN, "%.*s", HELP_LINE_LEN - 1, line);
            lines++;
            snprintf(line, sizeof line, "%.*s", len, p);
        } else {
            snprintf(line, sizeof line, "%.*s", (int)sizeof line - 1, joined);
        }
        p += len;
    }
    if (line[0]) {
        if (lines < HELP_MOST_LINES)
            snprintf(out->line[lines], HELP_LINE_LEN, "%.*s", HELP_LINE_LEN - 1, line);
        lines++;
    }
    out->count = lines < HELP_MOST_LINES ? lines : HELP_MOST_LINES;
    return lines;
}

// The height of a line of the small font.
static int small_line_height(void)
{
    int h = 0;
    if (font_small)
        TTF_SizeText(font_small, "Ag", nullptr, &h);
    return h > 0 ? h : HELP_HINT_POINTS;
}

// The lines one place of the help shows for a hand (keys or pad) with the controls b: the tables' words
// while the place's controls are the defaults; else the controls in force, every key of each action, or
// only the first when that is too long for the place, and the last line cut short with "..." when even
// that is. The lines always stay inside the place.
void help_spot_lines(const Bindings *b, int hand, int spot, HelpLines *out)
{
    const HelpSpot &h = help_spots[spot];
    const SpotActions &acts = spot_actions[spot];
    int width = h.x1 - h.x, most = (h.y1 - h.y) / small_line_height();
    most = most < 1 ? 1 : most > HELP_MOST_LINES ? HELP_MOST_LINES : most;
    int all_default = 1;
    for (int i = 0; i < acts.count; i++)
        all_default = all_default && action_is_default(b, hand, acts.action[i]);
    // A pad's d-pad and stick always move, whatever buttons the directions are also given.
    if (all_default || (hand == HAND_PAD && spot == HELP_SPOT_MOVE)) {
        wrap_lines(text(hand == HAND_PAD ? h.pad_text : h.keys_text), width, out);
        return;
    }
    int lines = 0;
    for (int first_only = 0; first_only < 2; first_only++) {
        char names[HELP_MOST_LINES * HELP_LINE_LEN] = "";
        int named = 0;
        // The actions part with " / ", the stick's directions with a space ("W A S D"), or a line each when
        // some direction has two keys ("Up, W" over "Left, A").
        const char *between = spot != HELP_SPOT_MOVE ? " / " : " ";
        for (int i = 0; i < acts.count && spot == HELP_SPOT_MOVE && hand == HAND_KEYS && !first_only; i++)
            if (b->keys[acts.action[i]][0] != NO_KEY_BOUND && b->keys[acts.action[i]][1] != NO_KEY_BOUND)
                between = "\n";
        for (int i = 0; i < acts.count; i++) {
            int before = (int)strlen(names);
            if (named)
                strncat(names, between, sizeof names - strlen(names) - 1);
            if (add_action_names(b, hand, acts.action[i], first_only, names, sizeof names))
                named = 1;
            else
                names[before] = 0;
        }
        if (!named)
            snprintf(names, sizeof names, "%s", text(TXT_OPTIONS_NONE));
        lines = wrap_lines(names, width, out);
        if (lines <= most)
            return;
    }
    // Even the first keys are too many for the place: its last line ends in "..." within the width.
    out->count = most;
    char *last = out->line[most - 1];
    char cut[HELP_LINE_LEN + 4];
    for (int len = (int)strlen(last); len >= 0; len--) {
        snprintf(cut, sizeof cut, "%.*s...", len, last);
        if (small_width(cut) <= width || len == 0)
            break;
    }
    snprintf(last, HELP_LINE_LEN, "%.*s", HELP_LINE_LEN - 1, cut);
}

// The line that says how to go back: the tables' words while fire has its default controls in that hand,
// else the same words naming the first control fire has now.
void help_back_line(const Bindings *b, int hand, char *out, int size)
{
    int pad = hand == HAND_PAD;
    if (action_is_default(b, hand, ACT_FIRE)) {
        snprintf(out, size, "%s", text(pad ? TXT_HELP_PAD_BACK : TXT_HELP_KEYS_BACK));
        return;
    }
    char name[HELP_LINE_LEN] = "";
    if (!add_action_names(b, hand, ACT_FIRE, 1, name, sizeof name))
        snprintf(name, sizeof name, "%s", text(TXT_OPTIONS_NONE));
    snprintf(out, size, text(pad ? TXT_HELP_PAD_BACK_AS : TXT_HELP_KEYS_BACK_AS), name);
}

// Draw a line of the help's names in their ink over a one-pixel outline, as the pictures letter them.
static void help_text(int x, int y, const char *t)
{
    static const int around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto &d : around)
        draw_text(screen, font_small, x + d[0], y + d[1], HELP_OUTLINE_R, HELP_OUTLINE_G, HELP_OUTLINE_B, t);
    draw_text(screen, font_small, x, y, HELP_INK_R, HELP_INK_G, HELP_INK_B, t);
}

// Write the names of the controls in force, and the way back, over the plain help picture.
static void write_controls(void)
{
    int hand = controls_in_hand() == HAND_PAD ? HAND_PAD : HAND_KEYS;
    int line_height = small_line_height();
    for (int spot = 0; spot < NUM_HELP_SPOTS; spot++) {
        HelpLines lines;
        help_spot_lines(&bindings, hand, spot, &lines);
        for (int i = 0; i < lines.count; i++)
            help_text(help_spots[spot].x, help_spots[spot].y + i * line_height, lines.line[i]);
    }
    char back[2 * HELP_LINE_LEN];
    help_back_line(&bindings, hand, back, sizeof back);
    help_text(HELP_BACK_X - small_width(back) / 2, HELP_BACK_Y - line_height / 2, back);
}

// The controls as the hand that last pressed knows them, and the scoring rules, reached from the main
// menu: the touch controls' own picture, or the plain one with the keys or pad buttons in force.
void show_help_screen(void)
{
    if (controls_in_hand() == HAND_TOUCH)
        run_screen(IMG_HELP_TOUCH, BTN_Y, nullptr, 0);
    else
        run_screen(IMG_HELP_PLAIN, BTN_Y, nullptr, 0, write_controls);
}
#endif

// Between two levels, after the clean-up and before the next briefing.
void show_stage_clear(void)
{
    run_screen(IMG_STAGE_CLEAR, BTN_Y, nullptr, 0);
}

// Play frozen; the music goes on. Left with SELECT again, never with Y.
void show_pause_screen(void)
{
    run_screen(IMG_PAUSE, BTN_SELECT, nullptr, 0);
}

// The end of a lost or abandoned game.
void show_game_over(void)
{
    run_screen(IMG_GAME_OVER, BTN_Y, end_play, 0);
}

// The end of the story, after the boss's death; the music stops as soon as the picture shows.
void show_ending(void)
{
    run_screen(IMG_THE_END, BTN_Y, end_story, 1);
}

// A level is cleared: the items, the zombies and the humans leave play and the music stops.
void end_level_cleanup(void)
{
    key_item.state = ITEM_NOT_PLACED;
    card_item.state = ITEM_NOT_PLACED;
    potion_item.state = ITEM_NOT_PLACED;
    stop_music();
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++) {
            arr[k].state = STATE_ABSENT;
            arr[k].speed = 1;
        }
    for (Sprite &h : humans)
        h.state = STATE_ABSENT;
}

// The game is lost (energy or time gone): clear the field and the counters, then the game-over screen.
void lose_game(void)
{
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++)
            arr[k].state = STATE_ABSENT;
    player.state = STATE_ABSENT;
    stop_music();
    music_stopped = 1;
#ifndef BROTE_HANDHELD
    // The best scores count what the game had earned; the clearing below is the game's own rule.
    game_result.score = score;
    game_result.lost = 1;
#endif
    score = 0;
    kills = 0;
    show_game_over();
}
