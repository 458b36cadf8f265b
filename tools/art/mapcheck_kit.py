"""Shared by Brote's map generator and map checker: the level table, TMX reading
and writing, and the player's walking rule (one probe pixel ahead, 3-pixel steps).
"""
import os
import re
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MAPS = os.path.join(ROOT, "assets", "maps")

# Which cells walkers and shots pass is the tile register's to say.
from gen_tiles import WALKABLE, SHOT_PASSES  # noqa: E402,F401

# level: (tmx file, ground layer number, overlay layer number, exit layer ("ground"/"overlay"/None),
#         exit cell value, start x, start y, items the exit needs)
LEVELS = {
    1: ("level1.tmx", 1, 2, "ground", 368, (150, 700), ("key",)),
    3: ("level3.tmx", 5, 6, "ground", 368, (150, 140), ("key",)),
    5: ("level5.tmx", 7, 8, "overlay", 61, (150, 700), ("key",)),
    6: ("level6.tmx", 9, 10, "ground", 368, (304, 544), ("key", "card")),
    7: ("level7.tmx", 11, 12, "overlay", 435, (160, 736), ()),
    8: ("level8.tmx", 13, 14, None, 0, (60, 220), ()),
}

# item spots per level: name -> (x, y, w, h)
ITEMS = {
    1: {"key": (976, 112, 16, 16), "potion": (1104, 690, 14, 16)},
    3: {"key": (976, 112, 16, 16), "potion": (1104, 690, 14, 16)},
    5: {"key": (976, 112, 16, 16), "potion": (1104, 690, 14, 16)},
    6: {"key": (672, 384, 16, 16), "potion": (960, 485, 14, 16), "card": (224, 32, 26, 18)},
    7: {"potion": (1104, 630, 14, 16), "card": (224, 32, 26, 18)},
    8: {"launcher": (100, 60, 23, 28)},
}


def read_tmx(path):
    """Return (width, height, {layer name: [cells row-major]}) of a TMX map with CSV layers."""
    root = ET.parse(path).getroot()
    w, h = int(root.get("width")), int(root.get("height"))
    layers = {}
    for lay in root.findall("layer"):
        data = lay.find("data")
        assert data.get("encoding") == "csv", path
        cells = [int(v) for v in re.split(r"[,\s]+", data.text.strip()) if v]
        layers[lay.get("name")] = cells
    return w, h, layers


def write_tmx(path, w, h, tile, tileset, layers, objects=()):
    """Write an orthogonal TMX map: layers is [(name, cells)], objects [(name, x, y, w, h)]."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
           'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
           'nextobjectid="%d">' % (w, h, tile, tile, len(layers) + 2, len(objects) + 1),
           ' <tileset firstgid="1" source="%s"/>' % tileset]
    for i, (name, cells) in enumerate(layers):
        assert len(cells) == w * h, (path, name, len(cells))
        out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (i + 1, name, w, h))
        out.append('  <data encoding="csv">')
        rows = []
        for r in range(h):
            rows.append(",".join(str(v) for v in cells[r * w:(r + 1) * w]))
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


def cell_of(px, py):
    """Cell of a probe point; divisions truncate toward zero as in C."""
    return int(px / 16), int(py / 16)


class Walker:
    """The player's walk on one level: the probes of the game's tile test and 3-pixel steps."""

    def __init__(self, ground, w, h, max_x, max_y):
        self.g, self.w, self.h = ground, w, h
        self.min_x, self.max_x, self.min_y, self.max_y = -10, max_x, 5, max_y

    def free(self, px, py):
        c, r = cell_of(px, py)
        if c < 0 or r < 0 or c >= self.w or r >= self.h:
            return False
        return self.g[r * self.w + c] in WALKABLE

    def moves(self, x, y):
        """The positions one walking step leads to (blocked steps and refused bounds lead nowhere)."""
        out = []
        if self.free(x + 1 + 30, y + 41) and x + 3 <= self.max_x:
            out.append((x + 3, y))
        if self.free(x - 1, y + 41) and x - 3 >= self.min_x:
            out.append((x - 3, y))
        if self.free(x + 15, y - 1 + 36) and y - 3 >= self.min_y:
            out.append((x, y - 3))
        if self.free(x + 15, y + 1 + 41) and y + 3 <= self.max_y:
            out.append((x, y + 3))
        return out


def overlaps(item, x, y):
    """The game's pick-up test: the item's frame against the left and upper four fifths of the player's."""
    ix, iy, iw, ih = item
    return ix + iw > x and ix < x + 0.8 * 30 and iy + ih > y and iy < y + 0.8 * 41
