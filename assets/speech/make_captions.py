#!/usr/bin/env python3
"""Writes captions.tsv, the captions of the spoken prompts: one row a row of prompts.tsv
(file, seconds spoken, text), the seconds read from the built MP3 with sox, so that a
caption is shown for as long as its voice speaks and says the same words.

usage: make_captions.py SOX PROMPTS_TSV ASSET_DIR OUT_TSV
"""
import subprocess
import sys


def main():
    sox, table, asset_dir, out = sys.argv[1:5]
    with open(table, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t", 1) for line in f][1:]
    lines = ["file\tseconds\ttext"]
    for file, text in (r for r in rows if len(r) == 2):
        seconds = subprocess.run([sox, "--i", "-D", f"{asset_dir}/{file}"], check=True,
                                 capture_output=True, text=True).stdout.strip()
        lines.append(f"{file}\t{float(seconds):.3f}\t{text}")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
