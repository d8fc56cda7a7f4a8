#!/usr/bin/python3
"""The window's sound as a player hears it: plays every experiment through in the real window
(run it under xvfb-run) with SDL's disk audio driver, which writes the mixer's output to a
file in real time, and measures that output: clipped samples (at or past full scale) and
their clusters, and how far each voice prompt stands above the music bed while it plays.

    xvfb-run -a bench/mix_session.py [--game build/host/quazzimo] [--assets DIR] [--work DIR]
                                     [--only N,M] [--again]

The voice is found in the recording and taken out of it: each prompt's own PCM (decoded
with sox) is matched against the recording after the prompt before it (the best
cross-correlation), its gain fitted by least squares, and what is left over its spoken
time is the bed (music and any other effect). The voice over the bed is the ratio of the two
powers while the voice sounds (its 20 ms windows within 25 dB of its loudest: an active
speech level, the pauses left out), in dB; it is given over everything else that plays, and over the
music alone (the prompts during which no other effect sounds). Needs numpy (python3-numpy). The recordings and audio logs
stay in the work directory; --again measures them again without playing. The experiments
are played by following the pointing hand, as scripts/contact_sheets.py does."""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

import numpy

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import contact_sheets as cs  # noqa: E402

RATE, CHANNELS = 44100, 2
FULL = 32767
PROMPT = re.compile(r"^(start_\d+|voice_\d+_\d+|end_\d+)\.mp3$")


class WindowGame(cs.Game):
    """The game in a window, its sound written to `raw` by the disk driver."""

    def __init__(self, exe, assets, data, raw):
        os.makedirs(data, exist_ok=True)
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
        self.proc = cs.subprocess.Popen(
            [exe, "--seed", "1", "--data-dir", data, "--ads", "off", "--assets", assets,
             "--script", "-"],
            stdin=cs.subprocess.PIPE, stdout=cs.subprocess.PIPE, text=True, bufsize=1, env=env)
        self.d = None

    def shot(self, path):
        self.dump()


class NoSheet:
    def shot(self, game, caption):
        pass


def play(exe, assets, work, n):
    """Plays experiment n to its closing card, keeping the recording and the audio log."""
    raw = os.path.join(work, f"experiment_{n}.raw")
    g = WindowGame(exe, assets, os.path.join(work, f"data-{n}"), raw)
    cs.to_main_menu(g)
    cs.to_select(g)
    for _ in range(n - 1):
        g.tap_node("nextArrow")
        g.wait(1.1)
    g.tap_node(f"pages[{n - 1}]")
    g.until_scene("LoadingScreen")
    g.until_scene(f"Level{n}")
    g.wait(0.6)
    g.tap_node("materialsClose")
    cs.Player(g, NoSheet(), [("end", ("buttons",))]).play()
    g.wait(8.0)  # the closing explanation
    log = g.dump()["audio"]["log"]
    g.close()
    with open(os.path.join(work, f"experiment_{n}.json"), "w") as f:
        json.dump(log, f)


def recorded(work, n):
    """The recording of experiment n (interleaved 16-bit) and its audio log."""
    with open(os.path.join(work, f"experiment_{n}.raw"), "rb") as f:
        samples = numpy.frombuffer(f.read(), dtype=numpy.int16)
    with open(os.path.join(work, f"experiment_{n}.json")) as f:
        return samples, json.load(f)


def pcm(assets, file, cache={}):
    """A prompt's own sound, mono float at the mixer's rate."""
    if file not in cache:
        out = subprocess.run(["sox", os.path.join(assets, file), "-t", "raw", "-r", str(RATE),
                              "-c", "1", "-e", "floating-point", "-b", "32", "-"],
                             check=True, capture_output=True).stdout
        cache[file] = numpy.frombuffer(out, dtype=numpy.float32).astype(numpy.float64)
    return cache[file]


def length(assets, file, cache={}):
    """A sound file's length in seconds."""
    if file not in cache:
        out = subprocess.run(["soxi", "-D", os.path.join(assets, file)], capture_output=True,
                             text=True).stdout
        cache[file] = float(out) if out.strip() else 0.0
    return cache[file]


def measure(samples, log, assets):
    """Clipped samples, their clusters, and the voice over the bed of each prompt (dB)."""
    clipped = numpy.flatnonzero(numpy.abs(samples.astype(numpy.int32)) >= FULL)
    clusters = int(numpy.count_nonzero(numpy.diff(clipped) > RATE * CHANNELS // 20)) + (
        1 if clipped.size else 0)
    mono = samples.reshape(-1, CHANNELS).astype(numpy.float64).mean(axis=1) / 32768.0
    # Game time and the recording's time drift apart when frames run late (the disk driver
    # keeps real time), so each prompt is looked for after the one before, within six
    # times the game time between them (and at least 10 s).
    over = []
    cursor, last_t = 0, 0.0
    for e in log:
        if e["kind"] != "effect" or e["volume"] <= 0 or not PROMPT.search(e["file"]):
            continue
        voice = pcm(assets, e["file"])
        reach = int(max(10.0, 6.0 * (e["t"] - last_t)) * RATE) + voice.size
        lo, hi = cursor, min(mono.size, cursor + reach)
        last_t = e["t"]
        if hi - lo < voice.size:
            continue
        near = mono[lo:hi]
        size = 1 << int(numpy.ceil(numpy.log2(near.size + voice.size)))
        corr = numpy.fft.irfft(numpy.fft.rfft(near, size) * numpy.conj(numpy.fft.rfft(voice, size)),
                               size)[:near.size - voice.size + 1]
        at = lo + int(numpy.argmax(corr))
        cursor = at + 1
        heard = mono[at:at + voice.size]
        gain = float(numpy.dot(heard, voice) / numpy.dot(voice, voice))
        bed = heard - gain * voice
        # Speech is measured while it sounds, its pauses left out (as an active speech level):
        # the 20 ms windows within 25 dB of the prompt's loudest, voice and bed over the same.
        w = RATE // 50
        count = voice.size // w
        vp = (gain * voice[:count * w].reshape(count, w)) ** 2
        bp = bed[:count * w].reshape(count, w) ** 2
        vpw = vp.mean(axis=1)
        active = vpw >= vpw.max() * 10 ** -2.5
        voice_power = float(vp[active].mean())
        bed_power = float(bp[active].mean())
        if gain > 0 and bed_power > 0:
            # The bed is the music alone when no other effect sounds during the prompt.
            spoken = voice.size / RATE
            alone = not any(o["kind"] == "effect" and not PROMPT.search(o["file"]) and
                            o["t"] <= e["t"] + spoken and
                            o["t"] + length(assets, o["file"]) >= e["t"] for o in log)
            over.append((10 * numpy.log10(voice_power / bed_power), alone))
    return int(clipped.size), clusters, over, samples.size / CHANNELS / RATE


def summary(over):
    """Median and lowest of the voice over the bed: over all that else plays, and over the
    music alone."""
    every = [o for o, _ in over]
    music = [o for o, alone in over if alone]
    text = (f"over everything else median {statistics.median(every):.1f} dB, lowest "
            f"{min(every):.1f} dB ({len(every)} prompts)")
    if music:
        text += (f"; over the music alone median {statistics.median(music):.1f} dB, lowest "
                 f"{min(music):.1f} dB ({len(music)} prompts)")
    return text


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "host", "quazzimo"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    ap.add_argument("--work", default=None)
    ap.add_argument("--only", help="experiment numbers, comma-separated (default: all)")
    ap.add_argument("--again", action="store_true", help="measure the kept recordings again")
    a = ap.parse_args()
    work = a.work or tempfile.mkdtemp(prefix="quazzimo-mix-")
    total_clipped = total_clusters = 0
    seconds = 0.0
    over = []
    for n in [int(x) for x in a.only.split(",")] if a.only else range(1, 8):
        if not a.again:
            play(a.game, a.assets, work, n)
        c, k, o, s = measure(*recorded(work, n), a.assets)
        print(f"experiment {n}: {s:.0f} s, {c} clipped samples in {k} clusters; voice "
              f"{summary(o)}", flush=True)
        total_clipped += c
        total_clusters += k
        seconds += s
        over += o
    print(f"all: {seconds:.0f} s, {total_clipped} clipped samples in {total_clusters} clusters; "
          f"voice {summary(over)}")


if __name__ == "__main__":
    main()
