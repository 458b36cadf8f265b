// The assists of the desktop and the browser: the toggles as sequences of the player's presses in and the
// buttons the game reads out; a game played by keys with the toggles on, whose recording replays with them
// off; the settings lines that keep them; the game's speed stretching only the wait
// (each pass's wait, and the same state hashes at any speed); the briefing that tells a slower game; the
// options' page that sets them; and the window that pauses the game when it loses the keyboard.
#include <gtest/gtest.h>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>
#include "harness.h"
#include "process.h"
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"
#include "texts.h"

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

// ---- a recording of a game played with the toggles

// A short game by the player's own keys, pushed into SDL's queue as the window system would: START in the
// menu, fire at the briefing; in play right held, run pressed twice (a toggle's on and off), fire held for
// a long run of passes, START to give up; fire at the game over and the menu's exit entry. The screens take
// their keys once they have polled an empty queue three times, as the recordings' short game does.
struct KeyAt {
    int pass;
    SDLKey key;
    bool down;
};
const KeyAt PLAYED_KEYS[] = {
    {2, SDLK_RIGHT, true}, {3, SDLK_LSHIFT, true}, {4, SDLK_LSHIFT, false}, {10, SDLK_SPACE, true},
    {40, SDLK_SPACE, false}, {45, SDLK_LSHIFT, true}, {46, SDLK_LSHIFT, false}, {50, SDLK_RIGHT, false},
    {60, SDLK_RETURN, true}, {60, SDLK_RETURN, false},
};
std::deque<std::vector<SDLKey>> screen_keys;
int key_passes, key_empties;

void push_key(SDLKey key, bool down)
{
    SDL_Event ev = harness::key_event(key, down);
    SDL_PushEvent(&ev);
}

void keyed_game_frame()
{
    key_empties = 0;
    key_passes++;
    for (const KeyAt &k : PLAYED_KEYS)
        if (k.pass == key_passes)
            push_key(k.key, k.down);
}

int keyed_game_event(SDL_Event *)
{
    if (++key_empties >= 3 && !screen_keys.empty()) {
        key_empties = 0;
        for (SDLKey k : screen_keys.front()) {
            push_key(k, true);
            push_key(k, false);
        }
        screen_keys.pop_front();
    }
    return 0;   // every press comes from SDL's queue, through the keys in force and the assists
}

const InputSource keyed_game = {keyed_game_frame, keyed_game_event};

void left_the_recording()
{
    throw std::runtime_error("the game left the recording");
}

// Play the keyed game from a fresh start with these toggles, recording it when a path is given; the state
// at its end.
unsigned play_keyed_game(int run, int fire, const std::string &record_to)
{
    screen_keys = {{SDLK_RETURN}, {SDLK_SPACE}, {SDLK_SPACE}, {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN}};
    key_passes = key_empties = 0;
    harness::reset_input();
    harness::fresh_start();
    toggle_run = run;
    auto_fire = fire;
    if (record_to.empty()) {
        set_input_source(&keyed_game);
    } else {
        EXPECT_EQ(record_start(&keyed_game, record_to.c_str()), 0);
    }
    run_main_cycle();
    if (!record_to.empty()) {
        EXPECT_EQ(record_finish(), 0);
    }
    toggle_run = auto_fire = 0;
    EXPECT_TRUE(screen_keys.empty()) << "the keyed game did not reach the menu's exit";
    return game_state_hash();
}

// A game played with run toggled and fire repeating keeps in its recording the buttons the game read, so
// it replays to the same state with both toggles off; the toggles changed the game (the same keys without
// them end elsewhere), so the recording holds what they made of the keys and not the keys themselves.
TEST(Assists, AGamePlayedWithTheTogglesReplaysWithoutThem)
{
    harness::init();
    std::string dir = proc::scratch_dir(), path = dir + "/toggles.brec";
    unsigned with_toggles = play_keyed_game(1, 1, path);
    EXPECT_EQ(key_passes, 60) << "the keyed game gave up before its last key";
    unsigned without = play_keyed_game(0, 0, "");
    EXPECT_NE(with_toggles, without) << "the toggles changed nothing in the keyed game";

    harness::reset_input();
    harness::fresh_start();
    ASSERT_EQ(replay_start(path.c_str()), 0) << replay_problem();
    set_replay_lost_hook(left_the_recording);
    run_main_cycle();
    set_replay_lost_hook(nullptr);
    EXPECT_TRUE(replay_finished());
    EXPECT_EQ(game_state_hash(), with_toggles);
    harness::reset_input();
    proc::remove_tree(dir);
}

// ---- kept with the settings

TEST(Assists, SettingsLinesAcceptedAndRefused)
{
    const struct Case {
        const char *line;
        int speed, run, fire;
        const char *warning;   // part of the one warning line; nullptr: silent
    } cases[] = {
        {"game_speed = 70", 70, 0, 0, nullptr},
        {"game_speed = 50", 50, 0, 0, nullptr},
        {"game_speed = 100", 100, 0, 0, nullptr},
        {"toggle_run = yes", 100, 1, 0, nullptr},
        {"toggle_run = on", 100, 1, 0, nullptr},
        {"auto_fire = yes", 100, 0, 1, nullptr},
        {"auto_fire = no", 100, 0, 0, nullptr},
        {"game_speed = 75", 100, 0, 0, "game_speed = 75"},
        {"game_speed = 40", 100, 0, 0, "game_speed = 40"},
        {"game_speed = 110", 100, 0, 0, "game_speed = 110"},
        {"game_speed = slow", 100, 0, 0, "game_speed = slow"},
        {"toggle_run = maybe", 100, 0, 0, "toggle_run = maybe"},
        {"auto_fire = 2", 100, 0, 0, "auto_fire = 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The line sits between good ones, which still count whatever becomes of it.
        std::string text = std::string("music_volume = 3\n") + c.line + "\neffects_volume = 4\n";
        Settings s;
        testing::internal::CaptureStderr();
        EXPECT_EQ(parse_settings_text(&text[0], &s, "here"), 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.game_speed, c.speed);
        EXPECT_EQ(s.toggle_run, c.run);
        EXPECT_EQ(s.auto_fire, c.fire);
        EXPECT_EQ(s.music, 3);
        EXPECT_EQ(s.effects, 4);
        if (!c.warning) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find(c.warning), std::string::npos) << err;
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
    }
    // What is written reads back as it was.
    Settings chosen = DEFAULT_SETTINGS, back;
    chosen.game_speed = 60;
    chosen.toggle_run = 1;
    chosen.auto_fire = 1;
    char text[SETTINGS_TEXT_MAX];
    ASSERT_GT(format_settings(&chosen, text, sizeof text), 0);
    ASSERT_EQ(parse_settings_text(text, &back, "written"), 0);
    EXPECT_EQ(back.game_speed, 60);
    EXPECT_EQ(back.toggle_run, 1);
    EXPECT_EQ(back.auto_fire, 1);
}

// ---- the briefing tells a slower game, and only then

TEST(Assists, TheBriefingSaysASlowerSpeedUnderTheStory)
{
    harness::init();
    char line[40];
    game_speed = SPEED_FULL;
    EXPECT_EQ(briefing_speed_line(line, sizeof line), 0) << "full speed shows the briefing as it was";
    game_speed = SPEED_SLOWEST;
    int saved = language, high = TTF_FontHeight(font_small);
    for (int lang = 0; lang < NUM_LANGUAGES; lang++) {
        language = lang;
        ASSERT_EQ(briefing_speed_line(line, sizeof line), 1);
        EXPECT_NE(std::string(line).find("50"), std::string::npos) << line;
        int w = 0;
        ASSERT_EQ(TTF_SizeText(font_small, line, &w, nullptr), 0);
        SCOPED_TRACE(std::string(language_codes[lang]) + ": \"" + line + "\"");
        EXPECT_LE(briefing_line_y[2] + high, BRIEFING_SPEED_Y + 2) << "runs into the story's last line";
        EXPECT_LE(BRIEFING_SPEED_Y + high, 240 + 2) << "leaves the screen";
        EXPECT_LT(BRIEFING_SPEED_X + w, BRIEFING_NUMBERS_X - 14) << "runs into the numbers' marks";
    }
    language = saved;
    game_speed = SPEED_FULL;
}

// ---- the mark on the best scores

// How many pixels of a box of the screen differ from its top left one: 0 for a box where nothing is drawn.
int drawn_in(int x0, int y0, int x1, int y1)
{
    Uint32 ground = harness::pixel_at(screen, x0, y0);
    int n = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            n += harness::pixel_at(screen, x, y) != ground;
    return n;
}

TEST(Assists, AGamePlayedWithAnyIsMarkedOnTheTableAndItsFootSaysWhy)
{
    harness::init();
    enum { NAME_X = 42, FIRST_ROW_Y = 44, FOOT_Y = 195 };   // the table's places (scores_screen.cpp)
    int name_w = 0;
    TTF_SizeText(font_small, "ANA", &name_w, nullptr);
    for (int32_t assists : {0, (int)ASSIST_SPEED, (int)ASSIST_TOGGLE_RUN, (int)(ASSIST_AUTO_FIRE | ASSIST_SPEED)}) {
        SCOPED_TRACE(assists);
        best_scores = ScoreTable{};
        ScoreRow r = {"ANA", 15230, 8, 1, 1, "2026-12-17T08:01:02Z", assists};
        ASSERT_EQ(insert_score(&best_scores, &r), 0);
        harness::reset_input();
        harness::press_when_waiting(BTN_Y, 1);
        run_scores_screen(0);
        int sign = drawn_in(NAME_X + name_w + 1, FIRST_ROW_Y + 1, NAME_X + name_w + 8, FIRST_ROW_Y + 11);
        int foot = drawn_in(20, FOOT_Y, 300, FOOT_Y + 11);
        EXPECT_EQ(sign > 0, assists != 0) << "the sign beside the name";
        EXPECT_EQ(foot > 0, assists != 0) << "the foot that says what it means";
    }
    best_scores = ScoreTable{};
    harness::reset_input();
}

// ---- the window that loses the keyboard during play

// Push an event of the window's focus into SDL's own queue, as the window system would.
void focus(Uint8 state, int gained)
{
    SDL_Event ev = {};
    ev.type = SDL_ACTIVEEVENT;
    ev.active.type = SDL_ACTIVEEVENT;
    ev.active.gain = (Uint8)gained;
    ev.active.state = state;
    SDL_PushEvent(&ev);
}

TEST(Assists, TheWindowLosingTheKeyboardInPlayPauses)
{
    const struct Case {
        const char *what;
        Uint8 state;
        int back_after;   // passes until the focus comes back; -1: it does not
        bool paused;
    } cases[] = {
        {"the keyboard lost", SDL_APPINPUTFOCUS, -1, true},
        {"the window hidden with the keyboard", SDL_APPACTIVE | SDL_APPINPUTFOCUS, -1, true},
        {"lost and back at once, as a fullscreen switch does", SDL_APPINPUTFOCUS, 0, false},
        {"lost and back three passes on", SDL_APPINPUTFOCUS, 3, false},
        {"the mouse lost, the keyboard kept", SDL_APPMOUSEFOCUS, -1, false},
    };
    harness::init();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        harness::reset_input();
        reset_game_state();
        harness::tap(BTN_Y);
        start_level(1);
        harness::press_when_waiting(BTN_SELECT, 1);   // what leaves the pause screen, if it comes
        harness::at_pass(2, [&] {
            focus(c.state, 0);
            if (c.back_after == 0)
                focus(c.state, 1);
        });
        if (c.back_after > 0)
            harness::at_pass(2 + c.back_after, [&] { focus(c.state, 1); });
        harness::at_pass(40, [] { harness::quit_event(); });
        run_game_loop();
        EXPECT_EQ(harness::waits_left() == 0, c.paused);
    }
    harness::reset_input();
}

}  // namespace
