// Contract of the real embedded pictures and sounds and of the music files beside the game:
// pixel sizes, colour keys as the RGB565 screen sees them, used frame cells, sample formats, Ogg Vorbis music.
#include <gtest/gtest.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "harness.h"
#include "shell/shell.h"
#include "media/media.h"

namespace {

// One row of a sheet: row origin in pixels, cell size, and how many frames the game draws from it.
struct Cell {
    int src_y, cell_w, cell_h, frames;
};

enum { MAX_ROWS = 12 };

// One picture of the catalogue as the game relies on it; key components are negative for NO_KEY.
struct PictureContract {
    const char *name;
    const Asset *asset;
    int w, h;
    int key_r, key_g, key_b;
    Cell rows[MAX_ROWS];   // a row with 0 frames ends the list
};

// One sound of the catalogue: sample rate, bits per sample and length in seconds.
struct SoundContract {
    const char *name;
    const Asset *asset;
    int rate, bits;
    double seconds;
};

// The music files the resource sets open, by their path in the data folder.
struct MusicContract {
    const char *name;
    const char *path;
    const char *use;
};

// The tables themselves, written by the build from tools/art/catalogue.py so they cannot drift from it.
#include "asset_catalogue.inc"

// A failure report lists this many offending pixels before it only counts.
const int REPORT_PIXELS = 8;

// The pictures that carry a colour key.
std::vector<PictureContract> keyed_pictures()
{
    std::vector<PictureContract> out;
    for (const PictureContract &p : PICTURES)
        if (p.key_r >= 0)
            out.push_back(p);
    return out;
}

// The full-screen pictures: the only ones without a key.
std::vector<PictureContract> screen_pictures()
{
    std::vector<PictureContract> out;
    for (const PictureContract &p : PICTURES)
        if (p.key_r < 0)
            out.push_back(p);
    return out;
}

// Raw pixel value of a surface of any depth (the decoded files come as 8, 24 or 32 bits).
Uint32 raw_pixel(SDL_Surface *s, int x, int y)
{
    int bpp = s->format->BytesPerPixel;
    const Uint8 *p = (const Uint8 *)s->pixels + y * s->pitch + x * bpp;
    if (bpp == 1)
        return *p;
    if (bpp == 2)
        return *(const Uint16 *)p;
    if (bpp == 3)
        return (Uint32)(p[0] | p[1] << 8 | p[2] << 16);
    return *(const Uint32 *)p;
}

// Decoded colour of one pixel, packed as 0xRRGGBB so it compares exactly with a key.
Uint32 rgb_at(SDL_Surface *s, int x, int y)
{
    Uint8 r, g, b;
    SDL_GetRGB(raw_pixel(s, x, y), s->format, &r, &g, &b);
    return (Uint32)(r << 16 | g << 8 | b);
}

// A packed colour as (r,g,b) for failure messages.
std::string hex_rgb(Uint32 c)
{
    char buf[16];
    snprintf(buf, sizeof buf, "(%u,%u,%u)", (unsigned)(c >> 16), (unsigned)(c >> 8 & 255), (unsigned)(c & 255));
    return buf;
}

// Tests print their asset by catalogue name, which also names them in CTest.
void PrintTo(const PictureContract &p, std::ostream *os) { *os << p.name; }
void PrintTo(const SoundContract &s, std::ostream *os) { *os << s.name; }
void PrintTo(const MusicContract &m, std::ostream *os) { *os << m.name; }

// Each picture decoded straight from its bytes and also loaded the way the game loads it.
class AssetPicture : public ::testing::TestWithParam<PictureContract> {
protected:
    SDL_Surface *decoded = nullptr;
    Sprite loaded = {};
    Uint32 key_rgb = 0;
    Uint32 key_565 = 0;

    void SetUp() override
    {
        harness::init();
        const PictureContract &c = GetParam();
        decoded = IMG_Load_RW(SDL_RWFromMem((void *)c.asset->data, c.asset->size), 1);
        load_image(&loaded, c.asset->data, c.asset->size, c.key_r, c.key_g, c.key_b);
        if (decoded)
            SDL_LockSurface(decoded);
        if (loaded.image) {
            SDL_LockSurface(loaded.image);
            key_565 = SDL_MapRGB(loaded.image->format, c.key_r & 255, c.key_g & 255, c.key_b & 255);
        }
        key_rgb = (Uint32)((c.key_r & 255) << 16 | (c.key_g & 255) << 8 | (c.key_b & 255));
    }

    void TearDown() override
    {
        if (decoded) {
            SDL_UnlockSurface(decoded);
            SDL_FreeSurface(decoded);
        }
        if (loaded.image)
            SDL_UnlockSurface(loaded.image);
        free_image(&loaded);
    }

    // Both forms exist and agree in size, so pixel (x, y) of one is pixel (x, y) of the other.
    void require_surfaces()
    {
        ASSERT_NE(decoded, nullptr) << GetParam().name << ": SDL_image cannot decode it: " << IMG_GetError();
        ASSERT_NE(loaded.image, nullptr) << GetParam().name << ": load_image left no picture";
        ASSERT_EQ(loaded.image->format->BitsPerPixel, 16) << GetParam().name;
        ASSERT_EQ(loaded.image->w, decoded->w) << GetParam().name;
        ASSERT_EQ(loaded.image->h, decoded->h) << GetParam().name;
    }

    // The pixel as the screen will see it.
    Uint32 screen_pixel(int x, int y) { return raw_pixel(loaded.image, x, y); }
};

TEST_P(AssetPicture, HasTheCataloguePixelSize)
{
    const PictureContract &c = GetParam();
    ASSERT_NE(decoded, nullptr) << c.name << ": SDL_image cannot decode it: " << IMG_GetError();
    EXPECT_EQ(decoded->w, c.w) << c.name << ": width";
    EXPECT_EQ(decoded->h, c.h) << c.name << ": height";
    ASSERT_NE(loaded.image, nullptr) << c.name << ": load_image left no picture";
    EXPECT_EQ(loaded.image->w, c.w) << c.name << ": width after load_image";
    EXPECT_EQ(loaded.image->h, c.h) << c.name << ": height after load_image";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AssetPicture, ::testing::ValuesIn(PICTURES));

// The same fixture, over the pictures that have a colour key.
class AssetKeyedPicture : public AssetPicture {};

TEST_P(AssetKeyedPicture, KeyColourIsPresentExactly)
{
    const PictureContract &c = GetParam();
    require_surfaces();
    if (HasFatalFailure())
        return;
    long exact = 0, collapsed = 0;
    for (int y = 0; y < decoded->h; y++)
        for (int x = 0; x < decoded->w; x++) {
            exact += rgb_at(decoded, x, y) == key_rgb;
            collapsed += screen_pixel(x, y) == key_565;
        }
    EXPECT_GT(exact, 0) << c.name << ": no pixel has the key " << hex_rgb(key_rgb)
                        << " exactly, so nothing of it is transparent (" << collapsed
                        << " pixels only come close enough to match it in RGB565)";
}

TEST_P(AssetKeyedPicture, NoVisiblePixelCollapsesIntoTheKey)
{
    const PictureContract &c = GetParam();
    require_surfaces();
    if (HasFatalFailure())
        return;
    long bad = 0;
    std::ostringstream where;
    for (int y = 0; y < decoded->h; y++)
        for (int x = 0; x < decoded->w; x++) {
            Uint32 rgb = rgb_at(decoded, x, y);
            if (rgb == key_rgb || screen_pixel(x, y) != key_565)
                continue;
            if (bad++ < REPORT_PIXELS)
                where << " (" << x << "," << y << ")=" << hex_rgb(rgb);
        }
    EXPECT_EQ(bad, 0) << c.name << ": " << bad << " pixels that are not the key " << hex_rgb(key_rgb)
                      << " become the key in RGB565 and vanish; first:" << where.str();
}

TEST_P(AssetKeyedPicture, EveryUsedFrameCellShowsSomething)
{
    const PictureContract &c = GetParam();
    require_surfaces();
    if (HasFatalFailure())
        return;
    for (int r = 0; r < MAX_ROWS && c.rows[r].frames > 0; r++) {
        const Cell &row = c.rows[r];
        for (int f = 0; f < row.frames; f++) {
            int x0 = f * row.cell_w, y0 = row.src_y;
            // A cell may run past the sheet's edge (the blitter clips it), but it must start inside.
            if (x0 >= loaded.image->w || y0 >= loaded.image->h) {
                ADD_FAILURE() << c.name << ": row " << row.src_y << " frame " << f << " at (" << x0 << "," << y0
                              << ") lies outside the " << loaded.image->w << "x" << loaded.image->h << " picture";
                continue;
            }
            int x1 = std::min(x0 + row.cell_w, loaded.image->w), y1 = std::min(y0 + row.cell_h, loaded.image->h);
            long visible = 0;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    visible += screen_pixel(x, y) != key_565;
            EXPECT_GT(visible, 0) << c.name << ": row " << row.src_y << " frame " << f << ", cell (" << x0 << ","
                                  << y0 << ") " << row.cell_w << "x" << row.cell_h << ", is all key colour";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AssetKeyedPicture, ::testing::ValuesIn(keyed_pictures()));

// What the header of a RIFF/WAVE file says.
struct WavHeader {
    std::string error;   // empty when the header could be read
    int format, channels, rate, byte_rate, block_align, bits;
    long data_bytes;
};

// Little-endian fields of the RIFF and Ogg headers.
Uint32 le32(const unsigned char *p) { return (Uint32)(p[0] | p[1] << 8 | p[2] << 16 | (Uint32)p[3] << 24); }
int le16(const unsigned char *p) { return p[0] | p[1] << 8; }

// Walk the chunks of a WAV file for its format and the length of its sample data.
WavHeader read_wav(const unsigned char *d, long size)
{
    WavHeader h = {};
    h.data_bytes = -1;
    if (size < 12 || memcmp(d, "RIFF", 4) != 0 || memcmp(d + 8, "WAVE", 4) != 0) {
        h.error = "does not start with RIFF....WAVE";
        return h;
    }
    if ((long)le32(d + 4) + 8 > size) {
        h.error = "RIFF size " + std::to_string(le32(d + 4)) + " runs past the file's " + std::to_string(size) + " bytes";
        return h;
    }
    int have_fmt = 0;
    for (long at = 12; at + 8 <= size;) {
        long len = (long)le32(d + at + 4);
        if (at + 8 + len > size) {
            h.error = "chunk '" + std::string((const char *)d + at, 4) + "' runs past the end of the file";
            return h;
        }
        if (memcmp(d + at, "fmt ", 4) == 0 && len >= 16) {
            const unsigned char *f = d + at + 8;
            h.format = le16(f);
            h.channels = le16(f + 2);
            h.rate = (int)le32(f + 4);
            h.byte_rate = (int)le32(f + 8);
            h.block_align = le16(f + 12);
            h.bits = le16(f + 14);
            have_fmt = 1;
        } else if (memcmp(d + at, "data", 4) == 0) {
            h.data_bytes = len;
        }
        at += 8 + len + (len & 1);
    }
    if (!have_fmt)
        h.error = "has no fmt chunk";
    else if (h.data_bytes < 0)
        h.error = "has no data chunk";
    return h;
}

// Each embedded sound, read from its own bytes.
class AssetSound : public ::testing::TestWithParam<SoundContract> {};

TEST_P(AssetSound, IsMonoPcmWithTheCatalogueFormatAndLength)
{
    const SoundContract &c = GetParam();
    WavHeader h = read_wav(c.asset->data, c.asset->size);
    ASSERT_EQ(h.error, "") << c.name << ".wav";
    EXPECT_EQ(h.format, 1) << c.name << ".wav: not PCM";
    EXPECT_EQ(h.channels, 1) << c.name << ".wav: not mono";
    EXPECT_EQ(h.rate, c.rate) << c.name << ".wav: sample rate";
    EXPECT_EQ(h.bits, c.bits) << c.name << ".wav: bits per sample";
    EXPECT_EQ(h.block_align, h.channels * h.bits / 8) << c.name << ".wav: block alignment";
    EXPECT_EQ(h.byte_rate, h.rate * h.block_align) << c.name << ".wav: byte rate";
    ASSERT_GT(h.block_align, 0) << c.name << ".wav";
    ASSERT_GT(h.rate, 0) << c.name << ".wav";
    double seconds = (double)(h.data_bytes / h.block_align) / h.rate;
    EXPECT_NEAR(seconds, c.seconds, c.seconds * 0.10) << c.name << ".wav: length in seconds";
}

TEST_P(AssetSound, MixerLoadsIt)
{
    const SoundContract &c = GetParam();
    harness::init();
    Mix_Chunk *chunk = Mix_LoadWAV_RW(SDL_RWFromMem((void *)c.asset->data, c.asset->size), 1);
    ASSERT_NE(chunk, nullptr) << c.name << ".wav: " << Mix_GetError();
    EXPECT_GT(chunk->alen, 0u) << c.name << ".wav: no samples after conversion";
    Mix_FreeChunk(chunk);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AssetSound, ::testing::ValuesIn(SOUNDS));

// Read a whole file; an empty result when it cannot be opened.
std::vector<unsigned char> read_file(const char *path)
{
    std::vector<unsigned char> bytes;
    FILE *f = fopen(path, "rb");
    if (!f)
        return bytes;
    unsigned char buf[65536];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.insert(bytes.end(), buf, buf + n);
    fclose(f);
    return bytes;
}

// Each music file, read where the build stages it beside the programs, whatever folder the tests run from.
class AssetMusic : public ::testing::TestWithParam<MusicContract> {};

// Where the build staged a music file.
std::string staged(const char *path) { return std::string(BROTE_BUILD_DIR) + "/" + path; }

TEST_P(AssetMusic, IsAnOggVorbisStream)
{
    const MusicContract &c = GetParam();
    std::vector<unsigned char> d = read_file(staged(c.path).c_str());
    ASSERT_FALSE(d.empty()) << c.path << " (music: " << c.use << ") is missing or empty in the build folder";
    ASSERT_GE(d.size(), 27u) << c.path << ": shorter than one Ogg page header";
    ASSERT_EQ(memcmp(d.data(), "OggS", 4), 0) << c.path << ": does not start with OggS";
    EXPECT_EQ(d[4], 0) << c.path << ": Ogg stream version";
    EXPECT_TRUE(d[5] & 2) << c.path << ": first page is not marked as the beginning of a stream";
    // The first packet of the first page is the Vorbis identification header.
    size_t segments = d[26], at = 27 + segments, packet = 0;
    ASSERT_LE(at, d.size()) << c.path << ": segment table runs past the end";
    for (size_t i = 0; i < segments; i++) {
        packet += d[27 + i];
        if (d[27 + i] < 255)
            break;
    }
    ASSERT_GE(packet, 30u) << c.path << ": first packet too short for a Vorbis identification header";
    ASSERT_LE(at + 30, d.size()) << c.path << ": first packet runs past the end";
    const unsigned char *id = d.data() + at;
    EXPECT_EQ(id[0], 1) << c.path << ": first packet is not an identification header";
    EXPECT_EQ(memcmp(id + 1, "vorbis", 6), 0) << c.path << ": first packet is not Vorbis";
    EXPECT_EQ(le32(id + 7), 0u) << c.path << ": Vorbis version";
    EXPECT_GE(id[11], 1) << c.path << ": channels";
    EXPECT_GT(le32(id + 12), 0u) << c.path << ": sample rate";
    EXPECT_TRUE(id[29] & 1) << c.path << ": identification header framing bit";
}

TEST_P(AssetMusic, MixerLoadsItAsOgg)
{
    const MusicContract &c = GetParam();
    harness::init();
    Mix_Music *m = Mix_LoadMUS(staged(c.path).c_str());
    ASSERT_NE(m, nullptr) << c.path << " (music: " << c.use << "): " << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(m), MUS_OGG) << c.path;
    Mix_FreeMusic(m);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AssetMusic, ::testing::ValuesIn(MUSIC));

// Each full-screen picture through load_image and draw_image, saved for review.
class AssetScreen : public ::testing::TestWithParam<PictureContract> {};

TEST_P(AssetScreen, DrawsOpaqueOverTheWholeScreen)
{
    const PictureContract &c = GetParam();
    harness::init();
    // Magenta underneath shows any hole or transparent pixel the picture would leave.
    Uint32 under = SDL_MapRGB(screen->format, 255, 0, 255);
    SDL_FillRect(screen, nullptr, under);
    Sprite s = {};
    load_image(&s, c.asset->data, c.asset->size, NO_KEY);
    ASSERT_NE(s.image, nullptr) << c.name;
    draw_image(&s, 0, 0);
    harness::save_screen(std::string("asset_") + c.name);
    std::set<Uint32> colours;
    long differ = 0;
    std::ostringstream where;
    SDL_LockSurface(s.image);
    for (int y = 0; y < screen->h; y++)
        for (int x = 0; x < screen->w; x++) {
            Uint32 on_screen = harness::pixel_at(screen, x, y);
            colours.insert(on_screen);
            // Outside a too-small picture the magenta stays, and that counts as a hole.
            int inside = x < s.image->w && y < s.image->h;
            if ((!inside || on_screen != raw_pixel(s.image, x, y)) && differ++ < REPORT_PIXELS)
                where << " (" << x << "," << y << ")";
        }
    SDL_UnlockSurface(s.image);
    free_image(&s);
    EXPECT_GT(colours.size(), 1u) << c.name << ": the screen is a single colour";
    EXPECT_EQ(differ, 0) << c.name << ": " << differ << " screen pixels are not the picture's; first:" << where.str();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AssetScreen, ::testing::ValuesIn(screen_pictures()));

}  // namespace
