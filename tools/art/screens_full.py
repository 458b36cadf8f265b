"""Full-screen pictures of Brote: main menu and the screens between play (help, stage clear, pause,
game over, the end). The briefing background lives in screens_briefing.py, the help screen in screens_help.py.
"""
import math
from PIL import ImageDraw
import palette as P
from screens_common import new_picture, mix, dither_rect, rng
import screens_scene as S
from screens_help import help_screen
from screens_briefing import briefing

ENTRY_X = 134                  # entries start right of the 14-pixel marker drawn at x 115
ENTRY_CENTRES = (140, 167, 195)  # marker y + 5, the marker being 11 pixels tall


def night_town(img, salt, horizon=150, moon_at=(284, 38), moon_r=20):
    """The town at night: starry sky, moon, two rows of houses, mist and dark ground."""
    S.sky(img, (0, 0, 319, horizon), S.NIGHT)
    S.stars(img, (0, 0, 319, horizon - 40), 90, salt)
    S.moon(img, moon_at[0], moon_at[1], moon_r, halo=(110, 100, 150))
    S.cloud_streaks(img, [(moon_at[0] - 40, moon_at[1] + 6, 58), (moon_at[0] - 10, moon_at[1] + 14, 44),
                          (30, 70, 50), (120, 40, 36)], (40, 30, 62))
    S.houses(img, horizon - 4, -10, 330, (34, 26, 54), salt + 1, lit=0.12, tall=(26, 52),
             window=S.WINDOW_DIM)
    S.fog(img, horizon - 30, horizon + 6, (90, 80, 120), salt + 2, 0.4)
    S.houses(img, horizon + 4, -20, 330, (16, 12, 26), salt + 3, lit=0.2, tall=(14, 36), rim=(58, 48, 88))


def menu(t):
    """Night over the town, the blood-red title, and a tombstone carrying the three entries (texts t)."""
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
    for label, cy in zip((t["menu_play"], t["menu_help"], t["menu_quit"]), ENTRY_CENTRES):
        S.small_text(img, (ENTRY_X, cy), label, 18, S.BONE, anchor="lm", box=(ENTRY_X - 2, y0, x1 - 4, y1))
    # the title
    S.blood_title(img, (150, 36), "BROTE", 60, 3, stroke=2)
    S.small_text(img, (316, 236), t["menu_hint"], 10, P.GREY_MID, anchor="rd", box=(x1 - 2, 200, 320, 240))
    return img


def street(img, vp_y, colours, salt, lamp_lit=True):
    """A street running straight away to the horizon at vp_y: road with a centre line, pavements, kerbs."""
    road, road_dark, line, kerb, pave = colours
    d = ImageDraw.Draw(img)
    cx = 160
    S.ground_grass(img, (0, vp_y + 1, 319, 239), (20, 22, 26), (38, 48, 40), salt + 5, density=0.12)
    d.polygon([(cx - 6, vp_y), (cx + 6, vp_y), (306, 239), (14, 239)], fill=pave)
    d.polygon([(cx - 4, vp_y), (cx + 4, vp_y), (280, 239), (40, 239)], fill=road)
    d.line((cx - 4, vp_y, 40, 239), fill=kerb, width=2)
    d.line((cx + 4, vp_y, 280, 239), fill=kerb, width=2)
    # centre dashes, longer as they come closer
    y, n = vp_y + 4, 0
    while y < 240:
        t = (y - vp_y) / (240 - vp_y)
        length = 2 + t * 22
        if n % 2 == 0:
            w = max(1, int(t * 4))
            d.line((cx, y, cx, min(239, y + length)), fill=line, width=w)
        y += length
        n += 1
    r = rng(salt)
    px = img.load()
    for _ in range(900):   # worn asphalt
        x, y = r.randint(0, 319), r.randint(vp_y + 2, 239)
        if px[x, y] == road:
            px[x, y] = road_dark
    # cracks in the road
    for _ in range(5):
        x, y = r.randint(90, 230), r.randint(vp_y + 40, 230)
        d.line((x, y, x + r.randint(-12, 12), y + r.randint(3, 10), x + r.randint(-16, 16), y + r.randint(8, 16)),
               fill=road_dark)


def body_on_ground(img, x, y, w, facing=1):
    """A fallen zombie lying flat on the road, with a pool of blood."""
    c = S.ZOMBIE_NIGHT
    f = facing
    d = ImageDraw.Draw(img)
    d.ellipse((x - w * 0.3, y - 2, x + w * 0.6, y + 5), fill=(70, 12, 20))

    def draw(dd, m):
        for g, col in ((dd, None), (m, 1)):
            g.line((x - f * w * 0.45, y - 1, x - f * w * 0.1, y), fill=col or c["pants"], width=4)
            g.line((x - f * w * 0.45, y + 2, x - f * w * 0.12, y + 3), fill=col or c["pants"], width=3)
            g.polygon([(x - f * w * 0.12, y - 3), (x + f * w * 0.25, y - 3), (x + f * w * 0.25, y + 4),
                       (x - f * w * 0.12, y + 4)], fill=col or c["shirt"])
            g.ellipse((x + f * w * 0.25, y - 3, x + f * w * 0.25 + f * 6, y + 3) if f > 0 else
                      (x + f * w * 0.25 - 6, y - 3, x + f * w * 0.25, y + 3), fill=col or c["skin"])
            g.line((x + f * w * 0.15, y - 3, x + f * w * 0.45, y - 7), fill=col or c["skin"], width=2)
    S.outlined_layer(img, draw)


def stage_clear(t):
    """The street out of town at night, zombies lying still, and the victory words in gold."""
    img = new_picture("stage_clear")
    d = ImageDraw.Draw(img)
    vp = 118
    S.sky(img, (0, 0, 319, vp), S.NIGHT)
    S.stars(img, (0, 0, 319, vp - 30), 80, 41)
    S.moon(img, 52, 34, 16, halo=(110, 100, 150))
    S.houses(img, vp + 2, -10, 330, (30, 24, 50), 42, lit=0.15, tall=(12, 30), window=S.WINDOW_DIM)
    S.fog(img, vp - 16, vp + 4, (90, 80, 120), 43, 0.4)
    street(img, vp, ((48, 46, 58), (40, 38, 50), (170, 160, 120), (84, 80, 96), (30, 28, 38)), 44)
    # a street lamp on the right throwing a pool of warm light
    px = img.load()
    for y in range(150, 240):
        for x in range(200, 320):
            dx, dy = (x - 262) / 60.0, (y - 214) / 26.0
            if dx * dx + dy * dy < 1 and (x + y) % 2 == 0:
                px[x, y] = mix(px[x, y], (255, 200, 90), 0.18)
    d.rectangle((284, 96, 287, 224), fill=(20, 18, 26))
    d.line((284, 96, 284, 224), fill=(70, 66, 84))
    d.line((286, 96, 270, 92), fill=(20, 18, 26), width=3)
    d.polygon([(262, 92), (274, 92), (272, 97), (264, 97)], fill=(20, 18, 26))
    d.rectangle((265, 97, 271, 99), fill=(255, 230, 150))
    for x in range(264, 273):
        for y in range(100, 112):
            if (x + y) % 2 == 0 and abs(x - 268) < (y - 96) * 0.5:
                px[x, y] = mix(px[x, y], (255, 220, 120), 0.35)
    body_on_ground(img, 92, 206, 40, 1)
    body_on_ground(img, 210, 186, 30, -1)
    body_on_ground(img, 138, 162, 20, 1)
    S.zombie(img, 30, 232, 54, facing=1, stride=0.04)   # one still shuffling at the edge
    S.gold_title(img, (160, 62), t["stage_clear_title"], 40, stroke=1, box=(0, 0, 320, 120))
    S.small_text(img, (160, 228), t["stage_clear_hint"], 11, S.BONE, anchor="mm", box=(2, 216, 318, 240))
    return img


def tint(img, ramp):
    """Recolour a picture into one ramp of colours by brightness (a frozen, faded look)."""
    px = img.load()
    n = len(ramp)
    for y in range(img.size[1]):
        for x in range(img.size[0]):
            r, g, b = px[x, y]
            lum = (r * 3 + g * 6 + b) / 2550.0
            px[x, y] = ramp[min(n - 1, int(lum * n * 1.6))]


def pause(t):
    """The town frozen in a cold blue, a framed panel with the pause mark and the word Pause."""
    img = new_picture("pause")
    d = ImageDraw.Draw(img)
    night_town(img, 51, horizon=160, moon_at=(60, 40), moon_r=18)
    S.ground_grass(img, (0, 164, 319, 239), (14, 12, 20), (30, 34, 36), 52)
    S.dead_tree(d, 280, 200, 110, (10, 8, 16), 6, lean=-0.1)
    S.zombie(img, 44, 226, 60, facing=1, stride=0.05)
    S.zombie(img, 246, 220, 56, facing=-1, stride=0.0, arm=0.03)
    S.zombie(img, 200, 190, 34, facing=-1)
    tint(img, [(6, 8, 20), (14, 20, 40), (24, 34, 62), (40, 54, 90), (62, 82, 124), (96, 120, 160),
               (140, 164, 200)])
    # the panel
    x0, y0, x1, y1 = 70, 84, 250, 150
    d.rounded_rectangle((x0, y0, x1, y1), radius=6, fill=P.OUTLINE)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), radius=5, fill=(70, 84, 120))
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 2, y1 - 2), radius=5, fill=(140, 160, 196))
    d.rounded_rectangle((x0 + 2, y0 + 2, x1 - 2, y1 - 2), radius=5, fill=(96, 112, 150))
    d.rounded_rectangle((x0 + 5, y0 + 5, x1 - 5, y1 - 5), radius=3, fill=P.OUTLINE)
    d.rounded_rectangle((x0 + 6, y0 + 6, x1 - 5, y1 - 5), radius=3, fill=(18, 20, 36))
    # the pause mark: two bars
    for bx in (92, 106):
        d.rectangle((bx - 1, 99, bx + 9, 135), fill=P.OUTLINE)
        d.rectangle((bx, 100, bx + 8, 134), fill=(96, 112, 150))
        d.rectangle((bx, 100, bx + 6, 132), fill=(210, 222, 240))
        d.line((bx + 1, 101, bx + 1, 131), fill=(255, 255, 255) if False else (236, 242, 252))
    S.gold_title(img, (180, 115), t["pause_title"], 40, box=(118, y0 + 6, x1 - 5, y1 - 5), fills=[(236, 242, 252), (210, 222, 240), (170, 188, 220),
                                                      (140, 160, 196)], shadow=(6, 8, 20))
    S.small_text(img, (160, 170), t["pause_hint"], 11, (210, 222, 240), anchor="mm", box=(2, y1 + 4, 318, 190))
    return img


def game_over(t):
    """A blood-red sky over the graveyard, hands breaking out of the graves, the words in dripping blood."""
    img = new_picture("game_over")
    d = ImageDraw.Draw(img)
    horizon = 150
    S.sky(img, (0, 0, 319, horizon), S.BLOOD_SKY)
    S.stars(img, (0, 0, 319, 60), 30, 61)
    S.moon(img, 160, 150, 70, body=(200, 60, 40), shade=(160, 40, 32), crater=(184, 52, 36))
    S.houses(img, horizon, -10, 330, (40, 8, 14), 62, lit=0.0, tall=(18, 40))
    S.dead_tree(d, 26, 170, 120, (14, 4, 8), 7, lean=0.1)
    S.dead_tree(d, 296, 166, 100, (14, 4, 8), 8, lean=-0.15)
    S.ground_grass(img, (0, horizon, 319, 239), (18, 6, 10), (44, 14, 18), 63)
    # rows of graves
    for row, (y, h, w) in enumerate(((158, 16, 10), (176, 22, 13), (200, 30, 17))):
        for i in range(7):
            x = 10 + i * 46 + (row % 2) * 22
            cross = (i + row) % 3 == 0
            S.tombstone(d, (x, y, x + w, y + h), (60, 40, 48), (100, 70, 76), (24, 10, 16), cross)
            d.rectangle((x - 3, y + h, x + w + 3, y + h + 3), fill=(30, 12, 16))   # mound of earth
    hand_colours = dict(S.ZOMBIE_NIGHT, skin=(110, 120, 90), skin_dark=(70, 80, 60))
    for (x, y, h, f) in ((60, 234, 30, 1), (130, 226, 22, -1), (204, 236, 28, 1), (276, 224, 24, -1),
                         (100, 198, 14, 1)):
        S.hand_from_ground(img, x, y, h, hand_colours, facing=f, earth=(40, 16, 20))
    S.blood_title(img, (160, 76), t["game_over_title"], 44, 64, drip=1.2, stroke=1, box=(0, 0, 320, 150))
    S.small_text(img, (160, 231), t["game_over_hint"], 11, S.BONE, anchor="mm", box=(2, 220, 318, 240))
    return img


def building(img, edge, base, w, h, side, wall, r):
    """A ruined building whose street-side edge stands at x=edge on the pavement line, broken at the top,
    window holes glowing with the dawn behind it, its street-side edge lit by the sun."""
    d = ImageDraw.Draw(img)
    x_in = edge
    x_out = edge + side * w
    top = base - h
    pts = [(x_out, base), (x_in, base), (x_in, top + r.uniform(0, h * 0.15))]
    steps = max(3, int(w / 6))
    for i in range(1, steps + 1):
        x = x_in + side * w * i / steps
        pts.append((x, top + r.uniform(0, h * 0.25) * (1 if r.random() < 0.7 else 1.8)))
    d.polygon(pts, fill=wall)
    d.line(pts[1:], fill=P.OUTLINE)
    d.line((pts[1], pts[2]), fill=(220, 120, 90))
    lo, hi = sorted((x_in, x_out))
    cols = max(1, int(w / 14))
    for j in range(cols):
        wx = lo + (j + 0.5) * w / cols
        for wy in range(int(top + h * 0.3), int(base - h * 0.15), max(6, int(h / 7))):
            if r.random() < 0.6:
                ww, wh = max(2, int(w / 12)), max(3, int(h / 14))
                d.rectangle((wx - ww // 2, wy, wx + ww // 2, wy + wh), fill=(236, 150, 110) if r.random() < 0.6
                            else (20, 14, 26))


def the_end(words):
    """Dawn breaking over a ruined street; a lone survivor walks towards the sun under THE END."""
    img = new_picture("the_end")
    d = ImageDraw.Draw(img)
    vp = 132
    S.sky(img, (0, 0, 319, vp), S.DAWN)
    # the sun rising at the end of the street, with rays
    px = img.load()
    for y in range(0, vp + 1):
        for x in range(320):
            a = math.atan2(y - vp, x - 160)
            if int((a + 4) * 14) % 3 == 0 and (x + y) % 2 == 0:
                px[x, y] = mix(px[x, y], (255, 230, 150), 0.25)
    d.ellipse((160 - 26, vp - 26, 160 + 26, vp + 26), fill=(255, 214, 120))
    d.ellipse((160 - 20, vp - 20, 160 + 20, vp + 20), fill=(255, 236, 170))
    S.cloud_streaks(img, [(40, 60, 70), (200, 48, 80), (110, 96, 40), (230, 86, 50)], (200, 100, 110))
    S.cloud_streaks(img, [(44, 58, 50), (206, 46, 60)], (236, 150, 130))
    # the street, lined with wrecked buildings receding to the sun
    street(img, vp, ((70, 58, 72), (58, 48, 62), (200, 170, 120), (120, 96, 100), (48, 38, 52)), 71)
    r = rng(74)
    for side in (-1, 1):
        rows = []
        t = 0.04
        while t < 1.0:
            rows.append(t)
            t += 0.05 + t * 0.35
        for t in rows:
            base = vp + t * (239 - vp)
            edge = 160 + side * (6 + t * (146 + 40))
            w = 10 + 150 * t
            h = 14 + 190 * t * r.uniform(0.8, 1.2)
            wall = mix((30, 22, 38), (60, 42, 58), 1 - t)
            building(img, edge, base, w, h, side, wall, r)
    # rubble and a burnt-out car on the road
    for _ in range(26):
        x, y = r.randint(70, 250), r.randint(vp + 30, 239)
        if abs(x - 160) < 10:
            continue
        s_ = r.randint(1, 3)
        d.polygon([(x, y), (x + s_, y - s_), (x + 2 * s_, y)], fill=r.choice([(52, 40, 56), (92, 74, 84), (36, 26, 44)]))
    car_x, car_y = 196, 200
    d.rounded_rectangle((car_x, car_y, car_x + 40, car_y + 16), radius=4, fill=P.OUTLINE)
    d.rounded_rectangle((car_x + 1, car_y + 1, car_x + 39, car_y + 14), radius=3, fill=(52, 40, 44))
    d.rounded_rectangle((car_x + 8, car_y - 7, car_x + 30, car_y + 3), radius=3, fill=P.OUTLINE)
    d.rounded_rectangle((car_x + 9, car_y - 6, car_x + 29, car_y + 2), radius=2, fill=(40, 30, 36))
    d.line((car_x + 10, car_y - 6, car_x + 28, car_y - 6), fill=(220, 120, 90))
    d.line((car_x + 2, car_y + 1, car_x + 38, car_y + 1), fill=(150, 90, 80))
    d.ellipse((car_x + 3, car_y + 11, car_x + 11, car_y + 19), fill=P.OUTLINE)
    d.ellipse((car_x + 29, car_y + 11, car_x + 37, car_y + 19), fill=P.OUTLINE)
    # the survivor against the sun, his long shadow reaching towards us
    sx, sy = 160, 176
    dark = (26, 18, 32)
    d.polygon([(sx - 3, sy), (sx + 3, sy), (sx + 6, 214), (sx - 6, 214)], fill=(44, 34, 50))
    d.ellipse((sx - 3, sy - 24, sx + 3, sy - 18), fill=dark)
    d.rectangle((sx - 3, sy - 18, sx + 3, sy - 8), fill=dark)
    d.line((sx - 2, sy - 8, sx - 3, sy), fill=dark, width=2)
    d.line((sx + 2, sy - 8, sx + 3, sy), fill=dark, width=2)
    d.line((sx - 6, sy - 12, sx + 7, sy - 23), fill=dark, width=3)    # the launcher over his shoulder
    d.line((sx - 3, sy - 17, sx - 5, sy - 10), fill=dark, width=2)
    d.line((sx - 3, sy - 24, sx - 3, sy - 8), fill=(255, 190, 120))   # rim of light
    S.gold_title(img, (160, 34), words["the_end_title"], 44, stroke=1, box=(0, 0, 320, 80),
                 fills=[(255, 244, 210), (255, 220, 150), (240, 170, 100), (200, 110, 80), (150, 60, 60)])
    return img


SCREENS = {"briefing": briefing}
# The pictures that carry words, each drawn from one language's texts.
WORDED_SCREENS = {"menu": menu, "help": lambda t: help_screen(t, "keys"), "help_plain": lambda t: help_screen(t, "plain"),
                  "help_touch": lambda t: help_screen(t, "touch"), "stage_clear": stage_clear, "pause": pause,
                  "game_over": game_over, "the_end": the_end}
