// A gamepad through SDL's own Linux joystick driver (a preloaded shim serves it), on whichever SDL 1.2 library
// is loaded: every control gives the handheld button the pad table names, and the pad alone plays the menu,
// the briefing and a walk in level 1.
#include <gtest/gtest.h>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>
#include "process.h"
#include "platform/platform.h"

namespace {

// sdl12-compat numbers itself 1.2.50 and up; the classic library ended at 1.2.15.
bool on_sdl12_compat()
{
    return SDL_Linked_Version()->patch >= 50;
}

// A handheld button going down (1) or up (0), as brote-input_echo prints it.
struct Took {
    int down;
    int button;
};

std::string echo_lines(const std::vector<Took> &took)
{
    std::string s;
    for (const Took &t : took)
        s += (t.down ? "down " : "up ") + std::to_string(t.button) + "\n";
    return s;
}

// The device file's name says which of the kernel's two interfaces the shim serves: event* the event
// device (what both libraries open first), js* the joystick device (what classic SDL 1.2 opens when the
// event devices cannot be read).
const char *const DEVICE_KINDS[] = {"event0", "js0"};

// Run a program with the pad playing `script`, until the pad has played every step and is told to stop.
proc::Run play_with_pad(const std::string &program, const std::string &device, const std::string &script)
{
    std::string scratch = proc::scratch_dir();
    std::string path = scratch + "/" + device;
    proc::write_file(path, script);
    proc::Job job;
    job.argv = {proc::build_dir() + "/" + program};
    job.env = {"LD_PRELOAD=" BROTE_FAKE_PAD, "SDL_JOYSTICK_DEVICE=" + path, "SDL_VIDEODRIVER=dummy",
               "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + scratch,
               // SDL2 passes joystick events on only to a window with the keyboard's focus, which the dummy
               // driver's window never has (classic SDL 1.2 reads the pad whatever has the focus).
               "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1"};
    job.cwd = proc::build_dir();
    job.ready = "fake pad: played to the end";
    job.stop = SIGTERM;
    proc::Run r = proc::run(job);
    proc::remove_tree(scratch);
    return r;
}

// What each control of the pad does in the game. The joystick device of classic SDL 1.2 reports the d-pad
// as two more axes (6 and 7), which the game does not read; everywhere else the d-pad is a hat.
struct ControlCase {
    const char *control;
    std::vector<const char *> steps;
    std::vector<Took> took;               // on the event device, and on SDL2's reading of either device
    bool hat;                             // the classic joystick device gives nothing for it
};

TEST(Gamepad, EachControlGivesItsHandheldButtonThroughSdlsDriver)
{
    const ControlCase cases[] = {
        {"A fires", {"press A", "release A"}, {{1, BTN_Y}, {0, BTN_Y}}, false},
        {"B runs", {"press B", "release B"}, {{1, BTN_B}, {0, BTN_B}}, false},
        {"START", {"press START", "release START"}, {{1, BTN_START}, {0, BTN_START}}, false},
        {"BACK pauses", {"press BACK", "release BACK"}, {{1, BTN_SELECT}, {0, BTN_SELECT}}, false},
        {"the shoulders set the volume", {"press LB", "press RB", "release LB", "release RB"},
         {{1, BTN_VOL_DOWN}, {1, BTN_VOL_UP}, {0, BTN_VOL_DOWN}, {0, BTN_VOL_UP}}, false},
        {"X, Y, GUIDE and the stick clicks",
         {"press X", "release X", "press Y", "release Y", "press GUIDE", "release GUIDE", "press LS", "release LS",
          "press RS", "release RS"},
         {}, false},
        {"the left stick", {"move X 32767", "move X 0", "move X -32768", "move X 0", "move Y 32767", "move Y 0",
                            "move Y -32768", "move Y 0"},
         {{1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_LEFT}, {0, BTN_LEFT}, {1, BTN_DOWN}, {0, BTN_DOWN}, {1, BTN_UP},
          {0, BTN_UP}},
         false},
        {"the stick from the dead zone to past it",
         {"move X 9000", "move X 16000", "move X 9000", "move Y -9000", "move Y -16000", "move Y 0"},
         {{1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_UP}, {0, BTN_UP}}, false},
        {"the stick held diagonally", {"move X 32767", "move Y 32767", "move X 0", "move Y 0"},
         {{1, BTN_RIGHT}, {1, BTN_DOWN}, {0, BTN_RIGHT}, {0, BTN_DOWN}}, false},
        {"the triggers and the right stick",
         {"move LT 255", "move LT 0", "move RT 255", "move RT 0", "move RX 32767", "move RX 0", "move RY -32768",
          "move RY 0"},
         {}, false},
        {"the d-pad", {"move HATX 1", "move HATX 0", "move HATX -1", "move HATX 0", "move HATY 1", "move HATY 0",
                       "move HATY -1", "move HATY 0"},
         {{1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_LEFT}, {0, BTN_LEFT}, {1, BTN_DOWN}, {0, BTN_DOWN}, {1, BTN_UP},
          {0, BTN_UP}},
         true},
        {"the d-pad held diagonally", {"move HATX -1", "move HATY -1", "move HATX 0", "move HATY 0"},
         {{1, BTN_LEFT}, {1, BTN_UP}, {0, BTN_LEFT}, {0, BTN_UP}}, true},
    };
    for (const char *device : DEVICE_KINDS) {
        // SDL2 reads a joystick device only in its own classic mode, and takes the first motion of each axis
        // there for the axis's rest (it skips the kernel's report of where the axes stand): the event device
        // is what SDL2 opens, so that is the one it is tested with.
        bool joystick_device = device[0] == 'j';
        if (joystick_device && on_sdl12_compat())
            continue;
        SCOPED_TRACE(device);
        // One run plays every case; the idle rounds between them let SDL's queue run empty, and the last
        // ones let the game take every event before the pad says it has played to the end.
        std::string script = "idle 30\n", expected;
        for (const ControlCase &c : cases) {
            for (const char *step : c.steps)
                script += std::string(step) + "\n";
            script += "idle 3\n";
            if (!(c.hat && joystick_device && !on_sdl12_compat()))
                expected += echo_lines(c.took);
        }
        script += "idle 30\n";
        proc::Run r = play_with_pad("brote-input_echo", device, script);
        ASSERT_TRUE(r.ended && r.ready) << proc::describe(r);
        EXPECT_EQ(r.signal, SIGTERM) << proc::describe(r);
        // The window's size comes first and the pad's own line last; between them, every button taken.
        std::string out = r.out;
        size_t from = out.find('\n') + 1, to = out.find("fake pad: played to the end");
        EXPECT_EQ(out.substr(from, to - from), expected) << proc::describe(r);
    }
}

// The places brote-trace printed for the passes of play, in order.
struct Place {
    int pass, level, x, y;
};

std::vector<Place> places(const std::string &out)
{
    std::vector<Place> p;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        Place pl;
        if (sscanf(line.c_str(), "pass %d: level %d, player at %d %d", &pl.pass, &pl.level, &pl.x, &pl.y) == 4)
            p.push_back(pl);
    }
    return p;
}

TEST(Gamepad, PlaysTheMenuTheBriefingAndAWalkInLevelOne)
{
    // The menu: the d-pad takes the marker down to the help and back up to play, START picks it; A (the
    // handheld's Y) closes the briefing; in level 1 the stick walks right, then the d-pad walks down.
    const char *script =
        "idle 40\n"
        "move HATY 1\nmove HATY 0\nidle 10\n"
        "move HATY -1\nmove HATY 0\nidle 10\n"
        "press START\nrelease START\nidle 40\n"
        "press A\nrelease A\nidle 40\n"
        "move X 32767\nidle 12\nmove X 0\nidle 10\n"
        "move HATY 1\nidle 12\nmove HATY 0\nidle 40\n";
    proc::Run r = play_with_pad("brote-trace", "event0", script);
    ASSERT_TRUE(r.ended && r.ready) << proc::describe(r);
    size_t menu = r.out.find("menu: play\n"), briefing = r.out.find("briefing of level 1: closed\n");
    ASSERT_NE(menu, std::string::npos) << proc::describe(r);
    ASSERT_NE(briefing, std::string::npos) << proc::describe(r);
    EXPECT_LT(menu, briefing) << proc::describe(r);
    EXPECT_EQ(r.out.find("menu: help"), std::string::npos) << proc::describe(r);

    // The first place is where level 1 starts; the walk goes right (x grows, y stays), then down (y grows,
    // x stays), and the player stops when the pad lets go.
    std::vector<Place> p = places(r.out);
    ASSERT_GE(p.size(), 3u) << proc::describe(r);
    size_t turn = 1;
    while (turn < p.size() && p[turn].y == p[0].y)
        turn++;
    ASSERT_GT(turn, 1u) << "no step right\n" << proc::describe(r);
    ASSERT_LT(turn, p.size()) << "no step down\n" << proc::describe(r);
    for (size_t i = 0; i < p.size(); i++) {
        SCOPED_TRACE("place " + std::to_string(i));
        EXPECT_EQ(p[i].level, 1);
        if (i > 0 && i < turn) {
            EXPECT_GT(p[i].x, p[i - 1].x);
        }
        if (i >= turn) {
            EXPECT_EQ(p[i].x, p[turn - 1].x);
            EXPECT_GT(p[i].y, p[i - 1].y);
        }
    }
    // Each was held for a dozen rounds of SDL's reading, and every pass reads at least once: had a release
    // been lost, the player would have walked on until the pad stopped the program.
    EXPECT_LE(turn - 1, 14u) << proc::describe(r);
    EXPECT_LE(p.size() - turn, 14u) << proc::describe(r);
}

}  // namespace
