"""Draw Brote's screens, display frames, items and effects into assets/images/ (deterministic, re-runnable).

Usage: /usr/bin/python3 tools/art/gen_screens.py [name ...]   (no names: draw them all)
Pictures with words are drawn per language from assets/lang/ (menu, menu_en, ...), each text checked to fit its place.
       /usr/bin/python3 tools/art/gen_screens.py --check [name ...]   (draw, save nothing, fail on any picture
       that differs from assets/images or any text that does not fit)
Each picture is checked against the catalogue (size, exact key, no colour collapsing into the key, no empty frame).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image  # noqa: E402
from catalogue import PICTURES  # noqa: E402
from screens_common import save, to_indexed, IMAGES  # noqa: E402
from screens_scene import TextDoesNotFit  # noqa: E402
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


# The libraries that drew the pictures in assets/images, as the generator last saved them. Another
# Pillow or FreeType (a newer Debian) draws text and shapes a few pixels otherwise, so the pictures are
# compared with what the generator draws only where the same libraries draw them.
DRAWN_WITH = os.path.join(IMAGES, "drawn-with.txt")


def drawing_libraries():
    """The libraries whose versions decide the pictures' pixels, as one line."""
    import numpy
    from PIL import __version__ as pillow, features
    return "Pillow %s, FreeType %s, NumPy %s" % (pillow, features.version("freetype2"), numpy.__version__)


def check(names):
    """Draw the named pictures (all when none are named) without saving them, and say which differ from the
    files in assets/images (the tables or a generator changed and the generator was not run); every text's
    fit is checked as it is drawn. Returns the exit status."""
    stale, status = [], 0
    try:
        drawn_with = open(DRAWN_WITH).read().strip()
    except FileNotFoundError:
        drawn_with = None
    same_libraries = drawn_with in (None, drawing_libraries())
    if not same_libraries:
        print("gen_screens: the pictures were drawn with %s, this machine has %s: their words are checked to "
              "fit, the pixels are compared only where the same libraries draw" % (drawn_with, drawing_libraries()))
    for name in names or sorted(DRAWERS):
        try:
            drawn = to_indexed(DRAWERS[name](), PICTURES[name][2]).convert("RGB")
        except TextDoesNotFit as e:
            print("gen_screens: %s: %s" % (name, e))
            status = 1
            continue
        try:
            on_disk = Image.open(os.path.join(IMAGES, name + ".png")).convert("RGB")
        except FileNotFoundError:
            on_disk = None
        if on_disk is None or (same_libraries and on_disk.tobytes() != drawn.tobytes()):
            stale.append(name)
    for name in stale:
        print("gen_screens: assets/images/%s.png is not what the generator draws; run tools/art/gen_screens.py" % name)
    return 1 if stale else status


def main(names):
    """Draw and save the named pictures (all of them when none are named)."""
    if names[:1] == ["--check"]:
        sys.exit(check(names[1:]))
    for name in names or sorted(DRAWERS):
        if name not in DRAWERS:
            sys.exit("unknown picture: " + name)
        save(name, DRAWERS[name]())
        print("wrote", name)
    with open(DRAWN_WITH, "w") as f:
        f.write(drawing_libraries() + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
