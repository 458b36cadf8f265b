// The best scores and the furthest level: the kept text read and refused, the ranking, saves that a kill
// never leaves half done, several games finishing at once losing no row, damaged files set aside and never
// written over, the name entry and the table, a start at a level reached, and brote --scores. Every test
// keeps its files in a scratch folder named by XDG_DATA_HOME, never in the real home.
#include <gtest/gtest.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "harness.h"
#include "process.h"
#include "game/game.h"
#include "shell/shell.h"

namespace {

// The bytes of a kept file.
std::string contents(const std::string &p)
{
    return proc::read_file(p);
}

// The names in a folder, sorted.
std::vector<std::string> names_in(const std::string &dir)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, ".."))
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ScoreRow row(const char *name, int score, int reached = 3, int started = 1, const char *date = "2026-12-01T10:00:00Z")
{
    ScoreRow r = {};
    snprintf(r.name, sizeof r.name, "%s", name);
    r.score = score;
    r.reached = reached;
    r.started = started;
    r.finished = reached == NUM_LEVELS;
    snprintf(r.date, sizeof r.date, "%s", date);
    return r;
}

// A row put into a table, and a game kept, as the game does: their place, or -1.
int put(ScoreTable *t, const ScoreRow &r)
{
    return insert_score(t, &r);
}
int keep(const ScoreRow &r)
{
    return keep_game(&r);
}

// The news not yet told, of every file, and forgetting it.
int any_news()
{
    int all = 0;
    for (const KeptNews &n : kept_news)
        all |= n.news;
    return all;
}
void clear_news()
{
    for (KeptNews &n : kept_news)
        n = KeptNews{};
}

// ---- the text

TEST(ScoresText, ATableReadsBackAsItWasWritten)
{
    ScoreTable t = {};
    put(&t, row("ANA", 15230, 8, 1, "2026-12-17T08:01:02Z"));
    put(&t, row("BOB", 900, 3, 2, "2026-12-16T10:00:00Z"));
    char text[4096];
    ASSERT_GT(format_scores(&t, text, sizeof text), 0);
    EXPECT_STREQ(text, "brote-scores 2\n"
                       "ANA 15230 8 yes 1 2026-12-17T08:01:02Z none\n"
                       "BOB 900 3 no 2 2026-12-16T10:00:00Z none\n");
    ScoreTable back;
    ASSERT_EQ(parse_scores(text, &back), 0);
    ASSERT_EQ(back.count, 2);
    EXPECT_STREQ(back.rows[0].name, "ANA");
    EXPECT_EQ(back.rows[1].started, 2);
    EXPECT_EQ(back.rows[0].finished, 1);
    // Rows a person put out of order are read in order.
    ASSERT_EQ(parse_scores("brote-scores 1\nBOB 900 3 no 2 2026-12-16T10:00:00Z\n"
                           "ANA 15230 8 yes 1 2026-12-17T08:01:02Z\n", &back), 0);
    EXPECT_STREQ(back.rows[0].name, "ANA");
    Progress p;
    ASSERT_EQ(parse_progress("brote-progress 1\nfurthest 6\nname ZED\n", &p), 0);
    EXPECT_EQ(p.furthest, 6);
    EXPECT_STREQ(p.name, "ZED");
}

TEST(ScoresText, AnythingElseIsRefused)
{
    const char *const good_row = "ANA 15230 8 yes 1 2026-12-17T08:01:02Z\n";
    std::string eleven = "brote-scores 1\n";
    for (int i = 0; i < 11; i++)
        eleven += good_row;
    const std::vector<std::string> bad = {
        "",                                                   // emptied
        "brote-sco",                                          // truncated in the first line
        "brote-scores 1",                                     // truncated before its newline
        std::string("brote-scores 1\n") + "ANA 15230 8 ye",   // truncated in a row
        std::string("brote-scores 1\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z",   // the last newline lost
        std::string("brote-scores 3\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z none\n",   // a later version
        std::string("brote-scores 2\n") + good_row,           // version 2 without its rows' assists
        std::string("brote-scores 1\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z speed\n",   // version 1 with them
        std::string("brote-scores 2\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z fast\n",    // no such assist
        std::string("brote-scores 2\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z run+run\n", // one named twice
        std::string("brote-scores 2\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z speed+\n",
        std::string("brote-scores 2\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z +\n",
        std::string("brote-scores 12\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z none\n",
        std::string("brote-scores 2 \n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z none\n",
        std::string("\x7f" "ELF\x02\x01\x01", 7),             // binary
        std::string("brote-scores 1\n") + "ana 15230 8 yes 1 2026-12-17T08:01:02Z\n",   // not capitals
        std::string("brote-scores 1\n") + "ANA 15230 9 yes 1 2026-12-17T08:01:02Z\n",   // no level 9
        std::string("brote-scores 1\n") + "ANA 15230 3 no 5 2026-12-17T08:01:02Z\n",    // started past its end
        std::string("brote-scores 1\n") + "ANA 0 3 no 1 2026-12-17T08:01:02Z\n",        // no points never rank
        std::string("brote-scores 1\n") + "ANA 15230 8 maybe 1 2026-12-17T08:01:02Z\n",
        std::string("brote-scores 1\n") + "ANA 15230 8 yes 1 17/12/2026\n",
        std::string("brote-scores 1\n") + "ANA 15230 8 yes 1 2026-12-17T08:01:02Z extra\n",
        eleven,
    };
    for (const std::string &text : bad) {
        ScoreTable t;
        EXPECT_EQ(parse_scores(text.c_str(), &t), -1) << "accepted: " << text;
        EXPECT_EQ(t.count, 0);
    }
    Progress p;
    for (const char *text : {"brote-progress 1\nfurthest 9\nname ZED\n", "brote-progress 1\nfurthest 6\n",
                             "brote-progress 2\nfurthest 6\nname ZED\n", "brote-progress 1\nfurthest 6\nname Z\n"})
        EXPECT_EQ(parse_progress(text, &p), -1) << text;
}

// A table edited on another system reads as the same table: carriage returns before the newlines and blank
// lines after the last row are dropped, silently; a blank line among the rows, a lone carriage return or a
// text cut off in a line are still damage. The same for the progress.
TEST(ScoresText, OtherLineEndsAndABlankEndReadAsTheSameTable)
{
    const std::string lf = "brote-scores 1\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\nBOB 900 3 no 2 2026-12-16T10:00:00Z\n";
    auto crlf = [](std::string t) {
        for (size_t at = 0; (at = t.find('\n', at)) != std::string::npos; at += 2)
            t.insert(at, "\r");
        return t;
    };
    const struct {
        const char *what;
        std::string text;
        int reads;   // 1: the same table as lf; 0: refused
    } cases[] = {
        {"as written", lf, 1},
        {"CRLF", crlf(lf), 1},
        {"a blank line at the end", lf + "\n", 1},
        {"blank lines at the end, CRLF", crlf(lf) + "\r\n\r\n", 1},
        {"CRLF, no rows", "brote-scores 1\r\n", 1},
        {"a blank line among the rows", "brote-scores 1\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\n\nBOB 900 3 no 2 2026-12-16T10:00:00Z\n", 0},
        {"a lone carriage return in a row", "brote-scores 1\nANA 15230\r8 yes 1 2026-12-17T08:01:02Z\n", 0},
        {"CRLF cut off after the carriage return", crlf(lf).substr(0, crlf(lf).size() - 1), 0},
        {"blank lines only", "\n\n", 0},
    };
    ScoreTable want;
    ASSERT_EQ(parse_scores(lf.c_str(), &want), 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScoreTable t;
        EXPECT_EQ(parse_scores(c.text.c_str(), &t), c.reads ? 0 : -1);
        if (c.reads && c.text.find("ANA") != std::string::npos) {
            ASSERT_EQ(t.count, want.count);
            EXPECT_EQ(memcmp(t.rows, want.rows, sizeof t.rows[0] * (size_t)t.count), 0);
        }
    }
    Progress p;
    ASSERT_EQ(parse_progress("brote-progress 1\r\nfurthest 6\r\nname ZED\r\n\r\n", &p), 0);
    EXPECT_EQ(p.furthest, 6);
    EXPECT_STREQ(p.name, "ZED");
}

// A row's date must be a real moment: the month's days (February's in leap years), hours, minutes and
// seconds within their ranges; anything else is damage.
TEST(ScoresText, ARowWhoseDateIsNotARealDateIsRefused)
{
    const struct {
        const char *date;
        int real;
    } cases[] = {
        {"2026-12-17T08:01:02Z", 1},   {"2024-02-29T23:59:59Z", 1}, {"2000-02-29T00:00:00Z", 1},
        {"9999-12-31T23:59:59Z", 1},   {"9999-99-99T99:99:99Z", 0}, {"2026-13-01T00:00:00Z", 0},
        {"2026-00-10T00:00:00Z", 0},   {"2026-04-31T00:00:00Z", 0}, {"2026-04-00T00:00:00Z", 0},
        {"2025-02-29T00:00:00Z", 0},   {"1900-02-29T00:00:00Z", 0}, {"2026-12-17T24:00:00Z", 0},
        {"2026-12-17T08:60:00Z", 0},   {"2026-12-17T08:01:60Z", 0}, {"0000-01-01T00:00:00Z", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        std::string text = std::string("brote-scores 1\nANA 15230 8 yes 1 ") + c.date + "\n";
        ScoreTable t;
        EXPECT_EQ(parse_scores(text.c_str(), &t), c.real ? 0 : -1);
        EXPECT_EQ(t.count, c.real);
    }
}

// A game's assists are kept with its row: version 2 writes them and reads them back, every set of them; a
// table of version 1, written before the assists, still reads, its games played with none.
TEST(ScoresText, AssistsAreKeptAndOldTablesStillRead)
{
    const struct Case {
        int32_t assists;
        const char *word;
    } cases[] = {
        {0, "none"},
        {ASSIST_SPEED, "speed"},
        {ASSIST_TOGGLE_RUN, "run"},
        {ASSIST_AUTO_FIRE, "fire"},
        {ASSIST_SPEED | ASSIST_AUTO_FIRE, "speed+fire"},
        {ASSIST_SPEED | ASSIST_TOGGLE_RUN | ASSIST_AUTO_FIRE, "speed+run+fire"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        ScoreTable t = {};
        ScoreRow r = row("ANA", 15230, 8, 1, "2026-12-17T08:01:02Z");
        r.assists = c.assists;
        put(&t, r);
        char text[4096];
        ASSERT_GT(format_scores(&t, text, sizeof text), 0);
        EXPECT_EQ(std::string(text), std::string("brote-scores 2\nANA 15230 8 yes 1 2026-12-17T08:01:02Z ") + c.word + "\n");
        ScoreTable back;
        ASSERT_EQ(parse_scores(text, &back), 0);
        ASSERT_EQ(back.count, 1);
        EXPECT_EQ(back.rows[0].assists, c.assists);
    }
    // The words in another order read the same.
    ScoreTable back;
    ASSERT_EQ(parse_scores("brote-scores 2\nANA 15230 8 yes 1 2026-12-17T08:01:02Z fire+speed\n", &back), 0);
    EXPECT_EQ(back.rows[0].assists, ASSIST_SPEED | ASSIST_AUTO_FIRE);
    ASSERT_EQ(parse_scores("brote-scores 1\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\n"
                           "BOB 900 3 no 2 2026-12-16T10:00:00Z\n", &back), 0);
    ASSERT_EQ(back.count, 2);
    EXPECT_EQ(back.rows[0].assists, 0);
    EXPECT_EQ(back.rows[1].assists, 0);
    EXPECT_EQ(back.rows[1].started, 2);
}

// ---- the ranking

TEST(ScoresRanking, TenBestFirstOlderBeforeEqual)
{
    ScoreTable t = {};
    EXPECT_EQ(put(&t, row("NIL", 0)), -1) << "a game of no points ranked";
    for (int i = 0; i < SCORE_ROWS; i++)
        EXPECT_GE(put(&t, row("AAA", 100 * (i + 1))), 0);
    EXPECT_EQ(t.count, SCORE_ROWS);
    EXPECT_EQ(t.rows[0].score, 1000);
    EXPECT_EQ(t.rows[9].score, 100);
    EXPECT_FALSE(score_ranks(&t, 100)) << "a tie with the tenth took its place";
    EXPECT_TRUE(score_ranks(&t, 101));
    EXPECT_EQ(put(&t, row("NEW", 500, 3, 1, "2026-12-02T00:00:00Z")), 6)
        << "the newer of two equal scores goes after the older";
    EXPECT_EQ(t.count, SCORE_ROWS);
    EXPECT_EQ(t.rows[9].score, 200) << "the tenth was not pushed out";
}

// ---- keeping them: a scratch data home for each test

class KeptFiles : public ::testing::Test {
protected:
    std::string home, dir;
    void SetUp() override
    {
        home = proc::scratch_dir();
        dir = home + "/brote";
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        keeping_scores = 1;
        clear_news();
        best_scores = ScoreTable{};
        progress = Progress{1, "AAA"};
    }
    void TearDown() override
    {
        keeping_scores = 0;
        clear_news();
        best_scores = ScoreTable{};
        progress = Progress{1, "AAA"};
        chmod(dir.c_str(), 0700);
        proc::remove_tree(home);
        setenv("XDG_DATA_HOME", (std::string(BROTE_BUILD_DIR) + "/test-data").c_str(), 1);
    }
    std::string scores() const { return dir + "/scores"; }
    // The kept table as a fresh reader finds it; fails the test when it does not read.
    ScoreTable on_disk()
    {
        ScoreTable t = {};
        std::string text = contents(scores());
        EXPECT_EQ(parse_scores(text.c_str(), &t), 0) << "the kept file does not read:\n" << text;
        return t;
    }
};

TEST_F(KeptFiles, ASaveWritesTheWholeTableAndLeavesNoTemporaryFile)
{
    EXPECT_EQ(keep(row("ANA", 500, 4)), 0);
    EXPECT_EQ(keep(row("BOB", 900, 6, 2)), 0);
    ScoreTable t = on_disk();
    ASSERT_EQ(t.count, 2);
    EXPECT_STREQ(t.rows[0].name, "BOB");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"progress", "scores"}));
    EXPECT_EQ(contents(dir + "/progress"), "brote-progress 1\nfurthest 6\nname BOB\n");
    EXPECT_EQ(any_news(), 0);
    // The furthest level is kept on its own too, and never goes back.
    keep_level_reached(7);
    keep_level_reached(3);
    EXPECT_EQ(contents(dir + "/progress"), "brote-progress 1\nfurthest 7\nname BOB\n");
}

// A game killed at any moment of a save leaves the old table or the new one, whole: a child saves game
// after game and is killed at moments spread over its saves; a reader looking meanwhile, and the file
// afterwards, always read as a whole table.
TEST_F(KeptFiles, AKillAtAnyMomentLeavesAWholeTable)
{
    ASSERT_EQ(keep(row("OLD", 1)), 0);
    for (int round = 0; round < 40; round++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; i++)
                keep(row("NEW", 2 + (round * 1000 + i) % 5000));
        }
        for (int look = 0; look < round % 7 * 20; look++) {
            ScoreTable t = {};
            std::string text = contents(scores());
            ASSERT_EQ(parse_scores(text.c_str(), &t), 0) << "a reader found half a table:\n" << text;
        }
        usleep((useconds_t)(round * 97 % 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        EXPECT_GE(on_disk().count, 1);
    }
    // What the killed saves left is gone after the next save of each file.
    keep(row("NEW", 6000));
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"progress", "scores"}));
}

// Games finishing at the same moment in several processes: each takes the lock, reads the table again
// and merges its row, so every game that ranks is there afterwards, and the ten best when there are more.
TEST_F(KeptFiles, SeveralGamesFinishingAtOnceLoseNoRow)
{
    const int games = 14;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int g = 0; g < games; g++) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(gate[1]);
            char c;
            ssize_t got = read(gate[0], &c, 1);   // all wait here until the gate opens
            (void)got;
            char name[4] = {(char)('A' + g), 'X', 'X', 0};
            keep(row(name, 100 + 10 * g, 1 + g % NUM_LEVELS));
            _exit(0);
        }
        children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);   // open the gate: every child reads end-of-file at once
    for (pid_t c : children) {
        int status = -1;
        waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ScoreTable t = on_disk();
    ASSERT_EQ(t.count, SCORE_ROWS);
    for (int i = 0; i < SCORE_ROWS; i++) {
        int g = games - 1 - i;   // the highest scores are the last games'
        EXPECT_EQ(t.rows[i].score, 100 + 10 * g) << "row " << i;
        EXPECT_EQ(t.rows[i].name[0], 'A' + g);
    }
    EXPECT_NE(contents(dir + "/progress").find("furthest 8\n"), std::string::npos) << contents(dir + "/progress");
    EXPECT_EQ(names_in(dir), (std::vector<std::string>{"progress", "scores"}));
}

// A damaged or unreadable file is never deleted or written over: a regular one is moved aside with its
// bytes, anything else is left alone; the table starts empty and the news is noted once.
TEST_F(KeptFiles, ADamagedFileIsSetAsideOrLeftAloneNeverOverwritten)
{
    struct Case {
        const char *what;
        int kind;   // 0 a regular file with `bytes`, 1 a folder, 2 a FIFO
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"truncated", 0, "brote-scores 1\nANA 15230 8 ye"},
        {"binary", 0, std::string("\x00\x01\x02\xff\xfe scores", 13)},
        {"a future version", 0, "brote-scores 7\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\n"},
        {"20 MB", 0, std::string(20 << 20, 'A')},
        {"a folder", 1, ""},
        {"a FIFO", 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        proc::remove_tree(dir);
        mkdir(dir.c_str(), 0700);
        if (c.kind == 0)
            proc::write_file(scores(), c.bytes);
        else if (c.kind == 1)
            ASSERT_EQ(mkdir(scores().c_str(), 0700), 0);
        else
            ASSERT_EQ(mkfifo(scores().c_str(), 0600), 0);
        clear_news();
        best_scores.count = 3;   // whatever was there before
        load_kept();
        EXPECT_EQ(best_scores.count, 0) << "the game did not play on with an empty table";
        EXPECT_EQ(kept_news[ABOUT_SCORES].news, c.kind == 0 ? NEWS_MOVED_ASIDE : NEWS_LEFT_ALONE);
        EXPECT_EQ(kept_news[ABOUT_PROGRESS].news, 0);
        std::vector<std::string> names = names_in(dir);
        if (c.kind == 0) {
            ASSERT_EQ(names.size(), 1u);
            EXPECT_EQ(names[0].rfind("scores.damaged-", 0), 0u) << names[0];
            EXPECT_TRUE(contents(dir + "/" + names[0]) == c.bytes) << "the damaged file's bytes changed";
        }
        // A game that ranks afterwards: a new table beside the damaged one, or nothing over what is left alone.
        clear_news();
        keep(row("NEW", 300));
        struct stat st;
        ASSERT_EQ(lstat(scores().c_str(), &st), 0);
        if (c.kind == 0) {
            EXPECT_EQ(on_disk().count, 1);
            EXPECT_EQ(any_news(), 0) << "told twice";
            EXPECT_EQ(names_in(dir).size(), 3u);
        } else {
            EXPECT_EQ(c.kind == 1 ? S_ISDIR(st.st_mode) : S_ISFIFO(st.st_mode), true) << "written over";
        }
    }
}

// Each file's news is its own: both damaged, both are named; only the progress damaged or not a file, the
// scores have nothing to say, and the other way round.
TEST_F(KeptFiles, EachFilesNewsIsItsOwn)
{
    const std::string good_scores = "brote-scores 1\nANA 500 4 no 1 2026-12-01T10:00:00Z\n",
                      good_progress = "brote-progress 1\nfurthest 4\nname ANA\n", damaged = "brote-?? garbage\n";
    enum { GOOD, DAMAGED, FOLDER };
    const struct Case {
        const char *what;
        int scores, progress;                  // what lies at each name
        int scores_news, progress_news;        // the news noted about each
    } cases[] = {
        {"both damaged", DAMAGED, DAMAGED, NEWS_MOVED_ASIDE, NEWS_MOVED_ASIDE},
        {"only the progress damaged", GOOD, DAMAGED, 0, NEWS_MOVED_ASIDE},
        {"only the scores damaged", DAMAGED, GOOD, NEWS_MOVED_ASIDE, 0},
        {"a folder at progress", GOOD, FOLDER, 0, NEWS_LEFT_ALONE},
        {"a folder at scores, the progress damaged", FOLDER, DAMAGED, NEWS_LEFT_ALONE, NEWS_MOVED_ASIDE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        proc::remove_tree(dir);
        mkdir(dir.c_str(), 0700);
        const struct {
            const char *name;
            int how;
            const std::string &good;
        } files[] = {{"scores", c.scores, good_scores}, {"progress", c.progress, good_progress}};
        for (const auto &f : files) {
            if (f.how == FOLDER) {
                ASSERT_EQ(mkdir((dir + "/" + f.name).c_str(), 0700), 0);
            } else {
                proc::write_file(dir + "/" + f.name, f.how == GOOD ? f.good : damaged);
            }
        }
        clear_news();
        load_kept();
        const int want[2] = {c.scores_news, c.progress_news};
        for (int which : {ABOUT_SCORES, ABOUT_PROGRESS}) {
            const std::string file = dir + "/" + files[which].name;
            EXPECT_EQ(kept_news[which].news, want[which]) << files[which].name;
            if (want[which] == NEWS_MOVED_ASIDE) {
                EXPECT_EQ(std::string(kept_news[which].where).rfind(file + ".damaged-", 0), 0u) << kept_news[which].where;
            } else if (want[which] == NEWS_LEFT_ALONE) {
                EXPECT_EQ(kept_news[which].where, file);
            }
        }
        EXPECT_EQ(kept_news[ABOUT_FOLDER].news, 0);
        EXPECT_EQ(best_scores.count, c.scores == GOOD ? 1 : 0);
        // The next save keeps what can be kept, and has nothing new to say (a file left alone is noted at
        // every reading, and told once).
        clear_news();
        keep(row("NEW", 300));
        EXPECT_EQ(kept_news[ABOUT_SCORES].news, c.scores == FOLDER ? NEWS_LEFT_ALONE : 0);
        EXPECT_EQ(kept_news[ABOUT_PROGRESS].news, c.progress == FOLDER ? NEWS_LEFT_ALONE : 0);
        if (c.scores != FOLDER) {
            EXPECT_EQ(on_disk().count, c.scores == GOOD ? 2 : 1);
        }
    }
}

// A symbolic link at a kept file's name (a dotfile manager's) is followed to a regular file, read, and
// written through, the link kept; a link to anything else (a FIFO, a device, a loop) is left alone.
TEST_F(KeptFiles, ASymbolicLinkToARegularFileIsFollowedAndWrittenThrough)
{
    const std::string good = "brote-scores 1\nANA 500 4 no 1 2026-12-01T10:00:00Z\n";
    enum Target { REGULAR, DAMAGED, NOTHING_YET, FIFO, DEVICE, LOOP };
    const struct Case {
        const char *what;
        Target target;
        bool relative;
        int rows_read, rows_after;   // -1: left alone, never written
        int news;
    } cases[] = {
        {"to a good table", REGULAR, false, 1, 2, 0},
        {"a relative link to a good table", REGULAR, true, 1, 2, 0},
        {"to a damaged table: set aside beside it", DAMAGED, false, 0, 1, NEWS_MOVED_ASIDE},
        {"to a file not made yet", NOTHING_YET, false, 0, 1, 0},
        {"to a FIFO", FIFO, false, 0, -1, NEWS_LEFT_ALONE},
        {"to a device", DEVICE, false, 0, -1, NEWS_LEFT_ALONE},
        {"to itself", LOOP, false, 0, -1, NEWS_LEFT_ALONE},
    };
    const std::string store = home + "/dotfiles";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        proc::remove_tree(dir);
        proc::remove_tree(store);
        mkdir(dir.c_str(), 0700);
        mkdir(store.c_str(), 0700);
        std::string target = store + "/scores";
        if (c.target == REGULAR)
            proc::write_file(target, good);
        else if (c.target == DAMAGED)
            proc::write_file(target, "brote-scores 1\nANA 500 4 no 1 9999-99-99T99:99:99Z\n");
        else if (c.target == FIFO)
            ASSERT_EQ(mkfifo(target.c_str(), 0600), 0);
        else if (c.target == DEVICE)
            target = "/dev/null";
        else if (c.target == LOOP)
            target = scores();
        std::string link_text = c.relative ? "../dotfiles/scores" : target;
        ASSERT_EQ(symlink(link_text.c_str(), scores().c_str()), 0);
        clear_news();
        load_kept();
        EXPECT_EQ(best_scores.count, c.rows_read);
        EXPECT_EQ(kept_news[ABOUT_SCORES].news, c.news);
        clear_news();
        keep(row("NEW", 300));
        struct stat st;
        ASSERT_EQ(lstat(scores().c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
        if (c.rows_after >= 0) {
            ScoreTable t;
            EXPECT_EQ(parse_scores(contents(target).c_str(), &t), 0) << contents(target);
            EXPECT_EQ(t.count, c.rows_after);
            std::vector<std::string> beside = names_in(store);
            EXPECT_EQ(beside.size(), c.target == DAMAGED ? 2u : 1u) << "a temporary file was left";
            if (c.target == DAMAGED) {
                EXPECT_EQ(beside[0], "scores");
            }
        } else if (c.target == FIFO) {
            EXPECT_TRUE(stat(target.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
        }
        EXPECT_EQ(names_in(dir), (std::vector<std::string>{"progress", "scores"}));
    }
}

// Saves killed before their rename leave their temporary files; the next save of the same file, under the
// lock, removes those of that file, and only names of exactly that shape: the player's other files stay.
TEST_F(KeptFiles, TheNextSaveRemovesWhatKilledSavesOfTheSameFileLeft)
{
    const struct {
        const char *name;
        int gone_after_progress, gone_after_scores;
    } files[] = {
        {"scores.new-Ab3dE9", 0, 1},  {"scores.new-zzzzzz", 0, 1},   {"progress.new-Q1w2E3", 1, 1},
        {"scores.new-Ab3dE", 0, 0},   {"scores.new-Ab3dE9x", 0, 0},  {"scores.new-Ab_dE9", 0, 0},
        {"scores.newer-Ab3dE9", 0, 0}, {"scores.bak", 0, 0},         {"scores.damaged-20260101-000000", 0, 0},
        {"my-notes.new-Ab3dE9", 0, 0}, {"progress.new-Q1w2E3.txt", 0, 0},
    };
    mkdir(dir.c_str(), 0700);
    for (const auto &f : files)
        proc::write_file(dir + "/" + f.name, "left by a killed save, or the player's\n");
    auto present = [&](const char *name) { return access((dir + "/" + name).c_str(), F_OK) == 0; };
    keep_level_reached(5);   // a save of the progress only
    for (const auto &f : files)
        EXPECT_EQ(present(f.name), !f.gone_after_progress) << f.name;
    keep(row("NEW", 300));   // a save of both
    for (const auto &f : files)
        EXPECT_EQ(present(f.name), !f.gone_after_scores) << f.name;
    EXPECT_TRUE(present("scores") && present("progress"));
}

// ---- the shell: the name entry, the table, the start level

class ScoresScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        keeping_scores = 0;
        best_scores = ScoreTable{};
        progress = Progress{5, "MAX"};
    }
    void TearDown() override
    {
        harness::reset_input();
        best_scores = ScoreTable{};
        progress = Progress{1, "AAA"};
        start_choice = 1;
        set_level(1);
    }
};

// The player at the name entry and the table: the presses given to the name entry, in order, then fire on
// the table; each screen's picture saved the first time it waits. A screen that waits for more than it is
// given ends the test.
std::vector<int> name_presses;
size_t name_given;
int name_shots, table_shots, empty_polls;
bool saving_shots;   // the screens' pictures saved (the README's come from the first test below)

int at_screens(SDL_Event *ev)
{
    if (front_screen == FRONT_NAME_ENTRY && name_given < name_presses.size()) {
        if (!name_shots++ && saving_shots)
            harness::save_screen("name_entry");
        *ev = harness::button_event(name_presses[name_given++], 1);
        return 1;
    }
    if (front_screen == FRONT_SCORES) {
        if (!table_shots++ && saving_shots)
            harness::save_screen("scores_table");
        *ev = harness::button_event(BTN_Y, 1);
        return 1;
    }
    if (++empty_polls > 100000)
        throw std::runtime_error("a screen waits for a press the test does not give");
    return 0;
}
const InputSource screens_player = {nullptr, at_screens};

void play_screens(std::vector<int> presses, bool shots = false)
{
    saving_shots = shots;
    name_presses = std::move(presses);
    name_given = 0;
    name_shots = table_shots = empty_polls = 0;
    set_input_source(&screens_player);
}

// A lost game is counted with what it had earned (the game itself still clears its score), the name
// starts from the last one used and is turned letter by letter, and the table marks the new row.
TEST_F(ScoresScreens, ALostGameThatRanksAsksForTheNameThenShowsItMarked)
{
    harness::fresh_start();
    progress = Progress{5, "MAX"};
    put(&best_scores, row("TOP", 99999, 8, 1, "2026-12-16T21:30:00Z"));
    put(&best_scores, row("ANA", 48210, 7, 3, "2026-12-14T20:12:00Z"));
    put(&best_scores, row("BOB", 23300, 5, 1, "2026-12-12T17:40:00Z"));
    put(&best_scores, row("EVA", 9120, 4, 2, "2026-12-11T09:03:00Z"));
    put(&best_scores, row("LOW", 12, 2, 1, "2026-12-15T18:05:00Z"));
    set_level(4);
    begin_game_result(2);
    score = 4321;
    harness::tap(BTN_Y);   // the game-over screen
    lose_game();
    EXPECT_EQ(score, 0) << "the game's own rule: a lost game clears its score";
    ASSERT_EQ(game_result.ended, 1);
    EXPECT_EQ(game_result.score, 4321);
    EXPECT_EQ(game_result.reached, 4);

    // MAX: up on M gives N, right, down on A gives Z, right, fire on the last letter accepts.
    play_screens({BTN_UP, BTN_RIGHT, BTN_DOWN, BTN_RIGHT, BTN_Y}, true);
    after_game();
    EXPECT_EQ(name_given, 5u);
    EXPECT_EQ(table_shots, 1) << "the table was not shown";
    ASSERT_EQ(best_scores.count, 6);
    const ScoreRow &r = best_scores.rows[4];
    EXPECT_STREQ(r.name, "NZX");
    EXPECT_EQ(r.score, 4321);
    EXPECT_EQ(r.reached, 4);
    EXPECT_EQ(r.started, 2);
    EXPECT_EQ(r.finished, 0);
    EXPECT_STREQ(progress.name, "NZX") << "the next entry does not start from this name";
    // The marked row is drawn in the chosen ink, the others are not: sample the name column of rows 1 and 2.
    auto inked = [](int y, Uint32 *any) {
        for (int x = 42; x < 70; x++)
            for (int dy = 2; dy < 11; dy++) {
                Uint32 p = harness::pixel_at(screen, x, y + dy);
                Uint8 r8, g8, b8;
                SDL_GetRGB(p, screen->format, &r8, &g8, &b8);
                if (r8 > 200 && g8 > 150 && b8 < 140) {   // the chosen ink, a warm yellow
                    *any = p;
                    return 1;
                }
            }
        return 0;
    };
    Uint32 p = 0;
    EXPECT_FALSE(inked(44, &p)) << "the first row is marked";
    EXPECT_TRUE(inked(44 + 4 * 15, &p)) << "the new row is not marked";
    EXPECT_FALSE(inked(44 + 5 * 15, &p)) << "the row after it is marked";
}

// A game that does not rank shows nothing more; a game closed without its end (the window) ends nothing.
TEST_F(ScoresScreens, AGameThatDoesNotRankOrDidNotEndShowsNothing)
{
    for (int i = 0; i < SCORE_ROWS; i++)
        put(&best_scores, row("TOP", 50000 + i));
    play_screens({});
    begin_game_result(1);
    game_result.ended = 1;
    game_result.reached = 3;
    game_result.score = 100;
    after_game();
    EXPECT_EQ(name_shots + table_shots, 0) << "a game that does not rank was asked for a name";
    EXPECT_EQ(best_scores.rows[9].score, 50000);
    begin_game_result(1);
    game_result.score = 90000;
    after_game();
    EXPECT_EQ(name_shots + table_shots, 0) << "a game closed without its end was asked for a name";
    EXPECT_EQ(best_scores.rows[0].score, 50009);
}

// The start at a level reached: only from level 1 and only up to the furthest, the numbers at nought.
TEST_F(ScoresScreens, PlayStartsAtTheChosenLevelUpToTheFurthest)
{
    set_level(1);
    start_choice = 1;
    for (int i = 0; i < 9; i++)
        step_start_choice(1);
    EXPECT_EQ(start_choice, 5) << "chose past the furthest level reached";
    step_start_choice(-1);
    score = 777;
    kills = 3;
    EXPECT_EQ(play_start_level(), 4);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(game_result.started, 4);
    set_level(6);   // play stopped on level 6 (a quit event): the menu's play goes on there, as ever
    EXPECT_EQ(play_start_level(), 6);
    char value[64];
    set_level(1);
    start_row_value(value, sizeof value);
    EXPECT_STREQ(value, "< 4 >  (hasta 5)");
}

// START accepts the name at once, as it stands: the last name used.
TEST_F(ScoresScreens, StartAcceptsTheLastNameUsed)
{
    game_result = GameResult{1, 1, 8, 1, 107354, 0, 0};
    progress = Progress{8, "BRO"};
    play_screens({BTN_START});
    after_game();
    EXPECT_EQ(name_shots, 1);
    ASSERT_EQ(best_scores.count, 1);
    EXPECT_STREQ(best_scores.rows[0].name, "BRO");
    EXPECT_EQ(best_scores.rows[0].finished, 1);
}

// ---- brote --scores, as a program

TEST(ScoresCommandLine, PrintsTheTableWithoutAWindowAndNeverWaitsOnAFifo)
{
    std::string home = proc::scratch_dir();
    mkdir((home + "/brote").c_str(), 0700);
    proc::write_file(home + "/brote/scores", "brote-scores 1\nANA 15230 8 yes 1 2026-12-17T08:01:02Z\n"
                                             "BOB 900 3 no 2 2026-12-16T10:00:00Z\n");
    proc::Job job;
    job.argv = {proc::build_dir() + "/brote", "--scores"};
    // No display at all: a program that opened a window would fail here.
    job.env = {"XDG_DATA_HOME=" + home, "SDL_VIDEODRIVER=x11", "DISPLAY", "WAYLAND_DISPLAY"};
    proc::Run r = proc::run(job);
    ASSERT_TRUE(r.ended) << proc::describe(r);
    EXPECT_EQ(r.status, 0) << proc::describe(r);
    EXPECT_NE(r.out.find(" 1  ANA      15230      8  yes                1  2026-12-17 08:01"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 2  BOB        900      3  no                 2  2026-12-16 10:00"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Furthest level reached: 8"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");

    unlink((home + "/brote/scores").c_str());
    ASSERT_EQ(mkfifo((home + "/brote/scores").c_str(), 0600), 0);
    r = proc::run(job);
    ASSERT_TRUE(r.ended) << "waited on a FIFO: " << proc::describe(r);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("none yet"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("cannot be read"), std::string::npos) << r.err;
    struct stat st;
    EXPECT_TRUE(lstat((home + "/brote/scores").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
    proc::remove_tree(home);
}

// brote --scores in odd places: no folder named at all, a folder name too long, a progress file the game
// refuses, links to a table and to a FIFO. It never prints a path it did not make, nor a level from a file it
// refuses, and names the variable that is at fault.
TEST(ScoresCommandLine, OddPlacesAndFilesAreToldForWhatTheyAre)
{
    const std::string home = proc::scratch_dir(), kept = home + "/brote";
    const std::string table = "brote-scores 1\nANA 15230 5 no 1 2026-12-17T08:01:02Z\n";
    const struct Case {
        const char *what;
        std::vector<std::string> env;
        std::string scores, progress;   // the files' texts; "" none; "->FILE": a link to home/FILE
        const char *out_has, *err_has, *err_lacks;
    } cases[] = {
        {"neither XDG_DATA_HOME nor HOME", {"XDG_DATA_HOME", "HOME"}, "", "", "Best scores\n  none yet\nFurthest level reached: 1\n",
         "neither XDG_DATA_HOME nor HOME", nullptr},
        {"a relative XDG_DATA_HOME, no HOME", {"XDG_DATA_HOME=here", "HOME"}, "", "", "Best scores\n  none yet\n",
         "neither XDG_DATA_HOME nor HOME", nullptr},
        {"an over-long XDG_DATA_HOME", {"XDG_DATA_HOME=/" + std::string(5000, 'x'), "HOME=/home/p"}, "", "",
         "Best scores\n  none yet\n", "XDG_DATA_HOME) is too long", "HOME is"},
        {"a progress file the game refuses", {"XDG_DATA_HOME=" + home}, table,
         "brote-progress 1\nfurthest 8\nname ZED\nextra words\n", "Furthest level reached: 5\n",
         "progress cannot be read as the furthest level reached", nullptr},
        {"a good progress file", {"XDG_DATA_HOME=" + home}, table, "brote-progress 1\nfurthest 8\nname ZED\n",
         "Furthest level reached: 8\n", nullptr, nullptr},
        {"scores linked to a good table", {"XDG_DATA_HOME=" + home}, "->table", "", " 1  ANA      15230      5  no ", nullptr,
         nullptr},
        {"scores linked to a FIFO", {"XDG_DATA_HOME=" + home}, "->fifo", "", "  none yet\n", "cannot be read as a table", nullptr},
    };
    proc::write_file(home + "/table", table);
    ASSERT_EQ(mkfifo((home + "/fifo").c_str(), 0600), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        proc::remove_tree(kept);
        mkdir(kept.c_str(), 0700);
        const struct {
            const char *name;
            const std::string &text;
        } files[] = {{"scores", c.scores}, {"progress", c.progress}};
        for (const auto &f : files) {
            if (f.text.rfind("->", 0) == 0) {
                ASSERT_EQ(symlink((home + "/" + f.text.substr(2)).c_str(), (kept + "/" + f.name).c_str()), 0);
            } else if (!f.text.empty()) {
                proc::write_file(kept + "/" + f.name, f.text);
            }
        }
        proc::Job job;
        job.argv = {proc::build_dir() + "/brote", "--scores"};
        job.env = c.env;
        job.env.insert(job.env.end(), {"SDL_VIDEODRIVER=x11", "DISPLAY", "WAYLAND_DISPLAY"});
        proc::Run r = proc::run(job);
        ASSERT_TRUE(r.ended) << proc::describe(r);
        EXPECT_EQ(r.status, 0) << proc::describe(r);
        EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
        if (c.err_has) {
            EXPECT_NE(r.err.find(c.err_has), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "");
        }
        if (c.err_lacks) {
            EXPECT_EQ(r.err.find(c.err_lacks), std::string::npos) << r.err;
        }
        for (char ch : r.out) {
            ASSERT_TRUE(ch == '\n' || (ch >= ' ' && ch < 127)) << "not text: " << r.out;
        }
    }
    proc::remove_tree(home);
}

// ---- whole games by the autoplayer, keeping as the game does

struct AutoplayRun {
    proc::Run run;
    std::string scores;
};

AutoplayRun autoplay_keeping(const std::string &home, const std::string &name, const std::string &preload = "",
                             const std::string &fails = "")
{
    proc::Job job;
    job.argv = {proc::build_dir() + "/brote-autoplay", "--keep", "--name", name};
    job.cwd = proc::build_dir();
    job.env = {"XDG_DATA_HOME=" + home};
    if (!preload.empty())
        job.env.push_back("LD_PRELOAD=" + preload);
    if (!fails.empty())
        job.env.push_back("KEPT_FAILS=" + fails);
    AutoplayRun a;
    a.run = proc::run(job);
    a.scores = contents(home + "/brote/scores");
    return a;
}

int lines_with(const std::string &text, const std::string &what)
{
    int n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        n++;
    return n;
}

// Two whole games: each ranks, enters its name and is kept; the second finds the first's row. A damaged
// file at the start is moved aside, told in one line, and the game plays to its end.
TEST(ScoresAutoplay, WholeGamesEnterTheirNamesAndAreKept)
{
    std::string home = proc::scratch_dir();
    mkdir((home + "/brote").c_str(), 0700);
    const std::string damaged("\x89PNG\r\n\x1a\n garbage", 17), damaged_progress = "brote-progress 1\nfurthest 99\n";
    proc::write_file(home + "/brote/scores", damaged);
    proc::write_file(home + "/brote/progress", damaged_progress);
    AutoplayRun a = autoplay_keeping(home, "ZED");
    ASSERT_TRUE(a.run.ended && a.run.status == 0) << proc::describe(a.run);
    // Both files are named, each in its own line.
    EXPECT_EQ(lines_with(a.run.err, "could not be read"), 2) << a.run.err;
    EXPECT_EQ(lines_with(a.run.err, "the best scores could not be read; the file is kept as " + home + "/brote/scores.damaged-"), 1) << a.run.err;
    EXPECT_EQ(lines_with(a.run.err, "the furthest level reached could not be read; the file is kept as " + home + "/brote/progress.damaged-"), 1)
        << a.run.err;
    EXPECT_EQ(a.scores.rfind("brote-scores 2\nZED ", 0), 0u) << a.scores;
    EXPECT_NE(a.scores.find(" 8 yes 1 "), std::string::npos) << a.scores;
    std::vector<std::string> names = names_in(home + "/brote");
    ASSERT_EQ(names.size(), 4u);
    EXPECT_TRUE(contents(home + "/brote/" + names[1]) == damaged_progress) << names[1];
    EXPECT_TRUE(contents(home + "/brote/" + names[3]) == damaged) << names[3];

    AutoplayRun b = autoplay_keeping(home, "ABC");
    ASSERT_TRUE(b.run.ended && b.run.status == 0) << proc::describe(b.run);
    EXPECT_EQ(b.run.err.find("could not be read"), std::string::npos) << b.run.err;
    ScoreTable t;
    ASSERT_EQ(parse_scores(b.scores.c_str(), &t), 0);
    ASSERT_EQ(t.count, 2);
    EXPECT_STREQ(t.rows[0].name, "ZED") << "of two equal scores the older goes first";
    EXPECT_STREQ(t.rows[1].name, "ABC");
    EXPECT_EQ(contents(home + "/brote/progress"), "brote-progress 1\nfurthest 8\nname ABC\n");
    proc::remove_tree(home);
}

// A read-only folder and a full disk (a preloaded shim refuses the temporary file or its writes): the game
// plays to its end, says once that scores cannot be kept, and the table kept before is untouched.
TEST(ScoresAutoplay, AReadOnlyFolderOrAFullDiskLosesNothingKept)
{
    for (const char *fails : {"readonly", "full"}) {
        SCOPED_TRACE(fails);
        std::string home = proc::scratch_dir();
        mkdir((home + "/brote").c_str(), 0700);
        const std::string kept = "brote-scores 1\nOLD 5 2 no 1 2026-12-01T10:00:00Z\n";
        proc::write_file(home + "/brote/scores", kept);
        AutoplayRun a = autoplay_keeping(home, "NEW", BROTE_KEPT_FAILS, fails);
        ASSERT_TRUE(a.run.ended && a.run.status == 0) << proc::describe(a.run);
        EXPECT_EQ(lines_with(a.run.err, "scores cannot be kept"), 1) << a.run.err;
        EXPECT_EQ(a.scores, kept);
        EXPECT_EQ(names_in(home + "/brote"), (std::vector<std::string>{"scores"})) << "a temporary file was left";
        proc::remove_tree(home);
    }
}

}  // namespace
