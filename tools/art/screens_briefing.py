"""Briefing background of Brote: a worn paper map of the eight levels linked by a red route, a plain dark
title panel on top and a plain dark text panel below with the kills, seconds and total marks on its right.

The game writes the title at (7, 4) and the story and numbers into the lower panel, so both stay plain.
"""
import math
from PIL import ImageDraw
import palette as P
from screens_common import new_picture, rng, mix
import screens_scene as S

PANEL = (22, 20, 32)
RIM = (96, 90, 110)
PAPER = (196, 172, 128)
PAPER_LIGHT = (214, 194, 150)
PAPER_DARK = (160, 130, 92)
PAPER_BURN = (104, 74, 50)
INK = (64, 44, 36)
INK_LIGHT = (120, 92, 66)
WATER = (96, 132, 150)
WATER_DARK = (64, 96, 118)
FOREST = (70, 96, 52)
FOREST_DARK = (44, 64, 36)
ROUTE = (170, 24, 30)
MAP_BOX = (0, 27, 319, 168)

# the eight places, in play order: (x, y, what is drawn there)
SPOTS = [(34, 138, "town"), (84, 118, "road"), (52, 72, "forest"), (120, 48, "highway"), (170, 92, "city"),
         (218, 140, "office"), (262, 100, "lab"), (290, 52, "lair")]


def paper(img):
    """The map sheet: mottled paper, darker and burnt towards the edges, faint grid lines."""
    x0, y0, x1, y1 = MAP_BOX
    r = rng(31)
    px = img.load()
    noise = [[r.random() for _ in range(x1 + 2)] for _ in range(y1 + 2)]
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = min(x - x0, x1 - x, y - y0, y1 - y)
            v = noise[y][x] * 0.6 + noise[y // 3][x // 3] * 0.4
            if edge < 2:
                c = PAPER_BURN
            elif edge < 5 + v * 4:
                c = PAPER_DARK
            elif v > 0.82:
                c = PAPER_LIGHT
            elif v < 0.12:
                c = PAPER_DARK
            else:
                c = PAPER
            px[x, y] = c
    d = ImageDraw.Draw(img)
    for gx in range(x0 + 40, x1, 40):
        for y in range(y0 + 6, y1 - 5, 2):
            px[gx, y] = mix(px[gx, y], INK_LIGHT, 0.5)
    for gy in range(y0 + 35, y1, 35):
        for x in range(x0 + 6, x1 - 5, 2):
            px[x, gy] = mix(px[x, gy], INK_LIGHT, 0.5)
    # a couple of old stains, one of them blood
    for (cx, cy, rad, col) in ((236, 60, 9, PAPER_DARK), (100, 150, 6, (150, 70, 56))):
        d.ellipse((cx - rad, cy - rad * 0.7, cx + rad, cy + rad * 0.7), outline=col)
    d.ellipse((146, 150, 150, 153), fill=(130, 40, 36))
    d.ellipse((152, 154, 154, 156), fill=(130, 40, 36))


def river_x(y):
    """Where the river runs at height y."""
    return 150 + 14 * math.sin(y / 14.0) + (y - 28) * 0.35


def river(d):
    """A river winding down the map, drawn as a water band with a darker bank line."""
    pts = [(river_x(t), t) for t in range(28, 168, 2)]
    d.line(pts, fill=WATER_DARK, width=7, joint="curve")
    d.line(pts, fill=WATER, width=5, joint="curve")
    d.line([(x - 1, y) for (x, y) in pts[::3]], fill=(140, 170, 180), width=1)


def tree(d, x, y, dark=False):
    """A small map-symbol tree."""
    d.polygon([(x, y - 6), (x - 3, y), (x + 3, y)], fill=FOREST_DARK if dark else FOREST)
    d.line((x, y - 6, x - 3, y), fill=FOREST_DARK)
    d.line((x, y, x, y + 1), fill=INK)


def hills(d, points):
    """Hill marks: little arcs with a shaded side."""
    for (x, y) in points:
        d.arc((x - 6, y - 4, x + 6, y + 6), 200, 340, fill=INK_LIGHT)
        d.line((x + 2, y - 2, x + 4, y + 1), fill=PAPER_DARK)


def terrain(d):
    """Forest around level 3, hills, the river, and the roads the route follows."""
    r = rng(33)
    for _ in range(70):
        a, dist = r.uniform(0, 6.28), r.uniform(0, 26)
        x, y = 52 + math.cos(a) * dist * 1.3, 76 + math.sin(a) * dist * 0.8
        if 30 < y < 104 and 8 < x < 100:
            tree(d, int(x), int(y), r.random() < 0.4)
    for (x, y) in ((20, 40), (132, 148), (300, 140), (250, 140), (230, 40)):
        for k in range(4):
            tree(d, x + (k % 2) * 6, y + (k // 2) * 5, k % 3 == 0)
    hills(d, [(96, 40), (108, 36), (200, 50), (212, 56), (300, 120), (244, 66), (18, 100)])
    # roads: faded double lines under the route
    roads = [[(34, 138), (60, 130), (84, 118)], [(84, 118), (70, 96), (52, 72)],
             [(52, 72), (90, 56), (120, 48)], [(120, 48), (140, 78), (170, 92)],
             [(170, 92), (196, 118), (218, 140)], [(218, 140), (244, 120), (262, 100)],
             [(262, 100), (282, 78), (290, 52)], [(120, 48), (190, 40), (300, 34)]]
    for seg in roads:
        d.line(seg, fill=PAPER_DARK, width=5, joint="curve")
        d.line(seg, fill=PAPER_LIGHT, width=3, joint="curve")
    river(d)
    # a bridge where the road from 4 to 5 crosses the river
    (ax, ay), (bx, by) = (120, 48), (170, 92)
    best = min(((abs(river_x(ay + (by - ay) * t) - (ax + (bx - ax) * t)), t) for t in [i / 100 for i in range(101)]))
    t = best[1]
    cx, cy = ax + (bx - ax) * t, ay + (by - ay) * t
    d.line((cx - 6, cy - 5, cx + 6, cy + 5), fill=INK, width=6)
    d.line((cx - 6, cy - 5, cx + 6, cy + 5), fill=(150, 120, 84), width=4)


def route(img, d):
    """The red dashed route joining the places in order."""
    pts = [(x, y) for (x, y, _k) in SPOTS]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        n = int(math.hypot(bx - ax, by - ay) / 3)
        for i in range(n):
            if i % 3 == 2:
                continue
            t0, t1 = i / n, (i + 1) / n
            d.line((ax + (bx - ax) * t0, ay + (by - ay) * t0, ax + (bx - ax) * t1, ay + (by - ay) * t1),
                   fill=ROUTE, width=2)


def icon(d, x, y, kind):
    """The map symbol of one place, drawn in ink with a touch of colour, centred on (x, y)."""
    if kind == "town":
        for (hx, hy) in ((-9, 2), (-1, -3), (6, 3)):
            d.rectangle((x + hx, y + hy - 4, x + hx + 6, y + hy + 3), fill=PAPER_LIGHT, outline=INK)
            d.polygon([(x + hx - 1, y + hy - 4), (x + hx + 3, y + hy - 8), (x + hx + 7, y + hy - 4)], fill=P.RED,
                      outline=INK)
            d.point((x + hx + 3, y + hy - 1), fill=INK)
    elif kind == "road":
        d.rectangle((x - 8, y - 5, x + 8, y + 5), fill=(120, 112, 104), outline=INK)
        d.line((x - 6, y, x + 6, y), fill=(236, 220, 160))
        d.rectangle((x - 3, y - 4, x + 2, y - 2), fill=P.RED)   # the car
    elif kind == "forest":
        for (tx, ty) in ((-6, 3), (0, -2), (6, 3), (0, 6)):
            d.polygon([(x + tx, y + ty - 9), (x + tx - 5, y + ty), (x + tx + 5, y + ty)], fill=FOREST_DARK,
                      outline=INK)
    elif kind == "highway":
        d.polygon([(x - 10, y + 6), (x - 3, y - 6), (x + 3, y - 6), (x + 10, y + 6)], fill=(100, 96, 92),
                  outline=INK)
        d.line((x, y - 4, x, y - 2), fill=(236, 220, 160))
        d.line((x, y + 1, x, y + 4), fill=(236, 220, 160))
    elif kind == "city":
        for (bx, bw, bh) in ((-10, 6, 10), (-4, 7, 16), (3, 6, 12), (9, 4, 8)):
            d.rectangle((x + bx, y + 6 - bh, x + bx + bw, y + 6), fill=(120, 116, 124), outline=INK)
            for wy in range(y + 8 - bh, y + 5, 3):
                d.point((x + bx + 2, wy), fill=(236, 200, 90))
    elif kind == "office":
        d.rectangle((x - 7, y - 9, x + 7, y + 6), fill=(150, 160, 170), outline=INK)
        for wy in range(y - 7, y + 4, 3):
            d.line((x - 5, wy, x + 5, wy), fill=(90, 120, 150))
        d.rectangle((x - 2, y + 2, x + 2, y + 6), fill=INK)
    elif kind == "lab":
        d.pieslice((x - 9, y - 8, x + 9, y + 10), 180, 360, fill=(170, 176, 186), outline=INK)
        d.rectangle((x - 9, y + 1, x + 9, y + 6), fill=(150, 156, 166), outline=INK)
        d.ellipse((x - 3, y - 5, x + 3, y + 1), fill=(236, 184, 52), outline=INK)   # hazard mark
        d.point((x, y - 2), fill=INK)
    elif kind == "lair":
        d.ellipse((x - 12, y - 9, x + 12, y + 9), fill=(50, 30, 36), outline=INK)
        d.ellipse((x - 6, y - 6, x + 6, y + 5), fill=(226, 220, 200), outline=INK)   # a skull
        d.rectangle((x - 3, y + 4, x + 3, y + 7), fill=(226, 220, 200), outline=INK)
        d.rectangle((x - 4, y - 2, x - 2, y), fill=ROUTE)
        d.rectangle((x + 2, y - 2, x + 4, y), fill=ROUTE)
        d.point((x, y + 2), fill=INK)


def badge(img, d, x, y, n):
    """A red numbered disc marking a place."""
    d.ellipse((x - 6, y - 6, x + 6, y + 6), fill=P.OUTLINE)
    d.ellipse((x - 5, y - 5, x + 5, y + 5), fill=ROUTE)
    d.arc((x - 5, y - 5, x + 5, y + 5), 200, 290, fill=P.RED_BRIGHT)
    S.small_text(img, (x + 1, y), str(n), 10, S.BONE, anchor="mm", outline=ROUTE)


def compass(img, d, x, y):
    """A small compass rose with N on top."""
    d.polygon([(x, y - 9), (x + 2, y - 2), (x, y), (x - 2, y - 2)], fill=ROUTE, outline=INK)
    d.polygon([(x, y + 9), (x + 2, y + 2), (x, y), (x - 2, y + 2)], fill=INK_LIGHT, outline=INK)
    d.polygon([(x - 9, y), (x - 2, y - 2), (x, y), (x - 2, y + 2)], fill=INK_LIGHT, outline=INK)
    d.polygon([(x + 9, y), (x + 2, y - 2), (x, y), (x + 2, y + 2)], fill=INK_LIGHT, outline=INK)
    S.small_text(img, (x, y - 16), "N", 9, INK, anchor="mm", outline=PAPER)


def mark_skull(d, x, y):
    """12 x 12 skull: kills."""
    rows = ["..WWWWWWW...", ".WWWWWWWWW..", "WWWWWWWWWWW.", "WooWWWWooWW.", "WoooWWoooWW.", "WooWWWWooWW.",
            "WWWWWoWWWWW.", ".WWWoooWWW..", "..WWWWWWW...", "..WoWoWoW...", "..WWWWWWW...", "............"]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != ".":
                d.point((x + i, y + j), fill=S.BONE if ch == "W" else (40, 10, 16))


def mark_clock(d, x, y):
    """12 x 12 clock: seconds left."""
    d.ellipse((x, y, x + 11, y + 11), fill=P.OUTLINE)
    d.ellipse((x + 1, y + 1, x + 10, y + 10), fill=S.GOLD)
    d.ellipse((x + 2, y + 2, x + 9, y + 9), fill=S.BONE)
    d.line((x + 5, y + 3, x + 5, y + 6), fill=P.OUTLINE)
    d.line((x + 5, y + 6, x + 8, y + 6), fill=P.OUTLINE)
    d.point((x + 5, y + 2), fill=P.RED)


def mark_star(d, x, y):
    """12 x 12 star: total score."""
    cx, cy = x + 5.5, y + 6
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = 6.2 if i % 2 == 0 else 2.6
        pts.append((cx + math.cos(a) * rad, cy + math.sin(a) * rad))
    d.polygon(pts, fill=S.GOLD, outline=S.GOLD_DARK)
    d.line((cx - 1, cy - 4, cx - 3, cy), fill=S.GOLD_HI)


def briefing():
    """Title panel, the map of the levels, and the story panel with its three marks."""
    img = new_picture("briefing")
    d = ImageDraw.Draw(img)
    # title panel: plain and dark, with a rim below
    d.rectangle((0, 0, 319, 24), fill=PANEL)
    d.line((0, 25, 319, 25), fill=RIM)
    d.line((0, 26, 319, 26), fill=P.OUTLINE)
    paper(img)
    terrain(d)
    route(img, d)
    for n, (x, y, kind) in enumerate(SPOTS, 1):
        icon(d, x, y, kind)
    offsets = [(-10, -14), (10, -10), (-14, -12), (-12, -10), (12, -12), (-14, -8), (12, -12), (-16, 4)]
    for n, ((x, y, _k), (ox, oy)) in enumerate(zip(SPOTS, offsets), 1):
        badge(img, d, x + ox, y + oy, n)
    compass(img, d, 302, 150)
    # text panel: plain and dark, with a rim above and a divider before the marks
    d.line((0, 169, 319, 169), fill=P.OUTLINE)
    d.line((0, 170, 319, 170), fill=RIM)
    d.rectangle((0, 171, 319, 239), fill=PANEL)
    d.line((256, 174, 256, 236), fill=(44, 40, 60))
    d.line((257, 174, 257, 236), fill=(12, 10, 18))
    mark_skull(d, 262, 179)
    mark_clock(d, 262, 194)
    mark_star(d, 262, 213)
    return img
