#!/usr/bin/env python3
"""How well each candidate voice of voices.py is understood: every prompt of prompts.tsv is
spoken by each voice and recognised by Debian's offline recogniser (pocketsphinx with its US
English model, packages pocketsphinx and pocketsphinx-en-us); the word error rate against
the prompt's own text (substitutions, insertions and deletions over the words said) and the
pace (words a minute of speech, the silence at both ends left out) are printed, one row a
voice, as a Markdown table. Not a test: the recogniser's model is not a child's ear, and the
figures are for choosing a voice (assets/README.md keeps the last run's).

usage: intelligibility.py [--voices a,b,...] [--work DIR] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import voices  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = "/usr/share/pocketsphinx/model/en-us"


def words(text):
    """The words of a text as the recogniser writes them: lower case, no punctuation."""
    text = text.lower().replace("-", " ").replace("'s", " 's")
    return re.findall(r"[a-z0-9']+", text)


def edits(ref, hyp):
    """Word-level edit distance (substitutions + insertions + deletions)."""
    row = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, row[0] = row[0], i
        for j, h in enumerate(hyp, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (r != h))
    return row[len(hyp)]


def prompts():
    with open(os.path.join(HERE, "prompts.tsv"), encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t", 1) for line in f][1:]
    return [(r[0].rsplit(".", 1)[0], r[1]) for r in rows if len(r) == 2]


def seconds(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True)
    return float(out.stdout)


def speak_one(voice, work, stem, text):
    """Speaks one prompt; returns (stem, seconds of speech) and leaves a 16 kHz copy."""
    txt, raw = os.path.join(work, stem + ".txt"), os.path.join(work, stem + ".raw.wav")
    trimmed, rec = os.path.join(work, stem + ".trim.wav"), os.path.join(work, stem + ".wav")
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    voices.speak(voice, txt, raw)
    subprocess.run(["sox", raw, trimmed, "silence", "1", "0.01", "0.5%", "reverse",
                    "silence", "1", "0.01", "0.5%", "reverse"], check=True)
    subprocess.run(["sox", trimmed, "-r", "16000", "-c", "1", "-b", "16", rec,
                    "pad", "0.3", "0.3"], check=True)
    return stem, seconds(trimmed)


def measure(voice, rows, work, jobs):
    os.makedirs(work, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        spoken = dict(pool.map(lambda r: speak_one(voice, work, *r), rows))
    ctl = os.path.join(work, "prompts.ctl")
    with open(ctl, "w") as f:
        f.write("".join(stem + "\n" for stem, _ in rows))
    hyp = os.path.join(work, "prompts.hyp")
    subprocess.run(["pocketsphinx_batch", "-ctl", ctl, "-cepdir", work, "-cepext", ".wav",
                    "-adcin", "yes", "-adchdr", "44", "-hyp", hyp,
                    "-hmm", f"{MODEL}/en-us", "-lm", f"{MODEL}/en-us.lm.bin",
                    "-dict", f"{MODEL}/cmudict-en-us.dict"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    heard = {}
    with open(hyp) as f:
        for line in f:
            m = re.match(r"(.*) \((\S+) [-0-9]+\)$", line.strip())
            if m:
                heard[m.group(2)] = m.group(1)
    said = errors = 0
    worst = []
    for stem, text in rows:
        ref, got = words(text), words(heard.get(stem, ""))
        e = edits(ref, got)
        said += len(ref)
        errors += e
        worst.append((e / max(len(ref), 1), stem, heard.get(stem, "")))
    wpm = said * 60.0 / sum(spoken.values())
    worst.sort(reverse=True)
    return errors / said, wpm, worst[:3]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--voices", default=",".join(voices.VOICES))
    parser.add_argument("--work", default=None, help="keep the spoken files here")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    rows = prompts()
    work = args.work or tempfile.mkdtemp(prefix="quazzimo-voices-")
    print("| voice | words a minute | word error rate | hardest prompts (heard as) |")
    print("| --- | --- | --- | --- |")
    for voice in args.voices.split(","):
        wer, wpm, worst = measure(voice, rows, os.path.join(work, voice), args.jobs)
        hardest = "; ".join(f"{s}: \"{h}\"" for _, s, h in worst)
        print(f"| {voice} | {wpm:.0f} | {100 * wer:.1f} % | {hardest} |", flush=True)


if __name__ == "__main__":
    main()
