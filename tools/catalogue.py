"""The picture and sound catalogue of Brote: size, transparent colour and frame grid of every asset.

Generators, the contact sheet and the placeholder tool read this table; the game's own
contract test checks the same numbers against the embedded files.
"""
from palette import KEY_GREEN as G, KEY_WHITE as W, KEY_GREY as D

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
    "player": (140, 644, G, [(0, 30, 41, 4), (41, 30, 41, 4), (82, 30, 41, 4), (123, 30, 41, 4),
                             (205, 35, 41, 4),
                             (246, 35, 41, 4), (287, 35, 41, 4), (328, 35, 41, 4), (369, 35, 41, 4),
                             (540, 35, 46, 4), (586, 35, 43, 3)]),
    "player_car": (225, 160, G, [(53, 75, 53, 3)]),
    "zombie_a": (470, 304, G, [(0, 52, 48, 3), (48, 52, 48, 3), (96, 52, 48, 3), (144, 52, 48, 3),
                               (195, 52, 48, 6), (248, 52, 48, 8)]),
    "human": (300, 92, G, [(0, 50, 46, 3), (46, 50, 46, 5)]),
    "burning_van": (285, 56, G, [(0, 95, 56, 3)]),
    "boss": (1180, 568, G, [(1, 48, 92, 6), (185, 78, 95, 15), (375, 86, 99, 2), (474, 82, 94, 4)]),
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
