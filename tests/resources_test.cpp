// The three resource sets: every record gets a picture of the right sheet and key (the records of one
// sheet share it), the sound and music slots fill and empty, the releases take the right records out of
// play, and reloading leaks nothing.
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "game/game.h"

namespace {

const int NONE = -1;

// A run of records that a set fills with one sheet, with the sheet's size and key.
struct Expect {
    const char *name;
    Sprite *s;
    int count;
    const Asset *asset;
    int w, h;
    int r, g, b;
};

const Expect foot_expect[] = {
    {"player", &player, 1, &IMG_PLAYER, 140, 644, 0, 255, 0},
    {"key_item", &key_item, 1, &IMG_KEY, 16, 16, 255, 255, 255},
    {"key_icon", &key_icon, 1, &IMG_KEY, 16, 16, 255, 255, 255},
    {"potion_item", &potion_item, 1, &IMG_POTION, 14, 16, 0, 255, 0},
    {"card_item", &card_item, 1, &IMG_CARD, 26, 18, 0, 255, 0},
    {"card_icon", &card_icon, 1, &IMG_CARD, 26, 18, 0, 255, 0},
    {"speech_bubble", &speech_bubble, 1, &IMG_SPEECH_BUBBLE, 100, 50, 0, 255, 0},
    {"parked_car", &parked_car, 1, &IMG_CAR_PARKED, 73, 51, 0, 255, 0},
    {"car_wreck", &car_wreck, 1, &IMG_CAR_WRECK, 80, 57, 0, 255, 0},
    {"hud_foot", &hud_foot, 1, &IMG_HUD_FOOT, 320, 240, 0, 255, 0},
    {"blood_splash", &blood_splash, 1, &IMG_BLOOD, 125, 37, 0, 255, 0},
    {"zombies_a", zombies_a, 8, &IMG_ZOMBIE_A, 470, 304, 0, 255, 0},
    {"zombies_b", zombies_b, 8, &IMG_ZOMBIE_B, 470, 304, 0, 255, 0},
    {"zombies_c", zombies_c, 8, &IMG_ZOMBIE_C, 470, 304, 0, 255, 0},
    {"zombies_d", zombies_d, 8, &IMG_ZOMBIE_D, 470, 304, 0, 255, 0},
    {"bullets", bullets, 5, &IMG_BULLET, 5, 5, 255, 255, 255},
};

const Expect driving_expect[] = {
    {"car", &car, 1, &IMG_PLAYER_CAR, 225, 160, 0, 255, 0},
    {"hud_driving", &hud_driving, 1, &IMG_HUD_DRIVING, 480, 272, 0, 255, 0},
    {"humans", humans, 3, &IMG_HUMAN, 300, 92, 0, 255, 0},
    {"zombies_a", zombies_a, 8, &IMG_ZOMBIE_A, 470, 304, 0, 255, 0},
    {"zombies_b", zombies_b, 8, &IMG_ZOMBIE_B, 470, 304, 0, 255, 0},
    {"zombies_c", zombies_c, 8, &IMG_ZOMBIE_C, 470, 304, 0, 255, 0},
    {"zombies_d", zombies_d, 8, &IMG_ZOMBIE_D, 470, 304, 0, 255, 0},
    {"burning_van", &burning_van, 1, &IMG_BURNING_VAN, 285, 56, 0, 255, 0},
};

const Expect boss_expect[] = {
    {"player", &player, 1, &IMG_PLAYER, 140, 644, 0, 255, 0},
    {"hud_foot", &hud_foot, 1, &IMG_HUD_FOOT, 320, 240, 0, 255, 0},
    {"boss", &boss, 1, &IMG_BOSS, 1180, 568, 0, 255, 0},
    {"launcher_item", &launcher_item, 1, &IMG_LAUNCHER, 23, 28, 0, 255, 0},
    {"explosions", explosions, 10, &IMG_EXPLOSION, 413, 90, 255, 255, 255},
    {"rocket", &rocket, 1, &IMG_ROCKET, 16, 11, 255, 255, 255},
    {"boss_shots", boss_shots, 3, &IMG_BOSS_SHOT, 200, 22, 0, 255, 0},
    {"blood_splash", &blood_splash, 1, &IMG_BLOOD, 125, 37, 0, 255, 0},
};

// A set: its loader, releaser, picture table, tile view, sound slots and music slot.
struct SetCase {
    const char *name;
    void (*load)(void);
    void (*release)(void);
    const Expect *pictures;
    int num_pictures;
    TileView *tiles;
    int tiles_w, tiles_h, tr, tg, tb;
    std::vector<Mix_Chunk **> sounds;
    Mix_Music **music_slot;
    // Records whose state the release clears, and records it must leave in play.
    std::vector<Sprite *> cleared;
    std::vector<Sprite *> kept;
};

std::vector<Sprite *> runs(std::initializer_list<std::pair<Sprite *, int>> list)
{
    std::vector<Sprite *> v;
    for (auto &p : list)
        for (int k = 0; k < p.second; k++)
            v.push_back(&p.first[k]);
    return v;
}

std::vector<SetCase> set_cases()
{
    return {
        {"on foot", load_foot_set, free_foot_set, foot_expect, (int)(sizeof foot_expect / sizeof foot_expect[0]),
         &view, 1280, 96, 52, 52, 52, {&shot_sound, &ambient_1_sound, &ambient_2_sound}, &music,
         runs({{&boss, 1}, {&player, 1}, {&key_item, 1}, {&key_icon, 1}, {&potion_item, 1}, {&parked_car, 1},
               {&blood_splash, 1}, {zombies_a, 8}, {zombies_b, 8}, {zombies_c, 8}, {zombies_d, 8}, {bullets, 5}}),
         runs({{&card_item, 1}, {&card_icon, 1}, {&car_wreck, 1}, {&speech_bubble, 1}, {&car, 1}, {humans, 3}})},
        {"driving", load_driving_set, free_driving_set, driving_expect,
         (int)(sizeof driving_expect / sizeof driving_expect[0]), &road_view, 544, 64, 0, 255, 0,
         {&ambient_1_sound, &ambient_2_sound, &human_hit_sound}, &driving_music,
         runs({{zombies_a, 8}, {zombies_b, 8}, {zombies_c, 8}, {zombies_d, 8}}),
         runs({{&car, 1}, {humans, 3}, {&burning_van, 1}, {&player, 1}})},
        {"boss", load_boss_set, free_boss_set, boss_expect, (int)(sizeof boss_expect / sizeof boss_expect[0]), &view,
         1280, 96, 52, 52, 52, {&shot_sound, &boss_death_sound, &boss_shot_sound, &explosion_sound}, &music,
         runs({{&player, 1}, {&boss, 1}, {&blood_splash, 1}, {&launcher_item, 1}, {explosions, 10}, {&rocket, 1},
               {boss_shots, 3}}),
         runs({{&key_item, 1}, {bullets, 5}, {zombies_a, 8}})},
    };
}

Mix_Chunk **const all_sounds[] = {&shot_sound, &ambient_1_sound, &ambient_2_sound, &human_hit_sound,
                                  &explosion_sound, &boss_shot_sound, &boss_death_sound};

class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::init();
        release_all();
    }
    void TearDown() override { release_all(); }
    static void release_all()
    {
        free_foot_set();
        free_driving_set();
        free_boss_set();
    }
};

// The picture's key as the loader should have set it, or none.
void expect_key(SDL_Surface *img, int r, int g, int b, const char *name)
{
    if (r == NONE) {
        EXPECT_FALSE(img->flags & SDL_SRCCOLORKEY) << name;
        return;
    }
    EXPECT_TRUE(img->flags & SDL_SRCCOLORKEY) << name;
    EXPECT_EQ(img->format->colorkey, SDL_MapRGB(img->format, r, g, b)) << name;
}

// The records of one run share one picture, held once by each of them; every run has its own.
TEST_F(Resources, EveryRecordHoldsAPictureOfTheRightSheetSharedWithinItsRun)
{
    for (const SetCase &c : set_cases()) {
        c.load();
        std::set<SDL_Surface *> seen;
        ASSERT_NE(c.tiles->image, nullptr) << c.name;
        EXPECT_EQ(c.tiles->image->w, c.tiles_w) << c.name;
        EXPECT_EQ(c.tiles->image->h, c.tiles_h) << c.name;
        expect_key(c.tiles->image, c.tr, c.tg, c.tb, c.name);
        seen.insert(c.tiles->image);
        for (int i = 0; i < c.num_pictures; i++) {
            const Expect &e = c.pictures[i];
            SDL_Surface *img = e.s[0].image;
            ASSERT_NE(img, nullptr) << c.name << " " << e.name;
            EXPECT_EQ(img->w, e.w) << e.name;
            EXPECT_EQ(img->h, e.h) << e.name;
            EXPECT_EQ(img->format->BitsPerPixel, 16) << e.name;
            expect_key(img, e.r, e.g, e.b, e.name);
            EXPECT_EQ(img->refcount, e.count) << c.name << " " << e.name << ": one reference per record";
            for (int k = 1; k < e.count; k++)
                EXPECT_EQ(e.s[k].image, img) << c.name << " " << e.name << "[" << k << "]";
            EXPECT_TRUE(seen.insert(img).second) << c.name << " " << e.name << ": a picture of another run";
        }
        for (Mix_Chunk **slot : c.sounds)
            EXPECT_NE(*slot, nullptr) << c.name;
        c.release();
    }
}

// Pixel for pixel, key and flags: a record's shared picture matches what a load of its own would give.
TEST_F(Resources, SharedSheetsMatchAPictureDecodedForTheRecord)
{
    load_foot_set();
    load_boss_set();
    struct Probe {
        Sprite *s;
        const Asset *asset;
        int r, g, b;
    } probes[] = {
        {&zombies_c[7], &IMG_ZOMBIE_C, 0, 255, 0},
        {&zombies_a[1], &IMG_ZOMBIE_A, 0, 255, 0},
        {&bullets[4], &IMG_BULLET, 255, 255, 255},
        {&explosions[9], &IMG_EXPLOSION, 255, 255, 255},
        {&boss_shots[2], &IMG_BOSS_SHOT, 0, 255, 0},
        {&key_icon, &IMG_KEY, 255, 255, 255},
    };
    for (const Probe &p : probes) {
        Sprite fresh = {};
        load_image(&fresh, p.asset->data, p.asset->size, p.r, p.g, p.b);
        SDL_Surface *a = p.s->image, *b = fresh.image;
        ASSERT_NE(a, nullptr);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        EXPECT_EQ(a->flags, b->flags);
        EXPECT_EQ(a->format->colorkey, b->format->colorkey);
        EXPECT_EQ(a->format->BitsPerPixel, b->format->BitsPerPixel);
        int rows_differ = 0;
        for (int y = 0; y < a->h; y++)
            rows_differ += memcmp((Uint8 *)a->pixels + y * a->pitch, (Uint8 *)b->pixels + y * b->pitch, a->w * 2) != 0;
        EXPECT_EQ(rows_differ, 0);
        free_image(&fresh);
    }
}

// 1 when the SDL in use run-length encodes a keyed picture that asks for it: the classic library does at
// the picture's first blit; sdl12-compat takes the request and ignores it (the picture stays as it was).
static int sdl_encodes_keys()
{
    SDL_Surface *probe = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
    SDL_FillRect(probe, nullptr, 0);
    SDL_SetColorKey(probe, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
    SDL_Rect at = {0, 0, 8, 8};
    SDL_BlitSurface(probe, nullptr, screen, &at);   // all key: the screen keeps its pixels
    int encodes = (probe->flags & SDL_RLEACCEL) != 0;
    SDL_FreeSurface(probe);
    return encodes;
}

// The display frames are only ever drawn whole: whatever SDL prepares for them (the run-length encoding of
// their keys, where the SDL in use makes one) is done by the load itself, so the first frame finds them as
// every later one does, and they leave on screen exactly what a plainly keyed picture leaves.
TEST_F(Resources, DisplayFramesAreEncodedAtLoadAndDrawTheSame)
{
    const struct {
        void (*load)(void);
        Sprite *frame;
        const Asset *asset;
    } frames[] = {{load_foot_set, &hud_foot, &IMG_HUD_FOOT}, {load_driving_set, &hud_driving, &IMG_HUD_DRIVING}};
    const int encodes = sdl_encodes_keys();
    for (const auto &f : frames) {
        f.load();
        ASSERT_NE(f.frame->image, nullptr);
        const Uint32 flags_at_load = f.frame->image->flags;
        const void *pixels_at_load = f.frame->image->pixels;
        if (encodes) {
            EXPECT_TRUE(flags_at_load & SDL_RLEACCEL) << "encoded before the first frame";
        }
        Sprite plain = {};
        load_image(&plain, f.asset->data, f.asset->size, 0, 255, 0);
        std::vector<Uint16> want;
        for (Sprite *s : {&plain, f.frame}) {
            SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 90, 20, 200));
            draw_image(s, 0, 0);
            std::vector<Uint16> got;
            for (int y = 0; y < 240; y++)
                for (int x = 0; x < 320; x++)
                    got.push_back((Uint16)harness::pixel_at(screen, x, y));
            if (want.empty())
                want = got;
            else
                EXPECT_TRUE(got == want) << "the encoded frame draws other pixels";
        }
        EXPECT_EQ(f.frame->image->flags, flags_at_load) << "the first frame prepared the picture, not the load";
        EXPECT_EQ(f.frame->image->pixels, pixels_at_load) << "the first frame prepared the picture, not the load";
        free_image(&plain);
        release_all();
    }
}

TEST_F(Resources, ReleaseEmptiesEverySlotAndTakesTheRightRecordsOutOfPlay)
{
    for (const SetCase &c : set_cases()) {
        c.load();
        c.tiles->active = 1;
        for (Sprite *s : c.cleared)
            s->state = 1;
        for (Sprite *s : c.kept)
            s->state = 1;
        c.release();
        EXPECT_EQ(c.tiles->image, nullptr) << c.name;
        for (int i = 0; i < c.num_pictures; i++)
            for (int k = 0; k < c.pictures[i].count; k++)
                EXPECT_EQ(c.pictures[i].s[k].image, nullptr) << c.name << " " << c.pictures[i].name;
        for (Mix_Chunk **slot : all_sounds)
            EXPECT_EQ(*slot, nullptr) << c.name;
        EXPECT_EQ(*c.music_slot, nullptr) << c.name;
        for (Sprite *s : c.cleared)
            EXPECT_EQ(s->state, 0) << c.name;
        for (Sprite *s : c.kept)
            EXPECT_EQ(s->state, 1) << c.name << ": the release touched a record it does not own";
        if (c.tiles == &view) {
            EXPECT_EQ(view.active, 0) << c.name;
        }
        // A second release finds everything empty and does nothing.
        c.release();
        EXPECT_EQ(c.tiles->image, nullptr);
        for (Sprite *s : c.kept)
            s->state = 0;
    }
}

TEST_F(Resources, TheDrivingReleaseLeavesTheRoadViewActiveFlagAlone)
{
    road_view.active = 7;
    load_driving_set();
    free_driving_set();
    EXPECT_EQ(road_view.active, 7);
}

TEST_F(Resources, MusicSlotsHoldTheirFilesWhenStaged)
{
    const struct {
        const char *path;
        void (*load)(void);
        void (*release)(void);
        Mix_Music **slot;
    } musics[] = {
        {"musica/10.ogg", load_foot_set, free_foot_set, &music},
        {"musica/38.ogg", load_driving_set, free_driving_set, &driving_music},
        {"musica/14.ogg", load_boss_set, free_boss_set, &music},
    };
    for (const auto &m : musics) {
        FILE *f = fopen(m.path, "rb");
        int staged = f != nullptr;
        if (f)
            fclose(f);
        m.load();
        EXPECT_EQ(*m.slot != nullptr, staged) << m.path << ": a missing file leaves the slot empty";
        m.release();
        EXPECT_EQ(*m.slot, nullptr) << m.path;
    }
}

// Play restarted after a quit event finds the set still loaded: every record must again hold one
// usable picture, and nothing of the first load may be left behind.
TEST_F(Resources, LoadingALoadedSetAgainReplacesItWithoutLeaking)
{
    for (const SetCase &c : set_cases()) {
        c.load();
        c.load();
        c.release();
        size_t before = harness::heap_in_use();
        for (int round = 0; round < 4; round++) {
            c.load();
            c.load();
            c.release();
        }
        EXPECT_LT(harness::heap_growth(before), harness::HEAP_SLACK)
            << c.name << ": " << before << " -> " << harness::heap_in_use();
        c.load();
        for (int i = 0; i < c.num_pictures; i++)
            for (int k = 0; k < c.pictures[i].count; k++)
                EXPECT_NE(c.pictures[i].s[k].image, nullptr) << c.name << " " << c.pictures[i].name;
        c.release();
    }
}

// The level-8 restart after a quit: the boss set is loaded, the start releases the on-foot set (which
// shares the player, the tiles and the display frame) and loads the boss set again.
TEST_F(Resources, BossRestartAfterAQuitLeaksNothing)
{
    load_boss_set();
    free_foot_set();
    load_boss_set();
    free_boss_set();
    size_t before = harness::heap_in_use();
    for (int round = 0; round < 4; round++) {
        load_boss_set();
        free_foot_set();
        load_boss_set();
        free_boss_set();
    }
    EXPECT_LT(harness::heap_growth(before), harness::HEAP_SLACK);
}

}  // namespace
