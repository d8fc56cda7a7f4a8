#!/usr/bin/env python3
"""Writes every shell, experiment-shell, quiz and pretend-ad picture of this folder as an SVG,
and the folder's manifest.tsv. Run it from anywhere after changing a drawing:
    python3 assets/pictures/shell/make_pictures.py
The build reads only the SVGs, which are committed next to this script."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ad_pictures  # noqa: E402
import level_pages  # noqa: E402
import menu_pictures  # noqa: E402
import motor  # noqa: E402
import people  # noqa: E402
import prompt_pictures  # noqa: E402
import quiz_pictures  # noqa: E402
import scene_shell_pictures  # noqa: E402
import svgkit  # noqa: E402

GROUPS = [menu_pictures, people, motor, level_pages, scene_shell_pictures, quiz_pictures,
          ad_pictures, prompt_pictures]


def main():
    svgkit.write_pictures(HERE, GROUPS)


if __name__ == "__main__":
    main()
