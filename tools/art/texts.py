"""The game's text tables (assets/lang/<code>.txt), read by the picture generators through the build's own
reader (cmake/embed_texts.py), so that the words drawn into pictures are the words the game's tables hold.

A picture that carries words is drawn once per language: the first language's (Spanish) under the picture's
own name, every other under <name>_<code> (menu_en.png), which the game's loaders pick by language.
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "cmake"))
import embed_texts  # noqa: E402

LANG_DIR = os.path.join(ROOT, "assets", "lang")
CODES, IDENTIFIERS, TABLES = embed_texts.read_tables(LANG_DIR)
FIRST = embed_texts.FIRST


def picture_name(name, code):
    """The catalogue name of a worded picture in one language."""
    return name if code == FIRST else "%s_%s" % (name, code)
