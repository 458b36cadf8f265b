"""Review strips for the character sheets: every animation row of every sheet, enlarged.

Usage: /usr/bin/python3 tools/review/strips.py OUTDIR
Writes, per sheet, OUTDIR/<sheet>.png (key shown as a grey checkerboard, to judge silhouettes)
and OUTDIR/<sheet>_ground.png (each frame over dark grass, then over grey pavement), all at 3x
with a label per row, plus OUTDIR/scene_foot.png and OUTDIR/scene_road.png: mock play screens at
1x (and their 2x copies) to judge readability at the handheld's real size.
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
from PIL import Image, ImageDraw, ImageFont  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
IMAGES = os.path.join(ROOT, "assets", "images")
SCALE = 3
KEY = (0, 255, 0)

# sheet: [(src_y, cell_w, cell_h, frames, label), ...]
ROWS = {
    "player": [(0, 30, 41, 4, "walk left (y 0)"), (41, 30, 41, 4, "walk right (y 41)"),
               (82, 30, 41, 4, "walk up (y 82)"), (123, 30, 41, 4, "walk down (y 123)"),
               (246, 35, 41, 4, "run left (y 246)"), (287, 35, 41, 4, "run right (y 287)"),
               (328, 35, 41, 4, "run up (y 328)"), (369, 35, 41, 4, "run down (y 369)"),
               (205, 35, 41, 4, "gun: down, left, up, right (y 205)"),
               (540, 35, 46, 4, "launcher: down, left, up, right (y 540)"),
               (586, 35, 43, 3, "drink potion (y 586)")],
    "player_car": [(53, 75, 53, 3, "car driving right (y 53)")],
    "human": [(0, 50, 46, 6, "running left (y 0; game shows 0-2, 3-4 lie under the run-over)"),
              (46, 50, 46, 5, "run over (y 46)")],
    "burning_van": [(0, 95, 56, 3, "burning van (y 0)")],
    "boss": [(1, 48, 92, 6, "transformation (y 1)"), (185, 78, 95, 15, "stand / walk (y 185)"),
             (375, 86, 99, 2, "firing left (y 375)"), (474, 82, 94, 4, "dying (y 474)")],
}
for z in "abcd":
    ROWS["zombie_" + z] = [(0, 52, 48, 3, "walk right (y 0)"), (48, 52, 48, 3, "walk left (y 48)"),
                           (96, 52, 48, 3, "walk down (y 96)"), (144, 52, 48, 3, "walk up (y 144)"),
                           (195, 52, 48, 6, "rising (y 195)"), (248, 52, 48, 8, "dying (y 248)")]


def font(size):
    try:
        return ImageFont.truetype(os.path.join(ROOT, "assets", "gothic.ttf"), size)
    except OSError:
        return ImageFont.load_default()


def checker(w, h, a=(118, 118, 122), b=(96, 96, 100), n=4):
    yy, xx = np.mgrid[0:h, 0:w]
    out = np.zeros((h, w, 3), np.uint8)
    out[:] = a
    out[((xx // n + yy // n) % 2) == 1] = b
    return out


def grass(w, h, salt=1):
    """Dark green grass with a little texture, like the town tiles' lawns."""
    rng = np.random.RandomState(salt)
    base = np.array([62, 106, 42], float)
    out = np.zeros((h, w, 3))
    out[:] = base
    n = rng.randint(0, 7, (h, w))
    out[n == 0] = (80, 126, 50)
    out[n == 1] = (48, 88, 36)
    out[n == 2] = (70, 116, 46)
    return out.astype(np.uint8)


def pavement(w, h):
    """Grey paving slabs of 16 pixels with darker joints."""
    yy, xx = np.mgrid[0:h, 0:w]
    out = np.zeros((h, w, 3), np.uint8)
    out[:] = (150, 146, 140)
    out[((xx + (yy // 16) * 8) % 16 == 0) | (yy % 16 == 0)] = (118, 114, 108)
    out[((xx * 7 + yy * 13) % 29) == 0] = (164, 160, 152)
    return out


def compose(bg, cell):
    out = bg.copy()
    key = (cell[:, :, 0] == 0) & (cell[:, :, 1] == 255) & (cell[:, :, 2] == 0)
    out[~key] = cell[~key]
    return out


def blow(a, s=SCALE):
    return np.repeat(np.repeat(a, s, 0), s, 1)


PER_LINE = 8          # long rows wrap after this many frames


def sheet_strips(name, sheet, outdir):
    rows = ROWS[name]
    gap, lab = 6, 16
    wmax = max((cw + gap) * min(n, PER_LINE) for _, cw, _, n, _ in rows)
    plain_w = wmax * SCALE + 12
    ground_w = 2 * plain_w + 12
    plain_h = sum(lab + ((n + PER_LINE - 1) // PER_LINE) * (ch * SCALE + gap) for _, _, ch, n, _ in rows) + gap
    plain = Image.new("RGB", (plain_w, plain_h), (40, 40, 44))
    ground = Image.new("RGB", (ground_w, plain_h), (40, 40, 44))
    dp, dg = ImageDraw.Draw(plain), ImageDraw.Draw(ground)
    y = gap
    for (sy, cw, ch, n, label) in rows:
        dp.text((6, y), label, font=font(13), fill=(230, 230, 230))
        dg.text((6, y), label + "  - grass | pavement", font=font(13), fill=(230, 230, 230))
        y += lab
        for k in range(n):
            cell = sheet[sy:sy + ch, k * cw:(k + 1) * cw]
            x = 6 + (k % PER_LINE) * (cw + gap) * SCALE
            yy = y + (k // PER_LINE) * (ch * SCALE + gap)
            plain.paste(Image.fromarray(blow(compose(checker(cw, ch), cell))), (x, yy))
            ground.paste(Image.fromarray(blow(compose(grass(cw, ch, k), cell))), (x, yy))
            ground.paste(Image.fromarray(blow(compose(pavement(cw, ch), cell))), (x + plain_w + 6, yy))
        y += ((n + PER_LINE - 1) // PER_LINE) * (ch * SCALE + gap)
    plain.save(os.path.join(outdir, name + ".png"))
    ground.save(os.path.join(outdir, name + "_ground.png"))


def put(scene, sheet, sy, cw, ch, frame, x, y):
    cell = sheet[sy:sy + ch, frame * cw:(frame + 1) * cw]
    h, w = scene.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + cw, w), min(y + ch, h)
    if x1 <= x0 or y1 <= y0:
        return
    sub = cell[y0 - y:y1 - y, x0 - x:x1 - x]
    scene[y0:y1, x0:x1] = compose(scene[y0:y1, x0:x1], sub)


def scene_foot(sheets, outdir):
    """A 320x240 on-foot mock: lawn on the left, a paved street on the right."""
    s = grass(320, 240, 7)
    s[:, 150:] = pavement(170, 240)
    s[:, 146:150] = (70, 70, 76)
    p = sheets["player"]
    put(s, p, 41, 30, 41, 1, 60, 40)
    put(s, p, 0, 30, 41, 2, 100, 40)
    put(s, p, 82, 30, 41, 0, 60, 95)
    put(s, p, 123, 30, 41, 3, 100, 95)
    put(s, p, 287, 35, 41, 0, 200, 20)
    put(s, p, 205, 35, 41, 3, 240, 20)
    put(s, p, 540, 35, 46, 1, 200, 70)
    put(s, p, 586, 35, 43, 2, 250, 70)
    for i, z in enumerate("abcd"):
        zs = sheets["zombie_" + z]
        put(s, zs, 48, 52, 48, i % 3, 10 + i * 38, 140)
        put(s, zs, 96, 52, 48, (i + 1) % 3, 160 + i * 38, 130)
        put(s, zs, 195, 52, 48, 1 + i, 10 + i * 38, 188)
        put(s, zs, 248, 52, 48, 2 + 2 * i, 160 + i * 38, 186)
    Image.fromarray(s).save(os.path.join(outdir, "scene_foot.png"))
    Image.fromarray(blow(s, 2)).save(os.path.join(outdir, "scene_foot_2x.png"))


def scene_road(sheets, outdir):
    """A 320x240 driving mock: verge at the top, asphalt road below."""
    s = grass(320, 240, 3)
    yy, xx = np.mgrid[0:200, 0:320]
    road = np.zeros((200, 320, 3), np.uint8)
    road[:] = (80, 82, 88)
    road[((xx * 5 + yy * 11) % 17) == 0] = (90, 92, 98)
    road[(yy % 60 > 27) & (yy % 60 < 31) & (xx % 48 < 26)] = (210, 206, 180)
    s[40:] = road
    put(s, sheets["player_car"], 53, 75, 53, 1, 30, 130)
    put(s, sheets["burning_van"], 0, 95, 56, 0, 210, 60)
    put(s, sheets["human"], 0, 50, 46, 0, 140, 110)
    put(s, sheets["human"], 46, 50, 46, 3, 110, 180)
    for i, z in enumerate("abcd"):
        put(s, sheets["zombie_" + z], 48, 52, 48, i % 3, 170 + i * 35, 150 + (i % 2) * 30)
    Image.fromarray(s).save(os.path.join(outdir, "scene_road.png"))
    Image.fromarray(blow(s, 2)).save(os.path.join(outdir, "scene_road_2x.png"))


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip())
        return 2
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    sheets = {}
    for name in ROWS:
        path = os.path.join(IMAGES, name + ".png")
        sheets[name] = np.array(Image.open(path).convert("RGB"))
        sheet_strips(name, sheets[name], outdir)
    scene_foot(sheets, outdir)
    scene_road(sheets, outdir)
    print("strips written to", outdir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
