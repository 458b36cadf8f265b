// The two level layouts: every field they name takes its value, bounds follow the level's geometry,
// and every field (and record) they do not name keeps what it held.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "harness.h"
#include "world/world.h"
#include "game/game.h"

namespace {

// A pointer to one int32_t member of Sprite, so that the tables below can name a field once and
// then read or write it in any record with `.*`.
typedef int32_t Sprite::*Field;
struct NamedField {
    const char *name;
    Field f;
};
// Lists the 26 int32_t fields that are marked and checked. A field that is not listed here is
// never marked or compared. The image pointer is not an int32_t, so it is handled on its own.
const NamedField all_fields[] = {
    {"x", &Sprite::x}, {"y", &Sprite::y}, {"frame", &Sprite::frame}, {"heading", &Sprite::heading},
    {"state", &Sprite::state}, {"src_y", &Sprite::src_y}, {"tick", &Sprite::tick}, {"seq_tick", &Sprite::seq_tick},
    {"weapon", &Sprite::weapon}, {"pose", &Sprite::pose}, {"box_x", &Sprite::box_x}, {"box_y", &Sprite::box_y},
    {"box_h", &Sprite::box_h}, {"box_w", &Sprite::box_w}, {"frame_w", &Sprite::frame_w},
    {"frame_h", &Sprite::frame_h}, {"last_frame", &Sprite::last_frame}, {"facing", &Sprite::facing},
    {"walk_row", &Sprite::walk_row}, {"speed", &Sprite::speed}, {"max_x", &Sprite::max_x},
    {"min_x", &Sprite::min_x}, {"min_y", &Sprite::min_y}, {"max_y", &Sprite::max_y},
    {"bounds_mode", &Sprite::bounds_mode}, {"energy", &Sprite::energy},
};

// Pairs of a field and the value a layout should leave in it. If one list names the same field
// twice, check_all_records expects the later value.
typedef std::vector<std::pair<Field, int32_t>> Values;

// A run of records and the values a layout gives each of them.
struct Expected {
    const char *name;
    Sprite *s;
    int count;
    Values values;
};

// Sentinel written into every field before a layout runs. Any field still holding 7777 afterwards
// counts as one the layout left alone, so a layout that wrote 7777 itself would look untouched.
const int32_t MARK = 7777;
// Points at MARK, so the pointer differs from nullptr and from any picture the game loads; a
// layout that reset or replaced an image would show up.
SDL_Surface *const MARK_IMAGE = (SDL_Surface *)&MARK;   // never drawn: only compared

// Every record the game has, so that untouched ones can be checked too.
struct Run {
    const char *name;
    Sprite *s;
    int count;
};
// The counts must match the sizes of the game's arrays, because the marking and the checks index
// r.s[0..count-1]. A record left out of this table is neither marked nor checked.
const Run all_runs[] = {
    {"player", &player, 1}, {"car", &car, 1}, {"zombies_a", zombies_a, 8}, {"zombies_b", zombies_b, 8},
    {"zombies_c", zombies_c, 8}, {"zombies_d", zombies_d, 8}, {"humans", humans, 3},
    {"burning_van", &burning_van, 1}, {"boss", &boss, 1}, {"boss_shots", boss_shots, 3},
    {"explosions", explosions, 10}, {"bullets", bullets, 5}, {"rocket", &rocket, 1},
    {"blood_splash", &blood_splash, 1}, {"key_item", &key_item, 1}, {"key_icon", &key_icon, 1},
    {"card_item", &card_item, 1}, {"card_icon", &card_icon, 1}, {"potion_item", &potion_item, 1},
    {"launcher_item", &launcher_item, 1}, {"speech_bubble", &speech_bubble, 1}, {"parked_car", &parked_car, 1},
    {"car_wreck", &car_wreck, 1},
};

// Must run before each layout call. Otherwise values left from an earlier layout would be taken
// for values this layout set.
void mark_every_record()
{
    for (const Run &r : all_runs)
        for (int k = 0; k < r.count; k++) {
            for (const NamedField &nf : all_fields)
                r.s[k].*nf.f = MARK;
            r.s[k].image = MARK_IMAGE;
        }
}

// Runs from TearDown, so no record keeps the fake picture pointer after a test.
void unmark_images()
{
    for (const Run &r : all_runs)
        for (int k = 0; k < r.count; k++)
            r.s[k].image = nullptr;
}

// The on-foot layout's values for a view with camera x cx and limits mx, my, and a road limit rmy.
std::vector<Expected> foot_values(int cx, int mx, int my, int rmy)
{
    using S = Sprite;
    // Bounds follow the camera and map limits. For level 1 (cx 0, mx 1280, my 560) this gives
    // min_x -20, max_x 1548 and max_y 752. For level 5 (cx 100) min_x becomes 80.
    Values zombie = {{&S::state, 0}, {&S::heading, 5}, {&S::frame, 0}, {&S::seq_tick, 0}, {&S::frame_w, 52},
                     {&S::frame_h, 48}, {&S::last_frame, 2}, {&S::box_x, 10}, {&S::box_y, 15}, {&S::box_w, 15},
                     {&S::box_h, 25}, {&S::speed, 1}, {&S::bounds_mode, 4}, {&S::min_x, cx - 20},
                     {&S::max_x, mx + 268}, {&S::min_y, 5}, {&S::max_y, my + 192}, {&S::energy, 1}};
    // Shared by the boss shots, bullets and rocket. For level 1 this gives min_x 3, max_x 1597 and
    // max_y 797; level 5's camera of 100 makes min_x 103.
    Values shot_bounds = {{&S::min_x, cx + 3}, {&S::max_x, mx + 317}, {&S::min_y, 3}, {&S::max_y, my + 237}};
    // Takes a by value, so each use appends b to a fresh copy and the base list is not changed.
    auto with = [](Values a, const Values &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // min_x and max_x are fixed at 320 and 0 whatever the level. Only max_y follows the road
    // limit. Level 1's rmy of 1360 gives 1505, and level 8's rmy of 304 gives 449.
    Values still_car = {{&S::box_x, 20}, {&S::box_y, 30}, {&S::box_w, 20}, {&S::box_h, 15}, {&S::speed, 7},
                        {&S::bounds_mode, 1}, {&S::min_x, 320}, {&S::max_x, 0}, {&S::min_y, 20},
                        {&S::max_y, rmy + 145}};
    // car, humans and burning_van are not in this list, so the on-foot layout must leave every one
    // of their fields at MARK.
    return {
        {"player", &player, 1,
         {{&S::x, 150}, {&S::y, 700}, {&S::state, 1}, {&S::frame, 0}, {&S::src_y, 41}, {&S::frame_w, 30},
          {&S::frame_h, 41}, {&S::last_frame, 3}, {&S::weapon, 1}, {&S::pose, 0}, {&S::facing, 0}, {&S::box_x, 10},
          {&S::box_y, 20}, {&S::box_w, 20}, {&S::box_h, 15}, {&S::speed, 3}, {&S::bounds_mode, 1},
          {&S::min_x, -10}, {&S::max_x, mx + 290}, {&S::min_y, 5}, {&S::max_y, my + 199}, {&S::energy, 100}}},
        {"zombies_a", zombies_a, 8, zombie},
        {"zombies_b", zombies_b, 8, zombie},
        {"zombies_c", zombies_c, 8, zombie},
        {"zombies_d", zombies_d, 8, zombie},
        {"boss", &boss, 1,
         {{&S::x, 390}, {&S::y, 80}, {&S::state, 0}, {&S::frame, 0}, {&S::src_y, 1}, {&S::frame_w, 48},
          {&S::frame_h, 92}, {&S::last_frame, 3}, {&S::box_x, 10}, {&S::box_y, 10}, {&S::box_w, 20},
          {&S::box_h, 15}, {&S::speed, 2}, {&S::bounds_mode, 6}, {&S::min_x, 300}, {&S::max_x, mx + 272},
          {&S::min_y, 5}, {&S::max_y, my + 178}, {&S::energy, 10}}},
        {"boss_shots", boss_shots, 3,
         with({{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::tick, 0}, {&S::src_y, 0},
               {&S::frame_w, 40}, {&S::frame_h, 22}, {&S::last_frame, 3}, {&S::bounds_mode, 3}},
              shot_bounds)},
        {"explosions", explosions, 10,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::frame_w, 94}, {&S::frame_h, 90},
          {&S::last_frame, 3}, {&S::min_x, cx + 3}, {&S::max_x, mx + 317}, {&S::min_y, 10}, {&S::max_y, my + 237}}},
        {"bullets", bullets, 5,
         with({{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::tick, 0}, {&S::src_y, 0},
               {&S::frame_w, 5}, {&S::frame_h, 5}, {&S::last_frame, 0}, {&S::bounds_mode, 3}},
              shot_bounds)},
        {"rocket", &rocket, 1,
         with({{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::tick, 0}, {&S::src_y, 0},
               {&S::frame_w, 16}, {&S::frame_h, 11}, {&S::last_frame, 0}, {&S::box_x, 2}, {&S::box_y, 2},
               {&S::box_w, 5}, {&S::box_h, 2}, {&S::bounds_mode, 3}},
              shot_bounds)},
        {"blood_splash", &blood_splash, 1,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::src_y, 0}, {&S::frame_w, 42},
          {&S::frame_h, 37}, {&S::last_frame, 2}}},
        {"key_item", &key_item, 1,
         {{&S::x, 200}, {&S::y, 720}, {&S::state, 0}, {&S::frame, 0}, {&S::frame_w, 16}, {&S::frame_h, 16}}},
        {"key_icon", &key_icon, 1,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::frame_w, 16}, {&S::frame_h, 16}}},
        {"card_item", &card_item, 1,
         {{&S::x, 224}, {&S::y, 32}, {&S::state, 0}, {&S::frame, 0}, {&S::src_y, 0}, {&S::frame_w, 26},
          {&S::frame_h, 18}, {&S::last_frame, 0}}},
        {"card_icon", &card_icon, 1,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::src_y, 0}, {&S::frame_w, 26},
          {&S::frame_h, 18}, {&S::last_frame, 0}}},
        {"potion_item", &potion_item, 1,
         {{&S::x, 50}, {&S::y, 720}, {&S::state, 0}, {&S::frame, 0}, {&S::frame_w, 14}, {&S::frame_h, 16}}},
        {"launcher_item", &launcher_item, 1,
         {{&S::x, 100}, {&S::y, 60}, {&S::state, 0}, {&S::frame, 0}, {&S::frame_w, 23}, {&S::frame_h, 28},
          {&S::last_frame, 0}}},
        {"speech_bubble", &speech_bubble, 1,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::frame, 0}, {&S::frame_w, 100}, {&S::frame_h, 50}}},
        {"parked_car", &parked_car, 1,
         with({{&S::x, 1520}, {&S::y, -15}, {&S::state, 1}, {&S::frame, 0}, {&S::frame_w, 73}, {&S::frame_h, 53},
               {&S::last_frame, 0}},
              still_car)},
        {"car_wreck", &car_wreck, 1,
         with({{&S::x, 2}, {&S::y, 50}, {&S::state, 1}, {&S::frame, 0}, {&S::frame_w, 80}, {&S::frame_h, 57},
               {&S::last_frame, 0}},
              still_car)},
    };
}

// The driving layout's values for a road limit rmy.
std::vector<Expected> driving_values(int rmy)
{
    using S = Sprite;
    // Unlike the on-foot zombies, the x and min_y bounds here are fixed numbers. max_y is left out
    // because it depends on the group and is added just below.
    Values zombie = {{&S::state, 0}, {&S::heading, 5}, {&S::frame, 0}, {&S::seq_tick, 0}, {&S::frame_w, 52},
                     {&S::frame_h, 48}, {&S::last_frame, 2}, {&S::box_x, 10}, {&S::box_y, 15}, {&S::box_w, 15},
                     {&S::box_h, 25}, {&S::speed, 1}, {&S::bounds_mode, 4}, {&S::min_x, 5}, {&S::max_x, 420},
                     {&S::min_y, 45}, {&S::energy, 1}};
    // zombies_a get a fixed max_y of 192; the other three groups get rmy + 192, which is 272 for
    // the rmy of 80 used below.
    Values upper = zombie, lower = zombie;
    upper.push_back({&S::max_y, 192});
    lower.push_back({&S::max_y, rmy + 192});
    // The car sets no min_x, max_x or max_y, so those must stay MARK. Every record not listed
    // here, the player and boss among them, must stay fully marked.
    return {
        {"car", &car, 1,
         {{&S::x, 60}, {&S::y, 150}, {&S::state, 1}, {&S::frame, 0}, {&S::src_y, 53}, {&S::frame_w, 75},
          {&S::frame_h, 53}, {&S::last_frame, 2}, {&S::box_x, 20}, {&S::box_y, 30}, {&S::box_w, 20}, {&S::box_h, 15},
          {&S::speed, 6}, {&S::bounds_mode, 1}, {&S::min_y, 45}, {&S::energy, 100}}},
        {"burning_van", &burning_van, 1,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 1}, {&S::heading, 2}, {&S::frame, 0}, {&S::frame_w, 95},
          {&S::frame_h, 56}, {&S::last_frame, 2}, {&S::box_x, 10}, {&S::box_y, 20}, {&S::box_w, 20},
          {&S::box_h, 25}, {&S::speed, 2}, {&S::bounds_mode, 4}, {&S::min_x, 2}, {&S::max_x, 470}, {&S::min_y, 45}}},
        {"zombies_a", zombies_a, 8, upper},
        {"zombies_b", zombies_b, 8, lower},
        {"zombies_c", zombies_c, 8, lower},
        {"zombies_d", zombies_d, 8, lower},
        {"humans", humans, 3,
         {{&S::x, 0}, {&S::y, 0}, {&S::state, 0}, {&S::heading, 2}, {&S::frame, 0}, {&S::src_y, 0},
          {&S::seq_tick, 0}, {&S::frame_w, 50}, {&S::frame_h, 46}, {&S::last_frame, 5}, {&S::box_x, 10},
          {&S::box_y, 15}, {&S::box_w, 15}, {&S::box_h, 15}, {&S::bounds_mode, 4}, {&S::min_x, 5}, {&S::max_x, 420},
          {&S::min_y, 45}, {&S::max_y, 194}, {&S::energy, 1}}},
    };
}

// Compare every field of every record with what the layout should have left there.
void check_all_records(const std::vector<Expected> &expected, const std::string &where)
{
    // Walks every record the game has, not just the expected ones, so a layout that touches an
    // unlisted record fails the check.
    for (const Run &r : all_runs) {
        // Matches on the array's base pointer only. The Expected entry's own count is not used;
        // the run's count from all_runs decides how many elements are checked. If two entries
        // share a pointer, the later one wins.
        const Expected *e = nullptr;
        for (const Expected &x : expected)
            if (x.s == r.s)
                e = &x;
        for (int k = 0; k < r.count; k++) {
            for (const NamedField &nf : all_fields) {
                // Starts from MARK, so any field the layout does not name must still hold the
                // sentinel.
                int32_t want = MARK;
                if (e)
                    for (const auto &v : e->values)
                        if (v.first == nf.f)
                            want = v.second;
                EXPECT_EQ(r.s[k].*nf.f, want) << where << ": " << r.name << "[" << k << "]." << nf.name;
            }
            // No layout may change an image, so every image must still be the marker.
            EXPECT_EQ(r.s[k].image, MARK_IMAGE) << where << ": " << r.name << " picture";
        }
    }
}

// A level's geometry as its start routine sets it.
struct Geometry {
    // The foot test turns these into limits as cols*16 - 320, rows*16 - 240 and rows*32 - 240.
    const char *name;
    int rows, cols, cam_x, cam_y;
};

class Layout : public ::testing::Test {
protected:
    void SetUp() override { harness::init(); }
    void TearDown() override { unmark_images(); }
};

TEST_F(Layout, FootLayoutSetsExactlyItsFields)
{
    // Level 8 has a smaller map, and level 5 is the only one with a nonzero camera x, so together
    // they exercise every term of the bound formulas.
    const Geometry levels[] = {
        {"level 1", 50, 100, 0, 528}, {"level 3", 50, 100, 0, 0}, {"level 5", 50, 100, 100, 528},
        {"level 6", 50, 100, 0, 450}, {"level 7", 50, 100, 0, 528}, {"level 8", 17, 30, 0, 0},
    };
    for (const Geometry &g : levels) {
        // Re-marked on every pass, so values the previous level's layout wrote are not mistaken
        // for this one's.
        mark_every_record();
        set_level_geometry(g.rows, g.cols, g.cam_x, g.cam_y);
        layout_foot_level();
        // For level 1 (50 rows, 100 columns) the arguments are mx 1280, my 560 and rmy 1360. For
        // level 8 (17 rows, 30 columns) they are 160, 32 and 304.
        check_all_records(foot_values(g.cam_x, g.cols * 16 - 320, g.rows * 16 - 240, g.rows * 32 - 240), g.name);
    }
}

TEST_F(Layout, DrivingLayoutSetsExactlyItsFields)
{
    mark_every_record();
    // Ten rows give a road limit of 10*32 - 240 = 80, the value passed to driving_values below.
    set_level_geometry(10, 30, 0, 0);
    layout_driving_level();
    check_all_records(driving_values(80), "driving");
}

// Laying a level out winds the clock to the level table's seconds and sets the volume to 64; a level whose
// table gives no clock (the driving levels) leaves the seconds of the last on-foot level on the clock.
TEST_F(Layout, LayingALevelOutSetsTheClockAndTheVolume)
{
    // lay_out_level changes the global level, so the value is saved here and put back at the end
    // for the tests that follow.
    int32_t saved_level = level;
    for (int n = 1; n <= 8; n++) {
        // Both are set to values no layout produces, so a clock left unset shows up as 33 and an
        // unchanged volume as 12.
        time_left = 33;
        volume = 12;
        lay_out_level(n);
        EXPECT_EQ(volume, 64) << "level " << n;
        const int limit = level_facts(n).time_limit;
        EXPECT_EQ(time_left, limit ? limit : 33) << "level " << n;
        // Ties a zero time limit to the driving levels in both directions, so a zero clock
        // elsewhere, or a clock on a driving level, fails.
        EXPECT_EQ(limit == 0, level_in(n, DRIVING_LEVELS) == 1) << "level " << n << ": only driving has no clock";
        EXPECT_EQ(level, n);
    }
    set_level(saved_level);
}

// The figures the levels are played with, written out.
TEST_F(Layout, BoundsOfTheLevelsInFigures)
{
    // Written out by hand as a check on the formulas in foot_values. For example, level 8's player
    // max_x is (30*16 - 320) + 290 = 450.
    const struct {
        Geometry g;
        int player_max_x, player_max_y, zombie_min_x, bullet_min_x, boss_max_x, car_max_y;
    } cases[] = {
        {{"level 1", 50, 100, 0, 528}, 1570, 759, -20, 3, 1552, 1505},
        {{"level 5", 50, 100, 100, 528}, 1570, 759, 80, 103, 1552, 1505},
        {{"level 8", 17, 30, 0, 0}, 450, 231, -20, 3, 432, 449},
    };
    for (const auto &c : cases) {
        set_level_geometry(c.g.rows, c.g.cols, c.g.cam_x, c.g.cam_y);
        layout_foot_level();
        EXPECT_EQ(player.max_x, c.player_max_x) << c.g.name;
        EXPECT_EQ(player.max_y, c.player_max_y) << c.g.name;
        EXPECT_EQ(zombies_d[7].min_x, c.zombie_min_x) << c.g.name;
        EXPECT_EQ(bullets[0].min_x, c.bullet_min_x) << c.g.name;
        EXPECT_EQ(rocket.min_x, c.bullet_min_x) << c.g.name;
        EXPECT_EQ(boss.max_x, c.boss_max_x) << c.g.name;
        EXPECT_EQ(parked_car.max_y, c.car_max_y) << c.g.name;
    }
    // Ten rows give rmy 80, so the lower zombie groups expect 80 + 192 = 272 while zombies_a keep
    // 192.
    set_level_geometry(10, 30, 0, 0);
    layout_driving_level();
    EXPECT_EQ(zombies_a[0].max_y, 192);
    EXPECT_EQ(zombies_b[0].max_y, 272);
    EXPECT_EQ(zombies_d[7].max_y, 272);
}

}  // namespace
