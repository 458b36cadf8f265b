"""Where the help screen names the controls as the player's hand finds them, small and dim under each label:
the generator writes the default names there in the pictures it bakes (the handheld's, the touch controls'),
and the build writes this table into a header (help_spots.py --header OUT) from which the desktop and the
browser write the names of the keys and pad buttons in force over the plain picture.

Run: /usr/bin/python3 tools/art/help_spots.py --header OUT
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import palette as P  # noqa: E402

HINT_POINTS = 10            # the names' size; the game's small font is the same
HINT_INK = P.GREY_LIGHT     # the names' colour, over a one-pixel outline
HINT_OUTLINE = P.OUTLINE
# control: the first line's top-left corner, and the place its lines must stay in (x0, y0, x1, y1; x1 and y1
# excluded). A baked name takes one line; a name the game writes may wrap onto the next lines of its place.
HINT_SPOTS = [
    ("volume", (6, 36), (0, 36, 59, 70)),
    ("move", (6, 84), (0, 84, 58, 148)),
    ("fire", (248, 54), (240, 54, 320, 70)),
    ("run", (248, 84), (240, 84, 320, 126)),
    ("pause", (156, 140), (150, 140, 240, 153)),
    ("quit", (244, 140), (240, 140, 320, 153)),
]
# The line that says how to go back: centred on this point, inside this place.
BACK_CENTRE = (160, 231)
BACK_BOX = (2, 224, 318, 240)


def header():
    """The table as C++, for the help screen of the desktop and the browser."""
    out = ["// Written by tools/art/help_spots.py from its table; do not edit.",
           "// The help screen's places for the names of the controls in force (see that file).",
           "#pragma once", "",
           "enum HelpSpotId { %s, NUM_HELP_SPOTS };" % ", ".join("HELP_SPOT_" + n.upper() for n, _, _ in HINT_SPOTS),
           "struct HelpSpot {",
           "    int x, y;                  // the first line's top-left corner",
           "    int x0, y0, x1, y1;        // the place the lines stay in (x1, y1 excluded)",
           "    int keys_text, pad_text;   // the default names, as the tables word them",
           "};",
           "static const HelpSpot help_spots[NUM_HELP_SPOTS] = {"]
    for name, (x, y), (x0, y0, x1, y1) in HINT_SPOTS:
        out.append("    {%d, %d, %d, %d, %d, %d, TXT_HELP_KEYS_%s, TXT_HELP_PAD_%s}," %
                   (x, y, x0, y0, x1, y1, name.upper(), name.upper()))
    out.append("};")
    out.append("enum {")
    out.append("    HELP_HINT_POINTS = %d," % HINT_POINTS)
    out.append("    HELP_INK_R = %d, HELP_INK_G = %d, HELP_INK_B = %d," % HINT_INK)
    out.append("    HELP_OUTLINE_R = %d, HELP_OUTLINE_G = %d, HELP_OUTLINE_B = %d," % HINT_OUTLINE)
    out.append("    HELP_BACK_X = %d, HELP_BACK_Y = %d," % BACK_CENTRE)
    out.append("    HELP_BACK_X0 = %d, HELP_BACK_Y0 = %d, HELP_BACK_X1 = %d, HELP_BACK_Y1 = %d," % BACK_BOX)
    out.append("};")
    return "\n".join(out) + "\n"


def main(args):
    """Write the header to the file named after --header, only when its text changes."""
    if len(args) != 2 or args[0] != "--header":
        sys.exit(__doc__.strip().splitlines()[-1])
    text = header()
    try:
        with open(args[1]) as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(args[1], "w") as f:
        f.write(text)


if __name__ == "__main__":
    main(sys.argv[1:])
