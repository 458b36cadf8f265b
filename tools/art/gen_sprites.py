"""Draw the character sprite sheets: player, car, four zombies, human, burning van and boss.

Usage: /usr/bin/python3 tools/art/gen_sprites.py [sheet ...]   (no names: all of them)
Deterministic; writes assets/images/<sheet>.png as palette PNGs keyed on pure green, after
checking size, 565-safety against the key, that every used cell holds a figure standing on
the cell's bottom, and that the space around the cells stays transparent.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from catalogue import PICTURES  # noqa: E402
from sheet_rows import *  # noqa: E402,F401,F403
from sprites_common import KEY, check_key_safe, save_indexed  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")

# Every cell drawn, per sheet: (src_y, cell_w, cell_h, frames, lowest opaque row expected
# within the cell, or None when the row has no ground line to stand on).
CELLS = {
    "player": [(PLAYER_ROW_WALK_LEFT, 30, 41, 4, 40), (PLAYER_ROW_WALK_RIGHT, 30, 41, 4, 40),
               (PLAYER_ROW_WALK_UP, 30, 41, 4, 40), (PLAYER_ROW_WALK_DOWN, 30, 41, 4, 40),
               (PLAYER_ROW_SHOOT_GUN, 35, 41, 4, 40),
               (PLAYER_ROW_RUN_LEFT, 35, 41, 4, 40), (PLAYER_ROW_RUN_RIGHT, 35, 41, 4, 40),
               (PLAYER_ROW_RUN_UP, 35, 41, 4, 40), (PLAYER_ROW_RUN_DOWN, 35, 41, 4, 40),
               (PLAYER_ROW_SHOOT_LAUNCHER, 35, 46, 4, 40), (PLAYER_ROW_DRINK, 35, 43, 3, 40)],
    "player_car": [(CAR_ROW_DRIVE, 75, 53, 3, 52)],
    "zombie": [(ZOMBIE_ROW_WALK_RIGHT, 52, 48, 3, 47), (ZOMBIE_ROW_WALK_LEFT, 52, 48, 3, 47),
               (ZOMBIE_ROW_WALK_DOWN, 52, 48, 3, 47), (ZOMBIE_ROW_WALK_UP, 52, 48, 3, 47),
               (ZOMBIE_ROW_RISE, 52, 48, 6, 47), (ZOMBIE_ROW_DIE, 52, 48, 8, 47)],
    "human": [(HUMAN_ROW_RUN, 50, 46, 6, 45), (HUMAN_ROW_RUN_OVER, 50, 46, 5, 45)],
    "burning_van": [(VAN_ROW_BURN, 95, 56, 3, 55)],
    "boss": [(BOSS_ROW_TRANSFORM, 48, 92, 6, 91), (BOSS_ROW_WALK, 78, 95, 15, 94), (BOSS_ROW_FIRE, 86, 99, 2, 94),
             (BOSS_ROW_DIE, 82, 94, 4, 93)],
}


# sheet: (module, function, argument or None)
BUILDERS = {
    "player": ("sprites_player", "build", None),
    "player_car": ("sprites_road", "build_car", None),
    "human": ("sprites_road", "build_human", None),
    "burning_van": ("sprites_road", "build_van", None),
    "zombie_a": ("sprites_zombie", "build", "a"),
    "zombie_b": ("sprites_zombie", "build", "b"),
    "zombie_c": ("sprites_zombie", "build", "c"),
    "zombie_d": ("sprites_zombie", "build", "d"),
    "boss": ("sprites_boss", "build", None),
}


def build(name):
    """Run the drawing routine of one sheet."""
    import importlib
    mod, fn, arg = BUILDERS[name]
    f = getattr(importlib.import_module(mod), fn)
    return f() if arg is None else f(arg)


def check(name, arr):
    w, h = PICTURES[name][:2]
    assert arr.shape[:2] == (h, w), "%s: %dx%d, want %dx%d" % (name, arr.shape[1], arr.shape[0], w, h)
    ncol = check_key_safe(arr, name)
    key = np.all(arr == KEY, axis=2)
    used = np.zeros_like(key)
    for (sy, cw, ch, n, low) in CELLS[name.split("_")[0] if name.startswith("zombie") else name]:
        for k in range(n):
            cell = ~key[sy:sy + ch, k * cw:(k + 1) * cw]
            assert cell.shape == (ch, cw), "%s: cell %d of row %d leaves the sheet" % (name, k, sy)
            assert cell.sum() > 20, "%s: cell %d of row %d is empty" % (name, k, sy)
            if low is not None:
                rows = np.nonzero(cell.any(axis=1))[0]
                assert rows.max() == low, "%s: row %d cell %d ends at %d, want %d" % (
                    name, sy, k, rows.max(), low)
            used[sy:sy + ch, k * cw:(k + 1) * cw] = True
    stray = ~key & ~used
    assert not stray.any(), "%s: %d pixels drawn outside the cells" % (name, stray.sum())
    return ncol


def main(names):
    from PIL import Image
    for name in names or list(BUILDERS):
        img = build(name)
        if not isinstance(img, Image.Image):
            img = img.image()
        arr = np.array(img.convert("RGB"))
        ncol = check(name, arr)
        save_indexed(img, os.path.join(IMAGES, name + ".png"))
        print("%-12s %4dx%-4d %3d colours" % (name, arr.shape[1], arr.shape[0], ncol))


if __name__ == "__main__":
    main(sys.argv[1:])
