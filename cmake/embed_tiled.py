#!/usr/bin/python3
"""Turns the Tiled files in assets/maps into generated C++: the level maps' layers into the game's constant
cell arrays and the table of layers (maps), and the town tile set's marks into what each cell value means
to movers (tiles).

Run: /usr/bin/python3 cmake/embed_tiled.py maps <assets/maps> <map_data.cpp>
     /usr/bin/python3 cmake/embed_tiled.py tiles <assets/maps/town.tsx> <tile_data.cpp>

The layers the game numbers are listed once, in assets/maps/layers.txt. A layer is read in any format
Tiled saves it in (CSV, Base64 plain or compressed with zlib or gzip, the old XML one); what the game
cannot show (a flipped or rotated tile, a tile outside the map's tile set, a missing layer, a size other
than its map's) stops the build with one line naming the file and the layer. Standard library only: every
build machine has Debian's Python.
"""
import base64
import gzip
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

LAYER_LIST = "layers.txt"

# Tiled keeps a tile's flips and rotations in the top four bits of its cell value; the game draws a tile
# only as its picture is.
FLIP_BITS = 0xF0000000

# The tile set's bool properties that mark a cell value for movers, and their bits (TILE_WALK,
# TILE_SHOTS_PASS and TILE_EXIT in src/world/world.h).
TILE_MARKS = {"walkable": 1, "shot_passes": 2, "exit": 4}


class Refusal(Exception):
    """A Tiled file the game cannot take; its text is the one line the build shows."""


def read_layer_list(maps_dir):
    """[(number, map file, layer name)] from the list of layers, numbered 1, 2, ... in order."""
    path = os.path.join(maps_dir, LAYER_LIST)
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise Refusal("%s: cannot be read (%s)" % (path, e.strerror))
    layers = []
    for n, line in enumerate(lines, 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        if len(fields) != 3 or not fields[0].isdigit():
            raise Refusal("%s, line %d: write a layer as: number, map file, layer name" % (path, n))
        if int(fields[0]) != len(layers) + 1:
            raise Refusal("%s, line %d: layer %s is listed where layer %d belongs" %
                          (path, n, fields[0], len(layers) + 1))
        layers.append((int(fields[0]), fields[1], fields[2]))
    return layers


def parse_xml(path, where):
    """The root element of a Tiled file; where names the file (and layer) in a refusal."""
    try:
        return ET.parse(path).getroot()
    except FileNotFoundError:
        raise Refusal("%s: the file is missing" % where)
    except OSError as e:
        raise Refusal("%s: cannot be read (%s)" % (where, e.strerror))
    except ET.ParseError as e:
        raise Refusal("%s: not well-formed XML (%s)" % (where, e))


def whole_number(element, name, where, what):
    """An attribute that must be a whole number, 0 or more."""
    text = element.get(name)
    if text is None or not text.strip().isdigit():
        raise Refusal("%s: %s gives no %s" % (where, what, name))
    return int(text)


def tile_count(map_path, root, where):
    """How many tiles the map's one tile set has; its first cell value must be 1, the game's first tile."""
    sets = root.findall("tileset")
    if len(sets) != 1:
        raise Refusal("%s: the map has %d tile sets, the game draws a map from one" % (where, len(sets)))
    if sets[0].get("firstgid") != "1":
        raise Refusal("%s: the tile set's first cell value is %s, the game's tiles start at 1" %
                      (where, sets[0].get("firstgid")))
    tileset = sets[0]
    source = tileset.get("source")
    if source is not None:
        tileset = parse_xml(os.path.join(os.path.dirname(map_path), source), "%s (tile set %s)" % (where, source))
    return whole_number(tileset, "tilecount", where, "the tile set")


def cells_of(data, where):
    """The cell values of a layer's <data>, in whichever format Tiled saved them."""
    encoding = data.get("encoding")
    compression = data.get("compression")
    if data.find("chunk") is not None:
        raise Refusal("%s: the layer is stored in chunks (an infinite map); the game needs a fixed size" % where)
    if encoding is None:
        return [int(tile.get("gid", "0")) for tile in data.findall("tile")]
    if encoding == "csv":
        text = (data.text or "").replace("\n", "").replace("\r", "").strip().rstrip(",")
        try:
            return [int(v.strip()) for v in text.split(",")] if text else []
        except ValueError:
            raise Refusal("%s: the CSV holds something other than cell numbers" % where)
    if encoding != "base64":
        raise Refusal("%s: unknown layer encoding \"%s\"" % (where, encoding))
    try:
        raw = base64.b64decode("".join((data.text or "").split()), validate=True)
    except ValueError:
        raise Refusal("%s: the Base64 text does not decode" % where)
    if compression == "zstd":
        raise Refusal("%s: compressed with zstd, which the build cannot read; save the map's layers as "
                      "CSV or Base64 (uncompressed, zlib or gzip)" % where)
    unpack = {None: lambda b: b, "zlib": zlib.decompress, "gzip": gzip.decompress}.get(compression)
    if unpack is None:
        raise Refusal("%s: unknown layer compression \"%s\"" % (where, compression))
    try:
        raw = unpack(raw)
    except (zlib.error, OSError, EOFError):
        raise Refusal("%s: the %s data does not decompress" % (where, compression))
    if len(raw) % 4:
        raise Refusal("%s: %d bytes of data are not whole 4-byte cells" % (where, len(raw)))
    return list(struct.unpack("<%dI" % (len(raw) // 4), raw))


def read_layer(maps_dir, file, name):
    """(cells, columns, rows, tile size in pixels) of one named layer of a map, checked for the game."""
    path = os.path.join(maps_dir, file)
    where = '%s, layer "%s"' % (path, name)
    root = parse_xml(path, where)
    if root.tag != "map":
        raise Refusal("%s: the file is not a Tiled map" % where)
    found = [layer for layer in root.iter("layer") if layer.get("name") == name]
    if not found:
        raise Refusal("%s: the map has no such layer" % where)
    if len(found) > 1:
        raise Refusal("%s: the map has %d layers of that name" % (where, len(found)))
    layer = found[0]
    tile = whole_number(root, "tilewidth", where, "the map")
    cols = whole_number(layer, "width", where, "the layer")
    rows = whole_number(layer, "height", where, "the layer")
    map_cols = whole_number(root, "width", where, "the map")
    map_rows = whole_number(root, "height", where, "the map")
    if (cols, rows) != (map_cols, map_rows):
        raise Refusal("%s: the layer is %d x %d cells, its map %d x %d" % (where, cols, rows, map_cols, map_rows))
    for offset in ("offsetx", "offsety"):
        if layer.get(offset, "0").strip() not in ("0", "0.0", "-0"):
            raise Refusal("%s: the layer is drawn shifted (%s), the game draws it in place" % (where, offset))
    count = tile_count(path, root, where)
    data = layer.find("data")
    if data is None:
        raise Refusal("%s: the layer holds no data" % where)
    cells = cells_of(data, where)
    if len(cells) != cols * rows:
        raise Refusal("%s: %d cells, its %d x %d need %d" % (where, len(cells), cols, rows, cols * rows))
    for i, v in enumerate(cells):
        c, r = i % cols, i // cols
        if v < 0:
            raise Refusal("%s: cell value %d at column %d, row %d is below 0" % (where, v, c, r))
        if v & FLIP_BITS:
            raise Refusal("%s: the tile at column %d, row %d is flipped or rotated; the game draws tiles "
                          "as they are" % (where, c, r))
        if v > count:
            raise Refusal("%s: cell value %d at column %d, row %d is not one of the tile set's %d tiles" %
                          (where, v, c, r, count))
    return cells, cols, rows, tile


def map_source(maps_dir):
    """The generated C++ of every listed layer and the table of layers."""
    out = ["// Generated by cmake/embed_tiled.py from the Tiled maps in assets/maps: do not edit.",
           "// Each layer is row by row from the top-left cell; a cell holds a tile number, 0 = empty.",
           '#include "world/world.h"']
    table = []
    layers = read_layer_list(maps_dir)
    for number, file, name in layers:
        cells, cols, rows, tile = read_layer(maps_dir, file, name)
        lines = ",\n    ".join(",".join(str(v) for v in cells[r * cols:(r + 1) * cols]) for r in range(rows))
        out += ["", '// %s, layer "%s"' % (file, name),
                "static const int16_t map_layer_%d[%d] = {" % (number, cols * rows), "    " + lines, "};"]
        table.append("    {map_layer_%d, %d, %d, %d}," % (number, cols, rows, tile))
    out += ["", 'static_assert(%d == NUM_LAYERS, "every map layer is listed once");' % len(layers),
            "const MapLayer map_layers[NUM_LAYERS + 1] = {", "    {nullptr, 0, 0, 0},"] + table + ["};"]
    return "\n".join(out) + "\n"


def tile_source(tileset_path):
    """The generated C++ table of what each cell value of the tile set means to movers."""
    where = os.path.basename(tileset_path)
    root = parse_xml(tileset_path, tileset_path)
    if root.tag != "tileset":
        raise Refusal("%s: the file is not a Tiled tile set" % tileset_path)
    count = whole_number(root, "tilecount", tileset_path, "the tile set")
    kinds = [0] * (count + 1)   # indexed by cell value: a tile's id plus one, 0 = empty
    for tile in root.iter("tile"):
        tile_id = whole_number(tile, "id", tileset_path, "a tile")
        here = "%s, tile %d" % (tileset_path, tile_id)
        if tile_id >= count:
            raise Refusal("%s: beyond the set's %d tiles" % (here, count))
        for prop in tile.iter("property"):
            bit = TILE_MARKS.get(prop.get("name"))
            if bit is None:
                continue
            value = prop.get("value")
            if prop.get("type") != "bool" or value not in ("true", "false"):
                raise Refusal('%s: property "%s" must be a bool' % (here, prop.get("name")))
            if value == "true":
                kinds[tile_id + 1] |= bit
    out = "// Generated by cmake/embed_tiled.py from assets/maps/%s: do not edit.\n" % where
    out += "// What each cell value means to movers, indexed by the value.\n"
    out += '#include "world/world.h"\n\nconst uint8_t tile_kinds[TILE_NUMBERS] = {'
    for n, kind in enumerate(kinds):
        if n % 20 == 0:
            out += "\n   "
        out += " %d," % kind
    return out + "\n};\n"


def write_if_changed(path, text):
    """Write the output only when it changes, so that an untouched map does not rebuild the game."""
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path + ".new", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".new", path)


def main(argv):
    """Run one conversion; a refusal is one line on stderr and status 1, a bad command line status 2."""
    kinds = {"maps": map_source, "tiles": tile_source}
    if len(argv) != 4 or argv[1] not in kinds:
        sys.stderr.write("usage: embed_tiled.py maps MAPS_DIR OUT.cpp | tiles TILESET.tsx OUT.cpp\n")
        return 2
    try:
        text = kinds[argv[1]](argv[2])
    except Refusal as e:
        sys.stderr.write("embed_tiled: %s\n" % e)
        return 1
    write_if_changed(argv[3], text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
