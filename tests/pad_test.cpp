// Gamepads through SDL's own Linux joystick driver (a preloaded shim serves them as their kernel drivers
// present them), on whichever SDL 1.2 library is loaded: every control gives the handheld button the pad
// table names; an X-Box 360, a PS4 and a Switch Pro pad give the same actions; the pad alone plays the menu,
// the options screen, the briefing and a walk in level 1, also when it is plugged in after the start; and
// pulling it out during play pauses the game.
#include <gtest/gtest.h>
#include <csignal>
#include <cstdio>
#include <fstream>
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
// `extra` adds to the environment (FAKE_PAD, FAKE_PAD_ABSENT, FAKE_PAD_NO_WATCH); `conf`, when given, is the settings file the
// program finds, and receives what it holds afterwards.
proc::Run play_with_pad(const std::string &program, const std::string &device, const std::string &script,
                        const std::vector<std::string> &extra = {}, std::string *conf = nullptr)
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
               "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1",
               // The player's own choices of SDL2's pad layout, were they set where the tests run.
               "SDL12COMPAT_USE_GAME_CONTROLLERS", "SDL_GAMECONTROLLER_USE_BUTTON_LABELS"};
    for (const std::string &e : extra)
        job.env.push_back(e);
    job.cwd = proc::build_dir();
    job.ready = "fake pad: played to the end";
    job.stop = SIGTERM;
    proc::Run r = proc::run(job);
    if (conf) {
        std::ifstream f(scratch + "/brote/brote.conf");
        std::stringstream ss;
        ss << f.rdbuf();
        *conf = ss.str();
    }
    proc::remove_tree(scratch);
    return r;
}

// What each control of the pad does in the game. The joystick device of classic SDL 1.2 reports the d-pad
// as two more axes (6 and 7), which the game reads as the hat it is everywhere else.
struct ControlCase {
    const char *control;
    std::vector<const char *> steps;
    std::vector<Took> took;               // on the event device, and on SDL2's reading of either device
};

TEST(Gamepad, EachControlGivesItsHandheldButtonThroughSdlsDriver)
{
    const ControlCase cases[] = {
        {"A fires", {"press A", "release A"}, {{1, BTN_Y}, {0, BTN_Y}}},
        {"B runs", {"press B", "release B"}, {{1, BTN_B}, {0, BTN_B}}},
        {"START", {"press START", "release START"}, {{1, BTN_START}, {0, BTN_START}}},
        {"BACK pauses", {"press BACK", "release BACK"}, {{1, BTN_SELECT}, {0, BTN_SELECT}}},
        {"the shoulders set the volume", {"press LB", "press RB", "release LB", "release RB"},
         {{1, BTN_VOL_DOWN}, {1, BTN_VOL_UP}, {0, BTN_VOL_DOWN}, {0, BTN_VOL_UP}}},
        {"X, Y, GUIDE and the stick clicks",
         {"press X", "release X", "press Y", "release Y", "press GUIDE", "release GUIDE", "press LS", "release LS",
          "press RS", "release RS"},
         {}},
        {"the left stick", {"move X 32767", "move X 0", "move X -32768", "move X 0", "move Y 32767", "move Y 0",
                            "move Y -32768", "move Y 0"},
         {{1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_LEFT}, {0, BTN_LEFT}, {1, BTN_DOWN}, {0, BTN_DOWN}, {1, BTN_UP},
          {0, BTN_UP}}},
        {"the stick from the dead zone to past it",
         {"move X 9000", "move X 16000", "move X 9000", "move Y -9000", "move Y -16000", "move Y 0"},
         {{1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_UP}, {0, BTN_UP}}},
        {"the stick held diagonally", {"move X 32767", "move Y 32767", "move X 0", "move Y 0"},
         {{1, BTN_RIGHT}, {1, BTN_DOWN}, {0, BTN_RIGHT}, {0, BTN_DOWN}}},
        {"the triggers and the right stick",
         {"move LT 255", "move LT 0", "move RT 255", "move RT 0", "move RX 32767", "move RX 0", "move RY -32768",
          "move RY 0"},
         {}},
        {"the d-pad", {"move HATX 1", "move HATX 0", "move HATX -1", "move HATX 0", "move HATY 1", "move HATY 0",
                       "move HATY -1", "move HATY 0"},
         {{1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_LEFT}, {0, BTN_LEFT}, {1, BTN_DOWN}, {0, BTN_DOWN}, {1, BTN_UP},
          {0, BTN_UP}}},
        {"the d-pad held diagonally", {"move HATX -1", "move HATY -1", "move HATX 0", "move HATY 0"},
         {{1, BTN_LEFT}, {1, BTN_UP}, {0, BTN_LEFT}, {0, BTN_UP}}},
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

// The three pads' names for the controls at the same places, as their kernel drivers give them.
struct PadNames {
    const char *model;
    const char *south, *east, *north, *west, *select, *start, *left_shoulder, *right_shoulder, *home;
    const char *left_trigger;   // an axis on the X-Box and PS4 pads, a button on the Switch Pro pad
    int stick_min, stick_rest, stick_max;
};
const PadNames PADS[] = {
    {"xbox360", "A", "B", "Y", "X", "BACK", "START", "LB", "RB", "GUIDE", "move LT 255", -32768, 0, 32767},
    {"ps4", "CROSS", "CIRCLE", "TRIANGLE", "SQUARE", "SHARE", "OPTIONS", "L1", "R1", "PS", "move L2 255", 0, 128, 255},
    {"switchpro", "B", "A", "X", "Y", "MINUS", "PLUS", "L", "R", "HOME", "press ZL", -32767, 0, 32767},
};

TEST(Gamepad, AnXBoxAPlayStationAndASwitchProPadGiveTheSameActions)
{
    for (const PadNames &p : PADS) {
        SCOPED_TRACE(p.model);
        auto tap = [](const char *b) { return std::string("press ") + b + "\nrelease " + b + "\nidle 2\n"; };
        auto stick = [](const char *axis, int v) { return std::string("move ") + axis + " " + std::to_string(v) + "\n"; };
        std::string script = "idle 30\n" + tap(p.south) + tap(p.east) + tap(p.select) + tap(p.start) +
                             tap(p.left_shoulder) + tap(p.right_shoulder) + tap(p.north) + tap(p.west) +
                             tap(p.home) + p.left_trigger + "\nidle 2\n" +
                             stick("X", p.stick_max) + stick("X", p.stick_rest) + stick("Y", p.stick_min) +
                             stick("Y", p.stick_rest) + "move HATX -1\nmove HATX 0\nmove HATY 1\nmove HATY 0\nidle 30\n";
        const std::vector<Took> same = {
            {1, BTN_Y}, {0, BTN_Y}, {1, BTN_B}, {0, BTN_B}, {1, BTN_SELECT}, {0, BTN_SELECT}, {1, BTN_START},
            {0, BTN_START}, {1, BTN_VOL_DOWN}, {0, BTN_VOL_DOWN}, {1, BTN_VOL_UP}, {0, BTN_VOL_UP},
            {1, BTN_RIGHT}, {0, BTN_RIGHT}, {1, BTN_UP}, {0, BTN_UP}};
        const std::vector<Took> dpad = {{1, BTN_LEFT}, {0, BTN_LEFT}, {1, BTN_DOWN}, {0, BTN_DOWN}};
        for (const char *device : DEVICE_KINDS) {
            SCOPED_TRACE(device);
            proc::Run r = play_with_pad("brote-input_echo", device, script, {std::string("FAKE_PAD=") + p.model});
            ASSERT_TRUE(r.ended && r.ready) << proc::describe(r);
            std::string out = r.out;
            size_t from = out.find('\n') + 1, to = out.find("fake pad: played to the end");
            EXPECT_EQ(out.substr(from, to - from), echo_lines(same) + echo_lines(dpad))
                << proc::describe(r);
        }
    }
}

// The script of a game the pad plays alone from the menu: START, the briefing closed with the fire
// button (south), a walk to the right with the stick.
std::string menu_to_a_walk(const PadNames &p)
{
    return std::string("press ") + p.start + "\nrelease " + p.start + "\nidle 40\n" + "press " + p.south +
           "\nrelease " + p.south + "\nidle 40\n" + "move X " + std::to_string(p.stick_max) + "\nidle 12\nmove X " +
           std::to_string(p.stick_rest) + "\nidle 20\n";
}

// How many passes moved the player right in level 1, as brote-trace printed them.
int steps_right(const std::vector<Place> &p)
{
    int n = 0;
    for (size_t i = 1; i < p.size(); i++)
        n += p[i].level == 1 && p[i].x > p[i - 1].x && p[i].y == p[i - 1].y;
    return n;
}

// How many times the program opened the pad's device while it was unplugged, as the shim tells at the end.
int opens_while_unplugged(const std::string &out)
{
    int n = -1;
    size_t at = out.find("fake pad: played to the end\nfake pad: ");
    if (at != std::string::npos)
        sscanf(out.c_str() + at, "fake pad: played to the end\nfake pad: %d opens while unplugged", &n);
    return n;
}

TEST(Gamepad, APadPluggedInAfterTheStartPlays)
{
    // The pad is not there when the game starts; it comes some tenths of a second later. Where the system
    // gives a watch, the game hears of it through the watch on its device's folder and looks only then: it
    // opens the device no more often while the pad is out for longer. Where the system refuses a watch, the
    // game looks once a second and finds it at a later look.
    struct LateCase {
        const char *how;
        const char *absent;      // FAKE_PAD_ABSENT: tenths of a second out
        const char *watch;       // FAKE_PAD_NO_WATCH
    };
    const LateCase cases[] = {
        {"watched, out 1.5 s", "FAKE_PAD_ABSENT=15", "FAKE_PAD_NO_WATCH=0"},
        {"watched, out 3.5 s", "FAKE_PAD_ABSENT=35", "FAKE_PAD_NO_WATCH=0"},
        {"no watch to be had, out 1.5 s", "FAKE_PAD_ABSENT=15", "FAKE_PAD_NO_WATCH=1"},
    };
    const PadNames &p = PADS[1];
    int opens[3];
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(cases[i].how);
        proc::Run r = play_with_pad("brote-trace", "event0", "idle 30\n" + menu_to_a_walk(p),
                                    {std::string("FAKE_PAD=") + p.model, cases[i].absent, cases[i].watch});
        ASSERT_TRUE(r.ended && r.ready) << proc::describe(r);
        EXPECT_NE(r.out.find("menu: play\nbriefing of level 1: closed\n"), std::string::npos) << proc::describe(r);
        EXPECT_GT(steps_right(places(r.out)), 3) << proc::describe(r);
        opens[i] = opens_while_unplugged(r.out);
        EXPECT_GE(opens[i], 1) << "SDL looks for the pad at start-up\n" << proc::describe(r);
    }
    EXPECT_EQ(opens[0], opens[1]) << "a look for the pad with nothing plugged in";
}

TEST(Gamepad, PullingThePadOutDuringPlayPauses)
{
    // The stick is held right when the pad goes; it comes back 1.5 s later, and the watch tells the game. BACK then closes the pause
    // screen the loss opened, and the stick walks again. Had the loss not paused, BACK would open the pause
    // screen instead and the last walk would not happen; had it not let go of the stick, the player would
    // walk on through the loss.
    const PadNames &p = PADS[2];
    std::string script = std::string("idle 30\n") + "press " + p.start + "\nrelease " + p.start + "\nidle 40\n" +
                         "press " + p.south + "\nrelease " + p.south + "\nidle 40\n" + "move X 32767\nidle 8\n" +
                         "unplug 15\nidle 30\npress " + p.select + "\nrelease " + p.select + "\nidle 20\n" +
                         "move X 32767\nidle 8\nmove X 0\nidle 20\n";
    proc::Run r = play_with_pad("brote-trace", "event0", script, {std::string("FAKE_PAD=") + p.model});
    ASSERT_TRUE(r.ended && r.ready) << proc::describe(r);
    std::vector<Place> places_seen = places(r.out);
    // Two walks, apart: the passes of the first end when the pad goes, the second's start after BACK.
    int walks = 0;
    for (size_t i = 1; i < places_seen.size(); i++)
        walks += places_seen[i].x > places_seen[i - 1].x && places_seen[i].pass > places_seen[i - 1].pass + 1;
    EXPECT_GE(steps_right(places_seen), 4) << proc::describe(r);
    EXPECT_EQ(walks, 1) << "the walk after the pause is a second one\n" << proc::describe(r);
    EXPECT_LE(steps_right(places_seen), 8 + 8 + 4) << proc::describe(r);
}

TEST(Gamepad, DrivesTheOptionsScreenAndAGameIntoLevelOne)
{
    for (const PadNames &p : PADS) {
        SCOPED_TRACE(p.model);
        auto tap = [](const char *b) { return std::string("press ") + b + "\nrelease " + b + "\nidle 4\n"; };
        const char *down = "move HATY 1\nmove HATY 0\nidle 4\n", *left = "move HATX -1\nmove HATX 0\nidle 4\n",
                   *right = "move HATX 1\nmove HATX 0\nidle 4\n";
        // BACK opens the options; the effects (below the language and the music) two steps down; the controls page; the fire row's pad cell
        // takes the top face button; BACK twice to the menu; then a game, its briefing closed with that
        // button, and a walk.
        std::string script = std::string("idle 30\n") + tap(p.select) + down + down + left + left + down + down + down +
                             tap(p.south) + down + down + down + down + right + right + tap(p.south) +
                             tap(p.north) + tap(p.select) + tap(p.select) + "idle 10\n" + tap(p.start) +
                             "idle 30\n" + tap(p.north) + "idle 30\nmove X " + std::to_string(p.stick_max) +
                             "\nidle 12\nmove X " + std::to_string(p.stick_rest) + "\nidle 20\n";
        std::string conf;
        proc::Run r = play_with_pad("brote-trace", "event0", script, {std::string("FAKE_PAD=") + p.model}, &conf);
        ASSERT_TRUE(r.ended && r.ready) << proc::describe(r);
        EXPECT_NE(r.out.find("menu: play\nbriefing of level 1: closed\n"), std::string::npos) << proc::describe(r);
        EXPECT_GT(steps_right(places(r.out)), 3) << proc::describe(r);
        EXPECT_NE(conf.find("effects_volume = 8\n"), std::string::npos) << conf;
        // The top face button is 3 in the one layout, but for the X-Box pad on the classic library: its
        // driver gives its top button the kernel's BTN_WEST code (and its left one BTN_NORTH), which SDL2's
        // database sets right on sdl12-compat.
        bool xpad_codes = !on_sdl12_compat() && std::string(p.model) == "xbox360";
        const char *fire = xpad_codes ? "pad.fire = 2\n" : "pad.fire = 3\n";
        EXPECT_NE(conf.find(fire), std::string::npos) << conf;
    }
}

}  // namespace
