// Start-up failures and the hand-over to the launcher, each run in a child process of its own.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "harness.h"
#include "shell/shell.h"

namespace {

// Run body in a child process and return its exit status (or -1 if it did not exit normally).
template <class F>
int in_child(F body)
{
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartUp, NoVideoEndsWithStatusOne)
{
    int status = in_child([] {
        setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        char name[] = "brote", *argv[] = {name, nullptr};
        return brote_main(1, argv);
    });
    EXPECT_EQ(status, 1);
}

TEST(StartUp, HeadlessStartOpensEverything)
{
    harness::init();
    EXPECT_NE(screen, nullptr);
    EXPECT_NE(font_small, nullptr);
    EXPECT_NE(font_medium, nullptr);
    EXPECT_NE(font_large, nullptr);
    EXPECT_EQ(TTF_FontHeight(font_large) > TTF_FontHeight(font_small), 1);
}

// Picking exit in the menu without a launcher on the machine ends the program with status 0.
void expect_exit_without_launcher()
{
    struct stat st;
    if (stat("/usr/gp2x/gp2xmenu", &st) == 0)
        return;
    int status = in_child([] {
        harness::init();
        // Down twice and START pick the exit entry of the menu.
        harness::tap(BTN_DOWN);
        harness::tap(BTN_DOWN);
        harness::tap(BTN_START);
        run_main_cycle();
        return exit_to_launcher() == 0 ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
}

TEST(Exit, WithoutAndWithTheLauncher)
{
    expect_exit_without_launcher();
    struct stat st;
    bool had_dir = stat("/usr/gp2x", &st) == 0;
    if (had_dir || geteuid() != 0)
        GTEST_SKIP() << "needs root and no /usr/gp2x of the machine's own";
    ASSERT_EQ(mkdir("/usr/gp2x", 0755), 0);
    std::string marker = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/brote-launcher-marker";
    remove(marker.c_str());
    {
        std::ofstream launcher("/usr/gp2x/gp2xmenu");
        launcher << "#!/bin/sh\npwd > " << marker << "\necho \"$0\" >> " << marker << "\nexit 7\n";
    }
    chmod("/usr/gp2x/gp2xmenu", 0755);
    int status = in_child([] {
        harness::init();
        return exit_to_launcher();
    });
    std::ifstream seen(marker);
    std::string cwd, argv0;
    std::getline(seen, cwd);
    std::getline(seen, argv0);
    remove("/usr/gp2x/gp2xmenu");
    rmdir("/usr/gp2x");
    remove(marker.c_str());
    EXPECT_EQ(status, 7) << "the process was replaced by the launcher";
    EXPECT_EQ(cwd, "/usr/gp2x");
    EXPECT_EQ(argv0, "/usr/gp2x/gp2xmenu");
}

}  // namespace
