"""Small pixel-art rig shared by the character sheet generators.

A Fig is one animation cell: shapes are laid down back to front as parts of a material ramp,
each part is shaded as lit from the top-left, then the silhouette gets a dark outline.
Coordinates are local to the figure's origin (feet centre, y up is negative) so poses can be
written once and mirrored; everything is rasterised with hard edges at 1x.
"""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from PIL import Image, ImageDraw  # noqa: E402
import palette as P  # noqa: E402

KEY = P.KEY_GREEN
OUTLINE = P.OUTLINE

# Material ramps, darkest to lightest (0 deep shadow, 1 shadow, 2 base, 3 light).
R = {
    "skin": ((118, 62, 42), (178, 106, 62), (217, 160, 102), (238, 195, 154)),
    "hair": ((44, 24, 22), (74, 42, 30), (112, 66, 38), (146, 92, 52)),
    "jacket": ((22, 52, 30), (36, 88, 40), (62, 134, 46), (118, 186, 64)),
    "jeans": ((22, 26, 60), (38, 48, 100), (60, 78, 146), (92, 116, 188)),
    "boots": ((34, 20, 20), (60, 38, 30), (94, 60, 40), (128, 86, 56)),
    "band": ((90, 10, 16), (140, 20, 24), (186, 44, 44), (226, 96, 92)),
    "shirt": ((120, 110, 92), (170, 160, 136), (212, 204, 180), (238, 234, 218)),
    "gun": ((18, 18, 26), (40, 40, 52), (74, 74, 90), (132, 134, 150)),
    "tube": ((32, 38, 20), (58, 66, 32), (88, 98, 46), (126, 138, 70)),
    "glass": ((70, 84, 110), (120, 150, 180), (170, 204, 226), (226, 240, 250)),
    "potion": ((96, 14, 30), (156, 30, 48), (214, 70, 84), (248, 150, 150)),
    "blood": ((58, 6, 10), (92, 10, 16), (140, 20, 24), (182, 38, 38)),
    "soil": ((40, 26, 20), (70, 46, 32), (104, 70, 46), (136, 98, 64)),
    "flash": ((204, 72, 20), (240, 140, 30), (252, 214, 64), (255, 250, 200)),
    "glow": ((150, 40, 90), (214, 90, 150), (246, 170, 200), (255, 236, 244)),
    "smoke": ((40, 38, 44), (64, 62, 68), (96, 94, 100), (132, 130, 136)),
    "bone": ((120, 108, 86), (170, 158, 128), (214, 204, 172), (240, 234, 210)),
}

OUT_MAT = -2          # shade code: the pixel is drawn in the outline colour


def add_ramp(name, cols):
    """Register a material ramp (four colours, darkest first)."""
    R[name] = tuple(tuple(int(v) for v in c) for c in cols)


def lerp(a, b, t):
    """Colour a moved a fraction t toward b."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


class Fig:
    """One cell being drawn: parts in painter's order on a material/shade grid."""

    def __init__(self, w, h, ox, oy, flip=False):
        self.w, self.h, self.ox, self.oy, self.flip = w, h, ox, oy, flip
        self.mat = np.full((h, w), None, dtype=object)
        self.shade = np.zeros((h, w), dtype=int)
        self.owner = np.full((h, w), -1, dtype=int)
        self.outline = []          # outline colour of each part (None: no outline)
        self.fx = []               # (mask, colour array or mat, shade) drawn above the outline
        self.details = []          # exact pixels drawn before the outline
        yy, xx = np.mgrid[0:h, 0:w]
        self.cx = xx + 0.5
        self.cy = yy + 0.5
        # pixel centres in local coordinates, for masks written as conditions
        self.lx = (self.cx - ox) * (-1 if flip else 1)
        self.ly = self.cy - oy

    # --- coordinates -----------------------------------------------------------------
    def X(self, x):
        """Cell x of a local x (mirrored when the figure faces the other way)."""
        return self.ox - x if self.flip else self.ox + x

    def Y(self, y):
        return self.oy + y

    # --- masks -----------------------------------------------------------------------
    def m_capsule(self, p0, p1, r):
        x0, y0, x1, y1 = self.X(p0[0]), self.Y(p0[1]), self.X(p1[0]), self.Y(p1[1])
        dx, dy = x1 - x0, y1 - y0
        L2 = dx * dx + dy * dy
        if L2 == 0:
            t = 0
        else:
            t = np.clip(((self.cx - x0) * dx + (self.cy - y0) * dy) / L2, 0, 1)
        d2 = (self.cx - (x0 + t * dx)) ** 2 + (self.cy - (y0 + t * dy)) ** 2
        return d2 <= r * r + 0.05

    def m_ellipse(self, cx, cy, rx, ry):
        X, Y = self.X(cx), self.Y(cy)
        return ((self.cx - X) / rx) ** 2 + ((self.cy - Y) / ry) ** 2 <= 1.0 + 0.02

    def m_rect(self, x0, y0, x1, y1):
        a, b = sorted((self.X(x0), self.X(x1)))
        Y0, Y1 = sorted((self.Y(y0), self.Y(y1)))
        return (self.cx > a) & (self.cx < b) & (self.cy > Y0) & (self.cy < Y1)

    def m_poly(self, pts):
        img = Image.new("1", (self.w, self.h), 0)
        ImageDraw.Draw(img).polygon([(self.X(x) - 0.5, self.Y(y) - 0.5) for x, y in pts], fill=1)
        # PIL takes pixel centres at integer coordinates; shift so shapes match the other masks
        return np.array(img, dtype=bool)

    def m_pixels(self, pts):
        m = np.zeros((self.h, self.w), dtype=bool)
        for x, y in pts:
            cx = int(math.floor(self.X(x + 0.5))) if not self.flip else int(math.floor(self.X(x + 0.5)))
            cy = int(math.floor(self.Y(y + 0.5)))
            if 0 <= cx < self.w and 0 <= cy < self.h:
                m[cy, cx] = True
        return m

    # --- parts -----------------------------------------------------------------------
    def part(self, mask, mat, light="tl", dark=None, shift=0, edge=False, cast=False,
             outline=OUTLINE, flat=None, clip=False, rim=None):
        """Paint a shaded part; see the module header for the look."""
        m = mask.copy()
        if clip:
            m &= self.mat != None  # noqa: E711
        if not m.any():
            return m
        idx = len(self.outline)
        self.outline.append(outline)
        if flat is not None:
            sh = np.full(m.shape, flat, dtype=int)
        else:
            sh = self._shade(m, light, dark)
        sh = np.clip(sh + shift, 0, 3)
        if cast:
            # a one-pixel shadow on whatever lies just below and right of this part
            below = np.zeros_like(m)
            below[1:, :] |= m[:-1, :]
            below[1:, 1:] |= m[:-1, :-1]
            below &= ~m & (self.owner >= 0) & (self.shade != OUT_MAT)
            self.shade[below] = np.maximum(self.shade[below] - 1, 0)
        self.mat[m] = mat
        self.shade[m] = sh[m]
        self.owner[m] = idx
        if edge is not False:
            other = (self.owner >= 0) & (self.owner != idx)
            nb = np.zeros_like(m)
            nb[:, 1:] |= other[:, :-1]
            nb[:, :-1] |= other[:, 1:]
            nb[1:, :] |= other[:-1, :]
            nb[:-1, :] |= other[1:, :]
            e = m & nb
            self.shade[e] = 0 if edge is True else int(edge)
        if rim is not None:
            self.shade[m & rim] = 3
        return m

    def _shade(self, m, light, dark):
        h, w = m.shape
        sh = np.full(m.shape, 2, dtype=int)
        ys, xs = np.nonzero(m)
        width = xs.max() - xs.min() + 1
        height = ys.max() - ys.min() + 1
        if dark is None:
            dark = 1 if width < 7 else (2 if width < 14 else 3)
        kx = dark
        ky = max(1, dark - 1) if height > 3 else 0

        def shifted(a, dx, dy):
            out = np.zeros_like(a)
            ys0 = slice(max(dy, 0), h + min(dy, 0))
            ys1 = slice(max(-dy, 0), h + min(-dy, 0))
            xs0 = slice(max(dx, 0), w + min(dx, 0))
            xs1 = slice(max(-dx, 0), w + min(-dx, 0))
            out[ys0, xs0] = a[ys1, xs1]
            return out

        if kx:
            sh[m & ~shifted(m, -kx, 0)] = 1
        if ky:
            sh[m & ~shifted(m, 0, -ky)] = 1
        if width >= 6 and height >= 6:
            sh[m & ~shifted(m, -1, 0) & ~shifted(m, 0, -1)] = 0
        if light:
            lit = np.zeros_like(m)
            if "l" in light:
                lit |= ~shifted(m, 1, 0)
            if "t" in light:
                lit |= ~shifted(m, 0, 1)
            lit &= m
            if width <= 2:
                lit &= ~shifted(m, 0, 1) | ~shifted(m, 1, 0)
            sh[lit & (sh >= 1)] = 3
        return sh

    def capsule(self, p0, p1, r, mat, **kw):
        return self.part(self.m_capsule(p0, p1, r), mat, **kw)

    def ellipse(self, cx, cy, rx, ry, mat, **kw):
        return self.part(self.m_ellipse(cx, cy, rx, ry), mat, **kw)

    def rect(self, x0, y0, x1, y1, mat, **kw):
        return self.part(self.m_rect(x0, y0, x1, y1), mat, **kw)

    def poly(self, pts, mat, **kw):
        return self.part(self.m_poly(pts), mat, **kw)

    def pixels(self, pts, mat, shade=None, **kw):
        """Solid pixels of one shade of a ramp (or an exact colour when mat is a tuple)."""
        m = self.m_pixels(pts)
        if isinstance(mat, tuple):
            self.details.append((m, mat))
            return m
        return self.part(m, mat, flat=2 if shade is None else shade, **kw)

    def dot(self, pts, colour):
        """Exact colour pixels laid over the figure before the outline (eyes, buttons)."""
        self.details.append((self.m_pixels(pts), tuple(colour)))

    def fx_mask(self, mask, colour):
        """Exact colour pixels drawn after the outline (flashes, sparks, smoke wisps)."""
        self.fx.append((mask, tuple(colour)))

    def fx_pixels(self, pts, colour):
        self.fx.append((self.m_pixels(pts), tuple(colour)))

    def fx_part(self, mask, mat, outline=None, light="tl", dark=None, flat=None):
        """A shaded effect part over everything, with its own optional rim colour."""
        sh = np.full(mask.shape, flat, dtype=int) if flat is not None else (
            self._shade(mask, light, dark) if mask.any() else np.zeros(mask.shape, int))
        self.fx.append(("part", mask, mat, sh, outline))

    def shadow(self, cx, cy, rx, ry, colour=(28, 30, 30)):
        """A dithered ground shadow: every other pixel, only where nothing else is drawn."""
        m = self.m_ellipse(cx, cy, rx, ry) & (self.ly < 1.0)
        yy, xx = np.mgrid[0:self.h, 0:self.w]
        m &= ((xx + yy) % 2 == 0)
        self._shadow = (m, colour)

    # --- output ----------------------------------------------------------------------
    def render(self):
        """The finished cell as an RGB array with the key colour where nothing is drawn."""
        h, w = self.h, self.w
        out = np.zeros((h, w, 3), dtype=np.uint8)
        out[:, :] = KEY
        filled = self.owner >= 0
        for y, x in zip(*np.nonzero(filled)):
            s = self.shade[y, x]
            out[y, x] = OUTLINE if s == OUT_MAT else R[self.mat[y, x]][s]
        for m, col in self.details:
            out[m] = col
            filled |= m
        # outline: empty pixels that touch a part with an outline colour (4-neighbourhood)
        own = self.owner
        line = np.full((h, w), -1, dtype=int)
        for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0)):
            nb = np.full((h, w), -1, dtype=int)
            ys0 = slice(max(dy, 0), h + min(dy, 0))
            ys1 = slice(max(-dy, 0), h + min(-dy, 0))
            xs0 = slice(max(dx, 0), w + min(dx, 0))
            xs1 = slice(max(-dx, 0), w + min(-dx, 0))
            nb[ys0, xs0] = own[ys1, xs1]
            take = (~filled) & (nb >= 0) & (nb > line)
            line[take] = nb[take]
        for y, x in zip(*np.nonzero(line >= 0)):
            col = self.outline[line[y, x]]
            if col is not None:
                out[y, x] = col
                filled[y, x] = True
        if getattr(self, "_shadow", None) is not None:
            m, col = self._shadow
            m = m & ~filled
            out[m] = col
            filled |= m
        for item in self.fx:
            if isinstance(item[0], str):
                _, m, mat, sh, ocol = item
                for y, x in zip(*np.nonzero(m)):
                    out[y, x] = R[mat][sh[y, x]]
                if ocol is not None:
                    ring = _ring(m) & ~m
                    ring &= ~filled
                    out[ring] = ocol
                    filled |= ring
                filled |= m
            else:
                m, col = item
                out[m] = col
                filled |= m
        return out


def _ring(m):
    r = np.zeros_like(m)
    r[:, 1:] |= m[:, :-1]
    r[:, :-1] |= m[:, 1:]
    r[1:, :] |= m[:-1, :]
    r[:-1, :] |= m[1:, :]
    return r


# --- sheets -------------------------------------------------------------------------

class Sheet:
    """A sprite sheet being assembled from rendered cells."""

    def __init__(self, w, h):
        self.a = np.zeros((h, w, 3), dtype=np.uint8)
        self.a[:, :] = KEY

    def put(self, cell, x, y):
        ch, cw = cell.shape[:2]
        self.a[y:y + ch, x:x + cw] = cell

    def image(self):
        return Image.fromarray(self.a, "RGB")


def check_key_safe(arr, name):
    """Fail when a visible colour would turn into the green key on the 565 screen."""
    cols = np.unique(arr.reshape(-1, 3), axis=0)
    for c in cols:
        c = tuple(int(v) for v in c)
        if c != KEY:
            assert not P.collides(c, KEY), "%s: colour %s becomes the key in 565" % (name, c)
    return len(cols)


def save_indexed(img, path):
    """Write an RGB picture as a palette PNG with the key colour kept exact."""
    arr = np.array(img.convert("RGB"))
    cols, inv = np.unique(arr.reshape(-1, 3), axis=0, return_inverse=True)
    assert len(cols) <= 256, "%s: %d colours, too many for a palette PNG" % (path, len(cols))
    p = Image.fromarray(inv.reshape(arr.shape[:2]).astype(np.uint8), "P")
    flat = [int(v) for c in cols for v in c]
    p.putpalette(flat + [0] * (768 - len(flat)))
    p.save(path, optimize=True)
    back = np.array(Image.open(path).convert("RGB"))
    assert (back == arr).all(), path + ": palette round trip changed pixels"


# --- shared effects ---------------------------------------------------------------------

FLASH_SMALL = ["..o...",
               ".yyo..",
               "wwwyyo",
               ".yyo..",
               "..o..."]
FLASH_BIG = ["...o....",
             "..yyo...",
             ".wyyyo..",
             "wwwwyyoo",
             ".wyyyo..",
             "..yyo...",
             "...o...."]
FLASH_COL = {"w": (255, 250, 214), "y": (252, 214, 64), "o": (232, 112, 26)}


def muzzle_flash(f, x, y, d, big=False):
    """A star-shaped flash drawn over everything, starting at cell pixel (x, y), pointing d.

    d is one of (1, 0), (-1, 0), (0, -1), (0, 1)."""
    tpl = FLASH_BIG if big else FLASH_SMALL
    mid = len(tpl) // 2
    for r, line in enumerate(tpl):
        for c, ch in enumerate(line):
            if ch == ".":
                continue
            a, b = c, r - mid            # along the shot, across it
            if d == (1, 0):
                px, py = x + a, y + b
            elif d == (-1, 0):
                px, py = x - a, y + b
            elif d == (0, -1):
                px, py = x + b, y - a
            else:
                px, py = x + b, y + a
            if 0 <= px < f.w and 0 <= py < f.h:
                m = np.zeros((f.h, f.w), bool)
                m[py, px] = True
                f.fx.append((m, FLASH_COL[ch]))


def cell_mask(f, pts):
    """Mask of pixels given in cell coordinates."""
    m = np.zeros((f.h, f.w), bool)
    for x, y in pts:
        if 0 <= x < f.w and 0 <= y < f.h:
            m[y, x] = True
    return m
