"""The rows of the character sprite sheets, by name, as the game names them.

The game's header src/world/sheets.h is the one table: every "NAME = number," line in it is a row's pixel
y, and this module offers each as a constant of the same name (PLAYER_ROW_RUN_LEFT, ZOMBIE_ROW_DIE, ...),
so the generators draw a row where the game reads it.
"""
import os
import re

HEADER = os.path.join("src", "world", "sheets.h")


def _find_header():
    """The game's sheet header, looked for from this folder upward (the generators may sit deeper)."""
    d = os.path.dirname(os.path.abspath(__file__))
    while True:
        path = os.path.join(d, HEADER)
        if os.path.exists(path):
            return path
        parent = os.path.dirname(d)
        if parent == d:
            raise FileNotFoundError("no %s above %s" % (HEADER, os.path.dirname(os.path.abspath(__file__))))
        d = parent


def read_rows(path=None):
    """Every named row of the header: {name: pixel y}."""
    with open(path or _find_header()) as f:
        rows = dict((m.group(1), int(m.group(2)))
                    for m in re.finditer(r"^\s*([A-Z][A-Z0-9_]*_ROW_[A-Z0-9_]+)\s*=\s*(\d+)\s*,", f.read(), re.M))
    if not rows:
        raise ValueError("no rows found in the sheet header")
    return rows


ROWS = read_rows()
globals().update(ROWS)
__all__ = sorted(ROWS) + ["ROWS", "read_rows"]
