// The fourteen map layers as built from assets/maps, the map renderer and the tile probes.
// The renderer is checked pixel by pixel with a tile set whose every pixel names its tile and place.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>
#include "harness.h"
#include "world/world.h"
#include "game/game.h"
#include "media/media.h"
#include "shell/shell.h"

namespace {

const Uint32 BACKGROUND = 0xFFFFFF;   // never a code: codes stay below 481 << 10

// The code a coded tile set holds at pixel (x, y) of tile n: tile number and place in the tile.
Uint32 code(int n, int y, int x, int t)
{
    return (Uint32)n << 10 | (Uint32)(y * t + x);
}

SDL_Surface *surface32(int w, int h)
{
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
}

Uint32 &at(SDL_Surface *s, int x, int y)
{
    return ((Uint32 *)s->pixels)[y * (s->pitch / 4) + x];
}

// A tile set of w x h pixels cut into t-pixel tiles numbered from 1, row by row, each pixel coded.
SDL_Surface *coded_set(int w, int h, int t)
{
    SDL_Surface *s = surface32(w, h);
    int cols = w / t;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            at(s, x, y) = code((y / t) * cols + x / t + 1, y % t, x % t, t);
    return s;
}

void clear(SDL_Surface *s)
{
    SDL_FillRect(s, nullptr, BACKGROUND);
}

int cell(int layer, int c, int r)
{
    const MapLayer &m = map_layers[layer];
    return m.cells[r * m.cols + c];
}

class Map : public ::testing::Test {
protected:
    TileView town{}, road{};
    SDL_Surface *dst = nullptr;

    void SetUp() override
    {
        harness::init();
        town.set_w = 1280, town.set_h = 96, town.image = coded_set(1280, 96, 16);
        road.set_w = 544, road.set_h = 64, road.image = coded_set(544, 64, 32);
    }
    void TearDown() override
    {
        SDL_FreeSurface(town.image);
        SDL_FreeSurface(road.image);
        if (dst)
            SDL_FreeSurface(dst);
        set_level(1);
    }
};

// ------------------------------------------------------------------ the layers built from the maps

// The sizes listed with the layers (assets/maps/layers.txt) are the level table's: a foot or boss level's
// layers are its rows and columns of town tiles, a driving level's are road tiles, at least the road drawn.
TEST_F(Map, LayerSizes)
{
    int used[NUM_LAYERS + 1] = {};
    for (int lv = 1; lv <= NUM_LEVELS; lv++)
        for (int n : {levels[lv].ground, levels[lv].overlay}) {
            SCOPED_TRACE(testing::Message() << "level " << lv << ", layer " << n);
            ASSERT_TRUE(n >= 1 && n <= NUM_LAYERS);
            used[n]++;
            const MapLayer &m = map_layers[n];
            if (levels[lv].kind == DRIVING_LEVELS) {
                EXPECT_EQ(m.tile, ROAD_TILE_PX);
                EXPECT_GE(m.cols, ROAD_COLS_SHOWN);
                EXPECT_GE(m.rows, ROAD_ROWS_SHOWN);
            } else {
                EXPECT_EQ(m.tile, TILE_PX);
                EXPECT_EQ(m.cols, levels[lv].cols);
                EXPECT_EQ(m.rows, levels[lv].rows);
            }
        }
    for (int n = 1; n <= NUM_LAYERS; n++) {
        SCOPED_TRACE(n);
        EXPECT_GT(used[n], 0) << "no level draws layer " << n;
        ASSERT_NE(map_layers[n].cells, nullptr);
        for (int k = 1; k < n; k++)
            EXPECT_NE(map_layers[n].cells, map_layers[k].cells) << "layers " << k << " and " << n << " share cells";
    }
}

TEST_F(Map, GroundCoversEveryCellAndOverlaysAreMostlyEmpty)
{
    for (int n : {1, 5, 7, 9, 11, 13}) {
        const MapLayer &m = map_layers[n];
        int bad = 0;
        for (int i = 0; i < m.cols * m.rows; i++)
            bad += m.cells[i] < 1 || m.cells[i] > 480;
        EXPECT_EQ(bad, 0) << "ground layer " << n << " has empty or unknown cells";
    }
    for (int n : {2, 6, 8, 10, 12}) {
        const MapLayer &m = map_layers[n];
        int empty = (int)std::count(m.cells, m.cells + 5000, 0);
        EXPECT_GE(empty, 4156) << "overlay " << n;
        EXPECT_LE(empty, 4470) << "overlay " << n;
    }
}

// Where value lies in a layer, as (column, row) pairs.
std::vector<std::pair<int, int>> find(int layer, int value)
{
    std::vector<std::pair<int, int>> out;
    const MapLayer &m = map_layers[layer];
    for (int r = 0; r < m.rows; r++)
        for (int c = 0; c < m.cols; c++)
            if (m.cells[r * m.cols + c] == value)
                out.push_back({c, r});
    return out;
}

TEST_F(Map, ExitCells)
{
    for (int layer : {1, 5, 9})
        EXPECT_EQ(find(layer, 368).size(), 1u) << "one exit door on layer " << layer;
    auto city = find(8, 61);
    ASSERT_EQ(city.size(), 1u);
    EXPECT_TRUE(tile_is_walkable(cell(7, city[0].first, city[0].second))) << "the city's exit lies on open ground";
    auto lab = find(12, 435);
    ASSERT_EQ(lab.size(), 2u);
    EXPECT_EQ(lab[0].first, lab[1].first);
    EXPECT_EQ(lab[0].second + 1, lab[1].second) << "the lab's two exit pads lie one above the other";
    for (auto p : lab)
        EXPECT_TRUE(tile_is_walkable(cell(11, p.first, p.second)));
    for (int layer : {13, 14})
        for (int v : {368, 61, 435})
            EXPECT_TRUE(find(layer, v).empty()) << "the lair has no exit";
    EXPECT_EQ(cell(13, 0, 0), 401) << "the mutant's probe after a shot reads the first cell";
}

TEST_F(Map, RoadRows)
{
    const int rows[9][15] = {
        {25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25},
        {33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33},
        {15, 5, 5, 5, 6, 5, 5, 5, 15, 5, 5, 5, 5, 5, 15},
        {16, 7, 7, 7, 7, 7, 7, 7, 16, 7, 7, 7, 7, 7, 16},
        {4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1, 1, 2, 1, 1},
        {1, 1, 1, 14, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (int r = 0; r < 9; r++)
        for (int c = 0; c < 15; c++) {
            EXPECT_EQ(cell(3, c, r), rows[r][c]) << "row " << r << " column " << c;
            EXPECT_EQ(cell(3, c + 30, r), rows[r][c]) << "columns 30-44 repeat 0-14";
        }
    for (int c = 15; c < 30; c++) {
        const int plain[9] = {25, 33, 5, 7, 3, 1, (c == 16 || c == 20 || c == 24 || c == 27) ? 2 : 1, c == 22 ? 10 : 1, 1};
        for (int r = 0; r < 9; r++)
            EXPECT_EQ(cell(3, c, r), plain[r]) << "row " << r << " column " << c;
    }
    for (int r = 0; r < 13; r++)
        for (int c = 0; c < 45; c++) {
            bool head = r == 1 && (c == 0 || c == 8 || c == 14 || c == 30 || c == 38 || c == 44);
            EXPECT_EQ(cell(4, c, r), head ? 17 : 0) << "lamp heads only above the posts: row " << r << " column " << c;
        }
}

// ------------------------------------------------------------------ the renderer

// What a 16-pixel layer seen from the camera must leave at destination pixel (x, y): a 31 x 18 window
// of cells from the camera's cell, offset by the camera's remainder, cells beyond the map left out.
Uint32 window_pixel(int layer, int cam_x, int cam_y, int x, int y)
{
    const MapLayer &m = map_layers[layer];
    int ox = cam_x % 16, oy = cam_y % 16;
    int j = (x + ox) / 16, i = (y + oy) / 16;
    if (j > 30 || i > 17)
        return BACKGROUND;
    int c = cam_x / 16 + j, r = cam_y / 16 + i;
    if (c >= m.cols || r >= m.rows)
        return BACKGROUND;
    int n = m.cells[r * m.cols + c];
    if (n < 1 || n > 480)
        return BACKGROUND;
    return code(n, (y + oy) % 16, (x + ox) % 16, 16);
}

TEST_F(Map, WindowOfASixteenPixelLayer)
{
    struct Case {
        int layer, cam_x, cam_y, last_x, last_y;
    } cases[] = {
        {1, 0, 0, 480, 272},          // rows 15-17 of the window lie below the screen
        {1, 1280, 7, 304, 265},       // map columns 100-110 skipped
        {1, 1280, 560, 304, 224},     // map rows 50-52 skipped
        {2, 37, 301, 475, 259},       // an overlay: empty cells draw nothing
        {7, 100, 528, 476, 256},
        {13, 0, 0, 464, 256},         // the lair is 30 x 17: its last column and row end the window
        {13, 160, 32, 304, 224},
    };
    dst = surface32(31 * 16, 18 * 16);
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << k.layer << " camera " << k.cam_x << "," << k.cam_y);
        clear(dst);
        draw_map_layer(&town, k.cam_x, k.cam_y, k.layer, dst);
        int wrong = 0, first_x = -1, first_y = -1;
        for (int y = 0; y < dst->h; y++)
            for (int x = 0; x < dst->w; x++)
                if (at(dst, x, y) != window_pixel(k.layer, k.cam_x, k.cam_y, x, y) && wrong++ == 0)
                    first_x = x, first_y = y;
        EXPECT_EQ(wrong, 0) << "first wrong pixel at " << first_x << "," << first_y;
        EXPECT_EQ(town.x, k.last_x) << "the view keeps the screen place of the last cell drawn";
        EXPECT_EQ(town.y, k.last_y);
    }
}

TEST_F(Map, WindowEdges)
{
    dst = surface32(31 * 16, 18 * 16);
    clear(dst);
    draw_map_layer(&town, 0, 0, 1, dst);
    EXPECT_EQ(at(dst, 0, 0), code(cell(1, 0, 0), 0, 0, 16)) << "camera 0,0: cell 0,0 at screen 0,0";

    clear(dst);
    draw_map_layer(&town, 1280, 7, 1, dst);
    EXPECT_EQ(at(dst, 304, 0), code(cell(1, 99, 0), 7, 0, 16)) << "column 99 at x 304, the first row drawn at y -7";
    EXPECT_EQ(at(dst, 319, 8), code(cell(1, 99, 0), 15, 15, 16));
    EXPECT_EQ(at(dst, 320, 8), BACKGROUND) << "nothing right of the map";

    clear(dst);
    draw_map_layer(&town, 1280, 560, 1, dst);
    EXPECT_EQ(at(dst, 0, 239), code(cell(1, 80, 49), 15, 0, 16)) << "the bottom screen row shows map row 49";
    EXPECT_EQ(at(dst, 0, 240), BACKGROUND) << "nothing below the map";
}

// A layer as the renderer's rule draws it, every cell of the window blitted by SDL with the set's key,
// wherever it lies; *last gets the screen place of the last cell of the window that lies in the map, if any.
void reference_layer(const TileView &v, int cam_x, int cam_y, int layer, int road_offset, SDL_Surface *dst,
                     SDL_Rect *last)
{
    const MapLayer &m = map_layers[layer];
    bool road = m.tile == 32;
    int t = m.tile, cols = v.set_w / t, rows = road ? 9 : 18, window_cols = road ? 45 : 31;
    for (int i = 0; i < rows; i++)
        for (int j = 0; j < window_cols; j++) {
            int c = road ? j : cam_x / 16 + j, r = road ? i : cam_y / 16 + i;
            if (c >= m.cols || r >= m.rows)
                continue;
            last->x = (Sint16)(road ? j * 32 - road_offset : j * 16 - cam_x % 16);
            last->y = (Sint16)(road ? i * 32 : i * 16 - cam_y % 16);
            int n = m.cells[r * m.cols + c];
            if (n < 1 || n > cols * (v.set_h / t))
                continue;
            SDL_Rect from = {(Sint16)((n - 1) % cols * t), (Sint16)((n - 1) / cols * t), (Uint16)t, (Uint16)t};
            SDL_Rect to = *last;
            SDL_BlitSurface(v.image, &from, dst, &to);
        }
}

// The game's own tile sets, loaded with their keys: the view knows exactly the blocks without a key pixel,
// and every layer drawn with that knowledge (plain copies, cells off the screen left out) leaves the pixels
// the set drawn tile by tile with its key leaves, over any camera, the road's offsets included.
TEST_F(Map, KnownTilesDrawTheSamePixels)
{
    const struct {
        TileView *view;
        const Asset *set;
        int r, g, b;
        std::vector<int> layers;
    } sets[] = {{&view, &IMG_TILES_TOWN, 52, 52, 52, {1, 2, 6, 12, 13, 14}}, {&road_view, &IMG_TILES_ROAD, 0, 255, 0, {3, 4}}};
    SDL_Surface *known_dst = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    SDL_Surface *plain_dst = SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE);
    for (const auto &c : sets) {
        TileView &v = *c.view;
        free_tileset(&v);
        load_tileset(&v, c.set->data, c.set->size, c.r, c.g, c.b);
        load_tileset(&v, c.set->data, c.set->size, c.r, c.g, c.b);   // a second load replaces what was learnt
        ASSERT_NE(v.solid_image, nullptr);
        EXPECT_EQ(v.solid_image->pixels, v.image->pixels) << "the twin shows the set's own pixels";
        EXPECT_FALSE(v.solid_image->flags & SDL_SRCCOLORKEY);
        SDL_Surface *img = v.image;
        int cols = img->w / 16, solid = 0;
        for (int k = 0; k < cols * (img->h / 16); k++) {
            bool clear = true;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++)
                    clear = clear && harness::pixel_at(img, k % cols * 16 + x, k / cols * 16 + y) != img->format->colorkey;
            EXPECT_EQ(v.solid_block[k], clear ? 1 : 0) << "block " << k;
            solid += clear;
        }
        EXPECT_GT(solid, 0);
        set_level_geometry(50, 100, 0, 0);   // the views' set sizes
        for (int layer : c.layers)
            for (int cam : {0, 7, 23, 161, 333, 560}) {   // 7 and 23: a column one pixel wide shows at the left
                SCOPED_TRACE(testing::Message() << "layer " << layer << " camera " << cam);
                road_scroll = road_scroll_2 = cam;
                scroll_roads();   // the road moves on, then shows
                SDL_Rect last = {(Sint16)v.x, (Sint16)v.y, 0, 0};   // kept when no cell lies in the map
                SDL_FillRect(known_dst, nullptr, 0x1234);
                draw_map_layer(&v, cam * 2 + 1, cam, layer, known_dst);
                SDL_FillRect(plain_dst, nullptr, 0x1234);
                reference_layer(v, cam * 2 + 1, cam, layer, cam + 8, plain_dst, &last);
                int wrong = 0;
                for (int y = 0; y < 240; y++)
                    wrong += memcmp((Uint8 *)known_dst->pixels + y * known_dst->pitch,
                                    (Uint8 *)plain_dst->pixels + y * plain_dst->pitch, 640) != 0;
                EXPECT_EQ(wrong, 0) << "rows that differ";
                EXPECT_EQ(v.x, last.x) << "the view keeps the screen place of the last cell";
                EXPECT_EQ(v.y, last.y);
            }
        free_tileset(&v);
        EXPECT_EQ(v.solid_image, nullptr);
    }
    SDL_FreeSurface(known_dst);
    SDL_FreeSurface(plain_dst);
}

TEST_F(Map, OtherLayerNumbersDrawNothing)
{
    dst = surface32(64, 64);
    road_scroll = road_scroll_2 = 40;
    for (int layer : {0, -1, 15, 100}) {
        clear(dst);
        draw_map_layer(&town, 0, 0, layer, dst);
        EXPECT_EQ(at(dst, 0, 0), BACKGROUND) << layer;
        EXPECT_EQ(at(dst, 63, 63), BACKGROUND) << layer;
    }
    EXPECT_EQ(road_scroll, 40);
    EXPECT_EQ(road_scroll_2, 40);
}

TEST_F(Map, CellValues)
{
    struct Case {
        int n, t, src_x, src_y;   // src_x < 0: nothing drawn
    } cases[] = {
        {1, 16, 0, 0},   {80, 16, 1264, 0}, {81, 16, 0, 16}, {480, 16, 1264, 80},
        {481, 16, -1, 0}, {0, 16, -1, 0},   {-3, 16, -1, 0}, {32767, 16, -1, 0},
        {17, 32, 512, 0}, {18, 32, 0, 32},  {34, 32, 512, 32}, {35, 32, -1, 0}, {0, 32, -1, 0},
    };
    dst = surface32(80, 80);
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "value " << k.n << " in the " << k.t << "-pixel set");
        clear(dst);
        if (k.t == 16)
            draw_tile16(&town, dst, 10, 20, k.n);
        else
            draw_tile32(&road, dst, 10, 20, k.n);
        if (k.src_x < 0) {
            int drawn = 0;
            for (int y = 0; y < 80; y++)
                for (int x = 0; x < 80; x++)
                    drawn += at(dst, x, y) != BACKGROUND;
            EXPECT_EQ(drawn, 0);
            continue;
        }
        int cols = (k.t == 16 ? 1280 : 544) / k.t;
        int n = (k.src_y / k.t) * cols + k.src_x / k.t + 1;
        EXPECT_EQ(n, k.n) << "the tile at the expected place of the set";
        EXPECT_EQ(at(dst, 10, 20), code(k.n, 0, 0, k.t)) << "top-left corner at the given place";
        EXPECT_EQ(at(dst, 10 + k.t - 1, 20 + k.t - 1), code(k.n, k.t - 1, k.t - 1, k.t));
        EXPECT_EQ(at(dst, 9, 20), BACKGROUND);
        EXPECT_EQ(at(dst, 10 + k.t, 20), BACKGROUND);
        EXPECT_EQ(at(dst, 10, 20 + k.t), BACKGROUND);
    }
}

// What road layer `layer` drawn at offset off must leave at (x, y): rows 0-8 of 45 columns moved left.
Uint32 road_pixel(int layer, int off, int x, int y)
{
    int j = (x + off) / 32, i = y / 32;
    if (i > 8 || j > 44)
        return BACKGROUND;
    int n = cell(layer, j, i);
    if (n < 1 || n > 34)
        return BACKGROUND;
    return code(n, y % 32, (x + off) % 32, 32);
}

int road_mismatches(SDL_Surface *s, int layer, int off)
{
    int wrong = 0;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            wrong += at(s, x, y) != road_pixel(layer, off, x, y);
    return wrong;
}

TEST_F(Map, RoadScrollsEightPixelsAFrameAndJumpsBack)
{
    dst = surface32(45 * 32, 13 * 32);
    set_level_geometry(10, 30, 0, 0);
    ASSERT_EQ(road_scroll, 0);
    clear(dst);
    scroll_roads();
    draw_map_layer(&road, 0, 0, 3, dst);
    EXPECT_EQ(road_scroll, 8) << "the offset grows before drawing";
    EXPECT_EQ(road_scroll_2, 8) << "layer 4 in step";
    EXPECT_EQ(road_mismatches(dst, 3, 8), 0) << "the first frame is drawn at offset 8, rows 9-12 never";
    draw_map_layer(&road, 0, 0, 3, dst);
    EXPECT_EQ(road_scroll, 8) << "drawing moves nothing";
    for (int frame = 2; frame <= 139; frame++) {
        scroll_roads();
        draw_map_layer(&road, 0, 0, 3, dst);
    }
    EXPECT_EQ(road_scroll, 1112);
    clear(dst);
    road_scroll = 1104;
    scroll_roads();
    draw_map_layer(&road, 0, 0, 3, dst);
    EXPECT_EQ(road_mismatches(dst, 3, 1112), 0) << "at offset 1112 the 45 columns still cover the screen";
    for (int x = 0; x < 320; x++)
        ASSERT_NE(at(dst, x, 0), BACKGROUND) << x;
    clear(dst);
    scroll_roads();
    draw_map_layer(&road, 0, 0, 3, dst);
    EXPECT_EQ(road_scroll, 0) << "at 1120 the road jumps back";
    EXPECT_EQ(road_mismatches(dst, 3, 0), 0) << "and that frame is drawn at offset 0";
}

TEST_F(Map, LampHeadsScrollInStepWithTheirPosts)
{
    dst = surface32(45 * 32, 13 * 32);
    SDL_Surface *other = surface32(45 * 32, 13 * 32);
    set_level_geometry(10, 30, 0, 0);
    for (int frame = 1; frame <= 50; frame++) {
        scroll_roads();
        draw_map_layer(&road, 0, 0, 3, dst);
        clear(dst);
        draw_map_layer(&road, 500, 300, 4, dst);   // the camera plays no part
    }
    EXPECT_EQ(road_scroll, road_scroll_2);
    EXPECT_EQ(road_mismatches(dst, 4, 400), 0) << "lamp heads at offset 400 over a clear picture";
    // a head of layer 4 lands right above a post of layer 3 at every offset
    clear(other);
    road_scroll = 392;
    scroll_roads();
    draw_map_layer(&road, 0, 0, 3, other);
    for (int c : {0, 8, 14, 30, 38, 44}) {
        int x = c * 32 - 400 + 16;
        if (x < 0 || x >= other->w)
            continue;
        EXPECT_EQ(at(dst, x, 32 + 31) >> 10, 17u) << "head in row 1 at column " << c;
        EXPECT_EQ(at(other, x, 64) >> 10, (Uint32)cell(3, c, 2)) << "post below it";
        EXPECT_EQ(cell(3, c, 2), 15);
    }
    SDL_FreeSurface(other);
}

// ------------------------------------------------------------------ tile probes

// The cell values the town tile set marks with a true bool property of this name, read from the .tsx the
// tile generator writes (a Tiled tile id is one less than the cell value).
std::set<int> tileset_marks(const char *property)
{
    std::ifstream in(std::string(BROTE_SOURCE_DIR) + "/assets/maps/town.tsx");
    EXPECT_TRUE(in.good()) << "assets/maps/town.tsx";
    const std::string mark = std::string("<property name=\"") + property + "\" type=\"bool\" value=\"true\"";
    std::set<int> out;
    int cell = -1;
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find("<tile id=\"");
        if (at != std::string::npos)
            cell = std::atoi(line.c_str() + at + 10) + 1;
        else if (line.find(mark) != std::string::npos)
            out.insert(cell);
    }
    return out;
}

TEST_F(Map, WalkableTiles)
{
    const std::set<int> walkable = tileset_marks("walkable");
    ASSERT_EQ(walkable.size(), 45u) << "the tile set marks 45 tiles walkable";
    int count = 0;
    for (int n = -5; n < 700; n++)
        count += tile_is_walkable(n);
    EXPECT_EQ(count, 45);
    for (int n : walkable)
        EXPECT_EQ(tile_is_walkable(n), 1) << n;
    for (int n : {0, 368, 404, 367, 369, 124})
        EXPECT_EQ(tile_is_walkable(n), 0) << n;
}

// Every mark of the tile set reaches the game's table, and nothing else does.
TEST_F(Map, TileKindsFollowTheTileSet)
{
    const struct {
        const char *property;
        int bit;
    } kinds[] = {{"walkable", TILE_WALK}, {"shot_passes", TILE_SHOTS_PASS}, {"exit", TILE_EXIT}};
    for (const auto &k : kinds) {
        const std::set<int> marked = tileset_marks(k.property);
        EXPECT_FALSE(marked.empty()) << k.property;
        for (int n = 0; n < TILE_NUMBERS; n++)
            EXPECT_EQ((tile_kinds[n] & k.bit) != 0, marked.count(n) == 1) << k.property << " " << n;
    }
    EXPECT_TRUE(tile_kinds[404] & TILE_SHOTS_PASS) << "the lab's glass lets shots through";
    for (int n : {61, 368, 435})
        EXPECT_TRUE(tile_kinds[n] & TILE_EXIT) << n;
}

// The wall and exit layers of a level, 0 for none.
int wall_layer(int lv)
{
    const int t[9] = {0, 1, 0, 5, 0, 7, 9, 11, 13};
    return lv >= 1 && lv <= 8 ? t[lv] : 0;
}

int exit_layer(int lv)
{
    const int t[9] = {0, 1, 0, 5, 0, 8, 9, 12, 0};
    return lv >= 1 && lv <= 8 ? t[lv] : 0;
}

// The value of the cell under a probe point, -1 outside the layer (probe divisions truncate).
int probed(int layer, int px, int py)
{
    const MapLayer &m = map_layers[layer];
    int c = px / 16, r = py / 16;
    if (c < 0 || r < 0 || c >= m.cols || r >= m.rows)
        return -1;
    return m.cells[r * m.cols + c];
}

int blocked_at(int lv, int px, int py, bool shots)
{
    if (!wall_layer(lv))
        return 1;
    int v = probed(wall_layer(lv), px, py);
    return !(v >= 0 && (tile_is_walkable(v) || (shots && v == 404)));
}

Sprite mover(int x, int y, int w, int h, int src_y)
{
    Sprite s{};
    s.x = x, s.y = y, s.frame_w = w, s.frame_h = h, s.src_y = src_y, s.state = STATE_ACTIVE;
    return s;
}

// Every probe of every mover, over every pixel position near and on the map, against the probe
// points written out per direction (a one-pixel slip anywhere shows at some wall's edge).
TEST_F(Map, ProbePointsOverTheWholeMap)
{
    struct Dir {
        int src_y, w, h, dx, dy, ax, bx, ay;   // probe = (x + dx + ax + w*bx/2, y + dy + h + ay)
        int npc;
    } walker[] = {
        {PLAYER_ROW_WALK_RIGHT, 30, 41, 1, 0, 0, 2, 0, 0},   {PLAYER_ROW_RUN_RIGHT, 35, 41, 1, 0, 0, 2, 0, 0},
        {PLAYER_ROW_WALK_LEFT, 30, 41, -1, 0, 0, 0, 0, 0},   {PLAYER_ROW_RUN_LEFT, 35, 41, -1, 0, 0, 0, 0, 0},
        {PLAYER_ROW_WALK_UP, 30, 41, 0, -1, 0, 1, -5, 0},    {PLAYER_ROW_RUN_UP, 35, 41, 0, -1, 0, 1, -5, 0},
        {PLAYER_ROW_WALK_DOWN, 30, 41, 0, 1, 0, 1, 0, 0},    {PLAYER_ROW_RUN_DOWN, 35, 41, 0, 1, 0, 1, 0, 0},
        {ZOMBIE_ROW_WALK_RIGHT, 52, 48, 1, 0, 5, 2, 0, 1},   {ZOMBIE_ROW_WALK_LEFT, 52, 48, -1, 0, -10, 0, 0, 1},
        {BOSS_ROW_WALK, 78, 95, -1, 0, -10, 0, 0, 1},        {ZOMBIE_ROW_WALK_DOWN, 52, 48, 0, 1, 0, 1, 0, 1},
        {ZOMBIE_ROW_WALK_UP, 52, 48, 0, -1, 0, 1, -5, 1},    {ZOMBIE_ROW_RISE, 52, 48, 0, -1, 0, 1, -5, 1},
    };
    for (int lv : {1, 3, 5, 6, 7, 8}) {
        set_level(lv);
        const MapLayer &m = map_layers[wall_layer(lv)];
        int step = lv == 1 || lv == 8 ? 1 : 3;
        int wrong = 0;
        for (int y = -60; y < m.rows * 16 + 20; y += step)
            for (int x = -60; x < m.cols * 16 + 20; x += step) {
                for (const Dir &d : walker) {
                    Sprite s = mover(x, y, d.w, d.h, d.src_y);
                    int px = x + d.dx + d.ax + d.w * d.bx / 2, py = y + d.dy + d.h + d.ay;
                    int got = d.npc ? tile_blocks_npc(&s, d.dx, d.dy) : tile_blocks_walker(&s, d.dx, d.dy);
                    wrong += got != blocked_at(lv, px, py, false);
                }
                Sprite b = mover(x, y, 5, 5, 0);
                wrong += tile_blocks_point(&b, 1, 0) != blocked_at(lv, x + 1 + 5, y + 5, true);
                wrong += tile_blocks_point(&b, 0, -1) != blocked_at(lv, x + 5, y - 1 + 5, true);
                Sprite p = mover(x, y, 30, 41, PLAYER_ROW_WALK_UP);
                int v = exit_layer(lv) ? probed(exit_layer(lv), x + 15, y - 1 + 36) : 0;
                for (int want : {368, 61, 435})
                    wrong += tile_is(&p, 0, -1, want) != (v == want);
            }
        EXPECT_EQ(wrong, 0) << "level " << lv;
    }
}

TEST_F(Map, ProbeEdgeCases)
{
    set_level(1);
    struct Case {
        int src_y, dx, dy, c, r;
        const char *what;
    } cases[] = {
        {PLAYER_ROW_WALK_RIGHT, 1, 0, 8, 15, "right probes (131,241)"},
        {PLAYER_ROW_WALK_UP, 0, -1, 7, 14, "up probes (115,235)"},
        {PLAYER_ROW_WALK_DOWN, 0, 1, 7, 15, "down probes (115,242)"},
        {PLAYER_ROW_WALK_LEFT, -1, 0, 6, 15, "left probes (99,241)"},
    };
    for (const Case &k : cases) {
        Sprite p = mover(100, 200, 30, 41, k.src_y);
        EXPECT_EQ(tile_blocks_walker(&p, k.dx, k.dy), tile_is_walkable(cell(1, k.c, k.r)) ? 0 : 1) << k.what;
    }
    // a player at x -10 walking left probes x -11, which falls in column 0; x -17 is off the map
    for (int r = 2; r < 50; r++) {
        if (!tile_is_walkable(cell(1, 0, r)))
            continue;
        Sprite p = mover(-10, r * 16 - 41 + 4, 30, 41, PLAYER_ROW_WALK_LEFT);
        EXPECT_EQ(tile_blocks_walker(&p, -1, 0), 0) << "row " << r;
        p.x = -16;
        EXPECT_EQ(tile_blocks_walker(&p, -1, 0), 1) << "row " << r;
        break;
    }
    // a sheet row that names no direction probes the first cell of the wall layer
    struct First {
        int lv;
    } firsts[] = {{1}, {6}, {8}};
    for (const First &f : firsts) {
        set_level(f.lv);
        int want = tile_is_walkable(cell(wall_layer(f.lv), 0, 0)) ? 0 : 1;
        for (int x : {0, 200, 1000}) {
            Sprite p = mover(x, 100, 35, 41, PLAYER_ROW_SHOOT_GUN);
            EXPECT_EQ(tile_blocks_walker(&p, 1, 0), want) << "level " << f.lv;
            Sprite z = mover(x, 100, 86, 99, BOSS_ROW_FIRE);
            EXPECT_EQ(tile_blocks_npc(&z, -1, 0), want) << "level " << f.lv;
        }
    }
    set_level(6);
    ASSERT_FALSE(tile_is_walkable(cell(9, 0, 0))) << "the office's first cell is wall";
    set_level(8);
    ASSERT_TRUE(tile_is_walkable(cell(13, 0, 0))) << "the lair's first cell is floor";
}

TEST_F(Map, GlassStopsWalkersNotBullets)
{
    for (int lv : {7, 8}) {
        set_level(lv);
        auto glass = find(wall_layer(lv), 404);
        ASSERT_FALSE(glass.empty()) << "level " << lv << " has glass";
        int c = glass[0].first, r = glass[0].second;
        Sprite bullet = mover(c * 16 + 4 - 5, r * 16 + 4 - 5, 5, 5, 0);
        EXPECT_EQ(tile_blocks_point(&bullet, 0, 0), 0) << "a bullet flies through glass";
        Sprite player = mover(c * 16 + 4 - 15, r * 16 + 4 - 41, 30, 41, PLAYER_ROW_WALK_DOWN);
        EXPECT_EQ(tile_blocks_walker(&player, 0, 0), 1) << "the player stops at glass";
        Sprite zombie = mover(c * 16 + 4 - 26, r * 16 + 4 - 48, 52, 48, ZOMBIE_ROW_WALK_DOWN);
        EXPECT_EQ(tile_blocks_npc(&zombie, 0, 0), 1) << "so do the zombies";
    }
    set_level(1);
    auto wall = find(1, 99);
    ASSERT_FALSE(wall.empty());
    Sprite bullet = mover(wall[0].first * 16 + 4 - 5, wall[0].second * 16 + 4 - 5, 5, 5, 0);
    EXPECT_EQ(tile_blocks_point(&bullet, 0, 0), 1) << "a brick wall stops bullets";
}

// Put a 30 x 41 player so that the exit probe (0, -1) falls in cell (c, r).
Sprite on_cell(int c, int r)
{
    return mover(c * 16 + 8 - 15, r * 16 + 8 - 35 + 1, 30, 41, PLAYER_ROW_WALK_UP);
}

TEST_F(Map, ExitsAreFoundOnTheirLayer)
{
    struct Case {
        int lv, layer, value;
    } cases[] = {{1, 1, 368}, {3, 5, 368}, {5, 8, 61}, {6, 9, 368}, {7, 12, 435}};
    for (const Case &k : cases) {
        set_level(k.lv);
        for (auto p : find(k.layer, k.value)) {
            Sprite s = on_cell(p.first, p.second);
            EXPECT_EQ(tile_is(&s, 0, -1, k.value), 1) << "level " << k.lv;
            s.x += 16;
            EXPECT_EQ(tile_is(&s, 0, -1, k.value), 0) << "one cell further is no exit";
        }
    }
    // level 5: the marker is on the overlay; the ground under it is plain walkable road
    set_level(5);
    auto m = find(8, 61);
    ASSERT_EQ(m.size(), 1u);
    Sprite s = on_cell(m[0].first, m[0].second);
    int ground = cell(7, m[0].first, m[0].second);
    EXPECT_TRUE(tile_is_walkable(ground));
    EXPECT_EQ(tile_is(&s, 0, -1, ground), 0) << "the ground layer is not read for exits";
    EXPECT_EQ(tile_blocks_walker(&s, 0, -1), 0) << "the player walks onto the marker";
    set_level(1);
    EXPECT_EQ(tile_is(&s, 0, -1, 61), cell(1, m[0].first, m[0].second) == 61 ? 1 : 0) << "level 1 reads its ground";
    // an exit probe off the map matches nothing, not even 0
    set_level(1);
    Sprite off = mover(-40, -80, 30, 41, PLAYER_ROW_WALK_UP);
    EXPECT_EQ(tile_is(&off, 0, -1, 0), 0);
}

TEST_F(Map, LevelsWithoutAWallLayer)
{
    for (int lv : {2, 4, 0, 9, -1}) {
        set_level(lv);
        for (int x : {-20, 0, 150, 640}) {
            for (int y : {-20, 0, 150, 700}) {
                Sprite s = mover(x, y, 30, 41, PLAYER_ROW_WALK_RIGHT);
                EXPECT_EQ(tile_blocks_walker(&s, 1, 0), 1) << "level " << lv;
                s.src_y = 0;
                EXPECT_EQ(tile_blocks_npc(&s, 1, 0), 1) << "level " << lv;
                EXPECT_EQ(tile_blocks_point(&s, 1, 0), 1) << "level " << lv;
                EXPECT_EQ(tile_is(&s, 0, -1, 0), 1) << "the exit value is taken as 0";
                EXPECT_EQ(tile_is(&s, 0, -1, 368), 0);
            }
        }
    }
    set_level(8);
    Sprite s = on_cell(5, 5);
    EXPECT_EQ(tile_is(&s, 0, -1, 0), 1) << "the lair has walls but no exit layer";
    EXPECT_EQ(tile_is(&s, 0, -1, 401), 0);
}

}  // namespace
