"""Generate Brote's three music loops into assets/musica/ (Ogg Vorbis, 22050 Hz stereo).

A small sequencer places synthesised instruments and drums on a grid of sixteenth notes.
Each track renders a whole number of bars; what rings past the last bar is folded back onto
the start and every bus effect is circular, so the file loops without a seam.
Run: /usr/bin/python3 tools/art/gen_music.py [10|38|14 ...]
"""
import os
import subprocess
import sys
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import synth as S  # noqa: E402

SR = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "musica")
TAIL = 7.0  # seconds rendered past the loop end, then folded onto the start

# ---------------------------------------------------------------- sequencer


def new_song(bpm, bars, salt):
    """An empty song: loop length, sixteenth-note grid and its mixing buses."""
    step = SR * 60.0 / bpm / 4.0
    loop = int(round(bars * 16 * step))
    return {"bpm": bpm, "bars": bars, "step": step, "loop": loop, "size": loop + int(TAIL * SR),
            "buses": {}, "rng": S.rng(salt)}


def pos(song, bar, step=0.0):
    """Sample index of a sixteenth-note position."""
    return int(round((bar * 16 + step) * song["step"]))


def bus(song, name):
    """A stereo mixing bus, created on first use."""
    if name not in song["buses"]:
        song["buses"][name] = np.zeros((2, song["size"]))
    return song["buses"][name]


def put(song, sig, start, gain=1.0, pan=0.0, rev=0.0, dly=0.0, to="main"):
    """Mix a mono or stereo sound in at a sample position, with reverb and echo sends."""
    sig = np.asarray(sig, dtype=float)
    if sig.ndim == 1:
        a = (pan + 1) * np.pi / 4
        sig = np.array([np.cos(a) * sig, np.sin(a) * sig]) * np.sqrt(2)
    start = max(0, start)
    end = min(song["size"], start + sig.shape[1])
    if end <= start:
        return
    part = sig[:, :end - start] * gain
    bus(song, to)[:, start:end] += part
    if rev:
        bus(song, "rev")[:, start:end] += rev * part
    if dly:
        bus(song, "dly")[:, start:end] += dly * part


def parse(text):
    """Notes of a line: one token per sixteenth unless '*n' gives the length.

    'D5*4' is a note, 'C3+G3' a chord, '.' a rest, '-' holds the last note; a trailing '!'
    accents a note and '~' softens it; '|' is a bar line for the reader only.
    """
    notes, step = [], 0
    for tok in text.split():
        if tok == "|":
            continue
        name, _, count = tok.partition("*")
        count = int(count) if count else 1
        vel = 0.8
        if name.endswith("!"):
            name, vel = name[:-1], 1.0
        elif name.endswith("~"):
            name, vel = name[:-1], 0.5
        if name == "-":
            notes[-1][1] += count
        elif name != ".":
            notes.append([step, count, [S.note(x) for x in name.split("+")], vel])
        step += count
    return notes


def play(song, bar, text, inst, gain=1.0, pan=0.0, rev=0.0, dly=0.0, to="main", shift=0, late=0, **kw):
    """Play a line of notes from a bar on with an instrument; each instrument knows the previous pitch.

    shift transposes in semitones; late delays the whole line by that many samples.
    """
    prev = None
    for step, length, midis, vel in parse(text):
        start = pos(song, bar, step) + late
        n = pos(song, bar, step + length) - start
        for m in midis:
            f = float(S.hz(m + shift))
            put(song, inst(f, n, vel, prev=prev, step=song["step"], **kw), start, gain, pan, rev, dly, to)
        prev = float(S.hz(midis[-1] + shift))


def runs(items):
    """(first index, count, value) for each run of equal neighbours, so held chords are not re-struck."""
    out = []
    for i, v in enumerate(items):
        if out and out[-1][2] == v:
            out[-1][1] += 1
        else:
            out.append([i, 1, v])
    return out


def beat(song, bar, kit, pattern, swing=0.0):
    """One bar of drums: pattern maps a kit piece to 16 characters (X x o g = loud to ghost, . = none)."""
    r = song["rng"]
    levels = {"X": 1.25, "x": 1.0, "o": 0.6, "g": 0.35}
    for name, hits in pattern.items():
        takes, gain, pan, rev, jitter = kit[name]
        for i, ch in enumerate(hits):
            if ch in levels:
                late = swing * song["step"] if i % 2 else 0.0
                at = pos(song, bar, i) + int(late + r.uniform(-jitter, jitter) * SR)
                take = takes[r.integers(len(takes))]
                put(song, take, at, gain * levels[ch] * r.uniform(0.92, 1.0), pan, rev)


# ---------------------------------------------------------------- instruments


def _t(m):
    return np.arange(m) / SR


def inst_bass(f, n, vel, cut=380.0, env=1600.0, q=1.3, dec=0.12, rel=0.05, sub=0.7, **_):
    """Analogue-style bass: saw through a plucked resonant filter, with a sine sub-octave body."""
    m = n + int(rel * SR)
    t = _t(m)
    x = S.additive(f, m, SR, "saw", cutoff=cut + env * vel * np.exp(-t / dec), q=q, max_harm=50)
    x += sub * np.sin(S.TAU * f * t)
    return x * S.adsr(n, SR, 0.003, 0.25, 0.8, rel) * vel


def inst_pad(f, n, vel, cut=1300.0, att=0.6, rel=1.4, det=9.0, voices=3, shape="saw", salt=0, **_):
    """Wide detuned pad with a slowly breathing filter."""
    m = n + int(rel * SR)
    t = _t(m)
    r = S.rng(int(f * 10) + salt)
    out = np.zeros((2, m))
    for i, d in enumerate(np.linspace(-det, det, voices)):
        fr = f * 2 ** (d / 1200.0) * (1 + 0.0015 * np.sin(S.TAU * 0.23 * t + i))
        c = cut * (1 + 0.35 * np.sin(S.TAU * 0.11 * t + 2 * i))
        x = S.additive(fr, m, SR, shape, cutoff=c, q=0.9, max_harm=36, rand_phase=r)
        p = (np.linspace(-0.7, 0.7, voices)[i] + 1) * np.pi / 4
        out += np.array([np.cos(p) * x, np.sin(p) * x])
    return out * S.adsr(n, SR, att, 1.0, 1.0, rel) * vel / voices


def inst_ghost(f, n, vel, prev=None, glide=0.07, rel=0.5, **_):
    """Eerie theremin-like lead: sliding sine and triangle with a late, wide vibrato."""
    m = n + int(rel * SR)
    t = _t(m)
    fr = np.full(m, f)
    if prev:
        fr = f * (prev / f) ** np.exp(-t / glide)
    vib = 1 + 0.012 * np.minimum(t / 0.5, 1) * np.sin(S.TAU * 5.2 * t)
    x = S.additive(fr * vib, m, SR, "tri") + 0.6 * S.additive(fr * vib * 1.003, m, SR, "sine")
    x *= 1 + 0.15 * np.sin(S.TAU * 3.1 * t)
    return x * S.adsr(n, SR, 0.08, 0.4, 0.8, rel) * vel


def inst_bell(f, n, vel, decay=1.6, ratio=3.5, index=2.2, **_):
    """FM bell (music box when bright and short, church bell when low and long)."""
    m = int(decay * 3.5 * SR)
    t = _t(m)
    x = S.fm(f, m, SR, ratio, index * np.exp(-t / (decay * 0.3)))
    x += 0.4 * S.fm(f * 2.001, m, SR, 1.0, 0.6 * np.exp(-t / (decay * 0.2)))
    return S.fade(x * S.expdecay(m, SR, decay, 0.001) * vel, SR, 0.0005, 0.05)


def inst_pluck(f, n, vel, decay=0.25, bright=3200.0, **_):
    """Short synth pluck for arpeggios."""
    m = int(decay * 4 * SR)
    t = _t(m)
    x = S.additive(f, m, SR, "pulse25", cutoff=300 + bright * vel * np.exp(-t / 0.07), q=1.8, max_harm=40)
    return S.fade(x * S.expdecay(m, SR, decay, 0.001) * vel, SR, 0.0005, 0.02)


def inst_lead(f, n, vel, prev=None, rel=0.15, cut=2600.0, **_):
    """Bright square/saw synth lead with a quick slide and delayed vibrato."""
    m = n + int(rel * SR)
    t = _t(m)
    fr = np.full(m, f)
    if prev:
        fr = f * (prev / f) ** np.exp(-t / 0.02)
    fr = fr * (1 + 0.006 * np.minimum(np.maximum(t - 0.2, 0) / 0.2, 1) * np.sin(S.TAU * 5.8 * t))
    x = S.additive(fr, m, SR, "square", cutoff=cut, q=1.1, max_harm=40)
    x += 0.6 * S.additive(fr * 1.004, m, SR, "saw", cutoff=cut, q=1.1, max_harm=40)
    return x * S.adsr(n, SR, 0.006, 0.3, 0.7, rel) * vel


def inst_choir(f, n, vel, vowel="a", att=0.5, rel=1.2, voices=3, **_):
    """Wordless choir: detuned buzzy voices shaped into a vowel, with vibrato."""
    m = n + int(rel * SR)
    t = _t(m)
    out = np.zeros((2, m))
    for i, d in enumerate(np.linspace(-12, 12, voices)):
        vib = 1 + 0.004 * np.sin(S.TAU * (4.8 + 0.4 * i) * t + i)
        x = S.additive(f * 2 ** (d / 1200.0) * vib, m, SR, "saw", formants=S.VOWELS[vowel],
                       fshift=1.0, max_harm=60, slope=1.2)
        p = (np.linspace(-0.6, 0.6, voices)[i] + 1) * np.pi / 4
        out += np.array([np.cos(p) * x, np.sin(p) * x])
    return out * S.adsr(n, SR, att, 1.0, 1.0, rel) * vel / voices


def inst_brass(f, n, vel, rel=0.25, **_):
    """Brass section: two saws whose filter opens with a swell, then a slow vibrato."""
    m = n + int(rel * SR)
    t = _t(m)
    cut = 300 + 2400 * vel * (1 - np.exp(-t / 0.07)) * (0.6 + 0.4 * np.exp(-t / 0.8))
    vib = 1 + 0.005 * np.minimum(np.maximum(t - 0.3, 0) / 0.3, 1) * np.sin(S.TAU * 5.5 * t)
    x = S.additive(f * vib, m, SR, "saw", cutoff=cut, q=0.9, max_harm=60)
    x += S.additive(f * vib * 1.005, m, SR, "saw", cutoff=cut, q=0.9, max_harm=60)
    return x * S.adsr(n, SR, 0.03, 0.4, 0.85, rel) * vel


def inst_guitar(f, n, vel, step=0.0, **_):
    """One string of a power chord, fed clean to the distortion bus; one sixteenth or less is palm-muted."""
    muted = n <= step * 1.01
    m = n + int(0.04 * SR)
    t = _t(m)
    cut = 700.0 if muted else 2600.0 * (0.5 + 0.5 * np.exp(-t / 0.5))
    x = S.additive(f, m, SR, "saw", cutoff=cut, q=0.8, max_harm=50)
    x += S.additive(f * 1.003, m, SR, "saw", cutoff=cut, q=0.8, max_harm=50)
    env = S.expdecay(m, SR, 0.06 if muted else 1.2, 0.002)
    env *= S.adsr(n, SR, 0.001, 1.0, 1.0, 0.04)
    return x * env * vel


def inst_grind(f, n, vel, **_):
    """Heavy bass string for the distortion bus: saw plus square an octave down."""
    m = n + int(0.05 * SR)
    t = _t(m)
    x = S.additive(f, m, SR, "saw", cutoff=900 + 1500 * np.exp(-t / 0.1), q=1.0, max_harm=60)
    x += 0.8 * S.additive(f / 2, m, SR, "square", cutoff=500, q=0.8, max_harm=60)
    return x * S.adsr(n, SR, 0.002, 0.5, 0.7, 0.05) * vel


def inst_sub(f, n, vel, rel=0.1, **_):
    """Clean sine sub-bass under a distorted part."""
    m = n + int(rel * SR)
    return np.sin(S.TAU * f * _t(m)) * S.adsr(n, SR, 0.005, 0.4, 0.8, rel) * vel


def swell(sr, secs, r, lo=400.0, hi=6000.0):
    """Noise riser: a filtered wash that grows and brightens into the next downbeat."""
    n = int(secs * sr)

    def resp(t, f):
        fc = lo + (hi - lo) * (t / secs) ** 2
        return 1.0 / np.sqrt(1 + (f / fc) ** 4)
    x = S.tv_filter(r.standard_normal(n), sr, resp)
    return x / np.max(np.abs(x)) * np.linspace(0, 1, n) ** 2.5


def wind(sr, secs, r):
    """Low howling wind: band-limited noise with a drifting resonance."""
    n = int(secs * sr)
    centre = 500 + 250 * S.smooth_noise(n, sr, 0.7, r)
    t_c = np.arange(n) / sr

    def resp(t, f):
        c = np.interp(t, t_c, centre)
        return 0.15 + 1.0 / np.sqrt(1 + ((f - c) / 120.0) ** 2)
    x = S.lowpass(S.tv_filter(r.standard_normal(n), sr, resp), sr, 2500)
    x *= 0.6 + 0.4 * S.smooth_noise(n, sr, 0.5, r)
    return S.fade(x / np.max(np.abs(x)), sr, secs * 0.3, secs * 0.3)


# ---------------------------------------------------------------- mixing


def finish(song, rt60, echo_secs, echo_fb=0.4, rev_gain=0.5, dly_gain=0.5, dist=None):
    """Fold the tail onto the start, run the circular bus effects and master the loop."""
    loop = song["loop"]
    folded = {}
    for name, b in song["buses"].items():
        x = b[:, :loop].copy()
        tail = b[:, loop:]
        while tail.shape[1] > 0:
            k = min(loop, tail.shape[1])
            x[:, :k] += tail[:, :k]
            tail = tail[:, k:]
        folded[name] = x
    zero = np.zeros((2, loop))
    mix = folded.get("main", zero).copy()
    for name, (drive, lo, hi, gain, rev) in (dist or {}).items():
        if name in folded:
            d = S.soft_clip(folded[name] * drive, 1.0)
            d = S.bandpass(d, SR, lo, hi, 3)
            d = S.peaking(d, SR, 900, -3.0, 1.5)
            mix += gain * d
            folded["rev"] = folded.get("rev", zero) + rev * gain * d
    if "dly" in folded:
        echoes = S.delay_circular(folded["dly"], SR, echo_secs, echo_fb, 6)
        mix += dly_gain * echoes
        folded["rev"] = folded.get("rev", zero) + 0.3 * echoes
    if "rev" in folded:
        ir = S.reverb_ir(SR, rt60, S.rng(99), predelay=0.025, damp=2800)
        mix += rev_gain * S.conv_circular(S.highpass(folded["rev"], SR, 120), ir)
    mix = S.highpass(mix, SR, 28, 2)
    mix = mix / np.percentile(np.abs(mix), 99.95)
    knee = 0.85
    over = np.abs(mix) > knee
    mix[over] = np.sign(mix[over]) * (knee + (1 - knee) * np.tanh((np.abs(mix[over]) - knee) / (1 - knee)))
    return S.normalise(mix, -1.5)


def report(song, name):
    """Print the level of every bus so the balance can be checked by numbers."""
    levels = ", ".join("%s %.1f dB" % (k, 20 * np.log10(np.sqrt(np.mean(v ** 2)) + 1e-9))
                       for k, v in sorted(song["buses"].items()))
    print("%s: %d bars, %.2f s; %s" % (name, song["bars"], song["loop"] / SR, levels))


# ---------------------------------------------------------------- 10: on foot


def song_on_foot():
    """Dark horror pulse in D minor, 100 BPM: drone intro, A, B, breakdown, A', turnaround."""
    song = new_song(100, 32, 10)
    r = song["rng"]
    kit = {
        "kick": ([S.lowpass(S.kick(SR, 120, 42, 0.04, 0.35, 0.15, 1.3, S.rng(11)), SR, 900)], 1.2, 0.0, 0.15, 0.0),
        "heart": ([S.lowpass(S.kick(SR, 90, 38, 0.05, 0.25, 0.0, 1.0, S.rng(12)), SR, 400)], 0.8, 0.0, 0.1, 0.0),
        "snare": ([S.snare(SR, 170, 0.22, 0.9, S.rng(13 + i), 5000) for i in range(3)], 0.55, 0.05, 0.9, 0.002),
        "rim": ([S.highpass(S.snare(SR, 420, 0.03, 0.3, S.rng(14)), SR, 600)], 0.6, 0.35, 0.5, 0.003),
        "hat": ([S.hat(SR, 0.03, S.rng(15 + i)) for i in range(4)], 0.6, -0.3, 0.2, 0.004),
        "ohat": ([S.hat(SR, 0.25, S.rng(19))], 0.4, -0.3, 0.3, 0.0),
        "tom": ([S.tom(SR, 95, 0.4, S.rng(20))], 0.6, 0.3, 0.5, 0.002),
        "tomhi": ([S.tom(SR, 140, 0.3, S.rng(21))], 0.5, -0.3, 0.5, 0.002),
        "boom": ([S.taiko(SR, 45, 1.2, S.rng(22))], 0.9, 0.0, 0.8, 0.0),
    }
    chords = {"Dm": ("D2", "D3+F3+A3"), "Bb": ("Bb1", "D3+F3+Bb3"), "Gm": ("G1", "D3+G3+Bb3"),
              "Eb": ("Eb2", "Eb3+G3+Bb3"), "A": ("A1", "C#3+E3+A3"), "C": ("C2", "C3+E3+G3"),
              "Dx": ("D2", "D3+Eb3+A3")}
    prog_a = ["Dm", "Dm", "Bb", "Bb", "Gm", "Eb", "Dm", "A"]
    prog_b = ["Gm", "Eb", "Bb", "A", "Gm", "Eb", "C", "A"]
    sections = ["intro"] * 4 + ["a"] * 8 + ["b"] * 8 + ["down"] * 4 + ["a2"] * 8
    harmony = ["Dm", "Dm", "Dm", "Dx"] + prog_a + prog_b + ["Dm", "Dx", "Bb", "A"] + prog_a

    quiet_bars = [sec in ("intro", "down") for sec in sections]
    for bar, count, (ch, quiet) in runs(list(zip(harmony, quiet_bars))):
        play(song, bar, chords[ch][1] + "*%d" % (16 * count), inst_pad, 0.28 if quiet else 0.22, rev=0.5,
             cut=700 if quiet else 1100)
    for bar, (sec, ch) in enumerate(zip(sections, harmony)):
        root, pad = chords[ch]
        quiet = sec in ("intro", "down")
        if quiet:
            play(song, bar, root + "*16", inst_bass, 0.35, cut=150, env=200, dec=0.5, sub=0.9)
            beat(song, bar, kit, {"heart": "x..o............" if bar % 2 == 0 else "x..o........g..."})
        elif sec in ("a", "a2"):
            play(song, bar, " ".join([root + "!*2"] + [root + "*2"] * 7), inst_bass, 0.4,
                 cut=260 + 60 * (bar % 4), env=1100)
            pat = {"kick": "x.........x.....", "snare": "........x.......", "hat": "..o...o...o...o.",
                   "rim": "....g.......g..g" if sec == "a2" else "................"}
            if sec == "a2":
                pat["hat"] = "g.o.g.o.g.o.g.og"
            beat(song, bar, kit, pat)
        else:
            acc = {0, 3, 6, 8, 11, 14}
            line = " ".join(root + ("!" if i in acc else "~") for i in range(16))
            play(song, bar, line, inst_bass, 0.42, cut=300, env=1400, dec=0.08)
            beat(song, bar, kit, {"kick": "x.....x...x.....", "snare": "....x.......x...",
                                  "hat": "o.g.o.g.o.g.o.g.", "ohat": "..............o."})

    # a deep hit on the first downbeat and a riser into it, so the loop lands where it starts
    beat(song, 0, kit, {"boom": "x..............."})
    beat(song, 20, kit, {"boom": "x..............."})
    put(song, swell(SR, 2.4, r, 300, 4000), pos(song, 31), 0.12, 0.0, 0.5)
    put(song, swell(SR, 2.4, r, 300, 4000), pos(song, 23), 0.12, 0.0, 0.5)
    put(song, wind(SR, 10.0, r), pos(song, 0), 0.10, -0.4, 0.3)
    put(song, wind(SR, 10.0, r), pos(song, 20), 0.10, 0.4, 0.3)
    # fills closing the sections
    beat(song, 11, kit, {"tomhi": "............x...", "tom": "..............x."})
    beat(song, 19, kit, {"tomhi": "........x.x.....", "tom": "............x.x.", "snare": "..............xx"})
    beat(song, 31, kit, {"tomhi": "........x..x....", "tom": "............x..x", "snare": "......o.......xX"})

    # music box in the intro and the breakdown
    box = ["D5*2 F5*2 A5*2 C#6*2 D6*2 A5*2 F5*2 E5*2", "D5*2 F5*2 A5*2 C#6*2 D6*4 C#6*4",
           "D5*2 F5*2 Bb5*2 D6*2 C#6*2 A5*2 F5*2 E5*2", "D5*2 Eb5*2 A5*2 C#6*2 D6*2 Eb6*2 A5*4"]
    for i in range(4):
        play(song, i, box[i], inst_bell, 0.16, pan=0.3, rev=0.6, dly=0.35, decay=1.0, ratio=5.0, index=1.2)
    for i, b in enumerate([0, 2, 3, 3]):
        play(song, 20 + i, box[b], inst_bell, 0.16, pan=-0.3, rev=0.6, dly=0.35, decay=1.0, ratio=5.0,
             index=1.2)

    # the eerie lead: A theme, B theme, then the A theme an octave higher with bells
    lead_a = ("D5*8 F5*4 E5*4 | D5*12 A4*4 | Bb4*8 A4*4 G4*4 | F4*12 .*4 | "
              "G4*8 Bb4*4 D5*4 | Eb5*12 D5*4 | F5*8 E5*4 D5*4 | C#5*16")
    lead_b = ("G5*8 F5*4 Eb5*4 | G5*16 | F5*8 D5*8 | E5*8 C#5*8 | "
              "Bb5*8 A5*4 G5*4 | G5*12 Bb5*4 | G5*8 E5*8 | A5*12 .*4")
    play(song, 4, lead_a, inst_ghost, 0.3, pan=-0.1, rev=0.6, dly=0.4)
    play(song, 12, lead_b, inst_ghost, 0.27, pan=0.1, rev=0.6, dly=0.4)
    play(song, 24, lead_a, inst_ghost, 0.24, pan=-0.1, rev=0.6, dly=0.4, shift=12)
    play(song, 24, lead_a, inst_bell, 0.08, pan=0.4, rev=0.5, decay=0.9, ratio=3.5, index=1.5)
    # trembling high strings over B
    for bar in range(12, 20):
        trem = " ".join(["A5~"] * 16 if bar % 4 < 2 else ["Bb5~"] * 16)
        play(song, bar, trem, inst_pad, 0.05, pan=0.5, rev=0.6, att=0.01, rel=0.1, cut=2500, voices=2)
    report(song, "10")
    return finish(song, 3.2, 0.45, 0.45, rev_gain=0.55, dly_gain=0.45)


# ---------------------------------------------------------------- 38: driving


def song_driving():
    """Driving rock in E minor, 150 BPM: intro, riff A, A with lead, chorus, bridge, A, chorus."""
    song = new_song(150, 48, 38)
    r = song["rng"]
    kit = {
        "kick": ([S.kick(SR, 190, 52, 0.025, 0.2, 0.6, 1.8, S.rng(31 + i)) for i in range(2)], 0.9, 0.0, 0.05, 0.0),
        "snare": ([S.snare(SR, 200, 0.14, 1.0, S.rng(33 + i), 8000) for i in range(3)], 0.7, 0.05, 0.35, 0.002),
        "hat": ([S.hat(SR, 0.035, S.rng(36 + i)) for i in range(4)], 0.5, -0.35, 0.1, 0.003),
        "ohat": ([S.hat(SR, 0.18, S.rng(40 + i)) for i in range(2)], 0.28, -0.35, 0.15, 0.002),
        "ride": ([S.hat(SR, 0.3, S.rng(42 + i)) * 0.7 for i in range(2)], 0.25, 0.4, 0.15, 0.003),
        "crash": ([S.cymbal(SR, 1.3, S.rng(44 + i)) for i in range(2)], 0.35, 0.3, 0.3, 0.0),
        "tomhi": ([S.tom(SR, 190, 0.22, S.rng(46))], 0.6, -0.3, 0.3, 0.002),
        "tommid": ([S.tom(SR, 140, 0.25, S.rng(47))], 0.6, 0.0, 0.3, 0.002),
        "tomlo": ([S.tom(SR, 95, 0.3, S.rng(48))], 0.65, 0.3, 0.3, 0.002),
    }
    rock = {"kick": "x.....x.x.x.....", "snare": "....x.......x...", "hat": "x.o.x.o.x.o.x.o."}
    chorus_beat = {"kick": "x.x...x.x.x...x.", "snare": "....x.......x...", "ride": "x.x.x.x.x.x.x.x."}
    fill = {"snare": "x.x.xxxx", "tomhi": "........x.x.....", "tommid": "..........x.x...",
            "tomlo": "............x.xx", "kick": "x.....x.x.....x."}
    fill = {k: (v + "." * 16)[:16] for k, v in fill.items()}

    # bass lines per chord (root names) and guitar power chords
    power = {"E": "E2+B2+E3", "C": "C3+G3+C4", "D": "D3+A3+D4", "G": "G2+D3+G3", "A": "A2+E3+A3",
             "B": "B2+F#3+B3", "F#": "F#2+C#3+F#3"}
    bass_root = {"E": "E2", "C": "C2", "D": "D2", "G": "G1", "A": "A1", "B": "B1"}
    riff_e = "{E}!*1 {E} {E} . {E} {E} {G}!*2 {E} {E} {E} . {E} {E} {D}!*2"
    riff_other = "{X}!*3 {X} . {X}!*2 {X} {X} . {X}!*3 {X} {X} {X}"

    def guitar(bar, ch, style):
        if style == "riff" and ch == "E":
            text = riff_e.format(E=power["E"], G=power["G"], D=power["D"])
        elif style == "riff":
            text = riff_other.format(X=power[ch])
        elif style == "open":
            text = " ".join([power[ch] + "!*2"] + [power[ch] + "*2"] * 7)
        else:
            text = power[ch] + "*16"
        # two takes panned apart, the second a touch late, like a double-tracked guitar
        for side, late in ((-0.8, 0), (0.8, int(0.008 * SR))):
            play(song, bar, text, inst_guitar, 0.5, pan=side, to="gtr", late=late)

    def bass(bar, ch, style):
        root = bass_root[ch]
        if style == "eighths":
            text = " ".join([root + "!*2"] + [root + "*2"] * 7)
        elif style == "gallop":
            text = " ".join([root + "!*2", root, root] * 4)
        elif style == "riff" and ch == "E":
            text = "E2!*2 E2 E2 E2*2 G2!*2 E2*2 E2 E2 E2*2 D2!*2"
        else:
            text = root + "!*16"
        play(song, bar, text, inst_bass, 0.5, cut=350, env=1800, dec=0.09, sub=0.6)

    prog_a = ["E", "E", "C", "D"] * 2
    prog_b = ["C", "D", "E", "E", "C", "D", "B", "B"]
    plan = ([("intro", "E")] * 4 + [("a", c) for c in prog_a] + [("a2", c) for c in prog_a]
            + [("b", c) for c in prog_b] + [("bridge", c) for c in ["A", "C", "D", "D"]]
            + [("a3", c) for c in prog_a] + [("b2", c) for c in prog_b])
    for bar, (sec, ch) in enumerate(plan):
        if sec == "intro":
            pat = {"kick": "x...x...x...x...", "hat": "..x...x...x...x." if bar < 2 else "x.o.x.o.x.o.x.o."}
            if bar >= 2:
                pat["snare"] = "....x.......x..." if bar == 2 else "....x...x.x.xxxx"
            beat(song, bar, kit, pat)
            play(song, bar, " ".join(["E2~*2"] * 8), inst_bass, 0.45, cut=250, env=900, dec=0.05, sub=0.6)
            if bar == 0:
                pat["crash"] = "x..............."
            if bar == 3:
                put(song, swell(SR, 1.6, r, 500, 7000), pos(song, 3), 0.1, 0.0, 0.2)
            continue
        if sec in ("a", "a2", "a3"):
            guitar(bar, ch, "riff")
            bass(bar, ch, "riff" if ch == "E" else "eighths")
            pat = dict(rock)
        elif sec in ("b", "b2"):
            guitar(bar, ch, "open")
            bass(bar, ch, "gallop")
            pat = dict(chorus_beat)
        else:
            guitar(bar, ch, "hold")
            bass(bar, ch, "hold")
            pat = {"kick": "x.........x.....", "snare": "........x.......", "hat": "x.x.x.x.x.x.x.x."}
            if bar == 31:
                pat = {"kick": "x...x...x...x...", "snare": "x.x.x.x.xxxxXXXX", "hat": "x.x.x.x........."}
        first = bar in (4, 12, 20, 28, 32, 40) or (sec in ("b", "b2") and bar % 2 == 0)
        if first:
            pat["crash"] = "x..............."
            pat["kick"] = "x" + pat["kick"][1:]
        if (sec in ("a", "a2", "a3") and bar % 8 == 3) or bar in (19, 39, 47):
            pat = dict(fill)
        beat(song, bar, kit, pat)

    # bridge arpeggios
    arps = {"A": "A3 C4 E4 A4", "C": "C4 E4 G4 C5", "D": "D4 F#4 A4 D5"}
    for i, ch in enumerate(["A", "C", "D", "D"]):
        a = arps[ch].split()
        line = " ".join(a[j % 4] if (j // 4) % 2 == 0 else a[3 - j % 4] for j in range(16))
        play(song, 28 + i, line, inst_pluck, 0.22, pan=0.3, rev=0.3, dly=0.35)
        play(song, 28 + i, {"A": "A4+C5+E5", "C": "G4+C5+E5", "D": "F#4+A4+D5"}[ch] + "*16", inst_pad, 0.25,
             rev=0.4, att=0.3, cut=1800)

    lead_a2 = ("B4*4 G4*2 A4*2 B4*4 D5*2 B4*2 | E5*6 D5*2 B4*8 | C5*4 B4*2 A4*2 G4*4 A4*4 | F#4*8 A4*4 D5*4 | "
               "B4*4 G4*2 A4*2 B4*4 E5*2 F#5*2 | G5*6 F#5*2 E5*8 | E5*4 D5*2 C5*2 B4*4 C5*4 | D5*8 F#5*4 A5*4")
    lead_b = ("E5*4 G5*4 E5*4 D5*4 | F#5*8 D5*4 A4*4 | G5*6 F#5*2 E5*8 | B4*4 E5*4 G5*4 B5*4 | "
              "C6*4 B5*4 G5*4 E5*4 | D6*4 C6*2 B5*2 A5*8 | B5*8 A5*4 F#5*4 | D#5*12 F#5*4")
    play(song, 12, lead_a2, inst_lead, 0.28, pan=0.15, rev=0.3, dly=0.3)
    play(song, 20, lead_b, inst_lead, 0.28, pan=0.15, rev=0.3, dly=0.3)
    play(song, 32, lead_a2, inst_lead, 0.17, pan=0.2, rev=0.3, dly=0.3, shift=12)
    play(song, 32, lead_a2, inst_lead, 0.12, pan=-0.2, rev=0.3, dly=0.2, cut=1500)
    play(song, 40, lead_b, inst_lead, 0.28, pan=0.15, rev=0.3, dly=0.3)
    play(song, 40, lead_b, inst_lead, 0.1, pan=-0.3, rev=0.3, shift=-12, cut=1500)
    report(song, "38")
    return finish(song, 1.3, 0.3, 0.3, rev_gain=0.35, dly_gain=0.35,
                  dist={"gtr": (9.0, 90.0, 4800.0, 0.45, 0.15)})


# ---------------------------------------------------------------- 14: boss


def song_boss():
    """Heavy menace in C minor, 80 BPM: war drums, grinding riff, choir and brass, breakdown."""
    song = new_song(80, 26, 14)
    r = song["rng"]
    kit = {
        "kick": ([S.kick(SR, 130, 40, 0.04, 0.4, 0.5, 2.0, S.rng(51 + i)) for i in range(2)], 1.0, 0.0, 0.1, 0.0),
        "dkick": ([S.kick(SR, 150, 48, 0.02, 0.15, 0.5, 1.8, S.rng(53))], 0.6, 0.0, 0.05, 0.001),
        "snare": ([S.snare(SR, 160, 0.3, 1.0, S.rng(54 + i), 6000) for i in range(2)], 0.55, 0.0, 0.7, 0.002),
        "hat": ([S.hat(SR, 0.05, S.rng(56 + i)) for i in range(3)], 0.22, -0.35, 0.2, 0.003),
        "crash": ([S.cymbal(SR, 2.0, S.rng(59 + i)) for i in range(2)], 0.4, 0.35, 0.4, 0.0),
        "taiko": ([S.taiko(SR, 62, 0.7, S.rng(61 + i)) for i in range(2)], 0.85, -0.2, 0.6, 0.002),
        "taikolo": ([S.taiko(SR, 45, 1.0, S.rng(63))], 0.9, 0.2, 0.6, 0.0),
        "tomhi": ([S.tom(SR, 130, 0.35, S.rng(64))], 0.7, -0.3, 0.5, 0.002),
        "tomlo": ([S.tom(SR, 80, 0.45, S.rng(65))], 0.75, 0.3, 0.5, 0.002),
    }
    riff = {"C": "C2!*3 C2 . C2!*2 C2 Eb2!*2 C2*2 Db2!*4",
            "C2": "C2!*3 C2 . C2!*2 C2 G2!*2 F#2*2 F2*2 Eb2*2",
            "Ab": "Ab1!*3 Ab1 . Ab1!*2 Ab1 C2!*2 Ab1*2 A1!*4",
            "G": "G1!*3 G1 . G1!*2 G1 B1!*2 G1*2 Ab1!*4"}
    riff_kick = "x..x..x.x.x...x."
    chords = {"Cm": "C3+Eb3+G3+C4", "Ab": "C3+Eb3+Ab3+C4", "G": "B2+D3+G3+B3", "Fm": "C3+F3+Ab3+C4",
              "Db": "Db3+F3+Ab3+Db4", "Gsus": "C3+D3+G3+C4"}
    brass = {"Cm": "G3+C4+Eb4", "Ab": "Ab3+C4+Eb4", "G": "G3+B3+D4", "Fm": "Ab3+C4+F4", "Db": "Ab3+Db4+F4",
             "Gsus": "G3+C4+D4"}
    roots = {"Cm": "C1", "Ab": "Ab0", "G": "G0", "Fm": "F1", "Db": "Db1", "Gsus": "G0"}

    # intro: war drums and a rising choir
    beat(song, 0, kit, {"taikolo": "x.......x.......", "taiko": "......o.....o.o.", "crash": "x..............."})
    beat(song, 1, kit, {"taikolo": "x.......x.......", "taiko": "o.o.o.o.o.ooxxXX"})
    play(song, 0, chords["Cm"] + "*32", inst_choir, 0.6, rev=0.6, vowel="o", att=2.5)
    play(song, 0, "C2*32", inst_grind, 0.25, to="dist")
    play(song, 0, "C3*32", inst_bell, 0.25, rev=0.7, decay=3.0, ratio=1.4, index=3.0)
    put(song, swell(SR, 3.0, r, 200, 5000), pos(song, 1), 0.12, 0.0, 0.4)

    def riff_bar(bar, key, ch, full=True):
        play(song, bar, riff[key], inst_grind, 0.4, to="dist")
        play(song, bar, riff[key], inst_sub, 0.3)
        if full:
            beat(song, bar, kit, {"kick": riff_kick, "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."})

    a_keys = [("C", "Cm"), ("C2", "Cm"), ("C", "Cm"), ("C2", "Cm"), ("Ab", "Ab"), ("Ab", "Ab"), ("G", "G"),
              ("G", "G")]
    for i, (key, ch) in enumerate(a_keys):
        riff_bar(2 + i, key, ch)
        play(song, 2 + i, brass[ch] + "!*3 . . .*4 " + brass[ch] + "*2 .*6", inst_brass, 0.09, rev=0.4)
    beat(song, 2, kit, {"crash": "x..............."})
    beat(song, 6, kit, {"crash": "x..............."})
    beat(song, 9, kit, {"tomhi": "........x.x.....", "tomlo": "............x.xx"})

    riff_chords = ["Cm"] * 4 + ["Ab"] * 2 + ["G"] * 2
    for start, chs in ((2, riff_chords), (22, ["Cm", "Cm", "Ab", "G"])):
        for i, count, ch in runs(chs):
            play(song, start + i, chords[ch] + "*%d" % (16 * count), inst_choir, 0.4, rev=0.6, vowel="a")

    # B: dramatic progression, choir and brass melody, double kick at the climax
    prog_b = ["Ab", "Fm", "Db", "G", "Ab", "Fm", "Db", "Gsus"]
    for i, ch in enumerate(prog_b):
        bar = 10 + i
        play(song, bar, chords[ch] + "*16", inst_choir, 0.6, rev=0.6, vowel="a")
        play(song, bar, brass[ch] + "*16", inst_brass, 0.06, rev=0.5)
        play(song, bar, roots[ch] + "!*6 " + roots[ch] + "*2 " + roots[ch] + "!*6 " + roots[ch] + "*2",
             inst_grind, 0.4, to="dist", shift=12)
        play(song, bar, roots[ch] + "*16", inst_sub, 0.35, shift=12)
        pat = {"kick": "x.....x.x.......", "snare": "....x.......x...", "hat": "x.x.x.x.x.x.x.x."}
        if i >= 4:
            pat["dkick"] = "xxxxxxxxxxxxxxxx" if i < 7 else "xxxxxxxx........"
            pat["taiko"] = "x...x...x...x..."
        if i % 2 == 0:
            pat["crash"] = "x..............."
        if i == 7:
            pat["snare"] = "....x.......xxXX"
            pat["tomlo"] = "........x.x....."
        beat(song, bar, kit, pat)
    melody = ("C5*6 Bb4*2 C5*4 Eb5*4 | F5*8 Eb5*4 C5*4 | Db5*6 C5*2 Bb4*4 Ab4*4 | B4*8 D5*4 G5*4 | "
              "C5*4 Eb5*4 Ab5*8 | G5*4 F5*4 C5*8 | Db5*4 F5*4 Ab5*6 G5*2 | G5*12 .*4")
    play(song, 10, melody, inst_brass, 0.15, pan=0.1, rev=0.5, dly=0.2)
    play(song, 10, melody, inst_brass, 0.07, pan=-0.2, rev=0.5, shift=-12)

    # C: breakdown with a tolling bell, heartbeat drums and a low drone
    for i in range(4):
        bar = 18 + i
        play(song, bar, "C3*8 C3*8", inst_bell, 0.25, rev=0.7, decay=2.5, ratio=1.4, index=3.0)
        beat(song, bar, kit, {"taikolo": "x.......x.......", "taiko": "..o.......o....." if i < 3 else
                              "o.o.o.o.oooooxxX"})
        play(song, bar, chords["Cm"] + "*16", inst_choir, 0.4, rev=0.7, vowel="u", att=1.0)
        play(song, bar, "C2*16", inst_grind, 0.16, to="dist")
    put(song, swell(SR, 3.0, r, 200, 6000), pos(song, 21), 0.14, 0.0, 0.4)

    # A': the riff returns, ends on G with a fill that throws back to the intro's drums
    for i, (key, ch) in enumerate([("C", "Cm"), ("C2", "Cm"), ("Ab", "Ab"), ("G", "G")]):
        riff_bar(22 + i, key, ch)
        play(song, 22 + i, brass[ch] + "!*3 . . .*4 " + brass[ch] + "*2 .*6", inst_brass, 0.1, rev=0.4)
    beat(song, 22, kit, {"crash": "x..............."})
    beat(song, 25, kit, {"tomhi": "........x.x.x...", "tomlo": "..........x.x.xx", "snare": "..............XX"})
    report(song, "14")
    return finish(song, 2.6, 0.75, 0.35, rev_gain=0.5, dly_gain=0.35,
                  dist={"dist": (7.0, 45.0, 3500.0, 0.6, 0.08)})


def encode(path, mix, serial):
    """Encode to Ogg Vorbis, then decode and back the level off if the codec overshoots full scale."""
    for _ in range(4):
        S.write_ogg(path, mix, SR, quality=3, serial=serial)
        tmp = path + ".check.wav"
        subprocess.run(["oggdec", "-Q", "-o", tmp, path], check=True)
        with wave.open(tmp, "rb") as w:
            peak = np.max(np.abs(np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float))) / 32768.0
        os.remove(tmp)
        if peak <= 0.93:
            return peak
        mix = mix * (0.9 / peak)
    return peak


SONGS = {"10": song_on_foot, "38": song_driving, "14": song_boss}


def main():
    """Render the requested tracks (all by default) and encode them."""
    names = sys.argv[1:] or list(SONGS)
    os.makedirs(OUT, exist_ok=True)
    for name in names:
        mix = SONGS[name]()
        peak = encode(os.path.join(OUT, name + ".ogg"), mix, int(name))
        print("wrote musica/%s.ogg: %.2f s, decoded peak %.1f dBFS" % (name, mix.shape[1] / SR, 20 * np.log10(peak)))


if __name__ == "__main__":
    main()
