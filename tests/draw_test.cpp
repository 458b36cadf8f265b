// The depth-ordered drawing of the zombies and the player, and the bounds it writes; the display's texts.
#include <gtest/gtest.h>
#include <vector>
#include "harness.h"
#include "game/game.h"
#include "shell/shell.h"
#include "media/media.h"
#include "world/world.h"

namespace {

class DepthPass : public ::testing::Test {
protected:
    std::vector<SDL_Surface *> surfaces;

    SDL_Surface *solid(int r, int g, int b)
    {
        SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 60, 60, 16, screen->format->Rmask,
                                              screen->format->Gmask, screen->format->Bmask, 0);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
        surfaces.push_back(s);
        return s;
    }

    // A zombie standing still with its bottom edge at `bottom`.
    void place(Sprite *z, int x, int bottom, SDL_Surface *img)
    {
        z->x = x;
        z->y = bottom - 48;
        z->state = 1;
        z->image = img;
    }

    void SetUp() override
    {
        harness::init();
        set_level(1);
        set_level_geometry(50, 100, 0, 0);
        for (Sprite *zs : zombie_arrays)
            for (int i = 0; i < 8; i++) {
                zs[i] = Sprite{};
                zs[i].frame_w = 52;
                zs[i].frame_h = 48;
                zs[i].y = -500;   // far above the band, out of the way
                zs[i].min_x = 777;
            }
        player = Sprite{};
        player.state = STATE_ACTIVE;
        player.frame_w = 30;
        player.frame_h = 41;
        player.image = solid(0, 0, 255);
        SDL_FillRect(screen, nullptr, 0);
    }

    void TearDown() override
    {
        for (SDL_Surface *s : surfaces)
            SDL_FreeSurface(s);
        player.image = nullptr;
        for (Sprite *zs : zombie_arrays)
            for (int i = 0; i < 8; i++)
                zs[i].image = nullptr;
    }

    Uint32 at(int x, int y) { return harness::pixel_at(screen, x, y); }
    Uint32 rgb(int r, int g, int b) { return SDL_MapRGB(screen->format, r, g, b); }
};

TEST_F(DepthPass, LowerBottomEdgesAreDrawnLaterAndTiesFollowTheArrays)
{
    place(&zombies_a[0], 100, 148, solid(255, 0, 0));
    player.x = 110;
    player.y = 148 - 41;                                // same bottom as zombies_a[0]: the player is drawn over it
    place(&zombies_b[3], 200, 150, solid(0, 255, 0));
    place(&zombies_d[0], 205, 150, solid(255, 255, 0)); // tie with zombies_b[3]: d comes after b
    place(&zombies_a[5], 195, 150, solid(255, 0, 255)); // tie again: a comes first of all
    place(&zombies_c[1], 120, 160, solid(0, 255, 255)); // lower on screen: drawn over the player
    draw_depth_sorted();
    EXPECT_EQ(at(112, 140), rgb(0, 0, 255)) << "player over the zombie with the same bottom edge";
    EXPECT_EQ(at(105, 140), rgb(255, 0, 0));
    EXPECT_EQ(at(210, 140), rgb(255, 255, 0)) << "zombies_d over zombies_b";
    EXPECT_EQ(at(202, 140), rgb(0, 255, 0)) << "zombies_b over zombies_a";
    EXPECT_EQ(at(196, 140), rgb(255, 0, 255));
    EXPECT_EQ(at(125, 145), rgb(0, 255, 255)) << "a lower zombie over the player";
}

TEST_F(DepthPass, RewritesBoundsOnlyInsideTheScannedBand)
{
    view.cam_x = 300;
    view.cam_y = 200;
    zombies_a[1].y = 41 - 65 - 48;           // bottom at the first scanned row
    zombies_a[2].y = 41 - 65 - 48 - 1;       // one row above it
    zombies_b[0].y = 41 + 560 + 305 - 48;    // bottom at the end of the band, which is excluded
    zombies_b[1].y = 41 + 560 + 304 - 48;    // the band's last row
    draw_depth_sorted();
    EXPECT_EQ(zombies_a[1].min_x, 777) << "drawing changes nothing";
    step_depth_band();
    EXPECT_EQ(zombies_a[1].min_x, 270);
    EXPECT_EQ(zombies_a[1].max_x, 620);
    EXPECT_EQ(zombies_a[1].max_y, 440);
    EXPECT_EQ(zombies_a[2].min_x, 777);
    EXPECT_EQ(zombies_b[0].min_x, 777);
    EXPECT_EQ(zombies_b[1].min_x, 270);
}

TEST_F(DepthPass, ThePlayerShowsOnlyWhenActiveOrDrinking)
{
    const struct {
        int state;
        bool shown;
    } cases[] = {{1, true}, {9, true}, {0, false}, {8, false}};
    for (const auto &c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        player.state = c.state;
        player.x = 50;
        player.y = 50;
        draw_depth_sorted();
        EXPECT_EQ(at(55, 60) == rgb(0, 0, 255), c.shown) << "state " << c.state;
    }
}

// Every zombie in play shows in its current frame, whether the pass draws it or, while it dies or
// rises, its sequence does before stepping on: a sheet whose frame 0 is red and frame 1 green.
TEST_F(DepthPass, ZombiesShowTheirCurrentFrameInEveryState)
{
    SDL_Surface *sheet = solid(255, 0, 0);
    SDL_Rect right = {30, 0, 30, 60};
    SDL_FillRect(sheet, &right, SDL_MapRGB(sheet->format, 0, 255, 0));
    const struct {
        int state;
        bool shown;
    } cases[] = {{1, true}, {4, true}, {5, true}, {6, true}, {0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        SDL_FillRect(screen, nullptr, 0);
        place(&zombies_b[2], 100, 150, sheet);
        zombies_b[2].frame_w = 30;
        zombies_b[2].state = c.state;
        zombies_b[2].frame = 0;
        zombies_b[2].seq_tick = c.state == 5 ? 7 : 1;   // the sequence steps to frame 1 right after drawing
        draw_depth_sorted();
        EXPECT_EQ(at(110, 120), c.shown ? rgb(255, 0, 0) : rgb(0, 0, 0));
        EXPECT_EQ(at(135, 120), rgb(0, 0, 0)) << "only one frame wide";
    }
}

// Once a level start has readied its kind's display, drawing the display renders nothing, whatever its
// numbers read: the heap in use stays exactly as it was (a rendering would allocate its surface). SDL's own
// threads may allocate from the same heap now and then (sdl12-compat over newer SDLs does), so each kind
// gets three tries, each with numbers it has not shown before: a rendering would grow the heap in all three.
TEST(Display, AReadiedDisplayRendersNothingWhenItsNumbersChange)
{
    harness::init();
    const struct {
        int level;
        void (*draw)(void);
    } kinds[] = {{1, draw_foot_display}, {8, draw_boss_display}, {2, draw_driving_scene}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(testing::Message() << "level " << k.level);
        set_level(k.level);
        set_level_geometry(10, 30, 0, 0);
        prepare_display(k.level);
        long least = -1;
        for (int attempt = 0; attempt < 3; attempt++) {
            size_t before = harness::heap_in_use();
            for (int n : {120, 57, 0, -3, 499, 1000}) {
                time_left = shots_left = kills = n + attempt * 7;
                player.energy = car.energy = 100 - n - attempt;
                write_display_numbers();
                k.draw();
            }
            long growth = harness::heap_growth(before);
            least = least < 0 || growth < least ? growth : least;
        }
        EXPECT_LE(least, 0);
    }
    set_level(1);
}

}  // namespace
