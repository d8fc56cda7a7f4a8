#!/usr/bin/env python3
"""Writes every picture of experiments four to seven as an SVG into this folder,
and the folder's manifest.tsv. Run it after changing a drawing:
    python3 assets/pictures/exp4_7/make_pictures.py
The build reads only the SVGs, which are committed next to these scripts.
The spinning motor (v7_ani_*.png) belongs to the shell group."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# The scripts also import the shell group's kit; leave no byte-code in either folder.
sys.dont_write_bytecode = True

import level4  # noqa: E402
import level5  # noqa: E402
import level6  # noqa: E402
import level7  # noqa: E402
import svgkit  # noqa: E402

GROUPS = [level4, level5, level6, level7]


def main():
    svgkit.write_pictures(HERE, GROUPS)


if __name__ == "__main__":
    main()
