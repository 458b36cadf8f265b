"""The picture and sound catalogue of Brote: size, transparent colour and frame grid of every asset.

Generators, the contact sheet and the placeholder tool read this table; the build writes the game's
asset contract test's tables from it (`catalogue.py --contract OUT`), and that test checks the embedded files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette import KEY_GREEN as G, KEY_WHITE as W, KEY_GREY as D  # noqa: E402
from sheet_rows import *  # noqa: F401,F403,E402  the rows of the character sheets, named as the game names them
from texts import CODES, picture_name  # noqa: E402

NO_KEY = None

# name: (width, height, key, [(src_y, cell_w, cell_h, frames_used), ...])
PICTURES = {
    "menu": (320, 240, NO_KEY, []),
    "help": (320, 240, NO_KEY, []),
    "stage_clear": (320, 240, NO_KEY, []),
    "pause": (320, 240, NO_KEY, []),
    "game_over": (320, 240, NO_KEY, []),
    "the_end": (320, 240, NO_KEY, []),
    "briefing": (320, 240, NO_KEY, []),
    "menu_marker": (14, 11, G, [(0, 14, 11, 1)]),
    "hud_foot": (320, 240, G, []),
    "hud_driving": (480, 272, G, []),
    "tiles_town": (1280, 96, D, []),
    "tiles_road": (544, 64, G, []),
    "player": (140, 644, G, [(PLAYER_ROW_WALK_LEFT, 30, 41, 4), (PLAYER_ROW_WALK_RIGHT, 30, 41, 4),
                             (PLAYER_ROW_WALK_UP, 30, 41, 4), (PLAYER_ROW_WALK_DOWN, 30, 41, 4),
                             (PLAYER_ROW_SHOOT_GUN, 35, 41, 4),
                             (PLAYER_ROW_RUN_LEFT, 35, 41, 4), (PLAYER_ROW_RUN_RIGHT, 35, 41, 4),
                             (PLAYER_ROW_RUN_UP, 35, 41, 4), (PLAYER_ROW_RUN_DOWN, 35, 41, 4),
                             (PLAYER_ROW_SHOOT_LAUNCHER, 35, 46, 4), (PLAYER_ROW_DRINK, 35, 43, 3)]),
    "player_car": (225, 160, G, [(CAR_ROW_DRIVE, 75, 53, 3)]),
    "zombie_a": (470, 304, G, [(ZOMBIE_ROW_WALK_RIGHT, 52, 48, 3), (ZOMBIE_ROW_WALK_LEFT, 52, 48, 3),
                               (ZOMBIE_ROW_WALK_DOWN, 52, 48, 3), (ZOMBIE_ROW_WALK_UP, 52, 48, 3),
                               (ZOMBIE_ROW_RISE, 52, 48, 6), (ZOMBIE_ROW_DIE, 52, 48, 8)]),
    "human": (300, 92, G, [(HUMAN_ROW_RUN, 50, 46, 3), (HUMAN_ROW_RUN_OVER, 50, 46, 5)]),
    "burning_van": (285, 56, G, [(VAN_ROW_BURN, 95, 56, 3)]),
    "boss": (1180, 568, G, [(BOSS_ROW_TRANSFORM, 48, 92, 6), (BOSS_ROW_WALK, 78, 95, 15), (BOSS_ROW_FIRE, 86, 99, 2),
                            (BOSS_ROW_DIE, 82, 94, 4)]),
    "boss_shot": (200, 22, G, [(0, 40, 22, 4)]),
    "explosion": (413, 90, W, [(0, 94, 90, 3)]),
    "blood": (125, 37, G, [(0, 42, 37, 3)]),
    "bullet": (5, 5, W, [(0, 5, 5, 1)]),
    "rocket": (16, 11, W, [(0, 16, 11, 1)]),
    "launcher": (23, 28, G, [(0, 23, 28, 1)]),
    "key": (16, 16, W, [(0, 16, 16, 1)]),
    "card": (26, 18, G, [(0, 26, 18, 1)]),
    "potion": (14, 16, G, [(0, 14, 16, 1)]),
    "speech_bubble": (100, 50, G, [(0, 100, 50, 1)]),
    "car_parked": (73, 51, G, [(0, 73, 51, 1)]),
    "car_wreck": (80, 57, G, [(0, 80, 57, 1)]),
    "icon": (32, 32, G, [(0, 32, 32, 1)]),   # the desktop window icon, drawn by gen_icon.py
}
for _z in "bcd":
    PICTURES["zombie_" + _z] = PICTURES["zombie_a"]
# The help screen as each hand sees it: the keyboard's keys ("help", the handheld's), the touch controls', and
# "help_plain" without the controls' names, which the desktop and the browser write from the controls in force.
PICTURES["help_plain"] = PICTURES["help_touch"] = PICTURES["help"]

# Pictures that carry words: drawn once per language from the text tables (texts.py), the first language's
# under the name itself, the others' as <name>_<code>.
WORDED = ["menu", "help", "help_plain", "help_touch", "stage_clear", "pause", "game_over", "the_end"]
for _name in WORDED:
    for _code in CODES:
        PICTURES[picture_name(_name, _code)] = PICTURES[_name]

# name: (rate, bits, seconds)
SOUNDS = {
    "shot": (8000, 16, 0.26),
    "ambient_1": (22050, 8, 3.25),
    "ambient_2": (22050, 8, 2.46),
    "human_hit": (22050, 16, 0.21),
    "explosion": (22050, 16, 2.09),
    "boss_shot": (22254, 16, 0.52),
    "boss_death": (22050, 16, 1.15),
}

MUSIC = {"10": "on foot", "38": "driving", "14": "boss"}


def contract_rows():
    """The catalogue as the C++ rows of the asset contract test, which the build writes from this table."""
    def key(k):
        return "-1, -1, -1" if k is NO_KEY else "%d, %d, %d" % k

    out = ["// Generated from tools/art/catalogue.py by the build; do not edit.", "",
           "const PictureContract PICTURES[] = {"]
    for name, (w, h, k, rows) in PICTURES.items():
        cells = ", ".join("{%d, %d, %d, %d}" % row for row in rows)
        out.append('    {"%s", &IMG_%s, %d, %d, %s, {%s}},' % (name, name.upper(), w, h, key(k), cells))
    out += ["};", "", "const SoundContract SOUNDS[] = {"]
    for name, (rate, bits, seconds) in SOUNDS.items():
        out.append('    {"%s", &SND_%s, %d, %d, %r},' % (name, name.upper(), rate, bits, seconds))
    out += ["};", "", "const MusicContract MUSIC[] = {"]
    for track, use in MUSIC.items():
        out.append('    {"track_%s", "musica/%s.ogg", "%s"},' % (track, track, use))
    out.append("};")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "--contract":
        sys.exit("usage: catalogue.py --contract OUT.inc   (writes the asset contract test's tables)")
    text = contract_rows()
    try:
        with open(sys.argv[2]) as f:
            same = f.read() == text
    except OSError:
        same = False
    if not same:   # an unchanged catalogue leaves the file alone, so the tests are not rebuilt
        with open(sys.argv[2], "w") as f:
            f.write(text)
