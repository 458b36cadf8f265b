"""Draw Brote's screens, display frames, items and effects into assets/images/ (deterministic, re-runnable).

Usage: /usr/bin/python3 tools/art/gen_screens.py [name ...]   (no names: draw them all)
Pictures with words are drawn per language from assets/lang/ (menu, menu_en, ...).
Each picture is checked against the catalogue (size, exact key, no colour collapsing into the key, no empty frame).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens_common import save  # noqa: E402
from screens_items import ITEMS  # noqa: E402
from screens_fx import EFFECTS  # noqa: E402
from screens_hud import HUDS  # noqa: E402
from screens_full import SCREENS, WORDED_SCREENS  # noqa: E402
from texts import CODES, TABLES, picture_name  # noqa: E402

DRAWERS = {}
for table in (ITEMS, EFFECTS, HUDS, SCREENS):
    DRAWERS.update(table)
# A picture that carries words is drawn once per language, from that language's text table.
for _name, _draw in WORDED_SCREENS.items():
    for _code in CODES:
        DRAWERS[picture_name(_name, _code)] = (lambda draw, code: lambda: draw(TABLES[code]))(_draw, _code)


def main(names):
    """Draw and save the named pictures (all of them when none are named)."""
    for name in names or sorted(DRAWERS):
        if name not in DRAWERS:
            sys.exit("unknown picture: " + name)
        save(name, DRAWERS[name]())
        print("wrote", name)


if __name__ == "__main__":
    main(sys.argv[1:])
