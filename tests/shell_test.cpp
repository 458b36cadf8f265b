// Start-up and exit: a table of hostile surroundings (no display, no sound device, the font and music
// missing, elsewhere or replaced by special files), each a real process of the game's start-up in a
// scratch tree; the menu's way out; the hand-over to a launcher in a scratch folder.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include "harness.h"
#include "process.h"
#include "shell/shell.h"
#include "media/media.h"

namespace {

namespace fs = std::filesystem;

TEST(StartUp, HeadlessStartOpensEverything)
{
    harness::init();
    EXPECT_NE(screen, nullptr);
    EXPECT_NE(font_small, nullptr);
    EXPECT_NE(font_medium, nullptr);
    EXPECT_NE(font_large, nullptr);
    EXPECT_EQ(TTF_FontHeight(font_large) > TTF_FontHeight(font_small), 1);
}

// What lies where in the scratch tree: the real file, a FIFO, a folder, or nothing.
enum Plant { NONE, REAL, FIFO, FOLDER };

struct StartCase {
    const char *name;
    std::vector<std::string> env;
    const char *game_dir;       // where the program lies, inside the scratch tree
    const char *data_dir;       // where gothic.ttf and musica/10.ogg are put
    Plant font, music;
    const char *screen;         // "menu", or "play" to load the on-foot music too
    int status;                 // -1: it starts and waits, and is then stopped; otherwise its exit status
    const char *finds;          // what it says it opened once it waits
    std::vector<std::string> says_once;   // lines stderr must hold exactly once
};

void plant(const fs::path &path, Plant what, const fs::path &real)
{
    fs::create_directories(path.parent_path());
    if (what == REAL)
        fs::copy_file(real, path);
    else if (what == FIFO)
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    else if (what == FOLDER)
        fs::create_directories(path);
}

size_t count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

TEST(StartUp, HostileSurroundings)
{
    const char *missing_font = "gothic.ttf is missing";
    const char *missing_music = "musica/10.ogg is missing";
    const char *both = "(font open, music loaded)";
    const StartCase cases[] = {
        {"no such video driver", {"SDL_VIDEODRIVER=no-such-driver"}, "bin", "bin", REAL, REAL, "menu", 1, "",
         {"cannot open the screen"}},
        {"a text-mode video driver named", {"SDL_VIDEODRIVER=caca", "CACA_DRIVER=raw"}, "bin", "bin", REAL, REAL,
         "menu", 1, "", {"no display found"}},
        // No display of any kind, and no driver named: SDL alone would fall back to a driver that shows
        // nothing (sdl12-compat) or draws in the terminal (the classic library).
        {"no display", {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "SDL_FBDEV=/nonexistent/fb", "CACA_DRIVER=raw"},
         "bin", "bin", REAL, REAL, "menu", 1, "", {"no display found"}},
        // The same with no sound driver named: the sound is not started, so a machine without a sound card
        // prints the sound library's complaints neither.
        {"no display, no sound driver named", {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY",
         "SDL_FBDEV=/nonexistent/fb", "CACA_DRIVER=raw"}, "bin", "bin", REAL, REAL, "menu", 1, "", {"no display found"}},
        {"the first attempt at the display fails", {"LD_PRELOAD=" BROTE_VIDEO_FAILS_ONCE}, "bin", "bin", REAL, REAL,
         "play", -1, both, {}},
        {"no sound device", {"SDL_AUDIODRIVER=no-such-driver"}, "bin", "bin", REAL, REAL, "play", -1,
         "(font open, music none)", {"playing without sound: no audio device found"}},
        {"font and music beside the game, started elsewhere", {}, "bin", "bin", REAL, REAL, "play", -1, both, {}},
        {"installed: the game in libexec, its data in share/games", {}, "libexec/brote", "share/games/brote", REAL, REAL,
         "play", -1, both, {}},
        {"font and music only in the working folder", {}, "bin", "work", REAL, REAL, "play", -1, both, {}},
        {"no font anywhere", {}, "bin", "bin", NONE, REAL, "menu", -1, "(font missing", {missing_font}},
        {"FIFOs named as the font and the music", {}, "bin", "bin", FIFO, FIFO, "play", -1,
         "(font missing, music none)", {missing_font, missing_music}},
        {"a folder named as the font", {}, "bin", "bin", FOLDER, REAL, "menu", -1, "(font missing",
         {missing_font}},
    };
    const fs::path build = proc::build_dir();
    for (const StartCase &c : cases) {
        fs::path root = proc::scratch_dir();
        fs::create_directories(root / "work");
        fs::create_directories(root / c.game_dir);
        fs::copy_file(build / "brote-show", root / c.game_dir / "brote-show");
        plant(root / c.data_dir / "gothic.ttf", c.font, build / "gothic.ttf");
        plant(root / c.data_dir / "musica/10.ogg", c.music, build / "musica/10.ogg");

        proc::Job job;
        job.argv = {(root / c.game_dir / "brote-show").string(), c.screen};
        job.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        job.env.insert(job.env.end(), c.env.begin(), c.env.end());
        job.cwd = (root / "work").string();
        job.ready = std::string("waiting in ") + c.screen;
        job.stop = SIGTERM;
        proc::Run r = proc::run(job);
        proc::remove_tree(root);

        ASSERT_TRUE(r.ended) << c.name << ": " << proc::describe(r);
        if (c.status < 0) {
            EXPECT_TRUE(r.ready) << c.name << ": " << proc::describe(r);
            EXPECT_EQ(r.signal, SIGTERM) << c.name << ": " << proc::describe(r);
            EXPECT_NE(r.out.find(c.finds), std::string::npos) << c.name << ": " << r.out;
        } else {
            EXPECT_EQ(r.status, c.status) << c.name << ": " << proc::describe(r);
            EXPECT_EQ(r.out, "") << c.name << ": a refused start writes nothing to the output";
            EXPECT_EQ(count(r.err, "\n"), 1u) << c.name << ": one line in\n" << r.err;
        }
        for (const std::string &line : c.says_once)
            EXPECT_EQ(count(r.err, line), 1u) << c.name << ": \"" << line << "\" in\n" << r.err;
        if (c.says_once.empty()) {
            EXPECT_EQ(r.err.find("missing"), std::string::npos) << c.name << ": " << r.err;
        }
    }
}

// Picking exit in the menu ends the program with status 0 (here no launcher takes over).
TEST(Exit, TheMenusExitEntryEndsTheProgram)
{
    proc::Job job;
    job.argv = {proc::build_dir() + "/brote-show", "exit"};
    job.env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    proc::Run r = proc::run(job);
    ASSERT_TRUE(r.ended) << proc::describe(r);
    EXPECT_EQ(r.status, 0) << proc::describe(r);
}

// A launcher in a scratch folder that notes where it ran and as what, and exits with 7.
fs::path scratch_launcher()
{
    fs::path dir = fs::canonical(proc::scratch_dir());
    proc::write_file(dir / "gp2xmenu", "#!/bin/sh\npwd > seen\necho \"$0\" >> seen\nexit 7\n");
    fs::permissions(dir / "gp2xmenu", fs::perms::owner_all);
    return dir;
}

// The status of a child process that runs only the given step of the way out.
int status_of_child(int (*step)(void))
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
        _exit(step() == 0 ? 3 : 4);   // only a launcher that took over exits with 7
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#ifndef BROTE_HANDHELD
// The desktop game's way out ends the program: no launcher runs, even with one in place.
TEST(Exit, TheDesktopStartsNoLauncher)
{
    fs::path dir = scratch_launcher();
    set_launcher_dir(dir.c_str());
    EXPECT_EQ(status_of_child(hand_over), 3);
    set_launcher_dir("/usr/gp2x");
    EXPECT_FALSE(fs::exists(dir / "seen"));
    proc::remove_tree(dir);
}
#endif

// The hand-over to the launcher, pointed at a scratch folder: the launcher runs in its own folder
// with its path as its only argument; without one there, the hand-over returns 0.
TEST(Exit, TheHandOverStartsTheLauncherInItsFolder)
{
    fs::path dir = scratch_launcher();
    fs::path empty = dir / "empty";
    fs::create_directories(empty);
    struct Case {
        fs::path dir;
        int status;
    } cases[] = {{dir, 7}, {empty, 3}};
    for (const Case &c : cases) {
        set_launcher_dir(c.dir.c_str());
        EXPECT_EQ(status_of_child(run_launcher), c.status) << c.dir;
    }
    set_launcher_dir("/usr/gp2x");
    std::ifstream seen(dir / "seen");
    std::string cwd, argv0;
    std::getline(seen, cwd);
    std::getline(seen, argv0);
    EXPECT_EQ(cwd, dir.string());
    EXPECT_EQ(argv0, (dir / "gp2xmenu").string());
    proc::remove_tree(dir);
}

}  // namespace
