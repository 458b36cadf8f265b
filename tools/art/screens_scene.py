"""Scenery pieces shared by Brote's full-screen pictures: skies, moon, stars, town and ruin silhouettes,
dead trees, graves, zombie figures and the blood-dripping title lettering.

All pieces draw hard-edged pixels onto an RGB canvas; gradients are ordered dithers between palette steps.
"""
import math
from PIL import Image, ImageDraw
import palette as P
from screens_common import (vertical_bands, text_mask, grow, shift, paint, rng, mix, font)

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
NIGHT = [(8, 6, 18), (16, 12, 34), (28, 22, 54), (44, 32, 72), (62, 42, 84)]
BLOOD_SKY = [(14, 4, 8), (40, 8, 16), (80, 14, 24), (128, 30, 30), (170, 60, 40)]
DAWN = [(30, 24, 64), (72, 44, 96), (150, 70, 110), (226, 110, 96), (250, 170, 90), (255, 214, 120)]
BONE = (236, 228, 204)
GOLD_HI = (255, 236, 150)
GOLD = (236, 184, 52)
GOLD_MID = (196, 134, 36)
GOLD_DARK = (128, 78, 24)
WINDOW = (255, 200, 90)
WINDOW_DIM = (190, 120, 50)


def sky(img, box, colours):
    """A dithered gradient sky."""
    vertical_bands(img, box, colours)


def stars(img, box, count, salt):
    """Scattered stars, a few of them brighter with a small cross."""
    r = rng(salt)
    px = img.load()
    x0, y0, x1, y1 = box
    for i in range(count):
        x, y = r.randint(x0, x1), r.randint(y0, y1)
        if i % 9 == 0 and x0 < x < x1 and y0 < y < y1:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                px[x + dx, y + dy] = (120, 120, 170)
            px[x, y] = (240, 240, 255)
        else:
            px[x, y] = r.choice([(200, 200, 230), (140, 140, 190), (110, 100, 160)])


def moon(img, cx, cy, rad, body=(236, 232, 206), shade=(200, 196, 178), crater=(214, 208, 186), halo=None):
    """A full moon with craters, lit from the top-left, with an optional dithered halo around it."""
    d = ImageDraw.Draw(img)
    if halo:
        px = img.load()
        for y in range(cy - rad * 2, cy + rad * 2 + 1):
            for x in range(cx - rad * 2, cx + rad * 2 + 1):
                if 0 <= x < img.size[0] and 0 <= y < img.size[1]:
                    dist = math.hypot(x - cx, y - cy) / rad
                    level = (1.9 - dist) / 0.9       # fades out from the rim
                    if 1.0 < dist < 1.9 and (BAYER[y & 3][x & 3] + 0.5) / 16 < level * 0.8:
                        px[x, y] = mix(px[x, y], halo, 0.45 if dist < 1.3 else 0.3)
    d.ellipse((cx - rad, cy - rad, cx + rad, cy + rad), fill=shade)
    d.ellipse((cx - rad, cy - rad, cx + rad - 3, cy + rad - 3), fill=body)
    # maria: a few soft grey seas, mostly on the upper right, never a face
    for (u, v, k) in ((0.25, -0.3, 0.32), (0.45, 0.05, 0.22), (-0.05, -0.45, 0.18), (0.1, 0.35, 0.2),
                      (-0.4, 0.2, 0.12)):
        x, y, cr = cx + u * rad, cy + v * rad, max(1, k * rad)
        d.ellipse((x - cr, y - cr * 0.8, x + cr, y + cr * 0.8), fill=crater)


def cloud_streaks(img, streaks, colour):
    """Thin horizontal cloud streaks (x, y, length) with rounded ends."""
    d = ImageDraw.Draw(img)
    for (x, y, n) in streaks:
        d.rounded_rectangle((x, y, x + n, y + 3), radius=1, fill=colour)
        d.line((x + 3, y + 4, x + n - 6, y + 4), fill=colour)


def houses(img, base_y, x0, x1, colour, salt, lit=0.25, tall=(22, 44), window=WINDOW, rim=None):
    """A row of house silhouettes standing on base_y: gable roofs, chimneys, a few lit windows."""
    r = rng(salt)
    d = ImageDraw.Draw(img)
    x = x0
    while x < x1:
        w = r.randint(20, 40)
        h = r.randint(*tall)
        top = base_y - h
        d.rectangle((x, top, x + w, base_y), fill=colour)
        kind = r.randint(0, 2)
        if kind == 0:   # gable roof
            d.polygon([(x - 2, top), (x + w // 2, top - w // 3), (x + w + 2, top)], fill=colour)
            if rim:
                d.line((x - 2, top, x + w // 2, top - w // 3), fill=rim)
        elif kind == 1:  # flat roof with a water tank or parapet
            d.rectangle((x + 3, top - 3, x + 10, top), fill=colour)
            if rim:
                d.line((x, top, x + w, top), fill=rim)
        else:           # chimney
            d.polygon([(x - 1, top), (x + w // 2, top - 8), (x + w + 1, top)], fill=colour)
            d.rectangle((x + w - 8, top - 12, x + w - 5, top - 3), fill=colour)
            if rim:
                d.line((x - 1, top, x + w // 2, top - 8), fill=rim)
        for wy in range(top + 5, base_y - 6, 9):
            for wx in range(x + 4, x + w - 5, 8):
                if r.random() < lit:
                    d.rectangle((wx, wy, wx + 3, wy + 4), fill=window)
                    d.line((wx, wy + 4, wx + 3, wy + 4), fill=mix(window, colour, 0.5))
        x += w + r.randint(-4, 6)


def ruins(img, base_y, x0, x1, colour, salt, rim=None, hole=None, tall=(40, 90)):
    """Wrecked buildings: jagged broken tops, window holes showing what is behind (hole colour)."""
    r = rng(salt)
    d = ImageDraw.Draw(img)
    x = x0
    while x < x1:
        w = r.randint(26, 48)
        h = r.randint(*tall)
        top = base_y - h
        pts = [(x, base_y), (x, top)]
        cx = x
        while cx < x + w:   # broken top edge
            cx += r.randint(3, 8)
            pts.append((min(cx, x + w), top + r.randint(0, 14) * (1 if r.random() < 0.7 else 2)))
        pts.append((x + w, base_y))
        d.polygon(pts, fill=colour)
        if rim:
            for i in range(1, len(pts) - 2):
                d.line((pts[i], pts[i + 1]), fill=rim)
            d.line((x + w, top + 14, x + w, base_y), fill=rim)
        if hole:
            for wy in range(top + 16, base_y - 10, 12):
                for wx in range(x + 5, x + w - 7, 10):
                    if r.random() < 0.55:
                        d.rectangle((wx, wy, wx + 4, wy + 6), fill=hole)
                        if r.random() < 0.4:   # torn wall: a bigger ragged gap
                            d.polygon([(wx - 1, wy + 6), (wx + 2, wy - 2), (wx + 6, wy + 3)], fill=hole)
        x += w + r.randint(-2, 10)


def dead_tree(d, x, y, h, colour, salt, lean=0.0):
    """A leafless tree: trunk and forking branches, drawn as lines thinning towards the tips."""
    r = rng(salt)

    def branch(x0, y0, ang, length, width, depth):
        x1 = x0 + math.cos(ang) * length
        y1 = y0 - math.sin(ang) * length
        d.line((x0, y0, x1, y1), fill=colour, width=max(1, int(width)))
        if depth == 0 or length < 4:
            return
        for k in range(2 if depth > 1 else 3):
            branch(x1, y1, ang + r.uniform(-0.7, 0.7), length * r.uniform(0.55, 0.75), width * 0.6, depth - 1)
    branch(x, y, math.pi / 2 + lean, h * 0.4, max(2, h // 12), 4)


def tombstone(d, box, stone, light, dark, cross=False):
    """A rounded-top tombstone lit from the top-left, optionally a cross instead."""
    x0, y0, x1, y1 = box
    if cross:
        w = x1 - x0
        d.rectangle((x0 + w // 2 - 2, y0, x0 + w // 2 + 2, y1), fill=dark)
        d.rectangle((x0, y0 + (y1 - y0) // 4, x1, y0 + (y1 - y0) // 4 + 4), fill=dark)
        d.line((x0 + w // 2 - 2, y0, x0 + w // 2 - 2, y1), fill=light)
        d.line((x0, y0 + (y1 - y0) // 4, x1, y0 + (y1 - y0) // 4), fill=light)
        return
    rad = (x1 - x0) // 2
    d.rectangle((x0, y0 + rad, x1, y1), fill=dark)
    d.ellipse((x0, y0, x1, y0 + 2 * rad), fill=dark)
    d.rectangle((x0 + 1, y0 + rad, x1 - 2, y1), fill=stone)
    d.ellipse((x0 + 1, y0 + 1, x1 - 2, y0 + 2 * rad - 1), fill=stone)
    d.arc((x0 + 1, y0 + 1, x1 - 2, y0 + 2 * rad - 1), 180, 270, fill=light)
    d.line((x0 + 1, y0 + rad, x0 + 1, y1), fill=light)


ZOMBIE_NIGHT = {"skin": (84, 108, 78), "skin_dark": (58, 76, 56), "shirt": (70, 58, 82), "shirt_dark": (48, 40, 60),
                "pants": (36, 34, 52), "eye": (255, 60, 40), "blood": (110, 20, 28)}


def outlined_layer(img, draw_fn, outline=P.OUTLINE):
    """Draw a figure on its own layer, then put it on img with a one-pixel dark outline around it."""
    layer = Image.new("RGB", img.size)
    mask = Image.new("1", img.size, 0)
    draw_fn(ImageDraw.Draw(layer), ImageDraw.Draw(mask))
    paint(img, grow(mask, 1), outline)
    img.paste(layer, (0, 0), mask)


def zombie(img, x, y, h, colours=None, facing=1, stride=0.0, arm=0.0, outline=P.OUTLINE):
    """A shambling zombie, feet at (x, y), h pixels tall, arms reaching forward (facing 1 right, -1 left):
    torn shirt, dark trousers, grey-green skin, glowing eyes."""
    c = colours or ZOMBIE_NIGHT
    f = facing
    s = stride
    w = max(2, int(round(h * 0.1)))

    def p(u, v):
        return (x + f * u * h, y - v * h)

    def draw(d, m):
        def line(pts, col, width):
            d.line(pts, fill=col, width=width, joint="curve")
            m.line(pts, fill=1, width=width, joint="curve")

        def poly(pts, col):
            d.polygon(pts, fill=col)
            m.polygon(pts, fill=1)

        def ell(box, col):
            d.ellipse(box, fill=col)
            m.ellipse(box, fill=1)
        # far arm and far leg first, in shade
        line([p(-0.02, 0.76), p(0.16, 0.70 - arm), p(0.34, 0.68 - arm)], c["skin_dark"], max(1, w - 1))
        line([p(-0.02, 0.47), p(-0.08, 0.25), p(-0.13 - s, 0.02)], c["pants"], w)
        line([p(-0.15 - s, 0.01), p(-0.06 - s, 0.01)], c["pants"], max(1, w - 1))
        line([p(0.01, 0.47), p(0.07 + s, 0.25), p(0.1 + s, 0.02)], c["pants"], w)
        line([p(0.08 + s, 0.01), p(0.18 + s, 0.01)], c["pants"], max(1, w - 1))
        # hunched torso in a torn shirt
        poly([p(-0.11, 0.80), p(0.10, 0.83), p(0.10, 0.46), p(0.06, 0.40), p(0.02, 0.46), p(-0.03, 0.41),
              p(-0.08, 0.47), p(-0.11, 0.44)], c["shirt"])
        poly([p(-0.11, 0.80), p(-0.04, 0.81), p(-0.05, 0.46), p(-0.11, 0.44)], c["shirt_dark"])
        hx, hy = p(0.12, 0.89)
        rad = h * 0.08
        line([p(0.02, 0.8), p(0.1, 0.86)], c["skin"], w)
        ell((hx - rad, hy - rad, hx + rad, hy + rad), c["skin"])
        ell((hx - rad - f * rad * 0.2, hy - rad, hx + rad * 0.2 - f * rad * 0.2, hy + rad * 0.1), c["skin_dark"])
        # near arm: sleeve to the elbow, bare forearm, drooping hand
        line([p(0.03, 0.77), p(0.17, 0.71 - arm)], c["shirt"], w)
        line([p(0.17, 0.71 - arm), p(0.36, 0.69 - arm)], c["skin"], max(1, w - 1))
        line([p(0.36, 0.69 - arm), p(0.41, 0.64 - arm)], c["skin"], max(1, w - 2))
        ex, ey = p(0.16, 0.9)
        d.point((int(ex), int(ey)), fill=c["eye"])
        if h > 40:
            d.point((int(ex + f), int(ey)), fill=c["eye"])
            bx, by = p(0.0, 0.65)
            d.ellipse((bx - 2, by - 2, bx + 2, by + 3), fill=c["blood"])   # a bloodstain on the shirt
    outlined_layer(img, draw, outline)


def hand_from_ground(img, x, y, h, colours=None, facing=1, earth=(34, 26, 30)):
    """A clawing hand and forearm breaking out of the ground at (x, y), with clods of earth around it."""
    c = colours or ZOMBIE_NIGHT
    f = facing
    w = max(2, h // 6)
    px_, py_ = x + f * h * 0.15, y - h * 0.62

    def draw(d, m):
        for dd, col in ((d, c["skin"]), (m, 1)):
            dd.line((x, y, px_, py_), fill=col if dd is d else 1, width=w + 1)
            dd.ellipse((px_ - w, py_ - w, px_ + w, py_ + w * 0.7), fill=col)
            for (dx, dy) in ((-0.22, -0.3), (-0.05, -0.38), (0.1, -0.36), (0.24, -0.26), (0.3, 0.02)):
                dd.line((px_, py_, px_ + f * dx * h, py_ + dy * h), fill=col, width=max(1, w // 2))
        d.line((x + f, y, px_ + f, py_ + 2), fill=c["skin_dark"])
        for dd, col in ((d, earth), (m, 1)):
            dd.polygon([(x - w * 3, y + 2), (x - w, y - 2), (x, y - 1), (x + w, y - 3), (x + w * 3, y + 2)], fill=col)
    outlined_layer(img, draw)


def ground_grass(img, box, base, tuft, salt, density=0.06):
    """A dark ground area with tufts of grass."""
    d = ImageDraw.Draw(img)
    d.rectangle(box, fill=base)
    r = rng(salt)
    x0, y0, x1, y1 = box
    for _ in range(int((x1 - x0) * (y1 - y0) * density / 6)):
        x, y = r.randint(x0, x1), r.randint(y0 + 2, y1)
        d.line((x, y, x - 1, y - 2), fill=tuft)
        d.line((x + 1, y, x + 2, y - 3), fill=tuft)


def fog(img, y0, y1, colour, salt, level=0.35):
    """A band of mist: pixels in the band move part way to the fog colour in a broken dither."""
    r = rng(salt)
    px = img.load()
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    waves = [(r.uniform(0.02, 0.06), r.uniform(0, 6)) for _ in range(3)]
    for y in range(y0, y1):
        mid = 1 - abs((y - y0) / max(1, y1 - y0) * 2 - 1)
        for x in range(img.size[0]):
            wob = sum(math.sin(x * k + ph) for k, ph in waves) / 3
            t = level * mid * (0.7 + 0.5 * wob)
            if (bayer[y & 3][x & 3] + 0.5) / 16 < t * 2:
                px[x, y] = mix(px[x, y], colour, 0.35)


class TextDoesNotFit(AssertionError):
    """A text drawn into a picture runs out of the place kept for it."""


def fit(xy, text, size, anchor, box, stroke=0):
    """Check that a text, as the font lays it at xy (unclipped), lies inside box (x0, y0, x1, y1), x1 and y1
    excluded: the words of every language must fit their place, reworded if need be, never clipped."""
    if box is None:
        return
    b = font(size).getbbox(text, anchor=anchor, stroke_width=stroke)
    x0, y0, x1, y1 = b[0] + xy[0], b[1] + xy[1], b[2] + xy[0], b[3] + xy[1]
    if x0 < box[0] or y0 < box[1] or x1 > box[2] or y1 > box[3]:
        raise TextDoesNotFit("'%s' at size %d covers %s, outside its place %s" % (text, size, (x0, y0, x1, y1), box))


def blood_title(img, xy, text, size, salt, anchor="mm", drip=1.0, fills=None, stroke=1, box=None):
    """Big lettering filled with a dark-to-bright blood gradient, dark outline, drop shadow and drips."""
    fit(xy, text, size, anchor, box, stroke)
    r = rng(salt)
    m = text_mask(img.size, xy, text, size, anchor, stroke=stroke)
    box = m.getbbox()
    if box is None:
        return None
    x0, y0, x1, y1 = box
    mp = m.load()
    # drips hang from the lower edges of the letters
    drips = Image.new("1", img.size, 0)
    dd = ImageDraw.Draw(drips)
    for x in range(x0, x1):
        bottom = None
        for y in range(y1 - 1, y0, -1):
            if mp[x, y]:
                bottom = y
                break
        if bottom is not None and r.random() < 0.07 * drip:
            length = r.randint(3, int(8 + 14 * drip))
            dd.line((x, bottom, x, bottom + length), fill=1, width=2 if r.random() < 0.6 else 1)
            dd.ellipse((x - 1, bottom + length - 1, x + 2, bottom + length + 2), fill=1)
    full = Image.new("1", img.size, 0)
    full.paste(1, (0, 0), m)
    full.paste(1, (0, 0), drips)
    paint(img, shift(grow(full, 2), 3, 3), (6, 2, 6))
    paint(img, grow(full, 2), P.OUTLINE)
    fills = fills or [P.RED_BRIGHT, P.RED, P.BLOOD, P.BLOOD_DARK]
    # gradient inside: light at the top of the letters, dark at the bottom and in the drips
    band = Image.new("RGB", img.size)
    vertical_bands(band, (0, y0, img.size[0] - 1, min(img.size[1] - 1, y1 + 20)), fills)
    img.paste(band, (0, 0), full)
    # a highlight along the top-left edges of the letters
    hl = Image.new("1", img.size, 0)
    pf = full.load()
    ph = hl.load()
    for y in range(max(1, y0), min(img.size[1] - 1, y1 + 22)):
        for x in range(max(1, x0), min(img.size[0] - 1, x1 + 2)):
            if pf[x, y] and (not pf[x, y - 1] or not pf[x - 1, y]) and y < (y0 + y1) // 2 + 4:
                ph[x, y] = 1
    paint(img, hl, mix(fills[0], (255, 255, 255), 0.45))
    return full


def banded(img, mask, box, fills):
    """Fill the mask with hard horizontal bands of colour from the top of box to its bottom."""
    x0, y0, x1, y1 = box
    band = Image.new("RGB", img.size)
    bd = ImageDraw.Draw(band)
    n = len(fills)
    for i, c in enumerate(fills):
        bd.rectangle((0, y0 + (y1 - y0) * i // n, img.size[0], y0 + (y1 - y0) * (i + 1) // n), fill=c)
    img.paste(band, (0, 0), mask)


def gold_title(img, xy, text, size, anchor="mm", fills=None, shadow=(6, 2, 6), stroke=1, box=None):
    """Big lettering with metallic bands, outline, drop shadow and a lit top-left edge (victory screens)."""
    fit(xy, text, size, anchor, box, stroke)
    m = text_mask(img.size, xy, text, size, anchor, stroke=stroke)
    box = m.getbbox()
    x0, y0, x1, y1 = box
    paint(img, shift(grow(m, 2), 3, 3), shadow)
    paint(img, grow(m, 2), P.OUTLINE)
    fills = fills or [GOLD_HI, GOLD, GOLD, GOLD_MID, GOLD_MID, GOLD_DARK]
    banded(img, m, box, fills)
    hl = Image.new("1", img.size, 0)
    pm, ph = m.load(), hl.load()
    for y in range(max(1, y0), y1):
        for x in range(max(1, x0), x1):
            if pm[x, y] and (not pm[x, y - 1] or not pm[x - 1, y]):
                ph[x, y] = 1
    paint(img, hl, mix(fills[0], (255, 255, 255), 0.5))
    return m


def small_text(img, xy, text, size, fill, anchor="la", outline=P.OUTLINE, box=None):
    """Readable small lettering: one colour, one-pixel dark outline; box: the place it must fit in."""
    fit(xy, text, size, anchor, box)
    m = text_mask(img.size, xy, text, size, anchor)
    paint(img, grow(m, 1), outline)
    paint(img, m, fill)
    return m


def text_width(text, size):
    """Pixel width of a text in the game font."""
    b = font(size).getbbox(text)
    return b[2] - b[0]
