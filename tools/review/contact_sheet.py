"""Contact sheet of every catalogue picture: each shown at 2x, labelled, key pixels as a checkerboard,
every frame cell of its grid outlined (used cells magenta, the rest of the row cyan).
For reviewing the art in one place.

Usage: /usr/bin/python3 tools/review/contact_sheet.py [output.png]   (default build/contact_sheet.png)
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from PIL import Image, ImageDraw, ImageFont  # noqa: E402
from catalogue import PICTURES  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")
SCALE = 2
PAD = 12
LABEL_H = 18
SHEET_W = 2600
BACK = (40, 40, 48)
CHECK = ((150, 150, 158), (190, 190, 198))
GRID = (255, 0, 200)
UNUSED = (0, 200, 255)


def load(name):
    """The picture as RGB, or None when the file is missing."""
    path = os.path.join(IMAGES, name + ".png")
    if not os.path.exists(path):
        return None
    return Image.open(path).convert("RGB")


def render(name):
    """One tile: the picture at 2x over a checkerboard where it has the key, grid cells outlined."""
    w, h, key, grid = PICTURES[name]
    img = load(name)
    tile = Image.new("RGB", (w * SCALE, h * SCALE))
    d = ImageDraw.Draw(tile)
    for y in range(0, h * SCALE, 8):
        for x in range(0, w * SCALE, 8):
            d.rectangle((x, y, x + 7, y + 7), fill=CHECK[(x // 8 + y // 8) % 2])
    problem = None
    if img is None:
        problem = "missing"
    else:
        if img.size != (w, h):
            problem = "size %dx%d" % img.size
        big = img.resize((img.width * SCALE, img.height * SCALE), Image.NEAREST)
        if key is None:
            tile.paste(big, (0, 0))
        else:
            mask = Image.eval(big.convert("RGB"), lambda v: v)
            px = mask.load()
            solid = Image.new("1", big.size, 0)
            ps = solid.load()
            for y in range(big.height):
                for x in range(big.width):
                    ps[x, y] = px[x, y] != key
            tile.paste(big, (0, 0), solid)
    for (src_y, cw, ch, used) in grid:
        n_cells = max(used, w // cw)
        for f in range(n_cells):
            box = (f * cw * SCALE, src_y * SCALE, (f * cw + cw) * SCALE - 1, (src_y + ch) * SCALE - 1)
            d.rectangle(box, outline=GRID if f < used else UNUSED)
    return tile, problem


def label_text(name):
    """Name, size and key of a picture, as printed above its tile."""
    w, h, key, grid = PICTURES[name]
    keyname = {None: "no key", (0, 255, 0): "key green", (255, 255, 255): "key white",
               (52, 52, 52): "key grey"}.get(key, str(key))
    return "%s  %dx%d  %s" % (name, w, h, keyname)


def main(out):
    """Lay all tiles out in rows (shelf packing, catalogue order) and write the sheet."""
    font = ImageFont.truetype(os.path.join(ROOT, "assets", "gothic.ttf"), 14)
    tiles = []
    for name in PICTURES:
        tile, problem = render(name)
        tiles.append((name, tile, problem))
    width = max(SHEET_W, max(t.width for _n, t, _p in tiles) + 2 * PAD)
    places, x, y, row_h = [], PAD, PAD, 0
    for name, tile, problem in tiles:
        tw = max(tile.width, int(font.getlength(label_text(name))) + 4)
        if x + tw > width - PAD and x > PAD:
            x, y, row_h = PAD, y + row_h + PAD, 0
        places.append((x, y, name, tile, problem))
        x += tw + PAD
        row_h = max(row_h, tile.height + LABEL_H)
    sheet = Image.new("RGB", (width, y + row_h + PAD), BACK)
    d = ImageDraw.Draw(sheet)
    for (x, y, name, tile, problem) in places:
        d.text((x, y), label_text(name), font=font, fill=(240, 240, 240))
        if problem:
            d.text((x + int(font.getlength(label_text(name))) + 10, y), problem.upper(), font=font,
                   fill=(255, 80, 80))
        sheet.paste(tile, (x, y + LABEL_H))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    sheet.save(out)
    print("wrote", out, sheet.size)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "contact_sheet.png"))
