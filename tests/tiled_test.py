#!/usr/bin/python3
"""The Tiled converter (cmake/embed_tiled.py) run with the command lines the build gives it, on small maps
written into a scratch folder: every layer format Tiled saves reads to the same cells, and each map the game
cannot show, each damaged file and each file made to exhaust the build (a compression bomb, a huge size in a
few bytes, a pipe) is refused with one line naming the file and the layer, never a Python traceback.
Run: /usr/bin/python3 tests/tiled_test.py cmake/embed_tiled.py
"""
import base64
import contextlib
import gzip
import importlib.util
import io
import os
import struct
import sys
import tempfile
import tracemalloc
import unittest
import zlib

CONVERTER = None   # the script under test, loaded from the path on the command line

# A 4 x 3 layer whose values need more than a byte (258, 300) so that a wrong byte order shows, with empty
# cells and the set's last tile.
COLS, ROWS = 4, 3
CELLS = [0, 1, 2, 258, 300, 9, 0, 17, 255, 256, 4, 1]
TILESET = '<tileset firstgid="1" name="t" tilewidth="16" tileheight="16" tilecount="300" columns="20"/>'
FLIP_H, FLIP_V, FLIP_D, ROTATE_HEX = 0x80000000, 0x40000000, 0x20000000, 0x10000000

# The most memory a refusal may take: a few times the largest fixture, far below what the bombs unpack to.
REFUSAL_BYTES = 4 << 20


def csv_data(cells):
    """Cells as Tiled writes CSV: a row a line, a comma after every row but the last."""
    rows = [",".join(str(v) for v in cells[r * COLS:(r + 1) * COLS]) for r in range((len(cells) + COLS - 1) // COLS)]
    return '<data encoding="csv">\n' + ",\n".join(rows) + "\n</data>"


def base64_data(cells, compression=None, cut=0, tail=b""):
    """Cells as Tiled writes Base64, little-endian 32-bit values, compressed or not; the packed bytes may
    lose cut bytes at their end or gain a tail."""
    raw = struct.pack("<%dI" % len(cells), *cells)
    packed = {None: raw, "zlib": zlib.compress(raw), "gzip": gzip.compress(raw, mtime=0),
              "zstd": b"\x28\xb5\x2f\xfd" + raw}[compression]
    packed = packed[:len(packed) - cut] + tail
    attrs = ' compression="%s"' % compression if compression else ""
    return '<data encoding="base64"%s>\n   %s\n  </data>' % (attrs, base64.b64encode(packed).decode())


def bomb(compression, size=64 << 20):
    """A layer of size bytes of zeros, compressed: a small file that inflates far beyond any map."""
    packer = zlib.compressobj(9, zlib.DEFLATED, {"zlib": 15, "gzip": 31}[compression])
    chunk = bytes(1 << 20)
    packed = b"".join(packer.compress(chunk) for _ in range(size >> 20)) + packer.flush()
    return '<data encoding="base64" compression="%s">%s</data>' % (compression, base64.b64encode(packed).decode())


def xml_data(cells):
    """Cells in Tiled's old XML format: a <tile> per cell, no gid for an empty one."""
    return "<data>" + "".join('<tile gid="%d"/>' % v if v else "<tile/>" for v in cells) + "</data>"


def tmx(data, name="ground", cols=COLS, rows=ROWS, map_cols=COLS, map_rows=ROWS, tileset=TILESET, extra=""):
    """A small map with one layer around the given <data>; its attributes in an order of their own."""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<map tileheight="16" tilewidth="16" height="%s" width="%s" orientation="orthogonal" version="1.10">\n'
            ' %s\n <layer height="%s" width="%s" name="%s" id="1"%s>\n  %s\n </layer>\n</map>\n'
            % (map_rows, map_cols, tileset, rows, cols, name, extra, data))


# What each format is read as: the same cells, whatever Tiled stored them in.
ACCEPTED = [
    ("csv", csv_data(CELLS)),
    ("csv on one line, spaces and CRs", '<data encoding="csv"> ' + " , ".join(map(str, CELLS)) + "\r\n</data>"),
    ("base64", base64_data(CELLS)),
    ("base64 zlib", base64_data(CELLS, "zlib")),
    ("base64 gzip", base64_data(CELLS, "gzip")),
    ("xml", xml_data(CELLS)),
]

# Maps the game cannot show and what the one line says about each.
REFUSED = [
    ("zstd", tmx(base64_data(CELLS, "zstd")), "zstd"),
    ("flipped horizontally", tmx(csv_data(CELLS[:5] + [FLIP_H | 3] + CELLS[6:])), "column 1, row 1 is flipped"),
    ("flipped vertically", tmx(base64_data(CELLS[:7] + [FLIP_V | 3] + CELLS[8:], "zlib")),
     "column 3, row 1 is flipped"),
    ("turned on its diagonal", tmx(xml_data([FLIP_D | 1] + CELLS[1:])), "column 0, row 0 is flipped"),
    ("hexagonal turn", tmx(base64_data(CELLS[:-1] + [ROTATE_HEX | 1])), "column 3, row 2 is flipped"),
    ("no such layer", tmx(csv_data(CELLS), name="roof"), "no such layer"),
    ("layer smaller than its map", tmx(csv_data(CELLS), map_cols=5), "the layer is 4 x 3 cells, its map 5 x 3"),
    ("too few cells", tmx(csv_data(CELLS[:-1])), "11 cells, its 4 x 3 need 12"),
    ("too many cells", tmx(base64_data(CELLS + [1], "gzip")), "more cells than the 12 its 4 x 3 need"),
    ("too many in CSV", tmx(csv_data(CELLS + [1])), "more cells than the 12 its 4 x 3 need"),
    ("a tile outside the set", tmx(csv_data(CELLS[:2] + [301] + CELLS[3:])), "cell value 301 at column 2, row 0"),
    ("below zero", tmx(csv_data([-1] + CELLS[1:])), "something other than cell numbers"),
    ("not numbers", tmx(csv_data(["x"] + CELLS[1:])), "something other than cell numbers"),
    ("Arabic-Indic digits", tmx(csv_data(["\u0661"] + CELLS[1:])), "something other than cell numbers"),
    ("full-width digits", tmx(csv_data(["\uff11"] + CELLS[1:])), "something other than cell numbers"),
    ("a plus sign", tmx(csv_data(["+1"] + CELLS[1:])), "something other than cell numbers"),
    ("an underscore", tmx(csv_data(["4_01"] + CELLS[1:])), "something other than cell numbers"),
    ("two cells without a comma", tmx(csv_data(["1\n2"] + CELLS[2:])), "something other than cell numbers"),
    ("not a number in XML", tmx(xml_data(CELLS).replace('gid="1"', 'gid="x"', 1)), "other than cell numbers"),
    ("a superscript tile width", tmx(csv_data(CELLS)).replace('tilewidth="16"', 'tilewidth="\u00b2"'),
     "the map gives no tilewidth"),
    ("4,400 digits", tmx(csv_data(CELLS), rows="1" * 4400), "the layer gives no height"),
    ("a zero-wide layer of endless rows", tmx(csv_data([]), cols=0, rows=10 ** 11, map_cols=0, map_rows=10 ** 11),
     "the layer gives no height"),
    ("a zero-wide layer of many rows", tmx(csv_data([]), cols=0, rows=30000000, map_cols=0, map_rows=30000000),
     "the layer is 0 x 30000000 cells, the game reads it at 4 x 3"),
    ("a 0 x 0 layer", tmx(csv_data([]), cols=0, rows=0, map_cols=0, map_rows=0), "the layer is 0 x 0 cells"),
    ("8-pixel tiles", tmx(csv_data(CELLS)).replace('tilewidth="16"', 'tilewidth="8"'), "tilewidth is 8"),
    ("tiles 0 pixels high", tmx(csv_data(CELLS)).replace('tileheight="16"', 'tileheight="0"'), "tileheight is 0"),
    ("220-pixel tiles", tmx(csv_data(CELLS)).replace('tilewidth="16"', 'tilewidth="220"'), "tilewidth is 220"),
    ("a tile set of 32-pixel tiles", tmx(csv_data(CELLS), tileset=TILESET.replace('"16"', '"32"')),
     "the tile set's tilewidth is 32"),
    ("a tile set bigger than the game's table", tmx(csv_data(CELLS), tileset=TILESET.replace('"300"', '"481"')),
     "481 tiles, the game's tile table 480"),
    ("an unknown encoding", tmx(csv_data(CELLS)).replace("UTF-8", "foo"), "declared in foo"),
    ("rot13", tmx(csv_data(CELLS)).replace("UTF-8", "rot13"), "declared in rot13"),
    ("cp932", tmx(csv_data(CELLS)).replace("UTF-8", "cp932"), "declared in cp932"),
    ("utf-7", tmx(csv_data(CELLS)).replace("UTF-8", "utf-7"), "declared in utf-7"),
    ("idna", tmx(csv_data(CELLS)).replace("UTF-8", "idna"), "declared in idna"),
    ("ascii with a byte above it", tmx(csv_data(CELLS), name="gr\u00f6und").replace("UTF-8", "ascii"),
     "declared in ascii"),
    ("an entity bomb", tmx(csv_data(CELLS)).replace("\n<map", '\n<!DOCTYPE map [<!ENTITY a "%s">]>\n<map' % ("x" * 1000), 1)
     .replace('name="ground"', 'name="ground" class="%s"' % ("&a;" * 1000)), "declares XML entities"),
    ("a zlib bomb", tmx(bomb("zlib")), "more cells than the 12 its 4 x 3 need"),
    ("a gzip bomb", tmx(bomb("gzip")), "more cells than the 12 its 4 x 3 need"),
    ("cut zlib", tmx(base64_data(CELLS, "zlib", cut=3)), "the zlib data does not decompress to one whole stream"),
    ("cut gzip", tmx(base64_data(CELLS, "gzip", cut=9)), "the gzip data does not decompress to one whole stream"),
    ("zlib and more after it", tmx(base64_data(CELLS, "zlib", tail=bytes(4))), "not decompress to one whole stream"),
    ("two gzip members", tmx(base64_data(CELLS, "gzip", tail=gzip.compress(b"\1\0\0\0"))),
     "the gzip data does not decompress to one whole stream"),
    ("tiles not from 1", tmx(csv_data(CELLS), tileset=TILESET.replace('firstgid="1"', 'firstgid="2"')),
     "first cell value is 2"),
    ("two tile sets", tmx(csv_data(CELLS), tileset=TILESET + TILESET.replace('"1"', '"301"')), "2 tile sets"),
    ("bad base64", tmx('<data encoding="base64">@@@@</data>'), "does not decode"),
    ("broken zlib", tmx('<data encoding="base64" compression="zlib">AAAAAA==</data>'), "does not decompress"),
    ("cut cells", tmx('<data encoding="base64">AAAAAAA=</data>'), "not whole 4-byte cells"),
    ("shifted layer", tmx(csv_data(CELLS), extra=' offsetx="8"'), "shifted"),
    ("infinite map", tmx('<data encoding="csv"><chunk x="0" y="0" width="4" height="3">1</chunk></data>'),
     "chunks"),
    ("not XML", "<map><layer name=\"ground\">", "not well-formed XML"),
]


def convert(kind, source, out):
    """Run the converter's main as its command line would; (status, stderr, generated text or None)."""
    err = io.StringIO()
    with contextlib.redirect_stderr(err):
        status = CONVERTER.main(["embed_tiled.py", kind, source, out])
    text = None
    if os.path.exists(out):
        with open(out) as f:
            text = f.read()
    return status, err.getvalue(), text


class Maps(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="brote-tiled-")
        self.addCleanup(self.dir.cleanup)

    def write(self, name, text):
        """Put a fixture file into the scratch folder, text in UTF-8 or bytes as they are."""
        with open(os.path.join(self.dir.name, name), "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode("utf-8"))

    def run_maps(self, map_text, layers="1 level.tmx ground 4 3 16\n"):
        """Convert one map as the only listed layer."""
        self.write("level.tmx", map_text)
        self.write("layers.txt", layers)
        out = os.path.join(self.dir.name, "map_data.cpp")
        if os.path.exists(out):
            os.remove(out)
        return convert("maps", self.dir.name, out)

    def test_every_format_reads_to_the_same_cells(self):
        status, err, want = self.run_maps(tmx(csv_data(CELLS)))
        self.assertEqual((status, err), (0, ""))
        self.assertIn("static const int16_t map_layer_1[12] = {\n    0,1,2,258,\n    300,9,0,17,\n    255,256,4,1\n};",
                      want)
        self.assertIn("    {map_layer_1, 4, 3, 16},", want)
        for name, data in ACCEPTED:
            with self.subTest(name):
                status, err, text = self.run_maps(tmx(data))
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(text, want)

    def test_the_tile_set_may_be_a_file_beside_the_map(self):
        self.write("town.tsx", '<?xml version="1.0"?>\n<tileset columns="20" tilecount="300" name="t" tilewidth="16" '
                               'tileheight="16"/>\n')
        status, err, _ = self.run_maps(tmx(csv_data(CELLS), tileset='<tileset source="town.tsx" firstgid="1"/>'))
        self.assertEqual((status, err), (0, ""))
        status, err, _ = self.run_maps(tmx(csv_data(CELLS[:-1] + [301]), tileset='<tileset source="town.tsx" firstgid="1"/>'))
        self.assertEqual(status, 1)
        self.assertIn("not one of the tile set's 300 tiles", err)

    def test_what_the_game_cannot_show_is_one_line_naming_file_and_layer(self):
        tracemalloc.start()
        self.addCleanup(tracemalloc.stop)
        for name, map_text, says in REFUSED:
            with self.subTest(name):
                tracemalloc.reset_peak()
                status, err, text = self.run_maps(map_text)
                self.assertLess(tracemalloc.get_traced_memory()[1], REFUSAL_BYTES, "memory taken")
                self.assertEqual(status, 1)
                self.assertIsNone(text, "nothing is written")
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn('level.tmx, layer "ground": ', err)
                self.assertIn(says, err)

    def test_a_pipe_or_a_folder_is_not_read(self):
        os.mkfifo(os.path.join(self.dir.name, "pipe.tsx"))
        os.mkdir(os.path.join(self.dir.name, "folder.tmx"))
        cases = [(tmx(csv_data(CELLS), tileset='<tileset firstgid="1" source="pipe.tsx"/>'), "1 level.tmx ground 4 3 16\n",
                  'level.tmx, layer "ground" (tile set pipe.tsx): not a regular file'),
                 (tmx(csv_data(CELLS)), "1 folder.tmx ground 4 3 16\n", 'folder.tmx, layer "ground": not a regular file')]
        for map_text, layers, says in cases:
            with self.subTest(says):
                status, err, _ = self.run_maps(map_text, layers)
                self.assertEqual(status, 1)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(says, err)

    def test_a_missing_map_or_a_gap_in_the_list(self):
        cases = [("1 gone.tmx ground 4 3 16\n", 'gone.tmx, layer "ground": the file is missing'),
                 ("1 level.tmx ground 4 3 16\n3 level.tmx ground 4 3 16\n",
                  "line 2: layer 3 is listed where layer 2 belongs"),
                 ("1 level.tmx ground\n", "line 1: write a layer as"),
                 ("\u00b9 level.tmx ground 4 3 16\n", "line 1: write a layer as"),
                 ("1 level.tmx ground 4 \u0663 16\n", "line 1: write a layer as"),
                 (b"1 level.tmx ground 4 3 16 # \xe9t\xe9\n", "layers.txt: not UTF-8 text"),
                 ("1 level.tmx ground 5 3 16\n", "the layer is 4 x 3 cells, the game reads it at 5 x 3"),
                 ("1 level.tmx ground 4 3 8\n", "line 1: 8-pixel tiles; the game draws 16-pixel tiles, 32 on the road"),
                 ("1 level.tmx ground 44 13 32\n", "line 1: a road of 44 x 13 cells; the game draws 45 x 9"),
                 ("1 level.tmx ground 45 8 32\n", "line 1: a road of 45 x 8 cells; the game draws 45 x 9"),
                 ("1 level.tmx ground 0 3 16\n", "line 1: 0 x 3 cells; a layer has 1 to 65536"),
                 ("1 level.tmx ground 1000 1000 16\n", "line 1: 1000 x 1000 cells; a layer has 1 to 65536")]
        for layers, says in cases:
            with self.subTest(layers):
                status, err, _ = self.run_maps(tmx(csv_data(CELLS)), layers)
                self.assertEqual(status, 1)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn(says, err)


class Tiles(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="brote-tiled-")
        self.addCleanup(self.dir.cleanup)

    def run_tiles(self, tiles, count="3", size="16"):
        """Convert a tile set of count tiles of the given size holding the given <tile> elements."""
        path = os.path.join(self.dir.name, "set.tsx")
        with open(path, "w") as f:
            f.write('<?xml version="1.0"?>\n<tileset tilewidth="%s" tileheight="16" tilecount="%s" name="t">\n%s\n'
                    '</tileset>\n' % (size, count, tiles))
        return convert("tiles", path, os.path.join(self.dir.name, "tile_data.cpp"))

    def test_marks_in_any_attribute_order(self):
        status, err, text = self.run_tiles(
            '<tile id="0"><properties><property value="true" type="bool" name="walkable"/>'
            '<property name="exit" type="bool" value="true"/></properties></tile>\n'
            '<tile id="2"><properties><property name="shot_passes" value="true" type="bool"/>'
            '<property name="walkable" type="bool" value="false"/><property name="name" value="glass"/>'
            '</properties></tile>')
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(text.endswith("const uint8_t tile_kinds[TILE_NUMBERS] = {\n    0, 5, 0, 2,\n};\n"), text)

    def test_refusals(self):
        cases = [('<tile id="3"/>', "3", "16", ", tile 3: beyond the set's 3 tiles"),
                 ('<tile id="1"><properties><property name="exit" value="yes"/></properties></tile>', "3", "16",
                  ', tile 1: property "exit" must be a bool'),
                 ('<tile id="\u0661"/>', "3", "16", ": a tile gives no id"),
                 ("", "1000000000000", "16", ": the tile set gives no tilecount"),
                 ("", "3000000", "16", ": 3000000 tiles, the game's tile table holds 480"),
                 ("", "\u00b2", "16", ": the tile set gives no tilecount"),
                 ("", "3", "32", ": the tilewidth is 32, the game's tiles are 16 pixels")]
        for tiles, count, size, says in cases:
            with self.subTest(says):
                status, err, _ = self.run_tiles(tiles, count, size)
                self.assertEqual(status, 1)
                self.assertEqual(err.count("\n"), 1, err)
                self.assertIn("set.tsx" + says, err)


if __name__ == "__main__":
    module_source = importlib.util.spec_from_file_location("embed_tiled", sys.argv.pop(1))
    CONVERTER = importlib.util.module_from_spec(module_source)
    module_source.loader.exec_module(CONVERTER)
    unittest.main()
