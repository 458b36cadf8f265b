// Tile collision: which cells walkers may enter, where each kind of mover probes, and the layers of the
// current level that hold the walls and the exits, as the level start hands them over.
#include "world/world.h"

// The layers probed for walls and for exits; 0 means none.
static int wall_layer, exit_layer;

// Take the current level's wall and exit layers; a number outside 1 to 14 means none.
void set_probe_layers(int wall, int exit)
{
    wall_layer = wall >= 1 && wall <= NUM_LAYERS ? wall : 0;
    exit_layer = exit >= 1 && exit <= NUM_LAYERS ? exit : 0;
}

// What the tile set says a cell of this value means to movers; nothing for values outside it.
static int tile_kind(int n)
{
    return n >= 0 && n < TILE_NUMBERS ? tile_kinds[n] : 0;
}

// 1 when a walker may enter a cell of this value.
int tile_is_walkable(int n)
{
    return tile_kind(n) & TILE_WALK ? 1 : 0;
}

// Read the cell of layer under the point; 0 and 1 when it lies outside the layer.
static int cell_at(int layer, int px, int py, int *value)
{
    const MapLayer &m = map_layers[layer];
    int c = px / 16, r = py / 16;   // truncating toward zero, so -15 to -1 fall in column or row 0
    if (c < 0 || r < 0 || c >= m.cols || r >= m.rows)
        return 0;
    *value = m.cells[r * m.cols + c];
    return 1;
}

// The blocking answer for a probe point on the current level's wall layer.
static int blocks_at(int px, int py, int shots)
{
    int layer = wall_layer;
    int value;
    if (!layer || !cell_at(layer, px, py, &value))
        return 1;
    if (tile_kind(value) & (shots ? TILE_WALK | TILE_SHOTS_PASS : TILE_WALK))
        return 0;
    return 1;
}

// The probe for the first cell of the wall layer, used when a sheet row says no direction.
static int blocks_first_cell(void)
{
    return blocks_at(0, 0, 0);
}

// The player's probe, a pixel ahead of his feet in the direction of his sheet row.
int tile_blocks_walker(Sprite *s, int dx, int dy)
{
    int x = s->x, y = s->y, w = s->frame_w, h = s->frame_h;
    switch (s->src_y) {
    case PLAYER_ROW_WALK_RIGHT: case PLAYER_ROW_RUN_RIGHT: return blocks_at(x + dx + w, y + dy + h, 0);
    case PLAYER_ROW_WALK_LEFT: case PLAYER_ROW_RUN_LEFT: return blocks_at(x + dx, y + dy + h, 0);
    case PLAYER_ROW_WALK_UP: case PLAYER_ROW_RUN_UP: return blocks_at(x + dx + w / 2, y + dy + h - 5, 0);
    case PLAYER_ROW_WALK_DOWN: case PLAYER_ROW_RUN_DOWN: return blocks_at(x + dx + w / 2, y + dy + h, 0);
    default: return blocks_first_cell();
    }
}

// A zombie's or the boss's probe, chosen by their own sheet rows: the boss walks in one row, probed as
// walking left, and a rising zombie probes as walking up.
int tile_blocks_npc(Sprite *s, int dx, int dy)
{
    int x = s->x, y = s->y, w = s->frame_w, h = s->frame_h;
    switch (s->src_y) {
    case ZOMBIE_ROW_WALK_RIGHT: return blocks_at(x + dx + w + 5, y + dy + h, 0);
    case ZOMBIE_ROW_WALK_LEFT: case BOSS_ROW_WALK: return blocks_at(x + dx - 10, y + dy + h, 0);
    case ZOMBIE_ROW_WALK_DOWN: return blocks_at(x + dx + w / 2, y + dy + h, 0);
    case ZOMBIE_ROW_WALK_UP: case ZOMBIE_ROW_RISE: return blocks_at(x + dx + w / 2, y + dy + h - 5, 0);
    default: return blocks_first_cell();
    }
}

// A projectile's probe at its frame's bottom-right corner; glass lets it through.
int tile_blocks_point(Sprite *s, int dx, int dy)
{
    return blocks_at(s->x + dx + s->frame_w, s->y + dy + s->frame_h, 1);
}

// 1 when the cell under the record's feet on the level's exit layer holds the value.
int tile_is(Sprite *s, int dx, int dy, int value)
{
    int layer = exit_layer;
    int cell = 0;
    if (layer && !cell_at(layer, s->x + dx + s->frame_w / 2, s->y + dy + s->frame_h - 5, &cell))
        return 0;
    return cell == value ? 1 : 0;
}
