"""Sheets of the driving levels: the player's car, the fleeing civilian and the burning van.

All three are seen from the side, as the road scrolls past from right to left: the car
drives right with turning wheels, the civilian runs left in panic (and can be run over),
and the wrecked van rolls left wrapped in flames and smoke.
"""
import math
import random

import numpy as np

from sprites_common import Fig, Sheet, R, add_ramp, cell_mask, OUTLINE
from sheet_rows import CAR_ROW_DRIVE, HUMAN_ROW_RUN, HUMAN_ROW_RUN_OVER, VAN_ROW_BURN
from sprites_rig import Body, draw_side, hip_for_ground, head_frame, hpt, along

add_ramp("car", ((64, 12, 18), (122, 22, 30), (176, 38, 40), (222, 88, 82)))
add_ramp("carglass", ((28, 36, 56), (52, 74, 104), (98, 140, 176), (182, 214, 236)))
add_ramp("tyre", ((14, 12, 16), (28, 26, 32), (44, 42, 50), (68, 66, 74)))
add_ramp("rim", ((66, 68, 78), (112, 114, 126), (160, 162, 174), (212, 214, 222)))
add_ramp("stripe", ((150, 146, 140), (196, 192, 184), (228, 226, 218), (244, 242, 236)))
add_ramp("tee", ((120, 62, 14), (186, 110, 22), (232, 164, 40), (250, 210, 100)))
add_ramp("jeans2", ((26, 34, 66), (44, 60, 110), (70, 94, 156), (104, 130, 194)))
add_ramp("shoe", ((120, 118, 122), (170, 168, 170), (214, 212, 210), (240, 238, 234)))
add_ramp("hair2", ((22, 16, 14), (42, 30, 24), (66, 46, 34), (92, 66, 48)))
add_ramp("char", ((16, 14, 16), (34, 30, 32), (56, 50, 50), (84, 76, 72)))
add_ramp("burnt", ((44, 30, 28), (78, 52, 40), (112, 76, 52), (146, 106, 74)))
add_ramp("vanpaint", ((58, 62, 66), (92, 96, 100), (132, 136, 136), (168, 170, 166)))


def ip(p):
    return (int(math.floor(p[0])), int(math.floor(p[1])))


# --- the car ----------------------------------------------------------------------------------

def wheel(f, cx, cy, phase, r=7.0):
    """Tyre with tread marks and a five-spoke rim; phase turns it (72 degrees repeat)."""
    f.part(f.m_ellipse(cx, cy, r, r), "tyre", dark=2)
    f.part(f.m_ellipse(cx, cy, r - 2.4, r - 2.4), "rim", dark=1)
    f.part(f.m_ellipse(cx, cy, r - 3.6, r - 3.6), "tyre", flat=1)
    for k in range(5):
        a = math.radians(phase + k * 72)
        p = (cx + math.cos(a) * (r - 2.6), cy + math.sin(a) * (r - 2.6))
        f.part(f.m_capsule((cx, cy), p, 0.7), "rim", flat=2 if k % 2 else 3)
    f.part(f.m_ellipse(cx, cy, 1.2, 1.2), "rim", flat=3)
    for k in range(10):
        a = math.radians(phase + k * 36)
        p = (cx + math.cos(a) * (r - 0.9), cy + math.sin(a) * (r - 0.9))
        f.pixels([ip(p)], "tyre", shade=3 if k % 2 == 0 else 0)


def car(frame):
    f = Fig(75, 53, 0, 0)
    bob = (0, -1, 0)[frame]
    f.shadow(37.5, 51.0, 35.0, 2.6)
    # body below the windows (wheel arches cut out), hood, trunk
    body = f.m_poly([(3, 31 + bob), (17, 29 + bob), (24, 28 + bob), (58, 28 + bob), (70, 32 + bob), (73, 35 + bob),
                     (73.5, 44 + bob), (70, 47 + bob), (4, 47 + bob), (1.5, 44 + bob), (1.5, 35 + bob)])
    arches = f.m_ellipse(16, 45 + bob, 8.4, 8.0) | f.m_ellipse(58, 45 + bob, 8.4, 8.0)
    f.part(body & ~arches, "car", dark=2)
    # cabin with the glass house and the roof seen slightly from above
    cabin = f.m_poly([(19, 29 + bob), (27, 17 + bob), (49, 17 + bob), (60, 29 + bob)])
    f.part(cabin, "car", dark=1)
    glass = f.m_poly([(22.5, 28 + bob), (28.5, 19.5 + bob), (37, 19.5 + bob), (37, 28 + bob)]) | \
        f.m_poly([(39.5, 28 + bob), (39.5, 19.5 + bob), (48, 19.5 + bob), (56, 28 + bob)])
    f.part(glass, "carglass", dark=1, light="")
    # the driver: our survivor with his red headband, seen through the side window
    f.part(f.m_ellipse(44.5, 24.0 + bob, 3.0, 3.2) & glass, "skin", dark=1)
    f.part(f.m_ellipse(43.8, 23.0 + bob, 3.1, 2.8) & glass & (f.ly < 23.5 + bob) | (f.m_ellipse(43.0, 24.5 + bob, 2.0, 3)
           & glass & (f.lx < 43.2)), "hair", dark=1)
    f.part(f.m_rect(41.2, 22.0 + bob, 47.6, 23.2 + bob) & glass, "band", flat=2)
    f.part(f.m_rect(41.0, 26.6 + bob, 48.5, 28.5 + bob) & glass, "jacket", dark=1)
    f.dot([(46, 24 + bob)], (24, 16, 28))
    f.pixels([(30 + k, 21 + k + bob) for k in range(3)] + [(51 + k, 22 + k + bob) for k in range(2)], "carglass", shade=3)
    f.part(f.m_rect(26, 15.5 + bob, 50, 18 + bob), "car", flat=3)
    # racing stripe, door seams, handle, lights, bumpers
    f.part(f.m_poly([(3, 36 + bob), (72, 36 + bob), (72.5, 38.5 + bob), (3, 38.5 + bob)]) & ~arches, "stripe", dark=0)
    f.pixels([(38, 29 + k + bob) for k in range(15)] + [(22, 30 + k + bob) for k in range(5)], "car", shade=0)
    f.pixels([(33, 33 + bob), (34, 33 + bob), (48, 33 + bob), (49, 33 + bob)], "tyre", shade=1)
    f.part(f.m_rect(70.5, 32 + bob, 73.8, 35 + bob), "stripe", flat=3)
    f.dot([(72, 33 + bob), (73, 33 + bob)], (252, 236, 130))
    f.dot([(1, 33 + bob), (2, 33 + bob), (1, 34 + bob)], (230, 40, 40))
    f.part(f.m_rect(66, 43 + bob, 74.5, 46 + bob) | f.m_rect(0.5, 43 + bob, 8, 46 + bob), "rim", dark=1)
    f.part(f.m_rect(41, 30 + bob, 45, 30.9 + bob), "rim", flat=2)      # mirror
    for cx in (16, 58):
        wheel(f, cx, 45, frame * 24)
    out = f.render()
    # a puff of exhaust behind the rear bumper
    for (x, y, c) in [[(0, 42, 2)], [(1, 41, 1), (0, 40, 2)], [(0, 43, 3), (1, 42, 2)]][frame]:
        if np.all(out[y, x] == (0, 255, 0)):
            out[y, x] = R["smoke"][c]
    return out


def build_car():
    s = Sheet(225, 160)
    for i in range(3):
        s.put(car(i), i * 75, CAR_ROW_DRIVE)
    return s


# --- the civilian -----------------------------------------------------------------------------

def civ_head_side(f, B, hc, pose):
    rot = pose.get("head_rot", 0)
    u, v = head_frame(f, hc, rot)
    hair = ((u + 0.7) / (B.head_rx + 0.2)) ** 2 + ((v + 0.8) / (B.head_ry + 0.1)) ** 2 <= 1.0
    face = (u > -0.2) & (v > -2.0)
    f.part(hair & ~face, "hair2", dark=2)

    def at(du, dv):
        return ip(hpt(hc, rot, du, dv))
    if pose.get("shut"):
        f.dot([at(1.8, -0.2), at(2.8, -0.2)], (60, 30, 30))
    else:
        f.dot([at(1.8, -0.6)], (250, 250, 244))          # wide-open eye
        f.dot([at(2.4, -0.6), at(2.4, 0.4)], (24, 16, 28))
    f.pixels([at(4.5, 0.8)], "skin", shade=2)
    f.dot([at(3.0, 2.4), at(3.0, 3.0)], (70, 20, 24))     # screaming mouth
    f.dot([at(-0.4, 1.0)], R["skin"][1])


CIV = Body(thigh=5.8, shin=5.6, torso=8.2, torso_r=3.2, neck=3.5, head_rx=4.3, head_ry=4.1,
           leg_r=1.6, arm_r=1.25, upper=4.6, fore=4.4, foot_len=3.0, ankle_y=-1.6,
           head_side=civ_head_side)
CIV.mats = dict(skin="skin", hair="hair2", top="tee", legs="jeans2", feet="shoe")

def run_phase(deg):
    """Legs and arms of the panicked run at a point of its cycle (0-360 degrees)."""
    def leg(p):
        swing = 46 * math.cos(math.radians(p))
        knee = 16 + 70 * max(0.0, math.sin(math.radians(p)))
        return (swing, knee)

    lift = 1.5 * abs(math.sin(math.radians(deg * 2)))
    c = math.cos(math.radians(deg))
    near_arm = (188 + 16 * c, -22 - 12 * c)       # waving high over the head
    far_arm = (128 - 26 * c, -30 + 10 * c)        # flung out ahead
    return leg(deg), leg(deg + 180), near_arm, far_arm, lift


def civ_arm_hooks():
    def bare(f, B, sh, ang, elbow, shift, edge):
        e = along(sh, ang, B.upper)
        h = along(e, ang + elbow, B.fore)
        up = f.m_capsule(sh, e, B.arm_r + 0.25)
        f.part(up & f.m_capsule(sh, e, B.arm_r + 0.25) & (((f.lx - sh[0]) ** 2 + (f.ly - sh[1]) ** 2) < 6.5),
               "tee", shift=shift, edge=0 if edge else False, dark=1)
        fore = (up & ~(((f.lx - sh[0]) ** 2 + (f.ly - sh[1]) ** 2) < 6.5)) | f.m_capsule(e, h, B.arm_r)
        f.part(fore, "skin", shift=shift, edge=0 if edge else False, dark=1)
        f.ellipse(h[0], h[1], 1.35, 1.35, "skin", shift=shift, dark=1)

    def far_arm(f, B, sh, pose):
        a, e = pose["arms"][1]
        bare(f, B, sh, a + pose.get("rot", 0), e, -1, False)

    def near_arm(f, B, sh, pose):
        a, e = pose["arms"][0]
        bare(f, B, sh, a + pose.get("rot", 0), e, 0, True)
    return dict(far_arm=far_arm, near_arm=near_arm)


def civ_fig():
    return Fig(50, 46, 20, 45, flip=True)


def civ_run(i):
    nl, fl, na, fa, lift = run_phase(30 + i * 120 + (60 if i > 2 else 0))
    f = civ_fig()
    y = hip_for_ground(CIV, [nl, fl], lift=lift)
    pose = dict(hip=(0.0, y), lean=14, legs=[nl, fl], arms=[na, fa], head_dx=0.4, head_tilt=-6)
    f.shadow(0.0, -0.6, 8.0, 2.0)
    draw_side(f, CIV, pose, hooks=civ_arm_hooks())
    return f.render()


def pool(f, cx, rx, ry):
    m = f.m_ellipse(cx, -ry + 0.2, rx, ry)
    f.part(m, "blood", dark=1, outline=R["blood"][0])
    f.pixels([(int(math.floor(cx - rx * 0.4)), int(math.floor(-ry * 1.4)))], "blood", shade=3)


def spray(f, pts):
    for x, y, s in pts:
        X, Y = int(math.floor(f.X(x + 0.5))), int(math.floor(f.Y(y + 0.5)))
        if 0 <= X < f.w and 0 <= Y < f.h:
            f.fx.append((cell_mask(f, [(X, Y)]), R["blood"][s]))


# near leg, far leg, near arm, far arm, lean, rot, hip x (backward), lift, head tilt
HIT = [
    ((30, 30), (10, 50), (60, 10), (90, 20), -20, 10, 1.0, 3.0, 30),
    ((20, 40), (-10, 30), (20, 30), (140, 20), 0, 100, 7.0, 10.0, 20),
    ((10, 20), (30, 40), (-30, 20), (60, 40), 0, 80, 11.0, 1.0, 0),
]


def run_over(i):
    f = civ_fig()
    B = CIV
    if i >= 3:
        pool(f, -12.0, (9.0, 13.0)[i - 3], (3.2, 4.2)[i - 3])
        pose = dict(hip=(-8.0, -2.4), lean=0, rot=90, legs=[(-4, 10), (6, 16)], arms=[(-30, 20), (-80, 30)],
                    head_dx=0.6, head_dy=0.4, head_tilt=6, shut=True)
        draw_side(f, B, pose, hooks=civ_arm_hooks())
        return f.render()
    nl, fl, na, fa, lean, rot, hx, lift, tilt = HIT[i]
    y = hip_for_ground(B, [(a + rot, k) for a, k in (nl, fl)], lift=lift)
    pose = dict(hip=(-hx, y), lean=lean, rot=rot, legs=[nl, fl], arms=[na, fa], head_dx=0.2, head_tilt=tilt,
                shut=i == 2)
    f.shadow(-hx, -0.6, 8.0, 2.0)
    draw_side(f, B, pose, hooks=civ_arm_hooks())
    spray(f, [[(-2, -20, 3), (-4, -22, 2), (-1, -23, 2), (-5, -19, 1), (-3, -25, 1), (0, -21, 3)],
              [(-4, -16, 2), (-6, -20, 1), (-2, -22, 2), (-9, -14, 1)],
              [(-22, -2, 2), (-20, -5, 1), (-24, -4, 1), (-18, -1, 2), (-4, -2, 2), (-26, -1, 1)]][i])
    return f.render()


def build_human():
    s = Sheet(300, 92)
    # the game shows only frames 0-2 of the run; frames 3 and 4 are drawn under the run-over
    # pictures while that sequence plays, so they hold the body already on the ground
    for i in range(3):
        s.put(civ_run(i), i * 50, HUMAN_ROW_RUN)
    s.put(run_over(3), 150, HUMAN_ROW_RUN)
    s.put(run_over(4), 200, HUMAN_ROW_RUN)
    s.put(civ_run(3), 250, HUMAN_ROW_RUN)
    for i in range(5):
        s.put(run_over(i), i * 50, HUMAN_ROW_RUN_OVER)
    return s


# --- the burning van ----------------------------------------------------------------------------

def flame(f, base, h, w, phase, rng):
    """One tongue of fire from base (cell coords) rising h pixels, with a licking tip."""
    x0, y0 = base
    pts = []
    steps = int(h)
    for k in range(steps + 1):
        t = k / max(1, steps)
        half = w * (1 - t) ** 0.8 * (0.7 + 0.3 * math.sin(t * 3.1 + phase))
        sway = math.sin(t * 4.0 + phase) * 1.4 * t
        pts.append((x0 + sway, y0 - k, half))
    return pts


def fire_layer(shape_pts, f):
    m = np.zeros((f.h, f.w), bool)
    for (x, y, half) in shape_pts:
        yy = int(round(y))
        if not 0 <= yy < f.h:
            continue
        for xx in range(int(math.floor(x - half)), int(math.ceil(x + half)) + 1):
            if 0 <= xx < f.w and abs(xx + 0.5 - x) <= half + 0.3:
                m[yy, xx] = True
    return m


FIRE = [(185, 60, 20), (236, 120, 28), (252, 196, 52), (255, 244, 176)]
SMOKE = R["smoke"]


def van(frame):
    f = Fig(95, 56, 0, 0)
    rng = random.Random(7 + frame)
    f.shadow(47.5, 54.0, 44.0, 2.4)
    # boxy van body facing left: cab at the left, cargo box behind, burnt and dented
    body = f.m_poly([(4, 45), (4, 36), (8, 29), (13, 21), (28, 21), (29, 19), (91, 19), (92, 22), (92, 46),
                     (88, 48), (6, 48)])
    arches = f.m_ellipse(21, 47, 8.2, 7.6) | f.m_ellipse(73, 47, 8.2, 7.6)
    f.part(body & ~arches, "vanpaint", dark=2)
    # scorched patches eat the paint around the windows and the roof
    srng = random.Random(11)          # the same soot on every picture
    scorch = np.zeros((56, 95), bool)
    core = np.zeros((56, 95), bool)
    for (x, y, rx, ry, n) in ((20, 28, 12, 8, 9), (57, 21, 18, 4, 10), (80, 29, 9, 7, 7), (44, 40, 5, 3, 3)):
        for _ in range(n):
            cx, cy = x + srng.uniform(-rx, rx) * 0.8, y + srng.uniform(-ry, ry) * 0.8
            r = srng.uniform(2.0, 4.5)
            scorch |= f.m_ellipse(cx, cy, r, r * 0.8)
            if srng.random() < 0.6:
                core |= f.m_ellipse(cx + 0.5, cy, r * 0.55, r * 0.45)
    f.part(body & ~arches & scorch, "char", dark=0, light="", flat=2)
    f.part(body & ~arches & core, "char", flat=1)
    for _ in range(14):
        x, y = srng.randint(8, 88), srng.randint(22, 44)
        f.pixels([(x, y)], "burnt", shade=srng.randint(1, 2))
    # broken windows (black holes with shards), door seams, dents, rust holes
    win = f.m_poly([(9, 32), (14, 24), (26, 24), (26, 32)]) | f.m_rect(34, 23, 46, 30)
    f.part(win, "char", flat=0)
    f.pixels([(14, 25), (15, 26), (25, 25), (24, 31), (35, 24), (36, 25), (45, 29), (44, 24)], "carglass", shade=2)
    f.pixels([(29, 22 + k) for k in range(24)] + [(48, 22 + k) for k in range(24)] +
             [(5 + k, 38) for k in range(24)], "vanpaint", shade=0)
    f.pixels([(52, 37), (53, 37), (53, 38), (66, 41), (67, 42), (84, 36), (85, 37), (40, 43)], "char", shade=0)
    f.part(f.m_rect(1.5, 41, 8, 46) | f.m_rect(88, 41, 93.5, 46), "rim", dark=1)
    f.dot([(3, 37), (4, 37)], (120, 110, 80))
    for cx in (21, 73):
        f.part(f.m_ellipse(cx, 47, 7.0, 7.0), "tyre", dark=2)
        f.part(f.m_ellipse(cx, 47, 3.6, 3.6), "burnt", dark=1)
        f.pixels([(cx - 1, 46), (cx, 47)], "char", shade=0)
    out = f.render()
    # smoke billows up from the fires and trails right (the van moves left)
    g = Fig(95, 56, 0, 0)
    puffs = []
    for col, (x0, y0) in enumerate(((22, 22), (58, 17), (82, 22))):
        for k in range(4):
            t = (k + frame / 3.0) / 4.0
            cx = x0 + 4 + t * 14 + math.sin(k * 2.3 + col) * 1.0
            cy = y0 - 6 - t * 16
            r = 2.6 + t * 4.2
            puffs.append((cx, cy, r))
    puffs.sort(key=lambda p: -p[1])
    yy, xx = np.mgrid[0:56, 0:95]
    for cx, cy, r in puffs:
        m = g.m_ellipse(cx, cy, r, r * 0.8)
        g.fx_part(m, "smoke", outline=None, dark=1)
        edge = g.m_ellipse(cx, cy, r + 1.0, r * 0.8 + 1.0) & ~m & ((xx + yy) % 2 == 0)
        g.fx_mask(edge, SMOKE[1])
    smoke = g.render()
    sm = ~np.all(smoke == (0, 255, 0), axis=2)
    sm[48:, :] = False
    out[sm & np.all(out == (0, 255, 0), axis=2) | (sm & (np.arange(56)[:, None] < 19))] = \
        smoke[sm & np.all(out == (0, 255, 0), axis=2) | (sm & (np.arange(56)[:, None] < 19))]
    fire = np.zeros((56, 95), np.uint8)
    tongues = [((19, 30), 15, 5.0), ((24, 29), 11, 3.6), ((40, 28), 10, 4.2), ((56, 20), 14, 5.4),
               ((64, 20), 10, 3.6), ((80, 28), 14, 4.6), ((86, 24), 8, 3.0), ((47, 20), 7, 3.0),
               ((13, 31), 7, 2.6)]
    for j, ((x, y), h, w) in enumerate(tongues):
        ph = frame * 2.1 + j * 1.3
        hh = h * (0.8 + 0.25 * math.sin(frame * 2.1 + j * 0.9))
        for lev, scale in ((1, 1.0), (2, 0.7), (3, 0.42), (4, 0.2)):
            m = fire_layer(flame(f, (x, y + 1), hh * (0.5 + scale * 0.5), w * scale, ph, rng), f)
            fire[m] = np.maximum(fire[m], lev)
    for k in range(7):
        ex = rng.randint(12, 90)
        ey = rng.randint(1, 14)
        fire[ey, ex] = max(fire[ey, ex], 2 + (k % 2))
    ring = np.zeros_like(fire, bool)
    lit = fire > 0
    ring[1:, :] |= lit[:-1, :]
    ring[:-1, :] |= lit[1:, :]
    ring[:, 1:] |= lit[:, :-1]
    ring[:, :-1] |= lit[:, 1:]
    ring &= ~lit & np.all(out == (0, 255, 0), axis=2)
    out[ring] = (110, 26, 14)
    for lev in range(1, 5):
        out[fire == lev] = FIRE[lev - 1]
    # settle the tyres' outline on the picture's bottom row
    out = np.roll(out, 1, axis=0)
    out[0] = (0, 255, 0)
    return out


def build_van():
    s = Sheet(285, 56)
    for i in range(3):
        s.put(van(i), i * 95, VAN_ROW_BURN)
    return s
