// The renderer of the fourteen map layers (their cells and sizes are generated from the maps): the
// visible window of a 16-pixel layer through the camera, and the two road layers that scroll by themselves.
#include "world/world.h"

int32_t road_scroll;
int32_t road_scroll_2;

// 1 when the t-pixel tile at (sx, sy) of the set holds no key pixel, as the set's load found.
static int tile_is_solid(const TileView *v, int sx, int sy, int t)
{
    if (!v->solid_image || t % SET_BLOCK != 0)
        return 0;
    int cols = v->solid_image->w / SET_BLOCK;
    for (int by = sy / SET_BLOCK; by < (sy + t) / SET_BLOCK; by++)
        for (int bx = sx / SET_BLOCK; bx < (sx + t) / SET_BLOCK; bx++) {
            int k = by * cols + bx;
            if (k >= MAX_SET_BLOCKS || !v->solid_block[k])
                return 0;
        }
    return 1;
}

// Draw tile n of a set cut into t-pixel tiles, numbered from 1 row by row; other values draw nothing.
// A tile wholly outside the destination's clip rectangle would be clipped away by the blitter, so the
// blitter is not asked; a tile without key pixels is copied from the set's keyless twin, which spares
// the blitter its test of every pixel and leaves the same pixels.
static void draw_tile(TileView *v, SDL_Surface *dst, int x, int y, int n, int t)
{
    int cols = v->set_w / t, rows = v->set_h / t;
    if (n < 1 || n > cols * rows || !dst)
        return;
    const SDL_Rect &clip = dst->clip_rect;
    if (x >= clip.x + clip.w || y >= clip.y + clip.h || x + t <= clip.x || y + t <= clip.y)
        return;
    int sx = (n - 1) % cols * t, sy = (n - 1) / cols * t;
    SDL_Rect src = {(Sint16)sx, (Sint16)sy, (Uint16)t, (Uint16)t};
    SDL_Rect to = {(Sint16)x, (Sint16)y, (Uint16)t, (Uint16)t};
    blit_picture(tile_is_solid(v, sx, sy, t) ? v->solid_image : v->image, &src, dst, &to);
}

// One tile of the 16-pixel town set.
void draw_tile16(TileView *v, SDL_Surface *dst, int x, int y, int n)
{
    draw_tile(v, dst, x, y, n, TILE_PX);
}

// One tile of the 32-pixel road set.
void draw_tile32(TileView *v, SDL_Surface *dst, int x, int y, int n)
{
    draw_tile(v, dst, x, y, n, ROAD_TILE_PX);
}

// A 31 x 18 window of cells from the camera's cell; cells beyond the map (right or below) are skipped.
static void draw_window16(TileView *v, int cam_x, int cam_y, const MapLayer &m, SDL_Surface *dst)
{
    int c0 = cam_x / 16, r0 = cam_y / 16, ox = cam_x % 16, oy = cam_y % 16;
    for (int i = 0; i < 18; i++)
        for (int j = 0; j < 31; j++) {
            int c = c0 + j, r = r0 + i;
            if (c >= m.cols || r >= m.rows)
                continue;
            v->x = j * 16 - ox;
            v->y = i * 16 - oy;
            draw_tile16(v, dst, v->x, v->y, m.cells[r * m.cols + c]);
        }
}

// One road offset 8 pixels further left, back to the start after 35 columns.
static void advance_road(int32_t *offset)
{
    *offset += 8;
    if (*offset >= 1120)
        *offset = 0;
}

// The driving levels' frame moves both road layers on, in step, before they are drawn.
void scroll_roads(void)
{
    advance_road(&road_scroll);
    advance_road(&road_scroll_2);
}

// The road at its offset; only its top rows show. The converter builds no road smaller than this.
static void draw_road(TileView *v, const MapLayer &m, const int32_t *offset, SDL_Surface *dst)
{
    for (int i = 0; i < ROAD_ROWS_SHOWN; i++)
        for (int j = 0; j < ROAD_COLS_SHOWN; j++) {
            v->x = j * ROAD_TILE_PX - *offset;
            v->y = i * ROAD_TILE_PX;
            draw_tile32(v, dst, v->x, v->y, m.cells[i * m.cols + j]);
        }
}

// Draw the visible part of a layer: the camera's window of a map, or a self-scrolling road.
void draw_map_layer(TileView *v, int cam_x, int cam_y, int layer, SDL_Surface *dst)
{
    if (layer < 1 || layer > NUM_LAYERS)
        return;
    if (layer == 3)
        draw_road(v, map_layers[3], &road_scroll, dst);
    else if (layer == 4)
        draw_road(v, map_layers[4], &road_scroll_2, dst);
    else
        draw_window16(v, cam_x, cam_y, map_layers[layer], dst);
}
