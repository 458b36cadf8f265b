"""Full-screen pictures of Brote: main menu and the screens between play (help, stage clear, pause,
game over, the end). The briefing background lives in screens_briefing.py, the help screen in screens_help.py.
"""
from PIL import ImageDraw
import palette as P
from screens_common import new_picture, mix, dither_rect, rng
import screens_scene as S
from screens_help import help_screen
from screens_briefing import briefing

ENTRY_X = 134                  # entries start right of the 14-pixel marker drawn at x 115
ENTRY_CENTRES = (140, 167, 195)  # marker y + 5, the marker being 11 pixels tall


def night_town(img, seed, horizon=150, moon_at=(284, 38), moon_r=20):
    """The town at night: starry sky, moon, two rows of houses, mist and dark ground."""
    S.sky(img, (0, 0, 319, horizon), S.NIGHT)
    S.stars(img, (0, 0, 319, horizon - 40), 90, seed)
    S.moon(img, moon_at[0], moon_at[1], moon_r, halo=(110, 100, 150))
    S.cloud_streaks(img, [(moon_at[0] - 40, moon_at[1] + 6, 58), (moon_at[0] - 10, moon_at[1] + 14, 44),
                          (30, 70, 50), (120, 40, 36)], (40, 30, 62))
    S.houses(img, horizon - 4, -10, 330, (34, 26, 54), seed + 1, lit=0.12, tall=(26, 52),
             window=S.WINDOW_DIM)
    S.fog(img, horizon - 30, horizon + 6, (90, 80, 120), seed + 2, 0.4)
    S.houses(img, horizon + 4, -20, 330, (16, 12, 26), seed + 3, lit=0.2, tall=(14, 36), rim=(58, 48, 88))


def menu():
    """Night over the town, the blood-red title, and a tombstone carrying the three entries."""
    img = new_picture("menu")
    d = ImageDraw.Draw(img)
    night_town(img, 11)
    S.ground_grass(img, (0, 154, 319, 239), (14, 12, 20), (30, 34, 36), 12)
    # mid-ground graves and a dead tree on the left
    S.dead_tree(d, 34, 176, 90, (10, 8, 16), 4, lean=0.15)
    for (x, y, w, h, cross) in ((62, 160, 12, 20, False), (84, 168, 10, 22, True), (236, 162, 12, 20, False),
                                (290, 166, 11, 24, True), (12, 190, 14, 22, False)):
        S.tombstone(d, (x, y, x + w, y + h), (52, 50, 64), (84, 82, 100), (26, 24, 34), cross)
    # shamblers closing in from both sides, caught by the moonlight
    S.zombie(img, 300, 194, 36, facing=-1)
    S.zombie(img, 58, 226, 60, facing=1, stride=0.05)
    S.zombie(img, 262, 224, 64, facing=-1, stride=0.02, arm=0.04)
    S.hand_from_ground(img, 92, 230, 24)
    S.hand_from_ground(img, 238, 236, 20, facing=-1)
    # the tombstone with the entries
    x0, y0, x1, y1 = 106, 116, 224, 226
    stone, light, dark = (62, 60, 76), (104, 102, 122), (24, 22, 32)
    d.rounded_rectangle((x0 - 1, y0 - 1, x1 + 1, y1 + 6), radius=22, fill=P.OUTLINE)
    d.rounded_rectangle((x0, y0, x1, y1 + 6), radius=21, fill=dark)
    d.rounded_rectangle((x0, y0, x1 - 3, y1 + 6), radius=21, fill=light)
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 3, y1 + 6), radius=20, fill=stone)
    r = rng(13)
    px = img.load()
    for _ in range(500):      # weathered stone
        x, y = r.randint(x0 + 4, x1 - 5), r.randint(y0 + 4, y1)
        if px[x, y] == stone:
            px[x, y] = r.choice([(56, 54, 70), (70, 68, 84), (52, 58, 54)])
    d.line((x1 - 20, y0 + 8, x1 - 26, y0 + 20, x1 - 22, y0 + 28, x1 - 28, y0 + 40), fill=dark)   # crack
    d.line((x0 + 12, y1 - 6, x0 + 18, y1 - 14), fill=dark)
    for (mx, my) in ((x0 + 4, y1 - 2), (x0 + 8, y1), (x1 - 8, y1 + 1), (x0 + 5, y0 + 40)):   # moss
        d.ellipse((mx - 3, my - 2, mx + 3, my + 2), fill=(40, 62, 36))
    # an engraved cross at the top of the stone
    d.rectangle((163, y0 + 5, 166, y0 + 16), fill=dark)
    d.rectangle((159, y0 + 8, 170, y0 + 10), fill=dark)
    d.line((164, y0 + 5, 164, y0 + 16), fill=light)
    # base of earth and grass in front of the stone
    d.polygon([(x0 - 12, 239), (x0 - 4, y1), (x1 + 4, y1 + 1), (x1 + 14, 239)], fill=(20, 16, 24))
    for x in range(x0 - 8, x1 + 10, 3):
        d.line((x, y1 + 3 + (x % 4), x + 1, y1 - 2 + (x % 3)), fill=(34, 44, 30))
    for label, cy in zip(("JUGAR", "AYUDA", "SALIR"), ENTRY_CENTRES):
        S.small_text(img, (ENTRY_X, cy), label, 18, S.BONE, anchor="lm")
    # the title
    S.blood_title(img, (150, 36), "BROTE", 60, 3, stroke=2)
    S.small_text(img, (316, 236), "START: elegir", 10, P.GREY_MID, anchor="rd")
    return img


SCREENS = {"menu": menu, "help": help_screen, "briefing": briefing}
