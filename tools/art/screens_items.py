"""Small item pictures of Brote: menu arrow, bullet, rocket, launcher, key, card, potion, thought bubble, cars.

The tiny ones are drawn as character maps (one letter per pixel); the larger ones with shapes and an outline pass.
"""
from PIL import Image, ImageDraw
import palette as P
from screens_common import new_picture, save, rng, mix

KEY_G = P.KEY_GREEN
KEY_W = P.KEY_WHITE

# extra shades for materials the shared palette lacks (gold, glow, car paint)
GOLD_HI = (255, 236, 150)
GOLD = (236, 184, 52)
GOLD_MID = (196, 134, 36)
GOLD_DARK = (128, 78, 24)
GLOW = (255, 246, 190)
FLAME = (255, 200, 60)
CAR_HI = (236, 96, 84)
CAR = (190, 44, 44)
CAR_MID = (142, 28, 36)
CAR_DARK = (88, 16, 28)
GLASS_HI = (180, 220, 236)
GLASS = (92, 140, 170)
GLASS_DARK = (40, 62, 92)
TYRE = (30, 28, 34)
CHROME = (200, 204, 214)
BURNT = (52, 40, 40)
BURNT_MID = (84, 62, 56)
RUST = (120, 64, 36)


def from_map(img, rows, colours, at=(0, 0)):
    """Paint a character map onto img; '.' (and space) leave the pixel alone."""
    px = img.load()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch not in ". ":
                px[at[0] + x, at[1] + y] = colours[ch]


def outline_pass(img, key, colour=P.OUTLINE, diagonal=False):
    """Turn every key pixel that touches a drawn pixel into the outline colour (hard pixel outline)."""
    w, h = img.size
    src = img.copy().load()
    px = img.load()
    nbrs = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diagonal:
        nbrs += [(1, 1), (-1, -1), (1, -1), (-1, 1)]
    for y in range(h):
        for x in range(w):
            if src[x, y] != key:
                continue
            for dx, dy in nbrs:
                xx, yy = x + dx, y + dy
                if 0 <= xx < w and 0 <= yy < h and src[xx, yy] != key and src[xx, yy] != colour:
                    px[x, y] = colour
                    break


def menu_marker():
    """A small blood-red arrow pointing right, lit from the top-left."""
    img = new_picture("menu_marker")
    rows = [
        "......oo......",
        "......oHo.....",
        "......oRHo....",
        "oooooooRRHo...",
        "oHHHHHHRRRHo..",
        "oRRRRRRRRRRRo.",
        "oMMMMMMMRRMo..",
        "ooooooooMMo...",
        "......oMMo....",
        "......oMo.....",
        "......oo......",
    ]
    from_map(img, rows, {"o": P.OUTLINE, "H": P.RED_BRIGHT, "R": P.RED, "M": P.BLOOD})
    return img


def bullet():
    """A hot round slug: orange rim, yellow core."""
    img = new_picture("bullet")
    rows = [
        ".OYO.",
        "OYLYO",
        "YLLLY",
        "OYLYO",
        ".OYO.",
    ]
    from_map(img, rows, {"O": P.ORANGE, "Y": P.YELLOW, "L": GLOW})
    return img


def rocket():
    """A rocket flying right: olive body, red warhead, fins and a short flame at the tail."""
    img = new_picture("rocket")
    rows = [
        "................",
        "...ooo..........",
        "...oFFo.........",
        "..oooFooooooo...",
        "ELoHHHHHHHHoRo..",
        "LYoMMMMMMMMMoRRo",
        "ELoDDDDDDDDoRo..",
        "..oooFooooooo...",
        "...oFFo.........",
        "...ooo..........",
        "................",
    ]
    from_map(img, rows, {"o": P.OUTLINE, "H": P.GREY_LIGHT, "M": P.GREY_MID, "D": P.GREY,
                         "F": P.OLIVE, "R": P.RED, "E": P.ORANGE, "L": P.YELLOW, "Y": GLOW})
    # the warhead: a red cone, lit on top
    px = img.load()
    px[12, 4], px[13, 5], px[14, 5] = P.RED_BRIGHT, P.RED, P.BLOOD
    px[12, 5] = P.RED_BRIGHT
    px[12, 6] = P.BLOOD
    return img


def launcher():
    """A rocket launcher lying on the ground seen from above: olive tube, grips, sight, a warhead in the muzzle."""
    img = new_picture("launcher")
    d = ImageDraw.Draw(img)
    # tube, shaded as a cylinder lit from the left
    shades = [P.YELLOW_DARK, P.YELLOW_DARK, P.OLIVE, P.OLIVE, P.OLIVE, (60, 54, 26), (60, 54, 26)]
    for i, c in enumerate(shades):
        d.line((8 + i, 4, 8 + i, 25), fill=c)
    # flared muzzle at the top, rear cone at the bottom
    for i, c in enumerate([P.GREY_LIGHT, P.GREY_MID, P.GREY_MID, P.GREY, P.GREY, P.GREY, P.SLATE, P.SLATE, P.SLATE]):
        d.line((7 + i, 1, 7 + i, 4), fill=c)
    for i, c in enumerate([P.GREY_MID, P.GREY, P.GREY, P.GREY, P.SLATE, P.SLATE, P.SLATE]):
        d.line((8 + i, 23, 8 + i, 26), fill=c)
    d.line((9, 2, 13, 2), fill=P.RED)          # the warhead peeking out of the muzzle
    d.point((10, 2), fill=P.RED_BRIGHT)
    d.line((8, 22, 14, 22), fill=P.YELLOW)     # yellow warning band
    d.line((8, 21, 14, 21), fill=P.OUTLINE)
    d.line((8, 12, 14, 12), fill=(60, 54, 26))  # tube joint
    # front grip and trigger grip on the right side
    d.polygon([(15, 7), (18, 7), (20, 10), (17, 10)], fill=P.BROWN)
    d.line((15, 7, 18, 7), fill=P.BROWN_LIGHT)
    d.polygon([(15, 15), (18, 15), (21, 19), (18, 19)], fill=P.BROWN)
    d.line((15, 15, 18, 15), fill=P.BROWN_LIGHT)
    d.line((15, 17, 16, 18), fill=P.SLATE)      # trigger guard
    # sight box on the left side
    d.rectangle((5, 8, 7, 14), fill=P.GREY)
    d.line((5, 8, 7, 8), fill=P.GREY_LIGHT)
    d.point((6, 9), fill=P.SKY)
    outline_pass(img, KEY_G)
    return img


def key():
    """A golden key lying flat: round bow on the left, shaft and bit to the right."""
    img = new_picture("key")
    rows = [
        "................",
        "................",
        "................",
        "..ooooo.........",
        ".oHHHYYo........",
        "oHHYYYYDo.......",
        "oHYoooYDoooooooo",
        "oHYo.oYDHHHHHHYo",
        "oYYo.oYDYYYYYYDo",
        "oYDoooDDDDDDDDDo",
        ".oDDDDDDoooDDoDo",
        "..oDDDDo..oDDoDo",
        "...oooo...oooooo",
        "................",
        "................",
        "................",
    ]
    from_map(img, rows, {"o": GOLD_DARK, "H": GOLD_HI, "Y": GOLD, "D": GOLD_MID})
    # darker outline where the key meets the ground, keeps it readable on light tiles
    px = img.load()
    for y in range(16):
        for x in range(16):
            if px[x, y] == GOLD_DARK and (y >= 9 or x <= 1):
                px[x, y] = P.OUTLINE
    return img


def card():
    """An access card: blue header, photo, text lines and a gold chip."""
    img = new_picture("card")
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, 25, 17), radius=2, fill=P.OUTLINE)
    d.rounded_rectangle((1, 1, 24, 16), radius=1, fill=P.SKY_LIGHT)
    d.rectangle((1, 1, 24, 4), fill=P.BLUE)
    d.line((2, 1, 23, 1), fill=P.SKY)
    d.line((17, 2, 22, 2), fill=P.SKY_LIGHT)    # issuer's mark in the header
    d.line((17, 3, 20, 3), fill=P.SKY_LIGHT)
    d.rectangle((3, 6, 9, 14), fill=P.GREY_LIGHT)  # photo: a face
    d.rectangle((5, 7, 7, 10), fill=P.SKIN)
    d.point((5, 7), fill=P.BROWN)
    d.line((5, 7, 7, 7), fill=P.BROWN_DARK)
    d.rectangle((4, 11, 8, 14), fill=P.DEEP_BLUE)
    d.line((11, 7, 21, 7), fill=P.GREY)          # text lines
    d.line((11, 9, 18, 9), fill=P.GREY_MID)
    d.rectangle((11, 11, 15, 14), fill=GOLD)      # chip
    d.line((11, 11, 15, 11), fill=GOLD_HI)
    d.point((13, 12), fill=GOLD_DARK)
    d.point((13, 13), fill=GOLD_DARK)
    d.line((17, 13, 22, 13), fill=P.RED)         # red access stripe
    d.line((2, 16, 24, 16), fill=P.GREY_MID)     # shade at the bottom edge
    d.line((24, 2, 24, 16), fill=P.GREY_MID)
    return img


def potion():
    """A round flask with a cork and glowing red liquid."""
    img = new_picture("potion")
    rows = [
        "....oooooo....",
        "....oBBCCo....",
        "....oooooo....",
        ".....oGGo.....",
        ".....oGSo.....",
        "....oGGGSo....",
        "..ooGGGGGSoo..",
        ".oGWGGGGGGGSo.",
        "oGWRRRRRRRRRSo",
        "oGWLLRRRRRRRSo",
        "oGLLRRRRRRRMSo",
        "oGLRRRRRRRMMSo",
        "oSRRRRRRRMMMSo",
        ".oSMRRRRMMMSo.",
        "..ooSSSSSSoo..",
        "....oooooo....",
    ]
    from_map(img, rows, {"o": P.OUTLINE, "B": P.BROWN_LIGHT, "C": P.BROWN, "G": P.GREY_LIGHT,
                         "S": P.GREY, "W": P.WHITE_ISH, "R": P.RED_BRIGHT, "L": (255, 178, 170),
                         "M": P.RED})
    return img


def speech_bubble():
    """A white thought bubble; the item icon is drawn in its middle, the small circles lead down to the head."""
    img = new_picture("speech_bubble")
    d = ImageDraw.Draw(img)
    body = [(8, 5, 92, 38), (14, 1, 44, 20), (36, 0, 66, 16), (58, 1, 88, 20), (3, 12, 26, 33),
            (74, 12, 97, 33), (16, 22, 46, 39), (44, 24, 70, 40), (64, 22, 86, 38)]
    tail = [(56, 40, 64, 46), (51, 45, 56, 49)]
    for e in body + tail:
        d.ellipse(e, fill=P.OUTLINE)
    for (x0, y0, x1, y1) in body + tail:
        d.ellipse((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=P.GREY_LIGHT)
    for (x0, y0, x1, y1) in body + tail:
        d.ellipse((x0 + 1, y0 + 1, x1 - 3, y1 - 3), fill=P.WHITE_ISH)
    # two small highlights on the upper bumps
    d.arc((17, 4, 37, 16), 200, 260, fill=(252, 252, 252))
    d.arc((40, 3, 60, 13), 200, 260, fill=(252, 252, 252))
    return img


def _car_body(d, ox, oy, paint, glass, wrecked=False, r=None):
    """The player's hatchback seen from above, nose to the right; ox, oy is the top-left of its 71x49 box."""
    hi, base, mid, dark = paint
    ghi, gbase, gdark = glass
    # tyres peeking out under the body on both sides
    for tx in (9, 51):
        d.rounded_rectangle((ox + tx, oy + 1, ox + tx + 12, oy + 8), radius=2, fill=TYRE)
        d.rounded_rectangle((ox + tx, oy + 38, ox + tx + 12, oy + 48), radius=3, fill=TYRE)
    # body: the top face, and the side face below it (three-quarter view from the front-left above)
    d.rounded_rectangle((ox + 1, oy + 4, ox + 69, oy + 42), radius=8, fill=base)
    d.rounded_rectangle((ox + 1, oy + 30, ox + 69, oy + 44), radius=6, fill=mid)
    for tx in (9, 51):  # wheel arches cut into the side, the near tyres show below them
        d.rounded_rectangle((ox + tx - 1, oy + 38, ox + tx + 13, oy + 46), radius=4, fill=dark)
        d.rounded_rectangle((ox + tx + 1, oy + 40, ox + tx + 11, oy + 48), radius=3, fill=TYRE)
        d.line((ox + tx + 3, oy + 46, ox + tx + 9, oy + 46), fill=P.SLATE)
        d.rectangle((ox + tx + 5, oy + 43, ox + tx + 7, oy + 44), fill=P.GREY_MID)
    d.line((ox + 6, oy + 31, ox + 64, oy + 31), fill=hi)            # crease between top and side
    d.line((ox + 8, oy + 43, ox + 62, oy + 43), fill=dark)
    d.rounded_rectangle((ox + 3, oy + 5, ox + 67, oy + 12), radius=5, fill=hi)   # sunlit upper edge
    d.rounded_rectangle((ox + 3, oy + 8, ox + 67, oy + 29), radius=5, fill=base)
    # bonnet at the front (right), boot at the back (left)
    d.line((ox + 52, oy + 9, ox + 52, oy + 28), fill=mid)
    d.line((ox + 12, oy + 9, ox + 12, oy + 28), fill=mid)
    # cabin: roof with windscreen, rear window and side windows
    d.rounded_rectangle((ox + 15, oy + 8, ox + 50, oy + 29), radius=4, fill=dark)
    d.polygon([(ox + 40, oy + 10), (ox + 49, oy + 12), (ox + 49, oy + 26), (ox + 40, oy + 28)], fill=gbase)
    d.polygon([(ox + 16, oy + 12), (ox + 21, oy + 10), (ox + 21, oy + 28), (ox + 16, oy + 26)], fill=gbase)
    d.rounded_rectangle((ox + 22, oy + 10, ox + 39, oy + 28), radius=2, fill=base)   # roof
    d.line((ox + 23, oy + 11, ox + 38, oy + 11), fill=hi)
    d.line((ox + 22, oy + 28, ox + 39, oy + 28), fill=mid)
    d.line((ox + 41, oy + 11, ox + 44, oy + 11), fill=ghi)
    d.line((ox + 42, oy + 13, ox + 47, oy + 13), fill=ghi)
    d.line((ox + 45, oy + 26, ox + 48, oy + 26), fill=gdark)
    d.line((ox + 17, oy + 25, ox + 20, oy + 26), fill=gdark)
    # side windows on the near (lower) side
    d.polygon([(ox + 18, oy + 32), (ox + 46, oy + 32), (ox + 44, oy + 36), (ox + 20, oy + 36)], fill=gbase)
    d.line((ox + 32, oy + 32, ox + 32, oy + 36), fill=dark)
    d.line((ox + 20, oy + 33, ox + 30, oy + 33), fill=ghi)
    d.line((ox + 34, oy + 33, ox + 43, oy + 33), fill=ghi)
    d.line((ox + 33, oy + 38, ox + 36, oy + 38), fill=dark)        # door handle
    d.line((ox + 15, oy + 37, ox + 15, oy + 42), fill=dark)        # door seam
    # lights: headlights at the front, tail lights at the back, bumpers
    d.rectangle((ox + 66, oy + 9, ox + 68, oy + 13), fill=GLOW)
    d.rectangle((ox + 66, oy + 33, ox + 68, oy + 37), fill=GLOW)
    d.rectangle((ox + 2, oy + 9, ox + 3, oy + 13), fill=P.RED_BRIGHT)
    d.rectangle((ox + 2, oy + 33, ox + 3, oy + 37), fill=P.RED_BRIGHT)
    d.line((ox + 69, oy + 15, ox + 69, oy + 31), fill=CHROME)
    d.line((ox + 1, oy + 15, ox + 1, oy + 31), fill=P.GREY)
    # racing stripe over bonnet and roof
    d.line((ox + 53, oy + 18, ox + 66, oy + 18), fill=P.WHITE_ISH)
    d.line((ox + 53, oy + 20, ox + 66, oy + 20), fill=P.WHITE_ISH)


def car_parked():
    """The player's red hatchback parked, seen from above at three-quarters, nose to the right."""
    img = new_picture("car_parked")
    d = ImageDraw.Draw(img)
    # soft shadow under the car (a dark ellipse, drawn solid: no alpha against the key)
    d.ellipse((3, 38, 70, 50), fill=(22, 24, 30))
    _car_body(d, 1, 1, (CAR_HI, CAR, CAR_MID, CAR_DARK), (GLASS_HI, GLASS, GLASS_DARK))
    outline_pass(img, KEY_G)
    return img


def car_wreck():
    """The same car burnt out: blackened paint, dents, broken glass, smoke rising."""
    img = new_picture("car_wreck")
    d = ImageDraw.Draw(img)
    r = rng(7)
    ox, oy = 4, 8
    d.ellipse((ox + 2, oy + 37, ox + 72, oy + 48), fill=(22, 24, 30))
    _car_body(d, ox, oy, (BURNT_MID, BURNT, (40, 30, 32), P.OUTLINE), (P.GREY_MID, P.SLATE, P.OUTLINE))
    px = img.load()
    # scorched, rusty patches of what was red paint
    for _ in range(16):
        x, y = ox + r.randint(4, 62), oy + r.randint(7, 40)
        c = r.choice([RUST, CAR_DARK, CAR_MID, P.BROWN_DARK])
        for _k in range(10):
            xx, yy = x + r.randint(-2, 2), y + r.randint(-1, 1)
            if px[xx, yy] in (BURNT, BURNT_MID, (40, 30, 32)):
                px[xx, yy] = c
    # the crushed nose: bent bonnet, one headlight gone
    d.polygon([(ox + 56, oy + 6), (ox + 70, oy + 12), (ox + 64, oy + 22), (ox + 70, oy + 34), (ox + 58, oy + 40),
               (ox + 54, oy + 22)], fill=BURNT)
    d.line((ox + 56, oy + 8, ox + 63, oy + 22), fill=BURNT_MID)
    d.line((ox + 63, oy + 22, ox + 57, oy + 38), fill=(40, 30, 32))
    d.line((ox + 60, oy + 16, ox + 66, oy + 14), fill=RUST)
    d.rectangle((ox + 66, oy + 33, ox + 68, oy + 36), fill=P.YELLOW_DARK)
    # smashed windows: dark holes with jagged shards left in the frames
    hole = (26, 20, 26)
    d.polygon([(ox + 41, oy + 11), (ox + 48, oy + 13), (ox + 48, oy + 25), (ox + 41, oy + 27)], fill=hole)
    d.polygon([(ox + 41, oy + 11), (ox + 46, oy + 12), (ox + 42, oy + 17)], fill=P.GREY_LIGHT)
    d.polygon([(ox + 48, oy + 25), (ox + 48, oy + 19), (ox + 45, oy + 26)], fill=P.GREY_MID)
    d.polygon([(ox + 17, oy + 13), (ox + 20, oy + 11), (ox + 20, oy + 27), (ox + 17, oy + 25)], fill=hole)
    d.polygon([(ox + 17, oy + 13), (ox + 20, oy + 11), (ox + 19, oy + 16)], fill=P.GREY_MID)
    d.polygon([(ox + 19, oy + 32), (ox + 45, oy + 32), (ox + 43, oy + 36), (ox + 21, oy + 36)], fill=hole)
    d.polygon([(ox + 19, oy + 32), (ox + 24, oy + 32), (ox + 21, oy + 35)], fill=P.GREY_LIGHT)
    d.polygon([(ox + 33, oy + 32), (ox + 38, oy + 32), (ox + 35, oy + 34)], fill=P.GREY_MID)
    d.polygon([(ox + 45, oy + 32), (ox + 41, oy + 32), (ox + 43, oy + 35)], fill=P.GREY_LIGHT)
    for _ in range(18):
        x, y = r.randint(2, 77), r.randint(46, 55)
        if px[x, y] == KEY_G:
            px[x, y] = r.choice([P.GREY_LIGHT, P.SKY_LIGHT, GLASS])
    # a flat tyre and a door hanging open on the near side
    d.polygon([(ox + 36, oy + 37), (ox + 48, oy + 40), (ox + 47, oy + 47), (ox + 35, oy + 44)], fill=BURNT_MID)
    d.line((ox + 36, oy + 38, ox + 47, oy + 41), fill=P.GREY_MID)
    # embers glowing in the engine bay
    for (x, y) in ((ox + 60, oy + 20), (ox + 62, oy + 27), (ox + 58, oy + 15), (ox + 61, oy + 24)):
        px[x, y] = P.ORANGE
    px[ox + 61, oy + 21] = P.YELLOW
    outline_pass(img, KEY_G)
    # smoke from the engine, rising and drifting left: grey puffs, darker below
    puffs = [(66, 10, 7), (60, 4, 6), (52, 6, 5), (45, 2, 4), (70, 3, 4)]
    for (cx, cy, rad) in puffs:
        d.ellipse((cx - rad, cy - rad, cx + rad, cy + rad), fill=P.OUTLINE)
    for (cx, cy, rad) in puffs:
        d.ellipse((cx - rad + 1, cy - rad + 1, cx + rad - 1, cy + rad - 1), fill=P.GREY)
    for (cx, cy, rad) in puffs:
        d.ellipse((cx - rad + 1, cy - rad + 1, cx + rad - 3, cy + rad - 3), fill=P.GREY_MID)
    for (cx, cy, rad) in puffs:
        if rad > 4:
            d.ellipse((cx - rad + 2, cy - rad + 2, cx - 1, cy - 1), fill=P.GREY_LIGHT)
    return img


ITEMS = {
    "menu_marker": menu_marker, "bullet": bullet, "rocket": rocket, "launcher": launcher, "key": key,
    "card": card, "potion": potion, "speech_bubble": speech_bubble, "car_parked": car_parked,
    "car_wreck": car_wreck,
}
