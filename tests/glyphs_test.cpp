// Lines composed from the baked glyphs (the browser build's text) against SDL_ttf's own solid rendering:
// same size and the same pixels, for every character, every pair of characters (kerning) and long lines.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "harness.h"
#include "media/media.h"
#include "shell/shell.h"

// The baked font of a point size, or null.
static const BakedFont *baked(int size)
{
    // Linear scan that returns the first baked font with this point size; null when no size
    // matches.
    for (int i = 0; i < num_baked_fonts; i++)
        if (baked_fonts[i].size == size)
            return &baked_fonts[i];
    return nullptr;
}

// "" when the composed line matches SDL_ttf's, otherwise what differs.
static std::string compare_line(TTF_Font *font, const BakedFont *f, const std::string &text)
{
    SDL_Color white = {255, 255, 255, 0};
    SDL_Surface *s = TTF_RenderText_Solid(font, text.c_str(), white);
    if (!s)
        return "SDL_ttf drew nothing";
    int w = baked_text_width(f, text.c_str());
    std::string diff;
    // Pixels are compared only when both width and height agree, so the mask and the surface share
    // one grid; otherwise only the two sizes are reported.
    if (w != s->w || f->height != s->h) {
        diff = "size " + std::to_string(w) + "x" + std::to_string(f->height) + ", SDL_ttf " + std::to_string(s->w) +
               "x" + std::to_string(s->h);
    } else {
        // One byte per pixel with a row stride of exactly w, while the SDL_ttf surface is read
        // through its own pitch.
        std::vector<uint8_t> mask((size_t)w * s->h);
        baked_text_mask(f, text.c_str(), mask.data(), w, s->h);
        SDL_LockSurface(s);
        // Both loops stop at the first differing pixel, because a non-empty diff ends them, so
        // only that pixel is named.
        for (int y = 0; y < s->h && diff.empty(); y++)
            for (int x = 0; x < w && diff.empty(); x++)
                if (mask[y * w + x] != (((Uint8 *)s->pixels)[y * s->pitch + x] != 0))
                    diff = "pixel " + std::to_string(x) + "," + std::to_string(y);
        SDL_UnlockSurface(s);
    }
    // Freed on both branches; the early return above has no surface to free.
    SDL_FreeSurface(s);
    return diff;
}

struct SizeCase {
    TTF_Font **font;
    int size;
};
static const SizeCase sizes[] = {{&font_small, 10}, {&font_medium, 14}, {&font_large, 16}};

TEST(BakedGlyphs, EveryCharacterAndEveryPairMatchSdlTtf)
{
    harness::init();
    for (const SizeCase &c : sizes) {
        ASSERT_NE(*c.font, nullptr) << "gothic.ttf must be beside the tests";
        const BakedFont *f = baked(c.size);
        ASSERT_NE(f, nullptr) << c.size << " points not baked";
        int failures = 0;
        // Failures are counted per size and stop the scan at five. With N characters, each size
        // checks N singles and N×N pairs.
        for (int a = BAKED_FIRST; a <= BAKED_LAST && failures < 5; a++) {
            std::string one(1, (char)a);
            std::string d = compare_line(*c.font, f, one);
            // The pre-increment always yields at least 1, so a mismatch is both counted and
            // reported.
            if (!d.empty() && ++failures)
                ADD_FAILURE() << c.size << " points, \"" << one << "\": " << d;
            for (int b = BAKED_FIRST; b <= BAKED_LAST && failures < 5; b++) {
                std::string two = one + (char)b;
                d = compare_line(*c.font, f, two);
                if (!d.empty() && ++failures)
                    ADD_FAILURE() << c.size << " points, \"" << two << "\": " << d;
            }
        }
    }
}

TEST(BakedGlyphs, LongLinesAndNumbersMatchSdlTtf)
{
    harness::init();
    std::vector<std::string> lines = {
        "Energia", "Muertes", "Gasolina", "Tiempo", "Puntos: 12345",
        "El brote empezo en el mercado; nadie sabe por que.",
        "AVAVAV Ty To Wa We Yo LT P. F, \"quoted\" (paren) [br] {cb} ~`!@#$%^&*_+=|\\/<>?",
        "  leading and trailing spaces  ", "jjjj ffff ,,,, ''''",
    };
    // Adds 206 lines from -5 to 200, covering the minus sign and one- to three-digit numbers.
    for (int n = -5; n <= 200; n++)
        lines.push_back(std::to_string(n));
    for (const SizeCase &c : sizes) {
        const BakedFont *f = baked(c.size);
        ASSERT_NE(f, nullptr);
        for (const std::string &line : lines)
            EXPECT_EQ(compare_line(*c.font, f, line), "") << c.size << " points, \"" << line << "\"";
    }
}
