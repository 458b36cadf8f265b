// The per-frame level logic: exits and their items, the speech bubble, time and fuel, the launcher.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "harness.h"
#include "game/game.h"
#include "npc/npc.h"
#include "media/media.h"
#include "shell/shell.h"

namespace {

void start(int n)
{
    harness::tap(BTN_Y);
    start_level(n);
}

// Put the player so that the exit probe under his feet falls in the first cell of `layer` holding `value`.
bool stand_on(int layer, int value)
{
    const MapLayer &m = map_layers[layer];
    for (int r = 0; r < m.rows; r++)
        for (int c = 0; c < m.cols; c++)
            if (m.cells[r * m.cols + c] == value) {
                player.x = c * 16 + 8 - player.frame_w / 2;
                player.y = r * 16 + 8 - (player.frame_h - 6);
                return true;
            }
    return false;
}

// The number texts, which outlive the frame (a briefing shows the seconds the display last had).
std::vector<std::string> number_texts()
{
    return {energy_text, kills_text, time_text, fuel_text, score_text};
}

class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        harness::reset_input();
        reset_game_state();
    }
};

struct ExitCase {
    int level, layer, tile, needs_key, needs_card;
};

TEST_F(Frame, ExitsNeedTheirItems)
{
    const ExitCase cases[] = {
        {1, 1, 368, 1, 0}, {3, 5, 368, 1, 0}, {5, 8, 61, 1, 0}, {6, 9, 368, 1, 1}, {7, 12, 435, 0, 0},
    };
    for (const ExitCase &c : cases) {
        SCOPED_TRACE(c.level);
        start(c.level);
        ASSERT_TRUE(stand_on(c.layer, c.tile));
        ASSERT_EQ(tile_is(&player, 0, -1, c.tile), 1);
        if (c.needs_key) {
            run_frame();   // the first frame lays the items on the map
            speech_bubble.x = -1000;
            run_frame();
            EXPECT_EQ(level, c.level) << "no exit without the items";
            EXPECT_EQ(speech_bubble.x, player.x - 40) << "the bubble shows what is missing";
            EXPECT_EQ(speech_bubble.y, player.y - 65);
            if (c.needs_card) {
                EXPECT_EQ(card_icon.x, player.x - 20);
                EXPECT_EQ(key_icon.x, player.x + 20);
                key_item.state = ITEM_TAKEN;
                run_frame();
                EXPECT_EQ(level, c.level) << "the card is missing too";
                card_item.state = ITEM_TAKEN;
            } else {
                EXPECT_EQ(key_icon.x, player.x);
                EXPECT_EQ(key_icon.y, player.y - 50);
                key_item.state = ITEM_TAKEN;
            }
        }
        kills = 3;
        harness::press_when_waiting(BTN_Y, 2);   // the stage clear, then the next level's briefing
        run_frame();
        EXPECT_EQ(level, c.level) << "the frame only asks for the next level";
        EXPECT_EQ(play_request, PLAY_LEVEL_DONE);
        EXPECT_EQ(kills, 3) << "nothing of the level's end ran inside the frame";
        carry_out_request();
        EXPECT_EQ(play_request, PLAY_GOES_ON);
        EXPECT_EQ(level, c.level + 1);
        EXPECT_EQ(kills, 0);
        EXPECT_EQ(harness::events_left(), 0);
        if (c.level == 1 || c.level == 3)
            start(c.level + 2);   // back on foot for the next case
    }
}

TEST_F(Frame, TimeRunsOutAfterTheFirstSecondAnd119More)
{
    start(1);
    time_frames = 0;
    harness::tap(BTN_Y);   // for the game-over screen
    int frames = 0;
    while (!quit_play && frames < 5000) {
        run_frame();
        carry_out_request();
        frames++;
    }
    EXPECT_EQ(frames, 31 + 119 * 30);
    EXPECT_EQ(time_left, 0);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(score, 0);
}

TEST_F(Frame, FuelLastsAbout2000Frames)
{
    start(1);
    harness::tap(BTN_Y);
    start_level(2);
    car.seq_tick = 0;
    harness::press_when_waiting(BTN_Y, 2);
    int frames = 0;
    while (level == 2 && frames < 5000) {
        run_frame();
        carry_out_request();
        frames++;
    }
    EXPECT_EQ(frames, 1 + 100 * 20);
    EXPECT_EQ(level, 3);
}

TEST_F(Frame, TheLauncherComesBackAfterItsFifthRocket)
{
    start(1);
    start(8);
    player.x = launcher_item.x;
    player.y = launcher_item.y;
    run_frame();
    EXPECT_EQ(launcher_item.state, LAUNCHER_CARRIED);
    EXPECT_EQ(player.weapon, 3);
    EXPECT_EQ(shots_left, 5);
    player.facing = 1;
    for (int k = 1; k <= 5; k++) {
        harness::at_pass(k, [] { harness::tap(BTN_Y); });
    }
    harness::at_pass(5, [] { harness::quit_event(); });
    run_game_loop();
    EXPECT_EQ(shots_left, 0);
    EXPECT_EQ(player.weapon, 3) << "the fifth rocket was fired in the last pass";
    player.x = 300;   // away from the launcher, so it is not taken again
    run_frame();
    EXPECT_EQ(launcher_item.state, LAUNCHER_ON_MAP);
    EXPECT_EQ(player.weapon, 1);
}

TEST_F(Frame, AFrameThatEndsTheLevelDrawsNothingOfTheOldLevel)
{
    start(1);
    run_frame();
    key_item.state = ITEM_TAKEN;
    time_text[0] = '\0';
    ASSERT_TRUE(stand_on(1, 368));
    harness::press_when_waiting(BTN_Y, 2);
    run_frame();
    EXPECT_NE(view.image, nullptr) << "the on-foot set stays while the frame runs";
    carry_out_request();
    EXPECT_EQ(level, 2);
    EXPECT_EQ(view.image, nullptr) << "the on-foot set is released";
    EXPECT_EQ(time_text[0], '\0') << "the old display was not drawn after the change";
}

// The drawing routines of every kind of level read the game and change none of it: the state hash
// (every play-through variable and every record's fields), the number texts and the frame's request to
// the loop are the same before and after, with characters, projectiles and the one-shot sequences in mid-run.
TEST_F(Frame, DrawingChangesNothingOfTheGame)
{
    struct Kind {
        int level;
        void (*setup)(void);   // puts the records the kind's own draws show in the middle of their runs
        void (*draw[10])(void);
    };
    const Kind kinds[] = {
        {1,
         [] {
             bullets[0].state = bullets[1].state = STATE_ACTIVE;
             bullets[0].tick = FACING_RIGHT;
             bullets[1].tick = FACING_UP;
             blood_splash.state = BLOOD_SPLASHING;
             player.state = PLAYER_DRINKING;
             player.frame = 1;
         },
         {draw_ground_layer, draw_depth_sorted, draw_overlay_layer, draw_bullets,
          [] { draw_sequence(SEQ_BLOOD_SPLASH, &blood_splash, &view); },
          [] { draw_sequence(SEQ_DRINKING, &player, &view); },
          [] { draw_sequence(SEQ_ZOMBIE_DEATH, &zombies_a[0], &view); },
          [] { draw_sequence(SEQ_ZOMBIE_RISE, &zombies_b[0], &view); }, draw_foot_display}},
        {2, [] {}, {draw_driving_scene, [] { draw_sequence(SEQ_HUMAN_RUN_OVER, &humans[0], nullptr); }}},
        {8,
         [] {
             rocket.state = STATE_ACTIVE;
             rocket.tick = FACING_LEFT;
             boss_shots[0].state = STATE_ACTIVE;
             explosions[0].state = explosions[1].state = STATE_ACTIVE;
             explosions[1].frame = 2;
             boss.state = BOSS_TRANSFORMING;
         },
         {draw_ground_layer, draw_overlay_layer, draw_rocket, draw_boss_shots,
          [] {
              for (const Sprite &e : explosions)
                  draw_sequence(SEQ_EXPLOSION, &e, &view);
          },
          [] { draw_sequence(SEQ_BOSS_AWAKENING, &boss, &view); }, draw_boss_display}},
        {8, [] { boss.state = BOSS_DYING; }, {[] { draw_sequence(SEQ_BOSS_DEATH, &boss, &view); }}},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.level);
        start(k.level);
        for (int i = 0; i < 3; i++)
            run_frame();
        int driving = level_in(k.level, DRIVING_LEVELS);
        zombies_a[0].state = driving ? (int)PEDESTRIAN_RUN_OVER : (int)ZOMBIE_DYING;
        zombies_b[0].state = driving ? (int)PEDESTRIAN_RUN_OVER : (int)ZOMBIE_RISING;
        zombies_a[0].x = zombies_b[0].x = player.x;
        zombies_a[0].y = zombies_b[0].y = player.y;
        humans[0].state = PEDESTRIAN_RUN_OVER;
        // Numbers the display has not been given yet: a draw that wrote its own texts would change them.
        time_left -= 7;
        shots_left += 2;
        kills += 3;
        player.energy -= 5;
        car.energy -= 5;
        k.setup();
        uint32_t before = game_state_hash();
        int request = play_request;
        std::vector<std::string> texts = number_texts();
        for (void (*draw)(void) : k.draw)
            if (draw)
                draw();
        EXPECT_EQ(game_state_hash(), before);
        EXPECT_EQ(play_request, request) << "drawing asks for no level change, loss or ending";
        EXPECT_EQ(number_texts(), texts) << "the display draws the numbers written before it";
    }
}

}  // namespace
