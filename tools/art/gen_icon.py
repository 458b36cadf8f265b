"""Brote's desktop icon: a zombie hand clawing out of a grave under the full moon, in the menu's night colours.

Drawn once on a 32 x 32 pixel grid and scaled up by whole factors, so every size keeps hard pixels.
Writes packaging/icons/brote-64.png, -128, -192 and -512.png (RGBA, transparent outside the rounded tile).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image  # noqa: E402
import palette as P  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT_DIR = os.path.join(ROOT, "packaging", "icons")
GRID = 32
SIZES = (64, 128, 192, 512)   # the desktop's and the web app manifest's sizes, all whole factors of the grid

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
NIGHT = [(8, 6, 18), (16, 12, 34), (28, 22, 54), (44, 32, 72), (62, 42, 84)]   # the menu's sky, top to horizon
MOON = (236, 232, 206)
MOON_SHADE = (200, 196, 178)
MOON_SEA = (214, 208, 186)
HALO = (72, 60, 98)
EARTH = (34, 26, 30)
EARTH_LIGHT = (58, 44, 46)
GRASS = (52, 70, 44)
STONE = (96, 94, 110)
STONE_LIGHT = (128, 126, 140)
STONE_DARK = (64, 62, 80)

# The hand, one character per pixel: S skin, L lit skin, D shaded skin, N broken nail, R torn sleeve,
# B blood, space = nothing. The outline is added around it afterwards.
HAND = [
    "   N   N        ",
    "  LS  LS    N   ",
    "  SS  SS   LS   ",
    " LSS  SS   SS   ",
    " SSD  SD   SD   ",
    " SSD LSS  LSD   ",
    "  SSSSSSLSSSD  N",
    "  SSSSSSSSSSD LS",
    "  DSSSSSSSSSDSSD",
    "  DSSSSSSSSSSSD ",
    "   DSSSSSSSSSD  ",
    "    DSSSSSSSD   ",
    "     DSSLSSD    ",
    "     DSBLSD     ",
    "     DSSLBD     ",
    "    RRSSSSRR    ",
    "    RRRRRRRR    ",
    "   RRRRRRRRRR   ",
]
HAND_AT = (10, 7)          # top-left corner of the hand's grid on the icon
HAND_COLOURS = {"S": (98, 128, 88), "L": (132, 164, 112), "D": (62, 84, 58), "R": (70, 58, 82),
                "B": (110, 20, 28), "N": (196, 188, 150)}

STARS = ((4, 4), (9, 2), (13, 6), (6, 11), (28, 17), (2, 16), (17, 3))


def rounded_tile():
    """The set of grid cells inside the icon's rounded square (corners cut by a radius of 4)."""
    inside = set()
    for y in range(GRID):
        for x in range(GRID):
            cx = min(max(x, 4), GRID - 5)
            cy = min(max(y, 4), GRID - 5)
            if (x - cx) ** 2 + (y - cy) ** 2 <= 16:
                inside.add((x, y))
    return inside


def sky(px):
    """Ordered-dither gradient from the top of the tile down to the horizon at row 24, with stars."""
    for y in range(GRID):
        t = y / 24.0 * (len(NIGHT) - 1)
        for x in range(GRID):
            i = min(int(t), len(NIGHT) - 2)
            frac = t - i
            px[x, y] = NIGHT[i + 1] if (BAYER[y & 3][x & 3] + 0.5) / 16 < frac else NIGHT[i]
    for (x, y) in STARS:
        px[x, y] = (200, 200, 230)
    px[13, 6] = (240, 240, 255)


def moon(px, cx, cy, r):
    """A full moon with a dithered halo, shaded on its lower right, with a few soft seas."""
    for y in range(GRID):
        for x in range(GRID):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if r * r < d2 <= (r + 2) ** 2 and (x + y) % 2 == 0:
                px[x, y] = HALO
            if d2 <= r * r:
                px[x, y] = MOON_SHADE if (x - cx + 1) ** 2 + (y - cy + 1) ** 2 > (r - 1) ** 2 else MOON
    for (x, y) in ((cx + 1, cy - 2), (cx + 2, cy - 2), (cx + 2, cy - 1), (cx - 2, cy + 1), (cx - 1, cy + 2)):
        px[x, y] = MOON_SEA


def tombstone(px):
    """A small rounded gravestone on the left with a crack across it."""
    x0, x1, y0, y1 = 2, 9, 14, 25
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if y < y0 + 2 and (x in (x0, x1) or (y == y0 and x in (x0 + 1, x1 - 1))):
                continue
            edge = x == x0 or x == x1 or y == y0 or (y == y0 + 1 and x in (x0 + 1, x1 - 1))
            px[x, y] = P.OUTLINE if edge else (STONE_LIGHT if x == x0 + 1 else STONE_DARK if x == x1 - 1 else STONE)
    for (x, y) in ((4, 17), (5, 18), (5, 19), (6, 20), (7, 20)):
        px[x, y] = STONE_DARK
    for (x, y) in ((5, 16), (6, 16)):
        px[x, y] = STONE_LIGHT


def ground(px):
    """Dark soil from the horizon down, a heap of freshly broken earth, grass tufts."""
    for y in range(24, GRID):
        for x in range(GRID):
            px[x, y] = EARTH
    for x in range(GRID):
        px[x, 24] = GRASS if x % 3 else EARTH_LIGHT
    mound = {(12, 23), (13, 22), (14, 22), (15, 21), (16, 21), (17, 21), (18, 21), (19, 22), (20, 22), (21, 23),
             (22, 23), (11, 24), (23, 24)}
    for (x, y) in mound:
        px[x, y] = EARTH_LIGHT
    for x in range(13, 22):
        for y in range(22, 25):
            if (x, y) not in mound and y >= 22 + (1 if x in (13, 21) else 0):
                px[x, y] = EARTH_LIGHT if (x + y) % 3 else EARTH
    for (x, y) in ((25, 27), (28, 29), (4, 28), (8, 30), (18, 29), (22, 27)):
        px[x, y] = GRASS
        px[x + 1, y - 1] = GRASS


def hand(px):
    """The clawing hand with a one-pixel outline; the soil in front of the wrist is drawn over it."""
    ox, oy = HAND_AT
    cells = {(ox + i, oy + j): HAND_COLOURS[c] for j, row in enumerate(HAND) for i, c in enumerate(row) if c != " "}
    for (x, y) in cells:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                q = (x + dx, y + dy)
                if q not in cells and 0 <= q[0] < GRID and 0 <= q[1] < GRID:
                    px[q] = P.OUTLINE
    for q, c in cells.items():
        px[q] = c
    # clods of earth thrown up around the wrist
    for (x, y) in ((12, 22), (13, 23), (14, 24), (19, 24), (20, 23), (21, 22), (11, 23), (22, 23)):
        px[x, y] = EARTH_LIGHT
    for x in range(12, 23):
        px[x, 25] = EARTH
    for (x, y) in ((13, 24), (20, 24), (16, 25), (18, 25)):
        px[x, y] = EARTH


def draw_icon():
    """The whole icon on the 32 x 32 grid, transparent outside the tile."""
    img = Image.new("RGB", (GRID, GRID))
    px = img.load()
    sky(px)
    moon(px, 24, 8, 4)
    tombstone(px)
    ground(px)
    hand(px)
    inside = rounded_tile()
    out = Image.new("RGBA", (GRID, GRID), (0, 0, 0, 0))
    opx = out.load()
    for (x, y) in inside:
        rim = any((x + dx, y + dy) not in inside for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        opx[x, y] = P.OUTLINE + (255,) if rim else px[x, y] + (255,)
    return out


def main():
    """Draw the icon and write every size."""
    os.makedirs(OUT_DIR, exist_ok=True)
    icon = draw_icon()
    for size in SIZES:
        path = os.path.join(OUT_DIR, "brote-%d.png" % size)
        icon.resize((size, size), Image.NEAREST).save(path)
        print(path)
    # The game's own window icon: the 32 x 32 picture on key green, embedded with the other pictures.
    window_icon = Image.new("RGB", (GRID, GRID), P.KEY_GREEN)
    window_icon.paste(icon, (0, 0), icon)
    path = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "images", "icon.png")
    window_icon.quantize(colors=64, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE).save(path)
    print(path)


if __name__ == "__main__":
    main()
