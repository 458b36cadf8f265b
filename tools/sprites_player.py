"""The player's sheet: a survivor in a green jacket, red headband and backpack.

Rows: walking and running in four directions, firing the gun and the rocket launcher in each
direction (one cell per direction), and drinking the potion. The figure's feet stand on the
same cell row (40) in every row so that switching rows never makes him jump.
"""
import math

from sprites_common import Fig, Sheet, R, add_ramp
from sprites_rig import Body, draw_side, draw_front, draw_arm, along, hip_for_ground, band, rad

GROUND = 40          # cell row of the ground line (the outline below the boots sits here)
CX = 15              # cell column of the body's centre line in every row

add_ramp("pack", ((46, 30, 24), (84, 54, 36), (122, 82, 50), (156, 112, 70)))

EYE = (24, 16, 28)


def head_side(f, B, hc, pose):
    hx, hy = hc
    # hair over the top and the back of the head, the face left bare at the front
    hair = f.m_ellipse(hx - 0.3, hy - 0.6, B.head_rx + 0.2, B.head_ry + 0.1)
    face = (f.lx > hx + 0.3) & (f.ly > hy - 1.6)
    f.part(hair & ~face & ((f.ly < hy + 1.6) | (f.lx < hx - 1.2)), "hair", dark=2)
    f.part(band(f, hx - 0.3, hy - 0.3, B.head_rx - 0.2, B.head_ry, hy - 2.3, hy - 0.9), "band")
    tail = pose.get("tail", 0)
    f.pixels([(int(math.floor(hx - B.head_rx - 1)), int(math.floor(hy - 2 + tail))),
              (int(math.floor(hx - B.head_rx - 2)), int(math.floor(hy - 1.5 + tail * 1.6)))], "band", shade=1)
    ex = int(math.floor(hx + 2.1))
    ey = int(math.floor(hy + 0.2))
    f.dot([(ex, ey)], EYE)
    f.pixels([(ex + 2, ey + 1)], "skin", shade=2)
    f.dot([(ex, ey + 2)], R["skin"][1])


def head_front(f, B, hc, pose):
    hx, hy = hc
    hair = f.m_ellipse(hx, hy - 0.7, B.head_rx + 0.3, B.head_ry)
    top = hair & ((f.ly < hy - 1.0) | ((abs(f.lx - hx) > B.head_rx - 1.1) & (f.ly < hy + 1.5)))
    f.part(top, "hair", dark=2)
    f.part(band(f, hx, hy, B.head_rx, B.head_ry, hy - 2.3, hy - 0.9), "band")
    ey = int(math.floor(hy + 0.3))
    ex = int(math.floor(hx))
    f.dot([(ex - 2, ey), (ex + 1, ey)], EYE)
    f.dot([(ex - 1, ey + 2), (ex, ey + 2)], R["skin"][1])


def head_back(f, B, hc, pose):
    hx, hy = hc
    hair = f.m_ellipse(hx, hy - 0.4, B.head_rx + 0.3, B.head_ry + 0.1)
    f.part(hair & (f.ly < hy + 2.6), "hair", dark=2)
    f.part(band(f, hx, hy, B.head_rx, B.head_ry, hy - 2.3, hy - 0.9), "band")
    tail = pose.get("tail", 0)
    f.pixels([(int(math.floor(hx)), int(math.floor(hy - 1))), (int(math.floor(hx)) - 1, int(math.floor(hy - 1)))], "band", shade=1)
    f.pixels([(int(math.floor(hx)) + tail, int(math.floor(hy))), (int(math.floor(hx)) - 1 - tail, int(math.floor(hy + 1)))], "band", shade=0)


BODY = Body(head_side=head_side, head_front=head_front, head_back=head_back,
            thigh=5.2, shin=5.0, torso=6.8, neck=3.5, head_ry=4.0, head_rx=4.3,
            foot_len=2.6, torso_r=3.1)
BODY.mats["top"] = "jacket"


def back_pack_side(f, B, hip, sh, pose):
    """The backpack's edge behind the torso, seen from the side."""
    lean = pose.get("lean", 0)
    c = ((hip[0] + sh[0]) / 2 - 3.4 - lean * 0.03, (hip[1] + sh[1]) / 2 - 0.5)
    f.poly([(c[0] - 1.6, c[1] - 3.6), (c[0] + 2.0, c[1] - 3.6), (c[0] + 2.0, c[1] + 3.4), (c[0] - 1.2, c[1] + 3.0)],
           "pack", dark=1)


def jacket_side(f, B, hip, sh, pose):
    # belt line under the jacket hem and a strap over the shoulder
    f.pixels([(int(math.floor(sh[0])) - 1, int(math.floor(sh[1])) + 1), (int(math.floor(sh[0])) - 1, int(math.floor(sh[1])) + 2)], "pack", shade=1)


def jacket_front(f, B, hip_y, sh_y, pose):
    """Open jacket showing the shirt, and the backpack straps."""
    s = pose.get("sway", 0)
    f.poly([(-1.2 + s, sh_y + 0.5), (1.2 + s, sh_y + 0.5), (1.0 + s * 0.5, hip_y + 1.0), (-1.0 + s * 0.5, hip_y + 1.0)],
           "shirt", dark=1, light="t")
    for side in (-1, 1):
        x = side * 2.8 + s
        f.capsule((x, sh_y + 0.6), (x - side * 0.3, sh_y + 5.0), 0.55, "pack", flat=1)
    f.rect(-3.8 + s * 0.5, hip_y - 0.1, 3.8 + s * 0.5, hip_y + 1.0, "pack", flat=0)


def pack_back(f, B, hip_y, sh_y, pose):
    s = pose.get("sway", 0)
    f.poly([(-3.4 + s, sh_y + 1.0), (3.4 + s, sh_y + 1.0), (3.2 + s, hip_y - 0.2), (-3.2 + s, hip_y - 0.2)], "pack", dark=1)
    f.rect(-2.6 + s, sh_y + 3.0, 2.6 + s, sh_y + 4.0, "pack", flat=0)


def fig(w, h, flip=False):
    return Fig(w, h, CX, GROUND, flip=flip)


# --- walking and running from the side -------------------------------------------------

WALK_SIDE = [  # near leg (angle, knee), far leg, near arm (angle, elbow), far arm, bob
    ((24, 6), (-20, 14), (-24, 10), (26, 20), 0),
    ((2, 2), (8, 40), (-6, 14), (8, 16), -1),
    ((-20, 14), (24, 6), (26, 20), (-24, 10), 0),
    ((8, 40), (2, 2), (8, 16), (-6, 14), -1),
]

RUN_SIDE = [
    ((38, 12), (-30, 78), (-45, 95), (50, 90), 0.0),
    ((-12, 18), (46, 70), (-10, 100), (20, 95), 1.0),
    ((-30, 78), (38, 12), (50, 90), (-45, 95), 0.0),
    ((46, 70), (-12, 18), (20, 95), (-10, 100), 1.0),
]


def side_walk(i, flip):
    nl, fl, na, fa, bob = WALK_SIDE[i]
    f = fig(30, 41, flip)
    y = hip_for_ground(BODY, [nl, fl]) + bob * 0.5
    pose = dict(hip=(0.0, y), lean=2, legs=[nl, fl], arms=[na, fa], tail=(i % 2))
    f.shadow(0.0, -0.6, 7.5, 2.0)
    draw_side(f, BODY, pose, hooks=dict(back=back_pack_side, torso=jacket_side))
    return f.render()


def side_run(i, flip):
    nl, fl, na, fa, lift = RUN_SIDE[i]
    f = fig(35, 41, flip)
    y = hip_for_ground(BODY, [nl, fl], lift=lift)
    pose = dict(hip=(0.5, y), lean=16, legs=[nl, fl], arms=[na, fa], tail=1 + (i % 2), head_dx=0.4)
    f.shadow(0.5, -0.6, 8.5, 2.0)
    draw_side(f, BODY, pose, hooks=dict(back=back_pack_side, torso=jacket_side))
    return f.render()


# --- walking and running seen from the front and the back ------------------------------

WALK_FRONT = [  # legs: (lift, out) viewer's left, right; arms: (dx, dy); bob
    (((-1.0, 0), (1.6, 0)), ((0, 1.0), (0, -1.0)), 0),
    (((0.0, 0), (0.8, 0)), ((0, 0.3), (0, -0.3)), -0.6),
    (((1.6, 0), (-1.0, 0)), ((0, -1.0), (0, 1.0)), 0),
    (((0.8, 0), (0.0, 0)), ((0, -0.3), (0, 0.3)), -0.6),
]

RUN_FRONT = [
    (((-1.0, 0.2), (3.4, -0.2)), ((0.6, 2.0), (-1.2, -3.2)), 0),
    (((0.5, 0), (1.4, 0)), ((0.3, 0.5), (-0.6, -1.5)), -1.2),
    (((3.4, -0.2), (-1.0, 0.2)), ((1.2, -3.2), (-0.6, 2.0)), 0),
    (((1.4, 0), (0.5, 0)), ((0.6, -1.5), (-0.3, 0.5)), -1.2),
]


def front_walk(i, back, run=False):
    legs, arms, bob = (RUN_FRONT if run else WALK_FRONT)[i]
    if back:
        # seen from behind the leg that steps forward goes up the screen, not down
        legs = (legs[0], legs[1])
    f = fig(35 if run else 30, 41)
    pose = dict(legs=legs, arms=arms, bob=bob, tail=i % 2)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    if back:
        draw_front(f, BODY, pose, back=True, hooks=dict(torso=pack_back))
    else:
        draw_front(f, BODY, pose, hooks=dict(torso=jacket_front))
    return f.render()


# --- sheet ----------------------------------------------------------------------------

def build():
    s = Sheet(140, 644)
    for i in range(4):
        s.put(side_walk(i, True), i * 30, 0)
        s.put(side_walk(i, False), i * 30, 41)
        s.put(front_walk(i, True), i * 30, 82)
        s.put(front_walk(i, False), i * 30, 123)
        s.put(side_run(i, True), i * 35, 246)
        s.put(side_run(i, False), i * 35, 287)
        s.put(front_walk(i, True, run=True), i * 35, 328)
        s.put(front_walk(i, False, run=True), i * 35, 369)
    return s
