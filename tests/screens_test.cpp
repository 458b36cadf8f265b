// The screens between play: each one's picture, its leave button and the buttons it ignores; the
// game-over and ending screens releasing the right set; the level clean-up and the loss of the game.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <functional>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"
#include "npc/npc.h"

namespace {

// Serve every event in `ignored`, then, after a wait, a press of `leave`; at_wait runs once it waits.
void script_then_leave(const std::vector<SDL_Event> &ignored, int leave, std::function<void()> at_wait = nullptr)
{
    harness::patient_input(ignored, harness::button_event(leave, 1), std::move(at_wait));
}

// Everything a screen must not close on, except the buttons given.
std::vector<SDL_Event> all_but(int leave)
{
    std::vector<SDL_Event> evs;
    const int buttons[] = {BTN_UP, BTN_LEFT, BTN_DOWN, BTN_RIGHT, BTN_START, BTN_SELECT, BTN_B, BTN_Y,
                           BTN_VOL_UP, BTN_VOL_DOWN, 1, 3};
    for (int b : buttons)
        if (b != leave)
            evs.push_back(harness::button_event(b, 1));
    evs.push_back(harness::button_event(leave, 0));   // letting go of the leave button is no press
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    evs.push_back(quit);
    return evs;
}

// 1 when the screen shows exactly the given picture.
int screen_shows(const Asset &picture)
{
    SDL_Surface *shown = SDL_ConvertSurface(screen, screen->format, 0);
    Sprite s = {};
    load_image(&s, picture.data, picture.size, NO_KEY);
    draw_image(&s, 0, 0);
    int same = 1;
    for (int y = 0; y < 240 && same; y++)
        for (int x = 0; x < 320 && same; x++)
            same = harness::pixel_at(shown, x, y) == harness::pixel_at(screen, x, y);
    free_image(&s);
    SDL_FreeSurface(shown);
    return same;
}

class Screens : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        reset_game_state();
    }
    void TearDown() override
    {
        free_foot_set();
        free_driving_set();
        free_boss_set();
        harness::reset_input();
        set_controls_in_hand(HAND_KEYS);
    }
};

struct ScreenCase {
    const char *name;
    void (*show)(void);
    const Asset *picture;
    int leave;
};

TEST_F(Screens, EachClosesOnlyOnItsButton)
{
    // The touch controls' help is one picture; the keys' and the pad's write the controls in force over a
    // plain one (Languages.* test those).
    set_controls_in_hand(HAND_TOUCH);
    const ScreenCase cases[] = {
        {"help", show_help_screen, &IMG_HELP_TOUCH, BTN_Y},
        {"stage clear", show_stage_clear, &IMG_STAGE_CLEAR, BTN_Y},
        {"pause", show_pause_screen, &IMG_PAUSE, BTN_SELECT},
        {"game over", show_game_over, &IMG_GAME_OVER, BTN_Y},
        {"ending", show_ending, &IMG_THE_END, BTN_Y},
    };
    for (const ScreenCase &c : cases) {
        script_then_leave(all_but(c.leave), c.leave);
        c.show();
        EXPECT_TRUE(harness::patient_last_given()) << c.name << " closed before its button was pressed";
        EXPECT_EQ(harness::patient_script_left(), 0) << c.name;
        EXPECT_TRUE(screen_shows(*c.picture)) << c.name;
    }
}

TEST_F(Screens, PressesQueuedBehindTheLeaveButtonAreConsumed)
{
    harness::tap(BTN_Y);
    harness::tap(BTN_START);
    harness::tap(BTN_DOWN);
    show_stage_clear();
    EXPECT_EQ(harness::events_left(), 0);
}

TEST_F(Screens, HelpStageClearAndPauseChangeNoState)
{
    set_level(5);
    quit_play = 0;
    score = 1234;
    kills = 7;
    for (void (*show)(void) : {show_help_screen, show_stage_clear}) {
        harness::tap(BTN_Y);
        show();
    }
    harness::tap(BTN_SELECT);
    show_pause_screen();
    EXPECT_EQ(level, 5);
    EXPECT_EQ(quit_play, 0);
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(kills, 7);
}

// What each set leaves in its records while loaded, to tell which one a screen released.
int driving_pictures_left(void)
{
    int n = (road_view.image != nullptr) + (car.image != nullptr) + (hud_driving.image != nullptr) +
            (burning_van.image != nullptr) + (human_hit_sound != nullptr);
    for (Sprite &h : humans)
        n += h.image != nullptr;
    return n;
}

int foot_pictures_left(void)
{
    int n = (view.image != nullptr) + (player.image != nullptr) + (key_item.image != nullptr) +
            (hud_foot.image != nullptr) + (speech_bubble.image != nullptr) + (shot_sound != nullptr);
    for (Sprite &b : bullets)
        n += b.image != nullptr;
    return n;
}

int boss_pictures_left(void)
{
    int n = (view.image != nullptr) + (boss.image != nullptr) + (rocket.image != nullptr) +
            (launcher_item.image != nullptr) + (explosion_sound != nullptr) + (boss_death_sound != nullptr);
    for (Sprite &e : explosions)
        n += e.image != nullptr;
    return n;
}

int zombie_pictures_left(void)
{
    int n = 0;
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++)
            n += arr[k].image != nullptr;
    return n;
}

struct GameOverCase {
    int level;
    void (*load)(void);
    int (*left)(void);
};

TEST_F(Screens, GameOverReleasesTheSetOfTheLevelsKind)
{
    const GameOverCase cases[] = {
        {4, load_driving_set, driving_pictures_left},
        {6, load_foot_set, foot_pictures_left},
        {8, load_boss_set, boss_pictures_left},
        {2, load_driving_set, driving_pictures_left},
        {1, load_foot_set, foot_pictures_left},
    };
    for (const GameOverCase &c : cases) {
        c.load();
        ASSERT_GT(c.left(), 0);
        set_level(c.level);
        quit_play = 0;
        score = 900;
        kills = 9;
        harness::reset_input();
        harness::tap(BTN_Y);
        show_game_over();
        EXPECT_EQ(c.left(), 0) << "level " << c.level;
        EXPECT_EQ(level, 1) << "level " << c.level;
        EXPECT_EQ(quit_play, 1) << "level " << c.level;
        EXPECT_EQ(score, 900) << "the screen alone does not clear the score";
        EXPECT_EQ(kills, 9);
    }
}

TEST_F(Screens, GameOverReleasesOnlyTheLevelsSet)
{
    // Two sets loaded at once never happens in play, but it shows which release ran.
    load_boss_set();
    load_driving_set();
    set_level(4);
    harness::tap(BTN_Y);
    show_game_over();
    EXPECT_EQ(driving_pictures_left(), 0);
    EXPECT_GT(boss_pictures_left(), 0) << "level 4 must not release the boss set";
}

TEST_F(Screens, TwoQueuedYPressesReleaseTheSetOnceAndCloseOnce)
{
    load_driving_set();
    set_level(4);
    harness::tap(BTN_Y);
    harness::tap(BTN_Y);
    harness::tap(BTN_Y);
    show_game_over();
    EXPECT_EQ(driving_pictures_left(), 0);
    EXPECT_EQ(zombie_pictures_left(), 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(quit_play, 1);
    EXPECT_EQ(harness::events_left(), 0);
    // The set can be loaded and released again: nothing was left half released.
    load_driving_set();
    EXPECT_EQ(driving_pictures_left(), 8);
    EXPECT_EQ(zombie_pictures_left(), 32);
}

TEST_F(Screens, GameOverOutsideTheLevelsReleasesNothing)
{
    load_foot_set();
    set_level(0);
    harness::tap(BTN_Y);
    show_game_over();
    EXPECT_GT(foot_pictures_left(), 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(quit_play, 1);
}

TEST_F(Screens, EndingReleasesTheBossSetAndEndsPlay)
{
    load_boss_set();
    set_level(8);
    quit_play = 0;
    harness::tap(BTN_Y);
    show_ending();
    EXPECT_EQ(boss_pictures_left(), 0);
    EXPECT_EQ(music, nullptr);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(quit_play, 1);
    // The probes follow level 1 at once (the held stick still moves the player in the pass that ended
    // play): the lair has no exit layer, where every cell reads 0; level 1's ground has no empty cell.
    Sprite s = {};
    s.x = 150, s.y = 700, s.frame_w = 30, s.frame_h = 41;
    EXPECT_EQ(tile_is(&s, 0, -1, 0), 0);
}

int music_playing(void) { return Mix_PlayingMusic(); }

TEST_F(Screens, EndingStopsTheMusicBeforeY)
{
    Mix_Music *m = Mix_LoadMUS("musica/10.ogg");
    if (!m)
        GTEST_SKIP() << "no music file staged beside the tests";
    Mix_PlayMusic(m, -1);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    int playing_at_wait = -1;
    script_then_leave({}, BTN_Y, [&] { playing_at_wait = music_playing(); });
    show_ending();
    EXPECT_EQ(playing_at_wait, 0) << "the music still played while the ending waited";
    Mix_FreeMusic(m);
}

TEST_F(Screens, EndLevelCleanupClearsItemsZombiesAndHumans)
{
    for (Sprite *s : {&key_item, &card_item, &potion_item, &humans[0], &humans[1], &humans[2], &player, &boss})
        s->state = 2;
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++) {
            arr[k].state = 1;
            arr[k].speed = 4;
        }
    end_level_cleanup();
    for (Sprite *s : {&key_item, &card_item, &potion_item, &humans[0], &humans[1], &humans[2]})
        EXPECT_EQ(s->state, 0);
    EXPECT_EQ(player.state, 2) << "the player stays as he is";
    EXPECT_EQ(boss.state, BOSS_TRANSFORMING);
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++) {
            EXPECT_EQ(arr[k].state, 0);
            EXPECT_EQ(arr[k].speed, 1);
        }
}

TEST_F(Screens, LosingClearsScoreAndKillsThenShowsGameOver)
{
    load_foot_set();
    set_level(3);
    score = 2500;
    kills = 12;
    music_stopped = 0;
    player.state = STATE_ACTIVE;
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++)
            arr[k].state = 1;
    harness::tap(BTN_Y);
    lose_game();
    EXPECT_EQ(score, 0);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(music_stopped, 1);
    EXPECT_EQ(player.state, STATE_ABSENT);
    for (Sprite *arr : zombie_arrays)
        for (int k = 0; k < 8; k++)
            EXPECT_EQ(arr[k].state, 0);
    EXPECT_EQ(foot_pictures_left(), 0) << "the game-over screen released the set";
    EXPECT_EQ(level, 1);
    EXPECT_EQ(quit_play, 1);
}

TEST_F(Screens, LosingWaitsForYLikeTheGameOverScreen)
{
    set_level(5);
    script_then_leave(all_but(BTN_Y), BTN_Y);
    lose_game();
    EXPECT_TRUE(harness::patient_last_given());
    EXPECT_TRUE(screen_shows(IMG_GAME_OVER));
}

// Every pixel of a PNG written by save_png, read back, against the screen it was taken from.
int png_matches_screen(const std::string &path)
{
    SDL_Surface *png = IMG_Load(path.c_str());
    if (!png)
        return 0;
    SDL_Surface *read = SDL_ConvertSurface(png, screen->format, 0);
    SDL_FreeSurface(png);
    int same = read->w == 320 && read->h == 240;
    for (int y = 0; y < 240 && same; y++)
        for (int x = 0; x < 320 && same; x++)
            same = harness::pixel_at(read, x, y) == harness::pixel_at(screen, x, y);
    SDL_FreeSurface(read);
    return same;
}

// The pictures kept for people to look at (build/screenshots/screen_*.png): each shows its screen,
// and the file holds exactly what the screen showed.
TEST_F(Screens, Screenshots)
{
    set_controls_in_hand(HAND_TOUCH);   // one picture, as above; the Languages.* tests save the others
    const ScreenCase cases[] = {
        {"screen_help", show_help_screen, &IMG_HELP_TOUCH, BTN_Y},
        {"screen_stage_clear", show_stage_clear, &IMG_STAGE_CLEAR, BTN_Y},
        {"screen_pause", show_pause_screen, &IMG_PAUSE, BTN_SELECT},
        {"screen_game_over", show_game_over, &IMG_GAME_OVER, BTN_Y},
        {"screen_ending", show_ending, &IMG_THE_END, BTN_Y},
    };
    for (const ScreenCase &c : cases) {
        harness::tap(c.leave);
        c.show();
        EXPECT_TRUE(screen_shows(*c.picture)) << c.name;
        EXPECT_TRUE(png_matches_screen(harness::save_screen(c.name))) << c.name;
    }
}

}  // namespace
