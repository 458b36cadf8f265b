"""Help screen of Brote: the handheld with its controls labelled, and how points are scored."""
from PIL import Image, ImageDraw
import palette as P
from screens_common import new_picture, vertical_bands, rng, mix
import screens_scene as S
from help_spots import HINT_SPOTS, HINT_POINTS, HINT_INK, BACK_CENTRE, BACK_BOX

BODY_HI = (214, 220, 226)
BODY = (168, 176, 186)
BODY_MID = (128, 134, 146)
BODY_DARK = (84, 88, 102)
FACE = (40, 40, 52)
LEADER = (236, 184, 52)
LABEL = S.BONE


def button(d, cx, cy, rad, letter, img, hot=False):
    """A round face button with its letter; hot buttons (the ones the game uses) get a red ring."""
    d.ellipse((cx - rad - 1, cy - rad - 1, cx + rad + 1, cy + rad + 1), fill=P.OUTLINE)
    d.ellipse((cx - rad, cy - rad, cx + rad, cy + rad), fill=P.RED if hot else BODY_DARK)
    d.ellipse((cx - rad + 1, cy - rad + 1, cx + rad - 1, cy + rad - 1), fill=(60, 60, 74))
    d.arc((cx - rad + 1, cy - rad + 1, cx + rad - 1, cy + rad - 1), 190, 280, fill=(110, 110, 130))
    S.small_text(img, (cx + 1, cy), letter, 9, P.WHITE_ISH, anchor="mm", outline=(60, 60, 74))


def pill(d, cx, cy, img):
    """A small oblong START/SELECT key."""
    d.rounded_rectangle((cx - 7, cy - 3, cx + 7, cy + 3), radius=3, fill=P.OUTLINE)
    d.rounded_rectangle((cx - 6, cy - 2, cx + 6, cy + 2), radius=2, fill=(60, 60, 74))
    d.line((cx - 4, cy - 2, cx + 4, cy - 2), fill=(110, 110, 130))


def leader(d, points):
    """A label's guide line with a dot on the control it names."""
    d.line(points, fill=P.OUTLINE, width=3)
    d.line(points, fill=LEADER, width=1)
    x, y = points[-1]
    d.ellipse((x - 2, y - 2, x + 2, y + 2), fill=P.OUTLINE)
    d.ellipse((x - 1, y - 1, x + 1, y + 1), fill=LEADER)


def console(img, d):
    """The handheld seen from the front: silver body, screen in the middle, stick left, buttons right."""
    x0, y0, x1, y1 = 58, 40, 238, 124
    # shoulder buttons and volume keys on the top edge
    d.rounded_rectangle((x0 + 10, y0 - 4, x0 + 40, y0 + 6), radius=3, fill=P.OUTLINE)
    d.rounded_rectangle((x1 - 40, y0 - 4, x1 - 10, y0 + 6), radius=3, fill=P.OUTLINE)
    d.rounded_rectangle((x0 + 11, y0 - 3, x0 + 39, y0 + 6), radius=2, fill=BODY_MID)
    d.rounded_rectangle((x1 - 39, y0 - 3, x1 - 11, y0 + 6), radius=2, fill=BODY_MID)
    for vx in (x0 + 48, x0 + 58):
        d.rectangle((vx - 1, y0 - 4, vx + 7, y0 + 2), fill=P.OUTLINE)
        d.rectangle((vx, y0 - 3, vx + 6, y0 + 2), fill=P.RED_BRIGHT if vx == x0 + 48 else P.RED)
    # the body: rounded slab, lit from the top-left
    d.rounded_rectangle((x0, y0, x1, y1), radius=26, fill=P.OUTLINE)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), radius=25, fill=BODY_DARK)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 3, y1 - 4), radius=24, fill=BODY_HI)
    d.rounded_rectangle((x0 + 3, y0 + 3, x1 - 3, y1 - 4), radius=23, fill=BODY)
    d.rounded_rectangle((x0 + 8, y1 - 20, x1 - 8, y1 - 5), radius=12, fill=BODY_MID)
    d.rounded_rectangle((x0 + 8, y1 - 22, x1 - 8, y1 - 8), radius=12, fill=BODY)
    # the screen with its black face plate, showing a tiny scene of the game
    sx0, sy0, sx1, sy1 = 108, 50, 188, 112
    d.rounded_rectangle((sx0 - 6, sy0 - 6, sx1 + 6, sy1 + 6), radius=5, fill=FACE)
    d.rectangle((sx0 - 1, sy0 - 1, sx1 + 1, sy1 + 1), fill=P.OUTLINE)
    vertical_bands(img, (sx0, sy0, sx1, sy1), [(52, 90, 40), (44, 78, 36)])
    r = rng(4)
    px = img.load()
    for _ in range(60):
        x, y = r.randint(sx0, sx1), r.randint(sy0, sy1)
        px[x, y] = (70, 110, 50)
    d.rectangle((sx0, sy0 + 24, sx1, sy0 + 34), fill=(92, 88, 96))      # a road across the scene
    for x in range(sx0 + 2, sx1, 10):
        d.line((x, sy0 + 29, x + 4, sy0 + 29), fill=(200, 196, 170))
    for (zx, zy) in ((sx0 + 12, sy0 + 10), (sx0 + 58, sy0 + 44), (sx0 + 70, sy0 + 12)):
        d.rectangle((zx, zy, zx + 3, zy + 5), fill=(84, 130, 70))         # zombies
        d.point((zx + 1, zy + 1), fill=P.RED_BRIGHT)
    d.rectangle((sx0 + 34, sy0 + 40, sx0 + 37, sy0 + 46), fill=P.BLUE)   # the hero, firing
    d.rectangle((sx0 + 34, sy0 + 38, sx0 + 37, sy0 + 40), fill=P.SKIN)
    d.line((sx0 + 40, sy0 + 42, sx0 + 52, sy0 + 45), fill=(255, 214, 64))
    d.rectangle((sx0 + 1, sy0 + 1, sx0 + 18, sy0 + 4), fill=(28, 26, 40))  # its little display
    d.rectangle((sx1 - 18, sy1 - 4, sx1 - 1, sy1 - 1), fill=(28, 26, 40))
    d.line((sx0 + 1, sy0 + 1, sx0 + 14, sy0 + 1), fill=(120, 140, 160))
    # the stick on the left
    cx, cy = 84, 78
    d.ellipse((cx - 13, cy - 13, cx + 13, cy + 13), fill=P.OUTLINE)
    d.ellipse((cx - 12, cy - 12, cx + 12, cy + 12), fill=BODY_DARK)
    d.ellipse((cx - 11, cy - 11, cx + 10, cy + 10), fill=(70, 72, 86))
    d.ellipse((cx - 6, cy - 6, cx + 6, cy + 6), fill=P.OUTLINE)
    d.ellipse((cx - 5, cy - 5, cx + 5, cy + 5), fill=(52, 52, 64))
    d.ellipse((cx - 4, cy - 4, cx + 2, cy + 2), fill=(96, 96, 112))
    # the four face buttons: Y top, A left, B right, X bottom
    bx, by = 214, 74
    button(d, bx, by - 11, 5, "Y", img, hot=True)
    button(d, bx - 11, by, 5, "A", img)
    button(d, bx + 11, by, 5, "B", img, hot=True)
    button(d, bx, by + 11, 5, "X", img)
    # SELECT and START under the buttons
    pill(d, 202, 106, img)
    pill(d, 226, 106, img)
    # a speaker grille on the left
    for i in range(4):
        d.line((70 + i * 4, 100, 70 + i * 4, 110), fill=BODY_DARK)


def head_icon(d, x, y, skin, hair, eye, shirt):
    """A 12 x 12 head-and-shoulders icon."""
    d.rectangle((x + 1, y + 9, x + 10, y + 11), fill=P.OUTLINE)
    d.rectangle((x + 2, y + 9, x + 9, y + 11), fill=shirt)
    d.ellipse((x + 2, y, x + 9, y + 9), fill=P.OUTLINE)
    d.ellipse((x + 3, y + 1, x + 8, y + 8), fill=skin)
    d.rectangle((x + 3, y + 1, x + 8, y + 2), fill=hair)
    d.point((x + 4, y + 4), fill=eye)
    d.point((x + 7, y + 4), fill=eye)


def clock_icon(d, x, y):
    """A 12 x 12 clock face."""
    d.ellipse((x, y, x + 11, y + 11), fill=P.OUTLINE)
    d.ellipse((x + 1, y + 1, x + 10, y + 10), fill=(236, 184, 52))
    d.ellipse((x + 2, y + 2, x + 9, y + 9), fill=S.BONE)
    d.line((x + 6, y + 3, x + 6, y + 6), fill=P.OUTLINE)
    d.line((x + 6, y + 6, x + 8, y + 7), fill=P.OUTLINE)


def help_screen(t, hand):
    """The handheld and its controls, named under each label as the hand holding them knows them (hand: keys
    or touch; plain leaves the names and the way back for the game to write), the scoring rules below and a
    hint to go back, in the words of the texts t."""
    img = new_picture("help")
    d = ImageDraw.Draw(img)
    vertical_bands(img, (0, 0, 319, 239), [(10, 8, 20), (22, 16, 36), (30, 20, 42), (20, 12, 26)])
    # faint blood spatter in two corners
    r = rng(8)
    for (cx, cy, n) in ((300, 20, 40), (16, 226, 30)):
        for _ in range(n):
            x, y = cx + r.gauss(0, 12), cy + r.gauss(0, 10)
            s = r.choice([1, 1, 2, 3])
            d.ellipse((x, y, x + s, y + s), fill=(70, 14, 22))
    S.gold_title(img, (160, 13), t["help_title"], 18, box=(0, 0, 320, 34))
    console(img, d)
    # labels and their guide lines
    size = 11
    S.small_text(img, (6, 24), t["help_volume"], size, LABEL, box=(0, 20, 50, 37))
    leader(d, [(50, 31), (96, 31), (110, 37)])
    S.small_text(img, (6, 72), t["help_move"], size, LABEL, box=(0, 66, 42, 85))
    leader(d, [(42, 78), (72, 78)])
    S.small_text(img, (242, 30), t["help_action"], size, LABEL, box=(238, 26, 320, 44))
    S.small_text(img, (248, 42), t["help_fire"], size, LABEL, box=(242, 40, 320, 56))
    leader(d, [(240, 41), (226, 50), (216, 58)])
    S.small_text(img, (248, 72), t["help_run"], size, LABEL, box=(245, 66, 320, 85))
    leader(d, [(245, 78), (231, 74)])
    S.small_text(img, (156, 130), t["help_pause"], size, LABEL, anchor="lt", box=(150, 126, 186, 142))
    leader(d, [(186, 136), (200, 124), (202, 110)])
    S.small_text(img, (244, 130), t["help_quit"], size, LABEL, anchor="lt", box=(240, 126, 320, 142))
    leader(d, [(242, 136), (232, 124), (227, 110)])
    # the same controls as the player's hand finds them, small and dim under each label; the plain picture
    # leaves them out (the desktop and the browser write the keys and pad buttons in force there), but the
    # default names it would be given are still checked to fit
    for name, xy, box in HINT_SPOTS:
        for h in (("keys", "pad") if hand == "plain" else (hand,)):
            if hand == "plain":
                S.fit(xy, t["help_%s_%s" % (h, name)], HINT_POINTS, "la", box)
            else:
                S.small_text(img, xy, t["help_%s_%s" % (h, name)], HINT_POINTS, HINT_INK, box=box)
    # the scoring panel
    x0, y0, x1, y1 = 16, 150, 303, 222
    d.rounded_rectangle((x0, y0, x1, y1), radius=4, fill=P.OUTLINE)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), radius=3, fill=(90, 84, 104))
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 1, y1 - 1), radius=3, fill=(44, 40, 56))
    d.rectangle((x0 + 3, y0 + 3, x1 - 3, y1 - 3), fill=(24, 20, 34))
    S.small_text(img, (160, 158), t["help_points"], 12, (236, 184, 52), anchor="mm", box=(x0 + 4, y0 + 3, x1 - 4, 167))
    d.line((x0 + 20, 167, x1 - 20, 167), fill=(70, 40, 50))
    rows = [(t["help_zombie"], t["help_zombie_points"], P.GREEN_LIGHT, 174),
            (t["help_human"], t["help_human_points"], P.RED_BRIGHT, 190),
            (t["help_time"], t["help_time_points"], (255, 214, 64), 206)]
    head_icon(d, 70, 172, (110, 150, 90), (50, 60, 40), P.RED_BRIGHT, (70, 58, 82))
    head_icon(d, 70, 188, P.SKIN, P.BROWN_DARK, P.OUTLINE, P.BLUE)
    clock_icon(d, 70, 204)
    for label, value, colour, y in rows:
        S.small_text(img, (90, y), label, 12, LABEL, box=(86, y - 2, 148, y + 16))
        S.small_text(img, (150, y), value, 12, colour, box=(148, y - 2, x1 - 4, y + 16))
    for h in (("keys", "pad") if hand == "plain" else (hand,)):
        if hand == "plain":
            S.fit(BACK_CENTRE, t["help_%s_back" % h], HINT_POINTS, "mm", BACK_BOX)
        else:
            S.small_text(img, BACK_CENTRE, t["help_%s_back" % h], HINT_POINTS, HINT_INK, anchor="mm", box=BACK_BOX)
    return img
