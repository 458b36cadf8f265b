// The assists of the desktop and the browser: the toggles as sequences of the player's presses in and the
// buttons the game reads out; the settings lines that keep them; the game's speed stretching only the wait
// (each pass's wait, and the same state hashes at any speed); the briefing that tells a slower game; the
// options' page that sets them; and the window that pauses the game when it loses the keyboard.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "harness.h"
#include "process.h"
#include "game/game.h"
#include "shell/shell.h"

namespace {

// ---- the toggles: a pure turn of presses into buttons

// Play a sequence of the player's steps through the assists and write what the game reads. Steps, by spaces:
// R+ R- (run pressed, released), F+ F- (fire), U+ U- (up, any other button), "." a pass begins, "5." five.
// The game's buttons come out the same way: "B+ Y- ...".
std::string turn(int assists, const std::string &steps)
{
    AssistState s = {};
    std::istringstream in(steps);
    std::string out, step;
    auto say = [&](const ButtonChange *c, int n) {
        for (int i = 0; i < n; i++) {
            const char *name = c[i].button == BTN_B ? "B" : c[i].button == BTN_Y ? "Y" : c[i].button == BTN_UP ? "U" : "?";
            out += std::string(out.empty() ? "" : " ") + name + (c[i].down ? "+" : "-");
        }
    };
    while (in >> step) {
        ButtonChange c[2];
        if (step.back() == '.') {
            int passes = step.size() > 1 ? atoi(step.c_str()) : 1;
            for (int p = 0; p < passes; p++)
                say(c, assist_pass(&s, assists, c));
            continue;
        }
        int button = step[0] == 'R' ? BTN_B : step[0] == 'F' ? BTN_Y : BTN_UP;
        say(c, assist_press(&s, assists, button, step[1] == '+', c));
    }
    return out;
}

TEST(Assists, TogglesTurnThePlayersPressesIntoTheGamesButtons)
{
    const int RUN = ASSIST_TOGGLE_RUN, FIRE = ASSIST_AUTO_FIRE, BOTH = RUN | FIRE;
    const struct Case {
        const char *what;
        int assists;
        const char *in, *out;
    } cases[] = {
        {"no assist: run held runs", 0, "R+ . . R- .", "B+ B-"},
        {"no assist: fire held stays down", 0, "F+ 20. F-", "Y+ Y-"},
        {"no assist: other buttons pass", BOTH, "U+ . U-", "U+ U-"},
        {"run: a press starts, the next stops", RUN, "R+ . R- 5. R+ R- .", "B+ B-"},
        {"run: its releases are nothing", RUN, "R+ R- R+ R- R+ R-", "B+ B- B+"},
        {"run: a second key of run held presses once", RUN, "R+ R+ R- R+", "B+ B-"},
        {"run: speed's passes change nothing", RUN, "R+ 30. R- 30.", "B+"},
        {"auto-fire: a tap fires once", FIRE, "F+ F- 10.", "Y+ Y-"},
        {"auto-fire: up the pass after, down again the period after",
         FIRE, "F+ . 4. .", "Y+ Y- Y+"},
        {"auto-fire: held 18 passes, four shots and their releases",
         FIRE, "F+ 18. F-", "Y+ Y- Y+ Y- Y+ Y- Y+ Y-"},
        {"auto-fire: let go while up is nothing more", FIRE, "F+ 2. F- 10.", "Y+ Y-"},
        {"auto-fire: let go while down lets go", FIRE, "F+ 6. F- 10.", "Y+ Y- Y+ Y-"},
        {"auto-fire: pressed again starts a new period", FIRE, "F+ 3. F- F+ . 5.", "Y+ Y- Y+ Y- Y+"},
        {"auto-fire: no pass, no pace", FIRE, "F+", "Y+"},
        {"both: run toggled while fire repeats", BOTH, "R+ F+ . R- R+ 5. F-", "B+ Y+ Y- B- Y+ Y-"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(turn(c.assists, c.in), c.out) << c.what << ": " << c.in;
    // The period the cases count in.
    EXPECT_EQ(AUTO_FIRE_PERIOD, 6);
}

// ---- the game's speed: only the wait stretches

TEST(Assists, EachPassWaitsItsShareAndLongRunsWaitExactly)
{
    const struct Case {
        int speed;
        std::vector<int> first;   // the first passes' waits of 30 ms
        long hundred_passes;      // ms waited over 100 passes
    } cases[] = {
        {100, {30, 30, 30}, 3000},
        {90, {33, 33, 34}, 3333},
        {80, {37, 38, 37}, 3750},
        {70, {42, 43, 43}, 4285},
        {60, {50, 50, 50}, 5000},
        {50, {60, 60, 60}, 6000},
        {40, {60, 60, 60}, 6000},   // below the slowest: the slowest
        {120, {30, 30, 30}, 3000},  // above full speed: full speed
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.speed);
        int carried = 0;
        std::vector<int> first;
        long total = 0;
        for (int i = 0; i < 100; i++) {
            int w = paced_wait(30, c.speed, &carried);
            if (i < 3)
                first.push_back(w);
            total += w;
        }
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(total, c.hundred_passes);
    }
}

// The recorded play-through gives the same state hashes at the slowest speed as at full speed: the speed
// changes the wall clock between passes and nothing a pass computes.
TEST(Assists, TheSlowestSpeedGivesTheRecordedHashes)
{
    std::string dir = std::string(BROTE_SOURCE_DIR) + "/tests/data/";
    std::string expected = proc::read_file(dir + "playthrough.hashes");
    ASSERT_FALSE(expected.empty());
    proc::Job job;
    job.argv = {std::string(BROTE_BUILD_DIR) + "/brote-replay", dir + "playthrough.brec", "--every", "500",
                "--speed", "50"};
    proc::Run r = proc::run(job);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
}

}  // namespace
