"""Draw Brote's two tile sets: tiles_town.png (80 x 6 tiles of 16 px, key dark grey) and
tiles_road.png (17 x 2 tiles of 32 px, key green).

Tile numbers carry meaning in the game (walkable floors, exit doors, glass that lets shots
through), so every tile is registered here with its number, name and layer; gen_maps.py reads
this table to write the Tiled tile sets.  Run: /usr/bin/python3 tools/art/gen_tiles.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image, ImageDraw  # noqa: E402
import palette as P  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
KEY = P.KEY_GREY
RKEY = P.KEY_GREEN


OL = P.OUTLINE

# ---------------------------------------------------------------- materials (3-4 shades each)
GRASS = [(58, 98, 40), (70, 116, 46), (86, 136, 54), (112, 160, 66)]
GRASS_DK = [(42, 78, 34), (52, 92, 38), (64, 108, 44), (84, 128, 52)]
FOREST = [(34, 60, 32), (42, 72, 36), (54, 88, 42), (72, 106, 50)]
LEAF = [(118, 84, 40), (150, 102, 44), (170, 120, 50), (96, 62, 34)]
DIRT = [(104, 74, 46), (124, 90, 56), (146, 108, 70), (166, 128, 86)]
MUD = [(70, 56, 44), (84, 66, 50), (98, 78, 58), (60, 48, 38)]
GRAVEL = [(112, 106, 98), (132, 126, 116), (152, 146, 136), (92, 86, 80)]
ASPH = [(62, 64, 72), (72, 74, 82), (82, 84, 92), (94, 96, 104)]
ASPH_W = [(70, 68, 70), (80, 78, 78), (92, 88, 86), (104, 100, 96)]
WALK = [(122, 118, 114), (142, 138, 132), (160, 156, 148), (176, 172, 164)]
COBB = [(96, 84, 78), (122, 108, 96), (142, 128, 112), (162, 148, 130)]
PAINT = [(200, 196, 176), (228, 224, 204)]
YELLOWP = [(196, 164, 48), (226, 196, 70)]
WATER = [(30, 62, 110), (40, 82, 140), (56, 104, 166), (120, 170, 210)]
PLANK = [(98, 64, 40), (124, 84, 52), (148, 104, 64), (168, 124, 80)]
TRUNK = [(62, 40, 28), (86, 58, 36), (110, 76, 46)]
CROWN_A = [(28, 56, 26), (44, 88, 36), (66, 122, 48), (104, 160, 64)]
CROWN_B = [(22, 44, 34), (30, 66, 46), (44, 90, 58), (70, 122, 76)]
CROWN_C = [(84, 40, 26), (150, 70, 34), (196, 110, 44), (226, 160, 70)]
BRICK = [(96, 44, 36), (134, 62, 46), (158, 80, 58), (180, 104, 76)]
MORTAR = (120, 104, 96)
CONC = [(104, 106, 116), (130, 132, 142), (152, 154, 162), (176, 178, 184)]
PLAST = [(150, 128, 98), (180, 160, 124), (202, 184, 148), (220, 206, 174)]
LOG = [(84, 54, 32), (112, 74, 42), (140, 96, 56), (164, 118, 70)]
GLASS = [(34, 48, 74), (52, 78, 110), (88, 124, 160), (150, 190, 214)]
LIT = [(170, 130, 60), (226, 188, 92), (246, 222, 140)]
ROOF_R = [(92, 36, 30), (132, 54, 40), (164, 74, 52), (192, 104, 72)]
ROOF_G = [(82, 84, 94), (104, 106, 116), (124, 126, 136), (146, 148, 156)]
ROOF_S = [(38, 44, 66), (58, 66, 94), (76, 86, 118), (100, 112, 144)]
ROOF_W = [(70, 46, 32), (96, 64, 42), (120, 82, 52), (146, 104, 66)]
ROOF_T = [(40, 84, 84), (56, 110, 106), (74, 134, 126), (104, 162, 150)]
CARPET = [(46, 58, 94), (58, 72, 112), (70, 88, 130), (86, 106, 150)]
LINO = [(150, 150, 142), (170, 170, 162), (188, 188, 180), (204, 204, 196)]
PARQ = [(112, 74, 44), (136, 92, 54), (158, 110, 66), (178, 130, 80)]
OWALL = [(150, 142, 120), (186, 178, 156), (206, 200, 180), (224, 220, 204)]
OCAP = [(58, 56, 66), (74, 72, 84), (92, 90, 104)]
LABW = [(160, 170, 178), (186, 196, 202), (210, 218, 222), (230, 236, 238)]
LABB = [(70, 104, 150), (90, 128, 176), (116, 154, 198), (150, 186, 220)]
LABG = [(60, 120, 90), (80, 150, 110), (104, 176, 134), (140, 204, 164)]
STEEL = [(62, 70, 82), (84, 94, 108), (112, 122, 136), (150, 160, 172)]
LCAP = [(44, 50, 62), (60, 68, 82), (78, 88, 104)]
LAIR = [(40, 34, 50), (56, 48, 66), (72, 62, 84), (92, 80, 104)]
ROCK = [(56, 48, 56), (76, 66, 74), (98, 86, 92), (122, 110, 114)]
GLOW = [(40, 120, 50), (90, 200, 80), (170, 250, 140)]
SLIME = [(70, 130, 40), (110, 170, 50), (150, 210, 80)]
BLOOD = [P.BLOOD_DARK, P.BLOOD, (170, 30, 30)]
RED = [(110, 24, 24), (160, 40, 36), (200, 62, 50), (230, 110, 90)]
BLUEC = [(30, 50, 100), (44, 74, 140), (66, 104, 178), (120, 160, 214)]
METAL = [(70, 72, 78), (100, 102, 108), (134, 136, 140), (176, 178, 180)]
WHITE = (232, 232, 228)


# ---------------------------------------------------------------- drawing helpers
class T:
    """One tile (or a block of tiles) being drawn: a small RGB canvas with pixel helpers."""

    def __init__(self, salt, w=16, h=16, fill=KEY):
        self.w, self.h = w, h
        self.im = Image.new("RGB", (w, h), fill)
        self.d = ImageDraw.Draw(self.im)
        self.rng = random.Random(salt)

    def px(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.im.putpixel((x, y), c)

    def get(self, x, y):
        return self.im.getpixel((x, y))

    def rect(self, x0, y0, x1, y1, c):
        self.d.rectangle([x0, y0, x1, y1], fill=c)

    def box(self, x0, y0, x1, y1, c, edge=OL):
        self.d.rectangle([x0, y0, x1, y1], fill=c, outline=edge)

    def hl(self, x0, x1, y, c):
        self.d.line([x0, y, x1, y], fill=c)

    def vl(self, x, y0, y1, c):
        self.d.line([x, y0, x, y1], fill=c)

    def ell(self, x0, y0, x1, y1, c, edge=None):
        self.d.ellipse([x0, y0, x1, y1], fill=c, outline=edge)

    def speckle(self, cols, n, x0=0, y0=0, x1=None, y1=None):
        x1 = self.w - 1 if x1 is None else x1
        y1 = self.h - 1 if y1 is None else y1
        for _ in range(n):
            self.px(self.rng.randint(x0, x1), self.rng.randint(y0, y1), self.rng.choice(cols))

    def shadow(self, x0, y0, x1, y1, f=0.7):
        """Darken a rectangle (cast shadows on the floor)."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                c = self.get(x, y)
                if c != KEY:
                    self.px(x, y, tuple(int(v * f) for v in c))

    def paste(self, other, x=0, y=0):
        """Copy another canvas over this one, its key pixels left out."""
        for yy in range(other.h):
            for xx in range(other.w):
                c = other.get(xx, yy)
                if c != KEY:
                    self.px(x + xx, y + yy, c)

    def cut(self, col, row):
        return self.im.crop((col * 16, row * 16, col * 16 + 16, row * 16 + 16))


# The one register of town tiles: what a cell value is called and what it means to movers.  The maps'
# tile set (assets/maps/town.tsx) carries these properties, and the game's build reads them from there.
TILES = {}   # number -> (name, layer, image)
WALKABLE = set()     # a walker may enter the cell
SHOT_PASSES = set()  # stops walkers, lets bullets through (glass, railings)
EXIT_TILES = set()   # a level's exit (door cell, city marker, lab pad)


def put(n, name, layer, im, walk=False, shots_pass=False, exit_cell=False):
    """Register tile n with its name, layer, picture and what it means to movers."""
    assert 1 <= n <= 480 and n not in TILES, n
    assert all(v[0] != name for v in TILES.values()), name
    TILES[n] = (name, layer, im)
    for on, kind in ((walk, WALKABLE), (shots_pass, SHOT_PASSES), (exit_cell, EXIT_TILES)):
        if on:
            kind.add(n)


def tile(n, name, layer="ground", **kinds):
    """Register a 16x16 tile drawn by the decorated function fn(t)."""
    def deco(fn):
        t = T(n * 7919 + 17)
        fn(t)
        put(n, name, layer, t.im, **kinds)
        return fn
    return deco


def number(name):
    """The number of the town tile registered under name (maps are laid out by name)."""
    for n, v in TILES.items():
        if v[0] == name:
            return n
    raise KeyError("no town tile named %r" % name)


def road_number(name):
    """The number of the road tile registered under name."""
    for n, v in ROAD.items():
        if v[0] == name:
            return n
    raise KeyError("no road tile named %r" % name)


def block(nums, names, layer, w, h, fn, salt=1, exits=()):
    """Draw a w x h tile block with fn(t) and register its tiles row by row (names in exits are exits)."""
    t = T(salt, w * 16, h * 16)
    fn(t)
    i = 0
    for r in range(h):
        for c in range(w):
            im = t.cut(c, r)
            if nums[i] and any(p != KEY for p in im.getdata()):
                put(nums[i], names[i], layer, im, exit_cell=names[i] in exits)
            i += 1


# ---------------------------------------------------------------- ground textures
def tex_grass(t, g=GRASS, flowers=False):
    t.rect(0, 0, t.w - 1, t.h - 1, g[1])
    t.speckle([g[0], g[2]], t.w * t.h // 3)
    for _ in range(t.w * t.h // 40):   # little blades lit from the top-left
        x, y = t.rng.randint(0, t.w - 1), t.rng.randint(1, t.h - 1)
        t.px(x, y, g[3]); t.px(x, y - 1, g[2]); t.px(x + 1, y, g[0])
    if flowers:
        for _ in range(4):
            x, y = t.rng.randint(1, t.w - 2), t.rng.randint(1, t.h - 2)
            c = t.rng.choice([(236, 226, 120), (226, 226, 226), (210, 120, 170)])
            t.px(x, y, c); t.px(x + 1, y + 1, g[0])


def tex_forest(t, leaves=False):
    t.rect(0, 0, t.w - 1, t.h - 1, FOREST[1])
    t.speckle([FOREST[0], FOREST[2]], t.w * t.h // 3)
    t.speckle([FOREST[3]], t.w * t.h // 24)
    n = t.w * t.h // (10 if leaves else 40)
    for _ in range(n):
        x, y = t.rng.randint(0, t.w - 2), t.rng.randint(0, t.h - 1)
        c = t.rng.choice(LEAF[:3])
        t.px(x, y, c); t.px(x + 1, y, LEAF[3])


def tex_dirt(t, stones=False, leaves=False):
    t.rect(0, 0, t.w - 1, t.h - 1, DIRT[1])
    t.speckle([DIRT[0], DIRT[2]], t.w * t.h // 3)
    t.speckle([DIRT[3]], t.w * t.h // 30)
    if stones:
        for _ in range(3):
            x, y = t.rng.randint(1, t.w - 3), t.rng.randint(1, t.h - 3)
            t.px(x, y, GRAVEL[2]); t.px(x + 1, y, GRAVEL[1]); t.px(x, y + 1, GRAVEL[3]); t.px(x + 1, y + 1, DIRT[0])
    if leaves:
        for _ in range(10):
            x, y = t.rng.randint(0, t.w - 2), t.rng.randint(0, t.h - 1)
            t.px(x, y, t.rng.choice(LEAF[:3])); t.px(x + 1, y, LEAF[3])


def tex_noise(t, cols, dens=3):
    t.rect(0, 0, t.w - 1, t.h - 1, cols[1])
    t.speckle([cols[0], cols[2]], t.w * t.h // dens)
    if len(cols) > 3:
        t.speckle([cols[3]], t.w * t.h // 24)


def tex_asphalt(t, cols=ASPH):
    tex_noise(t, cols, 3)


def tex_walk(t, cracked=False, shade=1.0):
    """Square paving slabs, 8 px, joints dark, each slab lit on its top-left."""
    c = [tuple(int(v * shade) for v in x) for x in WALK]
    t.rect(0, 0, t.w - 1, t.h - 1, c[2])
    t.speckle([c[1], c[3]], t.w * t.h // 5)
    for y in range(0, t.h, 8):
        t.hl(0, t.w - 1, y, c[0])
        t.hl(0, t.w - 1, y + 1, c[3])
    for x in range(0, t.w, 8):
        t.vl(x, 0, t.h - 1, c[0])
        for y in range(0, t.h, 8):
            t.vl(x + 1, y + 1, y + 7, c[3])
    if cracked:
        x, y = 3, 9
        for _ in range(8):
            t.px(x, y, c[0]); x += 1; y += t.rng.choice([-1, 0, 1]); y = max(2, min(14, y))


def tex_cobbles(t):
    t.rect(0, 0, t.w - 1, t.h - 1, COBB[0])
    for r, y in enumerate(range(0, t.h, 4)):
        off = 0 if r % 2 == 0 else 3
        for x in range(-off, t.w, 6):
            c = t.rng.choice(COBB[1:])
            t.rect(x + 1, y + 1, x + 4, y + 3, c)
            t.hl(x + 1, x + 3, y + 1, COBB[3])
            t.px(x + 4, y + 3, COBB[0])


def tex_planks(t, vertical=False):
    t.rect(0, 0, t.w - 1, t.h - 1, PLANK[1])
    for i in range(0, 16, 4):
        if vertical:
            t.vl(i, 0, 15, PLANK[0]); t.vl(i + 1, 0, 15, PLANK[3])
        else:
            t.hl(0, 15, i, PLANK[0]); t.hl(0, 15, i + 1, PLANK[3])
    t.speckle([PLANK[2], PLANK[0]], 20)
    for (x, y) in ((3, 2), (12, 6), (6, 10), (10, 14)):
        t.px(x, y, PLANK[0])


def tex_water(t, ripple=False):
    t.rect(0, 0, t.w - 1, t.h - 1, WATER[1])
    t.speckle([WATER[0], WATER[2]], t.w * t.h // 5)
    for _ in range(t.w * t.h // (40 if ripple else 90)):
        x, y = t.rng.randint(0, t.w - 4), t.rng.randint(0, t.h - 1)
        t.hl(x, x + 2, y, WATER[3]); t.px(x + 1, min(t.h - 1, y + 1), WATER[2])


def tex_carpet(t, pattern=False):
    tex_noise(t, CARPET, 2)
    if pattern:
        for (x, y) in ((3, 3), (11, 11)):
            t.px(x, y - 1, CARPET[3]); t.px(x - 1, y, CARPET[3]); t.px(x + 1, y, CARPET[0]); t.px(x, y + 1, CARPET[0])
            t.px(x, y, (150, 120, 60))


def tex_lino(t):
    for y in range(0, 16, 8):
        for x in range(0, 16, 8):
            c = LINO[2] if (x + y) % 16 == 0 else LINO[1]
            t.rect(x, y, x + 7, y + 7, c)
            t.hl(x, x + 7, y, LINO[3]); t.vl(x, y, y + 7, LINO[3])
            t.hl(x, x + 7, y + 7, LINO[0])
    t.speckle([LINO[0]], 10)


def tex_parquet(t):
    t.rect(0, 0, 15, 15, PARQ[1])
    for y in range(0, 16, 4):
        off = (y // 4) % 2 * 6
        t.hl(0, 15, y, PARQ[0])
        for x in range(off, 16 + 12, 12):
            t.vl(x % 16, y + 1, y + 3, PARQ[0])
        t.hl(0, 15, y + 1, PARQ[2])
    t.speckle([PARQ[3], PARQ[0]], 14)


def tex_labtile(t, cols=LABW, crack=False):
    t.rect(0, 0, 15, 15, cols[2])
    for o in (0, 8):
        t.hl(0, 15, o, cols[0]); t.vl(o, 0, 15, cols[0])
        t.hl(1, 15, o + 1, cols[3]); t.vl(o + 1, 1, 15, cols[3])
    t.speckle([cols[1]], 10)
    if crack:
        pts = [(2, 12), (4, 11), (5, 9), (7, 9), (8, 7), (10, 6), (11, 4), (13, 3)]
        for (x, y) in pts:
            t.px(x, y, cols[0])


def tex_lair(t):
    """Dark riveted floor plates of the mutant's lair."""
    t.rect(0, 0, 15, 15, LAIR[1])
    t.speckle([LAIR[0], LAIR[2]], 50)
    t.hl(0, 15, 0, LAIR[0]); t.vl(0, 0, 15, LAIR[0])
    t.hl(1, 15, 1, LAIR[3]); t.vl(1, 1, 15, LAIR[2])
    for (x, y) in ((3, 3), (13, 3), (3, 13), (13, 13)):
        t.px(x, y, LAIR[3]); t.px(x + 1, y + 1, LAIR[0])


def blood(t, n=1):
    for _ in range(n):
        cx, cy = t.rng.randint(4, 11), t.rng.randint(4, 11)
        for _ in range(22):
            x, y = cx + t.rng.randint(-3, 3), cy + t.rng.randint(-2, 2)
            t.px(x, y, t.rng.choice(BLOOD))
        for _ in range(5):
            x, y = cx + t.rng.randint(-6, 6), cy + t.rng.randint(-5, 5)
            t.px(x, y, BLOOD[1])
        t.px(cx - 1, cy - 1, BLOOD[2])


# ---------------------------------------------------------------- walkable ground tiles
@tile(3, "grass", walk=True)
def _(t): tex_grass(t)


@tile(15, "grass_flowers", walk=True)
def _(t): tex_grass(t, flowers=True)


@tile(16, "grass_dark", walk=True)
def _(t): tex_grass(t, GRASS_DK)


@tile(7, "paving_shade", walk=True)
def _(t):
    tex_walk(t, shade=0.72)


@tile(17, "sidewalk", walk=True)
def _(t): tex_walk(t)


@tile(18, "sidewalk_cracked", walk=True)
def _(t): tex_walk(t, cracked=True)


@tile(19, "asphalt", walk=True)
def _(t): tex_asphalt(t)


@tile(20, "cobbles", walk=True)
def _(t): tex_cobbles(t)


@tile(23, "asphalt_line_h", walk=True)
def _(t):
    tex_asphalt(t)
    t.rect(2, 7, 11, 8, PAINT[1]); t.hl(2, 11, 8, PAINT[0])


@tile(24, "asphalt_line_v", walk=True)
def _(t):
    tex_asphalt(t)
    t.rect(7, 2, 8, 11, PAINT[1]); t.vl(8, 2, 11, PAINT[0])


@tile(25, "zebra_bars_v", walk=True)
def _(t):
    tex_asphalt(t)
    for x in (1, 9):
        t.rect(x, 0, x + 5, 15, PAINT[1]); t.vl(x + 5, 0, 15, PAINT[0])
    t.speckle([ASPH[2]], 12, 1, 0, 15, 15)


@tile(26, "zebra_bars_h", walk=True)
def _(t):
    tex_asphalt(t)
    for y in (1, 9):
        t.rect(0, y, 15, y + 5, PAINT[1]); t.hl(0, 15, y + 5, PAINT[0])
    t.speckle([ASPH[2]], 12)


@tile(27, "gravel", walk=True)
def _(t):
    tex_noise(t, GRAVEL, 2)
    t.speckle([GRAVEL[3]], 30)


@tile(29, "dirt_path", walk=True)
def _(t): tex_dirt(t)


@tile(30, "dirt_stones", walk=True)
def _(t): tex_dirt(t, stones=True)


@tile(37, "manhole", walk=True)
def _(t):
    tex_asphalt(t)
    t.ell(2, 2, 13, 13, METAL[1], OL)
    t.ell(4, 4, 11, 11, METAL[0])
    for y in (5, 7, 9):
        t.hl(5, 10, y, METAL[2])
    t.px(4, 4, METAL[3]); t.px(5, 3, METAL[3])


@tile(39, "asphalt_stain", walk=True)
def _(t):
    tex_asphalt(t)
    t.ell(3, 5, 12, 11, (48, 46, 56)); t.ell(5, 6, 9, 9, (40, 38, 48))
    t.px(7, 7, (90, 70, 110))


@tile(62, "planks", walk=True)
def _(t): tex_planks(t)


@tile(77, "forest_floor", walk=True)
def _(t): tex_forest(t)


@tile(80, "forest_leaves", walk=True)
def _(t): tex_forest(t, leaves=True)


@tile(81, "mud", walk=True)
def _(t):
    tex_noise(t, MUD, 3)
    t.ell(4, 6, 11, 10, MUD[3]); t.hl(5, 9, 7, (110, 120, 130))


@tile(84, "asphalt_worn", walk=True)
def _(t):
    tex_asphalt(t, ASPH_W)
    for _ in range(3):
        x, y = t.rng.randint(1, 13), t.rng.randint(1, 13)
        t.px(x, y, GRASS[1]); t.px(x + 1, y, GRASS[2])


@tile(88, "parking_line", walk=True)
def _(t):
    tex_asphalt(t)
    t.vl(0, 0, 15, PAINT[1]); t.vl(1, 0, 15, PAINT[0])


@tile(89, "dirt_leaves", walk=True)
def _(t): tex_dirt(t, leaves=True)


@tile(115, "carpet", walk=True)
def _(t): tex_carpet(t)


@tile(116, "carpet_pattern", walk=True)
def _(t): tex_carpet(t, True)


@tile(121, "linoleum", walk=True)
def _(t): tex_lino(t)


@tile(123, "parquet", walk=True)
def _(t): tex_parquet(t)


@tile(139, "lab_tile", walk=True)
def _(t): tex_labtile(t)


@tile(140, "lab_tile_cracked", walk=True)
def _(t): tex_labtile(t, crack=True)


@tile(141, "lab_tile_blue", walk=True)
def _(t): tex_labtile(t, LABB)


@tile(142, "grating", walk=True)
def _(t):
    t.rect(0, 0, 15, 15, STEEL[0])
    for y in range(1, 16, 3):
        t.hl(0, 15, y, STEEL[2]); t.hl(0, 15, y + 1, STEEL[1])
    t.vl(0, 0, 15, STEEL[3]); t.vl(15, 0, 15, (40, 46, 56))


@tile(143, "hazard_floor", walk=True)
def _(t):
    for y in range(16):
        for x in range(16):
            t.px(x, y, YELLOWP[1] if ((x + y) // 4) % 2 == 0 else (36, 34, 40))
    t.hl(0, 15, 0, (120, 100, 30)); t.hl(0, 15, 15, (24, 22, 28))


@tile(144, "lab_tile_slime", walk=True)
def _(t):
    tex_labtile(t)
    t.ell(2, 5, 12, 12, SLIME[0]); t.ell(4, 6, 10, 10, SLIME[1]); t.px(5, 7, SLIME[2]); t.px(6, 7, SLIME[2])


@tile(145, "lab_drain", walk=True)
def _(t):
    tex_labtile(t)
    t.box(4, 4, 11, 11, STEEL[1])
    for y in (6, 8):
        t.hl(5, 10, y, (30, 34, 40))


@tile(146, "lab_tile_green", walk=True)
def _(t): tex_labtile(t, LABG)


@tile(233, "blood_sidewalk", walk=True)
def _(t): tex_walk(t); blood(t)


@tile(234, "blood_asphalt", walk=True)
def _(t): tex_asphalt(t); blood(t)


@tile(235, "blood_grass", walk=True)
def _(t): tex_grass(t); blood(t)


@tile(236, "blood_lab", walk=True)
def _(t): tex_labtile(t); blood(t)


@tile(320, "doormat", walk=True)
def _(t):
    tex_lino(t)
    t.box(1, 3, 14, 12, (110, 40, 40), (60, 24, 24))
    for y in range(5, 11, 2):
        t.hl(3, 12, y, (140, 60, 50))


@tile(395, "concrete", walk=True)
def _(t):
    tex_noise(t, [(108, 108, 104), (122, 122, 118), (136, 136, 130), (150, 150, 144)], 3)
    t.hl(0, 15, 15, (98, 98, 94)); t.vl(15, 0, 15, (98, 98, 94))


@tile(401, "lair_floor", walk=True)
def _(t): tex_lair(t)


# ---------------------------------------------------------------- exit markers (overlay)
@tile(61, "exit_marker_city", "overlay", walk=True, exit_cell=True)
def _(t):
    """Green evacuation marker painted on the road: walk onto it to leave the city."""
    t.ell(0, 1, 15, 14, (30, 110, 50), OL)
    t.ell(2, 3, 13, 12, (60, 170, 70))
    for i in range(5):          # arrow pointing up
        t.hl(7 - i, 8 + i, 4 + i, (210, 250, 190))
    t.rect(6, 8, 9, 11, (210, 250, 190))
    t.hl(3, 6, 4, (140, 220, 120))


@tile(435, "exit_pad_lab", "overlay", walk=True, exit_cell=True)
def _(t):
    """Glowing lift pad of the lab: two of them, one above the other, end the level."""
    t.box(1, 0, 14, 15, (40, 90, 110), OL)
    t.rect(3, 1, 12, 14, (60, 150, 170))
    for y in (2, 7, 12):
        for i in range(4):
            t.px(7 - i, y + i, (200, 250, 250)); t.px(8 + i, y + i, (200, 250, 250))
    t.vl(2, 1, 14, (120, 220, 230))


# ---------------------------------------------------------------- water and banks
@tile(1, "water")
def _(t): tex_water(t)


@tile(2, "water_ripple")
def _(t): tex_water(t, True)


@tile(4, "water_bank_top")
def _(t):
    tex_water(t)
    t.rect(0, 0, 15, 2, (70, 54, 40)); t.hl(0, 15, 3, WATER[0]); t.hl(0, 15, 4, WATER[0])
    t.speckle([(90, 70, 50)], 6, 0, 0, 15, 2)


@tile(82, "water_bank_bottom")
def _(t):
    tex_water(t)
    for x in range(16):
        t.px(x, 12 + (x % 3 == 0), WATER[3])
    t.rect(0, 14, 15, 15, (96, 84, 60))


@tile(83, "water_bank_left")
def _(t):
    tex_water(t)
    t.rect(0, 0, 2, 15, (70, 54, 40)); t.vl(3, 0, 15, WATER[0])


@tile(85, "water_bank_right")
def _(t):
    tex_water(t)
    t.vl(12, 0, 15, WATER[3]); t.rect(13, 0, 15, 15, (96, 84, 60))


@tile(6, "reeds")
def _(t):
    tex_water(t)
    for x in (2, 5, 8, 11, 13):
        h = t.rng.randint(6, 12)
        t.vl(x, 15 - h, 15, (70, 120, 50)); t.px(x, 15 - h, (150, 110, 60)); t.px(x + 1, 14 - h // 2, (90, 150, 60))


# ---------------------------------------------------------------- plants, trees, rocks (ground)
def trunk(t, base):
    base(t)
    t.ell(2, 9, 13, 15, tuple(int(v * .6) for v in t.get(0, 0)))   # shadow
    t.rect(5, 0, 10, 11, TRUNK[1]); t.vl(5, 0, 11, OL); t.vl(10, 0, 11, OL)
    t.vl(6, 0, 11, TRUNK[2]); t.vl(9, 0, 10, TRUNK[0])
    t.hl(4, 5, 11, TRUNK[0]); t.hl(10, 11, 11, TRUNK[0]); t.px(3, 12, TRUNK[0]); t.px(12, 12, TRUNK[0])
    t.hl(5, 10, 12, OL)
    t.px(7, 4, TRUNK[0]); t.px(8, 7, TRUNK[0])


@tile(12, "tree_trunk_grass")
def _(t): trunk(t, tex_grass)


@tile(13, "tree_trunk_forest")
def _(t): trunk(t, tex_forest)


@tile(52, "tree_planter")
def _(t):
    tex_walk(t)
    t.box(1, 1, 14, 14, (84, 70, 60))
    t.rect(2, 2, 13, 13, (70, 52, 38)); t.speckle([(90, 66, 48)], 20, 2, 2, 13, 13)
    t.rect(6, 0, 9, 10, TRUNK[1]); t.vl(6, 0, 10, TRUNK[2]); t.vl(5, 0, 10, OL); t.vl(10, 0, 10, OL)


def bush(t, base, cols):
    base(t)
    t.ell(1, 6, 15, 15, tuple(int(v * .6) for v in t.get(0, 0)))
    t.ell(0, 2, 14, 14, cols[1], OL)
    t.ell(2, 3, 10, 10, cols[2]); t.ell(3, 4, 7, 7, cols[3])
    t.speckle([cols[0]], 10, 4, 8, 12, 12)


@tile(9, "hedge")
def _(t):
    tex_grass(t)
    t.rect(0, 1, 15, 14, CROWN_A[1]); t.hl(0, 15, 1, OL); t.hl(0, 15, 14, OL)
    t.rect(0, 2, 15, 5, CROWN_A[2]); t.speckle([CROWN_A[3]], 14, 0, 2, 15, 6)
    t.speckle([CROWN_A[0]], 18, 0, 8, 15, 13)
    t.hl(0, 15, 15, GRASS[0])


@tile(10, "bush")
def _(t): bush(t, tex_grass, CROWN_A)


@tile(11, "bush_forest")
def _(t): bush(t, tex_forest, CROWN_B)


def rock(t, base):
    base(t)
    t.ell(1, 8, 15, 15, tuple(int(v * .6) for v in t.get(0, 0)))
    t.d.polygon([(1, 13), (2, 5), (6, 1), (11, 2), (14, 7), (14, 13)], fill=ROCK[2], outline=OL)
    t.d.polygon([(3, 6), (6, 3), (9, 3), (7, 7)], fill=ROCK[3])
    t.d.line([(8, 9), (13, 12)], fill=ROCK[0])
    t.hl(2, 13, 13, ROCK[0])


@tile(8, "boulder")
def _(t): rock(t, tex_forest)


@tile(222, "rock_grass")
def _(t): rock(t, tex_grass)


@tile(14, "stump")
def _(t):
    tex_forest(t)
    t.ell(2, 4, 13, 14, TRUNK[1], OL); t.ell(3, 4, 12, 9, (168, 130, 84), TRUNK[0])
    t.ell(6, 6, 9, 7, (140, 104, 64))


block([50, 51], ["log_left", "log_right"], "ground", 2, 1, lambda t: (
    tex_forest(t),
    t.ell(1, 9, 30, 15, FOREST[0]),
    t.box(1, 4, 30, 12, TRUNK[1]),
    t.hl(2, 29, 5, TRUNK[2]), t.hl(2, 29, 10, TRUNK[0]),
    t.ell(26, 4, 31, 12, (168, 130, 84), OL), t.ell(27, 6, 30, 10, (140, 104, 64)),
    t.px(10, 7, TRUNK[0]), t.px(18, 8, TRUNK[0])), 50)


@tile(224, "woodpile")
def _(t):
    tex_forest(t)
    for r in range(3):
        for c in range(3 - (r == 0)):
            x, y = 1 + c * 5 + (r == 0) * 2, 10 - r * 4
            t.ell(x, y, x + 4, y + 4, (168, 130, 84), OL); t.px(x + 2, y + 2, TRUNK[1])


@tile(226, "campfire")
def _(t):
    tex_dirt(t)
    for a in range(8):
        x = 8 + [5, 4, 0, -4, -5, -4, 0, 4][a]; y = 8 + [0, 4, 5, 4, 0, -4, -5, -4][a]
        t.ell(x - 1, y - 1, x + 1, y + 1, GRAVEL[1], OL)
    t.rect(6, 6, 9, 9, (30, 26, 26)); t.px(7, 7, (180, 80, 30)); t.px(8, 8, (120, 50, 30))


@tile(229, "sign_post")
def _(t):
    tex_forest(t)
    t.rect(7, 6, 8, 15, TRUNK[1]); t.vl(6, 6, 15, OL)
    t.box(1, 1, 14, 7, PLANK[2]); t.hl(2, 13, 2, PLANK[3]); t.hl(3, 10, 4, PLANK[0])
    t.d.polygon([(11, 3), (13, 4), (11, 5)], fill=PLANK[0])


block([227, 228], ["picnic_table_left", "picnic_table_right"], "ground", 2, 1, lambda t: (
    tex_grass(t),
    t.ell(2, 10, 30, 15, GRASS[0]),
    t.box(3, 2, 28, 3, PLANK[1]), t.box(1, 5, 30, 10, PLANK[2]), t.box(3, 12, 28, 13, PLANK[1]),
    t.hl(2, 29, 6, PLANK[3]), t.hl(2, 29, 8, PLANK[0])), 227)

# ---------------------------------------------------------------- street furniture (ground)


@tile(28, "lamp_base")
def _(t):
    tex_walk(t)
    t.ell(3, 10, 13, 15, WALK[0])
    t.box(5, 10, 10, 13, METAL[1]); t.rect(6, 0, 9, 11, (44, 60, 50)); t.vl(6, 0, 11, (70, 96, 80)); t.vl(5, 0, 10, OL); t.vl(10, 0, 10, OL)


@tile(55, "traffic_light_base")
def _(t):
    tex_walk(t)
    t.ell(3, 10, 13, 15, WALK[0])
    t.box(5, 10, 10, 13, METAL[1]); t.rect(6, 0, 9, 11, METAL[1]); t.vl(6, 0, 11, METAL[3]); t.vl(5, 0, 10, OL); t.vl(10, 0, 10, OL)


block([31, 32], ["bench_left", "bench_right"], "ground", 2, 1, lambda t: (
    tex_walk(t),
    t.rect(2, 12, 29, 14, WALK[0]),
    t.box(1, 3, 30, 6, PLANK[1]), t.box(1, 7, 30, 11, PLANK[2]), t.hl(2, 29, 8, PLANK[3]),
    t.rect(3, 12, 4, 14, METAL[0]), t.rect(27, 12, 28, 14, METAL[0])), 31)


@tile(33, "trash_bin")
def _(t):
    tex_walk(t)
    t.ell(2, 11, 14, 15, WALK[0])
    t.box(3, 2, 12, 13, (56, 90, 60)); t.vl(4, 3, 12, (84, 124, 86)); t.box(2, 1, 13, 3, (70, 106, 74))
    t.vl(7, 5, 11, (40, 66, 44)); t.vl(10, 5, 11, (40, 66, 44))


@tile(34, "hydrant")
def _(t):
    tex_walk(t)
    t.ell(3, 11, 13, 15, WALK[0])
    t.box(5, 4, 10, 13, RED[1]); t.box(3, 7, 12, 9, RED[1]); t.ell(5, 1, 10, 5, RED[2], OL); t.vl(6, 4, 12, RED[3])


@tile(35, "barricade")
def _(t):
    tex_asphalt(t)
    t.rect(1, 12, 14, 14, ASPH[0])
    t.box(0, 3, 15, 9, WHITE)
    for x in range(0, 16, 6):
        t.d.polygon([(x, 4), (x + 3, 4), (x + 1, 8), (x - 2, 8)], fill=RED[1])
    t.rect(2, 10, 3, 13, METAL[1]); t.rect(12, 10, 13, 13, METAL[1])


@tile(36, "traffic_cone")
def _(t):
    tex_asphalt(t)
    t.rect(3, 12, 12, 14, (200, 90, 30)); t.hl(3, 12, 14, OL)
    t.d.polygon([(8, 1), (12, 12), (3, 12)], fill=(226, 110, 40), outline=OL)
    t.hl(6, 9, 6, WHITE); t.hl(5, 10, 9, WHITE)


@tile(38, "crate")
def _(t):
    tex_asphalt(t)
    t.rect(2, 12, 15, 15, ASPH[0])
    t.box(1, 1, 13, 13, PLANK[2]); t.rect(2, 2, 12, 3, PLANK[3])
    t.d.line([(2, 2), (12, 12)], fill=PLANK[0]); t.d.line([(12, 2), (2, 12)], fill=PLANK[0])


@tile(40, "oil_drum")
def _(t):
    tex_asphalt(t)
    t.ell(2, 10, 15, 15, ASPH[0])
    t.box(3, 3, 12, 13, (120, 60, 40)); t.ell(3, 1, 12, 6, (150, 80, 50), OL); t.ell(6, 2, 9, 4, (90, 44, 30))
    t.hl(3, 12, 8, (90, 44, 30)); t.vl(4, 5, 12, (170, 100, 64))


block([53, 54], ["dumpster_left", "dumpster_right"], "ground", 2, 1, lambda t: (
    tex_asphalt(t),
    t.rect(2, 12, 31, 15, ASPH[0]),
    t.box(1, 1, 29, 13, (50, 86, 70)), t.rect(2, 2, 28, 5, (70, 112, 92)),
    t.hl(2, 28, 6, OL), t.vl(15, 6, 12, (36, 64, 52)),
    t.rect(5, 8, 11, 9, (36, 64, 52)), t.rect(19, 8, 25, 9, (36, 64, 52))), 53)


@tile(57, "stone_wall")
def _(t):
    t.rect(0, 0, 15, 15, GRAVEL[1])
    for r, y in enumerate(range(0, 16, 5)):
        off = (r % 2) * 4
        t.hl(0, 15, y, GRAVEL[3])
        for x in range(off, 16, 8):
            t.vl(x, y, y + 4, GRAVEL[3]); t.px(x + 1, y + 1, GRAVEL[2])
    t.hl(0, 15, 1, GRAVEL[2])


@tile(59, "fence_metal_h")
def _(t):
    tex_grass(t)
    t.rect(0, 12, 15, 14, GRASS[0])
    t.hl(0, 15, 2, METAL[3]); t.hl(0, 15, 3, METAL[1]); t.hl(0, 15, 11, METAL[1])
    for x in range(1, 16, 3):
        t.vl(x, 2, 12, METAL[2]); t.px(x, 13, OL)


@tile(60, "fence_metal_v")
def _(t):
    tex_grass(t)
    t.rect(9, 0, 10, 15, GRASS[0])
    t.rect(6, 0, 8, 15, METAL[1]); t.vl(6, 0, 15, METAL[3]); t.vl(8, 0, 15, OL)
    for y in range(1, 16, 4):
        t.rect(5, y, 9, y + 1, METAL[2])


@tile(21, "fence_wood_h")
def _(t):
    tex_grass(t)
    t.rect(0, 12, 15, 14, GRASS[0])
    t.rect(0, 4, 15, 5, PLANK[2]); t.rect(0, 8, 15, 9, PLANK[1]); t.hl(0, 15, 6, OL)
    for x in (2, 10):
        t.box(x, 1, x + 3, 12, PLANK[2]); t.vl(x + 1, 2, 11, PLANK[3])


@tile(22, "fence_wood_v")
def _(t):
    tex_grass(t)
    t.rect(9, 0, 10, 15, GRASS[0])
    t.rect(6, 0, 8, 15, PLANK[1]); t.vl(6, 0, 15, PLANK[3]); t.vl(8, 0, 15, OL)
    for y in (3, 11):
        t.box(5, y, 9, y + 3, PLANK[2])


@tile(214, "sandbags")
def _(t):
    tex_asphalt(t)
    t.rect(0, 12, 15, 15, ASPH[0])
    for r, y in enumerate((7, 2)):
        for x in range(-4 + 4 * r, 16, 8):
            t.ell(x, y, x + 8, y + 6, (168, 150, 104), OL); t.hl(x + 2, x + 5, y + 2, (194, 178, 130))


@tile(216, "army_crate")
def _(t):
    tex_asphalt(t)
    t.rect(2, 12, 15, 15, ASPH[0])
    t.box(1, 2, 14, 13, (76, 90, 52)); t.rect(2, 3, 13, 4, (98, 114, 66)); t.hl(2, 13, 8, (56, 68, 38))
    t.rect(5, 6, 10, 7, (196, 190, 120))


@tile(217, "jersey_barrier")
def _(t):
    tex_asphalt(t)
    t.rect(0, 12, 15, 15, ASPH[0])
    t.rect(0, 3, 15, 12, CONC[2]); t.hl(0, 15, 3, CONC[3]); t.hl(0, 15, 7, CONC[1]); t.hl(0, 15, 12, OL)
    t.rect(0, 8, 15, 11, CONC[1])
    for x in (3, 11):
        t.px(x, 5, RED[1]); t.px(x + 1, 5, RED[1])


@tile(219, "tire_stack")
def _(t):
    tex_asphalt(t)
    t.ell(1, 9, 15, 15, ASPH[0])
    for y in (8, 4, 1):
        t.ell(2, y, 13, y + 6, (36, 34, 40), OL); t.ell(5, y + 2, 10, y + 4, (22, 20, 26))


@tile(220, "rubble")
def _(t):
    tex_asphalt(t)
    for _ in range(9):
        x, y = t.rng.randint(0, 12), t.rng.randint(1, 12)
        c = t.rng.choice([CONC[1], CONC[2], BRICK[1], CONC[0]])
        t.box(x, y, x + t.rng.randint(2, 4), y + t.rng.randint(2, 3), c)


@tile(209, "rubble_lair")
def _(t):
    rock(t, tex_lair)
    t.d.polygon([(0, 15), (1, 10), (5, 9), (7, 15)], fill=ROCK[1], outline=OL)


# fountain 3x3 on cobbles
def _fountain(t):
    for r in range(3):
        for c in range(3):
            s = T(900 + r * 3 + c)
            tex_cobbles(s)
            t.paste(s, c * 16, r * 16)
    t.ell(3, 5, 46, 47, COBB[0])
    t.ell(1, 2, 46, 44, GRAVEL[2], OL)
    t.ell(4, 5, 43, 41, GRAVEL[0])
    t.ell(5, 7, 42, 41, WATER[1])
    for _ in range(40):
        x, y = t.rng.randint(12, 36), t.rng.randint(12, 36)
        t.hl(x, x + 2, y, WATER[3])
    t.ell(18, 16, 29, 27, GRAVEL[1], OL); t.ell(21, 11, 26, 22, GRAVEL[2], OL)
    t.ell(22, 6, 25, 13, (190, 220, 240)); t.px(23, 5, WHITE)


block([41, 42, 43, 44, 45, 46, 47, 48, 49],
      ["fountain_" + s for s in ("tl", "t", "tr", "l", "c", "r", "bl", "b", "br")], "ground", 3, 3, _fountain, 41)


# cars on the road: red one across, blue one up-down, a burnt wreck across
def _car_h(cols, burnt=False):
    def fn(t):
        for c in range(4):
            for r in range(2):
                s = T(700 + c + r * 4); tex_asphalt(s); t.paste(s, c * 16, r * 16)
        t.ell(2, 22, 63, 31, ASPH[0])
        body = cols
        t.box(2, 5, 61, 26, body[1])
        t.rect(3, 6, 60, 8, body[3] if not burnt else body[2])
        t.box(16, 7, 44, 24, body[2])            # cabin roof
        t.box(11, 8, 17, 23, GLASS[1]); t.box(43, 8, 49, 23, GLASS[1])   # windscreens
        t.vl(12, 9, 20, GLASS[3]); t.vl(44, 9, 16, GLASS[3])
        t.rect(58, 8, 60, 11, (240, 230, 170)); t.rect(58, 20, 60, 23, (240, 230, 170))
        t.rect(2, 9, 3, 11, RED[2]); t.rect(2, 20, 3, 22, RED[2])
        for x in (8, 50):
            t.rect(x, 3, x + 7, 5, OL); t.rect(x, 26, x + 7, 28, OL)
        if burnt:
            for _ in range(160):
                x, y = t.rng.randint(3, 60), t.rng.randint(6, 25)
                t.px(x, y, t.rng.choice([(30, 28, 30), (60, 50, 44), (90, 60, 40), (40, 36, 36)]))
            t.box(11, 8, 17, 23, (30, 28, 32)); t.box(43, 8, 49, 23, (30, 28, 32))
    return fn


block(list(range(161, 169)), ["car_red_%d" % i for i in range(8)], "ground", 4, 2, _car_h(RED), 161)
block(list(range(177, 185)), ["car_burnt_%d" % i for i in range(8)], "ground", 4, 2,
      _car_h([(40, 36, 36), (70, 60, 56), (96, 80, 70), (120, 100, 84)], True), 177)


def _car_v(t):
    for c in range(2):
        for r in range(4):
            s = T(800 + c + r * 2); tex_asphalt(s); t.paste(s, c * 16, r * 16)
    t.ell(24, 4, 31, 63, ASPH[0])
    b = BLUEC
    t.box(4, 2, 26, 61, b[1]); t.rect(5, 3, 7, 60, b[3])
    t.box(6, 16, 24, 44, b[2])
    t.box(7, 11, 23, 17, GLASS[1]); t.box(7, 43, 23, 49, GLASS[1]); t.hl(8, 18, 12, GLASS[3])
    t.rect(7, 3, 10, 4, (240, 230, 170)); t.rect(20, 3, 23, 4, (240, 230, 170))
    t.rect(7, 60, 10, 61, RED[2]); t.rect(20, 60, 23, 61, RED[2])
    for y in (8, 50):
        t.rect(2, y, 4, y + 7, OL); t.rect(26, y, 28, y + 7, OL)


block(list(range(169, 177)), ["car_blue_%d" % i for i in range(8)], "ground", 2, 4, _car_v, 169)


# ---------------------------------------------------------------- building facades (ground)
def brick_tex(t, x0=0, y0=0, x1=15, y1=15):
    t.rect(x0, y0, x1, y1, MORTAR)
    for r, y in enumerate(range(y0, y1 + 1, 4)):
        off = (r % 2) * 4
        for x in range(x0 - off, x1 + 1, 8):
            a, b = max(x0, x + 1), min(x1, x + 7)
            if a <= b:
                c = t.rng.choice(BRICK[1:3]) if t.rng.random() < .8 else BRICK[0]
                t.rect(a, y + 1, b, min(y1, y + 3), c)
                t.hl(a, b, y + 1, BRICK[3])


def conc_tex(t, cols=CONC):
    t.rect(0, 0, 15, 15, cols[1]); t.speckle([cols[0], cols[2]], 40)
    t.vl(15, 0, 15, cols[0]); t.vl(0, 0, 15, cols[2])


def log_tex(t):
    t.rect(0, 0, 15, 15, LOG[1])
    for y in range(0, 16, 4):
        t.hl(0, 15, y, LOG[0]); t.hl(0, 15, y + 1, LOG[3]); t.hl(0, 15, y + 2, LOG[2])
    t.speckle([LOG[0]], 8)


def window(t, x0, y0, x1, y1, frame=WHITE, lit=False, broken=False):
    t.box(x0, y0, x1, y1, frame)
    g = LIT if lit else GLASS
    t.rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, g[1])
    t.hl(x0 + 1, x1 - 1, y0 + 1, g[0])
    t.d.line([(x0 + 2, y1 - 2), (x0 + 4, y0 + 2)], fill=g[2])
    t.vl((x0 + x1) // 2, y0 + 1, y1 - 1, frame)
    if broken:
        t.d.polygon([(x0 + 2, y0 + 2), (x1 - 1, y0 + 3), (x0 + 5, y1 - 2)], fill=(16, 14, 20))
    t.hl(x0, x1, y1 + 1, OL)


def plinth(t, cols):
    t.rect(0, 13, 15, 15, cols[0]); t.hl(0, 15, 13, cols[2]); t.hl(0, 15, 15, OL)


def cornice(t, cols):
    t.rect(0, 0, 15, 2, cols[3]); t.hl(0, 15, 3, OL); t.hl(0, 15, 2, cols[1])


def door(t, x0, x1, col, knob=True):
    t.box(x0, 3, x1, 15, col[1]); t.rect(x0 + 1, 4, x1 - 1, 5, col[2])
    t.vl(x0 + 1, 4, 14, col[2])
    if knob:
        t.px(x1 - 2, 9, (220, 200, 100))


def shop(t, cols):
    t.box(1, 2, 14, 13, cols[0]); t.rect(2, 3, 13, 12, GLASS[1]); t.rect(2, 3, 13, 4, GLASS[0])
    t.d.line([(3, 11), (7, 5)], fill=GLASS[3]); t.d.line([(5, 11), (8, 7)], fill=GLASS[2])
    for x in (4, 9):
        t.rect(x, 9, x + 2, 12, t.rng.choice([(200, 70, 60), (80, 150, 90), (210, 190, 80)]))


def facade(prefix, tex):
    """A maker of facade tiles of one material: each tile is the wall texture plus its details."""
    def mk(n, name, fn):
        t = T(n * 31 + 5)
        tex(t)
        fn(t)
        put(n, prefix + name, "ground", t.im)
    return mk


def _facades():
    # brick houses of the town
    f = facade("brick_", lambda t: brick_tex(t))
    f(91, "cornice_window", lambda t: (cornice(t, PLAST), window(t, 4, 6, 11, 13)))
    f(92, "window", lambda t: window(t, 4, 3, 11, 11, lit=t.rng.random() < .3))
    f(93, "plain", lambda t: None)
    f(94, "shop", lambda t: (shop(t, PLAST), plinth(t, GRAVEL)))
    f(95, "door", lambda t: (door(t, 3, 12, PLANK), t.rect(3, 14, 12, 15, GRAVEL[2]), t.hl(0, 2, 15, OL), t.hl(13, 15, 15, OL)))
    f(96, "window_broken", lambda t: window(t, 4, 3, 11, 11, broken=True))
    f(97, "graffiti", lambda t: (plinth(t, GRAVEL), t.d.line([(2, 9), (5, 4), (8, 10), (12, 3)], fill=(70, 200, 120)),
                                  t.d.line([(3, 10), (6, 6), (9, 11)], fill=(230, 90, 170))))
    f(98, "cornice", lambda t: cornice(t, PLAST))
    f(99, "wall", lambda t: plinth(t, GRAVEL))
    # concrete blocks of the city
    f = facade("concrete_", conc_tex)
    f(100, "cornice_window", lambda t: (cornice(t, CONC), window(t, 3, 6, 12, 13, frame=CONC[3], lit=t.rng.random() < .3)))
    f(101, "window", lambda t: window(t, 3, 2, 12, 11, frame=CONC[3], lit=t.rng.random() < .35))
    f(102, "window_broken", lambda t: window(t, 3, 2, 12, 11, frame=CONC[3], broken=True))
    f(103, "wall", lambda t: plinth(t, CONC))
    f(104, "shop", lambda t: (shop(t, CONC), plinth(t, CONC)))
    f(105, "door", lambda t: (door(t, 2, 13, [(40, 60, 80), (60, 84, 108), (90, 120, 150)]), t.rect(2, 14, 13, 15, CONC[3])))
    f(106, "shutter", lambda t: ([t.hl(1, 14, y, CONC[0] if y % 2 else CONC[3]) for y in range(2, 14)], t.box(1, 1, 14, 14, None), plinth(t, CONC)))
    # plaster houses
    f = facade("plaster_", lambda t: conc_tex(t, PLAST))
    f(107, "cornice_window", lambda t: (cornice(t, BRICK), window(t, 4, 6, 11, 13, frame=(240, 236, 220))))
    f(108, "window", lambda t: (window(t, 4, 3, 11, 11, frame=(240, 236, 220), lit=t.rng.random() < .3),
                                 t.rect(3, 12, 12, 13, (120, 80, 50))))
    f(109, "wall", lambda t: plinth(t, BRICK))
    f(110, "door", lambda t: (door(t, 3, 12, [(60, 90, 60), (80, 120, 80), (110, 150, 100)]), t.rect(3, 14, 12, 15, GRAVEL[2])))
    f(111, "window_base", lambda t: (window(t, 4, 2, 11, 9, frame=(240, 236, 220)), plinth(t, BRICK)))
    # log cabin of the forest
    f = facade("log_", log_tex)
    f(112, "wall", lambda t: (t.rect(0, 0, 15, 1, LOG[0])))
    f(113, "window", lambda t: window(t, 4, 3, 11, 10, frame=PLANK[3], lit=True))
    f(114, "base", lambda t: (t.rect(0, 12, 15, 15, GRAVEL[1]), t.hl(0, 15, 12, GRAVEL[3]), t.hl(0, 15, 15, OL),
                              t.speckle([GRAVEL[0]], 10, 0, 13, 15, 14)))


_facades()


@tile(90, "under_roof")
def _(t):
    t.rect(0, 0, 15, 15, (30, 28, 36)); t.speckle([(38, 36, 44)], 20)


# exit door: lintel 124-126 above, jambs 367/369 and the door cell 368 below
def _exit_door(t):
    # upper row: stone frame with a green exit lamp, door leaves start
    t.rect(0, 0, 47, 31, KEY)
    stone = [(96, 96, 100), (124, 124, 126), (150, 150, 150), (176, 176, 174)]
    t.box(0, 0, 47, 31, stone[1])
    t.rect(1, 1, 46, 3, stone[3]); t.hl(1, 46, 4, stone[0])
    t.rect(18, 1, 29, 4, (40, 120, 60)); t.rect(19, 2, 28, 3, (140, 240, 150))   # exit lamp
    for y in range(5, 31, 4):
        t.hl(1, 5, y, stone[0]); t.hl(42, 46, y, stone[0])
    t.rect(1, 5, 5, 30, stone[2]); t.rect(42, 5, 46, 30, stone[2]); t.vl(1, 5, 30, stone[3])
    for y in range(8, 31, 5):
        t.hl(1, 5, y, stone[1]); t.hl(42, 46, y, stone[1])
    t.box(6, 6, 41, 31, (40, 28, 24))
    t.rect(7, 7, 23, 30, (104, 62, 36)); t.rect(24, 7, 40, 30, (92, 54, 30))
    t.vl(24, 7, 30, OL); t.vl(8, 7, 30, (132, 84, 48)); t.vl(25, 7, 30, (118, 74, 42))
    for y in (12, 22):
        t.hl(8, 22, y, (72, 42, 24)); t.hl(26, 39, y, (72, 42, 24))
    t.rect(20, 16, 21, 18, (220, 200, 100)); t.rect(27, 16, 28, 18, (220, 200, 100))
    t.rect(7, 27, 40, 30, (54, 34, 22))
    # a step in front of the door, shadow on the jambs' feet
    t.rect(0, 27, 5, 31, stone[0]); t.rect(42, 27, 47, 31, stone[0]); t.hl(0, 47, 31, OL)
    t.rect(8, 29, 39, 31, stone[2]); t.hl(8, 39, 29, stone[3])


block([124, 125, 126, 367, 368, 369], ["exit_lintel_left", "exit_lintel", "exit_lintel_right",
                                       "exit_jamb_left", "exit_door", "exit_jamb_right"], "ground", 3, 2, _exit_door, 124,
      exits=("exit_door",))


# ---------------------------------------------------------------- interior walls (ground)
def walls(n_cap, n_faces, cap, face, name):
    @tile(n_cap, name + "_wall_cap")
    def _(t):
        t.rect(0, 0, 15, 15, cap[1]); t.speckle([cap[0], cap[2]], 24)
    for n, nm, fn in n_faces:
        t = T(n * 13)
        t.rect(0, 0, 15, 15, face[1]); t.speckle([face[0], face[2]], 16)
        t.hl(0, 15, 0, OL); t.hl(0, 15, 1, face[3])
        fn(t)
        put(n, name + "_wall_" + nm, "ground", t.im)


walls(117, [
    (118, "face", lambda t: (t.rect(0, 13, 15, 15, (100, 86, 70)), t.hl(0, 15, 13, (130, 116, 96)))),
    (119, "face_picture", lambda t: (t.rect(0, 13, 15, 15, (100, 86, 70)), t.box(3, 3, 12, 10, (120, 80, 40)),
                                      t.rect(4, 4, 11, 9, (90, 140, 170)), t.d.polygon([(4, 9), (7, 5), (11, 9)], fill=(70, 110, 60)))),
    (120, "face_window", lambda t: (window(t, 1, 2, 14, 11, frame=OWALL[3]), t.rect(0, 13, 15, 15, (100, 86, 70)))),
    (122, "face_board", lambda t: (t.rect(0, 13, 15, 15, (100, 86, 70)), t.box(1, 3, 14, 10, (236, 236, 236)),
                                    t.d.line([(3, 6), (7, 5), (11, 7)], fill=(60, 90, 180)), t.hl(3, 9, 8, (200, 60, 60)))),
    (200, "face_lift", lambda t: (t.box(2, 2, 13, 15, METAL[2]), t.vl(7, 3, 15, OL), t.rect(3, 3, 6, 15, METAL[3]),
                                   t.px(14, 7, (200, 80, 60)))),
], OCAP, OWALL, "office")

walls(127, [
    (128, "face", lambda t: (t.rect(0, 13, 15, 15, STEEL[1]), t.vl(8, 2, 12, LABW[0]))),
    (129, "face_monitor", lambda t: (t.rect(0, 13, 15, 15, STEEL[1]), t.box(2, 3, 13, 10, STEEL[0]),
                                      t.rect(3, 4, 12, 9, (30, 90, 70)), t.hl(4, 10, 5, GLOW[1]), t.hl(4, 8, 7, GLOW[1]))),
    (130, "face_vent", lambda t: (t.rect(0, 13, 15, 15, STEEL[1]), t.box(3, 3, 12, 10, STEEL[1]),
                                   [t.hl(4, 11, y, STEEL[0]) for y in (5, 7, 9)])),
    (131, "face_biohazard", lambda t: (t.rect(0, 13, 15, 15, STEEL[1]), t.d.polygon([(8, 2), (14, 12), (2, 12)], fill=YELLOWP[1], outline=OL),
                                        t.rect(7, 6, 8, 9, OL), t.px(7, 11, OL), t.px(8, 11, OL))),
    (132, "face_pipes", lambda t: (t.rect(0, 13, 15, 15, STEEL[1]), t.rect(0, 4, 15, 6, METAL[2]), t.hl(0, 15, 4, METAL[3]),
                                    t.rect(0, 8, 15, 9, (150, 80, 50)), t.hl(0, 15, 8, (190, 110, 70)), t.hl(0, 15, 10, OL))),
], LCAP, LABW, "lab")

walls(201, [
    (202, "face", lambda t: (t.speckle([ROCK[0], ROCK[3]], 30), t.rect(0, 13, 15, 15, ROCK[0]))),
    (203, "face_pipes", lambda t: (t.rect(0, 3, 15, 6, (80, 86, 70)), t.hl(0, 15, 3, (120, 126, 100)), t.hl(0, 15, 7, OL),
                                    t.rect(0, 9, 15, 10, (110, 60, 40)), t.rect(0, 13, 15, 15, ROCK[0]))),
    (210, "face_glow", lambda t: (t.rect(0, 13, 15, 15, ROCK[0]), t.d.line([(3, 2), (6, 7), (5, 11), (9, 13)], fill=GLOW[1]),
                                   t.d.line([(6, 7), (11, 5)], fill=GLOW[1]), t.px(6, 7, GLOW[2]))),
], [(26, 22, 30), (36, 30, 40), (46, 40, 52)], ROCK, "lair")


# ---------------------------------------------------------------- office furniture (on carpet)
def _desk(t):
    for c in range(2):
        for r in range(2):
            s = T(600 + c + r * 2); tex_carpet(s); t.paste(s, c * 16, r * 16)
    t.rect(1, 27, 31, 31, CARPET[0])
    t.box(0, 2, 31, 20, PARQ[2]); t.hl(1, 30, 3, PARQ[3])
    t.box(0, 20, 31, 28, PARQ[1]); t.box(3, 21, 12, 27, PARQ[0])
    t.box(18, 3, 29, 12, (40, 40, 46)); t.rect(19, 4, 28, 10, (70, 130, 160)); t.hl(20, 26, 5, (150, 200, 220))
    t.rect(22, 13, 25, 15, (40, 40, 46))
    t.box(3, 6, 11, 12, (236, 236, 230)); t.hl(4, 9, 8, (120, 120, 120)); t.hl(4, 8, 10, (120, 120, 120))
    t.box(13, 15, 17, 18, (200, 60, 50))


block([185, 186, 187, 188], ["desk_tl", "desk_tr", "desk_bl", "desk_br"], "ground", 2, 2, _desk, 185)


@tile(189, "office_chair")
def _(t):
    tex_carpet(t)
    t.ell(2, 9, 14, 15, CARPET[0])
    t.box(3, 2, 12, 6, (40, 40, 48)); t.box(3, 7, 12, 12, (56, 56, 66)); t.hl(4, 11, 8, (80, 80, 92))
    t.rect(7, 13, 8, 14, OL)


@tile(190, "filing_cabinet")
def _(t):
    tex_lino(t)
    t.rect(2, 13, 15, 15, LINO[0])
    t.box(1, 0, 13, 14, METAL[2]); t.rect(2, 1, 12, 2, METAL[3])
    for y in (4, 9):
        t.box(2, y, 12, y + 4, METAL[1]); t.rect(6, y + 1, 8, y + 1, OL)


@tile(191, "water_cooler")
def _(t):
    tex_lino(t)
    t.rect(3, 12, 14, 15, LINO[0])
    t.box(3, 6, 12, 14, WHITE); t.ell(3, 0, 12, 8, (120, 180, 230), OL); t.px(5, 2, WHITE)
    t.rect(6, 9, 7, 10, (60, 120, 200)); t.rect(9, 9, 10, 10, (200, 60, 60))


@tile(192, "plant_pot")
def _(t):
    tex_carpet(t)
    t.ell(2, 10, 14, 15, CARPET[0])
    t.d.polygon([(3, 4), (12, 4), (11, 13), (4, 13)], fill=(170, 90, 50), outline=OL)
    t.hl(4, 11, 5, (200, 120, 70)); t.rect(4, 2, 11, 4, (70, 50, 30))
    t.vl(7, 0, 3, (60, 110, 40)); t.vl(9, 0, 3, (60, 110, 40))


@tile(211, "plant_pot_lino")
def _(t):
    tex_lino(t)
    t.ell(2, 10, 14, 15, LINO[0])
    t.d.polygon([(3, 4), (12, 4), (11, 13), (4, 13)], fill=(170, 90, 50), outline=OL)
    t.hl(4, 11, 5, (200, 120, 70)); t.rect(4, 2, 11, 4, (70, 50, 30))
    t.vl(7, 0, 3, (60, 110, 40)); t.vl(9, 0, 3, (60, 110, 40))


@tile(193, "copier")
def _(t):
    tex_lino(t)
    t.rect(1, 13, 15, 15, LINO[0])
    t.box(0, 2, 14, 14, (200, 200, 196)); t.rect(1, 3, 13, 6, (150, 160, 170)); t.rect(2, 8, 6, 9, (60, 200, 100))
    t.hl(1, 13, 11, (170, 170, 166))


@tile(194, "bookshelf")
def _(t):
    tex_carpet(t)
    t.box(0, 0, 15, 14, PARQ[0])
    for y in (1, 7):
        t.rect(1, y, 14, y + 5, (50, 34, 22))
        x = 1
        while x < 14:
            w = t.rng.randint(1, 2)
            t.rect(x, y + t.rng.randint(0, 2), min(14, x + w - 1), y + 5, t.rng.choice([(160, 50, 40), (50, 90, 150), (200, 170, 80), (70, 120, 70)]))
            x += w + (t.rng.random() < .3)
    t.hl(0, 15, 15, OL)


@tile(195, "cubicle_wall_h")
def _(t):
    tex_carpet(t)
    t.rect(0, 11, 15, 13, CARPET[0])
    t.rect(0, 3, 15, 10, (120, 124, 140)); t.hl(0, 15, 2, OL); t.hl(0, 15, 3, (170, 174, 190)); t.hl(0, 15, 10, OL)
    t.speckle([(104, 108, 124)], 12, 0, 4, 15, 9)


@tile(196, "cubicle_wall_v")
def _(t):
    tex_carpet(t)
    t.rect(10, 0, 11, 15, CARPET[0])
    t.rect(6, 0, 9, 15, (120, 124, 140)); t.vl(5, 0, 15, OL); t.vl(6, 0, 15, (170, 174, 190)); t.vl(9, 0, 15, OL)


block([197, 198], ["sofa_left", "sofa_right"], "ground", 2, 1, lambda t: (
    tex_carpet(t), t.rect(1, 13, 31, 15, CARPET[0]),
    t.box(0, 1, 31, 13, (120, 50, 50)), t.rect(1, 2, 30, 5, (150, 70, 64)),
    t.box(0, 1, 3, 13, (100, 40, 40)), t.box(28, 1, 31, 13, (100, 40, 40)),
    t.vl(15, 6, 12, (90, 36, 36)), t.hl(4, 27, 6, OL)), 197)


@tile(199, "vending_machine")
def _(t):
    tex_lino(t)
    t.box(0, 0, 15, 14, (170, 40, 40)); t.rect(2, 2, 9, 11, GLASS[1])
    for y in (3, 6, 9):
        t.hl(3, 8, y, t.rng.choice([(220, 200, 60), (80, 180, 220), (230, 100, 60)]))
    t.rect(11, 3, 13, 5, (40, 40, 40)); t.hl(0, 15, 15, OL)


# ---------------------------------------------------------------- lab furniture (on lab tiles)
def _capsule(t):
    for c in range(2):
        for r in range(2):
            s = T(640 + c + r * 2); tex_labtile(s); t.paste(s, c * 16, r * 16)
    t.ell(1, 22, 31, 31, LABW[0])
    t.box(1, 20, 30, 29, STEEL[1]); t.hl(2, 29, 21, STEEL[3])
    t.rect(4, 0, 27, 20, SLIME[0]); t.vl(3, 0, 20, OL); t.vl(28, 0, 20, OL)
    for _ in range(40):
        t.px(t.rng.randint(5, 26), t.rng.randint(0, 19), t.rng.choice(SLIME))
    t.vl(6, 0, 19, (200, 240, 200)); t.vl(7, 0, 19, SLIME[2])
    t.ell(11, 4, 20, 15, (90, 110, 80)); t.ell(13, 6, 18, 10, (120, 140, 100))   # something floats inside
    t.px(14, 8, (200, 40, 40)); t.px(17, 8, (200, 40, 40))


block([147, 148, 149, 150], ["capsule_tl", "capsule_tr", "capsule_bl", "capsule_br"], "ground", 2, 2, _capsule, 147)
block([151, 152], ["lab_bench_left", "lab_bench_right"], "ground", 2, 1, lambda t: (
    [t.paste((lambda s: (tex_labtile(s), s)[1])(T(650 + c)), c * 16, 0) for c in range(2)],
    t.rect(1, 13, 31, 15, LABW[0]),
    t.box(0, 2, 31, 13, STEEL[2]), t.hl(1, 30, 3, STEEL[3]),
    t.ell(3, 4, 7, 10, (120, 200, 140), OL), t.rect(11, 3, 13, 10, (200, 120, 200)), t.hl(11, 13, 3, OL),
    t.ell(18, 5, 24, 11, (150, 200, 230), OL), t.box(26, 4, 29, 10, (230, 230, 230))), 151)
block([153, 154], ["console_left", "console_right"], "ground", 2, 1, lambda t: (
    [t.paste((lambda s: (tex_labtile(s), s)[1])(T(660 + c)), c * 16, 0) for c in range(2)],
    t.rect(1, 13, 31, 15, LABW[0]),
    t.box(0, 1, 31, 13, STEEL[1]), t.box(2, 2, 13, 8, (20, 40, 36)), t.box(18, 2, 29, 8, (20, 40, 36)),
    t.hl(4, 10, 4, GLOW[1]), t.hl(4, 8, 6, GLOW[1]), t.hl(20, 27, 4, (230, 120, 60)), t.hl(20, 24, 6, GLOW[1]),
    [t.px(x, 11, t.rng.choice([(230, 60, 60), (60, 230, 90), (240, 220, 60)])) for x in range(3, 29, 3)]), 153)


@tile(155, "server_rack")
def _(t):
    tex_labtile(t)
    t.box(1, 0, 14, 15, (36, 40, 48))
    for y in range(2, 15, 3):
        t.hl(2, 13, y, (56, 62, 74)); t.px(3, y, t.rng.choice([(60, 230, 90), (230, 180, 50)])); t.px(5, y, (60, 230, 90))


@tile(156, "hazard_barrel")
def _(t):
    tex_labtile(t)
    t.ell(2, 10, 15, 15, LABW[0])
    t.box(3, 3, 12, 13, YELLOWP[1]); t.ell(3, 1, 12, 6, (236, 210, 90), OL); t.hl(3, 12, 8, YELLOWP[0])
    t.ell(6, 8, 9, 11, OL); t.px(7, 9, YELLOWP[1])


@tile(157, "cage")
def _(t):
    tex_labtile(t)
    t.box(1, 1, 14, 14, STEEL[1])
    t.rect(2, 2, 13, 13, (40, 40, 44))
    for x in range(3, 14, 2):
        t.vl(x, 2, 13, STEEL[3])
    t.ell(5, 8, 10, 12, (120, 100, 90))


@tile(158, "locker")
def _(t):
    tex_labtile(t)
    t.box(1, 0, 14, 14, STEEL[2]); t.vl(7, 0, 14, OL)
    for x in (3, 10):
        t.hl(x, x + 2, 3, OL); t.hl(x, x + 2, 5, OL)
    t.rect(5, 8, 5, 9, OL); t.rect(9, 8, 9, 9, OL)


@tile(159, "specimen_shelf")
def _(t):
    tex_labtile(t)
    t.box(0, 0, 15, 14, STEEL[1])
    for y in (1, 7):
        t.rect(1, y, 14, y + 5, (40, 46, 56))
        for x in (2, 6, 10):
            t.box(x, y + 1, x + 3, y + 5, (150, 200, 150)); t.px(x + 1, y + 3, (120, 60, 60))


@tile(160, "lab_wall_post")
def _(t):
    tex_labtile(t)
    t.box(4, 0, 11, 15, STEEL[2]); t.vl(5, 0, 15, STEEL[3])


@tile(404, "glass_wall", shots_pass=True)
def _(t):
    """Glass panel in a steel frame: stops walkers, lets bullets through."""
    tex_labtile(t)
    t.box(0, 0, 15, 15, STEEL[1])
    t.rect(1, 1, 14, 14, (120, 170, 200)); t.rect(1, 1, 14, 2, (170, 210, 230))
    t.d.line([(3, 12), (9, 3)], fill=(220, 240, 250)); t.d.line([(6, 13), (12, 5)], fill=(190, 225, 240))
    t.rect(1, 12, 14, 14, (100, 150, 180)); t.hl(0, 15, 15, OL)


# ---------------------------------------------------------------- lair machinery (on lair floor)
def _on_lair(t, w):
    for c in range(w):
        s = T(670 + c); tex_lair(s); t.paste(s, c * 16, 0)


block([204, 205], ["lair_machine_left", "lair_machine_right"], "ground", 2, 1, lambda t: (
    _on_lair(t, 2), t.rect(1, 13, 31, 15, LAIR[0]),
    t.box(0, 0, 31, 13, STEEL[0]), t.rect(1, 1, 30, 2, STEEL[2]),
    t.box(3, 4, 12, 10, (20, 36, 30)), t.hl(5, 10, 6, GLOW[1]), t.hl(5, 8, 8, GLOW[1]),
    t.ell(18, 3, 27, 11, (90, 40, 40), OL), t.ell(20, 5, 25, 9, (220, 60, 40))), 204)


@tile(206, "mutant_tank")
def _(t):
    tex_lair(t)
    t.box(1, 1, 14, 14, STEEL[0]); t.rect(3, 2, 12, 12, SLIME[0])
    t.speckle(SLIME, 20, 3, 2, 12, 12); t.ell(5, 4, 10, 10, (120, 90, 110)); t.px(6, 6, (230, 40, 40)); t.px(9, 6, (230, 40, 40))


@tile(207, "cable_bundle")
def _(t):
    tex_lair(t)
    for i, c in enumerate([(40, 40, 40), (140, 40, 40), (40, 60, 140), (190, 160, 40)]):
        t.d.line([(0, 4 + i * 2), (6, 6 + i * 2), (15, 3 + i * 3)], fill=c)


@tile(208, "lair_console")
def _(t):
    tex_lair(t)
    t.box(0, 1, 15, 13, STEEL[1]); t.box(2, 2, 13, 7, (20, 40, 36)); t.hl(4, 11, 4, GLOW[1])
    for x in range(3, 14, 3):
        t.px(x, 10, t.rng.choice([(230, 60, 60), (60, 230, 90)]))


@tile(402, "lair_grate_glow")
def _(t):
    tex_lair(t)
    t.box(2, 2, 13, 13, STEEL[0]); t.rect(3, 3, 12, 12, GLOW[0])
    for y in (5, 8, 11):
        t.hl(3, 12, y, STEEL[0])
    t.speckle([GLOW[1]], 8, 3, 3, 12, 12)


# ---------------------------------------------------------------- forest thicket (ground, blocks)
def canopy(t, edge=None):
    """Dense treetops seen from above, seamless across tiles; an edge tile shows forest floor on its
    open side, the crowns' rim and trunks peeking out under them."""
    rng = t.rng
    if edge:
        tex_forest(t)
    else:
        t.rect(0, 0, 15, 15, (16, 34, 26))
    crowns = []
    for _ in range(5):
        crowns.append((rng.randint(0, 15), rng.randint(0, 15), rng.randint(4, 6)))
    if edge:   # crowns only on the closed side, so the rim is a wavy line across the tile
        inner = {"s": lambda x, y: (x, min(y, 3)), "n": lambda x, y: (x, max(y, 12)),
                 "w": lambda x, y: (max(x, 12), y), "e": lambda x, y: (min(x, 3), y)}[edge]
        crowns = [inner(x, y) + (r,) for (x, y, r) in crowns]
        crowns += [inner(x, y) + (5,) for (x, y) in ((0, 0), (8, 8), (15, 15), (0, 15), (15, 0))]
    wrap_x = (-16, 0, 16) if edge in (None, "s", "n") else (0,)
    wrap_y = (-16, 0, 16) if edge in (None, "w", "e") else (0,)
    if edge == "s":   # trunks under the rim
        for x in (2, 10):
            t.ell(x - 2, 12, x + 5, 15, FOREST[0])
            t.rect(x, 8, x + 2, 13, TRUNK[1]); t.vl(x, 8, 13, TRUNK[2]); t.vl(x + 3, 8, 13, OL)
    for (cx, cy, r) in sorted(crowns, key=lambda c: c[1]):
        for ox in wrap_x:
            for oy in wrap_y:
                x, y = cx + ox, cy + oy
                t.ell(x - r - 1, y - r - 1, x + r + 1, y + r + 1, OL)
                t.ell(x - r, y - r, x + r, y + r, CROWN_B[1])
                t.ell(x - r + 1, y - r + 1, x + r - 2, y + r - 2, CROWN_B[2])
                t.ell(x - r + 2, y - r + 2, x - 1, y - 1, CROWN_B[3])
    for _ in range(24):
        x, y = rng.randint(0, 15), rng.randint(0, 15)
        if t.get(x, y) in (CROWN_B[1], CROWN_B[2]):
            t.px(x, y, CROWN_B[0] if rng.random() < .6 else CROWN_B[3])


for _n, _e, _name in ((231, None, "thicket"), (230, None, "thicket_b"), (240, None, "thicket_c"),
                      (232, "s", "thicket_edge_south"), (237, "n", "thicket_edge_north"),
                      (238, "w", "thicket_edge_west"), (239, "e", "thicket_edge_east")):
    _t = T(_n * 7919 + 17)
    canopy(_t, _e)
    put(_n, _name, "ground", _t.im)


@tile(354, "thicket_rim", "overlay")
def _(t):
    """Leaves of the thicket's front trees rising over the path north of it: walkers there are hidden."""
    f = T(231 * 7919 + 17)
    canopy(f)
    for x in range(16):
        top = 7 + int(2 * ((x * 7) % 5) / 4) - (1 if x % 6 in (2, 3) else 0)
        for y in range(top, 16):
            t.px(x, y, f.get(x, y))
        t.px(x, top, OL)
        t.px(x, top + 1, CROWN_B[2] if x % 3 else CROWN_B[3])


@tile(218, "wreck_debris")
def _(t):
    """Worn road under the wrecked car: shards and oil, not walkable."""
    tex_asphalt(t, ASPH_W)
    t.ell(2, 3, 13, 12, (50, 46, 50))
    for _ in range(8):
        x, y = t.rng.randint(1, 14), t.rng.randint(1, 14)
        t.px(x, y, GLASS[3]); t.px(x + 1, y, GLASS[2])


@tile(215, "car_shadow")
def _(t):
    """Road under a parked car: its shadow and an oil drip, not walkable."""
    tex_asphalt(t)
    t.rect(0, 0, 15, 15, ASPH[0]); t.speckle([ASPH[1]], 40)
    t.ell(5, 6, 10, 10, (40, 38, 48))


# ---------------------------------------------------------------- overlay: tree crowns
def _crown(cols, salt, shape="round"):
    def fn(t):
        if shape == "round":
            t.ell(1, 2, 46, 40, cols[0])
            for (x0, y0, x1, y1) in ((3, 3, 26, 24), (18, 1, 45, 24), (4, 14, 30, 38), (20, 15, 45, 39)):
                t.ell(x0, y0, x1, y1, cols[1])
            for (x0, y0, x1, y1) in ((6, 4, 22, 18), (22, 3, 38, 16), (8, 17, 24, 30)):
                t.ell(x0, y0, x1, y1, cols[2])
            for (x0, y0, x1, y1) in ((9, 6, 16, 11), (25, 5, 31, 9), (11, 19, 16, 23)):
                t.ell(x0, y0, x1, y1, cols[3])
        else:  # pine: stacked layers
            for i, y in enumerate((30, 22, 14, 6)):
                hw = 22 - i * 5
                t.d.polygon([(24 - hw, y + 10), (24, y - 6), (24 + hw, y + 10)], fill=cols[1], outline=cols[0])
                t.d.polygon([(24 - hw + 3, y + 7), (24, y - 3), (24 - 2, y + 7)], fill=cols[2])
        for _ in range(90):
            x, y = t.rng.randint(2, 45), t.rng.randint(2, 38)
            c = t.get(x, y)
            if c != KEY:
                t.px(x, y, t.rng.choice(cols[:3]))
        # outline the silhouette, trunk below
        pts = [(x, y) for y in range(48) for x in range(48) if t.get(x, y) != KEY]
        s = set(pts)
        for (x, y) in pts:
            if any((x + dx, y + dy) not in s for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                t.px(x, y, OL)
        t.rect(21, 38, 26, 47, TRUNK[1]); t.vl(21, 38, 47, OL); t.vl(26, 38, 47, OL); t.vl(22, 38, 47, TRUNK[2])
        t.hl(21, 26, 38, TRUNK[0])
    return fn


NAMES9 = ("tl", "t", "tr", "l", "c", "r", "bl", "b", "br")
block(list(range(241, 250)), ["crown_green_" + s for s in NAMES9], "overlay", 3, 3, _crown(CROWN_A, 1), 241)
block(list(range(250, 259)), ["crown_pine_" + s for s in NAMES9], "overlay", 3, 3, _crown(CROWN_B, 2, "pine"), 250)
block(list(range(321, 330)), ["crown_autumn_" + s for s in NAMES9], "overlay", 3, 3, _crown(CROWN_C, 3), 321)


@tile(348, "crown_small", "overlay")
def _(t):
    t.ell(1, 1, 14, 13, CROWN_A[1], OL); t.ell(3, 2, 10, 8, CROWN_A[2]); t.ell(4, 3, 7, 5, CROWN_A[3])
    t.rect(6, 13, 9, 15, TRUNK[1]); t.vl(5, 13, 15, OL); t.vl(10, 13, 15, OL)


# ---------------------------------------------------------------- overlay: roofs (3x3 sets)
def roof_set(n0, cols, name, style):
    for i, pos in enumerate(NAMES9):
        t = T(n0 * 11 + i)
        t.rect(0, 0, 15, 15, cols[1])
        if style == "tiles":       # clay or slate tiles in rows, lit from the top-left
            for y in range(0, 16, 4):
                off = (y // 4) % 2 * 4
                t.hl(0, 15, y + 3, cols[0]); t.hl(0, 15, y, cols[2])
                for x in range(off, 16, 8):
                    t.vl(x, y, y + 3, cols[0]); t.px(x + 1, y + 1, cols[3])
        elif style == "flat":      # flat concrete roof with gravel
            t.speckle([cols[0], cols[2]], 70)
        elif style == "shingle":
            for y in range(0, 16, 3):
                t.hl(0, 15, y, cols[0])
                for x in range((y // 3) % 2 * 3, 16, 6):
                    t.vl(x, y, y + 2, cols[0]); t.px(x + 1, y + 1, cols[3])
        if "t" in pos[:1]:
            t.rect(0, 0, 15, 1, cols[3] if style != "flat" else cols[2]); t.hl(0, 15, 0, OL)
        if pos.startswith("b"):
            t.rect(0, 12, 15, 14, cols[0]); t.hl(0, 15, 12, cols[2]); t.hl(0, 15, 15, OL)
        if pos.endswith("l"):
            t.vl(1, 0, 15, cols[3]); t.vl(0, 0, 15, OL)
        if pos.endswith("r") and pos != "r" or pos == "r":
            t.vl(14, 0, 15, cols[0]); t.vl(15, 0, 15, OL)
        if style == "flat" and pos in ("t", "tl", "tr", "l", "r", "bl", "b", "br"):
            # parapet rim
            if pos.startswith("t"):
                t.hl(0, 15, 2, cols[0])
            if pos.startswith("b"):
                t.hl(0, 15, 11, cols[3])
            if pos.endswith("l"):
                t.vl(2, 0, 15, cols[0])
            if pos.endswith("r") or pos == "r":
                t.vl(13, 0, 15, cols[3])
        put(n0 + i, "roof_%s_%s" % (name, pos), "overlay", t.im)


roof_set(259, ROOF_R, "red", "tiles")
roof_set(268, ROOF_G, "grey", "flat")
roof_set(277, ROOF_S, "slate", "tiles")
roof_set(286, ROOF_W, "wood", "shingle")
roof_set(330, ROOF_T, "teal", "tiles")


@tile(299, "chimney", "overlay")
def _(t):
    t.rect(0, 0, 15, 15, ROOF_R[1])
    for y in range(0, 16, 4):
        t.hl(0, 15, y + 3, ROOF_R[0]); t.hl(0, 15, y, ROOF_R[2])
    brick_tex(t, 4, 1, 11, 12); t.box(3, 0, 12, 2, GRAVEL[2]); t.rect(5, 0, 10, 1, OL); t.hl(4, 12, 13, ROOF_R[0])


@tile(300, "ac_unit", "overlay")
def _(t):
    t.rect(0, 0, 15, 15, ROOF_G[1]); t.speckle([ROOF_G[0], ROOF_G[2]], 70)
    t.rect(3, 12, 14, 14, ROOF_G[0])
    t.box(2, 2, 13, 12, METAL[2]); t.ell(4, 4, 11, 11, METAL[0]); t.d.line([(5, 5), (10, 10)], fill=METAL[3])
    t.d.line([(10, 5), (5, 10)], fill=METAL[3])


@tile(301, "skylight", "overlay")
def _(t):
    t.rect(0, 0, 15, 15, ROOF_G[1]); t.speckle([ROOF_G[0], ROOF_G[2]], 70)
    t.box(2, 3, 13, 12, METAL[2]); t.rect(3, 4, 12, 11, GLASS[1]); t.d.line([(4, 10), (8, 5)], fill=GLASS[3])


@tile(302, "roof_vent", "overlay")
def _(t):
    t.rect(0, 0, 15, 15, ROOF_S[1])
    for y in range(0, 16, 4):
        t.hl(0, 15, y + 3, ROOF_S[0]); t.hl(0, 15, y, ROOF_S[2])
    t.ell(4, 3, 11, 12, METAL[1], OL); t.ell(5, 4, 10, 7, METAL[3])


@tile(303, "water_tank", "overlay")
def _(t):
    t.rect(0, 0, 15, 15, ROOF_G[1]); t.speckle([ROOF_G[0], ROOF_G[2]], 70)
    t.ell(1, 1, 14, 14, PLANK[1], OL); t.ell(3, 3, 12, 12, PLANK[2]); t.hl(3, 12, 7, PLANK[0])


# ---------------------------------------------------------------- overlay: street lamps, signs, awnings
@tile(295, "lamp_pole", "overlay")
def _(t):
    t.rect(6, 0, 9, 15, (44, 60, 50)); t.vl(6, 0, 15, (70, 96, 80)); t.vl(5, 0, 15, OL); t.vl(10, 0, 15, OL)


@tile(296, "lamp_head", "overlay")
def _(t):
    t.rect(6, 6, 9, 15, (44, 60, 50)); t.vl(6, 6, 15, (70, 96, 80)); t.vl(5, 6, 15, OL); t.vl(10, 6, 15, OL)
    t.box(2, 1, 13, 6, (44, 60, 50)); t.rect(3, 5, 12, 7, (250, 230, 150)); t.hl(4, 11, 6, (255, 248, 200))
    t.hl(3, 12, 8, OL)


@tile(297, "traffic_light", "overlay")
def _(t):
    t.rect(6, 12, 9, 15, METAL[1]); t.vl(5, 12, 15, OL); t.vl(10, 12, 15, OL)
    t.box(4, 0, 11, 12, (40, 40, 44))
    for y, c in ((2, (230, 50, 40)), (5, (90, 70, 30)), (8, (40, 80, 50))):
        t.rect(6, y, 9, y + 2, c)


@tile(298, "pole", "overlay")
def _(t):
    t.rect(6, 0, 9, 15, METAL[1]); t.vl(6, 0, 15, METAL[3]); t.vl(5, 0, 15, OL); t.vl(10, 0, 15, OL)


def awning(t, pos):
    cols = [(150, 40, 40), (220, 220, 210)]
    for x in range(16):
        c = cols[(x // 4) % 2]
        t.vl(x, 0, 8, c)
        t.px(x, 9, tuple(int(v * .7) for v in c))
    t.hl(0, 15, 0, OL); t.hl(0, 15, 10, OL)
    for x in range(0, 16, 4):
        t.px(x + 1, 10, cols[0]); t.px(x + 2, 10, cols[0]); t.px(x + 1, 11, OL); t.px(x + 2, 11, OL)
    if pos == "l":
        t.vl(0, 0, 10, OL)
    if pos == "r":
        t.vl(15, 0, 10, OL)


for n, pos in ((304, "l"), (305, "m"), (306, "r")):
    _t = T(n)
    awning(_t, pos)
    put(n, "awning_" + pos, "overlay", _t.im)


@tile(307, "shop_sign", "overlay")
def _(t):
    t.box(1, 2, 14, 10, (40, 60, 110)); t.hl(2, 13, 3, (80, 110, 170))
    for x in range(3, 13, 3):
        t.rect(x, 5, x + 1, 8, (240, 220, 120))
    t.vl(4, 11, 14, OL); t.vl(11, 11, 14, OL)


@tile(308, "ceiling_lamp", "overlay")
def _(t):
    t.box(1, 5, 14, 9, (220, 220, 210)); t.rect(2, 6, 13, 8, (255, 250, 220))


@tile(309, "plant_leaves", "overlay")
def _(t):
    for (x0, y0, x1, y1) in ((1, 4, 8, 15), (7, 3, 14, 15), (4, 0, 11, 10)):
        t.ell(x0, y0, x1, y1, (60, 120, 50), OL)
    t.ell(5, 2, 9, 6, (100, 170, 70)); t.ell(9, 6, 12, 10, (90, 160, 60)); t.ell(2, 7, 5, 11, (80, 150, 60))


@tile(310, "pipe_h", "overlay")
def _(t):
    t.rect(0, 4, 15, 9, METAL[2]); t.hl(0, 15, 4, METAL[3]); t.hl(0, 15, 3, OL); t.hl(0, 15, 10, OL); t.hl(0, 15, 9, METAL[0])
    t.rect(12, 3, 13, 10, METAL[1])


@tile(311, "pipe_v", "overlay")
def _(t):
    t.rect(5, 0, 10, 15, METAL[2]); t.vl(5, 0, 15, METAL[3]); t.vl(4, 0, 15, OL); t.vl(11, 0, 15, OL); t.vl(10, 0, 15, METAL[0])
    t.rect(4, 12, 11, 13, METAL[1])


@tile(312, "pipe_h_red", "overlay")
def _(t):
    t.rect(0, 5, 15, 9, (150, 70, 50)); t.hl(0, 15, 5, (190, 110, 80)); t.hl(0, 15, 4, OL); t.hl(0, 15, 10, OL)
    t.px(6, 7, YELLOWP[1]); t.px(7, 7, YELLOWP[1])


@tile(313, "lab_lamp", "overlay")
def _(t):
    t.box(0, 5, 15, 9, STEEL[1]); t.rect(1, 6, 14, 8, (210, 250, 255))


@tile(314, "lair_pipe", "overlay")
def _(t):
    t.rect(0, 3, 15, 10, (80, 86, 70)); t.hl(0, 15, 3, (120, 126, 100)); t.hl(0, 15, 2, OL); t.hl(0, 15, 11, OL)
    t.hl(0, 15, 10, (50, 56, 44)); t.rect(6, 2, 8, 11, (60, 64, 52)); t.px(7, 12, SLIME[1]); t.px(7, 13, SLIME[0])


@tile(315, "chains", "overlay")
def _(t):
    for x in (4, 11):
        for y in range(0, 16, 3):
            t.box(x - 1, y, x + 1, y + 2, METAL[2], METAL[0])
    t.d.polygon([(9, 13), (11, 15), (13, 13)], fill=METAL[1])


@tile(316, "green_lamp", "overlay")
def _(t):
    t.vl(7, 0, 7, OL); t.vl(8, 0, 7, METAL[1])
    t.ell(3, 6, 12, 13, GLOW[0], OL); t.ell(5, 8, 10, 12, GLOW[1]); t.px(6, 9, GLOW[2])


@tile(317, "cables_overhead", "overlay")
def _(t):
    t.d.line([(0, 5), (8, 8), (15, 5)], fill=OL)
    t.d.line([(0, 9), (7, 11), (15, 8)], fill=(40, 40, 46))


block([318, 319], ["capsule_top_left", "capsule_top_right"], "overlay", 2, 1, lambda t: (
    t.rect(4, 6, 27, 15, SLIME[0]), t.vl(3, 6, 15, OL), t.vl(28, 6, 15, OL),
    [t.px(t.rng.randint(5, 26), t.rng.randint(7, 15), t.rng.choice(SLIME)) for _ in range(20)],
    t.vl(6, 8, 15, (200, 240, 200)),
    t.box(1, 1, 30, 7, STEEL[1]), t.hl(2, 29, 2, STEEL[3]), t.rect(12, 0, 19, 1, STEEL[0])), 318)


@tile(349, "server_top", "overlay")
def _(t):
    t.box(1, 9, 14, 15, (36, 40, 48)); t.hl(2, 13, 10, (60, 66, 78)); t.px(3, 12, GLOW[1]); t.px(6, 12, (230, 180, 50))


@tile(350, "street_sign", "overlay")
def _(t):
    t.box(0, 2, 15, 8, (40, 110, 60)); t.hl(1, 14, 3, (80, 160, 100))
    t.hl(2, 12, 5, WHITE); t.d.polygon([(12, 4), (14, 5), (12, 6)], fill=WHITE)
    t.rect(7, 9, 8, 15, METAL[1]); t.vl(6, 9, 15, OL)


@tile(351, "banner_quarantine", "overlay")
def _(t):
    t.box(0, 3, 15, 10, YELLOWP[1])
    for x in range(0, 16, 5):
        t.d.line([(x, 4), (x + 3, 9)], fill=OL)
    t.hl(0, 15, 2, OL)


@tile(352, "hedge_top", "overlay")
def _(t):
    t.rect(0, 9, 15, 15, CROWN_A[1]); t.hl(0, 15, 8, OL)
    t.speckle([CROWN_A[2], CROWN_A[3]], 20, 0, 9, 15, 13); t.speckle([CROWN_A[0]], 10, 0, 12, 15, 15)


@tile(353, "bush_top", "overlay")
def _(t):
    t.ell(2, 6, 14, 17, CROWN_B[1], OL); t.ell(4, 8, 10, 13, CROWN_B[2]); t.px(6, 9, CROWN_B[3])


# ---------------------------------------------------------------- road tile set (32 px, side view)
ROAD = {}


def road_tile(n, name):
    def deco(fn):
        t = T(n * 101 + 3, 32, 32, RKEY)
        fn(t)
        ROAD[n] = (name, t.im)
        return fn
    return deco


SKY = [(58, 30, 58), (86, 40, 66), (120, 52, 70), (160, 74, 70)]
SIL = [(26, 20, 38), (36, 30, 50), (48, 40, 64)]


def _skyline_canvas():
    """Dusk sky over the dark city, 32 x 64: rows 0 and 1 of the road show its top and bottom half.
    Three buildings of different height and width per 32 pixels, windows lit here and there."""
    t = T(2525, 32, 64, SKY[0])
    for y in range(64):
        band = min(3, y // 14)
        for x in range(32):
            c = SKY[band]
            if y % 14 >= 11 and band < 3 and (x + y) % 2 == 0:
                c = SKY[band + 1]
            t.px(x, y, c)
    for (x0, x1, top, col, win) in ((0, 12, 22, SIL[1], 3), (13, 22, 34, SIL[2], 3), (23, 31, 10, SIL[0], 2)):
        t.rect(x0, top, x1, 63, col)
        t.hl(x0, x1, top, SIL[2] if col != SIL[2] else SIL[1])
        for wy in range(top + 3, 62, 4):
            for wx in range(x0 + 2, x1 - 1, win + 1):
                lit = t.rng.random() < .35
                t.px(wx, wy, LIT[1] if lit else (20, 16, 30))
                t.px(wx, wy + 1, LIT[0] if lit else (20, 16, 30))
    t.vl(27, 2, 10, SIL[0]); t.px(27, 1, (230, 60, 50))                    # antenna with its red light
    t.rect(2, 19, 5, 21, SIL[1]); t.vl(8, 17, 21, SIL[1])                 # roof boxes
    return t


SKYLINE = _skyline_canvas()


def _skyline(t, top):
    src = SKYLINE.im.crop((0, 0 if top else 32, 32, 32 if top else 64))
    t.im.paste(src, (0, 0))


@road_tile(25, "skyline_top")
def _(t): _skyline(t, True)


@road_tile(33, "skyline_bottom")
def _(t): _skyline(t, False)


def _fence_top(t):
    t.rect(0, 0, 31, 31, SIL[0])
    t.speckle([SIL[1]], 60)
    for y in range(6, 32, 6):   # chain-link mesh
        for x in range(0, 32):
            t.px(x, y + (x % 6 < 3 and x % 3 or 0) - 1, METAL[1] if (x // 3) % 2 else METAL[0])
    for x in range(0, 32, 6):
        for y in range(6, 32):
            if (y + x) % 6 == 0:
                t.px(x, y, METAL[2])
    for x in range(32):          # barbed wire on top
        t.px(x, 2 + (x % 4 == 1) - (x % 4 == 3), METAL[2])
        if x % 4 == 0:
            t.px(x, 1, METAL[3]); t.px(x, 3, METAL[3])
    t.rect(0, 4, 31, 5, METAL[0])


@road_tile(5, "fence_top")
def _(t): _fence_top(t)


@road_tile(6, "fence_sign")
def _(t):
    _fence_top(t)
    t.box(6, 10, 25, 26, WHITE); t.rect(7, 11, 24, 14, RED[1])
    t.d.polygon([(16, 16), (21, 25), (11, 25)], fill=YELLOWP[1], outline=OL)
    t.vl(16, 19, 22, OL); t.px(16, 24, OL)


def _wall(t):
    t.rect(0, 0, 31, 31, CONC[1])
    t.speckle([CONC[0], CONC[2]], 200)
    t.hl(0, 31, 0, CONC[3]); t.hl(0, 31, 1, CONC[2]); t.vl(31, 0, 31, CONC[0]); t.vl(0, 0, 31, CONC[2])
    for x in range(4, 30, 7):   # rain stains
        t.vl(x, 2, 2 + t.rng.randint(4, 14), CONC[0])


@road_tile(7, "wall")
def _(t):
    _wall(t)


def _wall_base(t):
    _wall(t)
    t.rect(0, 18, 31, 23, CONC[0]); t.hl(0, 31, 18, CONC[3])
    t.rect(0, 24, 31, 29, WALK[2]); t.speckle([WALK[1], WALK[3]], 40, 0, 24, 31, 29)
    for x in range(0, 32, 8):
        t.vl(x, 24, 29, WALK[0])
    t.rect(0, 30, 31, 31, (40, 40, 46)); t.hl(0, 31, 30, CONC[3])


@road_tile(3, "wall_base")
def _(t): _wall_base(t)


def _post(t, y0, y1):
    t.rect(13, y0, 18, y1, (44, 60, 50)); t.vl(14, y0, y1, (80, 110, 90)); t.vl(12, y0, y1, OL); t.vl(19, y0, y1, OL)


@road_tile(4, "wall_base_post")
def _(t):
    _wall_base(t)
    _post(t, 0, 26)
    t.box(10, 22, 21, 28, (44, 60, 50)); t.hl(11, 20, 23, (80, 110, 90))


@road_tile(15, "post_fence")
def _(t):
    _fence_top(t); _post(t, 0, 31)


@road_tile(16, "post_wall")
def _(t):
    """The post in front of the wall, held by a clamp (it either stands on the sidewalk below or is
    bolted to the wall here)."""
    _wall(t); _post(t, 0, 31)
    t.box(10, 24, 21, 29, METAL[1]); t.hl(11, 20, 25, METAL[3])
    t.px(12, 27, OL); t.px(19, 27, OL)


@road_tile(17, "lamp_heads")
def _(t):
    _post(t, 14, 31)
    t.rect(3, 10, 28, 13, (44, 60, 50)); t.hl(3, 28, 10, (80, 110, 90)); t.hl(3, 28, 14, OL)
    for x in (1, 22):
        t.box(x, 13, x + 8, 18, (44, 60, 50)); t.rect(x + 1, 17, x + 7, 19, (255, 236, 150))
        t.hl(x + 2, x + 6, 20, (250, 210, 110))
    t.vl(15, 6, 10, (44, 60, 50)); t.vl(16, 6, 10, (80, 110, 90)); t.px(15, 5, OL); t.px(16, 5, OL)


def _asphalt32(t):
    t.rect(0, 0, 31, 31, ASPH[1]); t.speckle([ASPH[0], ASPH[2]], 340); t.speckle([ASPH[3]], 40)


@road_tile(1, "road")
def _(t): _asphalt32(t)


@road_tile(2, "road_lane_mark")
def _(t):
    _asphalt32(t); t.rect(0, 14, 31, 17, PAINT[1]); t.hl(0, 31, 17, PAINT[0])


@road_tile(10, "road_manhole")
def _(t):
    _asphalt32(t)
    t.ell(6, 10, 25, 22, METAL[1], OL); t.ell(9, 12, 22, 20, METAL[0])
    for y in (14, 16, 18):
        t.hl(11, 20, y, METAL[2])


@road_tile(14, "road_crack")
def _(t):
    _asphalt32(t)
    pts = [(2, 20), (7, 17), (11, 19), (16, 13), (21, 15), (27, 10), (30, 12)]
    t.d.line(pts, fill=(34, 34, 40))
    t.d.line([(11, 19), (13, 24), (12, 28)], fill=(34, 34, 40))
    t.ell(18, 20, 26, 26, (44, 42, 50))


# ---------------------------------------------------------------- writing
def nearest_safe(c, key):
    return P.safe(c, key) if P.collides(c, key) else c


def to_palette(img, key):
    """Indexed-colour PNG with the key colour exact."""
    data = list(img.getdata())
    freq = {}
    for c in data:
        freq[c] = freq.get(c, 0) + 1
    # more than 256 colours: keep the most used ones, map the rare ones to their nearest kept colour
    kept = sorted((c for c in freq if c != key), key=lambda c: -freq[c])[:255] + [key]
    remap = {}
    for c in freq:
        if c in kept:
            remap[c] = c
        else:
            remap[c] = min(kept[:-1], key=lambda k: sum((a - b) ** 2 for a, b in zip(c, k)))
    img = Image.new("RGB", img.size)
    img.putdata([remap[c] for c in data])
    cols = sorted(set(img.getdata()))
    pal = []
    for c in cols:
        pal.extend(c)
    pal.extend([0] * (768 - len(pal)))
    idx = {c: i for i, c in enumerate(cols)}
    out = Image.new("P", img.size)
    out.putpalette(pal)
    out.putdata([idx[c] for c in img.getdata()])
    return out


def build_town():
    img = Image.new("RGB", (1280, 96), KEY)
    for n, (name, layer, im) in TILES.items():
        im = im.copy()
        px = im.load()
        for y in range(16):
            for x in range(16):
                c = px[x, y]
                if layer == "ground" and c == KEY:
                    raise SystemExit("ground tile %d (%s) has a key pixel at %d,%d" % (n, name, x, y))
                if c != KEY:
                    px[x, y] = nearest_safe(c, KEY)
        img.paste(im, (((n - 1) % 80) * 16, ((n - 1) // 80) * 16))
    return img


def build_road():
    img = Image.new("RGB", (544, 64), RKEY)
    for n, (name, im) in ROAD.items():
        im = im.copy()
        px = im.load()
        for y in range(32):
            for x in range(32):
                if px[x, y] != RKEY:
                    px[x, y] = nearest_safe(px[x, y], RKEY)
        img.paste(im, (((n - 1) % 17) * 32, ((n - 1) // 17) * 32))
    return img


def catalogue():
    """Tile tables for the map tool: {n: (name, layer)} for both sets."""
    return ({n: (v[0], v[1]) for n, v in TILES.items()}, {n: v[0] for n, v in ROAD.items()})


def main():
    town = build_town()
    road = build_road()
    to_palette(town, KEY).save(os.path.join(ROOT, "assets", "images", "tiles_town.png"), optimize=True)
    to_palette(road, RKEY).save(os.path.join(ROOT, "assets", "images", "tiles_road.png"), optimize=True)
    print("town tiles: %d drawn, road tiles: %d drawn" % (len(TILES), len(ROAD)))


if __name__ == "__main__":
    main()
