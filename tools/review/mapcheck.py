"""Design check of Brote's maps: walks each on-foot level with the player's rule from its start,
prints the shortest walk start -> key (and card) -> exit, and checks counts, spots and tiles.

Run: /usr/bin/python3 tools/review/mapcheck.py [--png DIR]   (exit status 1 when a check fails)
"""
import argparse
import os
import sys
from collections import deque

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from mapcheck_kit import (LEVELS, ITEMS, MAPS, ROOT, WALKABLE, SHOT_PASSES, Walker, read_tmx,  # noqa: E402
                          overlaps, cell_of)

FAILS = []


def fail(msg):
    FAILS.append(msg)
    print("  FAIL: " + msg)


def bfs(walker, start, items, needed, exit_test):
    """Shortest walk (in steps) from start collecting the needed items, then onto an exit.

    Returns (steps to each item, steps to exit, path as a list of positions)."""
    names = list(needed)
    full = (1 << len(names)) - 1
    first = {}
    s = (start[0], start[1], 0)
    prev = {s: None}
    q = deque([s])
    dist = {s: 0}
    goal = None
    while q:
        st = q.popleft()
        x, y, m = st
        d = dist[st]
        for i, n in enumerate(names):
            if not m & (1 << i) and overlaps(items[n], x, y):
                m |= 1 << i
        for n in items:
            if n not in first and overlaps(items[n], x, y):
                first[n] = d
        if m == full and exit_test(x, y):
            goal = st
            break
        for (nx, ny) in walker.moves(x, y):
            ns = (nx, ny, m)
            if ns not in dist:
                dist[ns] = d + 1
                prev[ns] = st
                q.append(ns)
    path = []
    st = goal
    while st is not None:
        path.append(st[:2])
        st = prev[st]
    return first, (dist[goal] if goal else None), path[::-1], {k[:2] for k in dist}


def tileset_info():
    from PIL import Image
    import palette
    im = Image.open(os.path.join(ROOT, "assets", "images", "tiles_town.png")).convert("RGB")
    px = im.load()
    key = palette.KEY_GREY
    drawn, keyed, unsafe = set(), set(), set()
    for n in range(1, 481):
        x0, y0 = ((n - 1) % 80) * 16, ((n - 1) // 80) * 16
        cols = [px[x0 + x, y0 + y] for y in range(16) for x in range(16)]
        if any(c != key for c in cols):
            drawn.add(n)
        if any(c == key for c in cols):
            keyed.add(n)
        if any(c != key and palette.collides(c, key) for c in cols):
            unsafe.add(n)
    return im, drawn, keyed, unsafe


def rocket_clear(walker, x, y):
    """True when a rocket fired right from (x, y) on the boss level reaches the boss's bounds."""
    rx, ry = x + 30, y + 12
    if not (3 < rx < 477 and 3 < ry < 269):
        return False
    while rx < 300 + 10:
        rx += 12
        if not (3 < rx < 477):
            return False
        c, r = cell_of(rx + 1 + 16, ry + 11)
        if c < 0 or r < 0 or c >= walker.w or r >= walker.h:
            return False
        v = walker.g[r * walker.w + c]
        if v not in WALKABLE and v not in SHOT_PASSES:
            return False
    return True


def check_level(n, info, png_dir):
    fname, gl, ol, exit_layer, exit_val, start, needed = LEVELS[n]
    w, h, layers = read_tmx(os.path.join(MAPS, fname))
    ground, over = layers["ground"], layers["overlay"]
    im, drawn, keyed, unsafe = info
    print("level %d (%s, layers %d/%d, %dx%d)" % (n, fname, gl, ol, w, h))
    # counts
    if 0 in ground:
        fail("level %d: %d empty ground cells" % (n, ground.count(0)))
    empty = over.count(0)
    print("  overlay: %d empty, %d tiles" % (empty, w * h - empty))
    if w * h == 5000 and not 4156 <= empty <= 4470:
        fail("level %d: overlay has %d empty cells (4156..4470 wanted)" % (n, empty))
    for v in set(ground) | set(over):
        if v and v not in drawn:
            fail("level %d uses undrawn tile %d" % (n, v))
    for v in set(ground):
        if v in keyed or v in unsafe:
            fail("level %d ground uses tile %d with key pixels" % (n, v))
    exits = {368: ground.count(368), 61: over.count(61), 435: over.count(435)}
    stray = {v: c for v, c in exits.items() if c and v != exit_val}
    stray.update({v: ground.count(v) for v in (61, 435) if ground.count(v)})
    stray.update({368: over.count(368)} if over.count(368) else {})
    if stray:
        fail("level %d: stray exit cells %s" % (n, stray))
    if n in (1, 3, 6) and exits[368] != 1:
        fail("level %d: %d exit cells 368" % (n, exits[368]))
    if n == 5 and exits[61] != 1:
        fail("level 5: %d exit markers 61" % exits[61])
    if n == 7:
        cells = [i for i, v in enumerate(over) if v == 435]
        if len(cells) != 2 or cells[1] - cells[0] != w:
            fail("level 7: exit pads 435 not two cells one above the other: %s" % cells)
        for i in cells:
            if ground[i] not in WALKABLE:
                fail("level 7: exit pad over blocking ground")
    if n == 5:
        for i, v in enumerate(over):
            if v == 61 and ground[i] not in WALKABLE:
                fail("level 5: exit marker over blocking ground")
    # spots
    max_x = (w * 16 - 320) + 290
    max_y = (h * 16 - 240) + 199
    walker = Walker(ground, w, h, max_x, max_y)
    sx, sy = start
    if not (walker.free(sx + 15, sy + 41) and walker.free(sx + 15, sy + 35)):
        fail("level %d: start (%d,%d) not on walkable ground" % (n, sx, sy))
    items = ITEMS[n]
    for name, (ix, iy, iw, ih) in items.items():
        if not walker.free(ix + iw // 2, iy + ih - 1):
            fail("level %d: %s at (%d,%d) not on walkable ground" % (n, name, ix, iy))
    # zombie spawn area: map points from (100, 80) to the player's start, probed as a rising zombie
    tot = ok = 0
    for zy in range(80, 80 + sy, 4):
        for zx in range(100, 100 + sx, 4):
            tot += 1
            ok += walker.free(zx + 26, zy + 43)
    print("  zombie spawn area: %d%% walkable" % (100 * ok // max(1, tot)))
    if n != 8 and ok * 5 < tot:
        fail("level %d: zombie spawn area mostly blocked (%d of %d)" % (n, ok, tot))

    if exit_layer:
        elay = ground if exit_layer == "ground" else over

        def exit_test(x, y):
            c, r = cell_of(x + 15, y + 35)
            return 0 <= c < w and 0 <= r < h and elay[r * w + c] == exit_val
    else:
        def exit_test(x, y):
            return False
    first, steps, path, seen = bfs(walker, start, items, needed, exit_test)
    for name in items:
        if name not in first:
            fail("level %d: %s cannot be reached" % (n, name))
        else:
            print("  %-8s reached after %5d steps (%5d px, %5.1f s)" % (name, first[name], first[name] * 3, first[name] / 30))
    if exit_layer:
        if steps is None:
            fail("level %d: exit cannot be reached with %s" % (n, "+".join(needed) or "nothing"))
        else:
            print("  exit     reached after %5d steps (%5d px, %5.1f s of 120) via %s" % (
                steps, steps * 3, steps / 30, "+".join(needed) or "-"))
            if not 3600 <= steps * 3 <= 8100:
                fail("level %d: walk to the exit is %d px (3600..8100 wanted)" % (n, steps * 3))
    if n == 8:
        if ground[0] != 401:
            fail("level 8: cell (0,0) is %d, not 401" % ground[0])
        for r in range(h):
            for c in range(18, w):
                if ground[r * w + c] not in WALKABLE:
                    fail("level 8: boss area cell (%d,%d) blocked" % (c, r))
        rows = set()
        for (x, y) in seen:
            if rocket_clear(walker, x, y):
                rows.add(y + 12)
        hit = [by for by in range(5, 211) if any(by - 23 < ry < by - 6 for ry in rows)]
        print("  rockets reach the boss for %d of 206 boss heights" % len(hit))
        if len(hit) < 150:
            fail("level 8: the boss can be shot at only %d heights" % len(hit))
    if png_dir:
        render(n, w, h, ground, over, im, path, items, start, png_dir)


def render(n, w, h, ground, over, tiles, path, items, start, out):
    from PIL import Image, ImageDraw
    import palette
    img = Image.new("RGB", (w * 16, h * 16))
    mask_key = palette.KEY_GREY
    cache = {}

    def tile(v):
        if v not in cache:
            x0, y0 = ((v - 1) % 80) * 16, ((v - 1) // 80) * 16
            t = tiles.crop((x0, y0, x0 + 16, y0 + 16))
            m = Image.new("L", (16, 16), 0)
            m.putdata([0 if c == mask_key else 255 for c in t.getdata()])
            cache[v] = (t, m)
        return cache[v]
    for lay in (ground, over):
        for i, v in enumerate(lay):
            if 1 <= v <= 480:
                t, m = tile(v)
                img.paste(t, ((i % w) * 16, (i // w) * 16), m)
    # the pictures the game draws at the spots: items, the two cars of the forest, the player
    images = os.path.join(ROOT, "assets", "images")

    def sprite(name, key, box, at):
        pic = Image.open(os.path.join(images, name + ".png")).convert("RGB").crop(box)
        m = Image.new("L", pic.size, 0)
        m.putdata([0 if c == key else 255 for c in pic.getdata()])
        img.paste(pic, at, m)
    green, white = palette.KEY_GREEN, palette.KEY_WHITE
    keys = {"key": white, "potion": green, "card": green, "launcher": green}
    for name, (ix, iy, iw, ih) in items.items():
        sprite(name, keys[name], (0, 0, iw, ih), (ix, iy))
    if n == 3:
        sprite("car_wreck", green, (0, 0, 80, 57), (2, 50))
        sprite("car_parked", green, (0, 0, 73, 51), (1560, 540))
    sprite("player", green, (0, 41, 30, 82), start)
    d = ImageDraw.Draw(img)
    if path:
        d.line([(x + 15, y + 38) for (x, y) in path], fill=(255, 0, 255), width=2)
    for name, (ix, iy, iw, ih) in items.items():
        d.rectangle([ix, iy, ix + iw - 1, iy + ih - 1], outline=(255, 255, 0))
    d.rectangle([start[0], start[1], start[0] + 29, start[1] + 40], outline=(0, 255, 255))
    os.makedirs(out, exist_ok=True)
    img.save(os.path.join(out, "level%d_check.png" % n))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--png", help="write a picture of each level with its shortest walk into this folder")
    ap.add_argument("levels", nargs="*", type=int)
    a = ap.parse_args()
    info = tileset_info()
    for n in a.levels or sorted(LEVELS):
        check_level(n, info, a.png)
    print("%d problem(s)" % len(FAILS))
    sys.exit(1 if FAILS else 0)


if __name__ == "__main__":
    main()
