// Map check: walks every on-foot level and the lair with the game's own moves and tile probes from the
// level's start, prints the shortest walk to each item and to the exit, and checks the layers' counts,
// the item spots, the zombies' rising ground and the mutant's floor. Exit status 1 when a check fails.
#include "world/world.h"
#include "game/game.h"
#include "npc/npc.h"
#include "shell/platform.h"
#include <cstdio>
#include <vector>

enum { NEED_KEY = 1, NEED_CARD = 2 };

// What a level start sets up (geometry and the player's start) and what its exit needs.
struct LevelCheck {
    int level, rows, cols, cam_x, cam_y, start_x, start_y;
    int ground, overlay, exit_layer, exit_value, needs;
};

static const LevelCheck checks[] = {
    {1, 50, 100, 0, 528, 150, 700, 1, 2, 1, 368, NEED_KEY},
    {3, 50, 100, 0, 0, 150, 140, 5, 6, 5, 368, NEED_KEY},
    {5, 50, 100, 100, 528, 150, 700, 7, 8, 8, 61, NEED_KEY},
    {6, 50, 100, 0, 450, 304, 544, 9, 10, 9, 368, NEED_KEY | NEED_CARD},
    {7, 50, 100, 0, 528, 160, 736, 11, 12, 12, 435, 0},
    {8, 17, 30, 0, 0, 60, 220, 13, 14, 0, 0, 0},
};

static int failures;

// Report a failed check.
static void fail(int lv, const char *what)
{
    printf("  FAIL level %d: %s\n", lv, what);
    failures++;
}

static int cell(int layer, int c, int r)
{
    const MapLayer &m = map_layers[layer];
    return m.cells[r * m.cols + c];
}

static int count(int layer, int value)
{
    const MapLayer &m = map_layers[layer];
    int n = 0;
    for (int i = 0; i < m.cols * m.rows; i++)
        n += m.cells[i] == value;
    return n;
}

// Lay the level out as its start routine does: geometry, sprites, the per-level changes and the items
// where the first frames put them.
static void set_up(const LevelCheck &k)
{
    level = k.level;
    set_level_geometry(k.rows, k.cols, k.cam_x, k.cam_y);
    layout_foot_level();
    player.x = k.start_x;
    player.y = k.start_y;
    place_item(&key_item, SPOT_KEY);
    place_item(&potion_item, SPOT_POTION);
    place_item(&card_item, SPOT_CARD);
    launcher_item.state = STATE_ABSENT;
    if (k.level == 1 || k.level == 3 || k.level == 5)
        card_item.state = ITEM_WITHHELD;
    if (k.level == 6) {
        potion_item.x = 960, potion_item.y = 485;
        key_item.x = 672, key_item.y = 384;
    }
    if (k.level == 7) {
        potion_item.y = 630;
        key_item.state = ITEM_WITHHELD;
    }
    if (k.level == 8) {
        key_item.state = potion_item.state = card_item.state = ITEM_WITHHELD;
        launcher_item.state = LAUNCHER_ON_MAP;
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

// Breadth-first walk from the start with the real moves; fills the first steps to each item and to the
// exit (carrying what the exit needs), and the set of places reached.
static void walk_level(const LevelCheck &k, const Item *items, int n_items, int *item_steps, int *exit_steps,
                       std::vector<char> &seen, int &bx, int &by, int &nx, int &ny)
{
    const int min_x = player.min_x, max_x = player.max_x, min_y = player.min_y, max_y = player.max_y;
    const int step = running ? 5 : 3;
    bx = k.start_x - (k.start_x - min_x) / step * step;
    by = k.start_y - (k.start_y - min_y) / step * step;
    nx = (max_x - bx) / step + 1;
    ny = (max_y - by) / step + 1;
    const int masks = 4;
    std::vector<int> dist((size_t)nx * ny * masks, -1);
    seen.assign((size_t)nx * ny, 0);
    std::vector<int> queue;
    auto index = [&](int x, int y, int m) { return (((y - by) / step) * nx + (x - bx) / step) * masks + m; };
    for (int i = 0; i < n_items; i++)
        item_steps[i] = -1;
    *exit_steps = -1;
    int start = index(k.start_x, k.start_y, 0);
    dist[start] = 0;
    queue.push_back(start);
    for (size_t head = 0; head < queue.size(); head++) {
        int s = queue[head], m = s % masks, pos = s / masks;
        int x = bx + pos % nx * step, y = by + pos / nx * step, d = dist[s];
        seen[pos] = 1;
        stand(x, y);
        for (int i = 0; i < n_items; i++)
            if (frame_overlap(items[i].record, &player)) {
                if (item_steps[i] < 0)
                    item_steps[i] = d;
                m |= items[i].bit;
            }
        if (k.exit_layer && (m & k.needs) == k.needs && *exit_steps < 0 && tile_is(&player, 0, -1, k.exit_value))
            *exit_steps = d;
        for (int dir = 0; dir < 4; dir++) {
            stand(x, y);
            walks[dir]();
            if (player.x == x && player.y == y)
                continue;
            int t = index(player.x, player.y, m);
            if (dist[t] < 0) {
                dist[t] = d + 1;
                queue.push_back(t);
            }
        }
    }
}

// Counts of the layers: full ground, sparse overlays, exactly the exit cells the level needs.
static void check_layers(const LevelCheck &k)
{
    const MapLayer &g = map_layers[k.ground];
    int empty = count(k.ground, 0);
    if (empty)
        fail(k.level, "the ground layer has empty cells");
    if (g.cols * g.rows == 5000) {
        int free_cells = count(k.overlay, 0);
        printf("  overlay: %d tiles, %d empty cells\n", 5000 - free_cells, free_cells);
        if (free_cells < 4156 || free_cells > 4470)
            fail(k.level, "the overlay should keep 4156 to 4470 cells empty");
    }
    int doors = count(k.ground, 368), city = count(k.overlay, 61), pads = count(k.overlay, 435);
    int want_doors = k.exit_value == 368, want_city = k.exit_value == 61, want_pads = k.exit_value == 435 ? 2 : 0;
    if (doors != want_doors || city != want_city || pads != want_pads)
        fail(k.level, "wrong number of exit cells");
    if (k.level == 7 && pads == 2) {
        int first = 0;
        while (map_layers[12].cells[first] != 435)
            first++;
        if (first + 100 >= 5000 || map_layers[12].cells[first + 100] != 435)
            fail(7, "the lift pads are not one above the other");
    }
    if (k.level == 8 && cell(13, 0, 0) != 401)
        fail(8, "cell (0,0) of the lair must be the mutant's floor 401");
}

// The cell under an item's bottom centre must be open ground.
static void check_spot(const LevelCheck &k, const char *name, const Sprite *s)
{
    int c = (s->x + s->frame_w / 2) / 16, r = (s->y + s->frame_h - 1) / 16;
    if (!tile_is_walkable(cell(k.ground, c, r))) {
        char msg[100];
        snprintf(msg, sizeof msg, "the %s lies on a blocking cell (%d,%d)", name, c, r);
        fail(k.level, msg);
    }
}

// Zombies rise between map point (100, 80) and the player: how much of that ground lets them.
static void check_rising_ground(const LevelCheck &k)
{
    Sprite z = zombies_a[0];
    z.frame_w = 52, z.frame_h = 48, z.src_y = ZOMBIE_ROW_RISE;
    int total = 0, open = 0;
    for (int y = 80; y < 80 + k.start_y; y += 4)
        for (int x = 100; x < 100 + k.start_x; x += 4) {
            z.x = x, z.y = y;
            total++;
            open += !tile_blocks_npc(&z, 0, 0);
        }
    printf("  zombies can rise on %d%% of the ground near the start\n", 100 * open / (total ? total : 1));
    if (open * 5 < total)
        fail(k.level, "the zombies' rising ground is mostly blocked");
}

// The lair: the mutant's whole frame area is floor, its probes answer free wherever they fall on the
// map, and rockets fired from places the player reaches fly through to it at most heights.
static void check_lair(const std::vector<char> &seen, int bx, int by, int nx)
{
    for (int r = 0; r < 17; r++)
        for (int c = 300 / 16; c < 30; c++)
            if (!tile_is_walkable(cell(13, c, r)))
                fail(8, "the mutant's floor has a blocking cell");
    Sprite b = boss;
    b.frame_w = 78, b.frame_h = 95, b.src_y = BOSS_ROW_WALK;
    int stuck = 0;
    const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = b.min_y; y <= b.max_y; y++)
        for (int x = b.min_x; x <= b.max_x; x++)
            for (const auto &o : d) {
                if (y + o[1] + b.frame_h >= 17 * 16)
                    continue;   // off the map's bottom the probe answers blocked: the mutant turns there
                b.x = x, b.y = y;
                stuck += tile_blocks_npc(&b, o[0], o[1]);
            }
    if (stuck)
        fail(8, "the mutant's probes find walls inside its bounds");

    std::vector<char> height(211, 0);
    for (size_t pos = 0; pos < seen.size(); pos++) {
        if (!seen[pos])
            continue;
        stand(bx + (int)(pos % nx) * 3, by + (int)(pos / nx) * 3);   // walking lattice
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
        fail(8, "the mutant cannot be shot at most of its heights");
}

static const char MAPCHECK_HELP[] =
    "Usage: brote-mapcheck\n"
    "Walks every on-foot level and the lair with the game's own moves and tile probes, prints the walks to\n"
    "each item and to the exit, and checks the layers. Exit status 1 when a check fails.\n"
    "\n"
    "  -h, --help   show this help and exit\n";

int main(int argc, char **argv)
{
    int options = help_only_options("brote-mapcheck", argc, argv, MAPCHECK_HELP, 0);
    if (options >= 0)
        return options;
    for (const LevelCheck &k : checks) {
        printf("level %d\n", k.level);
        set_up(k);
        check_layers(k);
        const Item all[] = {{"key", &key_item, NEED_KEY}, {"card", &card_item, NEED_CARD},
                            {"potion", &potion_item, 0}, {"launcher", &launcher_item, 0}};
        Item items[4];
        int n = 0;
        for (const Item &it : all)
            if (it.record->state == ITEM_ON_MAP) {
                items[n++] = it;
                check_spot(k, it.name, it.record);
            }
        stand(k.start_x, k.start_y);
        if (!tile_is_walkable(cell(k.ground, (k.start_x + 15) / 16, (k.start_y + 41) / 16)))
            fail(k.level, "the player starts on a blocking cell");
        if (k.level != 8)
            check_rising_ground(k);

        int steps[4], exit_steps;
        std::vector<char> seen;
        int bx, by, nx, ny;
        walk_level(k, items, n, steps, &exit_steps, seen, bx, by, nx, ny);
        for (int i = 0; i < n; i++) {
            if (steps[i] < 0) {
                char msg[100];
                snprintf(msg, sizeof msg, "the %s cannot be reached", items[i].name);
                fail(k.level, msg);
            } else {
                printf("  %-8s reached after %5d frames (%5d px)\n", items[i].name, steps[i], steps[i] * 3);
            }
        }
        if (k.exit_layer) {
            if (exit_steps < 0) {
                fail(k.level, "the exit cannot be reached with what it needs");
            } else {
                printf("  exit     reached after %5d frames (%5d px): %.1f s of walking, %.1f s of 120 left\n",
                       exit_steps, exit_steps * 3, exit_steps / 30.0, 120 - exit_steps / 30.0);
                if (exit_steps * 3 < 3600 || exit_steps * 3 > 8100)
                    fail(k.level, "the walk to the exit should take 40 to 90 seconds");
            }
        } else {
            check_lair(seen, bx, by, nx);
        }
        // a player who holds the run button moves on a 5-pixel lattice, and a few walking steps put him on
        // any of its 25 alignments: on none of them may a narrow passage shut him in
        running = 1;
        int stuck = 0, best = -1;
        for (int shift = 0; shift < 25; shift++) {
            set_up(k);
            LevelCheck from = k;
            from.start_x += shift % 5, from.start_y += shift / 5;
            walk_level(from, items, n, steps, &exit_steps, seen, bx, by, nx, ny);
            int ok = !k.exit_layer || exit_steps >= 0;
            for (int i = 0; i < n; i++)
                ok &= steps[i] >= 0;
            stuck += !ok;
            if (ok && exit_steps >= 0 && (best < 0 || exit_steps < best))
                best = exit_steps;
        }
        running = 0;
        if (stuck)
            fail(k.level, "running, some pixel alignments cannot reach every item and the exit");
        if (best >= 0)
            printf("  running: exit after %d frames (%.1f s)\n", best, best / 30.0);
    }
    printf("%d problem(s)\n", failures);
    return failures ? 1 : 0;
}
