"""The four zombie sheets: one shambling body, four colour schemes.

Rows: walking right, left, toward the viewer and away (3 frames each), rising out of the soil
(6 frames, ending on its feet) and dying in blood (8 frames, knocked back, falling, a pool).
The body stands on cell row 47, centred on column 21 (over the collision box the game uses).
"""
import math

import numpy as np

from sprites_common import Fig, Sheet, R, add_ramp
from sheet_rows import (ZOMBIE_ROW_WALK_RIGHT, ZOMBIE_ROW_WALK_LEFT, ZOMBIE_ROW_WALK_DOWN, ZOMBIE_ROW_WALK_UP,
                        ZOMBIE_ROW_RISE, ZOMBIE_ROW_DIE)
from sprites_rig import Body, draw_side, draw_front, along, hip_for_ground, head_frame, hpt, turn

W, H = 52, 48
CX, GROUND = 21, 47

SCHEMES = {
    # green-grey skin, torn blue shirt, brown trousers
    "a": dict(skin=((40, 58, 46), (72, 96, 72), (108, 132, 96), (144, 166, 122)),
              top=((24, 30, 62), (40, 54, 102), (64, 86, 144), (96, 122, 178)),
              legs=((40, 30, 26), (70, 52, 40), (100, 76, 54), (128, 100, 72)),
              feet=((22, 18, 20), (42, 36, 38), (64, 56, 58), (90, 82, 84)),
              hair=((20, 18, 22), (38, 34, 38), (56, 50, 54), (78, 70, 72)),
              eye=(236, 226, 120)),
    # pale skin, red shirt, grey-blue jeans
    "b": dict(skin=((96, 90, 110), (148, 144, 160), (192, 188, 196), (222, 220, 220)),
              top=((70, 14, 20), (116, 28, 32), (158, 44, 44), (196, 78, 70)),
              legs=((26, 28, 40), (44, 48, 68), (68, 74, 98), (96, 102, 128)),
              feet=((22, 18, 20), (42, 36, 38), (64, 56, 58), (90, 82, 84)),
              hair=((78, 60, 30), (122, 98, 50), (162, 136, 72), (194, 170, 104)),
              eye=(250, 236, 150)),
    # rotting brown skin, ragged olive shirt, grey trousers
    "c": dict(skin=((52, 34, 26), (88, 58, 40), (124, 88, 56), (156, 118, 78)),
              top=((44, 44, 26), (74, 74, 40), (106, 104, 58), (140, 136, 86)),
              legs=((34, 34, 40), (58, 58, 66), (86, 86, 94), (114, 114, 122)),
              feet=((22, 18, 20), (42, 36, 38), (64, 56, 58), (90, 82, 84)),
              hair=((34, 22, 18), (56, 38, 28), (80, 56, 38), (104, 74, 50)),
              eye=(226, 214, 96)),
    # grey-violet skin, white lab coat, black trousers
    "d": dict(skin=((58, 46, 70), (98, 82, 110), (136, 120, 146), (168, 154, 174)),
              top=((104, 110, 124), (156, 162, 174), (202, 206, 214), (232, 234, 238)),
              legs=((18, 18, 26), (34, 34, 46), (54, 54, 70), (78, 78, 96)),
              feet=((22, 18, 20), (42, 36, 38), (64, 56, 58), (90, 82, 84)),
              hair=((64, 64, 70), (104, 104, 110), (146, 146, 152), (180, 180, 186)),
              eye=(238, 96, 88)),
}

SOCKET = (20, 12, 20)
MOUTH = (40, 6, 12)
TOOTH = (220, 210, 170)


def scheme(z):
    s = SCHEMES[z]
    for k in ("skin", "top", "legs", "feet", "hair"):
        add_ramp("z_" + k, s[k])
    global EYE
    EYE = s["eye"]


EYE = SCHEMES["a"]["eye"]


def ip(p):
    return (int(math.floor(p[0])), int(math.floor(p[1])))


# --- heads ------------------------------------------------------------------------------

def head_side(f, B, hc, pose):
    rot = pose.get("head_rot", 0)
    u, v = head_frame(f, hc, rot)
    hair = ((u + 0.9) / (B.head_rx + 0.1)) ** 2 + ((v + 0.9) / (B.head_ry + 0.1)) ** 2 <= 1.0
    face = (u > -0.6) & (v > -1.6)
    patch = ~((u > -2.2) & (u < -0.6) & (v > -4.0) & (v < -2.6))       # a bald patch
    f.part(hair & ~face & patch, "z_hair", dark=2)

    def at(du, dv):
        return ip(hpt(hc, rot, du, dv))
    f.dot([at(1.8, -0.6), at(2.8, -0.6)], SOCKET)
    f.dot([at(2.3, -0.2)], EYE)
    f.pixels([at(4.6, 0.6)], "z_skin", shade=2)                         # nose
    if not pose.get("shut"):
        f.dot([at(3.4, 2.4), at(2.6, 2.6), at(3.4, 3.4)], MOUTH)        # hanging jaw
        f.dot([at(4.2, 2.4)], TOOTH)
    f.dot([at(-0.6, 1.0)], R["z_skin"][0])
    f.dot([at(0.4, 2.6)], R["blood"][2])


def head_front(f, B, hc, pose):
    rot = pose.get("head_rot", 0)
    u, v = head_frame(f, hc, rot)
    hair = ((u) / (B.head_rx + 0.3)) ** 2 + ((v + 0.8) / (B.head_ry)) ** 2 <= 1.0
    top = hair & ((v < -1.8) | ((abs(u) > B.head_rx - 1.0) & (v < 0.8)))
    top &= ~((u > 0.4) & (u < 2.4) & (v < -2.6) & (v > -4.2))          # bald patch
    f.part(top, "z_hair", dark=2)

    def at(du, dv):
        return ip(hpt(hc, rot, du, dv))
    f.dot([at(-2.4, -0.4), at(-1.4, -0.4), at(0.6, -0.4), at(1.6, -0.4)], SOCKET)
    f.dot([at(-1.8, 0.2), at(1.2, 0.2)], EYE)
    if not pose.get("shut"):
        f.dot([at(-0.8, 2.2), at(0.2, 2.2), at(-0.8, 3.0), at(0.2, 3.0)], MOUTH)
        f.dot([at(-0.8, 1.8)], TOOTH)
    f.dot([at(2.6, 1.6), at(2.6, 2.4)], R["blood"][2])


def head_back(f, B, hc, pose):
    rot = pose.get("head_rot", 0)
    u, v = head_frame(f, hc, rot)
    hair = (u / (B.head_rx + 0.3)) ** 2 + ((v + 0.4) / (B.head_ry + 0.1)) ** 2 <= 1.0
    hair &= v < 2.4
    hair &= ~((u > -2.4) & (u < -0.4) & (v < -1.4) & (v > -3.6))        # bald patch
    hair &= ~((u > 1.0) & (u < 2.6) & (v > 0.4) & (v < 1.8))
    f.part(hair, "z_hair", dark=2)
    f.dot([ip(hpt(hc, rot, 1.6, 1.0))], R["blood"][1])


BODY = Body(thigh=5.8, shin=5.8, torso=9.4, torso_r=3.7, neck=3.4, head_rx=4.8, head_ry=4.6,
            leg_r=1.9, arm_r=1.4, upper=5.2, fore=5.0, foot_len=3.0, hip_front=2.7,
            torso_front=5.8, waist_front=4.8, ankle_y=-1.7,
            head_side=head_side, head_front=head_front, head_back=head_back)
BODY.mats = dict(skin="z_skin", hair="z_hair", top="z_top", legs="z_legs", feet="z_feet")


# --- limbs with torn sleeves ---------------------------------------------------------------

def zarm(f, B, sh, ang, elbow, shift=0, edge=False, claw=True):
    """Upper arm in the shirt, bare rotting forearm, clawed hand."""
    e = along(sh, ang, B.upper)
    h = along(e, ang + elbow, B.fore)
    up = f.m_capsule(sh, e, B.arm_r + 0.25)
    f.part(up, "z_top", shift=shift, edge=0 if edge else False, dark=1)
    f.part(f.m_capsule(e, h, B.arm_r - 0.1) & ~up, "z_skin", shift=shift, edge=0 if edge else False, dark=1)
    if claw:
        d = along((0, 0), ang + elbow, 1.0)
        f.ellipse(h[0], h[1], 1.5, 1.5, "z_skin", shift=shift, dark=1)
        tips = [along(h, ang + elbow + a, 2.2) for a in (-35, 5)]
        f.pixels([ip(t) for t in tips], "z_skin", shade=max(0, 1 + shift))
    return e, h


def side_hooks(shirt_rips=True):
    def far_arm(f, B, sh, pose):
        zarm(f, B, sh, pose["arms"][1][0] + pose.get("rot", 0), pose["arms"][1][1], shift=-1)

    def near_arm(f, B, sh, pose):
        zarm(f, B, sh, pose["arms"][0][0] + pose.get("rot", 0), pose["arms"][0][1], edge=True)

    def torso(f, B, hip, sh, pose):
        rot = pose.get("rot", 0) - pose.get("lean", 0)
        # torn hem showing the belly, and a blood stain on the chest
        a = hpt(hip, rot, 1.6, -1.2)
        b = hpt(hip, rot, 3.4, -3.0)
        f.pixels([ip(a), ip((a[0] + 0.9, a[1])), ip(hpt(hip, rot, 2.6, -2.2))], "z_skin", shade=1)
        f.pixels([ip(hpt(sh, rot, 2.0, 2.2)), ip(hpt(sh, rot, 1.0, 3.2)), ip(hpt(sh, rot, 2.2, 3.4))],
                 "blood", shade=1)
        f.pixels([ip(b)], "blood", shade=2)
    return dict(far_arm=far_arm, near_arm=near_arm, torso=torso)


def fig(flip=False):
    return Fig(W, H, CX, GROUND, flip=flip)


# --- walking -------------------------------------------------------------------------------

WALK_SIDE = [  # near leg, far leg, near arm, far arm, bob
    ((20, 4), (-16, 12), (68, 14), (94, 4), 0.0),
    ((0, 2), (6, 28), (82, 6), (80, 10), -0.7),
    ((-16, 12), (20, 4), (94, 4), (66, 14), 0.0),
]


def walk_side(i, flip):
    nl, fl, na, fa, bob = WALK_SIDE[i]
    f = fig(flip)
    y = hip_for_ground(BODY, [nl, fl]) + bob
    pose = dict(hip=(-0.5, y), lean=14, legs=[nl, fl], arms=[na, fa], head_dx=1.6, head_dy=1.4,
                head_tilt=12 + 4 * (i == 1), head_last=True)
    f.shadow(0.0, -0.6, 9.0, 2.2)
    draw_side(f, BODY, pose, hooks=side_hooks())
    return f.render()


WALK_FRONT = [  # legs (lift, out) viewer's left / right, sway, head tilt
    (((-0.6, 0.2), (2.2, 0.4)), -0.8, -8),
    (((0.6, 0.0), (0.6, 0.0)), 0.0, 0),
    (((2.2, -0.4), (-0.6, -0.2)), 0.8, 8),
]


def reach_front(i):
    """Arms stretched toward the viewer: short foreshortened arms, big hands before the chest."""
    def go(f, B, hip_y, sh_y, hc, pose):
        side = (-1, 1)[i]
        sway = pose.get("sway", 0)
        s = (side * (B.torso_front - 0.4) + sway, sh_y + 1.2)
        h = (side * 4.8 + sway * 1.6 + pose.get("reach", (0, 0))[i], sh_y + 4.2 + (i == 0) * 0.8)
        f.part(f.m_capsule(s, ((s[0] * 0.45 + h[0] * 0.55), (s[1] * 0.45 + h[1] * 0.55)), B.arm_r + 0.7),
               "z_top", edge=0, dark=1)
        f.part(f.m_capsule(((s[0] * 0.4 + h[0] * 0.6), (s[1] * 0.4 + h[1] * 0.6)), h, B.arm_r + 0.3),
               "z_skin", edge=0, dark=1)
        f.ellipse(h[0], h[1] + 0.6, 2.2, 2.0, "z_skin", dark=1, edge=0)
        x, y = int(math.floor(h[0])), int(math.floor(h[1] + 2.6))
        f.pixels([(x - 1, y), (x + 1, y), (x, y + 1)], "z_skin", shade=1)
    return go


def reach_back(i):
    """From behind, the outstretched arms rise up the screen past the head."""
    def go(f, B, hip_y, sh_y, hc, pose):
        side = (-1, 1)[i]
        sway = pose.get("sway", 0)
        s = (side * (B.torso_front - 0.8) + sway, sh_y + 1.4)
        h = (side * 6.0 + sway, sh_y - 2.4 - pose.get("reach", (0, 0))[i])
        mid = ((s[0] + h[0]) / 2 + side * 0.4, (s[1] + h[1]) / 2)
        f.part(f.m_capsule(s, mid, B.arm_r + 0.3), "z_top", edge=0, dark=1)
        f.part(f.m_capsule(mid, h, B.arm_r), "z_skin", edge=0, dark=1, shift=-1)
        f.ellipse(h[0], h[1] - 0.4, 1.5, 1.5, "z_skin", dark=1, shift=-1)
    return go


def torso_front(f, B, hip_y, sh_y, pose):
    s = pose.get("sway", 0)
    # ragged hem: a notch of bare belly, rips and blood
    f.poly([(-1.6 + s, hip_y + 1.3), (1.4 + s, hip_y + 1.3), (0.2 + s, hip_y - 2.4)], "z_skin", dark=1, light="")
    f.poly([(2.6 + s, hip_y + 1.3), (4.4 + s, hip_y + 1.3), (3.8 + s, hip_y - 0.8)], "z_skin", dark=1, light="")
    f.pixels([(int(math.floor(-3.0 + s)), int(math.floor(sh_y + 2.0))), (int(math.floor(-2.0 + s)), int(math.floor(sh_y + 3.0))),
              (int(math.floor(-3.0 + s)), int(math.floor(sh_y + 3.0))), (int(math.floor(-2.0 + s)), int(math.floor(sh_y + 4.0)))],
             "blood", shade=1)
    f.pixels([(int(math.floor(1.0 + s)), int(math.floor(sh_y + 1.0)))], "z_top", shade=0)


def torso_back(f, B, hip_y, sh_y, pose):
    s = pose.get("sway", 0)
    f.poly([(-3.6 + s, hip_y + 1.3), (-1.0 + s, hip_y + 1.3), (-2.4 + s, hip_y - 1.8)], "z_skin", dark=1, light="")
    f.pixels([(int(math.floor(2.0 + s)), int(math.floor(sh_y + 3.0))), (int(math.floor(3.0 + s)), int(math.floor(sh_y + 4.0)))],
             "z_top", shade=0)


def walk_front(i, back):
    legs, sway, tilt = WALK_FRONT[i]
    f = fig()
    pose = dict(legs=legs, arms=((0, 0), (0, 0)), sway=sway, head_dy=1.2, head_dx=sway * 0.6,
                head_tilt=tilt if not back else -tilt, bob=-0.4 * (i == 1),
                reach=((0.4, -0.4), (-0.4, 0.4), (0, 0))[i])
    f.shadow(0.0, -0.6, 8.5, 2.2)
    if back:
        draw_front(f, BODY, pose, back=True, hooks=dict(torso=torso_back, arm0=reach_back(0), arm1=reach_back(1)))
    else:
        draw_front(f, BODY, pose, hooks=dict(torso=torso_front, arm0=reach_front(0), arm1=reach_front(1)))
    return f.render()


# --- rising out of the ground ---------------------------------------------------------------

def mound(f, rx, ry, cracks=(), clods=()):
    """A heap of dug-up soil on the ground line, with cracks and flying clods."""
    m = f.m_ellipse(0.0, 0.0, rx, ry) & (f.ly < 0)
    f.part(m, "soil", dark=2)
    for (x, y) in cracks:
        f.pixels([(x, y)], "soil", shade=0)
    for (x, y, s) in clods:
        f.pixels([(x, y)], "soil", shade=s)


def erase_below(f, y):
    """Remove everything drawn under local height y (the part still underground)."""
    m = f.ly > y
    f.owner[m] = -1
    f.mat[m] = None
    f.details = [(dm & ~m, c) for dm, c in f.details]


def raised_arms(f, B, hip_y, sh_y, hands, pose):
    for i, side in enumerate((-1, 1)):
        if hands[i] is None:
            continue
        s = (side * (B.torso_front - 0.8), sh_y + 1.4)
        h = hands[i]
        mid = ((s[0] + h[0]) / 2 + side * 0.8, (s[1] + h[1]) / 2)
        f.part(f.m_capsule(s, mid, B.arm_r + 0.3), "z_top", edge=0, dark=1)
        f.part(f.m_capsule(mid, h, B.arm_r), "z_skin", edge=0, dark=1)
        f.ellipse(h[0], h[1], 1.7, 1.6, "z_skin", dark=1, edge=0)
        f.pixels([(int(math.floor(h[0])) + k, int(math.floor(h[1] - 2.2))) for k in (-1, 1)], "z_skin", shade=1)


def lone_arm(f, base, hand, bend=1.0):
    """One arm sticking out of the soil: forearm and clawing hand."""
    mid = ((base[0] + hand[0]) / 2 + bend, (base[1] + hand[1]) / 2)
    f.part(f.m_capsule(base, mid, BODY.arm_r + 0.1) | f.m_capsule(mid, hand, BODY.arm_r), "z_skin", dark=1)
    f.ellipse(hand[0], hand[1], 1.7, 1.6, "z_skin", dark=1)
    x, y = int(math.floor(hand[0])), int(math.floor(hand[1] - 2.2))
    f.pixels([(x - 1, y), (x + 1, y), (x + 2, y + 1)], "z_skin", shade=1)


def rise(i):
    f = fig()
    B = BODY
    if i == 0:
        # a hand breaks the surface
        mound(f, 9.0, 3.2, cracks=[(-3, -2), (2, -2), (4, -1)], clods=[(-6, -5, 2), (6, -4, 1)])
        lone_arm(f, (1.0, 0.0), (1.6, -6.4), bend=-0.6)
        f.shadow(0.0, -0.4, 10.0, 2.0)
        return f.render()
    if i == 1:
        mound(f, 10.0, 3.6, cracks=[(-4, -2), (3, -3), (5, -1), (-1, -1)],
              clods=[(-7, -7, 2), (8, -6, 1), (-9, -3, 1), (5, -9, 2)])
        lone_arm(f, (2.0, -0.5), (3.0, -11.6), bend=-1.0)
        lone_arm(f, (-3.4, -1.0), (-4.6, -5.2), bend=0.6)
        f.shadow(0.0, -0.4, 11.0, 2.0)
        return f.render()
    # from the third picture on the body itself climbs out: head, chest, waist, then standing
    depth = {2: 17.0, 3: 11.5, 4: 5.5, 5: 0.0}[i]
    # hands in ground coordinates
    hands = {2: ((-6.5, -9.0), (6.5, -12.5)), 3: ((-9.0, -2.0), (8.5, -2.5)),
             4: ((-8.0, -2.0), (6.5, -19.0)), 5: None}[i]
    pose = dict(legs=((0.0, 0.3), (0.0, 0.3)) if i == 5 else ((0.0, 0.6), (1.4, 1.0)),
                arms=((0, 0), (0, 0)), head_dy=1.2 + (0.6 if i < 5 else 0), head_tilt=(-14, -8, 10, 0)[i - 2])
    f2 = Fig(W, H, CX, GROUND - 0, flip=False)
    f2.oy = GROUND + depth
    f2.ly = f2.cy - f2.oy
    if hands is None:
        draw_front(f2, B, pose, hooks=dict(torso=torso_front, arm0=reach_front(0), arm1=reach_front(1)))
    else:
        hands_l = tuple((x, y - depth) for x, y in hands)
        draw_front(f2, B, pose, hooks=dict(torso=torso_front, arm0=lambda *a: None,
                                           arm1=lambda f, B, hy, sy, hc, p: raised_arms(f, B, hy, sy, hands_l, p)))
    erase_below(f2, -depth - 0.5 if i < 5 else 10)
    # the soil goes on top in the same picture
    f2.oy = GROUND
    f2.ly = f2.cy - f2.oy
    if i == 2:
        mound(f2, 11.0, 3.8, cracks=[(-5, -2), (4, -3), (6, -1)], clods=[(-10, -8, 2), (9, -10, 1), (-8, -12, 1), (10, -4, 2)])
    elif i == 3:
        mound(f2, 12.0, 3.6, cracks=[(-6, -2), (5, -2)], clods=[(-11, -4, 1), (11, -6, 2), (-12, -2, 2)])
    elif i == 4:
        mound(f2, 12.0, 3.0, cracks=[(-7, -1), (6, -1)], clods=[(12, -2, 1), (-12, -1, 2)])
    else:
        f2.part((f2.m_ellipse(-5.5, 0.0, 4.0, 1.6) | f2.m_ellipse(6.0, 0.0, 3.4, 1.4)) & (f2.ly < 0), "soil", dark=1)
        f2.pixels([(-11, -1), (10, -1), (12, -2)], "soil", shade=1)
    f2.shadow(0.0, -0.4, 11.0, 2.0)
    return f2.render()


# --- dying ---------------------------------------------------------------------------------

def pool(f, cx, rx, ry, salt=3):
    """A flat, uneven pool of blood on the ground: lobes, a darker rim, glints of light."""
    import random
    rng = random.Random(salt)
    m = f.m_ellipse(cx, -ry + 0.4, rx * 0.75, ry * 0.8)
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        x = cx + math.cos(a) * rx * 0.55
        y = -ry + 0.4 + math.sin(a) * ry * 0.45
        r = rng.uniform(0.35, 0.55)
        m |= f.m_ellipse(x, y, rx * r, ry * r * 1.1)
    m &= f.ly < 0.5
    f.part(m, "blood", dark=1, light="", outline=R["blood"][0])
    f.pixels([(int(math.floor(cx - rx * 0.3)), int(math.floor(-ry * 1.3))),
              (int(math.floor(cx - rx * 0.3)) + 1, int(math.floor(-ry * 1.3)))], "blood", shade=3)


def spray(f, pts):
    """Drops of blood flying free of the body (drawn over everything)."""
    for x, y, s in pts:
        X, Y = int(math.floor(f.X(x + 0.5))), int(math.floor(f.Y(y + 0.5)))
        if 0 <= X < f.w and 0 <= Y < f.h:
            m = np.zeros((f.h, f.w), bool)
            m[Y, X] = True
            f.fx.append((m, R["blood"][s]))


# near leg, far leg, near arm, far arm, lean, rot, hip x, lift above the ground, head tilt
DIE = [
    ((4, 4), (-8, 10), (70, 20), (100, 30), -10, 0, 0.0, 0.0, 24),
    ((-24, 20), (26, 40), (110, 20), (130, 30), -22, 0, 2.0, 0.8, 30),
    ((-6, 100), (8, 115), (150, 40), (120, 60), -6, 14, 4.0, 0.0, 30),
    ((10, 20), (0, 40), (110, 40), (90, 50), 0, 62, 6.0, 3.0, 10),
]


def die(i):
    f = fig(flip=True)          # facing left: the hit throws it back to the right
    B = BODY
    if i >= 4:
        # lying on its back, head to the right; blood spreads from frame 5 on
        if i >= 5:
            pool(f, -8.0, (9.0, 13.5, 18.0)[i - 5], (4.0, 5.4, 7.0)[i - 5])
        pose = dict(hip=(-6.0, -6.6), lean=0, rot=90, legs=[(-6, 14), (4, 8)],
                    arms=[(-40 if i != 6 else -20, 20), (-70, 30)], head_dx=1.0, head_dy=0.6, head_tilt=8,
                    shut=i >= 6)
        draw_side(f, B, pose, hooks=side_hooks())
        if i == 4:
            spray(f, [(-16, -6, 2), (-18, -9, 1), (-13, -10, 2), (-20, -4, 1), (-12, -3, 2)])
        return f.render()
    nl, fl, na, fa, lean, rot, hx, lift, tilt = DIE[i]
    y = hip_for_ground(B, [(a + rot, k) for a, k in (nl, fl)], lift=lift)
    pose = dict(hip=(-hx, y), lean=lean, rot=rot, legs=[nl, fl], arms=[na, fa], head_dx=0.0, head_dy=0.4,
                head_tilt=tilt)
    f.shadow(-hx, -0.6, 9.0, 2.2)
    draw_side(f, B, pose, hooks=side_hooks())
    sprays = [
        [(-4, -22, 3), (-5, -22, 3), (-6, -24, 2), (-8, -23, 2), (-7, -21, 2), (-10, -25, 1), (-3, -24, 2),
         (-6, -23, 3), (-9, -20, 1), (-11, -22, 1)],
        [(-9, -20, 2), (-10, -20, 3), (-12, -23, 2), (-14, -19, 2), (-11, -16, 1), (-16, -21, 1), (-13, -24, 1),
         (-17, -17, 1)],
        [(-14, -14, 1), (-17, -11, 2), (-12, -9, 1)],
        [(-19, -6, 2), (-16, -3, 1), (-22, -2, 1)],
    ][i]
    spray(f, sprays)
    return f.render()


def build(z):
    scheme(z)
    s = Sheet(470, 304)
    for i in range(3):
        s.put(walk_side(i, False), i * W, ZOMBIE_ROW_WALK_RIGHT)
        s.put(walk_side(i, True), i * W, ZOMBIE_ROW_WALK_LEFT)
        s.put(walk_front(i, False), i * W, ZOMBIE_ROW_WALK_DOWN)
        s.put(walk_front(i, True), i * W, ZOMBIE_ROW_WALK_UP)
    for i in range(6):
        s.put(rise(i), i * W, ZOMBIE_ROW_RISE)
    for i in range(8):
        s.put(die(i), i * W, ZOMBIE_ROW_DIE)
    return s
