"""The game's short sound effects, one recipe each, synthesised with dsp.py.
Usage: effects.py RECIPE OUT.wav   (the recipes are the keys of RECIPES; sounds.tsv says
which file each one becomes). Every effect is normalised to -1.5 dBFS peak."""

import math
import random
import sys

import dsp


def click():
    """A soft rising 'pop' for buttons and picking things up."""
    body = dsp.tone(700, 0.12, ((1.0, 1.0), (2.0, 0.25)), decay=0.03, attack=0.001,
                    glide=(1250, 0.02))
    return dsp.fade_edges(body)


def sparkle():
    """A shower of little bell pings that fades away: the white-star burst."""
    rng = random.Random(11)
    notes = [2093, 2349, 2637, 3136, 3520, 4186, 4699]  # C7 pentatonic-ish, high
    parts = []
    t = 0.0
    for k in range(9):
        f = rng.choice(notes)
        ping = dsp.tone(f, 0.35, ((1.0, 1.0), (2.76, 0.3), (5.4, 0.1)), decay=0.09,
                        attack=0.002)
        parts.append((t, dsp.scale(ping, 0.9 - 0.07 * k)))
        t += rng.uniform(0.05, 0.08)
    shimmer = dsp.envelope(dsp.highpass(dsp.noise(0.7, 12), 6000), [(0, 0.15), (0.7, 0)])
    parts.append((0.0, shimmer))
    return dsp.fade_edges(dsp.mix(0.85, *parts))


def whoosh():
    """Air rushing past: noise through a band that sweeps up and down."""
    length = 0.5
    centre = lambda t: 500 + 2200 * math.sin(math.pi * t / length) ** 2
    body = dsp.bandpass(dsp.noise(length, 21), 0, 2.0, centre_at=centre)
    return dsp.fade_edges(dsp.envelope(body, [(0, 0), (0.22, 1.0), (length, 0)]))


def rub():
    """A quick rubbing stroke: grainy noise with a rough, rolling pulse."""
    length = 0.45
    rng = random.Random(31)
    grit = dsp.bandpass(dsp.noise(length, 32), 1400, 0.9)
    out = []
    bump = 0.0
    for i, v in enumerate(grit):
        t = i / dsp.RATE
        if i % 400 == 0:
            bump = rng.uniform(0.4, 1.0)
        pulse = 0.35 + 0.65 * abs(math.sin(math.pi * 17 * t)) * bump
        out.append(v * pulse)
    return dsp.fade_edges(dsp.envelope(out, [(0, 0), (0.08, 1), (0.32, 0.9), (length, 0)]))


def drill():
    """An electric drill: a motor whine that spins up, bites (grinding grit) and stops."""
    length = 2.1
    n = dsp.samples(length)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / dsp.RATE
        speed = min(1.0, t / 0.25) * (1.0 if t < 1.8 else max(0.0, (length - t) / 0.3))
        f = 60 + 170 * speed + 6 * math.sin(dsp.TAU * 5 * t)
        phase += dsp.TAU * f / dsp.RATE
        v = sum(math.sin(k * phase) / k for k in range(1, 7))  # a buzzy saw
        out[i] = 0.5 * v * (0.2 + 0.8 * speed)
    grit = dsp.bandpass(dsp.noise(length, 41), 3200, 1.2)
    grit = [g * (0.5 + 0.5 * math.sin(dsp.TAU * 31 * i / dsp.RATE)) for i, g in enumerate(grit)]
    grit = dsp.envelope(grit, [(0, 0), (0.3, 0.1), (0.5, 0.6), (1.7, 0.6), (2.0, 0)])
    body = [a + b for a, b in zip(out, grit)]
    return dsp.fade_edges(dsp.envelope(body, [(0, 0), (0.05, 1), (length - 0.05, 1), (length, 0)]))


def metal_tap():
    """A small metallic 'tink': inharmonic partials that ring out quickly."""
    ring = dsp.mix(0.4,
                   (0, dsp.tone(1320, 0.4, ((1.0, 1.0),), decay=0.12, attack=0.0005)),
                   (0, dsp.tone(3560, 0.4, ((1.0, 0.6),), decay=0.06, attack=0.0005)),
                   (0, dsp.tone(5190, 0.4, ((1.0, 0.4),), decay=0.035, attack=0.0005)),
                   (0, dsp.tone(7430, 0.4, ((1.0, 0.25),), decay=0.02, attack=0.0005)))
    tick = dsp.envelope(dsp.highpass(dsp.noise(0.01, 51), 3000), [(0, 0.6), (0.01, 0)])
    return dsp.fade_edges(dsp.mix(0.4, (0, ring), (0, tick)))


def magnet_snap():
    """Two magnets snapping together: a sharp clack over a short low thump."""
    thump = dsp.tone(190, 0.25, ((1.0, 1.0), (2.1, 0.3)), decay=0.035, attack=0.001,
                     glide=(120, 0.05))
    clack = dsp.envelope(dsp.bandpass(dsp.noise(0.03, 61), 2600, 1.5), [(0, 1.5), (0.03, 0)])
    ping = dsp.tone(2350, 0.2, ((1.0, 0.35), (2.6, 0.15)), decay=0.03, attack=0.0005)
    return dsp.fade_edges(dsp.mix(0.28, (0, thump), (0, clack), (0.001, ping)))


def lighter():
    """A lighter: the flint's crackling strike, then the soft rush of the flame."""
    rng = random.Random(71)
    strike = dsp.highpass(dsp.noise(0.06, 72), 2500)
    strike = [v * (1.0 if rng.random() < 0.3 else 0.2) for v in strike]
    strike = dsp.envelope(strike, [(0, 1), (0.06, 0)])
    flame = dsp.lowpass(dsp.lowpass(dsp.noise(0.75, 73), 900), 1500)
    flame = dsp.envelope(flame, [(0, 0), (0.1, 2.2), (0.45, 1.8), (0.75, 0)])
    return dsp.fade_edges(dsp.mix(0.85, (0, strike), (0.05, flame)))


def pour():
    """Water poured into a bowl: a steady splashing rush full of small bubbles."""
    length = 2.2
    rng = random.Random(81)
    rush = dsp.bandpass(dsp.noise(length, 82), 900, 0.6)
    rush = dsp.envelope(rush, [(0, 0), (0.15, 0.7), (1.8, 0.6), (length, 0)])
    parts = [(0, rush)]
    t = 0.05
    while t < length - 0.3:
        f0 = rng.uniform(500, 1400)
        dur = rng.uniform(0.03, 0.07)
        # A bubble rings at a pitch that rises as it shrinks.
        bubble = dsp.tone(f0, dur, decay=dur / 3, attack=0.001, glide=(f0 * 2.0, dur))
        parts.append((t, dsp.scale(bubble, rng.uniform(0.3, 0.7))))
        t += rng.uniform(0.015, 0.05)
    return dsp.fade_edges(dsp.mix(length, *parts))


def laser():
    """A laser beam switched on: a bright falling 'zap' that settles into a buzzing hum."""
    zap = dsp.tone(2400, 0.6, ((1.0, 1.0), (3.0, 0.33), (5.0, 0.2)), decay=0.15,
                   attack=0.002, glide=(220, 0.09))
    hum = dsp.tone(220, 0.7, ((1.0, 0.5), (2.0, 0.25), (3.0, 0.15), (4.0, 0.1)), attack=0.05)
    hum = [v * (0.8 + 0.2 * math.sin(dsp.TAU * 9 * i / dsp.RATE)) for i, v in enumerate(hum)]
    hum = dsp.envelope(hum, [(0, 0), (0.1, 0.6), (0.45, 0.5), (0.7, 0)])
    return dsp.fade_edges(dsp.mix(0.9, (0, zap), (0.15, hum)))


def ball_bounce():
    """A basketball hit: a deep rubbery 'bonk' and a smaller second bounce."""
    def bonk(gain):
        body = dsp.tone(150, 0.25, ((1.0, 1.0), (2.3, 0.35), (3.9, 0.12)), decay=0.05,
                        attack=0.001, glide=(85, 0.04))
        slap = dsp.envelope(dsp.bandpass(dsp.noise(0.02, 91), 1200, 1.0), [(0, 0.8), (0.02, 0)])
        return dsp.scale(dsp.mix(0.25, (0, body), (0, slap)), gain)
    return dsp.fade_edges(dsp.mix(0.6, (0, bonk(1.0)), (0.3, bonk(0.45))))


def squish():
    """A lump of blue tack pressed down: a short, wet, squelchy squeeze."""
    length = 0.4
    centre = lambda t: 300 + 900 * (t / length)
    body = dsp.bandpass(dsp.noise(length, 101), 0, 3.0, centre_at=centre)
    wobble = [v * (0.6 + 0.4 * math.sin(dsp.TAU * 23 * i / dsp.RATE)) for i, v in enumerate(body)]
    return dsp.fade_edges(dsp.envelope(wobble, [(0, 0), (0.04, 1), (0.25, 0.8), (length, 0)]))


def buzz():
    """An electric 'bzzt': a low buzzing saw with crackle, for a spark or a wrong answer."""
    length = 0.5
    rng = random.Random(111)
    saw = dsp.tone(110, length, tuple((k, 1.0 / k) for k in range(1, 12)), attack=0.005)
    crackle = dsp.highpass(dsp.noise(length, 112), 2000)
    crackle = [v * (1.0 if rng.random() < 0.05 else 0.1) for v in crackle]
    body = [0.6 * a + 0.4 * b for a, b in zip(saw, crackle)]
    return dsp.fade_edges(dsp.envelope(body, [(0, 1), (0.35, 0.8), (length, 0)]))


RECIPES = {
    "click": click,
    "sparkle": sparkle,
    "whoosh": whoosh,
    "rub": rub,
    "drill": drill,
    "metal_tap": metal_tap,
    "magnet_snap": magnet_snap,
    "lighter": lighter,
    "pour": pour,
    "laser": laser,
    "ball_bounce": ball_bounce,
    "squish": squish,
    "buzz": buzz,
}


def main(argv):
    if len(argv) != 3 or argv[1] not in RECIPES:
        sys.exit("usage: effects.py {%s} OUT.wav" % ",".join(sorted(RECIPES)))
    dsp.write_wav(argv[2], dsp.normalise(RECIPES[argv[1]]()))


if __name__ == "__main__":
    main(sys.argv)
