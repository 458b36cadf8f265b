#!/usr/bin/python3
"""Turns the Tiled files in assets/maps into generated C++: the level maps' layers into the game's constant
cell arrays and the table of layers (maps), and the town tile set's marks into what each cell value means
to movers (tiles).

Run: /usr/bin/python3 cmake/embed_tiled.py maps <assets/maps> <map_data.cpp>
     /usr/bin/python3 cmake/embed_tiled.py tiles <assets/maps/town.tsx> <tile_data.cpp>

The layers the game numbers are listed once, in assets/maps/layers.txt, each with the size the game reads
it at. A layer is read in any format Tiled saves it in (CSV, Base64 plain or compressed with zlib or gzip,
the old XML one); what the game cannot show (a flipped or rotated tile, a tile outside the map's tile set,
a missing layer, a size other than the listed one, a tile size the game does not draw, a road smaller than
the game draws) and any damaged file stop the build with one line naming the file and the layer. The work
is bounded by what the game can use: files are read up to a limit, sizes are checked before cells are
read, and compressed data is inflated no further than the listed size. The tile sizes, the road's drawn
size and the tile table's size are read from src/world/world.h, where the game names them. Standard
library only: every build machine has Debian's Python.
"""
import base64
import collections
import functools
import os
import re
import stat
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

LAYER_LIST = "layers.txt"

# The game's header, which names the sizes the game draws and the size of its tile table.
GAME_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "src", "world", "world.h")

# No Tiled file or list the game has comes near this (the largest map file is 33 KB); reading stops here.
MAX_FILE_BYTES = 1 << 20

# A layer of more cells than this does not fit the handheld's memory beside the rest (128 KiB of cells);
# the largest the game has is 5,000.
MAX_LAYER_CELLS = 1 << 16

# A whole number as the files write it: plain ASCII digits, at most ten (a cell value is 32 bits).
DIGITS = re.compile(r"[0-9]{1,10}")

# How each compression of a Base64 layer is inflated (zlib's window bits), a step at a time.
INFLATE_BITS = {"zlib": zlib.MAX_WBITS, "gzip": 16 + zlib.MAX_WBITS}

# A listed layer: its number, map file, layer name and the size the game reads it at.
Layer = collections.namedtuple("Layer", "number file name cols rows tile")

# Tiled keeps a tile's flips and rotations in the top four bits of its cell value; the game draws a tile
# only as its picture is.
FLIP_BITS = 0xF0000000

# The tile set's bool properties that mark a cell value for movers, and their bits (TILE_WALK,
# TILE_SHOTS_PASS and TILE_EXIT in src/world/world.h).
TILE_MARKS = {"walkable": 1, "shot_passes": 2, "exit": 4}


class Refusal(Exception):
    """A Tiled file the game cannot take; its text is the one line the build shows."""


def read_file(path, where):
    """The bytes of a regular file of at most MAX_FILE_BYTES; a pipe or device is never opened for reading,
    so that it cannot hold the build."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
    except FileNotFoundError:
        raise Refusal("%s: the file is missing" % where)
    except OSError as e:
        raise Refusal("%s: cannot be read (%s)" % (where, e.strerror))
    try:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            raise Refusal("%s: not a regular file" % where)
        with os.fdopen(fd, "rb", closefd=False) as f:
            data = f.read(MAX_FILE_BYTES + 1)
    except OSError as e:
        raise Refusal("%s: cannot be read (%s)" % (where, e.strerror))
    finally:
        os.close(fd)
    if len(data) > MAX_FILE_BYTES:
        raise Refusal("%s: larger than %d bytes, more than any map the game can use" % (where, MAX_FILE_BYTES))
    return data


def number(text):
    """The value of plain ASCII digits with ASCII spaces around them, or None for anything else."""
    text = (text or "").strip(" \t\r\n")
    return int(text) if DIGITS.fullmatch(text) else None


@functools.lru_cache(maxsize=None)
def game_constant(name):
    """A size the game names in its header as NAME = digits."""
    text = read_file(GAME_HEADER, GAME_HEADER).decode("ascii", "replace")
    found = re.findall(r"\b%s = ([0-9]{1,9})\b" % name, text)
    if len(found) != 1:
        raise Refusal("%s: names %s %d times, the converter needs it once" % (GAME_HEADER, name, len(found)))
    return int(found[0])


def read_layer_list(maps_dir):
    """[Layer] from the list of layers, numbered 1, 2, ... in order, each with the columns, rows and tile
    size the game reads it at: tiles of the game's size, or the road's tiles and at least the road it draws."""
    path = os.path.join(maps_dir, LAYER_LIST)
    try:
        lines = read_file(path, path).decode("utf-8").splitlines()
    except UnicodeDecodeError:
        raise Refusal("%s: not UTF-8 text" % path)
    tile, road_tile = game_constant("TILE_PX"), game_constant("ROAD_TILE_PX")
    road_cols, road_rows = game_constant("ROAD_COLS_SHOWN"), game_constant("ROAD_ROWS_SHOWN")
    layers = []
    for n, line in enumerate(lines, 1):
        fields = line.split("#", 1)[0].split()
        if not fields:
            continue
        where = "%s, line %d" % (path, n)
        sizes = [number(v) for v in fields[3:]] if len(fields) == 6 else []
        if number(fields[0]) is None or len(sizes) != 3 or None in sizes:
            raise Refusal("%s: write a layer as: number, map file, layer name, columns, rows, tile size" % where)
        cols, rows, size = sizes
        if number(fields[0]) != len(layers) + 1:
            raise Refusal("%s: layer %s is listed where layer %d belongs" % (where, fields[0], len(layers) + 1))
        if size not in (tile, road_tile):
            raise Refusal("%s: %d-pixel tiles; the game draws %d-pixel tiles, %d on the road" %
                          (where, size, tile, road_tile))
        if size == road_tile and (cols < road_cols or rows < road_rows):
            raise Refusal("%s: a road of %d x %d cells; the game draws %d x %d of it" %
                          (where, cols, rows, road_cols, road_rows))
        if not 0 < cols * rows <= MAX_LAYER_CELLS:
            raise Refusal("%s: %d x %d cells; a layer has 1 to %d" % (where, cols, rows, MAX_LAYER_CELLS))
        layers.append(Layer(len(layers) + 1, fields[1], fields[2], cols, rows, size))
    return layers


def parse_xml(path, where):
    """The root element of a Tiled file, which Tiled writes in UTF-8; where names the file (and layer) in a
    refusal. Tiled declares no entities; a file that does is refused before parsing, so that no expansion
    of them can fill the memory (expat would stop only a wild one, and never fetches external ones)."""
    data = read_file(path, where)
    if b"<!ENTITY" in data:
        raise Refusal("%s: declares XML entities, which Tiled never writes" % where)
    declared = re.match(rb"""<\?xml[^>]*?\sencoding\s*=\s*["']([^"']*)["']""", data.lstrip(b"\xef\xbb\xbf"))
    if declared and declared.group(1).lower() not in (b"utf-8", b"utf8"):
        raise Refusal("%s: declared in %s; Tiled writes UTF-8" % (where, declared.group(1).decode("ascii", "replace")))
    try:
        parser = ET.XMLParser(encoding="utf-8")
        parser.feed(data)
        return parser.close()
    except ET.ParseError as e:
        raise Refusal("%s: not well-formed XML (%s)" % (where, e))
    except (ValueError, LookupError) as e:
        raise Refusal("%s: not readable XML (%s)" % (where, e))


def whole_number(element, name, where, what):
    """An attribute that must be a whole number, 0 or more, in plain ASCII digits."""
    value = number(element.get(name))
    if value is None:
        raise Refusal("%s: %s gives no %s" % (where, what, name))
    return value


def tile_count(map_path, root, layer, where):
    """How many tiles the map's one tile set has, no more than the game's tile table holds; its first cell
    value must be 1, the game's first tile, and its tiles the layer's size."""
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
        if tileset.tag != "tileset":
            raise Refusal("%s (tile set %s): the file is not a Tiled tile set" % (where, source))
    for side in ("tilewidth", "tileheight"):
        if whole_number(tileset, side, where, "the tile set") != layer.tile:
            raise Refusal("%s: the tile set's %s is %s, the layer's tiles are %d pixels" %
                          (where, side, tileset.get(side), layer.tile))
    count = whole_number(tileset, "tilecount", where, "the tile set")
    most = game_constant("TILE_NUMBERS") - 1
    if count > most:
        raise Refusal("%s: the tile set has %d tiles, the game's tile table %d" % (where, count, most))
    return count


def digit_cells(texts, where, what):
    """The values of cells written as text, refused at the first that is not plain ASCII digits."""
    cells = []
    for text in texts:
        value = number(text)
        if value is None:
            raise Refusal("%s: the %s holds something other than cell numbers" % (where, what))
        cells.append(value)
    return cells


def inflate(raw, compression, limit, where):
    """Compressed Base64 data inflated a step at a time, never to more than limit + 1 bytes, so that a
    small file cannot fill the memory; one whole stream with nothing after it."""
    bits = INFLATE_BITS.get(compression)
    if bits is None:
        raise Refusal("%s: unknown layer compression \"%s\"" % (where, compression))
    stream = zlib.decompressobj(bits)
    try:
        out = stream.decompress(raw, limit + 1)
    except zlib.error:
        raise Refusal("%s: the %s data does not decompress" % (where, compression))
    if len(out) > limit:
        return out
    if not stream.eof or stream.unused_data:
        raise Refusal("%s: the %s data does not decompress to one whole stream" % (where, compression))
    return out


def cells_of(data, need, where):
    """The cell values of a layer's <data>, in whichever format Tiled saved them; no more than need + 1 of
    them are read, which is enough to tell a layer too big."""
    encoding = data.get("encoding")
    compression = data.get("compression")
    if data.find("chunk") is not None:
        raise Refusal("%s: the layer is stored in chunks (an infinite map); the game needs a fixed size" % where)
    if encoding is None:
        tiles = data.findall("tile")[:need + 1]
        return digit_cells((tile.get("gid", "0") for tile in tiles), where, "XML layer")
    if encoding == "csv":
        text = (data.text or "").strip(" \t\r\n").rstrip(",")
        return digit_cells(text.split(",", need + 1)[:need + 1] if text else [], where, "CSV")
    if encoding != "base64":
        raise Refusal("%s: unknown layer encoding \"%s\"" % (where, encoding))
    try:
        raw = base64.b64decode("".join((data.text or "").split()), validate=True)
    except ValueError:
        raise Refusal("%s: the Base64 text does not decode" % where)
    if compression == "zstd":
        raise Refusal("%s: compressed with zstd, which the build cannot read; save the map's layers as "
                      "CSV or Base64 (uncompressed, zlib or gzip)" % where)
    if compression is not None:
        raw = inflate(raw, compression, 4 * need, where)
    if len(raw) > 4 * need:
        raw = raw[:4 * (need + 1)] + bytes(3)   # one cell more than the layer holds tells it too big
    elif len(raw) % 4:
        raise Refusal("%s: %d bytes of data are not whole 4-byte cells" % (where, len(raw)))
    return list(struct.unpack("<%dI" % (len(raw) // 4), raw[:len(raw) // 4 * 4]))


def read_layer(maps_dir, layer):
    """The cells of one listed layer of a map, checked for the game: its map and layer of the listed size,
    tiles of the listed size from one tile set, and every cell a tile of that set as it is drawn."""
    path = os.path.join(maps_dir, layer.file)
    where = '%s, layer "%s"' % (path, layer.name)
    root = parse_xml(path, where)
    if root.tag != "map":
        raise Refusal("%s: the file is not a Tiled map" % where)
    found = [element for element in root.iter("layer") if element.get("name") == layer.name]
    if not found:
        raise Refusal("%s: the map has no such layer" % where)
    if len(found) > 1:
        raise Refusal("%s: the map has %d layers of that name" % (where, len(found)))
    element = found[0]
    for side in ("tilewidth", "tileheight"):
        if whole_number(root, side, where, "the map") != layer.tile:
            raise Refusal("%s: the map's %s is %s, the game reads this layer in %d-pixel tiles" %
                          (where, side, root.get(side), layer.tile))
    cols = whole_number(element, "width", where, "the layer")
    rows = whole_number(element, "height", where, "the layer")
    map_cols = whole_number(root, "width", where, "the map")
    map_rows = whole_number(root, "height", where, "the map")
    if (cols, rows) != (map_cols, map_rows):
        raise Refusal("%s: the layer is %d x %d cells, its map %d x %d" % (where, cols, rows, map_cols, map_rows))
    if (cols, rows) != (layer.cols, layer.rows):
        raise Refusal("%s: the layer is %d x %d cells, the game reads it at %d x %d (%s)" %
                      (where, cols, rows, layer.cols, layer.rows, LAYER_LIST))
    for offset in ("offsetx", "offsety"):
        if element.get(offset, "0").strip() not in ("0", "0.0", "-0"):
            raise Refusal("%s: the layer is drawn shifted (%s), the game draws it in place" % (where, offset))
    count = tile_count(path, root, layer, where)
    data = element.find("data")
    if data is None:
        raise Refusal("%s: the layer holds no data" % where)
    need = cols * rows
    cells = cells_of(data, need, where)
    if len(cells) > need:
        raise Refusal("%s: more cells than the %d its %d x %d need" % (where, need, cols, rows))
    if len(cells) < need:
        raise Refusal("%s: %d cells, its %d x %d need %d" % (where, len(cells), cols, rows, need))
    for i, v in enumerate(cells):
        c, r = i % cols, i // cols
        if v & FLIP_BITS:
            raise Refusal("%s: the tile at column %d, row %d is flipped or rotated; the game draws tiles "
                          "as they are" % (where, c, r))
        if v > count:
            raise Refusal("%s: cell value %d at column %d, row %d is not one of the tile set's %d tiles" %
                          (where, v, c, r, count))
    return cells


def map_source(maps_dir):
    """The generated C++ of every listed layer and the table of layers."""
    out = ["// Generated by cmake/embed_tiled.py from the Tiled maps in assets/maps: do not edit.",
           "// Each layer is row by row from the top-left cell; a cell holds a tile number, 0 = empty.",
           '#include "world/world.h"']
    table = []
    layers = read_layer_list(maps_dir)
    for layer in layers:
        cells, cols, rows = read_layer(maps_dir, layer), layer.cols, layer.rows
        lines = ",\n    ".join(",".join(str(v) for v in cells[r * cols:(r + 1) * cols]) for r in range(rows))
        out += ["", '// %s, layer "%s"' % (layer.file, layer.name),
                "static const int16_t map_layer_%d[%d] = {" % (layer.number, cols * rows), "    " + lines, "};"]
        table.append("    {map_layer_%d, %d, %d, %d}," % (layer.number, cols, rows, layer.tile))
    out += ["", 'static_assert(%d == NUM_LAYERS, "every map layer is listed once");' % len(layers),
            "const MapLayer map_layers[NUM_LAYERS + 1] = {", "    {nullptr, 0, 0, 0},"] + table + ["};"]
    return "\n".join(out) + "\n"


def sizes_source(maps_dir):
    """The generated header of every listed layer's size, for the level table (constant data)."""
    out = ["// Generated by cmake/embed_tiled.py from assets/maps/layers.txt: do not edit.",
           "// Each map layer's size as the list gives it, by the layer's number (entry 0 unused).",
           "#pragma once", "",
           "struct MapLayerSize {", "    int cols, rows, tile;", "};",
           "static constexpr MapLayerSize map_layer_sizes[] = {", "    {0, 0, 0},"]
    for layer in read_layer_list(maps_dir):
        out.append("    {%d, %d, %d},   // %d: %s, layer \"%s\"" % (layer.cols, layer.rows, layer.tile, layer.number,
                                                                layer.file, layer.name))
    out.append("};")
    return "\n".join(out) + "\n"


def tile_source(tileset_path):
    """The generated C++ table of what each cell value of the tile set means to movers; the set's tiles are
    the game's size and no more than its table holds."""
    where = os.path.basename(tileset_path)
    root = parse_xml(tileset_path, tileset_path)
    if root.tag != "tileset":
        raise Refusal("%s: the file is not a Tiled tile set" % tileset_path)
    tile = game_constant("TILE_PX")
    for side in ("tilewidth", "tileheight"):
        if whole_number(root, side, tileset_path, "the tile set") != tile:
            raise Refusal("%s: the %s is %s, the game's tiles are %d pixels" % (tileset_path, side, root.get(side), tile))
    count = whole_number(root, "tilecount", tileset_path, "the tile set")
    most = game_constant("TILE_NUMBERS") - 1
    if count > most:
        raise Refusal("%s: %d tiles, the game's tile table holds %d" % (tileset_path, count, most))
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
    kinds = {"maps": map_source, "sizes": sizes_source, "tiles": tile_source}
    if len(argv) != 4 or argv[1] not in kinds:
        sys.stderr.write("usage: embed_tiled.py maps MAPS_DIR OUT.cpp | sizes MAPS_DIR OUT.h | tiles TILESET.tsx OUT.cpp\n")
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
