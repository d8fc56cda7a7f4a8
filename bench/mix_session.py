#!/usr/bin/env python3
"""The window's sound as a player hears it: plays every experiment through in the real window
(run it under xvfb-run) with SDL's disk audio driver, which writes the mixer's output to a
file in real time, and measures that output: clipped samples (at or past full scale) and
their clusters, and how far each voice prompt stands above the music bed while it plays.

    xvfb-run -a bench/mix_session.py [--game build/host/quazzimo] [--assets DIR] [--work DIR]
                                     [--only N]

The voice over the bed is read from the recording alone: within a prompt's spoken time
(captions.tsv) the power of 20 ms windows is sorted; the quietest tenth is the bed (the
music, between words) and the loudest tenth is voice and bed together, so the voice is
10 log10((loud - bed) / bed) dB above it. The experiments are played by following the
pointing hand, as scripts/contact_sheets.py does."""

import argparse
import array
import os
import statistics
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import contact_sheets as cs  # noqa: E402

RATE, CHANNELS = 44100, 2
FULL = 32767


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
    """Plays experiment n to its closing card; returns the recording and the audio log."""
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
    with open(raw, "rb") as f:
        samples = array.array("h", f.read())
    return samples, log


def captions(assets):
    seconds = {}
    with open(os.path.join(assets, "captions.tsv"), encoding="utf-8") as f:
        for line in list(f)[1:]:
            file, s, _ = line.rstrip("\n").split("\t", 2)
            seconds[file] = float(s)
    return seconds


def measure(samples, log, spoken):
    clipped = [i for i, s in enumerate(samples) if s >= FULL or s <= -FULL]
    clusters = 0
    for a, b in zip([-RATE] + clipped, clipped):
        if b - a > RATE * CHANNELS // 20:  # 50 ms apart: a new cluster
            clusters += 1
    # The recording starts when the device opens: the music's first sound is its log time.
    first = next((i for i, s in enumerate(samples) if abs(s) > 64), 0) // CHANNELS
    music = next(e["t"] for e in log if e["kind"] == "music")
    offset = first / RATE - music
    over = []
    window = RATE // 50
    for e in log:
        if e["kind"] != "effect" or e["file"] not in spoken or e["volume"] <= 0:
            continue
        start = int((e["t"] + offset) * RATE)
        end = min(start + int(spoken[e["file"]] * RATE), len(samples) // CHANNELS)
        powers = []
        for w in range(start, end - window, window):
            chunk = samples[w * CHANNELS:(w + window) * CHANNELS]
            powers.append(sum(s * s for s in chunk) / len(chunk))
        if len(powers) < 10:
            continue
        powers.sort()
        bed = statistics.mean(powers[:max(1, len(powers) // 10)])
        loud = statistics.mean(powers[-max(1, len(powers) // 10):])
        if bed > 0 and loud > bed:
            import math
            over.append(10 * math.log10((loud - bed) / bed))
    return len(clipped), clusters, over, len(samples) / CHANNELS / RATE


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "host", "quazzimo"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build", "assets"))
    ap.add_argument("--work", default=None)
    ap.add_argument("--only", type=int)
    a = ap.parse_args()
    work = a.work or tempfile.mkdtemp(prefix="quazzimo-mix-")
    spoken = captions(a.assets)
    total_clipped = total_clusters = 0
    seconds = 0.0
    over = []
    for n in [a.only] if a.only else range(1, 8):
        samples, log = play(a.game, a.assets, work, n)
        c, k, o, s = measure(samples, log, spoken)
        print(f"experiment {n}: {s:.0f} s, {c} clipped samples in {k} clusters, voice over "
              f"the bed: median {statistics.median(o) if o else float('nan'):.1f} dB, "
              f"lowest {min(o) if o else float('nan'):.1f} dB ({len(o)} prompts)", flush=True)
        total_clipped += c
        total_clusters += k
        seconds += s
        over += o
    print(f"all: {seconds:.0f} s, {total_clipped} clipped samples in {total_clusters} clusters; "
          f"voice over the bed: median {statistics.median(over):.1f} dB, "
          f"10th percentile {sorted(over)[len(over) // 10]:.1f} dB, lowest {min(over):.1f} dB "
          f"over {len(over)} prompts")


if __name__ == "__main__":
    main()
