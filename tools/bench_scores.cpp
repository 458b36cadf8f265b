// Benchmark of the kept best scores: what reading them at start-up and saving a game cost, with a full
// table, in a scratch data folder (or the folder XDG_DATA_HOME names). It prints figures; it judges nothing.
// Usage: brote-bench_scores [--saves N]; --help for more
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>
#include "game/game.h"
#include "shell/shell.h"

static const char BENCH_HELP[] =
    "Usage: brote-bench_scores [--help]\n"
    "Times the kept best scores with a full table: the read at start-up, a game's save (lock, read again,\n"
    "merge, temporary file, fsync, rename, fsync of the folder) and a level's save, in the folder\n"
    "$XDG_DATA_HOME/brote (a scratch folder under /tmp when XDG_DATA_HOME is not set).\n";

// Microseconds that a routine took, each of n runs, sorted.
static std::vector<double> time_runs(int n, void (*run)(int))
{
    std::vector<double> us;
    for (int i = 0; i < n; i++) {
        auto t0 = std::chrono::steady_clock::now();
        run(i);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    return us;
}

static void print_runs(const char *what, const std::vector<double> &us)
{
    printf("%-34s median %8.1f us   max %8.1f us   (%zu runs)\n", what, us[us.size() / 2], us.back(), us.size());
}

// One game that ranks, a little better than the last.
static void save_game(int i)
{
    ScoreRow r = {};
    snprintf(r.name, sizeof r.name, "B%c%c", 'A' + i % 26, 'A' + i / 26 % 26);
    r.score = 100000 + i;
    r.reached = 1;   // the levels are saved apart below
    r.started = 1;
    date_now(r.date, sizeof r.date);
    keep_game(&r);
}

static void read_at_start(int)
{
    load_kept();
}

static char progress_path[4096];

// A level further than any kept: the progress file is taken away first, so every run writes it.
static void save_level(int i)
{
    unlink(progress_path);
    progress.furthest = 1;
    keep_level_reached(2 + i % (NUM_LEVELS - 1));
}

int main(int argc, char **argv)
{
    int status = help_only_options("brote-bench_scores", argc, argv, BENCH_HELP, 0);
    if (status >= 0)
        return status;
    std::string scratch;
    if (!getenv("XDG_DATA_HOME")) {
        char dir[] = "/tmp/brote-bench-scores.XXXXXX";
        if (!mkdtemp(dir))
            return 1;
        scratch = dir;
        setenv("XDG_DATA_HOME", dir, 1);
    }
    keeping_scores = 1;
    char where[4096];
    kept_dir(where, sizeof where);
    kept_path("progress", progress_path, sizeof progress_path);
    printf("kept in %s\n", where);
    print_runs("read at start-up, no files", time_runs(50, read_at_start));
    print_runs("save of a game, table filling up", time_runs(10, save_game));
    print_runs("save of a game, full table", time_runs(50, save_game));
    print_runs("read at start-up, full table", time_runs(50, read_at_start));
    print_runs("save of a level reached", time_runs(50, save_level));
    for (const KeptNews &n : kept_news)
        if (n.news)
            printf("the kept files had trouble: %s\n", n.where);
    if (!scratch.empty())
        if (std::system(("rm -rf '" + scratch + "'").c_str()) != 0)
            fprintf(stderr, "brote-bench_scores: %s is left behind\n", scratch.c_str());
    return 0;
}
