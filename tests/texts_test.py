#!/usr/bin/python3
"""The text tables' converter (cmake/embed_texts.py) run as the build runs it, on small tables written into a
scratch folder: matching files become the enums and tables, and files that part in their identifiers, repeat
one, misname one or lack the first language are refused with one line naming the file.
Run: /usr/bin/python3 tests/texts_test.py cmake/embed_texts.py
"""
import os
import subprocess
import sys
import tempfile
import unittest

CONVERTER = None   # the script under test, from the command line

ES = "# a comment\n\nmenu_play = JUGAR\nline_break = uno\\ndos\nempty =\nquote = \"Y\" \\\\ no\n"
EN = "menu_play = PLAY\nline_break = one\\ntwo\nempty =\nquote = \"Y\" \\\\ no\n"


def read(path):
    """A generated file's text; empty when it was not written."""
    if not os.path.exists(path):
        return ""
    with open(path, encoding="utf-8") as f:
        return f.read()


def run(files, mode="cxx"):
    """Write the files into a scratch folder and run the converter on it: (status, stderr, header, source)."""
    with tempfile.TemporaryDirectory() as d:
        lang = os.path.join(d, "lang")
        os.mkdir(lang)
        for name, text in files.items():
            with open(os.path.join(lang, name), "w", encoding="utf-8") as f:
                f.write(text)
        h, c = os.path.join(d, "texts.h"), os.path.join(d, "text_data.cpp")
        args = [sys.executable, CONVERTER, mode, lang] + ([h, c] if mode == "cxx" else [])
        p = subprocess.run(args, capture_output=True, text=True)
        return p.returncode, p.stderr, read(h), read(c)


class Converter(unittest.TestCase):
    def test_matching_tables_become_enums_and_tables(self):
        status, err, header, source = run({"es.txt": ES, "en.txt": EN})
        self.assertEqual((status, err), (0, ""))
        self.assertIn("LANG_ES,\n    LANG_EN,\n    NUM_LANGUAGES", header)   # Spanish first, whatever the order of files
        self.assertIn("TXT_MENU_PLAY,\n    TXT_LINE_BREAK,\n    TXT_EMPTY,\n    TXT_QUOTE,\n    NUM_TEXTS", header)
        self.assertIn('"JUGAR",\n        "uno\\ndos",\n        "",\n        "\\"Y\\" \\\\ no",', source)
        self.assertIn('"PLAY",\n        "one\\ntwo",', source)

    def test_a_third_language_takes_its_place_after_spanish(self):
        status, _err, header, source = run({"es.txt": ES, "en.txt": EN, "de.txt": EN.replace("PLAY", "SPIELEN")})
        self.assertEqual(status, 0)
        self.assertIn("LANG_ES,\n    LANG_DE,\n    LANG_EN,", header)
        self.assertIn('{"es", "de", "en"}', source)

    def test_faulty_tables_are_refused_in_one_line(self):
        cases = [
            ("an identifier missing", {"es.txt": ES, "en.txt": EN.replace("empty =\n", "")}, "en.txt: lacks empty"),
            ("an identifier too many", {"es.txt": ES, "en.txt": EN + "extra = x\n"}, "has what es.txt does not: extra"),
            ("an identifier twice", {"es.txt": ES + "menu_play = OTRA\n", "en.txt": EN}, "es.txt:7: 'menu_play' is given twice"),
            ("not lower_snake_case", {"es.txt": ES + "MenuPlay = X\n", "en.txt": EN}, "'MenuPlay' is not a lower_snake_case"),
            ("a line without =", {"es.txt": ES, "en.txt": EN + "just words\n"}, "en.txt:5: not an \"identifier = text\" line"),
            ("no Spanish", {"en.txt": EN}, "no es.txt"),
            ("a file not named by a code", {"es.txt": ES, "english.txt": EN}, "'english.txt' is not named by a language code"),
        ]
        for name, files, said in cases:
            for mode in ("cxx", "check"):
                with self.subTest(name, mode=mode):
                    status, err, header, _source = run(files, mode)
                    self.assertEqual(status, 1)
                    self.assertIn(said, err)
                    self.assertEqual(err.count("\n"), 1, err)
                    self.assertEqual(header, "", "nothing is written for faulty tables")

    def test_the_games_own_tables_match(self):
        root = os.path.join(os.path.dirname(os.path.abspath(CONVERTER)), "..", "assets", "lang")
        p = subprocess.run([sys.executable, CONVERTER, "check", root], capture_output=True, text=True)
        self.assertEqual((p.returncode, p.stderr), (0, ""))


if __name__ == "__main__":
    CONVERTER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
