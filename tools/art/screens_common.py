"""Shared helpers for the screen, display and item pictures: paths, font, saving as indexed PNG, checks.

Every picture is drawn in RGB with hard edges, then written as a palette PNG whose key colour is exact.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image, ImageDraw, ImageFont  # noqa: E402
import palette as P  # noqa: E402
from catalogue import PICTURES  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")
FONT_PATH = os.path.join(ROOT, "assets", "gothic.ttf")

_fonts = {}


def font(size):
    """The game font at a pixel size (cached)."""
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_PATH, size)
    return _fonts[size]


def new_picture(name):
    """A blank RGB canvas of the catalogue size, filled with its key (or black for unkeyed screens)."""
    w, h, key, _grid = PICTURES[name]
    return Image.new("RGB", (w, h), key if key else P.BLACK)


def mix(a, b, t):
    """Colour a moved a fraction t towards colour b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def hard_text(img, xy, text, size, fill, anchor="la"):
    """Draw text without anti-aliasing (one colour, hard pixels) like SDL_ttf's solid mode."""
    mask = Image.new("1", img.size, 0)
    ImageDraw.Draw(mask).text(xy, text, font=font(size), fill=1, anchor=anchor)
    img.paste(Image.new("RGB", img.size, fill), (0, 0), mask)
    return mask


def text_mask(size_img, xy, text, size, anchor="la", stroke=0):
    """A 1-bit mask of text (optionally thickened by stroke pixels)."""
    mask = Image.new("L", size_img, 0)
    d = ImageDraw.Draw(mask)
    if size <= 18 and not stroke:
        d.fontmode = "1"      # small sizes: hinted one-bit glyphs, like the game's solid text
    d.text(xy, text, font=font(size), fill=255, anchor=anchor, stroke_width=stroke, stroke_fill=255)
    return mask.point(lambda v: 255 if v >= 128 else 0).convert("1")


def grow(mask, n=1):
    """Dilate a 1-bit mask by n pixels in the four directions and diagonals."""
    m = mask.convert("L")
    for _ in range(n):
        out = m.copy()
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if dx or dy:
                    out.paste(255, (0, 0), m.transform(m.size, Image.AFFINE, (1, 0, -dx, 0, 1, -dy)))
        m = out
    return m.convert("1")


def shift(mask, dx, dy):
    """A mask moved by (dx, dy)."""
    return mask.convert("L").transform(mask.size, Image.AFFINE, (1, 0, -dx, 0, 1, -dy)).convert("1")


def paint(img, mask, colour):
    """Fill colour wherever mask is set."""
    img.paste(Image.new("RGB", img.size, colour), (0, 0), mask)


def outlined_text(img, xy, text, size, fill, outline=P.OUTLINE, shadow=None, anchor="la", width=1):
    """Hard-edged text with a dark outline and an optional drop shadow: readable over any picture."""
    m = text_mask(img.size, xy, text, size, anchor)
    if shadow:
        paint(img, shift(grow(m, width), 2, 2), shadow)
    paint(img, grow(m, width), outline)
    paint(img, m, fill)
    return m


def bevel_box(d, box, fill, light, dark, edge=P.OUTLINE):
    """A dark panel with a one-pixel outline and a bevel lit from the top-left."""
    x0, y0, x1, y1 = box
    d.rectangle(box, fill=edge)
    d.rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill=light)
    d.rectangle((x0 + 2, y0 + 2, x1 - 1, y1 - 1), fill=dark)
    d.rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), fill=fill)


def dither_rect(img, box, c1, c2, level):
    """Fill a box with an ordered (Bayer 4x4) mix of two colours; level 0..1 is the share of c2."""
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    px = img.load()
    x0, y0, x1, y1 = box
    for y in range(max(0, y0), min(img.size[1], y1 + 1)):
        for x in range(max(0, x0), min(img.size[0], x1 + 1)):
            px[x, y] = c2 if (bayer[y & 3][x & 3] + 0.5) / 16 < level else c1


def vertical_bands(img, box, colours):
    """Fill a box top to bottom with colour bands, dithering one band into the next (sky gradients)."""
    x0, y0, x1, y1 = box
    h = y1 - y0 + 1
    n = len(colours) - 1
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    px = img.load()
    for y in range(y0, y1 + 1):
        t = (y - y0) / max(1, h - 1) * n
        i = min(int(t), n - 1)
        f = t - i
        for x in range(x0, x1 + 1):
            px[x, y] = colours[i + 1] if (bayer[y & 3][x & 3] + 0.5) / 16 < f else colours[i]


def to_indexed(img, key):
    """The picture as a palette image; exact when it has at most 256 colours (the key stays exact)."""
    colours = img.getcolors(256)
    if colours is not None:
        pal = [c for _n, c in colours]
        if key is not None and key in pal:
            pal.remove(key)
            pal.insert(0, key)
        index = {c: i for i, c in enumerate(pal)}
        out = Image.new("P", img.size)
        flat = []
        for c in pal:
            flat.extend(c)
        out.putpalette(flat + [0] * (768 - len(flat)))
        out.putdata([index[c] for c in img.getdata()])
        return out
    assert key is None, "a keyed picture must keep to 256 colours"
    return img.quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)


def check(name, img):
    """Assert the catalogue's contract: size, key pixels exact, no visible pixel collapsing into the key, frames used."""
    w, h, key, grid = PICTURES[name]
    assert img.size == (w, h), (name, img.size)
    rgb = img.convert("RGB")
    if key is None:
        return
    bad = [c for _n, c in rgb.getcolors(1 << 16) if c != key and P.collides(c, key)]
    assert not bad, (name, "colours collapse into the key", bad[:5])
    used = Image.new("1", (w, h), 0)
    for (y, cw, ch, n) in grid:
        for f in range(n):
            cell = rgb.crop((f * cw, y, min(w, f * cw + cw), min(h, y + ch)))
            assert any(c != key for _n, c in cell.getcolors(1 << 16)), (name, "empty frame", y, f)
            used.paste(1, (f * cw, y, f * cw + cw, y + ch))
    if grid:
        # whatever lies outside the used cells is never shown and must stay pure key
        outside = Image.new("RGB", (w, h), key)
        outside.paste(rgb, (0, 0), used)
        assert outside.tobytes() == rgb.tobytes(), (name, "pixels outside the frame cells")


def save(name, img):
    """Check a picture and write it as assets/images/<name>.png (indexed colour)."""
    key = PICTURES[name][2]
    check(name, img)
    out = to_indexed(img, key)
    check(name, out)
    out.save(os.path.join(IMAGES, name + ".png"), optimize=True)
    return out


def rng(salt):
    """A private random generator so every run draws the same picture."""
    return random.Random(salt)
