// The best scores in the front end of the desktop and the browser: the name entry of a game that ranks
// (three letters chosen with the stick, arcade-style), the table with the new row marked, the start at any
// level reached, the one line that tells the player when kept data could not be read or kept, and
// `brote --scores`. Its texts are the scores_* lines of the text tables. The handheld keeps
// nothing and has none of this.
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef BROTE_HANDHELD

// ---- the texts: scores_* in the text tables (assets/lang/*.txt), in the language in force

// A text of these screens in the language in force.
static const char *tx(int id)
{
    return text(id);
}

// ---- the start at any level reached

int start_choice = 1;
int front_screen = FRONT_OTHER;

// The level the menu's play entry starts: where play stopped, or from level 1 the chosen start. A game
// started past level 1 starts at that level's usual start, its numbers at nought, as after the menu.
int play_start_level(void)
{
    int n = level;
    if (n == 1 && start_choice > 1 && start_choice <= progress.furthest) {
        n = start_choice;
        score = 0;
        kills = 0;
        time_left = 0;
    }
    begin_game_result(n);
    return n;
}

// The options screen's value text of the start row.
void start_row_value(char *out, int size)
{
    snprintf(out, (size_t)size, tx(TXT_SCORES_START_OF), start_choice, (int)progress.furthest);
}

// The options screen moves the start one step, within the levels reached.
void step_start_choice(int step)
{
    int n = start_choice + step;
    start_choice = n < 1 ? 1 : n > progress.furthest ? (int)progress.furthest : n;
}

// ---- news about the kept data, told once

static char notice[96];   // the one line the menu shows until it closes
static int told[NEWS_TOPICS];   // NEWS_* already told, for each file

// The news of each kind about each file: its line on the screen, and its line for the terminal (with the
// file, or the folder when nothing can be kept at all).
struct NewsLine {
    int about;                       // ABOUT_*
    int news;
    int shown;                       // a TXT_SCORES_NEWS_* text
    const char *said;
};
static const NewsLine news_lines[] = {
    {ABOUT_SCORES, NEWS_MOVED_ASIDE, TXT_SCORES_NEWS_MOVED, "the best scores could not be read; the file is kept as %s and the table starts empty"},
    {ABOUT_SCORES, NEWS_LEFT_ALONE, TXT_SCORES_NEWS_LEFT, "%s is not a file the game can read; it is left as it is and scores are not kept"},
    {ABOUT_SCORES, NEWS_CANNOT_KEEP, TXT_SCORES_NEWS_CANNOT, "scores cannot be kept (%s); play goes on"},
    {ABOUT_PROGRESS, NEWS_MOVED_ASIDE, TXT_SCORES_NEWS_PROGRESS_MOVED, "the furthest level reached could not be read; the file is kept as %s"},
    {ABOUT_PROGRESS, NEWS_LEFT_ALONE, TXT_SCORES_NEWS_PROGRESS_LEFT, "%s is not a file the game can read; it is left as it is and the furthest level reached is not kept"},
    {ABOUT_PROGRESS, NEWS_CANNOT_KEEP, TXT_SCORES_NEWS_PROGRESS_CANNOT, "the furthest level reached cannot be kept (%s); play goes on"},
    {ABOUT_FOLDER, NEWS_CANNOT_KEEP, TXT_SCORES_NEWS_CANNOT, "scores cannot be kept (%s); play goes on"},
};

// Tell the player, once per kind and file, what went wrong with the kept data: one line on the terminal for
// each, and the latest on the menu and the table.
static void tell_news(void)
{
    for (const NewsLine &n : news_lines) {
        KeptNews &k = kept_news[n.about];
        if (!(k.news & n.news) || (told[n.about] & n.news))
            continue;
        told[n.about] |= n.news;
        fprintf(stderr, "%s: ", program_name());
        fprintf(stderr, n.said, k.where);
        fputc('\n', stderr);
        snprintf(notice, sizeof notice, "%s", tx(n.shown));
    }
    for (KeptNews &k : kept_news)
        k.news = 0;
}

// Read what is kept, when the game starts.
void open_kept(void)
{
    load_kept();
    tell_news();
}

// The notice on the menu, over its foot line, for as long as that menu shows.
void draw_kept_notice(void)
{
    if (notice[0])
        draw_text(screen, font_small, 6, 210, 255, 214, 90, notice);
}

// The menu has closed: the notice has been seen.
void kept_notice_seen(void)
{
    notice[0] = 0;
}

// ---- the table

enum {
    TABLE_TOP = 44, TABLE_STEP = 15, COL_RANK = 32, COL_NAME = 42, COL_SCORE_END = 134, COL_LEVEL = 148,
    COL_FROM = 198, COL_DATE = 244, MARK_X = 4, NOTICE_Y = 208, HINT_Y = 224, ASSISTED_GAP = 2, FOOT_Y = 195,
};
static const char ASSISTED_SIGN[] = "*";   // beside the name of a game played with assists, told in the foot

// A number written to end at x.
static void text_ending_at(int x, int y, int tone, const char *text)
{
    int w = 0;
    if (font_small)
        TTF_SizeText(font_small, text, &w, nullptr);
    board_text(font_small, x - w, y, tone, text);
}

// Draw the table, one row marked.
static void draw_table(int marked)
{
    draw_board(tx(TXT_SCORES_TITLE), tx(TXT_SCORES_HINT));
    static const struct {
        TextId id;
        int x;
    } heads[] = {{TXT_SCORES_HEAD_NAME, COL_NAME}, {TXT_SCORES_HEAD_LEVEL, COL_LEVEL},
                 {TXT_SCORES_HEAD_FROM, COL_FROM}, {TXT_SCORES_HEAD_DATE, COL_DATE}};
    text_ending_at(COL_RANK, TABLE_TOP - 14, TONE_DIM, tx(TXT_SCORES_HEAD_RANK));
    for (const auto &h : heads)
        board_text(font_small, h.x, TABLE_TOP - 14, TONE_DIM, tx(h.id));
    text_ending_at(COL_SCORE_END, TABLE_TOP - 14, TONE_DIM, tx(TXT_SCORES_HEAD_SCORE));
    if (best_scores.count == 0)
        board_text(font_medium, 160, TABLE_TOP + 50, TONE_INK, tx(TXT_SCORES_EMPTY), 1);
    int assisted = 0;
    for (int i = 0; i < best_scores.count; i++) {
        const ScoreRow &r = best_scores.rows[i];
        int y = TABLE_TOP + i * TABLE_STEP, tone = i == marked ? TONE_CHOSEN : TONE_INK;
        char t[40];
        if (i == marked)
            board_marker(MARK_X, y + 2);
        snprintf(t, sizeof t, "%d", i + 1);
        text_ending_at(COL_RANK, y, tone, t);
        board_text(font_small, COL_NAME, y, tone, r.name);
        if (r.assists) {
            int w = 0;
            if (font_small)
                TTF_SizeText(font_small, r.name, &w, nullptr);
            board_text(font_small, COL_NAME + w + ASSISTED_GAP, y, tone, ASSISTED_SIGN);
            assisted = 1;
        }
        snprintf(t, sizeof t, "%d", r.score);
        text_ending_at(COL_SCORE_END, y, tone, t);
        if (r.finished)
            snprintf(t, sizeof t, "%d %s", r.reached, tx(TXT_SCORES_FINISHED));
        else
            snprintf(t, sizeof t, "%d", r.reached);
        board_text(font_small, COL_LEVEL, y, tone, t);
        snprintf(t, sizeof t, "%d", r.started);
        board_text(font_small, COL_FROM, y, tone, t);
        // 2026-12-17T... is shown 17-12-2026
        snprintf(t, sizeof t, "%.2s-%.2s-%.4s", r.date + 8, r.date + 5, r.date);
        board_text(font_small, COL_DATE, y, tone, t);
    }
    if (assisted)
        board_text(font_small, 160, FOOT_Y, TONE_DIM, tx(TXT_SCORES_ASSISTED), 1);
    if (notice[0])
        board_text(font_small, 160, NOTICE_Y, TONE_CHOSEN, notice, 1);
    flip_screen();
}

// Show the table until fire, START or SELECT; one row marked (-1: none).
void run_scores_screen(int marked)
{
    // Asked for from the options: read again what is kept, since another game (in the browser, another
    // tab of the page) may have kept rows since this one last read.
    if (marked < 0) {
        load_kept();
        tell_news();
    }
    open_board();
    draw_table(marked);
    front_screen = FRONT_SCORES;
    for (;;) {
        int b = next_press();
        if (b == BTN_Y || b == BTN_START || b == BTN_SELECT)
            break;
    }
    front_screen = FRONT_OTHER;
    kept_notice_seen();
    close_board();
}

// ---- the name entry

enum { LETTER_W = 30, LETTER_GAP = 8, LETTERS_Y = 96, LETTER_H = 34 };

// Draw the name entry: the game's numbers, the three letters with the chosen one framed.
static void draw_name_entry(const char *name, int at, const ScoreRow *r)
{
    draw_board(tx(TXT_SCORES_NAME_TITLE), tx(TXT_SCORES_NAME_HINT));
    char line[64];
    snprintf(line, sizeof line, tx(TXT_SCORES_NAME_SCORE), r->score, r->reached);
    board_text(font_medium, 160, 54, TONE_INK, line, 1);
    int left = 160 - (NAME_LETTERS * LETTER_W + (NAME_LETTERS - 1) * LETTER_GAP) / 2;
    for (int i = 0; i < NAME_LETTERS; i++) {
        int x = left + i * (LETTER_W + LETTER_GAP);
        int tone = i == at ? TONE_CHOSEN : TONE_DIM;
        board_box(x, LETTERS_Y, LETTER_W, LETTER_H, tone);
        board_box(x + 2, LETTERS_Y + 2, LETTER_W - 4, LETTER_H - 4, TONE_BACK);
        char c[2] = {name[i], 0};
        board_text(font_large, x + LETTER_W / 2, LETTERS_Y + 7, i == at ? TONE_CHOSEN : TONE_INK, c, 1);
        if (i == at) {
            board_text(font_medium, x + LETTER_W / 2, LETTERS_Y - 18, TONE_CHOSEN, "+", 1);
            board_text(font_medium, x + LETTER_W / 2, LETTERS_Y + LETTER_H + 2, TONE_CHOSEN, "-", 1);
        }
    }
    flip_screen();
}

// Ask for the name of a game that ranks, starting from the last name used: up and down turn the chosen
// letter through A to Z (round), left and right choose the letter, fire moves on and on the last letter
// accepts, START accepts at once.
static void enter_name(ScoreRow *r)
{
    char name[NAME_LETTERS + 1];
    memcpy(name, progress.name, sizeof name);
    int at = 0, done = 0;
    open_board();
    draw_name_entry(name, at, r);
    front_screen = FRONT_NAME_ENTRY;
    while (!done) {
        int b = next_press();
        if (b == BTN_UP)
            name[at] = name[at] == 'Z' ? 'A' : name[at] + 1;
        else if (b == BTN_DOWN)
            name[at] = name[at] == 'A' ? 'Z' : name[at] - 1;
        else if (b == BTN_LEFT && at > 0)
            at--;
        else if (b == BTN_RIGHT && at < NAME_LETTERS - 1)
            at++;
        else if (b == BTN_START || (b == BTN_Y && at == NAME_LETTERS - 1))
            done = 1;
        else if (b == BTN_Y)
            at++;
        if (!done)
            draw_name_entry(name, at, r);
    }
    front_screen = FRONT_OTHER;
    close_board();
    memcpy(r->name, name, sizeof r->name);
}

// A game has ended through the game-over screen or the ending: when it ranks, the name entry, the row kept
// (merged with what other games kept meanwhile), and the table with it marked. A game closed any other way
// (the window, a signal) ends nothing here.
void after_game(void)
{
    if (!game_result.ended)
        return;
    game_result.ended = 0;
    load_kept();   // other games may have finished since this one started
    ScoreRow r = {};
    r.score = game_result.score;
    r.reached = game_result.reached;
    r.finished = game_result.finished;
    r.assists = game_result.assists;
    r.started = game_result.started < 1 || game_result.started > r.reached ? r.reached : game_result.started;
    if (!score_ranks(&best_scores, r.score)) {
        tell_news();
        return;
    }
    enter_name(&r);
    date_now(r.date, sizeof r.date);
    int at = keep_game(&r);
    tell_news();
    run_scores_screen(at);
}

#ifdef __EMSCRIPTEN__
// For the page's test: the game in play is given a score, so that a test reaches the name entry and the
// keeping of a game that ranks without playing a level through. It changes nothing a player does; the
// scores kept in the page's storage are the player's to edit anyway.
extern "C" EMSCRIPTEN_KEEPALIVE void web_give_score(int points)
{
    if (points > 0)
        score = points;
}
#endif

// ---- brote --scores

// Where the kept data would lie, for brote --scores' messages: the folder, or why there is none.
static void say_no_folder(void)
{
    const char *xdg = getenv("XDG_DATA_HOME"), *home = getenv("HOME");
    if ((xdg && xdg[0] == '/') || (home && home[0] == '/'))
        fprintf(stderr, "%s: the folder of the kept scores (from %s) is too long a path: no scores are kept\n",
                program_name(), xdg && xdg[0] == '/' ? "XDG_DATA_HOME" : "HOME");
    else
        fprintf(stderr, "%s: neither XDG_DATA_HOME nor HOME names a folder: no scores are kept\n", program_name());
}

// Print the kept table and the furthest level on stdout without starting anything; a damaged file is
// reported on stderr and left as it is (the game sets it aside when it next starts). Exit status 0.
int list_scores(void)
{
    static char text[8192];
    char path[4096] = "", ppath[4096] = "";
    ScoreTable t = {};
    Progress p = {1, "AAA"};
    if (!kept_path("scores", path, sizeof path) || !kept_path("progress", ppath, sizeof ppath)) {
        path[0] = 0;
        say_no_folder();
    } else {
        int len = read_kept(path, text, sizeof text);
        if (len >= 0 && (memchr(text, 0, (size_t)len) || parse_scores(text, &t) != 0))
            len = KEPT_UNREADABLE;
        if (len == KEPT_UNREADABLE)
            fprintf(stderr, "%s: %s cannot be read as a table of scores; it is left as it is\n", program_name(),
                    path);
        len = read_kept(ppath, text, sizeof text);
        if (len >= 0 && (memchr(text, 0, (size_t)len) || parse_progress(text, &p) != 0))
            len = KEPT_UNREADABLE;
        if (len == KEPT_UNREADABLE) {
            p = Progress{1, "AAA"};   // nothing of a refused file is shown
            fprintf(stderr, "%s: %s cannot be read as the furthest level reached; it is left as it is\n",
                    program_name(), ppath);
        }
        for (int i = 0; i < t.count; i++)
            if (t.rows[i].reached > p.furthest)
                p.furthest = t.rows[i].reached;
    }
    if (path[0])
        printf("Best scores (%s)\n", path);
    else
        printf("Best scores\n");
    if (t.count == 0)
        printf("  none yet\n");
    else
        printf("  #  Name      Score  Level  Finished  Started at  Date              Assists\n");
    for (int i = 0; i < t.count; i++) {
        const ScoreRow &r = t.rows[i];
        printf(" %2d  %s  %9d  %5d  %-8s  %10d  %.10s %.5s  %s\n", i + 1, r.name, r.score, r.reached,
               r.finished ? "yes" : "no", r.started, r.date, r.date + 11, r.assists ? "yes" : "no");
    }
    printf("Furthest level reached: %d\n", p.furthest);
    return 0;
}

#endif
