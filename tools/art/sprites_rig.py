"""Humanoid rig for the character sheets: one body drawn from the side, the front or the back.

A Body holds proportions and material names; a pose gives joint angles, and the draw
functions lay the limbs, torso and head down in painter's order on a Fig (sprites_common).
Angles are degrees from straight down; positive swings a limb forward (toward the facing).
"""
import math

import numpy as np


def rad(d):
    return math.radians(d)


def along(p, ang, length):
    """The point length pixels from p along a limb angle (0 = straight down, + = forward)."""
    return (p[0] + math.sin(rad(ang)) * length, p[1] + math.cos(rad(ang)) * length)


class Body:
    """Proportions (pixels) and materials of one character."""

    def __init__(self, **kw):
        self.leg_r = 1.5
        self.thigh = 5.0
        self.shin = 4.6
        self.foot_len = 3.2
        self.ankle_y = -1.6
        self.torso = 8.0
        self.torso_r = 3.3
        self.torso_front = 5.0      # half width at the shoulders, front view
        self.waist_front = 4.2
        self.hip_front = 2.2        # x of each leg, front view
        self.arm_r = 1.25
        self.upper = 4.2
        self.fore = 4.0
        self.head_rx = 4.4
        self.head_ry = 4.2
        self.neck = 3.6             # shoulder to head centre
        self.mats = dict(skin="skin", hair="hair", top="jacket", legs="jeans", feet="boots")
        self.__dict__.update(kw)

    def m(self, k):
        return self.mats.get(k, k)


# --- side view -----------------------------------------------------------------------

def leg_points(B, hip, ang, knee):
    k = along(hip, ang, B.thigh)
    a = along(k, ang - knee, B.shin)
    return k, a


def hip_for_ground(B, legs, lift=0.0):
    """Hip height (relative to 0) that puts the lowest ankle on the ground."""
    low = max(leg_points(B, (0, 0), a, k)[1][1] for a, k in legs)
    return B.ankle_y - low - lift


def draw_leg(f, B, hip, ang, knee, shift=0, toe=None):
    k, a = leg_points(B, hip, ang, knee)
    pants = B.m("legs")
    f.capsule(hip, k, B.leg_r + 0.2, pants, shift=shift)
    f.capsule(k, a, B.leg_r, pants, shift=shift)
    # boot: from a little above the ankle to the toe; the toe follows the shin's tilt a little
    tilt = (ang - knee) * 0.35 if toe is None else toe
    toe_p = (a[0] + math.cos(rad(tilt)) * B.foot_len, a[1] - math.sin(rad(tilt)) * B.foot_len * 0.6 + 0.4)
    heel = (a[0] - 0.6, a[1] + 0.5)
    f.capsule(along(a, ang - knee + 180, 1.0), a, B.leg_r, B.m("feet"), shift=shift)
    f.capsule(heel, toe_p, 1.0, B.m("feet"), shift=shift)
    return k, a


def draw_arm(f, B, sh, ang, elbow, shift=0, hand=True, sleeve=None, edge=False):
    e = along(sh, ang, B.upper)
    h = along(e, ang + elbow, B.fore)
    top = sleeve or B.m("top")
    m = f.m_capsule(sh, e, B.arm_r + 0.15) | f.m_capsule(e, h, B.arm_r)
    f.part(m, top, shift=shift, edge=1 if edge else False)
    if hand:
        f.ellipse(h[0], h[1], 1.35, 1.35, B.m("skin"), shift=shift, dark=1)
    return e, h


def turn(v, rot):
    """A local offset turned by rot degrees (forward-positive, like the limb angles)."""
    if not rot:
        return v
    L = math.hypot(v[0], v[1])
    a = math.atan2(v[0], v[1]) + rad(rot)
    return (math.sin(a) * L, math.cos(a) * L)


def head_frame(f, hc, rot):
    """Per-pixel (forward, down) coordinates in a head's own frame, for masks of a turned head."""
    dx, dy = f.lx - hc[0], f.ly - hc[1]
    fw = (math.sin(rad(90 + rot)), math.cos(rad(90 + rot)))
    dn = (math.sin(rad(rot)), math.cos(rad(rot)))
    return dx * fw[0] + dy * fw[1], dx * dn[0] + dy * dn[1]


def hpt(hc, rot, du, dv):
    """A point du forward and dv down of a head centre in the head's own frame."""
    o = turn((du, dv), rot)
    return (hc[0] + o[0], hc[1] + o[1])


def shoulder(B, hip, lean):
    return (hip[0] + math.sin(rad(lean)) * B.torso, hip[1] - math.cos(rad(lean)) * B.torso)


def draw_side(f, B, pose, hooks=None):
    """A whole figure seen from the side, facing +x (the Fig mirrors it for the other way)."""
    hooks = hooks or {}
    hip = pose["hip"]
    rot = pose.get("rot", 0)                 # whole-body turn: + swings the feet forward
    lean = pose.get("lean", 0) - rot
    sh = shoulder(B, hip, lean)
    legs = [(a + rot, k) for a, k in pose["legs"]]
    arms = [(a + rot, e) for a, e in pose["arms"]]
    pose = dict(pose, head_rot=rot + pose.get("head_tilt", 0))
    o = turn((-0.8, 0.3), rot)
    far_sh = (sh[0] + o[0], sh[1] + o[1])
    if "far_arm" in hooks:
        hooks["far_arm"](f, B, far_sh, pose)
    else:
        draw_arm(f, B, far_sh, arms[1][0], arms[1][1], shift=-1)
    o = turn((-0.5, 0), rot)
    draw_leg(f, B, (hip[0] + o[0], hip[1] + o[1]), legs[1][0], legs[1][1], shift=-1)
    draw_leg(f, B, hip, legs[0][0], legs[0][1])
    if "back" in hooks:
        hooks["back"](f, B, hip, sh, pose)
    # torso: a thick capsule from the hips to the shoulders
    a, b = turn((0.2, -0.5), rot), turn((0, 1.2), rot)
    f.capsule((hip[0] + a[0], hip[1] + a[1]), (sh[0] + b[0], sh[1] + b[1]), B.torso_r, B.m("top"), dark=2)
    if "torso" in hooks:
        hooks["torso"](f, B, hip, sh, pose)
    o = turn((0.8 + pose.get("head_dx", 0), -B.neck + pose.get("head_dy", 0)), rot)
    hc = (sh[0] + o[0], sh[1] + o[1])
    if not pose.get("head_last"):
        draw_head_side(f, B, hc, pose)
    if "near_arm" in hooks:
        hooks["near_arm"](f, B, sh, pose)
    else:
        draw_arm(f, B, sh, arms[0][0], arms[0][1], edge=True)
    if pose.get("head_last"):
        draw_head_side(f, B, hc, pose)
    if "after" in hooks:
        hooks["after"](f, B, hip, sh, hc, pose)
    return hip, sh, hc


def draw_head_side(f, B, hc, pose):
    hx, hy = hc
    head = f.m_ellipse(hx, hy, B.head_rx - 0.3, B.head_ry)
    f.part(head, B.m("skin"), cast=True, dark=1)
    hook = getattr(B, "head_side", None)
    if hook:
        hook(f, B, hc, pose)


# --- front and back views --------------------------------------------------------------

def draw_front(f, B, pose, back=False, hooks=None):
    """A whole figure facing the viewer (or, with back=True, walking away)."""
    hooks = hooks or {}
    bob = pose.get("bob", 0)
    sway = pose.get("sway", 0)
    hip_y = -(B.thigh + B.shin) + B.ankle_y + bob
    legs = pose["legs"]      # (ankle y lift, knee out) for the viewer's left and right leg
    for i, side in enumerate((-1, 1)):
        lift, out = legs[i]
        hx = side * B.hip_front + sway * 0.5
        ay = B.ankle_y - lift
        ax = side * (B.hip_front + out)
        kn = ((hx + ax) / 2 + side * 0.3 * out, (hip_y + ay) / 2)
        leg = f.m_capsule((hx, hip_y), kn, B.leg_r + 0.2) | f.m_capsule(kn, (ax, ay), B.leg_r)
        f.part(leg, B.m("legs"), edge=1)
        fr = getattr(B, "foot_front", 1.9)
        f.ellipse(ax + side * 0.2, ay + 0.2, fr, 1.6 if not back else 1.5, B.m("feet"), dark=1)
    arms = pose["arms"]      # (hand dx, hand dy) relative to the resting hand
    sh_y = hip_y - B.torso + 0.5
    if "behind" in hooks:
        hooks["behind"](f, B, hip_y, sh_y, pose)
    tw, ww = B.torso_front, B.waist_front
    f.poly([(-tw + sway, sh_y), (tw + sway, sh_y), (ww + sway * 0.5, hip_y + 1.2),
            (-ww + sway * 0.5, hip_y + 1.2)], B.m("top"), dark=2)
    if "torso" in hooks:
        hooks["torso"](f, B, hip_y, sh_y, pose)
    for i, side in enumerate((-1, 1)):
        if hooks.get("arm%d" % i):
            continue
        dx, dy = arms[i]
        s = (side * (tw - 0.6) + sway, sh_y + 1.2)
        hnd = (side * (tw + 0.4) + dx + sway, sh_y + B.upper + B.fore - 1.2 + dy)
        el = ((s[0] + hnd[0]) / 2 + side * 0.6, (s[1] + hnd[1]) / 2)
        arm = f.m_capsule(s, el, B.arm_r + 0.2) | f.m_capsule(el, hnd, B.arm_r)
        f.part(arm, B.m("top"), edge=0, dark=1)
        f.ellipse(hnd[0], hnd[1] + 0.5, 1.3, 1.3, B.m("skin"), dark=1)
    hc = (sway + pose.get("head_dx", 0), sh_y - B.neck + pose.get("head_dy", 0))
    head = f.m_ellipse(hc[0], hc[1], B.head_rx, B.head_ry)
    f.part(head, B.m("skin"), cast=True, dark=1)
    hook = getattr(B, "head_back" if back else "head_front", None)
    if hook:
        hook(f, B, hc, pose)
    for i in (0, 1):
        if hooks.get("arm%d" % i):
            hooks["arm%d" % i](f, B, hip_y, sh_y, hc, pose)
    if "after" in hooks:
        hooks["after"](f, B, hip_y, sh_y, hc, pose)
    return hip_y, sh_y, hc


def band(f, cx, cy, rx, ry, y0, y1):
    """Mask of a head ellipse between two local heights (a headband, a hairline)."""
    m = f.m_ellipse(cx, cy, rx + 0.25, ry + 0.25)
    return m & (f.ly > y0) & (f.ly < y1)
