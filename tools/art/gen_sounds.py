"""Generate Brote's seven sound effects into assets/sounds/ (mono PCM WAV).

Rate, sample size and length come from the catalogue; every sound is synthesised from
noise, sines and formant-shaped buzz with fixed salts, so each run writes the same files.
Run: /usr/bin/python3 tools/art/gen_sounds.py
"""
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth as S  # noqa: E402
from catalogue import SOUNDS  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds")


def length(name):
    """Sample count of a catalogue sound (rate times seconds)."""
    rate, _, secs = SOUNDS[name]
    return int(rate * secs)


def room(x, sr, rt, wet, r, damp=2500.0):
    """Small mono room: convolve with a short decaying noise tail, cut to the input length."""
    ir = S.reverb_ir(sr, rt, r, predelay=0.008, damp=damp, n_ch=1)[0]
    m = len(x) + len(ir)
    y = np.fft.irfft(np.fft.rfft(x, m) * np.fft.rfft(ir, m), m)[:len(x)]
    return x + wet * y


def voice(sr, n, f0, v1, v2, mix, r, shift=1.0, slope=1.3, sub=0.0, fry=0.0, fry_rate=35.0,
          breath=0.25, salt=0):
    """A throat: buzzy source at pitch f0 (per sample) shaped into a vowel gliding v1 -> v2.

    sub adds a voice an octave below (a rough, doubled growl), fry chops the sound into
    creaky pulses, breath adds vowel-coloured air.
    """
    vow = S.blend_formants(v1, v2, mix)
    out = S.additive(f0, n, sr, "saw", formants=vow, fshift=shift, slope=slope)
    if sub > 0:
        out += sub * S.additive(f0 * 0.5, n, sr, "saw", formants=vow, fshift=shift, slope=slope)
    out /= np.max(np.abs(out)) + 1e-9
    if np.any(np.asarray(fry) > 0):
        fr = fry_rate * (1 + 0.3 * S.smooth_noise(n, sr, 6, S.rng(salt + 7)))
        ph = np.cumsum(fr) / sr
        pulses = (0.5 + 0.5 * np.cos(S.TAU * ph)) ** 3
        fry_arr = np.broadcast_to(np.asarray(fry, dtype=float), (n,))
        out *= (1 - fry_arr) + fry_arr * pulses * 1.6
    if breath > 0:
        tt = np.arange(n) / sr
        mixv = np.broadcast_to(np.asarray(mix, dtype=float), (n,))

        def resp(t, f):
            m = np.interp(t, tt, mixv)
            return S.formant_gain(f, S.blend_formants(v1, v2, m), shift)
        air = S.tv_filter(r.standard_normal(n), sr, resp)
        air /= np.max(np.abs(air)) + 1e-9
        out += breath * air
    return out


def curve(n, sr, points):
    """Piecewise-linear curve through (seconds, value) points, one value per sample."""
    ts, vs = zip(*points)
    return np.interp(np.arange(n) / sr, ts, vs)


def wobble(n, sr, r, rate=4.0, depth=0.05, drift=0.04):
    """Pitch multiplier with an unsteady vibrato and a slow drift, as in a failing voice."""
    vib_rate = rate * (1 + 0.3 * S.smooth_noise(n, sr, 1.5, r))
    vib = np.sin(S.TAU * np.cumsum(vib_rate) / sr)
    return (1 + depth * vib * (0.6 + 0.4 * S.smooth_noise(n, sr, 2, r))) * (1 + drift * S.smooth_noise(n, sr, 1.2, r))


def make_shot():
    """A punchy pistol shot: sharp crack, chesty thump and a short room tail (8 kHz)."""
    sr = SOUNDS["shot"][0]
    n = length("shot")
    r = S.rng(101)
    t = np.arange(n) / sr
    crack = S.highpass(r.standard_normal(n), sr, 700) * S.expdecay(n, sr, 0.007, 0.0002)
    body = S.lowpass(r.standard_normal(n), sr, 1500) * S.expdecay(n, sr, 0.022, 0.0004)
    thump = S.sweep_sine(260, 60, n, sr, 0.015) * S.expdecay(n, sr, 0.035, 0.0005)
    tail = S.lowpass(r.standard_normal(n), sr, 900) * S.expdecay(n, sr, 0.07, 0.008) * np.minimum(t / 0.015, 1)
    x = 1.0 * crack / np.max(np.abs(crack)) + 0.7 * body / np.max(np.abs(body)) + 0.8 * thump \
        + 0.3 * tail / np.max(np.abs(tail))
    x = S.soft_clip(x / np.max(np.abs(x)), 1.6)
    x = room(x, sr, 0.35, 0.12, r, damp=1800)
    return S.normalise(S.fade(x, sr, 0.0005, 0.03), -1.0)


def make_ambient_1():
    """A long zombie moan 'uuh-aaah-ooh' with a second, distant moan answering it."""
    sr = SOUNDS["ambient_1"][0]
    n = length("ambient_1")
    r = S.rng(201)
    f0 = curve(n, sr, [(0, 88), (0.5, 96), (1.2, 112), (1.9, 104), (2.6, 84), (3.25, 70)]) * wobble(n, sr, r, 4.5, 0.05)
    mix = curve(n, sr, [(0, 0.0), (0.9, 0.2), (1.5, 1.0), (3.25, 0.7)])
    fry = curve(n, sr, [(0, 0.25), (1.5, 0.35), (2.3, 0.55), (3.25, 0.8)])
    a = voice(sr, n, f0, "u", "a", mix, r, shift=0.88, sub=0.35, fry=fry, fry_rate=32, breath=0.3, salt=1)
    a *= curve(n, sr, [(0, 0), (0.12, 0), (0.55, 0.9), (1.4, 1.0), (2.4, 0.8), (3.05, 0.15), (3.25, 0)])

    f0b = curve(n, sr, [(0, 130), (1.3, 130), (1.9, 140), (2.8, 104), (3.25, 98)]) * wobble(n, sr, r, 5.5, 0.06)
    b = voice(sr, n, f0b, "o", "uh", curve(n, sr, [(0, 0), (1.6, 0), (2.8, 1)]), r, shift=0.95, sub=0.0,
              fry=0.3, fry_rate=45, breath=0.4, salt=2)
    b = S.lowpass(b, sr, 1600) * curve(n, sr, [(0, 0), (1.35, 0), (1.8, 0.45), (2.5, 0.35), (3.0, 0)])
    x = room(a + b, sr, 0.9, 0.35, r, damp=2000)
    x = S.highpass(x, sr, 50)
    return S.normalise(S.fade(x, sr, 0.01, 0.15), -1.0)


def make_ambient_2():
    """A guttural snarl 'hrrragh' followed by a wet, stuttering 'uh-uh-uhh' gurgle."""
    sr = SOUNDS["ambient_2"][0]
    n = length("ambient_2")
    r = S.rng(301)
    f0 = curve(n, sr, [(0, 74), (0.3, 86), (0.8, 80), (1.1, 70), (1.3, 118), (1.7, 104), (2.46, 78)]) \
        * wobble(n, sr, r, 6.5, 0.04, 0.05)
    mix = curve(n, sr, [(0, 0), (0.25, 0.6), (0.9, 1.0), (1.2, 0.0), (2.46, 0.4)])
    fry = curve(n, sr, [(0, 0.85), (1.0, 0.75), (1.25, 0.45), (2.46, 0.6)])
    x = voice(sr, n, f0, "a", "e", mix, r, shift=0.8, slope=1.1, sub=0.6, fry=fry, fry_rate=27,
              breath=0.55, salt=3)
    # growl swells and snaps off, then the gurgle stutters at about six pulses a second
    growl = curve(n, sr, [(0, 0), (0.06, 0.5), (0.35, 1.0), (0.85, 0.9), (1.05, 0.0), (2.46, 0)])
    t = np.arange(n) / sr
    stut_rate = curve(n, sr, [(0, 6.0), (2.46, 4.2)])
    stut = (0.5 + 0.5 * np.cos(S.TAU * np.cumsum(stut_rate) / sr)) ** 1.5
    gurgle = curve(n, sr, [(0, 0), (1.15, 0), (1.3, 0.8), (1.9, 0.7), (2.35, 0.0), (2.46, 0)]) * (0.25 + 0.75 * stut)
    x *= growl + gurgle
    bubbles = S.bandpass(r.standard_normal(n), sr, 250, 900) * (r.random(n) < 0.002)
    bubbles = S.lowpass(np.convolve(bubbles, np.hanning(60), "same"), sr, 1200)
    x += 0.5 * bubbles / (np.max(np.abs(bubbles)) + 1e-9) * gurgle * (t > 1.2)
    x = S.soft_clip(x / np.max(np.abs(x)), 1.8)
    x = room(x, sr, 0.7, 0.3, r, damp=1800)
    x = S.highpass(x, sr, 55)
    return S.normalise(S.fade(x, sr, 0.005, 0.1), -1.0)


def make_human_hit():
    """Body hit by a car: a dull thud, a slap of impact and a cut-off cry 'uhh!'."""
    sr = SOUNDS["human_hit"][0]
    n = length("human_hit")
    r = S.rng(401)
    t = np.arange(n) / sr
    thud = S.sweep_sine(150, 55, n, sr, 0.025) * S.expdecay(n, sr, 0.04, 0.0008)
    slap = S.bandpass(r.standard_normal(n), sr, 500, 4000) * S.expdecay(n, sr, 0.012, 0.0003)
    knock = S.lowpass(r.standard_normal(n), sr, 400) * S.expdecay(n, sr, 0.04, 0.001)
    f0 = curve(n, sr, [(0, 330), (0.05, 360), (0.21, 230)]) * wobble(n, sr, r, 9, 0.02, 0.01)
    cry = voice(sr, n, f0, "ae", "uh", curve(n, sr, [(0, 0), (0.21, 1)]), r, shift=1.0, slope=1.2,
                fry=0.15, fry_rate=60, breath=0.35, salt=4)
    cry *= curve(n, sr, [(0, 0), (0.025, 0), (0.05, 0.9), (0.12, 0.75), (0.2, 0.1), (0.21, 0)])
    x = 1.0 * thud + 0.6 * slap + 0.5 * knock + 0.5 * cry / np.max(np.abs(cry))
    x = S.soft_clip(x / np.max(np.abs(x)), 1.3)
    x = room(x, sr, 0.3, 0.12, r)
    return S.normalise(S.fade(x, sr, 0.0005, 0.02), -1.0)


def make_explosion():
    """Rocket blast: a crack, a deep boom, a roar that darkens, then rumble and falling debris."""
    sr = SOUNDS["explosion"][0]
    n = length("explosion")
    r = S.rng(501)
    t = np.arange(n) / sr
    crack = S.highpass(r.standard_normal(n), sr, 1200) * S.expdecay(n, sr, 0.015, 0.0003)
    boom = S.sweep_sine(95, 32, n, sr, 0.12) * S.expdecay(n, sr, 0.45, 0.003)

    def darkening(tt, f):
        fc = 180 + 4200 * np.exp(-tt / 0.18)
        return 1.0 / np.sqrt(1 + (f / fc) ** 4)
    roar = S.tv_filter(r.standard_normal(n), sr, darkening) * S.expdecay(n, sr, 0.5, 0.004)
    flutter = 0.6 + 0.4 * S.smooth_noise(n, sr, 14, r)
    rumble = S.lowpass(r.standard_normal(n), sr, 160, 3) * S.expdecay(n, sr, 0.9, 0.05) * flutter
    rumble /= np.max(np.abs(rumble))
    debris = np.zeros(n)
    for _ in range(40):
        at = int(sr * (0.25 + 1.2 * r.random() ** 1.5))
        m = int(sr * 0.03)
        if at + m < n:
            g = 0.5 * np.exp(-(at / sr - 0.25) / 0.5) * r.uniform(0.3, 1)
            debris[at:at + m] += g * S.bandpass(r.standard_normal(m), sr, 900, 5000) * S.expdecay(m, sr, 0.006)
    x = 0.7 * crack + 1.2 * boom + 1.0 * roar / np.max(np.abs(roar)) + 0.55 * rumble + debris
    x = S.soft_clip(x, 2.0)
    x = room(x, sr, 1.4, 0.25, r, damp=1200)
    x = S.highpass(x, sr, 25)
    x *= np.minimum(1.0, (t[-1] - t) / 0.6 + 0.0) ** 0.5
    return S.normalise(S.fade(x, sr, 0.0005, 0.05), -1.0)


def make_boss_shot():
    """Boss energy blast: a warbling zap diving down in pitch over a thump, with an echo."""
    sr = SOUNDS["boss_shot"][0]
    n = length("boss_shot")
    r = S.rng(601)
    t = np.arange(n) / sr
    f = (110 + 1500 * np.exp(-t / 0.1)) * (1 + 0.07 * np.sin(S.TAU * 38 * t))
    cut = 600 + 6000 * np.exp(-t / 0.08)
    zap = S.additive(f, n, sr, "square", cutoff=cut, q=2.5)
    zap2 = S.additive(f * 1.504, n, sr, "saw", cutoff=cut, q=1.5)
    ring = S.highpass(r.standard_normal(n), sr, 2000) * np.sin(S.TAU * np.cumsum(f * 2.1) / sr)
    thump = S.sweep_sine(240, 45, n, sr, 0.03) * S.expdecay(n, sr, 0.08, 0.001)
    env = S.expdecay(n, sr, 0.13, 0.003)
    x = (zap / np.max(np.abs(zap)) + 0.5 * zap2 / np.max(np.abs(zap2))) * env \
        + 0.35 * ring * S.expdecay(n, sr, 0.05, 0.001) + 0.7 * thump
    d = int(0.11 * sr)
    echo = np.zeros(n)
    echo[d:] = x[:-d]
    echo2 = np.zeros(n)
    echo2[2 * d:] = x[:-2 * d]
    x = x + 0.35 * S.lowpass(echo, sr, 2500) + 0.15 * S.lowpass(echo2, sr, 1800)
    x = S.soft_clip(x / np.max(np.abs(x)), 1.4)
    return S.normalise(S.fade(x, sr, 0.001, 0.06), -1.0)


def make_boss_death():
    """The boss's death roar: a doubled, rasping throat falling from a howl to a rattle."""
    sr = SOUNDS["boss_death"][0]
    n = length("boss_death")
    r = S.rng(701)
    t = np.arange(n) / sr
    f0 = (42 + 120 * np.exp(-t / 0.45)) * wobble(n, sr, r, 7, 0.03, 0.03)
    mix = curve(n, sr, [(0, 0), (0.5, 0.6), (1.15, 1.0)])
    fry = curve(n, sr, [(0, 0.3), (0.5, 0.5), (1.15, 0.9)])
    a = voice(sr, n, f0, "a", "o", mix, r, shift=0.72, slope=1.0, sub=0.7, fry=fry, fry_rate=30,
              breath=0.5, salt=5)
    b = voice(sr, n, f0 * 1.07, "ae", "u", mix, r, shift=0.65, slope=1.1, sub=0.4, fry=fry, fry_rate=23,
              breath=0.4, salt=6)
    rumble = S.lowpass(r.standard_normal(n), sr, 140, 3)
    rumble /= np.max(np.abs(rumble))
    x = a + 0.7 * b + 0.5 * rumble * S.expdecay(n, sr, 0.6, 0.05)
    x *= curve(n, sr, [(0, 0), (0.04, 0.8), (0.15, 1.0), (0.7, 0.85), (1.05, 0.25), (1.15, 0)])
    x = S.soft_clip(x / np.max(np.abs(x)), 2.6)
    x = room(x, sr, 0.9, 0.3, r, damp=1500)
    x = S.highpass(x, sr, 30)
    return S.normalise(S.fade(x, sr, 0.002, 0.05), -1.0)


MAKERS = {
    "shot": make_shot,
    "ambient_1": make_ambient_1,
    "ambient_2": make_ambient_2,
    "human_hit": make_human_hit,
    "explosion": make_explosion,
    "boss_shot": make_boss_shot,
    "boss_death": make_boss_death,
}


def main():
    """Render every sound in the catalogue and write it in the catalogue's format."""
    for name, make in MAKERS.items():
        rate, bits, _ = SOUNDS[name]
        x = make()
        assert len(x) == length(name), name
        S.write_wav(os.path.join(OUT, name + ".wav"), x, rate, bits)
        print("%-11s %5d Hz %2d-bit %6d samples" % (name, rate, bits, len(x)))


if __name__ == "__main__":
    main()
