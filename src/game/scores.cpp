// What a player keeps on the desktop and in the browser: the ten best games and the furthest level ever
// reached (with the last name entered). The tables' text, its reading and writing, the ranking, and the
// merge that lets several games finish at once without losing a row; the bytes are kept by the platform
// (keep.cpp). The handheld keeps nothing, and nothing here runs during play.
#include "game/game.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifndef BROTE_HANDHELD

static const char SCORES_FILE[] = "scores", PROGRESS_FILE[] = "progress";
static const char SCORES_HEADER[] = "brote-scores", PROGRESS_HEADER[] = "brote-progress";
enum { KEPT_TEXT_MAX = 4096, MAX_SCORE = 999999999 };

GameResult game_result;
ScoreTable best_scores;
Progress progress = {1, "AAA"};
int keeping_scores;
KeptNews kept_news[NEWS_TOPICS];

// The words a row writes for a finished game and an unfinished one.
static const char *const finished_words[2] = {"no", "yes"};

// The assists a row names, joined by '+' ("speed+run"); a game played with none writes NO_ASSISTS.
static const struct {
    int assist;
    const char *word;
} assist_words[] = {{ASSIST_SPEED, "speed"}, {ASSIST_TOGGLE_RUN, "run"}, {ASSIST_AUTO_FIRE, "fire"}};
static const char NO_ASSISTS[] = "none";

// Read a row's assists; 1 when the word is NO_ASSISTS or names each of its assists once.
static int read_assists(char *word, int32_t *out)
{
    *out = 0;
    if (!strcmp(word, NO_ASSISTS))
        return 1;
    size_t len = strlen(word);
    if (!len || word[0] == '+' || word[len - 1] == '+' || strstr(word, "++"))
        return 0;   // every '+' stands between two words
    for (char *save = nullptr, *w = strtok_r(word, "+", &save); w; w = strtok_r(nullptr, "+", &save)) {
        int found = 0;
        for (const auto &a : assist_words)
            if (!strcmp(w, a.word) && !(*out & a.assist)) {
                *out |= a.assist;
                found = 1;
            }
        if (!found)
            return 0;
    }
    return *out != 0;
}

// Write a row's assists as read_assists reads them.
static void write_assists(int32_t assists, char *out, int size)
{
    snprintf(out, (size_t)size, "%s", NO_ASSISTS);
    int n = 0;
    for (const auto &a : assist_words)
        if (assists & a.assist)
            n += snprintf(out + n, (size_t)(size - n), "%s%s", n ? "+" : "", a.word);
}

// 1 when a text is a name of three capital letters.
static int is_name(const char *s)
{
    for (int i = 0; i < NAME_LETTERS; i++)
        if (s[i] < 'A' || s[i] > 'Z')
            return 0;
    return s[NAME_LETTERS] == 0;
}

// 1 when a text is a real date and time as the rows write it: 2026-12-17T08:01:02Z (UTC, no leap second).
static int is_date(const char *s)
{
    static const char pattern[] = "dddd-dd-ddTdd:dd:ddZ";
    for (int i = 0; pattern[i]; i++)
        if (pattern[i] == 'd' ? s[i] < '0' || s[i] > '9' : s[i] != pattern[i])
            return 0;
    if (s[sizeof pattern - 1] != 0)
        return 0;
    // Each field where it stands, with its largest value (the day's depends on the month and the year).
    static const int month_days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    auto field = [s](int at, int digits) {
        int v = 0;
        for (int i = 0; i < digits; i++)
            v = v * 10 + (s[at + i] - '0');
        return v;
    };
    int year = field(0, 4), month = field(5, 2), day = field(8, 2);
    int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > month_days[month - 1] ||
        (month == 2 && day == 29 && !leap))
        return 0;
    return field(11, 2) <= 23 && field(14, 2) <= 59 && field(17, 2) <= 59;
}

// Read a whole number from lo to hi in plain digits; 1 when it is one.
static int read_number(const char *s, long lo, long hi, int32_t *out)
{
    if (!s || *s < '0' || *s > '9' || strlen(s) > 10)
        return 0;
    char *end;
    long v = strtol(s, &end, 10);
    if (*end || v < lo || v > hi)
        return 0;
    *out = (int32_t)v;
    return 1;
}

// The next line of a text, cut off in place (a carriage return before its newline dropped: a file edited
// on another system); null at the end. A last line without its newline is a truncated file, so it is
// handed back with *whole cleared.
static char *next_line(char **text, int *whole)
{
    char *s = *text;
    if (!*s)
        return nullptr;
    char *nl = strchr(s, '\n');
    *whole = nl != nullptr;
    *text = nl ? nl + 1 : s + strlen(s);
    if (nl) {
        *nl = 0;
        if (nl > s && nl[-1] == '\r')
            nl[-1] = 0;
    }
    return s;
}

// Cut the blank lines that end a whole text (a newline a hand or an editor added after the last row), so
// that it ends with its last line's newline; a text cut off in a line keeps its last line as it is.
static void drop_blank_end(char *text)
{
    size_t n = strlen(text);
    if (n == 0 || text[n - 1] != '\n')
        return;
    while (n > 0 && (text[n - 1] == '\n' || text[n - 1] == '\r'))
        n--;
    text[n] = '\n';
    text[n + 1] = 0;
}

// 1 when a row goes before another: the higher score, and of two equal ones the older game.
static int row_before(const ScoreRow &a, const ScoreRow &b)
{
    return a.score != b.score ? a.score > b.score : strcmp(a.date, b.date) < 0;
}

// Put a row into a table in its place; returns where it went, or -1 when it does not rank. A game ranks
// with a score above nought that beats the tenth, or while the table has room.
int insert_score(ScoreTable *t, const ScoreRow *r)
{
    if (r->score <= 0)
        return -1;
    int at = t->count;
    while (at > 0 && row_before(*r, t->rows[at - 1]))
        at--;
    if (at >= SCORE_ROWS)
        return -1;
    int last = t->count < SCORE_ROWS ? t->count : SCORE_ROWS - 1;
    memmove(&t->rows[at + 1], &t->rows[at], sizeof(ScoreRow) * (size_t)(last - at));
    t->rows[at] = *r;
    if (t->count < SCORE_ROWS)
        t->count++;
    return at;
}

// 1 when a game with this score would take a place in the table.
int score_ranks(const ScoreTable *t, int32_t score)
{
    ScoreTable copy = *t;
    ScoreRow r = {};
    r.score = score;
    snprintf(r.date, sizeof r.date, "9999-12-31T23:59:59Z");
    return insert_score(&copy, &r) >= 0;
}

// Read the scores' text: its first line names the format and version, then a row per game:
//   NAME SCORE REACHED FINISHED STARTED DATE ASSISTS
// (version 1, written before the assists, has no ASSISTS: its games had none, and it still reads).
// 0 when every line reads; -1 for anything else (a truncated or binary file, another version, a bad row).
static int read_scores_text(const char *text, ScoreTable *t);

int parse_scores(const char *text, ScoreTable *t)
{
    if (read_scores_text(text, t) == 0)
        return 0;
    *t = ScoreTable{};   // nothing of a refused text is kept
    return -1;
}

// Copy a kept text (at most KEPT_TEXT_MAX bytes) into copy and check its first line, the format's name and
// version; 1 with *rest at the line after it, 0 when the text is too long or another format or version.
static int open_kept_text(const char *text, const char *header_name, int version, char *copy, char **rest)
{
    if (snprintf(copy, KEPT_TEXT_MAX, "%s", text) >= KEPT_TEXT_MAX)
        return 0;
    drop_blank_end(copy);
    char header[32];
    snprintf(header, sizeof header, "%s %d", header_name, version);
    *rest = copy;
    int whole;
    char *line = next_line(rest, &whole);
    return line && whole && strcmp(line, header) == 0;
}

// The version a kept text's first line names (ended by LF or CR LF), when it is one from 1 to the newest
// this game writes; 0 else.
static int kept_version(const char *text, const char *header_name, int newest)
{
    size_t n = strlen(header_name);
    if (strncmp(text, header_name, n) != 0 || text[n] != ' ')
        return 0;
    for (int v = 1; v <= newest; v++) {
        char number[16];
        int len = snprintf(number, sizeof number, "%d", v);
        const char *end = text + n + 1 + len;   // the line ends as any line may: LF or CR LF
        if (!strncmp(text + n + 1, number, (size_t)len) && (end[0] == '\n' || (end[0] == '\r' && end[1] == '\n')))
            return v;
    }
    return 0;
}

// parse_scores' reading, which may stop half way.
static int read_scores_text(const char *text, ScoreTable *t)
{
    static char copy[KEPT_TEXT_MAX];
    *t = ScoreTable{};
    char *rest, *line;
    int whole, version = kept_version(text, SCORES_HEADER, SCORES_VERSION);
    if (!version || !open_kept_text(text, SCORES_HEADER, version, copy, &rest))
        return -1;
    int fields = version == 1 ? 6 : 7;
    while ((line = next_line(&rest, &whole))) {
        if (!whole || t->count >= SCORE_ROWS)
            return -1;
        char *f[8];
        int n = 0;
        for (char *w = strtok(line, " "); w && n < 8; w = strtok(nullptr, " "))
            f[n++] = w;
        ScoreRow r = {};
        if (n != fields || (fields == 7 && !read_assists(f[6], &r.assists)) || !is_name(f[0]) || !read_number(f[1], 0, MAX_SCORE, &r.score) ||
            !read_number(f[2], 1, NUM_LEVELS, &r.reached) || !read_number(f[4], 1, NUM_LEVELS, &r.started) ||
            r.started > r.reached || !is_date(f[5]))
            return -1;
        if (!strcmp(f[3], finished_words[1]))
            r.finished = 1;
        else if (strcmp(f[3], finished_words[0]))
            return -1;
        memcpy(r.name, f[0], sizeof r.name);
        memcpy(r.date, f[5], sizeof r.date);
        // Rows a person moved about by hand are put back in order; a game of no points never ranks.
        if (insert_score(t, &r) < 0)
            return -1;
    }
    return 0;
}

// The scores' text; its length.
int format_scores(const ScoreTable *t, char *buf, int size)
{
    int n = snprintf(buf, size, "%s %d\n", SCORES_HEADER, SCORES_VERSION);
    for (int i = 0; i < t->count && n < size; i++) {
        const ScoreRow &r = t->rows[i];
        char assists[32];
        write_assists(r.assists, assists, sizeof assists);
        n += snprintf(buf + n, size - n, "%s %d %d %s %d %s %s\n", r.name, r.score, r.reached,
                      finished_words[r.finished ? 1 : 0], r.started, r.date, assists);
    }
    return n < size ? n : -1;
}

// Read the progress text: the format line, then "furthest N" and "name ABC". 0, or -1 when damaged.
int parse_progress(const char *text, Progress *p)
{
    static char copy[KEPT_TEXT_MAX];
    *p = Progress{1, "AAA"};
    char *rest, *line;
    int whole, seen = 0;
    if (!open_kept_text(text, PROGRESS_HEADER, PROGRESS_VERSION, copy, &rest))
        return -1;
    while ((line = next_line(&rest, &whole))) {
        char *key = strtok(line, " "), *value = strtok(nullptr, " ");
        if (!whole || !key || !value || strtok(nullptr, " "))
            return -1;
        if (!strcmp(key, "furthest") && read_number(value, 1, NUM_LEVELS, &p->furthest))
            seen |= 1;
        else if (!strcmp(key, "name") && is_name(value))
            memcpy(p->name, value, sizeof p->name), seen |= 2;
        else
            return -1;
    }
    return seen == 3 ? 0 : -1;
}

// The progress text; its length.
int format_progress(const Progress *p, char *buf, int size)
{
    int n = snprintf(buf, size, "%s %d\nfurthest %d\nname %s\n", PROGRESS_HEADER, PROGRESS_VERSION, p->furthest,
                     p->name);
    return n < size ? n : -1;
}

// ---- keeping them

// The state of each kept file in this run.
enum FileState { FILE_FINE, FILE_LEFT_ALONE };
static FileState file_state[2];   // the scores, the progress

// Read one kept file under the lock. A file that cannot be read as its format is moved aside (or, when it
// is no regular file, left alone and never written over); the news is noted once. 1 when the text read
// is in text (empty when there was none), 0 when the file is left alone.
static int read_one(int which, const char *name, int (*parse)(const char *, void *), void *out)
{
    static char text[KEPT_TEXT_MAX];
    char path[4096], moved[4200];
    if (!kept_path(name, path, sizeof path))
        return 0;
    int len = read_kept(path, text, sizeof text);
    if (len == KEPT_ABSENT) {
        parse("", out);   // the empty table
        file_state[which] = FILE_FINE;
        return 1;
    }
    if (len >= 0 && memchr(text, 0, (size_t)len) == nullptr && parse(text, out) == 0) {
        file_state[which] = FILE_FINE;
        return 1;
    }
    parse("", out);   // the empty table
    KeptNews &n = kept_news[which];   // the file's own news: both may be damaged at once
    if (set_aside(path, moved, sizeof moved)) {
        snprintf(n.where, sizeof n.where, "%.4000s", moved);
        n.news |= NEWS_MOVED_ASIDE;
        file_state[which] = FILE_FINE;
        return 1;
    }
    snprintf(n.where, sizeof n.where, "%s", path);
    n.news |= NEWS_LEFT_ALONE;
    file_state[which] = FILE_LEFT_ALONE;
    return 0;
}

// The readers in the one shape read_one takes.
static int parse_scores_into(const char *text, void *t)
{
    return parse_scores(text, (ScoreTable *)t);
}
static int parse_progress_into(const char *text, void *p)
{
    return parse_progress(text, (Progress *)p);
}

// Write one kept file, unless it was left alone; a failure is noted once and loses nothing already kept.
// 1 when it was kept.
static int write_one(int which, const char *name, const char *text, int len)
{
    char path[4096];
    if (file_state[which] == FILE_LEFT_ALONE || len < 0 || !kept_path(name, path, sizeof path))
        return 0;
    if (write_kept(path, text, len) != 0) {
        KeptNews &n = kept_news[which];
        snprintf(n.where, sizeof n.where, "%.3800s: %.200s", path, strerror(errno));
        n.news |= NEWS_CANNOT_KEEP;
        return 0;
    }
    return 1;
}

// 1 when two rows are the same game.
static int same_row(const ScoreRow &a, const ScoreRow &b)
{
    return a.score == b.score && a.reached == b.reached && a.finished == b.finished && a.started == b.started &&
           a.assists == b.assists && !memcmp(a.name, b.name, sizeof a.name) && !memcmp(a.date, b.date, sizeof a.date);
}

// Rows of another table that this one lacks, each put in its place (or left out when it does not rank).
static void merge_rows(ScoreTable *into, const ScoreTable *from)
{
    for (int i = 0; i < from->count; i++) {
        int seen = 0;
        for (int j = 0; j < into->count && !seen; j++)
            seen = same_row(into->rows[j], from->rows[i]);
        if (!seen)
            insert_score(into, &from->rows[i]);
    }
}

// A read merges at most MERGED_COPIES copies and stops after ASIDE_PER_READ damaged ones, set aside (each
// costs the browser's storage two writes): thousands of stale copies are set aside over a few reads without
// making any of them slow, and a copy behind them is merged once they are gone.
enum { MERGED_COPIES = 64, ASIDE_PER_READ = 256 };
static int copy_merged[2][MERGED_COPIES];   // which of the other copies of each file the last read merged
static int copies_merged[2];                // how many of them

// Merge the other copies the platform keeps of a file (the browser's, from single saves in other tabs)
// into what was read: the table takes the rows it lacks, the progress the furthest level. A copy that does
// not read is set aside as a damaged file is, once (it is no copy afterwards), and takes none of the
// places of the copies merged. Returns how many were merged.
static int merge_copies(int which, const char *name)
{
    static char text[KEPT_TEXT_MAX];
    char path[4096], moved[4200];
    int aside = 0;
    copies_merged[which] = 0;
    for (int i = 0; copies_merged[which] < MERGED_COPIES && aside < ASIDE_PER_READ; i++) {
        if (!kept_copy(name, i, path, sizeof path))
            break;
        int len = read_kept(path, text, sizeof text);
        int good = len >= 0 && !memchr(text, 0, (size_t)len);
        if (good && which == 0) {
            static ScoreTable other;
            good = parse_scores(text, &other) == 0;
            if (good)
                merge_rows(&best_scores, &other);
        } else if (good) {
            Progress other;
            good = parse_progress(text, &other) == 0;
            if (good && other.furthest > progress.furthest)
                progress.furthest = other.furthest;
        }
        if (good) {
            copy_merged[which][copies_merged[which]++] = i;
            continue;
        }
        aside++;
        if (set_aside(path, moved, sizeof moved)) {
            KeptNews &n = kept_news[which];   // a copy's damage is its file's news
            snprintf(n.where, sizeof n.where, "%.4000s", moved);
            n.news |= NEWS_MOVED_ASIDE;
        }
    }
    return copies_merged[which];
}

// A file has been kept with the copies merged at the last read in it: the platform may forget them.
static void forget_merged_copies(int which, const char *name)
{
    char path[4096];
    for (int m = 0; m < copies_merged[which]; m++)
        if (kept_copy(name, copy_merged[which][m], path, sizeof path))
            forget_kept_copy(path);
}

// Read both kept files into best_scores and progress, under the lock: at start-up and before each save.
static void read_kept_files(void)
{
    if (read_one(ABOUT_SCORES, SCORES_FILE, parse_scores_into, &best_scores))
        merge_copies(0, SCORES_FILE);
    if (read_one(ABOUT_PROGRESS, PROGRESS_FILE, parse_progress_into, &progress))
        merge_copies(1, PROGRESS_FILE);
    // A table kept without its progress file still says how far its games went.
    for (int i = 0; i < best_scores.count; i++)
        if (best_scores.rows[i].reached > progress.furthest)
            progress.furthest = best_scores.rows[i].reached;
}

// Take the kept data's lock; when it cannot be had, the player is to be told that nothing can be kept.
static int lock_or_note(void)
{
    int lock = lock_kept();
    if (lock < 0) {
        KeptNews &n = kept_news[ABOUT_FOLDER];
        n.news |= NEWS_CANNOT_KEEP;
        if (!kept_dir(n.where, sizeof n.where))
            snprintf(n.where, sizeof n.where, "neither XDG_DATA_HOME nor HOME names a folder");
    }
    return lock;
}

// Read what is kept, at start-up (desktop and browser games; tools and tests keep nothing unless asked).
void load_kept(void)
{
    if (!keeping_scores)
        return;
    int lock = lock_or_note();
    read_kept_files();
    unlock_kept(lock);
}

// Under the lock: read both files again as other games may have written them, apply a change, write both.
static void update_kept(void (*change)(const void *), const void *arg)
{
    static char text[KEPT_TEXT_MAX];
    if (!keeping_scores)
        return;
    int lock = lock_or_note();
    if (lock < 0) {
        change(arg);
        return;
    }
    read_kept_files();
    static char before[2][KEPT_TEXT_MAX];
    format_scores(&best_scores, before[0], sizeof before[0]);
    format_progress(&progress, before[1], sizeof before[1]);
    change(arg);
    // Only a file whose text changes is written (each write is two flushes to the disk), or one that had
    // other copies merged in, which the kept text then holds.
    int len = format_scores(&best_scores, text, sizeof text);
    if ((strcmp(text, before[0]) != 0 || copies_merged[0]) && write_one(ABOUT_SCORES, SCORES_FILE, text, len))
        forget_merged_copies(0, SCORES_FILE);
    len = format_progress(&progress, text, sizeof text);
    if ((strcmp(text, before[1]) != 0 || copies_merged[1]) && write_one(ABOUT_PROGRESS, PROGRESS_FILE, text, len))
        forget_merged_copies(1, PROGRESS_FILE);
    unlock_kept(lock);
}

static int placed_at;   // where keep_game's row went

// The change of a finished game: its row, its name as the last one used, its level.
static void add_game(const void *arg)
{
    const ScoreRow *r = (const ScoreRow *)arg;
    placed_at = insert_score(&best_scores, r);
    memcpy(progress.name, r->name, sizeof progress.name);
    if (r->reached > progress.furthest)
        progress.furthest = r->reached;
}

// Keep a game that ranks; returns its place in the table as it now stands (other games' rows merged in),
// or -1 when it no longer ranks there.
int keep_game(const ScoreRow *r)
{
    placed_at = -1;
    if (keeping_scores)
        update_kept(add_game, r);
    else
        add_game(r);
    return placed_at;
}

// The change of a level reached.
static void reach_level(const void *arg)
{
    int n = *(const int *)arg;
    if (n > progress.furthest)
        progress.furthest = n;
}

// A level has been reached: kept at once when it is further than any before, so a game closed in any way
// keeps it. Called at the level's briefing, between levels, never during play.
void keep_level_reached(int n)
{
    if (n <= progress.furthest || n > NUM_LEVELS)
        return;
    if (keeping_scores)
        update_kept(reach_level, &n);
    else
        reach_level(&n);
}

// A game starts at a level: nothing of it is noted yet.
void begin_game_result(int started)
{
    game_result = GameResult{};
    game_result.started = started;
}

// The date of now as the rows write it.
void date_now(char *out, int size)
{
    time_t now = time(nullptr);
    struct tm t;
    gmtime_r(&now, &t);
    strftime(out, (size_t)size, "%Y-%m-%dT%H:%M:%SZ", &t);
}

#endif
