"""Effect sheets of Brote: the rocket explosion, the blood splash and the boss's energy shot.

Shapes are clusters of round puffs; a pixel's colour band comes from how deep inside the cluster it lies,
pushed towards the top-left so the light falls the same way as on the sprites.
"""
import math
from PIL import ImageDraw
import palette as P
from screens_common import new_picture, rng

KEY_G = P.KEY_GREEN
KEY_W = P.KEY_WHITE

FIRE_CORE = (255, 240, 160)   # hottest visible colour: pale yellow, far from the white key in 565
FIRE_YELLOW = (255, 214, 64)
FIRE_ORANGE = (240, 136, 36)
FIRE_RED = (200, 60, 28)
FIRE_DARK = (110, 30, 24)
SMOKE_HI = (150, 144, 150)
SMOKE = (110, 104, 112)
SMOKE_MID = (80, 74, 84)
SMOKE_DARK = (50, 44, 56)


def field(px_x, px_y, puffs, light=(0.0, 0.0)):
    """How deep a point lies in a cluster of puffs (cx, cy, r), blended like metaballs: 0 at the rim
    (about r from a lone puff's centre), near 1 in the middle; light shifts the peak of each puff."""
    total = 0.0
    for (cx, cy, r) in puffs:
        rr = 1.5 * r
        dx = px_x - (cx + light[0] * r)
        dy = px_y - (cy + light[1] * r)
        q = 1.0 - (dx * dx + dy * dy) / (rr * rr)
        if q > 0:
            total += q * q
    return (total - 0.31) / 0.69


def value_noise(r, w, h, cell):
    """Smooth random values in -1..1 over a w x h area (bilinear between random grid points)."""
    gw, gh = w // cell + 2, h // cell + 2
    grid = [[r.uniform(-1, 1) for _ in range(gw)] for _ in range(gh)]

    def at(x, y):
        gx, gy = x / cell, y / cell
        i, j = int(gx), int(gy)
        fx, fy = gx - i, gy - j
        top = grid[j][i] * (1 - fx) + grid[j][i + 1] * fx
        bottom = grid[j + 1][i] * (1 - fx) + grid[j + 1][i + 1] * fx
        return top * (1 - fy) + bottom * fy
    return at


def distance_inside(inside, box):
    """Chamfer distance of each inside pixel to the nearest outside pixel."""
    x0, y0, x1, y1 = box
    big = 10 ** 6
    dist = {}
    for y in range(y0 - 1, y1 + 1):
        for x in range(x0 - 1, x1 + 1):
            dist[(x, y)] = big if (x, y) in inside else 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            if dist[(x, y)]:
                dist[(x, y)] = min(dist[(x, y)], dist[(x - 1, y)] + 2, dist[(x, y - 1)] + 2,
                                   dist[(x - 1, y - 1)] + 3, dist[(x + 1, y - 1)] + 3)
    for y in range(y1 - 1, y0 - 1, -1):
        for x in range(x1 - 1, x0 - 1, -1):
            if dist[(x, y)]:
                dist[(x, y)] = min(dist[(x, y)], dist[(x + 1, y)] + 2, dist[(x, y + 1)] + 2,
                                   dist[(x + 1, y + 1)] + 3, dist[(x - 1, y + 1)] + 3)
    return {k: v / 2.0 for k, v in dist.items()}


def paint_puffs(img, box, puffs, bands, light=(2, 2), edge=None, noise=None, scale=None):
    """Colour the pixels inside the puffs by bands [(threshold, colour), ...] ascending, chosen by the
    depth below the rim (sampled `light` pixels towards the bottom-right, so the top-left is lit);
    noise(x, y) adds turbulence; edge outlines the shape."""
    px = img.load()
    x0, y0, x1, y1 = box
    inside = set()
    for y in range(y0, y1):
        for x in range(x0, x1):
            if field(x + 0.5, y + 0.5, puffs) > 0:
                inside.add((x, y))
    if not inside:
        return
    dist = distance_inside(inside, box)
    top = scale or max(dist.values())
    for (x, y) in inside:
        q = (min(x1 - 1, max(x0, x + light[0])), min(y1 - 1, max(y0, y + light[1])))
        depth = min(dist[(x, y)], dist.get(q, 0) + 0.5) / top
        if noise:
            depth += noise(x - x0, y - y0)
        colour = bands[0][1]
        for t, c in bands:
            if depth >= t:
                colour = c
        px[x, y] = colour
    if edge is not None:
        for (x, y) in inside:
            if dist[(x, y)] <= 1:
                px[x, y] = edge


def puff_ring(r, cx, cy, count, dist, rad, jitter):
    """Puffs spread round a centre: count puffs at about dist, radius about rad."""
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count + r.uniform(-0.3, 0.3)
        d = dist * r.uniform(1 - jitter, 1 + jitter)
        out.append((cx + math.cos(a) * d, cy + math.sin(a) * d, rad * r.uniform(1 - jitter, 1 + jitter)))
    return out


def turb(r, amount):
    """Turbulence for flames and smoke: value noise at two scales, scaled to amount."""
    coarse, fine = value_noise(r, 100, 100, 9), value_noise(r, 100, 100, 4)
    return lambda x, y: amount * (0.7 * coarse(x, y) + 0.3 * fine(x, y))


def explosion():
    """Three frames: a bright young fireball, the full blast with flames, then a smoke cloud with embers."""
    img = new_picture("explosion")
    r = rng(21)
    fire = [(0.0, FIRE_DARK), (0.1, FIRE_RED), (0.25, FIRE_ORANGE), (0.45, FIRE_YELLOW), (0.7, FIRE_CORE)]
    cx, cy = 47, 47
    # frame 0: a compact ball with a few licks of flame
    puffs = [(cx, cy, 18)] + puff_ring(r, cx, cy, 7, 12, 9, 0.3)
    paint_puffs(img, (0, 0, 94, 90), puffs, fire, edge=FIRE_DARK, noise=turb(r, 0.12))
    # frame 1: the full blast, nearly filling the cell, flames reaching out
    ox = 94
    puffs = [(ox + cx, cy, 28)] + puff_ring(r, ox + cx, cy, 11, 22, 16, 0.2) + puff_ring(r, ox + cx, cy, 8, 32, 9, 0.15)
    paint_puffs(img, (ox, 0, ox + 94, 90), puffs, fire, edge=FIRE_DARK, noise=turb(r, 0.14))
    # frame 2: fire breaking up into rising smoke, glowing remains low down
    ox = 188
    smoke = [(0.0, SMOKE_DARK), (0.15, SMOKE_MID), (0.4, SMOKE), (0.65, SMOKE_HI)]
    puffs = puff_ring(r, ox + cx, cy - 6, 9, 24, 13, 0.3) + [(ox + cx, cy - 8, 18), (ox + cx - 6, cy - 28, 11),
                                                             (ox + cx + 10, cy - 30, 9)]
    paint_puffs(img, (ox, 0, ox + 94, 90), puffs, smoke, edge=SMOKE_DARK, noise=turb(r, 0.1))
    embers = [(ox + cx - 12, cy + 12, 5), (ox + cx + 11, cy + 10, 5), (ox + cx, cy + 5, 6), (ox + cx - 2, cy + 16, 4),
              (ox + cx + 20, cy - 2, 3), (ox + cx - 20, cy + 2, 3)]
    paint_puffs(img, (ox, 0, ox + 94, 90), embers, [(0.0, FIRE_DARK), (0.25, FIRE_RED), (0.55, FIRE_ORANGE),
                                                    (0.8, FIRE_YELLOW)], edge=FIRE_DARK)
    px = img.load()
    for _ in range(26):   # sparks flying off
        a = r.uniform(0, 2 * math.pi)
        d = r.uniform(30, 43)
        x, y = int(ox + cx + math.cos(a) * d), int(cy + math.sin(a) * d)
        if 0 <= y < 89 and ox <= x < ox + 93 and px[x, y] == KEY_W:
            px[x, y] = r.choice([FIRE_YELLOW, FIRE_ORANGE, FIRE_RED])
    # holes torn in the smoke let the key through as it thins out
    for _ in range(30):
        x, y = ox + r.randint(14, 80), r.randint(8, 76)
        if px[x, y] in (SMOKE_DARK, SMOKE_MID):
            px[x, y] = KEY_W
    return img


def blood():
    """Three frames of a blood splash growing: a burst, a spray, a wide splatter with drops."""
    img = new_picture("blood")
    r = rng(5)
    bands = [(0.0, P.BLOOD_DARK), (0.2, P.BLOOD), (0.55, P.RED), (0.8, P.RED_BRIGHT)]
    cx, cy = 20, 18
    for f, (core, ring, spread, drops) in enumerate([(5, 4, 6, 4), (7, 6, 10, 7), (8, 9, 14, 11)]):
        ox = f * 42
        puffs = [(ox + cx, cy, core)] + puff_ring(r, ox + cx, cy, ring, spread * 0.6, core * 0.55, 0.35)
        for _ in range(drops):
            a = r.uniform(0, 2 * math.pi)
            d = r.uniform(spread * 0.9, spread * 1.35)
            puffs.append((ox + cx + math.cos(a) * d, cy + math.sin(a) * d * 0.8, r.uniform(1.2, 2.4)))
        puffs = [(x, y, rad) for (x, y, rad) in puffs if ox + rad < x < ox + 40 - rad and rad < y < 36 - rad]
        paint_puffs(img, (ox, 0, ox + 41, 37), puffs, bands, edge=P.BLOOD_DARK)
    return img


def boss_shot():
    """Four frames of a violet energy bolt flying left: a pulsing ball with a flickering tail of sparks."""
    img = new_picture("boss_shot")
    r = rng(9)
    bands = [(0.0, P.DEEP_BLUE), (0.2, P.RED_DARK), (0.45, P.PINK), (0.7, (250, 200, 246))]
    px = img.load()
    for f, rad in enumerate([8.0, 9.0, 10.0, 9.0]):
        ox = f * 40
        cy = 11
        head = ox + 11
        puffs = [(head, cy, rad)]
        # the tail: smaller puffs trailing to the right, thinning out
        for i in range(5):
            tx = head + 6 + i * 5 + r.uniform(-1, 1)
            ty = cy + r.uniform(-1.5, 1.5) + (1 if (i + f) % 2 else -1)
            puffs.append((tx, ty, max(1.5, rad * 0.62 - i * 1.05)))
        puffs = [(x, y, rr) for (x, y, rr) in puffs if x + rr < ox + 39]
        paint_puffs(img, (ox, 0, ox + 40, 22), puffs, bands, light=(2, 1), edge=P.DEEP_BLUE)
        for _ in range(7):   # loose sparks behind the bolt
            x, y = ox + r.randint(16, 38), r.randint(2, 19)
            if px[x, y] == KEY_G:
                px[x, y] = r.choice([P.PINK, (250, 200, 246), P.RED_DARK])
    return img


EFFECTS = {"explosion": explosion, "blood": blood, "boss_shot": boss_shot}
