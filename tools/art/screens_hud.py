"""On-screen display frames of Brote: the on-foot frame (time, energy and item boxes) and the driving bar.

The game writes white texts into these boxes, so each box is a solid dark well inside a bevelled metal rim;
everything else is the green key. Boxes touching the screen edge run past it, so they look like tabs.
"""
from PIL import ImageDraw
import palette as P
from screens_common import new_picture

FILL = (28, 26, 40)          # dark well behind the white texts
FILL_LOW = (20, 18, 30)      # recessed item slots
RIM_HI = P.GREY_LIGHT
RIM = P.GREY_MID
RIM_LOW = P.GREY
RIM_DARK = P.SLATE


def tab(d, box, accent=P.RED):
    """A bevelled metal-rimmed box with a dark well; the rim is lit from the top-left; a thin accent inside."""
    x0, y0, x1, y1 = box
    d.rounded_rectangle(box, radius=3, fill=P.OUTLINE)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), radius=2, fill=RIM_LOW)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 2, y1 - 2), radius=2, fill=RIM_HI)
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), radius=2, fill=RIM)
    d.rectangle((x0 + 3, y0 + 3, x1 - 3, y1 - 3), fill=P.OUTLINE)
    d.rectangle((x0 + 4, y0 + 4, x1 - 3, y1 - 3), fill=FILL)
    d.line((x0 + 4, y1 - 4, x1 - 4, y1 - 4), fill=accent)
    d.line((x0 + 4, y0 + 4, x1 - 3, y0 + 4), fill=(12, 10, 18))   # inner shadow under the rim


def rivets(d, points):
    """Small screw heads on the rim."""
    for (x, y) in points:
        d.point((x, y), fill=P.WHITE_ISH)
        d.point((x + 1, y + 1), fill=RIM_DARK)


def slot(d, box):
    """A recessed slot where a carried item's icon appears."""
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=FILL_LOW)
    d.line((x0, y0, x1, y0), fill=P.OUTLINE)
    d.line((x0, y0, x0, y1), fill=P.OUTLINE)
    d.line((x0 + 1, y1, x1, y1), fill=P.DARK_PURPLE)
    d.line((x1, y0 + 1, x1, y1), fill=P.DARK_PURPLE)


def heart(d, x, y):
    """A small red heart (7 x 6), the energy mark."""
    rows = [".HH.RR.", "HWRRRRR", "HRRRRRM", ".RRRRM.", "..RRM..", "...M..."]
    c = {"H": P.RED_BRIGHT, "W": P.PINK, "R": P.RED, "M": P.BLOOD}
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != ".":
                d.point((x + i, y + j), fill=c[ch])


def skull(d, x, y):
    """A small bone-white skull (7 x 7), the kills mark."""
    rows = [".WWWWW.", "WWWWWWW", "WoWWWoW", "WoWWWoW", "WWWoWWW", ".WWWWW.", ".W.W.W."]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != ".":
                d.point((x + i, y + j), fill=(226, 220, 200) if ch == "W" else P.OUTLINE)


def hourglass(d, x, y):
    """A small hourglass (7 x 9), the time mark."""
    rows = ["GGGGGGG", ".G...G.", ".GSSSG.", "..GSG..", "...G...", "..G.G..", ".G.S.G.", ".GSSSG.", "GGGGGGG"]
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != ".":
                d.point((x + i, y + j), fill=P.GREY_LIGHT if ch == "G" else (236, 184, 52))


def hud_foot():
    """Time box at the top centre, energy box bottom left, item box (card, key, kills) bottom right."""
    img = new_picture("hud_foot")
    d = ImageDraw.Draw(img)
    # time: "Time " at (140, 0) and three digits at (174, 0)
    tab(d, (125, -5, 214, 19), accent=P.RED)
    hourglass(d, 130, 4)
    rivets(d, [(127, 14), (211, 14)])
    # energy: "Energia" at (24, 224) and its number at (100, 224)
    tab(d, (14, 220, 136, 245), accent=P.RED)
    heart(d, 82, 230)
    rivets(d, [(16, 222), (133, 222)])
    # items: card slot at (200, 222), key slot at (233, 222), "Muertes" at (250, 224), number at (305, 224)
    tab(d, (193, 218, 325, 245), accent=P.RED)
    slot(d, (199, 221, 227, 240))
    slot(d, (231, 221, 250, 240))
    rivets(d, [(195, 220)])
    return img


def hud_driving():
    """One bar across the top of the screen: fuel on the left, kills on the right, a hazard plate between."""
    img = new_picture("hud_driving")
    d = ImageDraw.Draw(img)
    # "Gasolina" at (2, 3), number at (70, 3); "Muertes" at (235, 3), number at (295, 3)
    tab(d, (-5, -5, 324, 21), accent=P.RED)
    # a raised plate between the two texts with yellow and black hazard stripes
    x0, y0, x1, y1 = 104, 5, 214, 15
    d.rectangle((x0 - 1, y0 - 1, x1 + 1, y1 + 1), fill=P.OUTLINE)
    for x in range(x0, x1 + 1):
        for y in range(y0, y1 + 1):
            d.point((x, y), fill=(236, 184, 52) if ((x + y) // 4) % 2 == 0 else (30, 26, 30))
    d.line((x0, y0, x1, y0), fill=(255, 220, 120))
    d.line((x0, y1, x1, y1), fill=(96, 70, 20))
    # little separators hold the plate to the bar
    rivets(d, [(100, 9), (218, 9)])
    skull(d, 224, 6)
    return img


HUDS = {"hud_foot": hud_foot, "hud_driving": hud_driving}
