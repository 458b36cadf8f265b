// Loading embedded pictures with their colour key, drawing them whole, and text.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include "harness.h"
#include "process.h"
#include "shell/shell.h"
#include "media/media.h"

namespace {

// PNG bytes of a 3x1 picture: pure green, red, and the town set's dark grey.
std::vector<unsigned char> fixture_png()
{
    // The masks put red in the high byte and blue in the low one, so the three 0xRRGGBB literals
    // below come out as the green, red and grey the tests check for. The zero alpha mask gives the
    // picture no alpha.
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 32, 0xff0000, 0xff00, 0xff, 0);
    Uint32 *p = (Uint32 *)s->pixels;
    p[0] = 0x00ff00;
    p[1] = 0xff0000;
    p[2] = 0x343434;
    // The picture is written to a real file, so the bytes are exactly what save_png produces. The
    // scratch directory is removed once they are read back.
    const std::string dir = proc::scratch_dir();
    const std::string path = dir + "/fixture_3x1.png";
    EXPECT_EQ(save_png(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    std::vector<unsigned char> bytes;
    FILE *f = fopen(path.c_str(), "rb");
    // If fopen fails, the loop never runs and the function returns an empty vector.
    for (int c; f && (c = fgetc(f)) != EOF;)
        bytes.push_back((unsigned char)c);
    if (f)
        fclose(f);
    proc::remove_tree(dir);
    return bytes;
}

// Every test gets a fresh fixture and a screen filled with pure blue, so any pixel that is not
// blue was drawn by the test itself.
class Image : public ::testing::Test {
protected:
    std::vector<unsigned char> png;
    void SetUp() override
    {
        harness::init();
        png = fixture_png();
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
    }
    // Colours are mapped into the screen's own format, so they compare directly with what pixel_at
    // returns.
    Uint32 rgb(int r, int g, int b) { return SDL_MapRGB(screen->format, r, g, b); }
};

// The key (0,255,0) matches only the first pixel. At (10,10) the blue fill therefore shows
// through, while the red at x 11 and the grey at x 12 are copied unchanged. The load must also
// convert to 16 bits and keep no raw copy.
TEST_F(Image, KeyMakesExactlyTheKeyPixelsTransparent)
{
    Sprite s = {};
    load_image(&s, png.data(), (int)png.size(), 0, 255, 0);
    ASSERT_NE(s.image, nullptr);
    EXPECT_EQ(s.raw_image, nullptr);
    EXPECT_EQ(s.image->format->BitsPerPixel, 16);
    draw_image(&s, 10, 10);
    EXPECT_EQ(harness::pixel_at(screen, 10, 10), rgb(0, 0, 255));
    EXPECT_EQ(harness::pixel_at(screen, 11, 10), rgb(255, 0, 0));
    EXPECT_EQ(harness::pixel_at(screen, 12, 10), rgb(52, 52, 52));
    free_image(&s);
}

// Each row has at least one negative component, so no key may be set, and the green pixel must
// cover the blue.
TEST_F(Image, NegativeComponentMeansNoKey)
{
    const int keys[][3] = {{-1, -1, -1}, {0, 255, -1}, {-1, 255, 0}, {0, -1, 0}};
    for (const auto &k : keys) {
        Sprite s = {};
        load_image(&s, png.data(), (int)png.size(), k[0], k[1], k[2]);
        EXPECT_FALSE(s.image->flags & SDL_SRCCOLORKEY) << k[0] << "," << k[1] << "," << k[2];
        draw_image(&s, 0, 0);
        EXPECT_EQ(harness::pixel_at(screen, 0, 0), rgb(0, 255, 0));
        free_image(&s);
    }
}

TEST_F(Image, GreyKeyForTheTownTiles)
{
    // A key of 52,52,52 is 0x34 in each channel, the fixture's third pixel. So x 2 stays blue and
    // the green at x 0 is drawn.
    TileView v = {};
    load_tileset(&v, png.data(), (int)png.size(), 52, 52, 52);
    Sprite s = {};
    // The view's surface is only borrowed for drawing; free_tileset is what releases it, not
    // free_image.
    s.image = v.image;
    draw_image(&s, 0, 0);
    EXPECT_EQ(harness::pixel_at(screen, 0, 0), rgb(0, 255, 0)) << "green is drawn under the grey key";
    EXPECT_EQ(harness::pixel_at(screen, 2, 0), rgb(0, 0, 255));
    free_tileset(&v);
    EXPECT_EQ(v.image, nullptr);
    // A second free on the now-empty view is expected to do nothing.
    free_tileset(&v);
}

TEST_F(Image, DrawImageLeavesTheRecordWhereItWas)
{
    Sprite s = {};
    // The position handed to draw_image decides where it draws; the record's own x and y are
    // ignored and left untouched.
    load_image(&s, png.data(), (int)png.size(), NO_KEY);
    s.x = 3;
    s.y = 4;
    draw_image(&s, 5, 6);
    draw_image(&s, 7, 8);
    EXPECT_EQ(s.x, 3) << "drawing moves nothing";
    EXPECT_EQ(s.y, 4);
    EXPECT_EQ(harness::pixel_at(screen, 7, 8), rgb(0, 255, 0)) << "drawn at the place asked for";
    free_image(&s);
    EXPECT_EQ(s.image, nullptr);
    free_image(&s);   // releasing an empty record does nothing
    EXPECT_EQ(s.image, nullptr);
}

// The record starts at (40,50) so that the reset to the corner by load_screen_image can be seen.
TEST_F(Image, ScreenImageStartsAtTheCorner)
{
    Sprite s = {};
    s.x = 40;
    s.y = 50;
    load_screen_image(&s, png.data(), (int)png.size(), NO_KEY);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    free_image(&s);
}

TEST_F(Image, TextNeedsFontTextAndDestination)
{
    ASSERT_NE(font_medium, nullptr) << "gothic.ttf is staged beside the tests";
    Uint32 blue = rgb(0, 0, 255);
    // Each of the first four calls lacks a font, a text or a destination, or passes empty text,
    // and none may touch the 60x20 corner.
    draw_text(screen, nullptr, 0, 0, 255, 255, 255, "Time ");
    draw_text(screen, font_medium, 0, 0, 255, 255, 255, nullptr);
    draw_text(nullptr, font_medium, 0, 0, 255, 255, 255, "Time ");
    draw_text(screen, font_medium, 0, 0, 255, 255, 255, "");
    int changed = 0;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            changed += harness::pixel_at(screen, x, y) != blue;
    EXPECT_EQ(changed, 0);
    draw_text(screen, font_medium, 0, 0, 255, 255, 255, "Time ");
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 60; x++)
            changed += harness::pixel_at(screen, x, y) == rgb(255, 255, 255);
    // The count carries on from the first check, which left it at zero, so this asks for more than
    // 20 white pixels after the full call.
    EXPECT_GT(changed, 20);
}

// A 16-bit surface in the screen's format filled with pixels from the generator, a quarter of them `key`.
SDL_Surface *noise16(std::mt19937 &rng, int w, int h, Uint16 key)
{
    // Using the screen's masks makes the surface match the screen's format, which is the case the
    // game copies itself.
    const SDL_PixelFormat *f = screen->format;
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, f->Rmask, f->Gmask, f->Bmask, 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            ((Uint16 *)((Uint8 *)s->pixels + y * s->pitch))[x] = rng() % 4 == 0 ? key : (Uint16)rng();
    return s;
}

// blit_picture leaves the pixels SDL_BlitSurface leaves, for pictures with and without a key, of the
// screen's format (copied by the game) and of another (handed to SDL), source rectangles reaching past any
// edge or missing, and clipped destinations. The rectangle written back is SDL's wherever the copy draws
// something; where it draws nothing the runtimes disagree (newer ones leave the position as it came), and
// blit_picture gives the classic library's on every one: an empty rectangle at the clipped position.
TEST_F(Image, BlitPictureMatchesSDLPixelForPixel)
{
    // The fixed seed makes all 3200 cases (2*2*2*400) the same on every run, so a round named in
    // the trace can be reproduced.
    std::mt19937 rng(20240611);
    const Uint16 key = 0x07e0;
    int cases = 0, drawn = 0, empty = 0;
    for (int deep = 0; deep < 2; deep++)
        for (int keyed = 0; keyed < 2; keyed++)
            for (int clipped = 0; clipped < 2; clipped++)
                for (int round = 0; round < 400; round++, cases++) {
                    SCOPED_TRACE(testing::Message() << "deep " << deep << " keyed " << keyed << " clipped " << clipped
                                                    << " round " << round);
                    // Sources are 5 to 44 pixels wide and 5 to 34 high.
                    SDL_Surface *src = noise16(rng, 5 + rng() % 40, 5 + rng() % 30, key);
                    if (keyed)
                        SDL_SetColorKey(src, SDL_SRCCOLORKEY, key);
                    if (deep) {   // the same picture in 32 bits, which only SDL copies
                        SDL_Surface *wide = SDL_CreateRGBSurface(SDL_SWSURFACE, src->w, src->h, 32, 0xff0000, 0xff00, 0xff, 0);
                        SDL_Surface *plain = SDL_ConvertSurface(src, wide->format, SDL_SWSURFACE);
                        SDL_FreeSurface(wide);
                        if (keyed)
                            SDL_SetColorKey(plain, SDL_SRCCOLORKEY, SDL_MapRGB(plain->format, 0, 255, 0));
                        SDL_FreeSurface(src);
                        src = plain;
                    }
                    // Targets a and b start as identical copies of one 50x40 noise picture. The
                    // copy called before keeps the untouched pixels, so the test can tell whether
                    // the blit drew anything.
                    SDL_Surface *a = noise16(rng, 50, 40, key);
                    SDL_Surface *b = SDL_ConvertSurface(a, a->format, SDL_SWSURFACE);
                    SDL_Surface *before = SDL_ConvertSurface(a, a->format, SDL_SWSURFACE);
                    if (clipped) {
                        // The clip starts within x 0..19 and y 0..14 and measures up to 34x29. It
                        // may be empty or run off the target.
                        SDL_Rect clip = {(Sint16)(rng() % 20), (Sint16)(rng() % 15), (Uint16)(rng() % 35), (Uint16)(rng() % 30)};
                        SDL_SetClipRect(a, &clip);
                        SDL_SetClipRect(b, &clip);
                    }
                    // The source starts between -8 and 31 across and -8 and 21 down, with a width
                    // of 0 to 44. So it can begin before, end past or miss the picture.
                    SDL_Rect from = {(Sint16)((int)(rng() % 40) - 8), (Sint16)((int)(rng() % 30) - 8), (Uint16)(rng() % 45),
                                     (Uint16)(rng() % 35)};
                    // The destination starts between -15 and 54 across and -15 and 39 down; its
                    // size is left at zero, since only the position is read.
                    SDL_Rect to = {(Sint16)((int)(rng() % 70) - 15), (Sint16)((int)(rng() % 55) - 15), 0, 0};
                    // Both blits write back their rectangles, so each gets its own copy.
                    SDL_Rect from_b = from, to_b = to;
                    // In one case in eight the whole source is copied, and in one in eight the
                    // destination is null, so both null arguments are covered.
                    bool whole = rng() % 8 == 0, at_origin = rng() % 8 == 0;
                    SDL_BlitSurface(src, whole ? nullptr : &from, a, at_origin ? nullptr : &to);
                    blit_picture(src, whole ? nullptr : &from_b, b, at_origin ? nullptr : &to_b);
                    int wrong = 0, changed = 0;
                    for (int y = 0; y < 40; y++) {
                        // Only 100 bytes are compared per row: 50 pixels of 2 bytes, leaving out
                        // any padding.
                        wrong += memcmp((Uint8 *)a->pixels + y * a->pitch, (Uint8 *)b->pixels + y * b->pitch, 100) != 0;
                        changed += memcmp((Uint8 *)a->pixels + y * a->pitch, (Uint8 *)before->pixels + y * a->pitch, 100) != 0;
                    }
                    EXPECT_EQ(wrong, 0) << "rows that differ";
                    // SDL's rectangle is only compared when it has a size. When it has none,
                    // blit_picture must still report zero size, and such cases are counted as
                    // empty.
                    if (to.w > 0 && to.h > 0) {
                        EXPECT_EQ(to.x, to_b.x);
                        EXPECT_EQ(to.y, to_b.y);
                        EXPECT_EQ(to.w, to_b.w);
                        EXPECT_EQ(to.h, to_b.h);
                    } else {
                        EXPECT_EQ(to_b.w, 0);
                        EXPECT_EQ(to_b.h, 0);
                        empty++;
                    }
                    drawn += changed > 0;
                    for (SDL_Surface *s : {src, a, b, before})
                        SDL_FreeSurface(s);
                }
    // These two checks keep the random ranges from making the test empty in either direction.
    EXPECT_GT(drawn, cases / 4) << "enough of the cases draw something";
    EXPECT_GT(empty, 0) << "some cases draw nothing";
}

// Where a copy draws nothing, the rectangle written back is the classic library's on every runtime: the
// position clipped as far as the copy got, and no size.
TEST_F(Image, BlitPictureWritesBackTheSameEmptyRectangleOnEveryRuntime)
{
    // In each case nothing is drawn, and want is the position after clipping. For example, a
    // source at x -40 that is 20 wide is clipped by 40, moving the destination from x 3 to 43 and
    // leaving the width at zero.
    const struct {
        const char *what;
        SDL_Rect from, to, want;
    } cases[] = {
        {"no width, left of the screen", {0, 0, 0, 10}, {-12, 5, 0, 0}, {0, 5, 0, 0}},
        {"no height, above the screen", {0, 0, 10, 0}, {5, -9, 0, 0}, {5, 0, 0, 0}},
        {"source left of the picture", {-40, 0, 20, 10}, {3, 3, 0, 0}, {43, 3, 0, 0}},
        {"wholly right of the screen", {0, 0, 10, 10}, {400, 7, 0, 0}, {400, 7, 0, 0}},
    };
    SDL_Surface *pic = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 16, SCREEN_RMASK, SCREEN_GMASK, SCREEN_BMASK, 0);
    // An 8-bit surface, like the solid text renderer's output, sends blit_picture down its other
    // path.
    SDL_Surface *text = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 8, 0, 0, 0, 0);
    for (const auto &c : cases)
        for (SDL_Surface *src : {pic, text}) {
            SCOPED_TRACE(testing::Message() << c.what << (src == text ? ", 8-bit" : ", 16-bit"));
            SDL_Rect from = c.from, to = c.to;
            blit_picture(src, &from, screen, &to);
            EXPECT_EQ(to.x, c.want.x);
            EXPECT_EQ(to.y, c.want.y);
            EXPECT_EQ(to.w, 0);
            EXPECT_EQ(to.h, 0);
        }
    SDL_FreeSurface(pic);
    SDL_FreeSurface(text);
}

// The pixels a fresh rendering of the text leaves over blue, as draw_text's caller expects them.
std::vector<Uint16> fresh_text(TTF_Font *font, int r, int g, int b, const char *text)
{
    // The canvas is a copy of the screen, so the fresh rendering lands in the screen's pixel
    // format.
    SDL_Surface *want = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    SDL_FillRect(want, nullptr, SDL_MapRGB(want->format, 0, 0, 255));
    SDL_Color c = {(Uint8)r, (Uint8)g, (Uint8)b, 0};
    SDL_Surface *t = TTF_RenderText_Solid(font, text, c);
    // The fresh text goes to (3,2), the same place the test draws through draw_text.
    SDL_Rect at = {3, 2, 0, 0};
    SDL_BlitSurface(t, nullptr, want, &at);
    SDL_FreeSurface(t);
    std::vector<Uint16> pixels;
    // The 320x30 band is stored row by row and read back at y*320+x.
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 320; x++)
            pixels.push_back((Uint16)harness::pixel_at(want, x, y));
    SDL_FreeSurface(want);
    return pixels;
}

// Texts are kept once rendered, and numbers are drawn a character at a time: whatever was drawn before,
// in every font and after enough other texts to push every kept one out, each draw leaves what a fresh
// rendering of the whole text leaves.
TEST_F(Image, TextsDrawnAgainMatchAFreshRendering)
{
    ASSERT_NE(font_medium, nullptr) << "gothic.ttf is staged beside the tests";
    struct Case {
        TTF_Font **font;
        int r, g, b;
        std::string text;
    };
    // The same words appear in other colours and fonts, so a kept rendering must match on font,
    // colour and text, not on the text alone.
    std::vector<Case> cases = {
        {&font_medium, 255, 255, 255, "Time "}, {&font_medium, 255, 255, 255, "Energia"},
        {&font_medium, 255, 0, 0, "Energia"},   {&font_small, 255, 255, 255, "Energia"},
        {&font_medium, 255, 255, 255, "120"},   {&font_medium, 255, 255, 255, "119"},
        {&font_medium, 255, 0, 0, "119"},       {&font_small, 255, 0, 0, "119"},
        {&font_large, 255, 0, 0, "119"},        {&font_medium, 255, 255, 255, "120"},
        {&font_medium, 255, 255, 255, "12 P"},  {&font_medium, 255, 255, 255, "0 S"},
        {&font_medium, 255, 255, 255, "-"},     {&font_medium, 255, 255, 255, "1-2"},
    };
    for (TTF_Font **font : {&font_small, &font_medium, &font_large})
        for (int n : {-120, -7, 0, 1, 9, 10, 11, 47, 88, 100, 101, 470, 500, 1234, 107354, -2147483647})
            cases.push_back({font, 255, 255, 255, std::to_string(n)});
    // Forty different labels follow. Per the test's comment, they are enough to push every kept
    // text out.
    for (int n = 0; n < 40; n++)
        cases.push_back({&font_medium, 0, 255, 0, "Muertes " + std::to_string(n)});
    // Cases 0, 2 and 6 ("Time ", red "Energia", red "119") are drawn again after the flood and
    // must match a fresh rendering all the same.
    cases.push_back(cases[0]);
    cases.push_back(cases[2]);
    cases.push_back(cases[6]);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.text);
        // The screen is filled blue again for each case, so earlier draws leave nothing behind.
        SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
        draw_text(screen, *k.font, 3, 2, k.r, k.g, k.b, k.text.c_str());
        std::vector<Uint16> want = fresh_text(*k.font, k.r, k.g, k.b, k.text.c_str());
        int wrong = 0;
        // The whole band is compared, so stray ink outside the text's own box also counts as
        // wrong.
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 320; x++)
                wrong += harness::pixel_at(screen, x, y) != want[y * 320 + x];
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
