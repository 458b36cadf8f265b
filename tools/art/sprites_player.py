"""The player's sheet: a survivor in a green jacket, red headband and backpack.

Rows: walking and running in four directions, firing the gun and the rocket launcher in each
direction (one cell per direction), and drinking the potion. The figure's feet stand on the
same cell row (40) in every row so that switching rows never makes him jump.
"""
import math

from sprites_common import Fig, Sheet, R, add_ramp, muzzle_flash, cell_mask
from sheet_rows import (PLAYER_ROW_WALK_LEFT, PLAYER_ROW_WALK_RIGHT, PLAYER_ROW_WALK_UP, PLAYER_ROW_WALK_DOWN,
                        PLAYER_ROW_RUN_LEFT, PLAYER_ROW_RUN_RIGHT, PLAYER_ROW_RUN_UP, PLAYER_ROW_RUN_DOWN,
                        PLAYER_ROW_SHOOT_GUN, PLAYER_ROW_SHOOT_LAUNCHER, PLAYER_ROW_DRINK)
from sprites_rig import Body, draw_side, draw_front, draw_arm, along, hip_for_ground, band, rad, head_frame, hpt

GROUND = 40          # cell row of the ground line (the outline below the boots sits here)
CX = 15              # cell column of the body's centre line in every row

add_ramp("pack", ((46, 30, 24), (84, 54, 36), (122, 82, 50), (156, 112, 70)))

EYE = (24, 16, 28)


def head_side(f, B, hc, pose):
    rot = pose.get("head_rot", 0)
    u, v = head_frame(f, hc, rot)
    # hair over the top and the back of the head, the face left bare at the front
    hair = ((u + 0.6) / (B.head_rx + 0.1)) ** 2 + ((v + 0.7) / (B.head_ry + 0.1)) ** 2 <= 1.02
    face = (u > -0.4) & (v > -1.7)
    f.part(hair & ~face, "hair", dark=2)
    head = ((u + 0.3) / (B.head_rx - 0.2 + 0.25)) ** 2 + ((v + 0.3) / (B.head_ry + 0.25)) ** 2 <= 1.02
    f.part(head & (v > -2.4) & (v < -1.0), "band")
    tail = pose.get("tail", 0)
    t0 = hpt(hc, rot, -B.head_rx - 0.6, -2 + (tail > 1))
    t1 = hpt(hc, rot, -B.head_rx - 1.6, -1 - (tail > 0))
    t2 = hpt(hc, rot, -B.head_rx - 1.6, 0 - (tail > 1))
    f.pixels([(int(math.floor(p[0])), int(math.floor(p[1]))) for p in (t0, t1, t2)], "band", shade=1)

    def at(du, dv):
        p = hpt(hc, rot, du, dv)
        return (int(math.floor(p[0])), int(math.floor(p[1])))
    f.dot([at(1.9, 0.0), at(1.9, 1.0)], EYE)
    f.pixels([at(4.4, 1.2)], "skin", shade=2)          # nose
    f.dot([at(-0.2, 1.0)], R["skin"][1])               # ear
    f.dot([at(2.8, 3.0)], R["skin"][1])                # mouth


def head_front(f, B, hc, pose):
    hx, hy = hc
    hair = f.m_ellipse(hx, hy - 0.7, B.head_rx + 0.3, B.head_ry)
    top = hair & ((f.ly < hy - 1.0) | ((abs(f.lx - hx) > B.head_rx - 1.1) & (f.ly < hy + 1.5)))
    f.part(top, "hair", dark=2)
    f.part(band(f, hx, hy, B.head_rx, B.head_ry, hy - 2.3, hy - 0.9), "band")
    ey = int(math.floor(hy + 0.3))
    ex = int(math.floor(hx))
    f.dot([(ex - 2, ey), (ex + 1, ey)], EYE)
    f.dot([(ex, ey + 2)], R["skin"][1])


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
    (((-1.0, 0), (2.4, 0.3)), ((0.6, 1.8), (-0.6, -2.0)), 0),
    (((0.0, 0), (1.0, 0)), ((0.2, 0.6), (-0.2, -0.6)), -0.8),
    (((2.4, -0.3), (-1.0, 0)), ((0.6, -2.0), (-0.6, 1.8)), 0),
    (((1.0, 0), (0.0, 0)), ((0.2, -0.6), (-0.2, 0.6)), -0.8),
]

RUN_FRONT = [
    (((-1.2, 0.2), (4.6, -0.4)), ((2.4, -5.0), (-0.4, 1.4)), 0.4),
    (((0.6, 0), (2.0, 0)), ((1.0, -2.0), (-1.0, -1.0)), -1.4),
    (((4.6, 0.4), (-1.2, -0.2)), ((0.4, 1.4), (-2.4, -5.0)), 0.4),
    (((2.0, 0), (0.6, 0)), ((1.0, -1.0), (-1.0, -2.0)), -1.4),
]


def front_walk(i, back, run=False):
    legs, arms, bob = (RUN_FRONT if run else WALK_FRONT)[i]
    if back:
        # seen from behind the leg that steps forward goes up the screen, not down
        legs = (legs[0], legs[1])
    f = fig(35 if run else 30, 41)
    pose = dict(legs=legs, arms=arms, bob=bob, tail=i % 2, head_dy=0.6 if run else 0)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    if back:
        draw_front(f, BODY, pose, back=True, hooks=dict(torso=pack_back))
    else:
        draw_front(f, BODY, pose, hooks=dict(torso=jacket_front))
    return f.render()


# --- firing the gun and the launcher -----------------------------------------------------

def to_local(f, x, y):
    """Local coordinates of a cell point (the inverse of Fig.X/Fig.Y)."""
    return ((x - f.ox) * (-1 if f.flip else 1), y - f.oy)


STANCE = [((20, 8), (-16, 10)), ((22, 6), (-14, 12))]   # gun, launcher: near leg, far leg


def gun_side(right):
    """Aiming to the side at eye level, both hands on the pistol, flash at the muzzle."""
    f = fig(35, 41, flip=not right)
    mx = 29 if right else 4                      # first pixel of the flash: bullets leave at x+30 / x-5
    muzzle = to_local(f, mx + (-0.5 if right else 1.5), 16.5)
    hand = (muzzle[0] - 4.2, muzzle[1] + 0.6)
    nl, fl = STANCE[0]
    y = hip_for_ground(BODY, [nl, fl])
    lean = 3
    hip = ((1.0 if right else -0.4), y)

    def arm_to(p, shift):
        def go(f, B, sh, pose):
            f.part(f.m_capsule(sh, p, B.arm_r + 0.1), "jacket", shift=shift, edge=0 if shift == 0 else False)
            f.ellipse(p[0], p[1], 1.3, 1.3, "skin", shift=shift, dark=1)
        return go

    def gun(f, B, hip, sh, hc, pose):
        g = f.m_capsule((hand[0] - 0.5, hand[1] - 0.4), (muzzle[0], muzzle[1] - 0.4), 0.9)
        g |= f.m_rect(hand[0] - 1.0, hand[1] - 0.6, hand[0] + 0.6, hand[1] + 2.0)
        f.part(g, "gun", dark=1)
        f.ellipse(hand[0] - 0.2, hand[1] + 0.2, 1.3, 1.3, "skin", dark=1)
    pose = dict(hip=hip, lean=lean, legs=[nl, fl], arms=[(0, 0), (0, 0)], tail=1, head_dx=-0.8,
                head_last=True)
    f.shadow(hip[0], -0.6, 8.0, 2.0)
    draw_side(f, BODY, pose, hooks=dict(back=back_pack_side, torso=jacket_side,
                                        far_arm=arm_to((hand[0] + 0.8, hand[1] - 0.3), -1),
                                        near_arm=arm_to(hand, 0), after=gun))
    muzzle_flash(f, mx, 16, (1, 0) if right else (-1, 0))
    return f.render()


def gun_up():
    """Seen from behind, the pistol held straight up over the right shoulder."""
    f = fig(35, 41)
    top = to_local(f, 20.5, 8)
    hand = (top[0], top[1] + 3.4)

    def raised(f, B, hip_y, sh_y, hc, pose):
        s = (B.torso_front - 0.8, sh_y + 1.0)
        f.part(f.m_capsule(s, hand, B.arm_r + 0.15), "jacket", edge=0, dark=1)
        g = f.m_capsule((top[0], top[1] + 0.3), (top[0], hand[1] - 0.5), 0.9)
        f.part(g, "gun", dark=1)
        f.ellipse(hand[0], hand[1], 1.3, 1.3, "skin", dark=1)
    pose = dict(legs=((0.0, 0.2), (0.0, 0.2)), arms=((0.3, 0.0), (0, 0)), bob=0, tail=0)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    draw_front(f, BODY, pose, back=True, hooks=dict(torso=pack_back, arm1=raised))
    muzzle_flash(f, 20, 7, (0, -1))
    return f.render()


def gun_down():
    """Facing the viewer, the pistol thrust forward in both hands, the flash toward the camera."""
    f = fig(35, 41)
    hand = to_local(f, 10.5, 25.5)

    def arm(i):
        def go(f, B, hip_y, sh_y, hc, pose):
            side = (-1, 1)[i]
            s = (side * (B.torso_front - 0.6), sh_y + 1.2)
            h = (hand[0] + (0.3 if i else -0.6), hand[1] + (0.2 if i else 0.0))
            el = ((s[0] + h[0]) / 2 + side * 1.2, (s[1] + h[1]) / 2 + 0.6)
            m = f.m_capsule(s, el, B.arm_r + 0.2) | f.m_capsule(el, h, B.arm_r)
            f.part(m, "jacket", edge=0, dark=1)
            if i == 1:
                f.part(f.m_rect(hand[0] - 1.2, hand[1] + 0.6, hand[0] + 1.2, hand[1] + 3.2), "gun", dark=1)
                f.ellipse(hand[0], hand[1], 1.8, 1.3, "skin", dark=1)
        return go
    pose = dict(legs=((0.0, 0.5), (0.0, 0.5)), arms=((0, 0), (0, 0)), bob=0.3, tail=0)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    draw_front(f, BODY, pose, hooks=dict(torso=jacket_front, arm0=arm(0), arm1=arm(1)))
    muzzle_flash(f, 10, 29, (0, 1))
    return f.render()


def launcher_side(right):
    """The rocket launcher on the shoulder, fired sideways: flash in front, blast behind."""
    f = fig(35, 46, flip=not right)
    front = to_local(f, 30 if right else 4, 19.0)
    back = (front[0] - 21.0, front[1])
    nl, fl = STANCE[1]
    y = hip_for_ground(BODY, [nl, fl])
    hip = (0.8, y)
    grip = (front[0] - 9.5, front[1] + 3.2)

    def tube(f, B, hip, sh, hc, pose):
        t = f.m_capsule((back[0] + 1, back[1]), (front[0] - 1, front[1]), 2.4)
        f.part(t, "tube", dark=1)
        for x0, x1 in ((front[0] - 3.0, front[0] + 0.1), (back[0] - 0.1, back[0] + 2.2)):
            f.part(f.m_capsule((x0, front[1]), (x1, front[1]), 2.7), "gun", dark=1)
        f.part(f.m_rect(front[0] - 12.0, front[1] - 4.2, front[0] - 9.5, front[1] - 2.0), "gun", dark=0)
        f.part(f.m_rect(grip[0] - 0.6, grip[1] - 1.2, grip[0] + 0.8, grip[1] + 1.8), "gun", dark=0)
        f.part(f.m_capsule((sh[0] + 0.3, sh[1] + 1.0), grip, B.arm_r + 0.15), "jacket", edge=0)
        f.ellipse(grip[0], grip[1], 1.3, 1.3, "skin", dark=1)

    def far(f, B, sh, pose):
        p = (front[0] - 5.0, front[1] + 2.6)
        f.part(f.m_capsule(sh, p, B.arm_r + 0.1), "jacket", shift=-1)
        f.ellipse(p[0], p[1], 1.3, 1.3, "skin", shift=-1)
    pose = dict(hip=hip, lean=4, legs=[nl, fl], arms=[(0, 0), (0, 0)], tail=2, head_dx=-0.4,
                head_last=True)
    f.shadow(hip[0], -0.6, 8.0, 2.0)
    # the tube rests on the far shoulder, so the head is drawn over it
    draw_side(f, BODY, pose, hooks=dict(back=back_pack_side, torso=jacket_side, far_arm=far,
                                        near_arm=lambda f, B, sh, pose: tube(f, B, hip, sh, None, pose)))
    fx = 31 if right else 3
    muzzle_flash(f, fx, 18, (1, 0) if right else (-1, 0), big=True)
    bx = int(round(f.X(back[0])))
    puff(f, bx + (-1 if right else 1), 18, -1 if right else 1)
    return f.render()


def puff(f, x, y, d):
    """A little grey back-blast cloud behind the launcher."""
    pts = {(0, 0): 2, (0, -1): 3, (0, 1): 2, (1, 0): 2, (1, -1): 2, (1, 1): 1, (2, 0): 1, (2, -2): 3,
           (2, 1): 1, (3, -1): 2, (3, 2): 1, (1, -2): 3, (3, 0): 1}
    ramp = R["smoke"]
    for (a, b), s in pts.items():
        px, py = x + a * d, y + b
        if 0 <= px < f.w and 0 <= py < f.h:
            f.fx.append((cell_mask(f, [(px, py)]), ramp[s]))


def launcher_up():
    f = fig(35, 46)
    cx = to_local(f, 22.5, 0)[0]
    top, bottom = -37.5, -15.0

    def tube(f, B, hip_y, sh_y, hc, pose):
        t = f.m_capsule((cx, top + 1), (cx, bottom), 2.4)
        f.part(t, "tube", dark=1)
        f.part(f.m_capsule((cx, top + 0.2), (cx, top + 2.8), 2.7), "gun", dark=1)
        f.part(f.m_capsule((cx, bottom - 1.2), (cx, bottom + 0.6), 2.7), "gun", dark=1)
        s = (B.torso_front - 0.6, sh_y + 1.2)
        h = (cx - 2.2, -25.5)
        f.part(f.m_capsule(s, h, B.arm_r + 0.15), "jacket", edge=0)
        f.ellipse(h[0], h[1], 1.3, 1.3, "skin", dark=1)
        s2 = (-B.torso_front + 0.6, sh_y + 1.2)
        h2 = (cx - 2.4, -21.0)
        f.part(f.m_capsule(s2, h2, B.arm_r + 0.15), "jacket", edge=0)
        f.ellipse(h2[0], h2[1], 1.3, 1.3, "skin", dark=1)
    pose = dict(legs=((0.0, 0.4), (0.0, 0.4)), arms=((0, 0), (0, 0)), bob=0, tail=0)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    draw_front(f, BODY, pose, back=True, hooks=dict(torso=pack_back, arm0=lambda *a: None,
                                                     arm1=lambda *a: None, after=tube))
    muzzle_flash(f, 22, 1, (0, -1), big=False)
    puff(f, 22, 26, 1)
    return f.render()


def launcher_down():
    f = fig(35, 46)
    cx = to_local(f, 12.5, 0)[0]
    top, bottom = -19.5, -11.0

    def tube(f, B, hip_y, sh_y, hc, pose):
        t = f.m_capsule((cx, top), (cx, bottom), 2.4)
        f.part(t, "tube", dark=1)
        f.part(f.m_ellipse(cx, bottom + 0.5, 2.8, 1.9), "gun", dark=1)
        f.dot([(int(cx) - 1, int(bottom)), (int(cx), int(bottom))], (12, 10, 16))
        for side in (-1, 1):
            s = (side * (B.torso_front - 0.6), sh_y + 1.2)
            h = (cx + side * 2.6, -16.0 + (1.5 if side > 0 else 0))
            f.part(f.m_capsule(s, h, B.arm_r + 0.15), "jacket", edge=0)
            f.ellipse(h[0], h[1], 1.3, 1.3, "skin", dark=1)
    pose = dict(legs=((0.0, 0.5), (0.0, 0.5)), arms=((0, 0), (0, 0)), bob=0, tail=0)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    draw_front(f, BODY, pose, hooks=dict(torso=jacket_front, arm0=lambda *a: None,
                                          arm1=lambda *a: None, after=tube))
    muzzle_flash(f, 12, 30, (0, 1), big=True)
    return f.render()


# --- drinking the potion ------------------------------------------------------------------

def flask(f, x, y, neck=(0.0, -2.6), cork=True):
    """The red potion flask: round belly at local (x, y), its neck reaching by the offset given."""
    f.part(f.m_ellipse(x, y, 2.0, 2.0), "potion", dark=1)
    nx, ny = x + neck[0], y + neck[1]
    f.part(f.m_capsule((x + neck[0] * 0.4, y + neck[1] * 0.4), (nx, ny), 0.8), "glass", dark=0)
    if cork:
        f.dot([(int(round(nx - 0.5)), int(round(ny - 1.0)))], R["pack"][2])


def drink(i):
    f = fig(35, 43)
    glow = i == 2

    def arm(f, B, hip_y, sh_y, hc, pose):
        s = (B.torso_front - 0.6, sh_y + 1.2)
        if i == 0:
            h = (2.6, sh_y + 3.2)
            el = (B.torso_front + 1.6, sh_y + 5.2)
        elif i == 1:
            h = (hc[0] + 3.4, hc[1] + 0.2)
            el = (B.torso_front + 2.2, sh_y + 2.4)
        else:
            h = (B.torso_front + 3.0, sh_y - 1.5)
            el = (B.torso_front + 2.6, sh_y + 3.2)
        m = f.m_capsule(s, el, B.arm_r + 0.2) | f.m_capsule(el, h, B.arm_r)
        f.part(m, "jacket", edge=0, dark=1)
        if i == 0:
            flask(f, h[0] - 0.5, h[1] - 1.8)
        elif i == 1:
            flask(f, hc[0] + 2.0, hc[1] - 0.6, neck=(-1.6, 2.6), cork=False)
        f.ellipse(h[0], h[1], 1.3, 1.3, "skin", dark=1)

    def arm0(f, B, hip_y, sh_y, hc, pose):
        s = (-B.torso_front + 0.6, sh_y + 1.2)
        if glow:
            h = (-B.torso_front - 3.0, sh_y - 1.5)
            el = (-B.torso_front - 2.6, sh_y + 3.2)
        else:
            h = (-B.torso_front - 0.6, sh_y + B.upper + B.fore - 1.2)
            el = (-B.torso_front - 0.8, (s[1] + h[1]) / 2)
        m = f.m_capsule(s, el, B.arm_r + 0.2) | f.m_capsule(el, h, B.arm_r)
        f.part(m, "jacket", edge=0, dark=1)
        f.ellipse(h[0], h[1], 1.3, 1.3, "skin", dark=1)
    pose = dict(legs=((0.0, 0.3 if glow else 0.0), (0.0, 0.3 if glow else 0.0)), arms=((0, 0), (0, 0)),
                bob=0, tail=0, head_dy=-0.6 if i == 1 else 0)
    f.shadow(0.0, -0.6, 7.0, 2.0)
    draw_front(f, BODY, pose, hooks=dict(torso=jacket_front, arm0=arm0, arm1=arm))
    out = f.render()
    if glow:
        out = glow_ring(out)
    return out


def glow_ring(a):
    """Recolour the outline in the potion's pink light and scatter a few sparkles."""
    import numpy as np
    from sprites_common import KEY, OUTLINE
    g = R["glow"]
    key = np.all(a == KEY, axis=2)
    line = np.all(a == OUTLINE, axis=2)
    body = ~key & ~line
    near = np.zeros_like(body)
    near[1:, :] |= body[:-1, :]
    near[:-1, :] |= body[1:, :]
    near[:, 1:] |= body[:, :-1]
    near[:, :-1] |= body[:, 1:]
    out = a.copy()
    touch = np.zeros_like(key)
    touch[1:, :] |= key[:-1, :]
    touch[:-1, :] |= key[1:, :]
    touch[:, 1:] |= key[:, :-1]
    touch[:, :-1] |= key[:, 1:]
    out[line & touch] = g[1]
    ring = np.zeros_like(key)
    ring[1:, :] |= line[:-1, :]
    ring[:-1, :] |= line[1:, :]
    ring[:, 1:] |= line[:, :-1]
    ring[:, :-1] |= line[:, 1:]
    ring &= key
    yy, xx = np.mgrid[0:a.shape[0], 0:a.shape[1]]
    ring &= ((xx + yy) % 2 == 0) & (yy <= GROUND)
    out[ring] = g[2]
    for (x, y, c) in ((5, 12, 3), (29, 9, 3), (27, 22, 2), (4, 27, 2), (30, 33, 3), (8, 6, 2), (24, 4, 3),
                      (3, 19, 3), (31, 16, 2)):
        out[y, x] = g[c]
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if c == 3 and key[y + dy, x + dx]:
                out[y + dy, x + dx] = g[1]
    return out


# --- sheet ----------------------------------------------------------------------------

def build():
    s = Sheet(140, 644)
    for i in range(4):
        s.put(side_walk(i, True), i * 30, PLAYER_ROW_WALK_LEFT)
        s.put(side_walk(i, False), i * 30, PLAYER_ROW_WALK_RIGHT)
        s.put(front_walk(i, True), i * 30, PLAYER_ROW_WALK_UP)
        s.put(front_walk(i, False), i * 30, PLAYER_ROW_WALK_DOWN)
        s.put(side_run(i, True), i * 35, PLAYER_ROW_RUN_LEFT)
        s.put(side_run(i, False), i * 35, PLAYER_ROW_RUN_RIGHT)
        s.put(front_walk(i, True, run=True), i * 35, PLAYER_ROW_RUN_UP)
        s.put(front_walk(i, False, run=True), i * 35, PLAYER_ROW_RUN_DOWN)
    for k, cell in enumerate((gun_down(), gun_side(False), gun_up(), gun_side(True))):
        s.put(cell, k * 35, PLAYER_ROW_SHOOT_GUN)
    for k, cell in enumerate((launcher_down(), launcher_side(False), launcher_up(), launcher_side(True))):
        s.put(cell, k * 35, PLAYER_ROW_SHOOT_LAUNCHER)
    for k in range(3):
        s.put(drink(k), k * 35, PLAYER_ROW_DRINK)
    return s
