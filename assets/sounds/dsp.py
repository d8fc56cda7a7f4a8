"""A tiny synthesiser for the game's sound effects and music: oscillators, envelopes,
noise, a few filters and a 16-bit WAV writer. Pure Python (standard library only), mono,
44.1 kHz; signals are lists of floats in -1 .. 1. Random noise is seeded per sound, so a
build always makes the same files."""

import array
import math
import random
import sys
import wave

RATE = 44100
TAU = 2.0 * math.pi


def samples(seconds):
    """Number of samples in a duration."""
    return int(round(seconds * RATE))


def silence(seconds):
    """A silent signal of the given length."""
    return [0.0] * samples(seconds)


def tone(freq, seconds, partials=((1.0, 1.0),), decay=None, attack=0.002, glide=None):
    """A sum of sine partials (ratio, gain) of a base frequency.
    decay: time constant of an exponential fade (None: none); attack: linear ramp-in;
    glide: (end_freq, time constant) for an exponential pitch slide from freq."""
    n = samples(seconds)
    out = [0.0] * n
    # Partials above the Nyquist limit would fold back as false pitches: drop them.
    top = max(freq, glide[0]) if glide is not None else freq
    partials = [(r, g) for r, g in partials if top * r < 0.45 * RATE]
    phases = [0.0] * len(partials)
    f = freq
    for i in range(n):
        t = i / RATE
        if glide is not None:
            end, tc = glide
            f = end + (freq - end) * math.exp(-t / tc)
        env = 1.0 if decay is None else math.exp(-t / decay)
        if t < attack:
            env *= t / attack
        v = 0.0
        for k, (ratio, gain) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            v += gain * math.sin(phases[k])
        out[i] = v * env
    # End at zero whatever the envelope, so that a cut-off tone does not click.
    return fade_out(out, 0.003)


def noise(seconds, seed):
    """White noise in -1 .. 1."""
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def lowpass(x, cutoff):
    """One-pole low-pass filter."""
    a = math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def highpass(x, cutoff):
    """One-pole high-pass filter (the input less its low-passed part)."""
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, centre, q, centre_at=None):
    """Two-pole resonant band-pass (constant peak gain). centre_at(t) may move the centre
    frequency over time, in which case `centre` is ignored."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0 = b2 = a1 = a2 = a0 = 0.0
    for i, v in enumerate(x):
        if centre_at is not None or i == 0:
            f = centre if centre_at is None else centre_at(i / RATE)
            w = TAU * min(f, RATE * 0.45) / RATE
            alpha = math.sin(w) / (2.0 * q)
            b0, b2 = alpha, -alpha
            a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
        y = (b0 * v + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def envelope(x, points):
    """Multiplies x by a piecewise-linear envelope given as (time, gain) points; before the
    first point the first gain holds, after the last the last gain holds."""
    out = list(x)
    for i in range(len(out)):
        t = i / RATE
        if t <= points[0][0]:
            g = points[0][1]
        elif t >= points[-1][0]:
            g = points[-1][1]
        else:
            for (t0, g0), (t1, g1) in zip(points, points[1:]):
                if t0 <= t <= t1:
                    g = g0 + (g1 - g0) * (t - t0) / (t1 - t0) if t1 > t0 else g1
                    break
        out[i] *= g
    return out


def scale(x, gain):
    """x times a constant gain."""
    return [v * gain for v in x]


def mix(length, *parts):
    """Adds (start seconds, signal) parts into one signal `length` seconds long; parts
    running past the end are cut off."""
    out = silence(length)
    for start, sig in parts:
        s = samples(start)
        for i, v in enumerate(sig[: max(0, len(out) - s)]):
            out[s + i] += v
    return out


def normalise(x, peak_db=-1.5):
    """Scales x so that its peak is at peak_db dBFS."""
    peak = max(abs(v) for v in x) or 1.0
    return scale(x, 10.0 ** (peak_db / 20.0) / peak)


def fade_edges(x, seconds=0.003):
    """Short linear ramps at both ends, so that the signal starts and ends at zero."""
    n = min(samples(seconds), len(x) // 2)
    out = list(x)
    for i in range(n):
        g = i / n
        out[i] *= g
        out[-1 - i] *= g
    return out


def fade_out(x, seconds):
    """A short linear ramp to zero at the end of the signal."""
    n = min(samples(seconds), len(x))
    out = list(x)
    for i in range(n):
        out[-1 - i] *= i / n
    return out


def write_wav(path, x):
    """Writes x as a 16-bit mono WAV file, clamping to full scale."""
    pcm = array.array("h", (int(max(-1.0, min(1.0, v)) * 32767.0) for v in x))
    if sys.byteorder == "big":
        pcm.byteswap()  # WAV samples are little-endian
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
