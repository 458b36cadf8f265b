// The sprite record's drawing, clipping and animation step.
#include <gtest/gtest.h>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"
#include "world/world.h"

namespace {

// A sheet whose pixel at (x, y) has green = x and blue = y (scaled into 565), so a drawn pixel tells where it came from.
SDL_Surface *coded_sheet(int w, int h)
{
    // Builds a 16-bit sheet in the screen's own colour masks. Every sheet pixel has red 255, so
    // any pixel with red 0 after a draw is the cleared background. Green is the column times 4 and
    // blue is the row modulo 32 times 8, which fit the 6 and 5 bits of 565. For example, column 60
    // is stored as green 240 and read back as 60.
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, screen->format->Rmask, screen->format->Gmask,
                                          screen->format->Bmask, 0);
    // The surface is locked while its pixels are written directly through pitch-sized rows.
    SDL_LockSurface(s);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            *((Uint16 *)((Uint8 *)s->pixels + y * s->pitch) + x) = (Uint16)SDL_MapRGB(s->format, 255, x * 4, (y % 32) * 8);
    SDL_UnlockSurface(s);
    return s;
}

// The colour decoded from one screen pixel: green is the source column, blue is the source row
// modulo 32, and background is set when red is 0.
struct Drawn {
    int green, blue;
    bool background;
};

// Dividing by 4 and by 8 undoes the scaling in coded_sheet, which turns a screen pixel back into
// the sheet coordinate it came from.
Drawn read(int x, int y)
{
    Uint8 r, g, b;
    SDL_GetRGB(harness::pixel_at(screen, x, y), screen->format, &r, &g, &b);
    return {g / 4, b / 8, r == 0};
}

// The 140 x 82 sheet with 30 x 41 frames holds four whole frames across and two rows down, so
// frame n starts at column 30 n and the second row starts at src_y 41.
class SpriteDraw : public ::testing::Test {
protected:
    Sprite s = {};
    TileView v = {};
    void SetUp() override
    {
        harness::init();
        SDL_FillRect(screen, nullptr, 0);
        s.image = coded_sheet(140, 82);
        s.frame_w = 30;
        s.frame_h = 41;
    }
    void TearDown() override { SDL_FreeSurface(s.image); }
};

// World x 95 minus camera 100 puts the sprite at screen x -5. The draw starts 5 columns into the
// frame, so screen columns 0 to 24 show source columns 5 to 29.
TEST_F(SpriteDraw, ClipsAtTheLeftEdgeBySlicingIntoTheFrame)
{
    s.x = 95;
    s.y = 10;
    v.cam_x = 100;
    draw_sprite(&s, &v, screen);
    EXPECT_EQ(read(0, 10).green, 5);        // 5 pixels into the frame
    EXPECT_EQ(read(24, 10).green, 29);      // the frame's last column
    EXPECT_TRUE(read(25, 10).background);   // 25 pixels wide only
}

// With frame_h 41 and the second row (src_y 41), y -40 leaves only the frame's last row, source
// row 81 (81 % 32 = 17), on screen row 0. At -41 or -42 nothing is left to draw.
TEST_F(SpriteDraw, ClipsAtTheTopEdge)
{
    struct Case {
        int sy;
        bool drawn;
    } cases[] = {{-42, false}, {-41, false}, {-40, true}};
    for (const Case &c : cases) {
        SDL_FillRect(screen, nullptr, 0);
        s.x = 50;
        s.y = c.sy;
        s.src_y = 41;
        draw_sprite(&s, &v, screen);
        Drawn d = read(60, 0);
        EXPECT_EQ(!d.background, c.drawn) << "sy " << c.sy;
        if (c.drawn) {
            EXPECT_EQ(d.blue, (41 + 40) % 32) << "the frame's bottom row";
            EXPECT_TRUE(read(60, 1).background);
        }
    }
}

// Frame 2 starts at column 60. Position (110, 60) minus camera (10, 20) gives screen (100, 40),
// which shows the frame's top-left pixel: green 60, blue 41 % 32 = 9.
TEST_F(SpriteDraw, UsesFrameAndRowAndCamera)
{
    s.frame = 2;
    s.src_y = 41;
    s.x = 110;
    s.y = 60;
    v.cam_x = 10;
    v.cam_y = 20;
    draw_sprite(&s, &v, screen);
    EXPECT_EQ(read(100, 40).green, 60);
    EXPECT_EQ(read(100, 40).blue, 41 % 32);
}

// Only pixel (0, 0) is checked after both null calls.
TEST_F(SpriteDraw, NullRecordDrawsNothing)
{
    draw_sprite(nullptr, &v, screen);
    draw_sprite_screen(nullptr, 0, screen);
    EXPECT_TRUE(read(0, 0).background);
}

// The row comes from the argument (41), not from src_y (0), and no camera applies: frame 1's
// top-left column 30 lands exactly at (200, 100).
TEST_F(SpriteDraw, ScreenDrawingTakesTheCallersRow)
{
    s.src_y = 0;
    s.frame = 1;
    s.x = 200;
    s.y = 100;
    draw_sprite_screen(&s, 41, screen);
    EXPECT_EQ(read(200, 100).green, 30);
    EXPECT_EQ(read(200, 100).blue, 41 % 32);
}

// The frame advances every third call. After last_frame 3 wraps, frame 0 shows for four calls
// instead of three, so from the wrap on, one cycle takes 13 calls.
TEST(AnimateAndMove, ThirteenCallCycleForFourFrames)
{
    Sprite s = {};
    s.last_frame = 3;
    const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 0, 1};
    for (int i = 0; i < 17; i++) {
        animate_and_move(0, 0, &s);
        EXPECT_EQ(s.frame, expected[i]) << "call " << i + 1;
    }
}

// Each axis is checked on its own against inclusive bounds. A coordinate outside them leaves that
// axis where it was. Last row: -1 < min_x 0 and 4 < min_y 5, so both axes stay at (10, 20).
TEST(AnimateAndMove, MovesEachAxisOnlyInsideItsBounds)
{
    struct Case {
        int nx, ny, want_x, want_y;
    } cases[] = {
        {50, 60, 50, 60},    // both inside
        {200, 60, 10, 60},   // x outside: only y moves
        {50, 300, 50, 20},   // y outside: only x moves
        {0, 5, 0, 5},        // the bounds themselves are inside
        {-1, 4, 10, 20},     // not pulled to the bound
    };
    for (const Case &c : cases) {
        Sprite s = {};
        s.x = 10;
        s.y = 20;
        s.bounds_mode = BOUNDS_CLAMP;
        s.min_x = 0;
        s.max_x = 100;
        s.min_y = 5;
        s.max_y = 200;
        s.last_frame = 3;
        animate_and_move(c.nx, c.ny, &s);
        EXPECT_EQ(s.x, c.want_x);
        EXPECT_EQ(s.y, c.want_y);
        EXPECT_EQ(s.tick, 1) << "the animation steps in every case";
    }
}

// bounds_mode stays zero from the initialiser. With tick already at 3, the one call advances frame
// 0 to 1.
TEST(AnimateAndMove, OtherBoundsModesAnimateWithoutMoving)
{
    Sprite s = {};
    s.x = 10;
    s.max_x = 100;
    s.max_y = 100;
    s.tick = 3;
    s.last_frame = 3;
    animate_and_move(20, 20, &s);
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(s.frame, 1);
}

// A frame above last_frame goes back to 0, and tick stays at 1 instead of advancing.
TEST(AnimateAndMove, FrameAboveLastIsResetWithoutTicking)
{
    Sprite s = {};
    s.frame = 5;
    s.last_frame = 2;
    s.tick = 1;
    animate_and_move(0, 0, &s);
    EXPECT_EQ(s.frame, 0);
    EXPECT_EQ(s.tick, 1);
}

}  // namespace
