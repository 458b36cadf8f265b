// Level starts: a whole play-through 1 to 8 with its briefings, numbers, sets, geometry, layouts and
// per-level changes; the wait for Y; restarts after a quit; and no leaks over repeated play-throughs.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"

namespace {

// Serve `first`, then check the waiting briefing with `check`, then, after a while, press Y.
void wait_then_y(const std::vector<SDL_Event> &first, std::function<void()> check)
{
    // The Y event carries state 1, a press. A Y release (state 0) is one of the events that must
    // not start a level.
    harness::patient_input(first, harness::button_event(BTN_Y, 1), std::move(check));
}

// Counts the loaded pictures, eight records per entry of zombie_arrays. loaded_set treats 32 as
// the full count.
int zombie_pictures(void)
{
    int n = 0;
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++)
            n += arr[k].image != nullptr;
    return n;
}

// Which set the records hold: 'F' on foot, 'D' driving, 'B' boss, '-' none, '?' a mixture.
char loaded_set(void)
{
    // Each set needs all of its marker records and sounds. The checks below also need the other
    // sets' markers to be absent, so a partly released or mixed state falls through to '?'.
    int foot = view.image && player.image && key_item.image && card_icon.image && bullets[4].image && shot_sound &&
               ambient_1_sound && zombie_pictures() == 32;
    int driving = road_view.image && car.image && humans[2].image && burning_van.image && human_hit_sound &&
                  zombie_pictures() == 32;
    int boss_set = view.image && player.image && boss.image && explosions[9].image && rocket.image &&
                   explosion_sound;
    int any = view.image || road_view.image || player.image || car.image || boss.image || key_item.image ||
              bullets[0].image || explosions[0].image || zombie_pictures() || shot_sound || human_hit_sound ||
              explosion_sound;
    if (foot && !driving && !boss.image && !car.image && !explosions[0].image)
        return 'F';
    if (driving && !view.image && !player.image && !boss.image && !bullets[0].image)
        return 'D';
    if (boss_set && !zombie_pictures() && !car.image && !bullets[0].image && !key_item.image)
        return 'B';
    // '-' comes back only when none of the probed images, zombie pictures or sounds is loaded.
    return any ? '?' : '-';
}

// One level of the play-through: what the finished level left, and what the start must make of it. The
// briefing's texts, its font for the kills, the camera and the clock are the level table's (level_facts).
struct LevelCase {
    // kills_in, time_in and time_text_in are what the finished level left behind. set_at_wait and
    // set_after are loaded_set codes during the briefing wait and after Y. The three lines are the
    // numbers the briefing must show.
    int n;
    int kills_in, time_in;
    const char *time_text_in;
    char set_at_wait, set_after;
    const char *kills_line, *seconds_line, *score_line;
    int score_after;
};

// The scores fit these sums: level 2's 520 is 4 * 100 + 40 * 3 and replaces the 999. Levels 3 and
// 5 add only their kills (600, 200). Levels 4, 6, 7 and 8 add kills * 100 + time * 3. The seconds
// line shows time_text on levels 2 and 4, time_in on levels 6 to 8, and "0 S" on levels 1, 3 and
// 5.
std::vector<LevelCase> play_through()
{
    return {
        {1, 5, 50, "x", '-', 'F', "0", "0 S", "0 P", 999},
        {2, 4, 40, "41", '-', 'D', "4", "41", "520", 520},
        {3, 6, 77, "x", '-', 'F', "6", "0 S", "1120", 1120},
        {4, 3, 30, "31", '-', 'D', "3", "31", "1510", 1510},
        {5, 2, 99, "x", '-', 'F', "2", "0 S", "1710", 1710},
        {6, 7, 20, "stale", 'F', 'F', "7", "20", "2470", 2470},
        {7, 1, 10, "stale", 'F', 'F', "1", "10", "2600", 2600},
        {8, 9, 5, "stale", '-', 'B', "9", "5", "3515", 3515},
    };
}

// Number of pixels where the screen differs from the briefing drawn from the level table's texts and the
// case's numbers.
int briefing_differences(const LevelCase &c)
{
    // Copies what the game drew, redraws the expected briefing over the screen, and counts the
    // pixels that differ across the 320 x 240 screen. The copy is then blitted back, so a later
    // save_screen captures the game's own briefing.
    const Level &L = level_facts(c.n);
    SDL_Surface *shown = SDL_ConvertSurface(screen, screen->format, 0);
    Sprite bg = {};
    load_image(&bg, IMG_BRIEFING.data, IMG_BRIEFING.size, NO_KEY);
    draw_image(&bg, 0, 0);
    free_image(&bg);
    // Briefing lines whose text is empty are not drawn.
    for (int i = 0; i < 3; i++)
        if (text(L.lines[i])[0])
            draw_text(screen, font_small, briefing_line_x(L, i), briefing_line_y[i], 255, 255, 255, text(L.lines[i]));
    draw_text(screen, font_large, BRIEFING_TEXT_X, BRIEFING_TITLE_Y, 255, 255, 255, text(L.title));
    // The kills line uses the level's own font. The three number lines sit at fixed y values of
    // 177, 193 and 212.
    draw_text(screen, *L.kills_font, BRIEFING_NUMBERS_X, 177, 255, 255, 255, c.kills_line);
    draw_text(screen, font_small, BRIEFING_NUMBERS_X, 193, 255, 255, 255, c.seconds_line);
    draw_text(screen, font_medium, BRIEFING_NUMBERS_X, 212, 255, 255, 255, c.score_line);
    int differ = 0;
    for (int y = 0; y < 240; y++)
        for (int x = 0; x < 320; x++)
            differ += harness::pixel_at(shown, x, y) != harness::pixel_at(screen, x, y);
    SDL_BlitSurface(shown, nullptr, screen, nullptr);
    SDL_FreeSurface(shown);
    return differ;
}

// The changes each level makes after its layout, and a few layout values they must leave.
void check_level_changes(int n)
{
    // Levels 2 and 4 share one set of checks. Any other number checks nothing.
    switch (n) {
    case 1:
        EXPECT_EQ(card_item.state, ITEM_WITHHELD);
        EXPECT_EQ(player.x, 150);
        EXPECT_EQ(player.y, 700);
        EXPECT_EQ(parked_car.state, 1);
        EXPECT_EQ(parked_car.x, 1520);
        EXPECT_EQ(parked_car.y, -15);
        EXPECT_EQ(zombies_a[0].min_x, -20);
        EXPECT_EQ(player.max_x, 1570);
        EXPECT_EQ(player.max_y, 759);
        break;
    case 2:
    case 4:
        EXPECT_EQ(car.energy, 100);
        EXPECT_EQ(car.x, 60);
        EXPECT_EQ(car.y, 150);
        EXPECT_EQ(burning_van.state, 1);
        EXPECT_EQ(zombies_b[3].max_y, 272);
        break;
    case 3:
        EXPECT_EQ(player.x, 150);
        EXPECT_EQ(player.y, 140);
        EXPECT_EQ(card_item.state, ITEM_WITHHELD);
        EXPECT_EQ(parked_car.state, 1);
        EXPECT_EQ(parked_car.x, 1560);
        EXPECT_EQ(parked_car.y, 540);
        break;
    case 5:
        EXPECT_EQ(card_item.state, ITEM_WITHHELD);
        EXPECT_EQ(parked_car.state, 0);
        EXPECT_EQ(player.x, 150);
        EXPECT_EQ(player.y, 700);
        EXPECT_EQ(zombies_c[2].min_x, 80);
        EXPECT_EQ(bullets[1].min_x, 103);
        break;
    case 6:
        EXPECT_EQ(card_item.state, ITEM_ON_MAP);
        EXPECT_EQ(parked_car.state, 0);
        EXPECT_EQ(player.x, 304);
        EXPECT_EQ(player.y, 544);
        EXPECT_EQ(zombies_c[2].min_x, -20);
        break;
    case 7:
        EXPECT_EQ(card_item.state, ITEM_NOT_PLACED);
        EXPECT_EQ(parked_car.state, 0);
        EXPECT_EQ(player.x, 160);
        EXPECT_EQ(player.y, 736);
        break;
    case 8:
        EXPECT_EQ(boss.state, 2);
        EXPECT_EQ(boss.heading, 0) << "the boss starts standing, whatever an earlier fight left";
        EXPECT_EQ(launcher_item.state, LAUNCHER_ON_MAP);
        EXPECT_EQ(player.x, 60);
        EXPECT_EQ(player.y, 220);
        EXPECT_EQ(card_item.state, ITEM_NOT_PLACED);
        EXPECT_EQ(player.max_x, 450);
        EXPECT_EQ(player.max_y, 231);
        break;
    }
}

// Indexed by level number, so starts[n] is start_level_n. Index 0 is null and is never called.
void (*const starts[9])(void) = {nullptr, start_level_1, start_level_2, start_level_3, start_level_4,
                                 start_level_5, start_level_6, start_level_7, start_level_8};

// SetUp releases every set and resets the game state, so each test begins with loaded_set '-' and
// level 1.
class Start : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        release_all();
        reset_game_state();
    }
    void TearDown() override
    {
        release_all();
        harness::reset_input();
    }
    static void release_all()
    {
        free_foot_set();
        free_driving_set();
        free_boss_set();
    }
    // Play through the eight starts in order, as the frame logic chains them, checking each one.
    void play_through_checked(bool screenshots)
    {
        // Level 1's row expects 999, so presetting it shows that the first start leaves the score
        // alone.
        score = 999;
        SDL_Surface *foot_player = nullptr;
        // Any one zombie record's image pointer is enough to tell whether the foot set was
        // reloaded or kept.
        Sprite *zombie_probe = &zombies_d[6];
        SDL_Surface *foot_zombie = nullptr;
        for (const LevelCase &c : play_through()) {
            SCOPED_TRACE("level " + std::to_string(c.n));
            kills = c.kills_in;
            time_left = c.time_in;
            strcpy(time_text, c.time_text_in);
            // quit_play, music_stopped and boss.heading are dirtied before every start, so the
            // checks below show the start itself clears them.
            quit_play = 1;
            music_stopped = 1;
            boss.heading = 3;
            char at_wait_set = 0;
            int level_at_wait = 0;
            wait_then_y({}, [&] {
                at_wait_set = loaded_set();
                level_at_wait = level;
            });
            starts[c.n]();
            EXPECT_TRUE(harness::patient_last_given());
            EXPECT_EQ(at_wait_set, c.set_at_wait) << "the previous set is released before the wait, the new one "
                                                     "loaded only after Y";
            // Level 1 waits at level 1 because reset_game_state already set it. Every later start
            // still shows the previous level during the wait.
            EXPECT_EQ(level_at_wait, c.n == 1 ? 1 : c.n - 1) << "level changes only once Y is pressed";
            EXPECT_EQ(loaded_set(), c.set_after);
            EXPECT_EQ(level, c.n);
            EXPECT_EQ(quit_play, 0);
            EXPECT_EQ(music_stopped, 0) << "a level start brings the music back";
            EXPECT_EQ(kills, c.kills_in) << "the start routine leaves the kills to its callers";
            EXPECT_EQ(score, c.score_after);
            const Level &L = level_facts(c.n);
            EXPECT_EQ(view.cam_x, L.cam_x);
            EXPECT_EQ(view.cam_y, L.cam_y);
            EXPECT_EQ(road_view.cam_x, L.cam_x);
            EXPECT_EQ(view.active, 1);
            EXPECT_EQ(volume, 64);
            // A level whose time_limit is 0 leaves time_left as the previous level left it.
            EXPECT_EQ(time_left, L.time_limit ? L.time_limit : c.time_in) << "a clock of 0 leaves the seconds";
            check_level_changes(c.n);
            EXPECT_EQ(briefing_differences(c), 0);
            if (c.n == 5) {
                // Levels 6 and 7 must show the same image pointers as level 5. That, together with
                // set_at_wait 'F', shows the foot set is neither released nor reloaded.
                foot_player = player.image;
                foot_zombie = zombie_probe->image;
            }
            if (c.n == 6 || c.n == 7) {
                EXPECT_EQ(player.image, foot_player) << "levels 6 and 7 keep level 5's set";
                EXPECT_EQ(zombie_probe->image, foot_zombie);
            }
            if (screenshots)
                harness::save_screen("briefing_" + std::to_string(c.n));
        }
    }
};

TEST_F(Start, PlayThroughOneToEight)
{
    play_through_checked(true);
}

// A whole play-through and its end, over and over: the heap comes back to where it was.
TEST_F(Start, RepeatedPlayThroughsLeakNothing)
{
    // One cycle starts all eight levels, each with its own queued Y, then shows game over, which
    // must release everything. The first cycle runs before measuring, so allocations made only
    // once are not counted as growth.
    auto cycle = [] {
        for (int n = 1; n <= 8; n++) {
            harness::reset_input();
            harness::tap(BTN_Y);
            starts[n]();
        }
        harness::reset_input();
        harness::tap(BTN_Y);
        show_game_over();
        ASSERT_EQ(loaded_set(), '-');
    };
    cycle();
    size_t before = harness::heap_in_use();
    for (int round = 0; round < 3; round++)
        cycle();
    EXPECT_LT(harness::heap_growth(before), harness::HEAP_SLACK) << before << " -> " << harness::heap_in_use();
}

// events_left 0 shows the queued Y was read by the briefing's wait.
TEST_F(Start, AQueuedYStartsTheLevelAtOnce)
{
    harness::tap(BTN_Y);
    start_level_1();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(loaded_set(), 'F');
    EXPECT_EQ(harness::events_left(), 0);
}

TEST_F(Start, OnlyAPressOfYStartsTheLevel)
{
    // Every other button pressed, a button code of 1, Y released and a quit event are all served
    // before Y. None of them may close the briefing.
    std::vector<SDL_Event> others;
    for (int b : {(int)BTN_UP, (int)BTN_DOWN, (int)BTN_LEFT, (int)BTN_RIGHT, (int)BTN_START, (int)BTN_SELECT, (int)BTN_B,
                  (int)BTN_VOL_UP, (int)BTN_VOL_DOWN, 1})
        others.push_back(harness::button_event(b, 1));
    others.push_back(harness::button_event(BTN_Y, 0));
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    others.push_back(quit);
    set_level(1);
    char set_at_wait = 0;
    wait_then_y(others, [&] { set_at_wait = loaded_set(); });
    start_level_2();
    EXPECT_TRUE(harness::patient_last_given()) << "the briefing closed before Y was pressed";
    // The fixture released every set, and the wait comes before any loading, so nothing is loaded
    // yet.
    EXPECT_EQ(set_at_wait, '-');
    EXPECT_EQ(level, 2);
    EXPECT_EQ(loaded_set(), 'D');
}

// Both queued Y events are consumed. Three more rounds without heap growth show the second Y does
// not load the driving set a second time.
TEST_F(Start, TwoQueuedYPressesLeaveOneSetLoaded)
{
    load_foot_set();
    harness::tap(BTN_Y);
    harness::tap(BTN_Y);
    start_level_2();
    EXPECT_EQ(loaded_set(), 'D');
    EXPECT_EQ(harness::events_left(), 0);
    free_driving_set();
    size_t before = harness::heap_in_use();
    for (int round = 0; round < 3; round++) {
        load_foot_set();
        harness::reset_input();
        harness::tap(BTN_Y);
        harness::tap(BTN_Y);
        start_level_2();
        free_driving_set();
    }
    EXPECT_LT(harness::heap_growth(before), harness::HEAP_SLACK);
}

// After a quit event the set stays loaded and play restarts at the same level from the menu.
TEST_F(Start, RestartAfterAQuitLoadsTheSetOnce)
{
    // Each case loads its set first, as a quit leaves it loaded, then restarts the same level. One
    // warm-up round runs before measuring, then three rounds must leave the set loaded without
    // heap growth.
    const struct {
        int n;
        void (*load)(void);
        char set;
    } cases[] = {
        {1, load_foot_set, 'F'}, {2, load_driving_set, 'D'}, {3, load_foot_set, 'F'},
        {6, load_foot_set, 'F'}, {8, load_boss_set, 'B'},
    };
    for (const auto &c : cases) {
        c.load();
        harness::reset_input();
        harness::tap(BTN_Y);
        starts[c.n]();
        release_all();
        size_t before = harness::heap_in_use();
        for (int round = 0; round < 3; round++) {
            c.load();
            harness::reset_input();
            harness::tap(BTN_Y);
            starts[c.n]();
            EXPECT_EQ(loaded_set(), c.set) << "level " << c.n;
            release_all();
        }
        EXPECT_LT(harness::heap_growth(before), harness::HEAP_SLACK) << "level " << c.n;
    }
}

TEST_F(Start, TheLevelsMusicPlaysAfterTheStart)
{
    // The test is skipped when the on-foot music file is not staged in the build folder.
    FILE *f = fopen((std::string(BROTE_BUILD_DIR) + "/musica/10.ogg").c_str(), "rb");
    if (!f)
        GTEST_SKIP() << "no on-foot music staged beside the tests";
    fclose(f);
    Mix_HaltMusic();
    music_stopped = 1;
    harness::tap(BTN_Y);
    start_level_1();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(music_stopped, 0);
}

TEST_F(Start, LevelNumbersOutsideOneToEightStartNothing)
{
    // A tap queues two events, so 2 remaining means the out-of-range start read none of them. The
    // level stays at 4 and no set gets loaded.
    for (int n : {0, 9, -1}) {
        harness::reset_input();
        harness::tap(BTN_Y);
        set_level(4);
        start_level(n);
        EXPECT_EQ(level, 4);
        EXPECT_EQ(harness::events_left(), 2) << "nothing waited for Y";
        EXPECT_EQ(loaded_set(), '-');
    }
}

}  // namespace
