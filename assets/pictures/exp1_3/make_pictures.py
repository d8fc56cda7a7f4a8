#!/usr/bin/env python3
"""Writes every picture of the first three experiments (static electricity, Curie
point, light in straight lines) as an SVG into this folder, and its manifest.tsv.
Run it after changing a drawing:
    python3 assets/pictures/exp1_3/make_pictures.py
The build reads only the SVGs, which are committed next to this script."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import scene_kit  # noqa: E402,F401  (puts the shell's svgkit on the path)
import curie_point  # noqa: E402
import light_lines  # noqa: E402
import static_electricity  # noqa: E402
import svgkit  # noqa: E402

GROUPS = [static_electricity, curie_point, light_lines]


def main():
    svgkit.write_pictures(HERE, GROUPS)


if __name__ == "__main__":
    main()
