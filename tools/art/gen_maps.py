"""Write Brote's maps as Tiled files: the two tile sets (town.tsx, road.tsx) and the seven maps
(level1/3/5/6/7/8.tmx, road.tmx) in assets/maps/, CSV layers, first gid 1, so a cell holds the
game's own tile number.  Each map gets the layers that assets/maps/layers.txt lists for it, in that
order: the list the build numbers the game's layers by.

Each level is laid out by hand below (streets, buildings, rooms, paths); the helpers only know
how a building, a tree or a wall is put together from tiles.  The player's start and the item spots
are marked in each map as the game's level table has them, as `brote-mapcheck --spots` prints them
(build it first: cmake --build build --target brote-mapcheck; BROTE_MAPCHECK names another one).

This generator owns the maps: an edit made to a .tmx by hand or in Tiled is lost at its next run, and
the test `maps_generated` (this script with --check) fails while a committed map differs from what it
makes.

    /usr/bin/python3 tools/art/gen_maps.py            write the tile sets and maps into assets/maps/
    /usr/bin/python3 tools/art/gen_maps.py --check    write them into a scratch folder and name every
                                                      committed file that differs; status 1 if any does
"""
import filecmp
import os
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MAPS = os.path.join(ROOT, "assets", "maps")
OUT = MAPS   # where the files are written: assets/maps/, or a scratch folder for --check
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import gen_tiles  # noqa: E402
import embed_tiled  # noqa: E402

# ---------------------------------------------------------------- the tiles the layouts use, by name


def T(*names):
    """The numbers of the named town tiles: one number for one name, a tuple for several."""
    nums = tuple(gen_tiles.number(n) for n in names)
    return nums[0] if len(nums) == 1 else nums


def TL(*names):
    """The numbers of the named town tiles as a list, for a layout to pick from."""
    return [gen_tiles.number(n) for n in names]


GRASS, FLOWERS, GRASS_DK = T("grass", "grass_flowers", "grass_dark")
SHADE, WALK, WALK_CR, ASPH, COBB = T("paving_shade", "sidewalk", "sidewalk_cracked", "asphalt", "cobbles")
LINE_H, LINE_V, ZEBRA_V, ZEBRA_H, GRAVEL = T(
    "asphalt_line_h", "asphalt_line_v", "zebra_bars_v", "zebra_bars_h", "gravel")
DIRT, DIRT_ST, MANHOLE, STAIN, PLANKS = T("dirt_path", "dirt_stones", "manhole", "asphalt_stain", "planks")
FOREST, FOREST_LV, MUD, ASPH_WORN, PARK_LINE, DIRT_LV = T(
    "forest_floor", "forest_leaves", "mud", "asphalt_worn", "parking_line", "dirt_leaves")
CARPET, CARPET_P, LINO, PARQ = T("carpet", "carpet_pattern", "linoleum", "parquet")
LAB, LAB_CR, LAB_B, GRATE, HAZARD, SLIME, DRAIN, LAB_G = T(
    "lab_tile", "lab_tile_cracked", "lab_tile_blue", "grating", "hazard_floor", "lab_tile_slime",
    "lab_drain", "lab_tile_green")
BLOOD_WALK, BLOOD_ASPH, BLOOD_GRASS, BLOOD_LAB = T(
    "blood_sidewalk", "blood_asphalt", "blood_grass", "blood_lab")
MAT, CONCRETE, LAIR = T("doormat", "concrete", "lair_floor")
EXIT_CITY, EXIT_PAD = T("exit_marker_city", "exit_pad_lab")

WATER, WATER2, BANK_T, BANK_B, BANK_L, BANK_R, REEDS = T(
    "water", "water_ripple", "water_bank_top", "water_bank_bottom", "water_bank_left",
    "water_bank_right", "reeds")
BOULDER, HEDGE, BUSH, BUSH_F, TRUNK_G, TRUNK_F, STUMP = T(
    "boulder", "hedge", "bush", "bush_forest", "tree_trunk_grass", "tree_trunk_forest", "stump")
FENCE_H, FENCE_V, LAMP, BENCH_L, BENCH_R, BIN, HYDRANT = T(
    "fence_wood_h", "fence_wood_v", "lamp_base", "bench_left", "bench_right", "trash_bin",
    "hydrant")
BARRICADE, CONE, CRATE, DRUM, PLANTER = T("barricade", "traffic_cone", "crate", "oil_drum", "tree_planter")
DUMP_L, DUMP_R, TLIGHT, STONE_WALL, MFENCE_H, MFENCE_V = T(
    "dumpster_left", "dumpster_right", "traffic_light_base", "stone_wall", "fence_metal_h",
    "fence_metal_v")
LOG_L, LOG_R, ROCK_G, WOODPILE, CAMPFIRE, PICNIC_L, PICNIC_R, SIGNPOST = T(
    "log_left", "log_right", "rock_grass", "woodpile", "campfire", "picnic_table_left",
    "picnic_table_right", "sign_post")
SANDBAGS, ARMY_CRATE, JERSEY, TIRES, RUBBLE, RUBBLE_LAIR = T(
    "sandbags", "army_crate", "jersey_barrier", "tire_stack", "rubble", "rubble_lair")
UNDER_ROOF = T("under_roof")
FOUNTAIN = T("fountain_tl")   # top-left of a 3x3 block numbered row by row
CAR_RED, CAR_BURNT, CAR_BLUE = T("car_red_0", "car_burnt_0", "car_blue_0")   # 4x2, 4x2, 2x4 blocks
DESK = T("desk_tl", "desk_tr", "desk_bl", "desk_br")
CHAIR, FILING, COOLER, PLANT, COPIER, SHELF, CUBE_H, CUBE_V, SOFA_L, SOFA_R, VENDING, PLANT_LINO = T(
    "office_chair", "filing_cabinet", "water_cooler", "plant_pot", "copier", "bookshelf",
    "cubicle_wall_h", "cubicle_wall_v", "sofa_left", "sofa_right", "vending_machine",
    "plant_pot_lino")
CAPSULE = T("capsule_tl", "capsule_tr", "capsule_bl", "capsule_br")
BENCH_LAB, CONSOLE = T("lab_bench_left", "lab_bench_right"), T("console_left", "console_right")
SERVER, BARREL, CAGE, LOCKER, SPECIMENS, POST = T(
    "server_rack", "hazard_barrel", "cage", "locker", "specimen_shelf", "lab_wall_post")
GLASS = T("glass_wall")
MACHINE = T("lair_machine_left", "lair_machine_right")
TANK, CABLES, LAIR_CONSOLE, LAIR_GLOW = T("mutant_tank", "cable_bundle", "lair_console", "lair_grate_glow")
EXIT_DOOR = T("exit_lintel_left", "exit_lintel", "exit_lintel_right", "exit_jamb_left", "exit_door",
              "exit_jamb_right")

# overlay
# a crown is a 3x3 block numbered row by row from its top-left (the pine's top corners are left empty)
CROWN = {"green": T("crown_green_tl"), "pine": T("crown_pine_t") - 1, "autumn": T("crown_autumn_tl")}
ROOF = {kind: T("roof_%s_tl" % kind) for kind in ("red", "grey", "slate", "wood", "teal")}
CHIMNEY, AC, SKYLIGHT, VENT, WTANK = T("chimney", "ac_unit", "skylight", "roof_vent", "water_tank")
LAMP_POLE, LAMP_HEAD, TLIGHT_HEAD, POLE = T("lamp_pole", "lamp_head", "traffic_light", "pole")
AWNING = T("awning_l", "awning_m", "awning_r")
SHOP_SIGN, CEIL_LAMP, PLANT_TOP, PIPE_H, PIPE_V, PIPE_RED, LAB_LAMP = T(
    "shop_sign", "ceiling_lamp", "plant_leaves", "pipe_h", "pipe_v", "pipe_h_red", "lab_lamp")
LAIR_PIPE, CHAINS, GREEN_LAMP, CABLES_OH, SERVER_TOP = T("lair_pipe", "chains", "green_lamp", "cables_overhead",
                                                         "server_top")
CAPSULE_TOP = T("capsule_top_left", "capsule_top_right")
STREET_SIGN, BANNER, HEDGE_TOP, BUSH_TOP, CROWN_SMALL = T(
    "street_sign", "banner_quarantine", "hedge_top", "bush_top", "crown_small")

# facade families: (upper rows, middle rows, ground-floor plain, door, shop, extra ground-floor tiles)
FACADES = {
    "brick": dict(top=TL("brick_cornice_window", "brick_cornice_window", "brick_cornice"),
                  mid=TL("brick_window", "brick_window", "brick_window_broken", "brick_plain"),
                  base=TL("brick_wall", "brick_wall", "brick_graffiti"), door=T("brick_door"), shop=T("brick_shop")),
    "concrete": dict(top=TL("concrete_cornice_window"),
                     mid=TL("concrete_window", "concrete_window", "concrete_window_broken"),
                     base=TL("concrete_wall", "concrete_wall", "concrete_shutter"), door=T("concrete_door"),
                     shop=T("concrete_shop")),
    "plaster": dict(top=TL("plaster_cornice_window"), mid=TL("plaster_window"),
                    base=TL("plaster_wall", "plaster_window_base"), door=T("plaster_door"),
                    shop=T("plaster_window_base")),
    "log": dict(top=TL("log_wall"), mid=TL("log_window", "log_wall"), base=TL("log_base"), door=T("log_base"),
                shop=T("log_base")),
}
# interior walls: (wall face tiles, cap tile drawn on the overlay one row up)
WALLS = {
    "office": dict(face=TL("office_wall_face", "office_wall_face", "office_wall_face", "office_wall_face_picture",
                           "office_wall_face_board"), cap=T("office_wall_cap")),
    "lab": dict(face=TL("lab_wall_face", "lab_wall_face", "lab_wall_face", "lab_wall_face_monitor",
                        "lab_wall_face_vent", "lab_wall_face_biohazard", "lab_wall_face_pipes"),
                cap=T("lab_wall_cap")),
    "lair": dict(face=TL("lair_wall_face", "lair_wall_face", "lair_wall_face_pipes", "lair_wall_face_glow"),
                 cap=T("lair_wall_cap")),
}


class Level:
    """A level's two layers being laid out, with the drawing helpers of the designs."""

    def __init__(self, w, h, fill, salt):
        self.w, self.h = w, h
        self.g = [[fill] * w for _ in range(h)]
        self.o = [[0] * w for _ in range(h)]
        self.rng = random.Random(salt)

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
                if base + j * 3 + i in gen_tiles.TILES:    # the pine's top corners are empty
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

    def building(self, c0, r0, c1, r1, style, roof, rows=2, doors=(), shops=(), awnings=(), extras=(),
                 low_roof=False):
        """A building: its footprint blocks, the facade shows on the bottom rows, the roof sits on the
        overlay one row higher than the footprint (a walker behind the building is hidden by it).
        A low roof lies on the ground layer but for its top edge, for the big blocks of the city."""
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
        if low_roof:     # move all but the top row of the roof down onto the ground layer; nobody
            for r in range(r0, fr):             # walks behind these blocks, the top row blocks too
                for c in range(c0, c1 + 1):
                    self.G(c, r, self.o[r][c])
                    self.O(c, r, 0)
            for c in range(c0, c1 + 1):
                self.G(c, r0 - 1, self.o[r0 - 1][c])
        for (a, b) in awnings:
            for c in range(a, b + 1):
                self.O(c, r1, AWNING[0] if c == a else (AWNING[2] if c == b else AWNING[1]))

    def exit_frame(self, c, r):
        """The exit's six cells: lintel row r, door row r + 1 with the exit cell at (c, r + 1)."""
        for i, v in enumerate(EXIT_DOOR):
            self.G(c - 1 + i % 3, r + i // 3, v)

    def exit_door(self, c, r, beside=SHADE):
        """The exit with plain ground beside its door row."""
        self.exit_frame(c, r)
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

    def maze(self, c0, r0, rows_text, legend):
        for j, line in enumerate(rows_text):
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
    # --- north street, promenade, canal with its one bridge, south promenade
    L.fill(0, 15, 99, 15, WALK); L.fill(0, 16, 99, 18, ASPH); L.fill(0, 19, 99, 19, WALK)
    for c in range(0, 100, 4):
        L.G(c, 17, LINE_H); L.G(c + 1, 17, LINE_H)
    L.fill(0, 20, 99, 22, WALK)
    L.fill(0, 23, 99, 23, STONE_WALL)
    L.fill(0, 24, 99, 24, BANK_T); L.fill(0, 25, 99, 25, [WATER, WATER, WATER2]); L.fill(0, 26, 99, 26, BANK_B)
    L.fill(0, 27, 99, 28, WALK)
    L.fill(86, 23, 89, 26, PLANKS)                                   # the footbridge
    L.fill(85, 23, 85, 26, STONE_WALL); L.fill(90, 23, 90, 26, STONE_WALL)
    for c in range(4, 84, 10):
        L.lamp(c, 21); L.lamp(c + 5, 28)
    for c in (12, 32, 52, 72):
        L.G(c, 22, BENCH_L); L.G(c + 1, 22, BENCH_R)
    L.sprinkle(0, 15, 99, 19, ASPH, [MANHOLE, STAIN, BLOOD_ASPH], 14)
    L.sprinkle(0, 20, 99, 22, WALK, [BLOOD_WALK, WALK_CR], 6)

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
    L.car(45, 4, "blue")

    # --- the park's hedge maze with the key (key lies at cell 61,7)
    # 7 x 4 rooms of 2 x 2 cells; the key room (3,1) opens only east, the cells below it are solid
    # hedge because a player standing there would touch the key with his head
    rooms_open = set()

    def link(a, b):
        rooms_open.add((a, b)); rooms_open.add((b, a))
    main = [(0, 3), (1, 3), (2, 3), (3, 3), (4, 3), (5, 3), (6, 3), (6, 2), (5, 2), (4, 2), (4, 1), (5, 1),
            (6, 1), (6, 0), (5, 0), (4, 0), (3, 0), (2, 0), (1, 0), (0, 0), (0, 1), (1, 1), (2, 1), (3, 1)]
    for a, b in zip(main, main[1:]):
        link(a, b)
    for a, b in (((1, 1), (1, 2)), ((1, 2), (0, 2)), ((1, 2), (2, 2))):    # a dead end near the goal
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
    L.fill(86, 11, 99, 13, COBB)
    L.exit_door(96, 9)
    L.G(87, 1, BUSH)
    # the square is closed to the street by a hedge: the way in is round the back of the town hall
    L.fill(86, 14, 99, 14, HEDGE)
    L.fill(85, 4, 85, 14, HEDGE)
    L.fill(72, 2, 87, 2, COBB)
    L.lamp(99, 13)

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
    L.fill(0, 41, 21, 49, WALK)
    L.fill(12, 42, 18, 48, COBB)
    L.block(14, 44, FOUNTAIN, 3, 3)
    for c in (2, 19):
        L.G(c, 42, PLANTER); L.O(c, 41, CROWN_SMALL)
    L.G(5, 48, BENCH_L); L.G(6, 48, BENCH_R)
    L.sprinkle(0, 41, 11, 49, WALK, [BLOOD_WALK, WALK_CR], 4)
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


# ================================================================ level 3: the forest
THICKET, THICKET_B, THICKET_C, THICKET_S, THICKET_N, THICKET_W, THICKET_E = T(
    "thicket", "thicket_b", "thicket_c", "thicket_edge_south", "thicket_edge_north", "thicket_edge_west",
    "thicket_edge_east")
WRECK_DEBRIS, CAR_SHADOW, THICKET_RIM = T("wreck_debris", "car_shadow", "thicket_rim")


class Sketch:
    """A rough plan of a level in letters (thicket, floor, trail, water...) carved along hand-placed
    waypoints; it is turned into tiles afterwards."""

    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.k = [[fill] * w for _ in range(h)]

    def get(self, c, r, outside="#"):
        return self.k[r][c] if 0 <= c < self.w and 0 <= r < self.h else outside

    def put(self, c, r, ch):
        if 0 <= c < self.w and 0 <= r < self.h:
            self.k[r][c] = ch

    def rect(self, c0, r0, c1, r1, ch):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.put(c, r, ch)

    def disc(self, c, r, rad, ch, squash=1.0):
        for y in range(r - rad, r + rad + 1):
            for x in range(c - rad - 1, c + rad + 2):
                if ((x - c) ** 2 + ((y - r) / squash) ** 2) <= rad * rad + rad:
                    self.put(x, y, ch)

    def trail(self, pts, width, ch, keep="", over=None):
        """Carve a trail of the given width through the waypoints (straight runs, corner to corner);
        over maps letters the trail crosses to what it leaves there (a river to a bridge)."""
        lo = -(width // 2)
        for (c0, r0), (c1, r1) in zip(pts, pts[1:]):
            steps = max(abs(c1 - c0), abs(r1 - r0))
            for i in range(steps + 1):
                c = c0 + round((c1 - c0) * i / steps) if steps else c0
                r = r0 + round((r1 - r0) * i / steps) if steps else r0
                for dr in range(lo, lo + width):
                    for dc in range(lo, lo + width):
                        old = self.get(c + dc, r + dr)
                        if old not in keep:
                            self.put(c + dc, r + dr, (over or {}).get(old, ch))


def level3():
    L = Level(100, 50, FOREST, 3)
    R = L.rng
    S = Sketch(100, 50, "#")
    # start: the road stub with the wreck, a clearing below it
    S.rect(0, 2, 10, 8, "a")
    S.disc(10, 11, 4, ".")
    # trail A: south along the west edge, then east along the south of the forest
    S.trail([(10, 13), (8, 18), (13, 24), (9, 30), (8, 36), (14, 42), (24, 44), (33, 39), (42, 44), (50, 41)], 3, ",")
    S.disc(8, 36, 3, ".")
    S.disc(24, 44, 3, ".")
    # side trail to the potion glade (potion at cell 69,44)
    S.trail([(50, 41), (58, 46), (66, 44)], 3, ",")
    S.disc(69, 44, 2, ".")
    # trail B: north through the middle of the forest to a fork west of the river
    S.trail([(50, 41), (52, 34), (40, 31), (30, 24), (36, 17), (47, 14), (55, 20), (66, 22), (72, 15), (76, 10)], 3, ",")
    S.disc(40, 31, 3, ".")
    S.disc(36, 17, 3, ".")
    S.disc(66, 22, 3, ".")
    # the key's glade (key at cell 61,7), at the end of a side trail from the middle of trail B
    S.disc(63, 7, 4, ".", 0.9)
    S.trail([(47, 14), (45, 6), (52, 3), (58, 5), (63, 7)], 3, ",")
    # the river from the north edge to the south edge
    S.trail([(83, 0), (83, 10), (81, 18), (80, 28), (81, 38), (80, 49)], 3, "~")
    # trail D: from the fork down along the river to the footbridge in the south
    S.trail([(76, 10), (77, 16), (73, 22), (76, 29), (77, 36), (77, 44)], 3, ",")
    S.disc(73, 22, 2, ".")
    # over the footbridge, then north along the river bank to the ranger station's yard
    S.trail([(77, 44), (83, 44), (83, 22)], 3, ",", over={"~": "="})
    S.rect(84, 21, 85, 23, ".")          # the bank trail enters the yard at its north end only
    S.rect(86, 21, 99, 29, ".")
    S.rect(86, 30, 99, 31, ",")
    S.rect(87, 32, 99, 38, "r")          # the road runs off to the east; no way onto it from the forest
    S.trail([(93, 20), (97, 17)], 2, ".")

    # the plan becomes tiles
    for r in range(50):
        for c in range(100):
            ch = S.k[r][c]
            if ch == "#":
                open_s = S.get(c, r + 1) != "#"
                open_n = S.get(c, r - 1) != "#"
                open_w = S.get(c - 1, r) != "#"
                open_e = S.get(c + 1, r) != "#"
                v = THICKET_S if open_s else THICKET_W if open_w else THICKET_E if open_e \
                    else R.choice([THICKET, THICKET, THICKET_B, THICKET_C])
                if open_n:    # the front trees' leaves rise over the ground north of the thicket
                    L.O(c, r - 1, THICKET_RIM)
            elif ch == ".":
                v = R.choice([FOREST, FOREST, FOREST_LV, FOREST])
            elif ch == ",":
                v = R.choice([DIRT, DIRT, DIRT_LV, DIRT_ST])
            elif ch == "~":
                up, down = S.get(c, r - 1, "~"), S.get(c, r + 1, "~")
                left, right = S.get(c - 1, r, "~"), S.get(c + 1, r, "~")
                v = BANK_T if up not in "~=" else (BANK_B if down not in "~=" else
                                                    BANK_L if left not in "~=" else BANK_R if right not in "~=" else
                                                    R.choice([WATER, WATER, WATER2]))
            elif ch == "a":
                v = ASPH_WORN
            elif ch == "=":
                v = PLANKS
            elif ch == "r":
                v = ASPH
            L.G(c, r, v)
    # road stub with the wreck (drawn at 2,50, 80 x 57): the cells fully under it block
    for c in range(0, 11):
        L.G(c, 2, GRAVEL); L.G(c, 8, GRAVEL)
    L.fill(1, 4, 4, 5, WRECK_DEBRIS)
    L.G(9, 3, BARRICADE); L.G(9, 7, CONE)
    # the road in the south-east with the parked car (drawn at 1560,540, 73 x 53)
    L.fill(87, 32, 99, 32, GRAVEL); L.fill(87, 38, 99, 38, GRAVEL)
    for c in range(88, 100, 4):
        L.G(c, 35, LINE_H); L.G(c + 1, 35, LINE_H)
    L.fill(98, 34, 99, 36, CAR_SHADOW)
    L.G(87, 33, BARRICADE); L.G(87, 37, BARRICADE); L.G(88, 34, CONE)
    # ranger station: log cabin, exit door (its exit cell at 90,30), porch, woodpile
    L.building(86, 24, 96, 29, "log", "wood", 2, doors=(88,))
    L.fill(86, 30, 96, 31, PLANKS)
    L.exit_frame(90, 29)
    L.G(97, 27, WOODPILE); L.G(98, 24, LOG_L); L.G(99, 24, LOG_R)
    # scenery: trees along the open ground, rocks and bushes; never on a trail
    def edge_cell(c, r):
        return S.get(c, r) == "." and any(S.get(c + dc, r + dr) == "#" for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    cands = [(c, r) for r in range(3, 49) for c in range(1, 99) if edge_cell(c, r)]
    R.shuffle(cands)
    placed = []
    for (c, r) in cands:
        if len(placed) >= 70:
            break
        if all(abs(c - a) + abs(r - b) >= 4 for (a, b) in placed) and not (84 <= c and 21 <= r <= 38) \
                and not (58 <= c <= 68 and 3 <= r <= 11) and not (abs(c - 10) < 5 and abs(r - 11) < 4):
            kind = R.choice(["green", "pine", "autumn", "pine"])
            L.tree(c, r, kind, TRUNK_F)
            placed.append((c, r))
    # big trees standing at the forest's front edge, their crowns over the thicket behind them
    front = [(c, r) for r in range(4, 49) for c in range(1, 99)
             if L.g[r][c] == THICKET_S and S.get(c, r + 1) in ".," and S.get(c - 1, r) == "#" and S.get(c + 1, r) == "#"]
    R.shuffle(front)
    edge_trees = []
    for (c, r) in front:
        if len(edge_trees) >= 14:
            break
        if all(abs(c - a) + abs(r - b) >= 7 for (a, b) in edge_trees + placed):
            L.tree(c, r, R.choice(["green", "autumn", "green"]), TRUNK_F)
            edge_trees.append((c, r))
    for (c, r) in cands[:200]:
        if L.g[r][c] in (FOREST, FOREST_LV) and R.random() < .25:
            L.G(c, r, R.choice([BUSH_F, BOULDER, STUMP, BUSH_F]))
    # the key's glade: a camp with a dead fire; the potion's glade: a picnic spot
    L.fill(64, 8, 66, 10, DIRT); L.G(65, 9, CAMPFIRE); L.G(59, 4, WOODPILE); L.G(66, 5, SIGNPOST)
    L.G(70, 46, LOG_L); L.G(71, 46, LOG_R)
    L.G(8, 33, SIGNPOST)
    return L


# ================================================================ level 5: the city
def street_v(L, c0, r0, r1):
    """A street running north-south: sidewalk, four lanes of asphalt with a centre line, sidewalk."""
    L.fill(c0, r0, c0, r1, WALK); L.fill(c0 + 5, r0, c0 + 5, r1, WALK)
    L.fill(c0 + 1, r0, c0 + 4, r1, ASPH)
    for r in range(r0, r1 + 1, 4):
        L.G(c0 + 2, r, LINE_V); L.G(c0 + 2, r + 1, LINE_V)


def street_h(L, r0, c0, c1):
    L.fill(c0, r0, c1, r0, WALK); L.fill(c0, r0 + 5, c1, r0 + 5, WALK)
    L.fill(c0, r0 + 1, c1, r0 + 4, ASPH)
    for c in range(c0, c1 + 1, 4):
        L.G(c, r0 + 2, LINE_H); L.G(c + 1, r0 + 2, LINE_H)


def blockade_v(L, c0, c1, r0, r1, kinds=(JERSEY,)):
    """A barrier across a north-south street (a line of cells across it)."""
    for c in range(c0, c1 + 1):
        for r in range(r0, r1 + 1):
            L.G(c, r, L.pick(list(kinds)))


def city_row(L, c0, c1, r0, r1, seed_styles, shop_every=4, awn=True, low=True):
    """Fill a block with a row of city buildings side by side, facades toward the street below."""
    R = L.rng
    c = c0
    while c <= c1:
        w = min(R.randint(6, 11), c1 - c + 1)
        if c1 - (c + w - 1) < 5:
            w = c1 - c + 1
        a, b = c, c + w - 1
        style, roof = R.choice(seed_styles)
        shops = [x for x in range(a + 1, b, shop_every)]
        door = (a + b) // 2
        extras = []
        fits = {"grey": [AC, SKYLIGHT, WTANK, AC], "slate": [VENT], "red": [CHIMNEY]}.get(roof)
        for _ in range(max(1, w // 4) if fits else 0):
            extras.append((R.randint(1, max(1, w - 2)), R.randint(2, max(2, r1 - r0 - 3)), R.choice(fits)))
        awnings = [(x, x + 1) for x in shops if x + 1 < b and x + 1 != door] if awn and style != "brick" else []
        L.building(a, r0, b, r1, style, roof, 3, doors=(door,), shops=shops + [x + 1 for (x, _) in awnings],
                   awnings=awnings, extras=extras, low_roof=low)
        c = b + 1


def level5():
    L = Level(100, 50, CONCRETE, 5)
    R = L.rng
    styles = [("concrete", "grey"), ("concrete", "grey"), ("plaster", "teal"), ("brick", "slate"), ("concrete", "slate")]
    # blocks of buildings between the streets (facades toward the street below them)
    city_row(L, 0, 5, 1, 41, styles)
    city_row(L, 12, 27, 19, 41, styles)
    city_row(L, 34, 47, 19, 41, styles)
    city_row(L, 54, 66, 19, 41, styles)
    city_row(L, 73, 87, 19, 41, styles)
    city_row(L, 0, 24, 1, 11, styles, low=False)
    city_row(L, 25, 54, 1, 11, styles)
    city_row(L, 67, 75, 6, 11, styles, low=False)
    city_row(L, 80, 93, 1, 11, styles, low=False)
    city_row(L, 94, 99, 1, 18, styles, low=False)
    # the streets: two east-west, five north-south
    street_h(L, 12, 0, 93)
    street_h(L, 42, 0, 99)
    for c0 in (6, 28, 48, 67, 88):
        street_v(L, c0, 12, 47)
    for c0 in (6, 28, 48, 67, 88):       # crossings
        L.fill(c0 + 1, 42, c0 + 4, 42, ZEBRA_H); L.fill(c0 + 1, 47, c0 + 4, 47, ZEBRA_H)
    L.fill(0, 48, 99, 48, WALK); L.fill(0, 49, 99, 49, STONE_WALL)
    L.sprinkle(0, 12, 99, 47, ASPH, [MANHOLE, STAIN, STAIN, BLOOD_ASPH, BLOOD_ASPH], 40)
    L.sprinkle(0, 12, 99, 48, WALK, [BLOOD_WALK, WALK_CR, WALK_CR], 30)
    # barriers that steer the way through town (each reaches from facade to facade, the strips under
    # the eaves included): up the first street, down the second, up the third, down the fourth, up the
    # fifth, then back west along the north street and up the alley to the square with the key
    for (c0, c1, r0, r1, kinds) in ((15, 16, 42, 48, (JERSEY,)), (58, 59, 42, 48, (SANDBAGS, JERSEY)),
                                    (40, 41, 12, 18, (BARRICADE, JERSEY)), (74, 75, 12, 18, (SANDBAGS,))):
        blockade_v(L, c0, c1, r0, r1, kinds)
    L.car(17, 43, "burnt"); L.car(53, 44, "red"); L.car(35, 13, "burnt"); L.car(77, 15, "red")
    # wrecks and clutter in the streets that the player walks around
    L.car(8, 30, "blue"); L.car(30, 20, "blue"); L.car(50, 33, "blue"); L.car(69, 24, "blue"); L.car(90, 28, "blue")
    L.car(21, 44, "red"); L.car(44, 45, "burnt"); L.car(80, 43, "red"); L.car(90, 36, "blue")
    for (c, r) in ((9, 20), (31, 37), (51, 25), (70, 36), (29, 14), (62, 15), (12, 44), (91, 17)):
        L.G(c, r, R.choice([CONE, TIRES, CRATE, DRUM]))
    # the back alley from the north street up to the square
    L.fill(76, 2, 79, 11, ASPH); L.fill(76, 2, 76, 11, WALK); L.fill(79, 2, 79, 11, WALK)
    L.fill(67, 2, 75, 4, COBB)
    L.G(78, 6, DUMP_L); L.G(79, 6, DUMP_R); L.G(77, 9, DRUM); L.G(71, 2, CRATE)
    # the square with the fountain and the key (key at cell 61,7), fenced off from the street below
    L.fill(55, 2, 66, 10, WALK)
    L.block(56, 6, FOUNTAIN, 3, 3)
    for (c, r) in ((64, 5), (57, 3)):
        L.fill(c - 1, r - 1, c + 1, r, FLOWERS)
        L.tree(c, r)
    L.G(63, 9, BENCH_L); L.G(64, 9, BENCH_R)
    L.fill(55, 11, 66, 11, HEDGE)
    L.O(57, 10, HEDGE_TOP); L.O(62, 10, HEDGE_TOP)
    L.fill(55, 0, 79, 0, UNDER_ROOF); L.fill(55, 1, 79, 1, STONE_WALL)
    # the military checkpoint at the east end of town, walled off from the fifth street and open only
    # to the south street; the exit marker (cell 97,22) is where the evacuation trucks wait
    L.fill(94, 19, 99, 41, ASPH)
    for r in range(24, 41, 4):
        L.G(96, r, LINE_V); L.G(96, r + 1, LINE_V)
    L.fill(94, 19, 99, 19, SANDBAGS)
    L.fill(94, 20, 94, 41, SANDBAGS)
    L.fill(95, 42, 99, 48, ASPH); L.fill(95, 48, 99, 48, WALK)
    L.G(99, 45, ARMY_CRATE); L.G(99, 46, ARMY_CRATE)
    L.G(98, 26, ARMY_CRATE); L.G(99, 26, ARMY_CRATE); L.G(99, 33, ARMY_CRATE); L.G(95, 31, TIRES)
    L.G(99, 37, ARMY_CRATE); L.G(95, 28, CRATE)
    L.fill(95, 24, 99, 24, ZEBRA_H)
    L.O(97, 22, EXIT_CITY)
    L.O(95, 24, BANNER); L.O(99, 24, BANNER)
    L.O(95, 19, BANNER); L.O(96, 19, BANNER); L.O(97, 19, BANNER)
    # lamps and traffic lights on the sidewalks
    for c in range(2, 88, 9):
        if L.g[12][c] == WALK:
            L.lamp(c, 17) if L.g[17][c] == WALK else None
    for c in range(4, 100, 9):
        if L.g[48][c] == WALK:
            L.lamp(c, 48)
    for r in range(22, 41, 8):
        for c0 in (6, 28, 48, 67, 88):
            if L.g[r][c0 + 5] == WALK:
                L.lamp(c0 + 5, r)
    for c0 in (6, 28, 48, 67):
        L.traffic_light(c0, 18)
    L.traffic_light(93, 41)
    # street trees in planters
    for c in range(3, 88, 12):
        if L.g[17][c] == WALK:
            L.G(c, 17, PLANTER); L.O(c, 16, CROWN_SMALL)
    return L


# ================================================================ level 6: the office
def hwall(L, c0, c1, r, style, doors=()):
    """A wall running east-west: its face on the ground, its top on the overlay one row up (so a
    walker just north of it is hidden to the knees); door cells stay open."""
    f = WALLS[style]
    for c in range(c0, c1 + 1):
        if c in doors:
            continue
        L.G(c, r, L.pick(f["face"]))
        L.O(c, r - 1, f["cap"])


def vwall(L, c, r0, r1, style, doors=()):
    """A wall running north-south: seen from above it is all top, with its face at the south end."""
    f = WALLS[style]
    for r in range(r0, r1 + 1):
        if r in doors:
            continue
        L.G(c, r, f["cap"] if r < r1 else f["face"][0])


def desk(L, c, r, chair=True):
    L.block(c, r, DESK[0], 2, 2)
    if chair:
        L.G(c + 1, r + 2, CHAIR)


def plant(L, c, r):
    L.G(c, r, PLANT if L.g[r][c] in (CARPET, CARPET_P) else PLANT_LINO)
    L.O(c, r - 1, PLANT_TOP)


def level6():
    L = Level(100, 50, LINO, 6)
    st = "office"
    # outer walls (the back door is in the north wall, far right)
    L.fill(0, 0, 99, 0, WALLS[st]["cap"])
    hwall(L, 0, 99, 1, st)
    L.fill(0, 49, 99, 49, WALLS[st]["cap"])       # the south wall faces away: only its top shows
    for c in range(2, 99, 5):
        L.G(c, 1, T("office_wall_face_window"))   # windows in the north wall
    vwall(L, 0, 1, 48, st); vwall(L, 99, 1, 48, st)
    L.G(0, 49, WALLS[st]["cap"]); L.G(99, 49, WALLS[st]["cap"])
    L.G(0, 1, WALLS[st]["cap"]); L.G(99, 1, WALLS[st]["cap"])

    # ---- band A (rows 2-8): the director's office with the card, executive offices, the rear hall
    L.fill(1, 2, 24, 8, CARPET)
    vwall(L, 25, 2, 8, st)
    L.fill(26, 2, 68, 8, CARPET_P)
    for c in (40, 54):
        vwall(L, c, 2, 8, st)
    vwall(L, 69, 2, 8, st)
    L.fill(70, 2, 98, 8, LINO)
    L.exit_door(92, 1, beside=LINO)
    L.G(92, 3, MAT)
    # the director's desk (card lies at cell 14,3 in front of it), shelves, sofa
    desk(L, 6, 3); L.G(2, 2, SHELF); L.G(3, 2, SHELF); L.G(20, 7, SOFA_L); L.G(21, 7, SOFA_R)
    plant(L, 23, 3); plant(L, 1, 8); L.G(10, 2, SHELF)
    for a in (26, 41, 55):
        desk(L, a + 4, 3); desk(L, a + 9, 3); L.G(a + 1, 2, SHELF)
        plant(L, a + 12, 7)
    # rear hall: lockers of lino, vending machines
    L.G(72, 2, VENDING); L.G(73, 2, VENDING); L.G(75, 2, COOLER); L.G(97, 5, COPIER); L.G(97, 7, FILING)
    hwall(L, 70, 84, 6, st, doors=(78, 79))
    L.fill(70, 7, 84, 8, LINO)
    hwall(L, 0, 99, 9, st, doors=(14, 15, 16, 30, 31, 45, 46, 60, 61, 86, 87, 88))

    # ---- band B (rows 10-18): the corridor along the top, rooms below it
    L.fill(1, 10, 98, 12, LINO)
    hwall(L, 0, 99, 13, st, doors=(6, 7, 20, 21, 38, 39, 58, 59, 80, 81))
    L.fill(1, 14, 98, 18, LINO)
    for c in (10, 30, 50, 70):
        vwall(L, c, 14, 18, st)
    # stairwell (1-9), kitchen (11-29), meeting room (31-49), toilets (51-69), copy room (71-98)
    L.fill(1, 14, 9, 18, CONCRETE)
    L.G(12, 14, VENDING); L.G(13, 14, COOLER); L.G(15, 14, COPIER); L.G(25, 17, VENDING)
    L.fill(31, 14, 49, 18, CARPET)
    for c in range(34, 46, 2):
        L.G(c, 16, DESK[0] if c % 4 == 2 else DESK[1])
        L.G(c, 17, DESK[2] if c % 4 == 2 else DESK[3])
    L.fill(51, 14, 69, 18, LAB)
    for c in (60,):
        vwall(L, c, 14, 16, st)
    L.fill(71, 14, 98, 18, LINO)
    for c in (73, 77, 81):
        L.G(c, 14, COPIER)
    L.G(95, 14, FILING); L.G(96, 14, FILING); L.G(97, 14, FILING)
    for c in range(5, 96, 15):
        plant(L, c, 11) if L.g[11][c] == LINO else None
    hwall(L, 0, 99, 19, st, doors=(3, 4, 5))

    # ---- band C (rows 20-28): open-plan office, low partitions the player winds between
    L.fill(1, 20, 98, 28, CARPET)
    up = True
    for x in range(88, 7, -8):
        # a partition open at the top or at the bottom, alternately, a desk in the middle of each bay
        rows = range(22, 29) if up else range(20, 27)
        for r in rows:
            L.G(x, r, CUBE_V)
        up = not up
        desk(L, x - 5, 23, chair=False)
        L.G(x - 2, 21 if up else 27, CHAIR)
    L.fill(41, 21, 47, 27, CARPET)          # the key (cell 42,24) lies in a clear bay
    L.G(46, 21, CHAIR); L.G(46, 27, PLANT)
    hwall(L, 0, 99, 29, st, doors=(88, 89, 90))

    # ---- band D (rows 30-48): lobby with the barricaded entrance, the corridor east, rooms below
    L.fill(1, 30, 30, 48, CARPET_P)
    L.fill(5, 32, 26, 34, PARQ); L.fill(5, 43, 26, 46, PARQ)
    L.fill(31, 30, 98, 33, LINO)
    hwall(L, 31, 99, 34, st, doors=(40, 41, 62, 63, 84, 85))
    vwall(L, 31, 35, 48, st)
    L.fill(32, 35, 98, 48, CARPET)
    vwall(L, 54, 35, 48, st, doors=(44, 45, 46))
    vwall(L, 76, 35, 48, st)
    # shelves fallen across the corridor: the way on is through the cafeteria and the offices
    for r in range(30, 34):
        L.G(56, r, SHELF if r % 2 else FILING); L.G(57, r, FILING if r % 2 else SHELF)
    L.O(56, 29, CEIL_LAMP)
    # lobby: reception counter, sofas, plants; the glass entrance is blocked with furniture
    for c in (8, 10, 12, 14):                     # reception counter
        desk(L, c, 39, chair=False)
    L.G(11, 41, CHAIR); L.G(14, 41, CHAIR)
    L.G(3, 36, SOFA_L); L.G(4, 36, SOFA_R); L.G(3, 41, SOFA_L); L.G(4, 41, SOFA_R)
    plant(L, 2, 31); plant(L, 28, 31); plant(L, 28, 47); plant(L, 2, 47); plant(L, 8, 36); plant(L, 26, 42)
    for c in range(14, 26):
        L.G(c, 48, SHELF)
    L.G(19, 47, SOFA_L); L.G(20, 47, SOFA_R)
    L.G(24, 38, CHAIR); L.G(27, 38, CHAIR)
    # cafeteria, offices, archive below the corridor
    for r in (37, 41, 45):
        for c in (34, 40, 46):
            desk(L, c, r, chair=True)
    for r in (37, 42):
        for c in (57, 63, 69):
            desk(L, c, r)
    for c in range(78, 98, 3):
        for r in (36, 40, 44):
            L.G(c, r, SHELF); L.G(c + 1, r, SHELF)
    # lights along the corridors
    for c in range(3, 98, 6):
        L.O(c, 10, CEIL_LAMP) if L.o[10][c] == 0 else None
        L.O(c, 31, CEIL_LAMP) if c > 31 and L.o[31][c] == 0 else None
    return L


# ================================================================ level 7: the secret lab
def glass(L, c0, r0, c1, r1):
    """Glass partition cells: they stop walkers and zombies, bullets fly through."""
    L.fill(c0, r0, c1, r1, GLASS)


def capsule(L, c, r):
    L.block(c, r, CAPSULE[0], 2, 2)
    L.O(c, r - 1, CAPSULE_TOP[0]); L.O(c + 1, r - 1, CAPSULE_TOP[1])


def level7():
    L = Level(100, 50, LAB, 7)
    st = "lab"
    L.fill(0, 0, 99, 0, WALLS[st]["cap"])
    hwall(L, 0, 99, 1, st)
    L.fill(0, 49, 99, 49, WALLS[st]["cap"])
    vwall(L, 0, 1, 48, st); vwall(L, 99, 1, 48, st)
    L.G(0, 1, WALLS[st]["cap"]); L.G(99, 1, WALLS[st]["cap"])
    L.sprinkle(1, 2, 98, 48, LAB, [LAB_CR, LAB_CR, BLOOD_LAB, SLIME, DRAIN], 90)
    # the five wings are split by walls, each open at one end only: up the first, down the second...
    vwall(L, 20, 6, 48, st); vwall(L, 40, 2, 43, st); vwall(L, 60, 6, 48, st); vwall(L, 80, 2, 43, st)
    for c in (20, 60):
        for r in range(10, 46, 9):
            L.fill(c, r, c, r + 3, GLASS)          # windows between the wings
    for c in (40, 80):
        for r in range(5, 40, 9):
            L.fill(c, r, c, r + 3, GLASS)

    # wing 1 (cols 1-19): decontamination at the start, glass screens to wind through, the guard room
    L.fill(1, 41, 19, 41, HAZARD)
    L.fill(5, 43, 15, 48, LAB_B)
    for c in (1, 2, 3):
        L.G(c, 41, LOCKER); L.G(c, 45, LOCKER)
    L.G(18, 46, BARREL); L.G(19, 44, BARREL)
    glass(L, 1, 38, 14, 38)
    glass(L, 6, 29, 19, 29)
    glass(L, 1, 20, 14, 20)
    glass(L, 6, 11, 19, 11)
    L.block(3, 33, BENCH_LAB[0], 2, 1); L.block(14, 33, BENCH_LAB[0], 2, 1); L.G(9, 25, CONSOLE[0]); L.G(10, 25, CONSOLE[1])
    L.G(3, 15, SERVER); L.G(4, 15, SERVER); L.G(17, 15, SPECIMENS)
    L.fill(5, 5, 16, 9, LAB_B)                   # guard room; the card lies at cell 14,3
    L.G(2, 2, LOCKER); L.G(3, 2, LOCKER); L.block(7, 3, CONSOLE[0], 2, 1); L.G(18, 2, SERVER)

    # wing 2 (cols 21-39): the specimen hall, rows of tanks
    for r in (5, 13, 21, 29, 37):
        capsule(L, 23, r); capsule(L, 36, r)
    for r in (9, 17, 25, 33):
        L.block(26, r, BENCH_LAB[0], 2, 1); L.block(33, r, BENCH_LAB[0], 2, 1)
    glass(L, 26, 41, 39, 41)
    L.fill(21, 44, 39, 48, GRATE)

    # wing 3 (cols 41-59): the server room, racks in rows with the gap at alternate ends
    L.fill(41, 2, 59, 48, GRATE)
    for i, r in enumerate(range(40, 5, -6)):
        if i % 2 == 0:
            L.fill(41, r, 54, r, SERVER)
            for c in range(41, 55):
                L.O(c, r - 1, SERVER_TOP)
        else:
            L.fill(46, r, 59, r, SERVER)
            for c in range(46, 60):
                L.O(c, r - 1, SERVER_TOP)

    # wing 4 (cols 61-79): containment cells behind glass on both sides, the potion (cell 69,40)
    L.fill(66, 2, 74, 48, LAB_G)
    for r in range(8, 40, 6):
        glass(L, 65, r, 65, r + 4); glass(L, 75, r, 75, r + 4)
        L.G(62, r + 2, CAGE); L.G(78, r + 2, CAGE); L.G(63, r + 4, SLIME); L.G(77, r, SLIME)
        hwall(L, 61, 65, r + 5, st); hwall(L, 75, 79, r + 5, st)
    glass(L, 66, 20, 71, 20)
    glass(L, 69, 30, 74, 30)
    L.G(62, 46, SPECIMENS); L.G(63, 46, BARREL); L.G(78, 46, BARREL)

    # wing 5 (cols 81-98): the last hall and the lift with its two glowing pads at cells 95,4 and 95,5
    glass(L, 81, 36, 92, 36)
    glass(L, 87, 27, 98, 27)
    glass(L, 81, 18, 92, 18)
    for r in (31, 40):
        capsule(L, 95, r)
    L.block(84, 22, CONSOLE[0], 2, 1); L.block(94, 13, BENCH_LAB[0], 2, 1)
    L.fill(90, 6, 97, 8, LAB_B)
    hwall(L, 88, 98, 10, st, doors=(90, 91, 92))
    vwall(L, 88, 2, 10, st)
    L.fill(94, 3, 96, 6, HAZARD)
    L.G(95, 4, LAB_B); L.G(95, 5, LAB_B)
    L.O(95, 4, EXIT_PAD); L.O(95, 5, EXIT_PAD)
    L.G(98, 2, SERVER)
    # pipes and lamps under the ceiling
    for c in range(1, 99):
        if L.o[2][c] == 0 and c not in (20, 40, 60, 80):
            L.O(c, 2, PIPE_H if c % 9 else PIPE_RED)
    for r in range(12, 46, 11):
        for c in range(3, 99, 10):
            if L.o[r][c] == 0:
                L.O(c, r, LAB_LAMP)
    for c in (22, 38, 42, 58, 82):              # risers along the wing walls
        for r in range(3, 47):
            if L.o[r][c] == 0 and L.g[r][c] not in (GLASS,):
                L.O(c, r, PIPE_V)
    for c in range(21, 40):                      # cable trays over the specimen hall
        if L.o[24][c] == 0:
            L.O(c, 24, CABLES_OH)
    return L


# ================================================================ level 8: the lair
def level8():
    """30 x 17: the player's side on the left with machines to hide behind and the launcher, a low
    glass barrier, and the mutant's open floor on the right (x 288 on, every row: it roams there)."""
    L = Level(30, 17, LAIR, 8)
    st = "lair"
    # back wall of the player's side; cell (0,0) stays floor for the mutant's probe after a shot
    L.fill(1, 0, 17, 0, WALLS[st]["cap"])
    hwall(L, 0, 17, 1, st)
    L.G(0, 1, WALLS[st]["cap"])
    vwall(L, 0, 2, 15, st)
    L.G(0, 15, WALLS[st]["cap"]); L.G(0, 16, WALLS[st]["cap"])
    L.O(0, 0, WALLS[st]["cap"])
    # the glass barrier: rockets and the mutant's shots fly through, walkers stop
    for r in range(3, 17):
        if r not in (7, 8, 13, 14):
            L.G(17, r, GLASS)
    # machinery along the back and left walls; two tanks to take cover behind; columns 10-16 stay an
    # open lane to dodge the mutant's shots up and down while aiming
    L.block(1, 2, MACHINE[0], 2, 1); L.block(12, 2, MACHINE[0], 2, 1); L.G(1, 8, LAIR_CONSOLE)
    L.G(1, 11, RUBBLE_LAIR); L.G(2, 12, RUBBLE_LAIR); L.G(4, 14, LAIR_GLOW); L.G(3, 2, CABLES)
    L.G(8, 10, TANK); L.G(8, 14, TANK)
    # the mutant's floor: the platform where its capsule stood, slime, a drain; all of it walkable
    L.fill(22, 4, 28, 11, HAZARD)
    L.fill(23, 5, 27, 10, GRATE)
    # pipes, chains and green lamps under the ceiling
    for c in range(1, 17):
        L.O(c, 2, LAIR_PIPE)
    for (c, r) in ((20, 0), (24, 0), (28, 0), (5, 3), (13, 7)):
        L.O(c, r, CHAINS)
    for (c, r) in ((18, 1), (22, 1), (26, 1), (4, 7), (12, 12)):
        L.O(c, r, GREEN_LAMP)
    return L


# ================================================================ the road (levels 2 and 4)
def R(*names):
    """The numbers of the named road tiles: one number for one name, a tuple for several."""
    nums = tuple(gen_tiles.road_number(n) for n in names)
    return nums[0] if len(nums) == 1 else nums


R_SKY_T, R_SKY_B, R_FENCE, R_SIGN, R_WALL, R_BASE, R_BASE_POST = R(
    "skyline_top", "skyline_bottom", "fence_top", "fence_sign", "wall", "wall_base", "wall_base_post")
R_POST_FENCE, R_POST_WALL, R_LAMPS = R("post_fence", "post_wall", "lamp_heads")
R_ROAD, R_LANE, R_MANHOLE, R_CRACK = R("road", "road_lane_mark", "road_manhole", "road_crack")


def road_rows_0_14():
    """Rows 0-8 of the road's first 15 columns, spelt in one letter a tile so the rows line up."""
    F, P, S, W, Q, B, E = R_FENCE, R_POST_FENCE, R_SIGN, R_WALL, R_POST_WALL, R_BASE, R_BASE_POST
    A, L, K = R_ROAD, R_LANE, R_CRACK
    return [
        [R_SKY_T] * 15,
        [R_SKY_B] * 15,
        [P, F, F, F, S, F, F, F, P, F, F, F, F, F, P],
        [Q, W, W, W, W, W, W, W, Q, W, W, W, W, W, Q],
        [E, B, B, B, B, B, B, B, B, B, B, B, B, B, E],
        [A] * 15,
        [L, A, A, A, L, A, A, A, L, A, A, A, L, A, A],
        [A, A, A, K, A, A, A, A, A, A, A, A, A, A, A],
        [A] * 15,
    ]


def road():
    """The side view of the road, 45 x 13 cells of 32 px: skyline (rows 0-1), a wall with a fence and
    lamp posts (rows 2-4), four rows of road (5-8); rows 9-12 are never drawn.  Columns 30-44 repeat
    columns 0-14 so the road can jump back by 35 columns without a seam; columns 15-29 have no posts."""
    g = [[R_ROAD] * 45 for _ in range(13)]
    first = road_rows_0_14()
    for r in range(9):
        for c in range(15):
            g[r][c] = g[r][c + 30] = first[r][c]
        for c in range(15, 30):
            g[r][c] = {0: R_SKY_T, 1: R_SKY_B, 2: R_FENCE, 3: R_WALL, 4: R_BASE}.get(r, R_ROAD)
    for c in (16, 20, 24, 27):
        g[6][c] = R_LANE
    g[7][22] = R_MANHOLE
    lamps = [[0] * 45 for _ in range(13)]
    for c in (0, 8, 14, 30, 38, 44):
        lamps[1][c] = R_LAMPS
    return g, lamps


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
    with open(os.path.join(OUT, "town.tsx"), "w") as f:
        f.write(tileset_xml("town", "../images/tiles_town.png", 1280, 96, 16, 80, 480, "343434", t))
    r = {n: [("name", name)] for n, name in road.items()}
    with open(os.path.join(OUT, "road.tsx"), "w") as f:
        f.write(tileset_xml("road", "../images/tiles_road.png", 544, 64, 32, 17, 34, "00ff00", r))


def table_spots():
    """{level: [(name, x, y, w, h)]}: the items and the player's start as the level table places them."""
    tool = os.environ.get("BROTE_MAPCHECK", os.path.join(ROOT, "build", "brote-mapcheck"))
    if not os.access(tool, os.X_OK):
        sys.exit("gen_maps: no %s: build it first (cmake --build build --target brote-mapcheck), or name one "
                 "with BROTE_MAPCHECK" % tool)
    out = subprocess.run([tool, "--spots"], check=True, capture_output=True, text=True).stdout
    spots = {}
    for line in out.splitlines():
        _, n, name, x, y, w, h = line.split()
        spots.setdefault(int(n), []).append((name, int(x), int(y), int(w), int(h)))
    return spots


def listed_layers():
    """{map file: [layer name]}: the layers the game numbers, in the order of the list of layers."""
    try:
        listed = embed_tiled.read_layer_list(MAPS)
    except embed_tiled.Refusal as e:
        sys.exit("gen_maps: %s" % e)
    out = {}
    for layer in listed:
        out.setdefault(layer.file, []).append(layer.name)
    return out


LISTED = listed_layers()


def write_tmx(path, w, h, tile, tileset, cells, objects=()):
    """Write an orthogonal TMX map with the listed layers: cells is {layer name: cells}, objects
    [(name, x, y, w, h)]."""
    names = LISTED.get(os.path.basename(path), [])
    if sorted(names) != sorted(cells):
        sys.exit("gen_maps: %s lists the layers %s for %s, this generator makes %s" %
                 (embed_tiled.LAYER_LIST, names, os.path.basename(path), sorted(cells)))
    layers = [(name, cells[name]) for name in names]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
           'nextobjectid="%d">' % (w, h, tile, tile, len(layers) + 2, len(objects) + 1),
           ' <tileset firstgid="1" source="%s"/>' % tileset]
    for i, (name, layer_cells) in enumerate(layers):
        assert len(layer_cells) == w * h, (path, name, len(layer_cells))
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (i + 1, name, w, h))
        out.append('  <data encoding="csv">')
        rows = []
        for r in range(h):
            rows.append(",".join(str(v) for v in layer_cells[r * w:(r + 1) * w]))
        out.append(",\n".join(rows))
        out.append('</data>')
        out.append(' </layer>')
    if objects:
        out.append(' <objectgroup id="%d" name="spots">' % (len(layers) + 1))
        for i, (name, x, y, ow, oh) in enumerate(objects):
            out.append('  <object id="%d" name="%s" x="%d" y="%d" width="%d" height="%d"/>' % (i + 1, name, x, y, ow, oh))
        out.append(' </objectgroup>')
    out.append('</map>')
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")
    return os.path.basename(path)


def write_level(n, L, spots, extra=()):
    return write_tmx(os.path.join(OUT, "level%d.tmx" % n), L.w, L.h, 16, "town.tsx",
              {"ground": L.ground_cells(), "overlay": L.overlay_cells()}, spots[n] + list(extra))


def main():
    global OUT
    if sys.argv[1:] == ["--check"]:
        OUT = tempfile.mkdtemp(prefix="brote-maps-")
        try:
            written = write_all()
            differ = [name for name in sorted(written | {"town.tsx", "road.tsx"})
                      if not filecmp.cmp(os.path.join(OUT, name), os.path.join(MAPS, name), shallow=False)]
        finally:
            shutil.rmtree(OUT, ignore_errors=True)
        for name in differ:
            print("gen_maps: assets/maps/%s differs from what tools/art/gen_maps.py makes with the level table's "
                  "spots: run the generator (a change made in Tiled belongs in the generator, which owns the maps)"
                  % name)
        if not differ:
            print("gen_maps: the %d committed maps and tile sets are what the generator makes" % (len(written) + 2))
        return 1 if differ else 0
    if sys.argv[1:]:
        sys.exit("usage: gen_maps.py [--check]")
    write_all()
    print("maps written to", os.path.relpath(MAPS))
    return 0


def write_all():
    """Write the tile sets and every map into OUT; the names of the maps written."""
    spots = table_spots()
    os.makedirs(OUT, exist_ok=True)
    write_tilesets()
    L, _ = level1()
    written = {write_level(1, L, spots),
               write_level(3, level3(), spots),
               write_level(5, level5(), spots),
               write_level(6, level6(), spots),
               write_level(7, level7(), spots),
               write_level(8, level8(), spots)}
    g, lamps = road()
    written.add(write_tmx(os.path.join(OUT, "road.tmx"), 45, 13, 32, "road.tsx",
                          {"road": [v for row in g for v in row], "lamps": [v for row in lamps for v in row]}))
    if set(LISTED) - written:
        sys.exit("gen_maps: %s lists maps this generator does not make: %s" %
                 (embed_tiled.LAYER_LIST, sorted(set(LISTED) - written)))
    return written


if __name__ == "__main__":
    sys.exit(main())
