"""The final boss sheet: a scientist mutating in a glass capsule, then a hulking mutant.

Rows: the transformation in the capsule (y 1), standing and walking (y 185, 15 pictures),
firing its arm cannon to the left (y 375), and dying: collapsing and melting (y 474).
The mutant faces left, toward the player; its feet stand on the same cell row (94) in the
walking and firing rows so that the firing pose does not jump.
"""
import math
import random

import numpy as np

from sprites_common import Fig, Sheet, R, add_ramp, cell_mask, OUTLINE, KEY
from sheet_rows import BOSS_ROW_TRANSFORM, BOSS_ROW_WALK, BOSS_ROW_FIRE, BOSS_ROW_DIE
from sprites_rig import Body, draw_front, along

add_ramp("flesh", ((46, 24, 50), (90, 46, 86), (138, 78, 120), (186, 124, 154)))
add_ramp("muscle", ((82, 16, 32), (138, 34, 52), (192, 70, 86), (230, 126, 128)))
add_ramp("labpants", ((28, 28, 40), (50, 52, 68), (78, 80, 98), (108, 110, 128)))
add_ramp("maw", ((120, 40, 20), (220, 100, 30), (252, 190, 60), (255, 244, 190)))
add_ramp("goo", ((56, 64, 20), (100, 116, 32), (148, 168, 54), (198, 212, 108)))
add_ramp("liquid", ((22, 66, 78), (38, 104, 116), (66, 150, 152), (132, 204, 196)))
add_ramp("steel", ((40, 42, 52), (76, 80, 94), (124, 128, 140), (184, 188, 198)))
add_ramp("coat", ((104, 110, 124), (156, 162, 174), (202, 206, 214), (232, 234, 238)))
add_ramp("paleskin", ((126, 96, 98), (180, 146, 138), (222, 190, 170), (244, 222, 204)))

EYE = (255, 230, 90)
CX, GROUND = 40, 94


def ip(p):
    return (int(math.floor(p[0])), int(math.floor(p[1])))


# --- the mutant ---------------------------------------------------------------------------------

THIGH, SHIN = 19.0, 18.0


def leg_reach(thigh_a, knee):
    """How far below the hip the ankle of a leg hangs."""
    return THIGH * math.cos(math.radians(thigh_a)) + SHIN * math.cos(math.radians(thigh_a - knee))


def leg(f, hip, thigh_a, knee, shift=0, r=5.6):
    """A thick leg: torn trousers over the thigh, a bare shin, a clawed foot flat on the ground."""
    k = along(hip, thigh_a, THIGH)
    a = along(k, thigh_a - knee, SHIN)
    f.part(f.m_capsule(hip, k, r), "flesh", shift=shift, dark=2)
    end = along(hip, thigh_a, 10.0)
    rag = f.m_capsule(hip, end, r + 0.8)
    rag &= ~((f.ly > end[1] + 1.0 - (np.floor(f.lx).astype(int) % 3)) & (f.ly > hip[1] + 6))
    f.part(rag, "labpants", shift=shift, dark=2)
    f.part(f.m_capsule(k, a, r - 1.2), "flesh", shift=shift, dark=1, edge=0)
    f.part(f.m_ellipse(k[0] + 1.0, k[1], 3.0, 3.0), "flesh", shift=shift + 1, dark=1)
    toe = (a[0] + 8.0, a[1] + 1.2)
    f.part(f.m_capsule((a[0] - 2.5, a[1] + 1.0), toe, 3.0) | f.m_ellipse(a[0], a[1] + 0.5, 3.6, 3.2), "flesh",
           shift=shift, dark=1)
    for d in (0, 3.5, 7):
        f.part(f.m_capsule((toe[0] - d, toe[1] - 0.5), (toe[0] + 2.6 - d * 0.8, toe[1] + 2.0), 0.9), "bone",
               shift=shift, flat=2)
    return a


def cannon_arm(f, sh, upper_a, fore_a, glow, length=20.0, shift=0):
    """The mutated arm: a thick upper arm swelling into a fleshy cannon with bone plates
    and a glowing maw."""
    e = along(sh, upper_a, 13.0)
    m = along(e, fore_a, length)
    f.part(f.m_capsule(sh, e, 5.0), "flesh", shift=shift, dark=2, edge=0)
    barrel = f.m_capsule(e, m, 5.4) | f.m_ellipse(m[0], m[1], 6.6, 6.6)
    f.part(barrel, "flesh", shift=shift, dark=2, edge=0)
    # two bone plates along the barrel and a veined, glowing seam
    for t in (0.25, 0.6):
        c = (e[0] + (m[0] - e[0]) * t, e[1] + (m[1] - e[1]) * t)
        d = along((0, 0), fore_a + 90, 5.6)
        g = along((0, 0), fore_a, 1.6)
        f.part(f.m_poly([(c[0] - d[0] - g[0], c[1] - d[1] - g[1]), (c[0] + d[0] - g[0], c[1] + d[1] - g[1]),
                         (c[0] + d[0] + g[0], c[1] + d[1] + g[1]), (c[0] - d[0] + g[0], c[1] - d[1] + g[1])]),
               "bone", shift=shift, dark=1)
    for t in (0.4, 0.75):
        c = (e[0] + (m[0] - e[0]) * t, e[1] + (m[1] - e[1]) * t)
        f.pixels([ip(c), ip(along(c, fore_a, 1.0))], "maw", shade=max(0, glow - 1))
    # the muzzle: a bony lip around a glowing hole
    lip = f.m_ellipse(m[0], m[1], 5.4, 5.4)
    f.part(lip, "bone", shift=shift, dark=1)
    o = along((0, 0), fore_a, 1.0)
    f.part(f.m_ellipse(m[0] + o[0], m[1] + o[1], 3.4, 3.4), "maw", flat=max(0, glow - 1))
    f.part(f.m_ellipse(m[0] + o[0], m[1] + o[1], 1.8, 1.8), "maw", flat=min(3, glow + 1))
    return e, m


def claw_arm(f, sh, upper_a, fore_a, shift=-1):
    e = along(sh, upper_a, 13.0)
    h = along(e, fore_a, 13.0)
    f.part(f.m_capsule(sh, e, 5.0), "flesh", shift=shift, dark=2, edge=0)
    f.part(f.m_capsule(e, h, 4.2), "flesh", shift=shift, dark=1, edge=0)
    f.part(f.m_ellipse(h[0], h[1], 4.4, 4.0), "flesh", shift=shift, dark=1, edge=0)
    for a in (-30, 0, 30):
        t0 = along(h, fore_a + a, 3.0)
        t1 = along(h, fore_a + a * 1.3, 8.0)
        f.part(f.m_capsule(t0, t1, 1.0), "bone", shift=shift, dark=1)
    return e, h


def torso(f, hip, bob, breathe=0.0):
    """Massive hunched body: a humped back of bone spikes, chest and belly of pink-purple flesh."""
    x0, y0 = hip
    chest = f.m_ellipse(x0 + 9, y0 - 27, 14 + breathe * 0.5, 12 + breathe * 0.5)
    belly = f.m_ellipse(x0 + 6, y0 - 11, 12, 12)
    hump = f.m_ellipse(x0 - 5, y0 - 30, 13, 14)
    trap = f.m_ellipse(x0 + 6, y0 - 39, 10, 6)
    body = chest | belly | hump | trap
    f.part(body, "flesh", dark=3)
    # the belly lighter, the chest flayed to the muscle, ribs and veins showing
    f.part(f.m_ellipse(x0 + 10, y0 - 10, 7.5, 9) & body, "flesh", dark=1, light="t", shift=1)
    f.part(f.m_ellipse(x0 + 14, y0 - 27, 7, 6) & body, "muscle", dark=1, cast=True)
    for k in range(3):
        f.pixels([(int(x0 + 9 + j), int(y0 - 16 + k * 3 + (j % 2))) for j in range(4)], "flesh", shade=0)
    f.pixels([(int(x0 - 2 + j), int(y0 - 24 + (j * 3) % 4)) for j in range(6)], "muscle", shade=2)
    f.pixels([(int(x0 - 8), int(y0 - 20 + j)) for j in range(5)], "muscle", shade=1)
    # bone spikes along the back
    for (dx, dy, ang, ln) in ((-2, -42, 170, 8), (-10, -38, 150, 9), (-16, -29, 130, 8), (-17, -18, 115, 6)):
        b = (x0 + dx, y0 + dy)
        t = (b[0] + math.sin(math.radians(ang)) * ln, b[1] + math.cos(math.radians(ang)) * ln)
        f.part(f.m_capsule(b, t, 1.3) | f.m_capsule(b, ((b[0] + t[0]) / 2, (b[1] + t[1]) / 2), 2.3), "bone", dark=1)
    # rags of the lab coat hanging from the waist
    rag = f.m_poly([(x0 - 12, y0 - 4), (x0 + 14, y0 - 2), (x0 + 15, y0 + 3), (x0 + 9, y0 + 1), (x0 + 6, y0 + 6),
                    (x0 + 1, y0 + 2), (x0 - 4, y0 + 7), (x0 - 8, y0 + 2), (x0 - 13, y0 + 4)])
    f.part(rag, "coat", dark=1)
    return body


def head(f, c, jaw=0.0, eye=EYE):
    """Small head thrust forward: heavy brow, glowing eyes, a jaw full of teeth."""
    f.part(f.m_ellipse(c[0], c[1], 6.6, 6.0), "flesh", dark=2, cast=True)
    f.part(f.m_ellipse(c[0] + 2.5, c[1] - 2.6, 4.6, 1.8), "flesh", flat=3)
    jw = f.m_poly([(c[0] - 2, c[1] + 2), (c[0] + 7.5, c[1] + 2 + jaw * 0.5), (c[0] + 6.5, c[1] + 6 + jaw),
                   (c[0] - 1, c[1] + 6)])
    f.part(jw, "flesh", dark=1, edge=0)
    mouth = f.m_poly([(c[0] + 1.5, c[1] + 2.4), (c[0] + 7.2, c[1] + 2.4 + jaw * 0.5), (c[0] + 6.2, c[1] + 3.8 + jaw),
                      (c[0] + 1.5, c[1] + 3.6)])
    f.part(mouth, "muscle", flat=0)
    f.dot([ip((c[0] + 6.0, c[1] + 2.2)), ip((c[0] + 4.0, c[1] + 2.2)), ip((c[0] + 5.0, c[1] + 3.4 + jaw))],
          (232, 224, 196))
    f.dot([ip((c[0] + 3.5, c[1] - 1.2)), ip((c[0] + 4.5, c[1] - 1.2))], eye)
    f.dot([ip((c[0] + 2.5, c[1] - 1.2))], (120, 40, 20))


def mutant(f, phase, glow=2, fire=False):
    """The whole mutant facing left at a point of its walk cycle (phase in degrees)."""
    s = math.sin(math.radians(phase))
    c = math.cos(math.radians(phase))
    near = (16 + 16 * c, 36 + 14 * max(0.0, s))
    far = (16 - 16 * c, 36 + 14 * max(0.0, -s))
    drop = max(leg_reach(*near), leg_reach(*far))
    hip = (0.0, -drop - 4.6)
    hip_far = (hip[0] - 5.0, hip[1] - 1.0)
    f.shadow(0.0, -1.0, 26.0, 3.2)
    sh = (hip[0] + 10.0, hip[1] - 33.0)
    sh_far = (hip[0] + 1.0, hip[1] - 35.0)
    swing = 10 * c
    # far leg first, a shade darker; the claw arm hangs before the belly
    leg(f, hip_far, far[0], far[1], shift=-1, r=5.2)
    leg(f, hip, near[0], near[1])
    torso(f, hip, 0, breathe=0.8 * (1 + s))
    claw_arm(f, sh_far, 40 - swing, 75 - swing, shift=-1)
    hc = (hip[0] + 19.0, hip[1] - 36.0 - (2.0 if fire else 0.0))
    if fire:
        # the cannon swings up past the head, which roars over it
        cannon_arm(f, (sh[0] + 1.0, sh[1] + 2.0), 112, 92, glow, length=14.0)
        head(f, hc, jaw=3.5)
    else:
        head(f, hc, jaw=1.0 + 0.8 * (1 + c))
        cannon_arm(f, (sh[0] + 1.0, sh[1] + 2.0), 22 + swing * 0.6, 55 + swing * 0.5, glow, length=16.0)
    # the bony shoulder over the cannon arm
    f.part(f.m_ellipse(sh[0] + 1.0, sh[1] + 1.0, 6.5, 5.5), "flesh", dark=2, edge=0)
    f.part(f.m_capsule((sh[0] - 1, sh[1] - 3), (sh[0] - 2, sh[1] - 9), 1.5), "bone", dark=1)
    f.part(f.m_capsule((sh[0] + 4, sh[1] - 3), (sh[0] + 6, sh[1] - 8), 1.3), "bone", dark=1)


def walk(k):
    f = Fig(78, 95, CX, GROUND, flip=True)
    phase = k * 360.0 / 15
    glow = (1, 2, 3, 2)[k % 4]
    mutant(f, phase, glow=glow)
    return f.render()


def fire(k):
    f = Fig(86, 99, CX, GROUND, flip=True)
    mutant(f, 0 if k == 0 else 20, glow=3 if k == 0 else 2, fire=True)
    out = f.render()
    # muzzle blast at the cannon's mouth (shots leave 5 px left of the picture, 12 below its top)
    cx, cy = 3, 25
    rng = random.Random(5 + k)
    big = k == 0
    cols = R["maw"]
    for y in range(out.shape[0]):
        for x in range(out.shape[1]):
            dx, dy = (x - cx) * (0.8 if big else 1.1), (y - cy) * (1.3 if big else 1.6)
            d = math.hypot(dx, dy)
            lim = 8.5 if big else 5.0
            if x < 14 and d < lim + rng.uniform(-1.2, 1.2):
                lev = 3 if d < lim * 0.35 else (2 if d < lim * 0.65 else (1 if d < lim * 0.9 else 0))
                out[y, x] = cols[lev]
    if not big:
        for (x, y) in ((12, 13), (10, 11), (14, 10), (8, 9), (11, 8)):
            out[y, x] = R["smoke"][2]
    return out


# --- the capsule ---------------------------------------------------------------------------------

def capsule(k):
    f = Fig(48, 92, 24, 91)
    rng = random.Random(30 + k)
    # pedestal, cap and pipes
    f.part(f.m_rect(-23, -12, 23, 0), "steel", dark=2)
    f.part(f.m_rect(-20, -15, 20, -11), "steel", dark=1)
    f.part(f.m_rect(-21, -90, 21, -80), "steel", dark=2)
    f.part(f.m_rect(-9, -91.5, -5, -89) | f.m_rect(5, -91.5, 9, -89), "steel", dark=1)
    lamp = [(252, 60, 40), (252, 200, 60)][k % 2] if k < 4 else (252, 60, 40)
    f.dot([(-17, -7), (-16, -7)], lamp)
    f.dot([(15, -7), (16, -7)], (90, 220, 120) if k < 3 else (252, 60, 40))
    f.pixels([(-12 + 3 * i, -5) for i in range(9)], "steel", shade=0)
    glass = f.m_rect(-18, -80, 18, -15)
    liquid = glass & (f.ly > (-76 if k < 5 else -30))
    inside = Fig(48, 92, 24, 91)
    # the figure inside: a man in the remains of a lab coat, growing into the mutant
    scale = [1.0, 1.0, 1.15, 1.4, 1.45, 1.5][k]
    B = Body(thigh=6.5 * scale, shin=6.5 * scale, torso=10 * scale, torso_r=4, neck=4.0 * scale,
             head_rx=4.4 + (k >= 3) * 0.6, head_ry=4.4, leg_r=1.8 * scale, arm_r=1.4 * scale,
             upper=5.5 * scale, fore=5.5 * scale, torso_front=5.2 * scale ** 1.3, waist_front=4.0 * scale,
             hip_front=2.4 * scale, ankle_y=-16 - (0 if k < 2 else 0))
    B.mats = dict(skin="paleskin" if k < 2 else "flesh", hair="labpants", top="paleskin" if k < 2 else "flesh",
                  legs="labpants", feet="paleskin" if k < 2 else "flesh")
    arms = [((0, 0), (0, 0)), ((-1.5, -2.5), (1.5, -3.5)), ((-2.0, -1.0), (2.0, -1.5)), ((-1.0, 0), (1.0, 0)),
            ((-2.5, -3.0), (2.5, -2.0)), ((-4, -8), (3, -9))][k]

    def face(f2, B2, hc, pose):
        x, y = int(math.floor(hc[0])), int(math.floor(hc[1]))
        if k < 2:
            f2.dot([(x - 2, y), (x + 1, y)], (90, 60, 60))
        else:
            f2.dot([(x - 2, y), (x + 1, y)], EYE)
            f2.dot([(x - 1, y + 2), (x, y + 2)], (82, 16, 32))
    B.head_front = face
    pose = dict(legs=((0.0, 0.0), (0.0, 0.0)), arms=arms, bob=0, head_dy=1.0 if k >= 3 else 0)
    draw_front(inside, B, pose)
    fig_rgb = inside.render()
    base = f.render()
    out = base.copy()
    gm = glass[:, :]
    liq = np.array(R["liquid"][2], float)
    # glass and liquid
    out[gm] = R["glass"][1]
    out[liquid] = R["liquid"][1 if k < 5 else 0]
    yy, xx = np.mgrid[0:92, 0:48]
    out[liquid & (xx > 30)] = R["liquid"][0]
    out[liquid & (xx < 14)] = R["liquid"][2]
    lm = liquid & ((yy + (xx // 5) * 3) % 11 == 0) & (xx % 5 != 0)
    out[lm] = R["liquid"][2]
    # figure tinted by the liquid it floats in
    fm = ~np.all(fig_rgb == KEY, axis=2) & gm
    tint = 0.28 if k < 5 else 0.0
    for y, x in zip(*np.nonzero(fm)):
        c = fig_rgb[y, x].astype(float)
        if liquid[y, x]:
            c = c * (1 - tint) + liq * tint
        out[y, x] = c.astype(np.uint8)
    # bubbles rising
    for i in range(4 + 2 * min(k, 3)):
        bx = rng.randint(8, 40)
        by = rng.randint(16, 74)
        if liquid[by, bx]:
            out[by, bx] = R["liquid"][3]
            if by + 1 < 92 and liquid[by + 1, bx] and i % 2:
                out[by + 1, bx] = R["glass"][3]
    # glass highlights and frame rails
    out[13:76, 9] = R["glass"][3]
    out[13:76, 10] = R["glass"][2]
    out[20:70, 38] = R["glass"][2]
    for x in (6, 41):
        out[11:77, x] = R["steel"][1]
    out[11:77, 5] = OUTLINE
    out[11:77, 42] = OUTLINE
    if k >= 4:
        # cracks spreading through the glass
        crack = (244, 250, 252)
        pts = [(30, 30), (27, 34), (29, 38), (25, 41), (26, 46), (22, 50), (33, 35), (36, 33), (31, 42), (35, 45),
               (20, 28), (17, 24), (14, 22), (19, 33), (12, 35)]
        if k == 5:
            pts += [(23, 55), (27, 58), (16, 45), (12, 50), (36, 52), (38, 60), (15, 62), (30, 66)]
        for (x, y) in pts:
            for j in range(4):
                xx = x + (j if (x + y) % 2 else -j) // 2
                yy = y + j
                if 11 <= yy < 77 and 6 < xx < 41:
                    out[yy, xx] = crack
    if k == 5:
        # shards burst outward and the liquid gushes over the pedestal
        for i in range(16):
            sx = rng.choice([rng.randint(0, 6), rng.randint(41, 47)])
            sy = rng.randint(14, 70)
            out[sy, sx] = R["glass"][3 if i % 2 else 2]
            if sy + 1 < 92:
                out[sy + 1, sx] = R["glass"][1]
        for x in range(0, 48):
            h = 2 + int(2 * abs(math.sin(x * 0.7)))
            for y in range(79 - h, 80):
                if np.all(out[y, x] == KEY) or x < 6 or x > 41:
                    out[y, x] = R["liquid"][2 if y > 79 - h else 3]
    return out


# --- dying -----------------------------------------------------------------------------------

def die(k):
    f = Fig(82, 94, CX, 93, flip=True)
    rng = random.Random(50 + k)
    if k == 0:
        # struck: reeling back, arms flung out, roaring at the sky
        f.shadow(0.0, -1.0, 26.0, 3.2)
        near, far = (30, 40), (4, 20)
        drop = max(leg_reach(*near), leg_reach(*far))
        hip = (-3.0, -drop - 4.6)
        sh = (hip[0] + 6.0, hip[1] - 34.0)
        leg(f, (hip[0] - 5, hip[1] - 1), far[0], far[1], shift=-1, r=5.2)
        leg(f, hip, near[0], near[1])
        torso(f, hip, 0, breathe=1.5)
        claw_arm(f, (sh[0] - 8, sh[1] + 1), 128, 100, shift=-1)
        head(f, (hip[0] + 15.0, hip[1] - 40.0), jaw=4.0, eye=(255, 250, 220))
        cannon_arm(f, (sh[0] + 2, sh[1] + 2), 60, 20, 1, length=14.0)
        out = f.render()
        gore(out, rng, 34, (14, 66), (14, 64))
        return out
    if k == 1:
        # on its knees, flesh sagging and dripping
        f.shadow(0.0, -1.0, 28.0, 3.2)
        hip = (0.0, -22.0)
        leg(f, (hip[0] - 5, hip[1]), 70, 150, shift=-1, r=5.0)
        leg(f, hip, 80, 160)
        sh = (hip[0] + 10.0, hip[1] - 28.0)
        claw_arm(f, (sh[0] - 9, sh[1] + 1), 10, 0, shift=-1)
        torso(f, (hip[0] + 2, hip[1]), 0, breathe=2.0)
        head(f, (hip[0] + 20.0, hip[1] - 30.0), jaw=4.0, eye=(200, 170, 70))
        cannon_arm(f, (sh[0] + 2, sh[1] + 1), 30, 10, 0, length=16)
        melt(f, 0.35, rng)
        out = f.render()
        drips(out, rng, 14)
        return out
    if k == 2:
        # slumped into a spreading puddle, half melted
        puddle(f, 30.0, 5.0)
        hip = (2.0, -10.0)
        f.part(f.m_ellipse(hip[0] + 4, hip[1] - 4, 20, 11) & (f.ly < -1), "flesh", dark=3)
        f.part(f.m_ellipse(hip[0] + 14, hip[1] - 9, 8, 5), "muscle", dark=1)
        for (dx, dy, ang, ln) in ((-10, -12, 150, 7), (-4, -15, 170, 6), (-15, -6, 130, 5)):
            b = (hip[0] + dx, hip[1] + dy)
            t = (b[0] + math.sin(math.radians(ang)) * ln, b[1] + math.cos(math.radians(ang)) * ln)
            f.part(f.m_capsule(b, t, 1.5), "bone", dark=1)
        head(f, (hip[0] + 24.0, hip[1] - 6.0), jaw=3.0, eye=(150, 120, 60))
        f.part(f.m_capsule((hip[0] + 10, hip[1] - 2), (hip[0] + 30, hip[1] + 3), 4.5), "flesh", dark=1)
        f.part(f.m_ellipse(hip[0] + 32, hip[1] + 3, 3.6, 3.6), "bone", dark=1)
        melt(f, 0.6, rng)
        out = f.render()
        drips(out, rng, 8)
        steam(out, rng, 5)
        return out
    # nothing left but a puddle of goo, bones and the skull
    puddle(f, 34.0, 6.0)
    for (a, b) in (((-14, -3), (-4, -5)), ((2, -2), (12, -4)), ((16, -6), (22, -2)), ((-22, -2), (-16, -5))):
        f.part(f.m_capsule(a, b, 1.2), "bone", dark=1)
        f.part(f.m_ellipse(a[0], a[1], 1.8, 1.6) | f.m_ellipse(b[0], b[1], 1.8, 1.6), "bone", dark=1)
    f.part(f.m_ellipse(26, -5, 4.4, 4.0), "bone", dark=1)
    f.dot([(27, -6), (28, -6), (29, -4)], (40, 20, 30))
    for (dx, dy, ang, ln) in ((-6, -6, 160, 6), (6, -5, 190, 5)):
        t = (dx + math.sin(math.radians(ang)) * ln, dy + math.cos(math.radians(ang)) * ln)
        f.part(f.m_capsule((dx, dy), t, 1.4), "bone", dark=1)
    out = f.render()
    steam(out, rng, 9)
    return out


def puddle(f, rx, ry):
    m = f.m_ellipse(0.0, -ry + 0.5, rx, ry)
    f.part(m, "goo", dark=2, outline=R["goo"][0])
    f.pixels([(-12, int(-ry - 1)), (-11, int(-ry - 1)), (6, int(-ry)), (18, -2)], "goo", shade=3)


def melt(f, amount, rng):
    """Coat the top of the body in running goo, with drips of uneven length."""
    filled = f.owner >= 0
    cols = np.nonzero(filled.any(axis=0))[0]
    rows = np.nonzero(filled.any(axis=1))[0]
    height = rows.max() - rows.min() + 1
    for x in cols:
        ys = np.nonzero(filled[:, x])[0]
        depth = int(amount * height * 0.35) + rng.randint(0, 4) + (rng.randint(3, 9) if rng.random() < 0.25 else 0)
        for y in ys[:depth]:
            if f.mat[y, x] in ("flesh", "muscle", "coat", "labpants"):
                f.mat[y, x] = "goo"


def drips(out, rng, n):
    body = ~np.all(out == KEY, axis=2)
    cols = np.nonzero(body.any(axis=0))[0]
    for _ in range(n):
        x = int(rng.choice(cols))
        ys = np.nonzero(body[:, x])[0]
        y = ys.max() + 1
        for j in range(rng.randint(1, 4)):
            if y + j < out.shape[0] - 1 and np.all(out[y + j, x] == KEY):
                out[y + j, x] = R["goo"][2 if j == 0 else 1]


def steam(out, rng, n):
    body = ~np.all(out == KEY, axis=2)
    top = np.nonzero(body.any(axis=1))[0].min()
    for _ in range(n):
        x = rng.randint(18, 64)
        y = rng.randint(max(0, top - 22), max(1, top - 3))
        for (dx, dy) in ((0, 0), (1, -1), (0, -2)):
            if 0 <= y + dy < out.shape[0] and np.all(out[y + dy, x + dx] == KEY):
                out[y + dy, x + dx] = R["smoke"][3 if dy else 2]


def gore(out, rng, n, xr, yr):
    for _ in range(n):
        x, y = rng.randint(*xr), rng.randint(*yr)
        if np.all(out[y, x] == KEY):
            out[y, x] = (R["blood"][2], R["goo"][2], R["muscle"][2])[rng.randint(0, 2)]


def build():
    s = Sheet(1180, 568)
    for k in range(6):
        s.put(capsule(k), k * 48, BOSS_ROW_TRANSFORM)
    for k in range(15):
        s.put(walk(k), k * 78, BOSS_ROW_WALK)
    for k in range(2):
        s.put(fire(k), k * 86, BOSS_ROW_FIRE)
    for k in range(4):
        s.put(die(k), k * 82, BOSS_ROW_DIE)
    return s
