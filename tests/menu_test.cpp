// The main menu: marker moves without wrap-around, presses queued behind START, kills cleared.
#include <gtest/gtest.h>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"

namespace {

// A scripted input: a button tapped, pressed only or released only, or a quit event.
enum Kind { TAP, DOWN_ONLY, UP_ONLY, QUIT };
// One scripted event; `button` is only read for the three button kinds, so QUIT cases pass 0.
struct Input {
    Kind kind;
    int button;
};

// A named script with the value run_main_menu must return after it; `choice` also indexes
// ROW_OF_CHOICE to find the row where the marker must be drawn.
struct MenuCase {
    const char *name;
    std::vector<Input> script;
    int choice;
};

// Marker rows from the top: play, help, exit.
const int ROW_Y[3] = {135, 162, 190};
// Maps a menu result to its row in ROW_Y, so a MENU_QUIT result expects the marker on row 2 (y
// 190), the bottom one.
const int ROW_OF_CHOICE[3] = {2, 1, 0};   // indexed by MENU_QUIT, MENU_HELP, MENU_PLAY

class Menu : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
    }
    // Turns a script into harness events in script order; any kind other than TAP, DOWN_ONLY or
    // UP_ONLY becomes a quit event.
    void queue(const std::vector<Input> &script)
    {
        for (const Input &in : script) {
            if (in.kind == TAP)
                harness::tap(in.button);
            else if (in.kind == DOWN_ONLY)
                harness::press(in.button);
            else if (in.kind == UP_ONLY)
                harness::release(in.button);
            else
                harness::quit_event();
        }
    }
    // The rows whose 14x11 marker area differs from the bare menu picture.
    std::vector<int> rows_with_marker()
    {
        // Keeps a copy of what the menu drew, then paints the bare menu picture over the screen so
        // each row can be compared against it.
        SDL_Surface *shown = SDL_ConvertSurface(screen, screen->format, 0);
        Sprite bg = {};
        load_image(&bg, IMG_MENU.data, IMG_MENU.size, NO_KEY);
        draw_image(&bg, 0, 0);
        std::vector<int> rows;
        for (int r = 0; r < 3; r++) {
            int differs = 0;
            // Each row's block spans x 115 to 128 and 11 lines from ROW_Y, so row 1 covers y 162
            // to 172.
            for (int y = ROW_Y[r]; y < ROW_Y[r] + 11; y++)
                for (int x = 115; x < 115 + 14; x++)
                    differs += harness::pixel_at(shown, x, y) != harness::pixel_at(screen, x, y);
            if (differs)
                rows.push_back(r);
        }
        // Puts the drawn frame back so later checks and screenshots see the menu as it was left.
        SDL_BlitSurface(shown, nullptr, screen, nullptr);
        SDL_FreeSurface(shown);
        free_image(&bg);
        return rows;
    }
};

TEST_F(Menu, MovesConfirmsAndClearsKills)
{
    // Presses queued after START still count: "queued behind start" returns MENU_HELP, and "two
    // behind start" moves twice to MENU_QUIT.
    const MenuCase cases[] = {
        {"start at once", {{TAP, BTN_START}}, MENU_PLAY},
        {"down", {{TAP, BTN_DOWN}, {TAP, BTN_START}}, MENU_HELP},
        {"down down", {{TAP, BTN_DOWN}, {TAP, BTN_DOWN}, {TAP, BTN_START}}, MENU_QUIT},
        {"no wrap at the bottom", {{TAP, BTN_DOWN}, {TAP, BTN_DOWN}, {TAP, BTN_DOWN}, {TAP, BTN_START}}, MENU_QUIT},
        {"no wrap at the top", {{TAP, BTN_UP}, {TAP, BTN_START}}, MENU_PLAY},
        {"down up", {{TAP, BTN_DOWN}, {TAP, BTN_DOWN}, {TAP, BTN_UP}, {TAP, BTN_START}}, MENU_HELP},
        {"up from help", {{TAP, BTN_DOWN}, {TAP, BTN_UP}, {TAP, BTN_UP}, {TAP, BTN_START}}, MENU_PLAY},
        {"other buttons", {{TAP, BTN_LEFT}, {TAP, BTN_RIGHT}, {TAP, BTN_Y}, {TAP, BTN_B}, {TAP, BTN_VOL_UP},
                           {TAP, BTN_START}}, MENU_PLAY},
        // Off the handheld SELECT opens the options (their own screen, left with SELECT); the menu's
        // selection and its three entries are as they were.
        {"SELECT and back", {{TAP, BTN_DOWN}, {TAP, BTN_SELECT}, {TAP, BTN_DOWN}, {TAP, BTN_SELECT}, {TAP, BTN_DOWN},
                             {TAP, BTN_START}}, MENU_QUIT},
        {"releases and quit events", {{UP_ONLY, BTN_DOWN}, {QUIT, 0}, {UP_ONLY, BTN_DOWN}, {DOWN_ONLY, BTN_START}},
         MENU_PLAY},
        {"queued behind start", {{DOWN_ONLY, BTN_START}, {DOWN_ONLY, BTN_DOWN}}, MENU_HELP},
        {"two behind start", {{TAP, BTN_START}, {TAP, BTN_DOWN}, {TAP, BTN_DOWN}}, MENU_QUIT},
        {"start twice", {{TAP, BTN_DOWN}, {TAP, BTN_START}, {TAP, BTN_UP}, {TAP, BTN_START}}, MENU_PLAY},
    };
    // Each case starts from an empty queue with kills set to 17, so reading 0 afterwards shows the
    // menu cleared the count.
    for (const MenuCase &c : cases) {
        harness::reset_input();
        queue(c.script);
        kills = 17;
        int got = run_main_menu();
        EXPECT_EQ(got, c.choice) << c.name;
        EXPECT_EQ(kills, 0) << c.name;
        EXPECT_EQ(harness::events_left(), 0) << c.name << ": the menu closes only on an empty queue";
        // Exactly one row may differ from the bare picture: the chosen entry's row.
        EXPECT_EQ(rows_with_marker(), std::vector<int>{ROW_OF_CHOICE[c.choice]}) << c.name;
    }
}

// Two DOWNs then START give MENU_QUIT, yet a second call with only START gives MENU_PLAY, so the
// marker does not carry over between calls.
TEST_F(Menu, EveryCallStartsAtPlay)
{
    harness::tap(BTN_DOWN);
    harness::tap(BTN_DOWN);
    harness::tap(BTN_START);
    ASSERT_EQ(run_main_menu(), MENU_QUIT);
    harness::tap(BTN_START);
    EXPECT_EQ(run_main_menu(), MENU_PLAY);
}

TEST_F(Menu, Screenshots)
{
    harness::tap(BTN_START);
    run_main_menu();
    // Only the first save is checked; an empty path means no picture was written.
    std::string path = harness::save_screen("menu");
    EXPECT_FALSE(path.empty());
    harness::tap(BTN_DOWN);
    harness::tap(BTN_START);
    run_main_menu();
    harness::save_screen("menu_help_selected");
}

}  // namespace
