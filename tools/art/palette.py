"""Brote's shared art palette: every generator draws from these colours so the game looks like one piece.

The screen is RGB565, so colours that differ only in their low bits collapse together on load.
KEY_* are the three transparent colours; `safe()` nudges a colour away from a key's 565 value.
"""

# DawnBringer-32 based palette, named by use.
BLACK = (0, 0, 0)
OUTLINE = (20, 12, 28)        # near-black outline used around every sprite
DARK_PURPLE = (34, 32, 52)
DEEP_BLUE = (48, 52, 109)
SLATE = (78, 74, 78)
BROWN_DARK = (69, 40, 60)
BROWN = (133, 76, 48)
BROWN_LIGHT = (143, 86, 59)
SKIN_DARK = (210, 125, 44)
SKIN = (217, 160, 102)
SKIN_LIGHT = (238, 195, 154)
BLUE = (89, 125, 206)
BLUE_DARK = (91, 110, 225)
SKY = (95, 205, 228)
SKY_LIGHT = (203, 219, 252)
GREEN_DARK = (52, 101, 36)
GREEN = (75, 105, 47)
GREEN_MID = (106, 190, 48)
GREEN_LIGHT = (153, 229, 80)
OLIVE = (82, 75, 36)
TEAL = (50, 60, 57)
GREY_DARK = (63, 63, 116)
GREY = (105, 106, 106)
GREY_MID = (132, 126, 135)
GREY_LIGHT = (155, 173, 183)
WHITE_ISH = (238, 238, 238)   # "white" that is safe next to a white key
RED_DARK = (118, 66, 138)
RED = (172, 50, 50)
RED_BRIGHT = (217, 87, 99)
BLOOD = (140, 20, 24)
BLOOD_DARK = (90, 10, 16)
ORANGE = (223, 113, 38)
YELLOW = (251, 242, 54)
YELLOW_DARK = (143, 151, 74)
PINK = (215, 123, 186)

PALETTE = [v for k, v in sorted(globals().items()) if k.isupper() and isinstance(v, tuple) and len(v) == 3]

KEY_GREEN = (0, 255, 0)
KEY_WHITE = (255, 255, 255)
KEY_GREY = (52, 52, 52)


def rgb565(c):
    """The 16-bit pixel a colour becomes on the game's screen."""
    r, g, b = c[:3]
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def collides(c, key):
    """True when colour c would turn into the key after conversion to 565."""
    return rgb565(c) == rgb565(key)


def safe(c, key):
    """Return c, or c nudged by one 565 step so it no longer equals the key."""
    if not collides(c, key):
        return tuple(c)
    r, g, b = c
    r = r - 8 if r >= 8 else r + 8
    return (r, g, b)
