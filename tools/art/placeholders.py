"""Write a plain placeholder for every catalogue picture or sound that does not exist yet.

A placeholder has the catalogue's size and format, so the game builds and runs before the art lands.
"""
import os, sys, wave
sys.path.insert(0, os.path.dirname(__file__))
from PIL import Image, ImageDraw
from catalogue import PICTURES, SOUNDS

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets")

def picture(name, w, h, key, grid):
    """A grey picture with the key around each used cell, so frames show as boxes."""
    img = Image.new("RGB", (w, h), key or (90, 90, 110))
    d = ImageDraw.Draw(img)
    for (y, cw, ch, n) in grid:
        for f in range(n):
            d.rectangle([f * cw + 2, y + 2, f * cw + cw - 3, y + ch - 3], fill=(150, 60, 60), outline=(20, 12, 28))
    if not grid and key:
        d.rectangle([2, 2, 40, 20], fill=(150, 60, 60))
    img.save(os.path.join(ROOT, "images", name + ".png"))

def sound(name, rate, bits, secs):
    """A silent mono WAV of the catalogue's rate, depth and length."""
    with wave.open(os.path.join(ROOT, "sounds", name + ".wav"), "wb") as w:
        w.setnchannels(1); w.setsampwidth(bits // 8); w.setframerate(rate)
        silence = b"\x80" if bits == 8 else b"\x00\x00"
        w.writeframes(silence * int(rate * secs))

for n, (w, h, k, g) in PICTURES.items():
    if not os.path.exists(os.path.join(ROOT, "images", n + ".png")):
        picture(n, w, h, k, g)
for n, s in SOUNDS.items():
    if not os.path.exists(os.path.join(ROOT, "sounds", n + ".wav")):
        sound(n, *s)
