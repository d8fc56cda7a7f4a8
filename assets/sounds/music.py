"""The title music "logo_bg_music.mp3": a calm, cheerful 16-bar tune in C major at 90 beats
a minute (42.7 s), played for ever as a loop.
Usage: music.py loop OUT.wav

Seamless looping: the piece is rendered into a circular buffer exactly 16 bars long, so the
tails of the last notes ring on into the first bar, just as they do when the loop repeats;
the last sample therefore flows into the first one with no jump. The tune ends on the
dominant (G) with a pick-up that leads back into the opening C, and every note starts and
ends at zero amplitude."""

import random
import sys

import dsp

BPM = 90
BEAT = 60.0 / BPM  # 2/3 s: a whole number of samples (29400)
BARS = 16
LENGTH = BARS * 4 * BEAT

# The chords of each bar: (beat in the bar, chord), a chord held until the next one.
CHORDS = {
    "C": (48, (60, 64, 67)),
    "Dm": (50, (62, 65, 69)),
    "Em": (52, (59, 64, 67)),
    "F": (53, (60, 65, 69)),
    "G": (43, (59, 62, 67)),
    "Am": (45, (60, 64, 69)),
}
HARMONY = [
    [(0, "C")], [(0, "Am")], [(0, "F")], [(0, "G")],
    [(0, "C")], [(0, "Am")], [(0, "F"), (2, "G")], [(0, "C")],
    [(0, "F")], [(0, "G")], [(0, "Em")], [(0, "Am")],
    [(0, "F")], [(0, "G")], [(0, "Dm"), (2, "G")], [(0, "G")],
]

# The melody of each bar: (beat in the bar, length in beats, MIDI note).
C5, D5, E5, F5, G5, A5 = 72, 74, 76, 77, 79, 81
G4, A4, B4 = 67, 69, 71
MELODY = [
    [(0, 1.5, E5), (1.5, 0.5, D5), (2, 1, C5), (3, 1, G4)],
    [(0, 1, A4), (1, 1, C5), (2, 2, E5)],
    [(0, 1.5, F5), (1.5, 0.5, E5), (2, 1, D5), (3, 1, C5)],
    [(0, 2, D5), (2, 1, B4), (3, 1, G4)],
    [(0, 1.5, E5), (1.5, 0.5, D5), (2, 1, C5), (3, 1, E5)],
    [(0, 1.5, A5), (1.5, 0.5, G5), (2, 2, E5)],
    [(0, 1, F5), (1, 1, A5), (2, 1, G5), (3, 1, D5)],
    [(0, 2.5, C5)],
    [(0, 1, A4), (1, 1, C5), (2, 1.5, F5), (3.5, 0.5, E5)],
    [(0, 1, D5), (1, 1, B4), (2, 2, G5)],
    [(0, 1.5, G5), (1.5, 0.5, F5), (2, 1, E5), (3, 1, B4)],
    [(0, 1, C5), (1, 1, E5), (2, 2, A5)],
    [(0, 1, A5), (1, 1, G5), (2, 1, F5), (3, 1, A5)],
    [(0, 1.5, G5), (1.5, 0.5, F5), (2, 2, D5)],
    [(0, 1, F5), (1, 1, E5), (2, 1, D5), (3, 1, B4)],
    [(0, 2, D5), (3, 0.5, G4), (3.5, 0.5, B4)],
]


def hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


_cache = {}


def voice(kind, midi, beats):
    """One note of an instrument, rendered once and reused."""
    key = (kind, midi, beats)
    if key not in _cache:
        seconds = beats * BEAT
        f = hz(midi)
        if kind == "lead":  # a soft electric piano: bright start, mellow ring
            sig = dsp.tone(f, seconds + 0.6, ((1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)),
                           decay=0.55, attack=0.006)
            sig = dsp.envelope(sig, [(0, 1), (seconds, 1), (seconds + 0.6, 0)])
        elif kind == "bass":  # a round plucked bass
            sig = dsp.tone(f, seconds + 0.3, ((1, 1.0), (2, 0.3), (3, 0.08)), decay=0.7,
                           attack=0.01)
            sig = dsp.envelope(sig, [(0, 1), (seconds, 1), (seconds + 0.3, 0)])
        elif kind == "pad":  # two slightly detuned voices that swell in and out
            a = dsp.tone(f * 1.003, seconds + 0.8, ((1, 1.0), (2, 0.15)), attack=0.01)
            b = dsp.tone(f * 0.997, seconds + 0.8, ((1, 1.0), (2, 0.15)), attack=0.01)
            sig = dsp.envelope([x + y for x, y in zip(a, b)],
                               [(0, 0), (0.35, 1), (seconds, 0.8), (seconds + 0.8, 0)])
        elif kind == "pluck":  # a light marimba-like pluck for the off-beats
            sig = dsp.tone(f, 0.35, ((1, 1.0), (4, 0.15)), decay=0.09, attack=0.003)
        else:
            raise ValueError(kind)
        _cache[key] = sig
    return _cache[key]


def shaker(accent, seed):
    burst = dsp.highpass(dsp.noise(0.08, seed), 5000)
    return dsp.envelope(burst, [(0, 0), (0.005, accent), (0.08, 0)])


def kick():
    return dsp.tone(95, 0.3, ((1, 1.0),), decay=0.07, attack=0.002, glide=(50, 0.04))


def render():
    n = dsp.samples(LENGTH)
    buf = [0.0] * n

    def add(beat, sig, gain):
        # Circular: what runs past the end of the loop comes back in at its start.
        start = dsp.samples(beat * BEAT) % n
        for i, v in enumerate(sig):
            buf[(start + i) % n] += v * gain

    rng = random.Random(5)
    kick_sig = kick()
    for bar in range(BARS):
        at = bar * 4
        changes = HARMONY[bar] + [(4, None)]
        for (beat, name), (end, _) in zip(changes, changes[1:]):
            root, triad = CHORDS[name]
            span = end - beat
            for note in triad:
                add(at + beat, voice("pad", note, span), 0.05)
            add(at + beat, voice("bass", root, min(1.5, span)), 0.30)
            if span > 2:
                add(at + beat + 2, voice("bass", root + 7, 1.5), 0.24)
            for k, off in enumerate(range(int(beat), int(end))):
                note = triad[(k + 1) % 3]
                add(at + off + 0.5, voice("pluck", note, 0.5), 0.10)
        for beat, beats, note in MELODY[bar]:
            add(at + beat, voice("lead", note, beats), 0.26)
        for eighth in range(8):
            accent = 1.0 if eighth % 2 else 0.5
            add(at + eighth * 0.5, shaker(accent, rng.randrange(1 << 30)), 0.035)
        for beat in (0, 2):
            add(at + beat, kick_sig, 0.22)
    return buf


def main(argv):
    if len(argv) != 3 or argv[1] != "loop":
        sys.exit("usage: music.py loop OUT.wav")
    dsp.write_wav(argv[2], dsp.normalise(render(), -3.0))


if __name__ == "__main__":
    main(sys.argv)
