"""Write Brote's maps as Tiled files: the two tile sets (town.tsx, road.tsx) and the seven maps
(level1/3/5/6/7/8.tmx, road.tmx) in assets/maps/, CSV layers, first gid 1, so a cell holds the
game's own tile number.

Each level is laid out by hand below (streets, buildings, rooms, paths); the helpers only know
how a building, a tree or a wall is put together from tiles.  Run: /usr/bin/python3 tools/gen_maps.py
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_tiles  # noqa: E402
from mapcheck_kit import MAPS, write_tmx, ITEMS, LEVELS  # noqa: E402

# ---------------------------------------------------------------- tile numbers used by the layouts
GRASS, FLOWERS, GRASS_DK = 3, 15, 16
SHADE, WALK, WALK_CR, ASPH, COBB = 7, 17, 18, 19, 20
LINE_H, LINE_V, ZEBRA_V, ZEBRA_H, GRAVEL = 23, 24, 25, 26, 27
DIRT, DIRT_ST, MANHOLE, STAIN, PLANKS = 29, 30, 37, 39, 62
FOREST, FOREST_LV, MUD, ASPH_WORN, PARK_LINE, DIRT_LV = 77, 80, 81, 84, 88, 89
CARPET, CARPET_P, LINO, PARQ = 115, 116, 121, 123
LAB, LAB_CR, LAB_B, GRATE, HAZARD, SLIME, DRAIN, LAB_G = 139, 140, 141, 142, 143, 144, 145, 146
BLOOD_WALK, BLOOD_ASPH, BLOOD_GRASS, BLOOD_LAB = 233, 234, 235, 236
MAT, CONCRETE, LAIR = 320, 395, 401
EXIT_CITY, EXIT_PAD = 61, 435

WATER, WATER2, BANK_T, BANK_B, BANK_L, BANK_R, REEDS = 1, 2, 4, 82, 83, 85, 6
BOULDER, HEDGE, BUSH, BUSH_F, TRUNK_G, TRUNK_F, STUMP = 8, 9, 10, 11, 12, 13, 14
FENCE_H, FENCE_V, LAMP, BENCH_L, BENCH_R, BIN, HYDRANT = 21, 22, 28, 31, 32, 33, 34
BARRICADE, CONE, CRATE, DRUM, PLANTER = 35, 36, 38, 40, 52
DUMP_L, DUMP_R, TLIGHT, STONE_WALL, MFENCE_H, MFENCE_V = 53, 54, 55, 57, 59, 60
LOG_L, LOG_R, ROCK_G, WOODPILE, CAMPFIRE, PICNIC_L, PICNIC_R, SIGNPOST = 50, 51, 222, 224, 226, 227, 228, 229
SANDBAGS, ARMY_CRATE, JERSEY, TIRES, RUBBLE, RUBBLE_LAIR = 214, 216, 217, 219, 220, 209
UNDER_ROOF = 90
FOUNTAIN = 41          # 3x3 block 41..49
CAR_RED, CAR_BURNT, CAR_BLUE = 161, 177, 169   # 4x2, 4x2, 2x4 blocks
DESK = (185, 186, 187, 188)
CHAIR, FILING, COOLER, PLANT, COPIER, SHELF, CUBE_H, CUBE_V, SOFA_L, SOFA_R, VENDING = \
    189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199
CAPSULE = (147, 148, 149, 150)
BENCH_LAB, CONSOLE = (151, 152), (153, 154)
SERVER, BARREL, CAGE, LOCKER, SPECIMENS, POST = 155, 156, 157, 158, 159, 160
GLASS = 404
MACHINE, TANK, CABLES, LAIR_CONSOLE, LAIR_GLOW = (204, 205), 206, 207, 208, 402
EXIT_DOOR = (124, 125, 126, 367, 368, 369)

# overlay
CROWN = {"green": 241, "pine": 250, "autumn": 321}
ROOF = {"red": 259, "grey": 268, "slate": 277, "wood": 286, "teal": 330}
CHIMNEY, AC, SKYLIGHT, VENT, WTANK = 299, 300, 301, 302, 303
LAMP_POLE, LAMP_HEAD, TLIGHT_HEAD, POLE = 295, 296, 297, 298
AWNING = (304, 305, 306)
SHOP_SIGN, CEIL_LAMP, PLANT_TOP, PIPE_H, PIPE_V, PIPE_RED, LAB_LAMP = 307, 308, 309, 310, 311, 312, 313
LAIR_PIPE, CHAINS, GREEN_LAMP, CABLES_OH, CAPSULE_TOP, SERVER_TOP = 314, 315, 316, 317, (318, 319), 349
STREET_SIGN, BANNER, HEDGE_TOP, BUSH_TOP, CROWN_SMALL = 350, 351, 352, 353, 348

# facade families: (upper rows, middle rows, ground-floor plain, door, shop, extra ground-floor tiles)
FACADES = {
    "brick": dict(top=[91, 91, 98], mid=[92, 92, 96, 93], base=[99, 99, 97], door=95, shop=94),
    "concrete": dict(top=[100], mid=[101, 101, 102], base=[103, 103, 106], door=105, shop=104),
    "plaster": dict(top=[107], mid=[108], base=[109, 111], door=110, shop=111),
    "log": dict(top=[112], mid=[113, 112], base=[114], door=114, shop=114),
}
# interior walls: (wall face tiles, cap tile drawn on the overlay one row up)
WALLS = {
    "office": dict(face=[118, 118, 118, 119, 122, 120], cap=117),
    "lab": dict(face=[128, 128, 128, 129, 130, 131, 132], cap=127),
    "lair": dict(face=[202, 202, 203, 210], cap=201),
}


class Level:
    """A level's two layers being laid out, with the drawing helpers of the designs."""

    def __init__(self, w, h, fill, seed):
        self.w, self.h = w, h
        self.g = [[fill] * w for _ in range(h)]
        self.o = [[0] * w for _ in range(h)]
        self.rng = random.Random(seed)

    def inside(self, c, r):
        return 0 <= c < self.w and 0 <= r < self.h

    def G(self, c, r, v):
        if self.inside(c, r):
            self.g[r][c] = v

    def O(self, c, r, v):
        if self.inside(c, r):
            self.o[r][c] = v

    def pick(self, v):
        if isinstance(v, (list, tuple)):
            return self.rng.choice(v)
        return v

    def fill(self, c0, r0, c1, r1, v):
        """Fill the ground cells of a rectangle (inclusive); v may be a list to choose from."""
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.G(c, r, self.pick(v))

    def fill_o(self, c0, r0, c1, r1, v):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.O(c, r, self.pick(v))

    def sprinkle(self, c0, r0, c1, r1, base, v, n):
        """Scatter n cells of v over cells of the rectangle that still hold base."""
        for _ in range(n):
            c, r = self.rng.randint(c0, c1), self.rng.randint(r0, r1)
            if self.inside(c, r) and self.g[r][c] == base:
                self.G(c, r, self.pick(v))

    def block(self, c, r, first, w, h):
        """Put a w x h block of consecutive tiles (first, first+1, ...) with its top-left at (c, r)."""
        for j in range(h):
            for i in range(w):
                self.G(c + i, r + j, first + j * w + i)

    # ---- scenery pieces
    def tree(self, c, r, kind="green", trunk=TRUNK_G):
        """A trunk cell that blocks, its 3x3 crown on the overlay above it (walkers pass under)."""
        self.G(c, r, trunk)
        base = CROWN[kind]
        for j in range(3):
            for i in range(3):
                self.O(c - 1 + i, r - 3 + j, base + j * 3 + i)

    def lamp(self, c, r):
        self.G(c, r, LAMP)
        self.O(c, r - 1, LAMP_POLE)
        self.O(c, r - 2, LAMP_HEAD)

    def traffic_light(self, c, r):
        self.G(c, r, TLIGHT)
        self.O(c, r - 1, TLIGHT_HEAD)

    def roof(self, c0, r0, c1, r1, kind, extras=()):
        base = ROOF[kind]
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                j = 0 if r == r0 else (2 if r == r1 else 1)
                i = 0 if c == c0 else (2 if c == c1 else 1)
                self.O(c, r, base + j * 3 + i)
        for (c, r, v) in extras:
            self.O(c, r, v)

    def building(self, c0, r0, c1, r1, style, roof, rows=2, doors=(), shops=(), awnings=(), extras=()):
        """A building: its footprint blocks, the facade shows on the bottom rows, the roof sits on the
        overlay one row higher than the footprint (a walker behind the building is hidden by it)."""
        f = FACADES[style]
        fr = r1 - rows + 1
        self.fill(c0, r0, c1, fr - 1, UNDER_ROOF)
        for r in range(fr, r1 + 1):
            for c in range(c0, c1 + 1):
                if r == r1:
                    v = f["door"] if c in doors else (f["shop"] if c in shops else self.pick(f["base"]))
                elif r == fr:
                    v = self.pick(f["top"])
                else:
                    v = self.pick(f["mid"])
                self.G(c, r, v)
        self.roof(c0, r0 - 1, c1, fr - 1, roof, [(c0 + dc, r0 - 1 + dr, v) for (dc, dr, v) in extras])
        for (a, b) in awnings:
            for c in range(a, b + 1):
                self.O(c, r1, AWNING[0] if c == a else (AWNING[2] if c == b else AWNING[1]))

    def exit_door(self, c, r, beside=SHADE):
        """The exit: lintel row r, door row r + 1 with the exit cell 368 at (c, r + 1)."""
        self.G(c - 1, r, 124); self.G(c, r, 125); self.G(c + 1, r, 126)
        self.G(c - 1, r + 1, 367); self.G(c, r + 1, 368); self.G(c + 1, r + 1, 369)
        self.G(c - 2, r + 1, beside); self.G(c + 2, r + 1, beside)

    def car(self, c, r, kind="red"):
        if kind == "blue":
            self.block(c, r, CAR_BLUE, 2, 4)
        else:
            self.block(c, r, CAR_RED if kind == "red" else CAR_BURNT, 4, 2)

    def wall(self, c0, r0, c1, r1, style, doors=()):
        """Interior wall cells (a line or a box outline is drawn by the caller with several calls):
        the face on the ground, the cap on the overlay one row up."""
        f = WALLS[style]
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                if (c, r) in doors:
                    continue
                self.G(c, r, self.pick(f["face"]))
                self.O(c, r - 1, f["cap"])

    def room(self, c0, r0, c1, r1, style, floor, doors=()):
        """A room: floor inside, walls on its outline; doors are gap cells in the outline."""
        self.fill(c0 + 1, r0 + 1, c1 - 1, r1 - 1, floor)
        d = set(doors)
        self.wall(c0, r0, c1, r0, style, d)
        self.wall(c0, r1, c1, r1, style, d)
        self.wall(c0, r0, c0, r1, style, d)
        self.wall(c1, r0, c1, r1, style, d)

    def maze(self, c0, r0, spec, legend):
        for j, line in enumerate(spec):
            for i, ch in enumerate(line):
                if ch in legend:
                    self.G(c0 + i, r0 + j, self.pick(legend[ch]))

    def ground_cells(self):
        return [v for row in self.g for v in row]

    def overlay_cells(self):
        return [v for row in self.o for v in row]


# ================================================================ level 1: the town
def level1():
    L = Level(100, 50, GRASS, 1)
    R = L.rng
    # --- north street, promenade, canal with its one bridge, south promenade
    L.fill(0, 15, 99, 15, WALK); L.fill(0, 16, 99, 18, ASPH); L.fill(0, 19, 99, 19, WALK)
    for c in range(0, 100, 4):
        L.G(c, 17, LINE_H); L.G(c + 1, 17, LINE_H)
    L.fill(0, 20, 99, 22, COBB)
    L.fill(0, 23, 99, 23, STONE_WALL)
    L.fill(0, 24, 99, 24, BANK_T); L.fill(0, 25, 99, 25, [WATER, WATER, WATER2]); L.fill(0, 26, 99, 26, BANK_B)
    L.fill(0, 27, 99, 28, COBB)
    L.fill(86, 23, 89, 26, PLANKS)                                   # the footbridge
    L.fill(85, 23, 85, 26, STONE_WALL); L.fill(90, 23, 90, 26, STONE_WALL)
    for c in range(4, 84, 10):
        L.lamp(c, 21); L.lamp(c + 5, 28)
    for c in (12, 32, 52, 72):
        L.G(c, 22, BENCH_L); L.G(c + 1, 22, BENCH_R)
    L.sprinkle(0, 15, 99, 19, ASPH, [MANHOLE, STAIN, BLOOD_ASPH], 14)
    L.sprinkle(0, 20, 99, 22, COBB, [BLOOD_WALK], 4)

    # --- north-west houses facing the street, gardens behind them
    L.fill(0, 2, 43, 5, [GRASS, GRASS, FLOWERS])
    L.fill(0, 14, 43, 14, WALK)
    houses = [(1, 8, 9, "brick", "red", (5,), (3,)), (13, 7, 21, "plaster", "slate", (16,), ()),
              (25, 8, 33, "brick", "red", (30,), (27, 28)), (37, 7, 42, "plaster", "teal", (39,), ())]
    for (a, top, b, st, rf, doors, shops) in houses:
        L.building(a, top, b, 13, st, rf, 2, doors=doors, shops=shops,
                   extras=[(2, 1, CHIMNEY)] if rf == "red" else [])
    for c in (10, 22, 34):
        L.fill(c, 6, c + 2, 13, DIRT)
    for (c, r) in ((11, 4), (23, 3), (35, 4), (4, 4)):
        L.tree(c, r)
    L.fill(0, 5, 43, 5, FENCE_H)
    for c in (11, 23, 35):
        L.G(c, 5, DIRT)
    # lane to the north
    L.fill(44, 0, 44, 14, WALK); L.fill(45, 0, 47, 14, ASPH); L.fill(48, 0, 48, 14, WALK)
    for r in range(1, 14, 4):
        L.G(46, r, LINE_V); L.G(46, r + 1, LINE_V)
    L.fill(45, 15, 47, 19, ASPH)
    L.fill(45, 20, 47, 20, ZEBRA_V)
    L.car(45, 4, "blue")

    # --- the park's hedge maze with the key (key lies at cell 61,7)
    # 7 x 4 rooms of 2 x 2 cells; the key room (3,1) opens only east, the cells below it are solid
    # hedge because a player standing there would touch the key with his head
    rooms_open = set()

    def link(a, b):
        rooms_open.add((a, b)); rooms_open.add((b, a))
    main = [(0, 3), (0, 2), (0, 1), (0, 0), (1, 0), (2, 0), (3, 0), (4, 0), (5, 0), (6, 0), (6, 1), (6, 2),
            (5, 2), (4, 2), (4, 1), (3, 1)]
    for a, b in zip(main, main[1:]):
        link(a, b)
    for a, b in (((0, 3), (1, 3)), ((1, 3), (2, 3)), ((2, 3), (3, 3)), ((0, 1), (1, 1)),
                 ((1, 1), (2, 1)), ((1, 1), (1, 2)), ((1, 2), (2, 2)), ((6, 2), (6, 3)), ((6, 3), (5, 3)),
                 ((5, 3), (4, 3)), ((5, 0), (5, 1))):
        link(a, b)
    mc, mr = 50, 2
    L.fill(mc, mr, mc + 21, mr + 12, HEDGE)
    for i in range(7):
        for j in range(4):
            if (i, j) == (3, 2):
                continue
            c, r = mc + 1 + 3 * i, mr + 1 + 3 * j
            L.fill(c, r, c + 1, r + 1, [GRASS, GRASS, GRASS, FLOWERS])
            if ((i, j), (i + 1, j)) in rooms_open:
                L.fill(c + 2, r, c + 2, r + 1, GRASS)
            if ((i, j), (i, j + 1)) in rooms_open:
                L.fill(c, r + 2, c + 1, r + 2, GRASS)
    L.fill(mc + 1, mr + 12, mc + 2, mr + 12, DIRT)                 # way in from the street
    L.fill(mc + 1, 14, mc + 2, 14, DIRT)
    L.G(61, 7, DIRT); L.G(60, 7, DIRT)
    L.fill(49, 2, 49, 14, WALK)

    # --- town hall between the park and the exit square
    L.fill(72, 2, 85, 14, COBB)
    L.building(73, 4, 85, 13, "brick", "slate", 3, doors=(79,), extras=[(3, 2, VENT), (9, 2, VENT)])
    L.fill(72, 14, 85, 14, SHADE)

    # --- exit building and its square (door cells 94..98 x 9..11)
    L.fill(86, 0, 87, 9, GRASS)
    L.building(88, 2, 99, 9, "brick", "red", 2, extras=[(3, 1, CHIMNEY), (8, 1, CHIMNEY)])
    L.fill(86, 10, 99, 10, SHADE)
    L.fill(86, 11, 99, 14, COBB)
    L.exit_door(96, 9)
    L.tree(86, 8)
    for c in (88, 92):
        L.G(c, 12, PLANTER); L.O(c, 11, CROWN_SMALL)
    L.lamp(99, 12)

    # --- south of the canal: a row of houses with alleys, the street, the start square, a car park
    L.fill(0, 29, 99, 35, GRASS)
    south = [(1, 31, 9, "plaster", "red"), (14, 30, 24, "brick", "slate"), (43, 30, 52, "brick", "red"),
             (71, 31, 80, "plaster", "slate"), (93, 31, 99, "plaster", "teal")]
    for (a, top, b, st, rf) in south:
        L.building(a, top, b, 34, st, rf, 2, doors=((a + b) // 2,), shops=(a + 1,) if st == "brick" else ())
    L.fill(0, 35, 99, 35, WALK)
    for (a, b) in ((10, 13), (25, 28), (39, 42), (53, 56)):
        L.fill(a, 29, b, 34, DIRT)
    # allotment gardens where two houses burnt down
    L.fill(29, 30, 38, 34, [DIRT, DIRT_ST]); L.fill(29, 29, 38, 29, FENCE_H)
    L.fill(58, 29, 68, 34, [GRASS, FLOWERS, GRASS]); L.fill(58, 29, 68, 29, HEDGE)
    L.G(63, 32, BUSH); L.G(60, 31, BUSH); L.G(66, 33, BUSH)
    L.fill(86, 29, 89, 35, COBB)                                     # the way to the bridge
    for (c, r) in ((11, 32), (40, 32), (84, 33), (91, 33)):
        L.tree(c, r)
    L.fill(0, 36, 99, 36, WALK); L.fill(0, 37, 99, 39, ASPH); L.fill(0, 40, 99, 40, WALK)
    for c in range(2, 100, 4):
        L.G(c, 38, LINE_H); L.G(c + 1, 38, LINE_H)
    L.fill(30, 37, 30, 39, ZEBRA_V); L.fill(31, 37, 31, 39, ZEBRA_V)
    L.sprinkle(0, 37, 99, 39, ASPH, [MANHOLE, STAIN, BLOOD_ASPH, BLOOD_ASPH], 12)
    for c in range(6, 99, 12):
        L.lamp(c, 40)
    L.car(36, 37, "burnt"); L.car(58, 37, "red")
    L.G(57, 37, BARRICADE); L.G(57, 38, BARRICADE); L.G(62, 39, CONE)
    L.G(20, 36, HYDRANT); L.G(50, 36, BIN); L.G(75, 40, BIN)

    # start square (the player stands at 150,700: cells 9..11 x 46)
    L.fill(0, 41, 21, 49, COBB)
    L.block(14, 44, FOUNTAIN, 3, 3)
    for c in (2, 19):
        L.G(c, 42, PLANTER); L.O(c, 41, CROWN_SMALL)
    L.G(5, 48, BENCH_L); L.G(6, 48, BENCH_R)
    L.sprinkle(0, 41, 21, 49, COBB, [BLOOD_WALK], 3)
    # houses south of the street
    L.fill(22, 41, 60, 49, GRASS)
    L.building(23, 42, 32, 47, "brick", "red", 2, doors=(27,))
    L.fill(36, 42, 45, 47, [GRASS, GRASS, FLOWERS]); L.fill(36, 41, 45, 41, HEDGE)
    L.G(38, 44, PICNIC_L); L.G(39, 44, PICNIC_R); L.G(42, 46, PICNIC_L); L.G(43, 46, PICNIC_R)
    L.building(49, 43, 58, 47, "brick", "teal", 2, doors=(53,), shops=(50, 56))
    L.fill(22, 48, 60, 49, DIRT)
    for c in (34, 47):
        L.tree(c, 45)
    # car park with the potion (cells 62..78 x 41..49)
    L.fill(61, 41, 79, 49, ASPH)
    for c in range(63, 79, 3):
        L.fill(c, 41, c, 42, PARK_LINE); L.fill(c, 48, c, 49, PARK_LINE)
    L.car(64, 41, "blue"); L.car(73, 46, "blue")
    L.G(66, 45, DRUM); L.G(72, 44, CRATE); L.G(61, 49, DUMP_L); L.G(62, 49, DUMP_R)
    # small park in the east corner
    L.fill(80, 41, 99, 49, [GRASS, GRASS, GRASS, FLOWERS])
    for (c, r) in ((83, 45), (88, 48), (93, 44), (97, 48)):
        L.tree(c, r)
    L.G(90, 43, BUSH); L.G(95, 46, BUSH)
    return L, [("start", 150, 700, 30, 41)]


# ================================================================ output
def tileset_xml(name, image, w, h, tw, cols, count, trans, tiles):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tileset version="1.8" tiledversion="1.8.2" name="%s" tilewidth="%d" tileheight="%d" '
           'tilecount="%d" columns="%d">' % (name, tw, tw, count, cols),
           ' <image source="%s" trans="%s" width="%d" height="%d"/>' % (image, trans, w, h)]
    for n in sorted(tiles):
        props = tiles[n]
        out.append(' <tile id="%d">' % (n - 1))
        out.append('  <properties>')
        for k, v in props:
            if isinstance(v, bool):
                out.append('   <property name="%s" type="bool" value="%s"/>' % (k, "true" if v else "false"))
            else:
                out.append('   <property name="%s" value="%s"/>' % (k, v))
        out.append('  </properties>')
        out.append(' </tile>')
    out.append('</tileset>')
    return "\n".join(out) + "\n"


def write_tilesets():
    town, road = gen_tiles.catalogue()
    t = {}
    for n, (name, layer) in town.items():
        p = [("name", name), ("walkable", n in gen_tiles.WALKABLE), ("layer", layer)]
        if n in gen_tiles.EXIT_TILES:
            p.append(("exit", True))
        if n in gen_tiles.SHOT_PASSES:
            p.append(("shot_passes", True))
        t[n] = p
    with open(os.path.join(MAPS, "town.tsx"), "w") as f:
        f.write(tileset_xml("town", "../images/tiles_town.png", 1280, 96, 16, 80, 480, "343434", t))
    r = {n: [("name", name)] for n, name in road.items()}
    with open(os.path.join(MAPS, "road.tsx"), "w") as f:
        f.write(tileset_xml("road", "../images/tiles_road.png", 544, 64, 32, 17, 34, "00ff00", r))


def spots(level):
    out = []
    for name, (x, y, w, h) in ITEMS.get(level, {}).items():
        out.append((name, x, y, w, h))
    sx, sy = LEVELS[level][5]
    out.append(("player_start", sx, sy, 30, 41))
    return out


def write_level(n, L, extra=()):
    fname = LEVELS[n][0]
    write_tmx(os.path.join(MAPS, fname), L.w, L.h, 16, "town.tsx",
              [("ground", L.ground_cells()), ("overlay", L.overlay_cells())], spots(n) + list(extra))


def main():
    os.makedirs(MAPS, exist_ok=True)
    write_tilesets()
    L, _ = level1()
    write_level(1, L)
    print("maps written to", os.path.relpath(MAPS))


if __name__ == "__main__":
    main()
