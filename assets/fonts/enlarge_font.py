#!/usr/bin/env python3
"""Writes a copy of a TrueType font whose letters come out `factor` times larger at any
point size: the glyphs are left as they are and the font's units per em are made that
much smaller (every metric, kerning and hinting value is in those units, so all of it
scales together).
Usage: enlarge_font.py IN.ttf OUT.ttf FACTOR

The quiz's "ARLRDBD.TTF" is Comfortaa Bold enlarged 1.18 times: the quiz's texts keep
their sizes (22 for the answers, 30 for the question) and read as about 26 and 35, as
large as the answer bars allow for the longest answer of the bank on one line."""

import sys

from fontTools.ttLib import TTFont


def main():
    src, out, factor = sys.argv[1], sys.argv[2], float(sys.argv[3])
    font = TTFont(src)
    head = font["head"]
    head.unitsPerEm = max(16, round(head.unitsPerEm / factor))
    # A signature of the original file would no longer match.
    if "DSIG" in font:
        del font["DSIG"]
    font.save(out)


if __name__ == "__main__":
    main()
