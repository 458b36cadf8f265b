// Map check: lays every on-foot level and the lair out from the level table, walks it with the game's own
// moves and tile probes from the level's start, prints the shortest walk to each item and to the exit,
// and checks the layers' sizes, tiles and exit cells, the item spots, the zombies' rising ground and the
// mutant's floor. Exit status 1 when a check fails. --spots prints where the table puts things.
#include "world/world.h"
#include "game/game.h"
#include "npc/npc.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "walk_search.h"
#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <vector>

enum { NEED_KEY = 1, NEED_CARD = 2 };

static int failures;

// Report a failed check.
static void fail(int lv, const char *what)
{
    printf("  FAIL level %d: %s\n", lv, what);
    failures++;
}

// The value of a cell of a layer.
static int cell(int layer, int c, int r)
{
    const MapLayer &m = map_layers[layer];
    return m.cells[r * m.cols + c];
}

// How many cells of a layer hold a value.
static int count(int layer, int value)
{
    const MapLayer &m = map_layers[layer];
    int n = 0;
    for (int i = 0; i < m.cols * m.rows; i++)
        n += m.cells[i] == value;
    return n;
}

// Lay level n out as its start and its first frames do: the table's start, then every item of an on-foot
// level not yet on the map at its usual spot, and the level's own spots held over them.
static void set_up(int n)
{
    lay_out_level(n);
    if (level_in(n, FOOT_LEVELS)) {
        const struct {
            Sprite *s;
            int kind;
        } items[] = {{&potion_item, SPOT_POTION}, {&key_item, SPOT_KEY}, {&card_item, SPOT_CARD}};
        for (const auto &it : items)
            if (it.s->state == ITEM_NOT_PLACED)
                place_item(it.s, it.kind);
        hold_level_items();
    }
}

static int running;   // 1: the walks hold the run button all the way (5-pixel steps, wider frame)

// The player at (x, y), walking or running.
static void stand(int x, int y)
{
    player.x = x, player.y = y;
    player.state = STATE_ACTIVE;
    player.pose = running ? POSE_RUNNING : POSE_WALKING, player.speed = running ? 5 : 3;
    player.frame_w = running ? 35 : 30, player.frame_h = 41;
    player.src_y = running ? PLAYER_ROW_RUN_RIGHT : PLAYER_ROW_WALK_RIGHT;
}

static void (*const walks[4])(void) = {walk_right, walk_left, walk_up, walk_down};

struct Item {
    const char *name;
    Sprite *record;
    int bit;
};

// What one walk over a level looks for, and what it found.
struct Walk {
    const Level *level;
    const Item *items;
    int n_items, needs;
    int item_steps[4], exit_steps;
};

// One step of the search: the game's own move from (x, y).
static int real_step(void *, int x, int y, int dir, int *nx, int *ny)
{
    stand(x, y);
    walks[dir]();
    *nx = player.x, *ny = player.y;
    return player.x != x || player.y != y;
}

// At a place: pick up what lies there, note the first walks to each item and to the exit (carrying
// what it needs).
static int pick_up(void *context, int x, int y, int state, int steps)
{
    Walk &w = *(Walk *)context;
    stand(x, y);
    for (int i = 0; i < w.n_items; i++)
        if (frame_overlap(w.items[i].record, &player)) {
            if (w.item_steps[i] < 0)
                w.item_steps[i] = steps;
            state |= w.items[i].bit;
        }
    if (w.level->exit_layer && (state & w.needs) == w.needs && w.exit_steps < 0 &&
        tile_is(&player, 0, -1, w.level->exit_tile))
        w.exit_steps = steps;
    return state;
}

// Breadth-first walk from (sx, sy) with the real moves over the lattice of the player's step.
static void walk_level(Walk &w, WalkSearch &s, int sx, int sy)
{
    const int step = running ? 5 : 3;
    s.step = step;
    s.x0 = sx - (sx - player.min_x) / step * step;
    s.y0 = sy - (sy - player.min_y) / step * step;
    s.cols = (player.max_x - s.x0) / step + 1;
    s.rows = (player.max_y - s.y0) / step + 1;
    s.states = 4;
    for (int &st : w.item_steps)
        st = -1;
    w.exit_steps = -1;
    const WalkRules rules = {&w, real_step, pick_up, nullptr};
    walk_search(s, sx, sy, rules);
}

// The places the search reached, whatever was carried.
static std::vector<char> places_reached(const WalkSearch &s)
{
    std::vector<char> seen((size_t)s.cols * s.rows, 0);
    for (size_t e = 0; e < s.steps.size(); e++)
        if (s.steps[e] >= 0)
            seen[e / s.states] = 1;
    return seen;
}

// 1 when tile n of the town set shows no pixel at all (every pixel is the key), or lies outside the set.
static int tile_is_blank(int n)
{
    SDL_Surface *s = view.image;
    int cols = s->w / 16;
    if (n < 1 || n > cols * (s->h / 16))
        return 1;
    int x0 = (n - 1) % cols * 16, y0 = (n - 1) / cols * 16, bpp = s->format->BytesPerPixel, blank = 1;
    SDL_LockSurface(s);
    for (int y = y0; y < y0 + 16 && blank; y++)
        for (int x = x0; x < x0 + 16; x++) {
            const Uint8 *p = (const Uint8 *)s->pixels + y * s->pitch + x * bpp;
            Uint32 v = bpp == 2 ? *(const Uint16 *)p : *(const Uint32 *)p;
            if (v != s->format->colorkey) {
                blank = 0;
                break;
            }
        }
    SDL_UnlockSurface(s);
    return blank;
}

// The layers: their sizes are the level's geometry, every tile they use is drawn, the ground is full and
// shows no key pixel (on the screen's 5-6-5 bits), the overlays are sparse, and the exit cells are the
// ones the level needs and no others.
static void check_layers(int n, const Level &L)
{
    char msg[160];
    for (int layer : {L.ground, L.overlay, L.wall_layer, L.exit_layer})
        if (layer && (map_layers[layer].cols != L.cols || map_layers[layer].rows != L.rows)) {
            snprintf(msg, sizeof msg, "layer %d is %d x %d cells, the level %d x %d", layer, map_layers[layer].cols,
                     map_layers[layer].rows, L.cols, L.rows);
            fail(n, msg);
        }
    const MapLayer &g = map_layers[L.ground];
    if (count(L.ground, 0))
        fail(n, "the ground layer has empty cells");
    if (g.cols * g.rows == 5000) {
        int free_cells = count(L.overlay, 0);
        printf("  overlay: %d tiles, %d empty cells\n", 5000 - free_cells, free_cells);
        if (free_cells < 4156 || free_cells > 4470)
            fail(n, "the overlay should keep 4156 to 4470 cells empty");
    }
    std::vector<char> blank_told(1000, 0), keyed_told(1000, 0);
    for (int layer : {L.ground, L.overlay}) {
        const MapLayer &m = map_layers[layer];
        for (int i = 0; i < m.cols * m.rows; i++) {
            int v = m.cells[i];
            if (v && (v < 0 || v >= 1000 || tile_is_blank(v)) && !blank_told[v < 0 || v >= 1000 ? 0 : v]++) {
                snprintf(msg, sizeof msg, "layer %d uses tile %d, which draws nothing", layer, v);
                fail(n, msg);
            }
            if (layer == L.ground && v > 0 && v < 1000 && v <= MAX_SET_BLOCKS && !view.solid_block[v - 1] &&
                !keyed_told[v]++) {
                snprintf(msg, sizeof msg, "the ground uses tile %d, which has key pixels", v);
                fail(n, msg);
            }
        }
    }

    // Every exit marker of any level, on either layer, is this level's own exit or a stray.
    for (int k = 1; k <= NUM_LEVELS; k++) {
        int marker = levels[k].exit_tile;
        if (!marker)
            continue;
        for (int layer : {L.ground, L.overlay}) {
            int found = count(layer, marker);
            int own = layer == L.exit_layer && marker == L.exit_tile;
            if (!own && found) {
                snprintf(msg, sizeof msg, "layer %d holds %d stray exit cells %d", layer, found, marker);
                fail(n, msg);
            }
        }
    }
    if (!L.exit_layer)
        return;
    const MapLayer &e = map_layers[L.exit_layer];
    int first = -1, cells = 0;
    for (int i = 0; i < e.cols * e.rows; i++)
        if (e.cells[i] == L.exit_tile) {
            if (first < 0)
                first = i;
            cells++;
            // an exit marker on the overlay is walked onto, so the ground under it lets the player in
            if (L.exit_layer != L.ground && !tile_is_walkable(g.cells[i]))
                fail(n, "an exit cell lies over blocking ground");
        }
    if (cells != L.exit_cells) {
        snprintf(msg, sizeof msg, "the exit has %d cells, the level table says %d", cells, L.exit_cells);
        fail(n, msg);
    } else if (cells == 2 && (first + e.cols >= e.cols * e.rows || e.cells[first + e.cols] != L.exit_tile)) {
        fail(n, "the two exit cells are not one above the other");
    }
}

// The cell under an item's bottom centre must be open ground.
static void check_spot(int n, const Level &L, const char *name, const Sprite *s)
{
    int c = (s->x + s->frame_w / 2) / 16, r = (s->y + s->frame_h - 1) / 16;
    if (!tile_is_walkable(cell(L.ground, c, r))) {
        char msg[100];
        snprintf(msg, sizeof msg, "the %s lies on a blocking cell (%d,%d)", name, c, r);
        fail(n, msg);
    }
}

// Zombies rise between map point (100, 80) and the player: how much of that ground lets them.
static void check_rising_ground(int n, int start_x, int start_y)
{
    Sprite z = zombies_a[0];
    z.frame_w = 52, z.frame_h = 48, z.src_y = ZOMBIE_ROW_RISE;
    int total = 0, open = 0;
    for (int y = 80; y < 80 + start_y; y += 4)
        for (int x = 100; x < 100 + start_x; x += 4) {
            z.x = x, z.y = y;
            total++;
            open += !tile_blocks_npc(&z, 0, 0);
        }
    printf("  zombies can rise on %d%% of the ground near the start\n", 100 * open / (total ? total : 1));
    if (open * 5 < total)
        fail(n, "the zombies' rising ground is mostly blocked");
}

// The lair: the mutant's whole frame area is floor, its probes answer free wherever they fall on the
// map, and rockets fired from places the player reaches fly through to it at most heights.
static void check_lair(int n, const Level &L, const WalkSearch &s)
{
    // the mutant's probes for sheet rows outside the probe table read the first cell of the wall layer
    if (!tile_is_walkable(cell(L.wall_layer, 0, 0)))
        fail(n, "cell (0,0) of the lair must be floor the mutant may enter");
    for (int r = 0; r < L.rows; r++)
        for (int c = 300 / 16; c < L.cols; c++)
            if (!tile_is_walkable(cell(L.wall_layer, c, r)))
                fail(n, "the mutant's floor has a blocking cell");
    Sprite b = boss;
    b.frame_w = 78, b.frame_h = 95, b.src_y = BOSS_ROW_WALK;
    int stuck = 0;
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = b.min_y; y <= b.max_y; y++)
        for (int x = b.min_x; x <= b.max_x; x++)
            for (const auto &o : d) {
                if (y + o[1] + b.frame_h >= L.rows * 16)
                    continue;   // off the map's bottom the probe answers blocked: the mutant turns there
                b.x = x, b.y = y;
                stuck += tile_blocks_npc(&b, o[0], o[1]);
            }
    if (stuck)
        fail(n, "the mutant's probes find walls inside its bounds");

    std::vector<char> seen = places_reached(s);
    std::vector<char> height(211, 0);
    for (size_t pos = 0; pos < seen.size(); pos++) {
        if (!seen[pos])
            continue;
        int x, y;
        walk_place(s, (int)pos * s.states, &x, &y);
        stand(x, y);
        player.facing = FACING_RIGHT;
        rocket.state = STATE_ABSENT;
        if (!launch_projectile(&rocket, 1, &player, FACING_RIGHT) || !rocket.state)
            continue;
        int hit = 0;
        for (int frame = 0; frame < 60 && rocket.state; frame++) {
            move_projectile(rocket.x + 12, rocket.y, &rocket);
            if (rocket.state && tile_blocks_point(&rocket, 1, 0))
                rocket.state = STATE_ABSENT;
            if (rocket.state && rocket.x + rocket.box_x + rocket.box_w > 300 + boss.box_x)
                hit = 1, rocket.state = STATE_ABSENT;
        }
        if (!hit)
            continue;
        for (int boss_y = 5; boss_y <= 210; boss_y++) {
            int top = rocket.y + rocket.box_y, bottom = top + rocket.box_h;
            int b_top = boss_y + boss.box_y, b_bottom = b_top + boss.box_h;
            if (bottom > b_top && top < b_bottom)
                height[boss_y] = 1;
        }
    }
    int covered = 0;
    for (int y = 5; y <= 210; y++)
        covered += height[y];
    printf("  rockets reach the mutant at %d of its 206 heights\n", covered);
    if (covered < 150)
        fail(n, "the mutant cannot be shot at most of its heights");
}

// 1 when the item lies on the map, where the player may pick it up.
static int on_map(const Item &it)
{
    if (it.record == &launcher_item)
        return it.record->state == LAUNCHER_ON_MAP;
    return it.record->state == ITEM_ON_MAP;
}

static const Item all_items[] = {{"key", &key_item, NEED_KEY}, {"potion", &potion_item, 0},
                                 {"card", &card_item, NEED_CARD}, {"launcher", &launcher_item, 0}};

// Walk one level and check it.
static void check_level(int n)
{
    const Level &L = levels[n];
    printf("level %d\n", n);
    set_up(n);
    const int start_x = player.x, start_y = player.y;
    check_layers(n, L);
    Item items[4];
    int n_items = 0;
    for (const Item &it : all_items)
        if (on_map(it)) {
            items[n_items++] = it;
            check_spot(n, L, it.name, it.record);
        }
    stand(start_x, start_y);
    // both of the player's probe rows at his feet, walking up and walking down, must be open
    if (!tile_is_walkable(cell(L.ground, (start_x + 15) / 16, (start_y + 41) / 16)) ||
        !tile_is_walkable(cell(L.ground, (start_x + 15) / 16, (start_y + 35) / 16)))
        fail(n, "the player starts on a blocking cell");
    if (level_in(n, FOOT_LEVELS))
        check_rising_ground(n, start_x, start_y);

    Walk w = {&L, items, n_items, (L.needs_key ? NEED_KEY : 0) | (L.needs_card ? NEED_CARD : 0), {}, -1};
    WalkSearch s;
    walk_level(w, s, start_x, start_y);
    for (int i = 0; i < n_items; i++) {
        if (w.item_steps[i] < 0) {
            char msg[100];
            snprintf(msg, sizeof msg, "the %s cannot be reached", items[i].name);
            fail(n, msg);
        } else {
            printf("  %-8s reached after %5d frames (%5d px)\n", items[i].name, w.item_steps[i], w.item_steps[i] * 3);
        }
    }
    if (L.exit_layer) {
        if (w.exit_steps < 0) {
            fail(n, "the exit cannot be reached with what it needs");
        } else {
            printf("  exit     reached after %5d frames (%5d px): %.1f s of walking, %.1f s of %d left\n",
                   w.exit_steps, w.exit_steps * 3, w.exit_steps / 30.0, L.time_limit - w.exit_steps / 30.0,
                   L.time_limit);
            if (w.exit_steps * 3 < 3600 || w.exit_steps * 3 > 8100)
                fail(n, "the walk to the exit should take 40 to 90 seconds");
        }
    } else {
        check_lair(n, L, s);
    }
    // a player who holds the run button moves on a 5-pixel lattice, and a few walking steps put him on
    // any of its 25 alignments: on none of them may a narrow passage shut him in
    running = 1;
    int stuck = 0, best = -1;
    for (int shift = 0; shift < 25; shift++) {
        set_up(n);
        walk_level(w, s, start_x + shift % 5, start_y + shift / 5);
        int ok = !L.exit_layer || w.exit_steps >= 0;
        for (int i = 0; i < n_items; i++)
            ok &= w.item_steps[i] >= 0;
        stuck += !ok;
        if (ok && w.exit_steps >= 0 && (best < 0 || w.exit_steps < best))
            best = w.exit_steps;
    }
    running = 0;
    if (stuck)
        fail(n, "running, some pixel alignments cannot reach every item and the exit");
    if (best >= 0)
        printf("  running: exit after %d frames (%.1f s)\n", best, best / 30.0);
}

// Where the table puts the player and the items on each walking level, one line each:
// "level N NAME X Y W H", for the map generator to mark them in the maps it writes.
static void print_spots(void)
{
    for (int n = 1; n <= NUM_LEVELS; n++) {
        if (!level_in(n, WALKING_LEVELS))
            continue;
        set_up(n);
        for (const Item &it : all_items)
            if (on_map(it))
                printf("level %d %s %d %d %d %d\n", n, it.name, it.record->x, it.record->y, it.record->frame_w,
                       it.record->frame_h);
        printf("level %d player_start %d %d %d %d\n", n, player.x, player.y, player.frame_w, player.frame_h);
    }
}

static const char MAPCHECK_HELP[] =
    "Usage: brote-mapcheck [--spots]\n"
    "Walks every on-foot level and the lair with the game's own moves and tile probes, prints the walks to\n"
    "each item and to the exit, and checks the layers. Exit status 1 when a check fails.\n"
    "\n"
    "  -s, --spots  print where the level table puts the player and the items, and exit\n"
    "  -h, --help   show this help and exit\n";

int main(int argc, char **argv)
{
    static const struct option longs[] = {
        {"spots", no_argument, nullptr, 's'}, {"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};
    int spots = 0, c;
    opterr = 0;
    while ((c = getopt_long(argc, argv, ":sh", longs, nullptr)) != -1) {
        if (c == 'h') {
            fputs(MAPCHECK_HELP, stdout);
            return 0;
        }
        if (c != 's')
            return bad_option("brote-mapcheck", argv, c);
        spots = 1;
    }
    if (optind < argc)
        return stray_argument("brote-mapcheck", argv[optind]);
    if (spots) {
        print_spots();
        return 0;
    }
    // the tile checks read the town set as the screen shows it
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (start_up() != 0) {
        fprintf(stderr, "brote-mapcheck: cannot start SDL\n");
        return 1;
    }
    load_foot_set();
    for (int n = 1; n <= NUM_LEVELS; n++)
        if (level_in(n, WALKING_LEVELS))
            check_level(n);
    free_foot_set();
    printf("%d problem(s)\n", failures);
    return shut_down(failures ? 1 : 0);
}
