"""Small synthesis kit shared by Brote's sound and music generators.

Oscillators are additive (band-limited, with a per-sample resonant low-pass or vowel
formants applied harmonic by harmonic), filters work in the frequency domain, and the
full-length bus effects are circular so that a looped track has no seam.
"""
import os
import subprocess
import wave

import numpy as np

TAU = 2 * np.pi

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}

# Vowel formants (centre Hz, bandwidth Hz, gain) for an adult voice.
VOWELS = {
    "a": ((730, 90, 1.0), (1090, 110, 0.5), (2440, 160, 0.14), (3400, 250, 0.06)),
    "o": ((570, 80, 1.0), (840, 100, 0.45), (2410, 160, 0.08), (3400, 250, 0.04)),
    "u": ((300, 70, 1.0), (870, 100, 0.25), (2240, 160, 0.05), (3400, 250, 0.03)),
    "uh": ((640, 90, 1.0), (1190, 110, 0.45), (2390, 160, 0.12), (3400, 250, 0.05)),
    "e": ((530, 80, 1.0), (1840, 120, 0.4), (2480, 160, 0.2), (3400, 250, 0.08)),
    "ae": ((660, 90, 1.0), (1720, 120, 0.45), (2410, 160, 0.2), (3400, 250, 0.08)),
}


def note(name):
    """MIDI number of a note name such as 'C#4', 'Eb2' or 'A5'."""
    m = NOTE_INDEX[name[0].upper()]
    rest = name[1:]
    while rest and rest[0] in "#b":
        m += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return m + 12 * (int(rest) + 1)


def hz(midi):
    """Frequency of a MIDI note number (A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((np.asarray(midi, dtype=float) - 69) / 12.0)


def rng(salt):
    """A random generator with a fixed start, so every generator run gives the same files."""
    return np.random.default_rng(salt)


# ---------------------------------------------------------------- envelopes

def adsr(n_gate, sr, a=0.005, d=0.2, s=0.7, r=0.1):
    """Attack/decay/sustain/release envelope: n_gate samples held, then the release tail."""
    nr = max(1, int(r * sr))
    t = np.arange(n_gate + nr) / sr
    tg = n_gate / sr
    held = np.where(t < a, t / max(a, 1e-6), s + (1 - s) * np.exp(-(t - a) / max(d, 1e-6)))
    held = np.minimum(held, 1.0)
    at_gate = float(held[min(n_gate, len(held)) - 1]) if n_gate > 0 else 0.0
    rel = at_gate * np.exp(-6.9 * np.maximum(t - tg, 0) / r)
    env = np.where(t < tg, held, rel)
    env[-min(32, len(env)):] *= np.linspace(1, 0, min(32, len(env)))
    return env


def expdecay(n, sr, tau, attack=0.001):
    """Fast linear attack followed by an exponential decay with time constant tau."""
    t = np.arange(n) / sr
    return np.minimum(t / attack, 1.0) * np.exp(-t / tau)


def fade(x, sr, fin=0.002, fout=0.02):
    """Raised-cosine fade in and out, so a sound starts and ends at silence."""
    x = np.array(x, dtype=float)
    ni, no = int(fin * sr), int(fout * sr)
    if ni > 0:
        x[..., :ni] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, ni))
    if no > 0:
        x[..., -no:] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, no))
    return x


def smooth_noise(n, sr, rate, r):
    """Random wobble curve in [-1, 1] that changes about `rate` times a second."""
    k = max(2, int(n / sr * rate) + 3)
    pts = r.uniform(-1, 1, k)
    xs = np.linspace(0, k - 1, n)
    i = np.floor(xs).astype(int)
    i = np.minimum(i, k - 2)
    f = xs - i
    f = f * f * (3 - 2 * f)
    return pts[i] * (1 - f) + pts[i + 1] * f


# ---------------------------------------------------------------- oscillators

def phase_of(freq, n, sr):
    """Running phase in cycles for a constant or per-sample frequency."""
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return np.cumsum(f) / sr, f


def lp_gain(fk, fc, q):
    """Magnitude of a 4-pole resonant low-pass at frequency fk for cutoff fc."""
    x = fk / fc
    return 1.0 / ((1 - x * x) ** 2 + (x / q) ** 2)


def formant_gain(fk, formants, shift=1.0):
    """Magnitude of a vowel filter (sum of resonances) at frequency fk."""
    g = 0.02
    for fc, bw, amp in formants:
        g = g + amp / np.sqrt(1.0 + ((fk - fc * shift) / (0.5 * bw * shift)) ** 2)
    return g


def blend_formants(v1, v2, mix):
    """Formant set between two vowels; mix may be an array (per-sample vowel glide)."""
    mix = np.asarray(mix, dtype=float)
    return tuple((a[0] + (b[0] - a[0]) * mix, a[1] + (b[1] - a[1]) * mix, a[2] + (b[2] - a[2]) * mix)
                 for a, b in zip(VOWELS[v1], VOWELS[v2]))


def additive(freq, n, sr, shape="saw", cutoff=None, q=0.7, formants=None, fshift=1.0,
             slope=1.0, phase=0.0, max_harm=200, rand_phase=None):
    """Band-limited oscillator built harmonic by harmonic.

    shape: saw, square, tri, sine or pulse25; cutoff (scalar or per sample) runs a resonant
    low-pass over the harmonics; formants shape them as a vowel instead or as well.
    """
    ph, f = phase_of(freq, n, sr)
    ph = ph + phase
    nyq = 0.47 * sr
    fmin = max(float(f.min()), 1.0)
    kmax = int(min(max_harm, nyq / fmin))
    # harmonic k's phasor is the fundamental's raised to the k-th power: one complex
    # multiply per harmonic instead of a sine
    z1 = np.exp(1j * TAU * ph)
    zk = np.ones(n, dtype=complex)
    out = np.zeros(n)
    for k in range(1, kmax + 1):
        zk *= z1
        if shape == "sine" and k > 1:
            break
        if shape in ("square", "tri") and k % 2 == 0:
            continue
        if shape == "tri":
            a = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1)
        elif shape == "pulse25":
            a = np.sin(np.pi * k * 0.25) / k
        else:
            a = 1.0 / k ** slope
        fk = k * f
        g = a * (fk < nyq)
        if cutoff is not None:
            g = g * lp_gain(fk, cutoff, q)
        if formants is not None:
            g = g * formant_gain(fk, formants, fshift)
        if rand_phase is not None:
            out += g * (zk * np.exp(1j * TAU * rand_phase.uniform(0, 1))).imag
        else:
            out += g * zk.imag
    return out


def fm(freq, n, sr, ratio, index, phase=0.0):
    """Two-operator FM tone; index may be a per-sample array (bells, metallic hits)."""
    ph, f = phase_of(freq, n, sr)
    return np.sin(TAU * (ph + phase) + index * np.sin(TAU * ph * ratio))


def sweep_sine(f0, f1, n, sr, tau):
    """Sine whose pitch falls exponentially from f0 towards f1 (kick drums, booms)."""
    t = np.arange(n) / sr
    f = f1 + (f0 - f1) * np.exp(-t / tau)
    return np.sin(TAU * np.cumsum(f) / sr)


# ---------------------------------------------------------------- filters

def spectral(x, sr, resp):
    """Apply a zero-phase frequency response resp(f) to the last axis (circular)."""
    n = x.shape[-1]
    X = np.fft.rfft(x, axis=-1)
    f = np.fft.rfftfreq(n, 1.0 / sr)
    return np.fft.irfft(X * resp(f), n, axis=-1)


def lowpass(x, sr, fc, order=2):
    """Butterworth-shaped low-pass (magnitude only)."""
    return spectral(x, sr, lambda f: 1.0 / np.sqrt(1 + (f / fc) ** (2 * order)))


def highpass(x, sr, fc, order=2):
    """Butterworth-shaped high-pass (magnitude only)."""
    return spectral(x, sr, lambda f: 1.0 / np.sqrt(1 + (fc / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, sr, lo, hi, order=2):
    """High-pass at lo then low-pass at hi."""
    return spectral(x, sr, lambda f: 1.0 / np.sqrt((1 + (lo / np.maximum(f, 1e-3)) ** (2 * order))
                                                   * (1 + (f / hi) ** (2 * order))))


def peaking(x, sr, fc, gain_db, octaves=1.0):
    """Bell-shaped boost or cut around fc."""
    g = 10 ** (gain_db / 20.0) - 1.0

    def resp(f):
        d = np.log2(np.maximum(f, 1.0) / fc) / (octaves / 2)
        return 1.0 + g * np.exp(-d * d)
    return spectral(x, sr, resp)


def tv_filter(x, sr, resp, frame=1024, hop=256):
    """Time-varying filter: resp(t, f) gives the magnitude at frame times t (column) and f (row)."""
    n = len(x)
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame + hop)])
    win = 0.5 - 0.5 * np.cos(TAU * np.arange(frame) / frame)
    starts = np.arange(0, n + frame, hop)
    idx = starts[:, None] + np.arange(frame)[None, :]
    frames = pad[idx] * win
    spectrum = np.fft.rfft(frames, axis=1)
    t = ((starts + frame // 2 - frame) / sr)[:, None]
    f = np.fft.rfftfreq(frame, 1.0 / sr)[None, :]
    out_frames = np.fft.irfft(spectrum * resp(t, f), frame, axis=1) * win
    out = np.zeros(len(pad))
    np.add.at(out, idx, out_frames)
    return out[frame:frame + n] / (np.sum(win ** 2) / hop)


def soft_clip(x, drive=1.0):
    """tanh saturation normalised so a full-scale input stays full scale."""
    return np.tanh(drive * x) / np.tanh(drive)


# ---------------------------------------------------------------- drums

def peak1(x):
    """Scale a one-shot so its largest sample is 1."""
    return x / (np.max(np.abs(x)) + 1e-12)


def kick(sr, f0=160, f1=48, tau=0.035, decay=0.28, click=0.3, drive=1.5, r=None):
    """Sine-sweep kick drum with a short noise click on the beater."""
    n = int(decay * 4 * sr)
    body = sweep_sine(f0, f1, n, sr, tau) * expdecay(n, sr, decay, 0.0008)
    r = r or rng(1)
    cl = highpass(r.standard_normal(n), sr, 1500) * expdecay(n, sr, 0.004, 0.0003)
    return peak1(soft_clip(body + click * cl, drive))


def snare(sr, tone=185, decay=0.16, noise_amt=0.8, r=None, bright=7000):
    """Snare: two damped drum-head tones plus band-passed rattle noise."""
    r = r or rng(2)
    n = int(decay * 5 * sr)
    t = np.arange(n) / sr
    head = (np.sin(TAU * tone * t) + 0.6 * np.sin(TAU * tone * 1.78 * t)) * expdecay(n, sr, 0.06, 0.0005)
    rattle = bandpass(r.standard_normal(n), sr, 1200, bright) * expdecay(n, sr, decay, 0.0005)
    return peak1(soft_clip(0.6 * head + noise_amt * rattle * 0.5, 1.2))


METAL = (205.3, 304.4, 369.6, 522.7, 540.0, 800.0)


def metal_noise(n, sr, scale=1.0):
    """Six detuned square waves: the metallic core of hats and cymbals."""
    t = np.arange(n) / sr
    return sum(np.sign(np.sin(TAU * f * scale * t + i)) for i, f in enumerate(METAL)) / 6.0


def hat(sr, decay=0.04, r=None, level=1.0):
    """Hi-hat: metallic squares plus noise, high-passed, short decay (long decay = open hat)."""
    r = r or rng(3)
    n = int(min(decay * 6, 1.5) * sr)
    src = 0.6 * metal_noise(n, sr, 1.7) + 0.7 * r.standard_normal(n)
    return level * peak1(highpass(src, sr, 6500, 3) * expdecay(n, sr, decay, 0.0005))


def cymbal(sr, decay=1.2, r=None):
    """Crash cymbal: bright noise and metal with a long fading wash."""
    r = r or rng(4)
    n = int(decay * 4 * sr)
    src = 0.5 * metal_noise(n, sr, 2.3) + r.standard_normal(n)
    body = highpass(src, sr, 3500, 2)
    return peak1(body * (0.6 * expdecay(n, sr, decay, 0.002) + 0.4 * expdecay(n, sr, decay * 0.15, 0.001)))


def tom(sr, f0=140, decay=0.3, r=None):
    """Tom: a pitched sweep with a little skin noise."""
    r = r or rng(5)
    n = int(decay * 4 * sr)
    body = sweep_sine(f0 * 1.6, f0, n, sr, 0.05) * expdecay(n, sr, decay, 0.001)
    skin = bandpass(r.standard_normal(n), sr, 300, 3000) * expdecay(n, sr, 0.03, 0.0005)
    return peak1(soft_clip(body + 0.25 * skin, 1.3))


def taiko(sr, f0=70, decay=0.6, r=None):
    """Big low drum: slow sweep, boomy body and a thick stick attack."""
    r = r or rng(6)
    n = int(decay * 4 * sr)
    body = sweep_sine(f0 * 2.2, f0, n, sr, 0.06) * expdecay(n, sr, decay, 0.002)
    hit = lowpass(r.standard_normal(n), sr, 1800) * expdecay(n, sr, 0.05, 0.0008)
    return peak1(soft_clip(body + 0.4 * hit, 1.6))


# ---------------------------------------------------------------- effects

def reverb_ir(sr, rt60, r, predelay=0.02, damp=3000.0, n_ch=2):
    """Stereo impulse response: decorrelated noise tails, darker as they decay."""
    n = int(rt60 * sr)
    t = np.arange(n) / sr
    out = []
    for _ in range(n_ch):
        w = r.standard_normal(n)
        bright = w * 10 ** (-3 * t / (rt60 * 0.45))
        dark = lowpass(w, sr, damp) * 10 ** (-3 * t / rt60)
        ir = (0.35 * bright + dark) * np.minimum(t / 0.01, 1.0)
        ir = np.concatenate([np.zeros(int(predelay * sr)), ir])
        out.append(ir / np.sqrt(np.sum(ir ** 2)))
    return np.array(out)


def conv_circular(x, ir):
    """Convolve each channel of x (2, n) with its impulse response, wrapping the tail round."""
    n = x.shape[-1]
    out = np.zeros_like(x)
    for c in range(x.shape[0]):
        h = np.zeros(n)
        L = min(len(ir[c]), n)
        h[:L] = ir[c][:L]
        out[c] = np.fft.irfft(np.fft.rfft(x[c]) * np.fft.rfft(h), n)
    return out


def delay_circular(x, sr, secs, feedback=0.4, taps=5, pingpong=True, damp=3500.0):
    """Echoes (wrapping round the loop); ping-pong swaps the channels at every repeat."""
    d = int(round(secs * sr))
    out = np.zeros_like(x)
    cur = x
    for i in range(1, taps + 1):
        cur = np.roll(cur, d, axis=-1)
        if pingpong:
            cur = cur[::-1]
        out += feedback ** i * cur
    return lowpass(out, sr, damp, 1)


# ---------------------------------------------------------------- files

def normalise(x, peak_db=-1.5):
    """Scale so the largest sample sits at peak_db dBFS."""
    p = np.max(np.abs(x))
    return x * (10 ** (peak_db / 20.0) / p) if p > 0 else x


def write_wav(path, x, sr, bits=16):
    """Write float samples (mono (n,) or stereo (2, n)) as PCM; 8-bit is unsigned as WAV requires."""
    x = np.atleast_2d(np.asarray(x, dtype=float))
    inter = x.T.reshape(-1)
    if bits == 8:
        data = np.clip(np.round(inter * 127.0) + 128, 0, 255).astype(np.uint8).tobytes()
    else:
        data = np.clip(np.round(inter * 32767.0), -32768, 32767).astype("<i2").tobytes()
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(bits // 8)
        w.setframerate(sr)
        w.writeframes(data)


def write_ogg(path, x, sr, quality=3, serial=1):
    """Encode stereo float samples to Ogg Vorbis with oggenc (fixed serial: same bytes every run)."""
    tmp = path + ".tmp.wav"
    write_wav(tmp, x, sr, 16)
    try:
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", path, tmp], check=True)
    finally:
        os.remove(tmp)
