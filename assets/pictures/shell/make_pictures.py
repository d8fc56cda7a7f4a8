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
import quiz_pictures  # noqa: E402
import scene_shell_pictures  # noqa: E402

GROUPS = [menu_pictures, people, motor, level_pages, scene_shell_pictures, quiz_pictures,
          ad_pictures]


def main():
    pictures = [p for group in GROUPS for p in group.pictures()]
    names = [p.name for p in pictures]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        sys.exit(f"pictures named twice: {sorted(dupes)}")
    for old in os.listdir(HERE):
        if old.endswith(".svg"):
            os.remove(os.path.join(HERE, old))
    rows = ["file\twidth\theight\tdescription"]
    for p in sorted(pictures, key=lambda p: p.name.lower()):
        svg_name = p.name[: -len(".png")] + ".svg"
        with open(os.path.join(HERE, svg_name), "w", encoding="utf-8") as out:
            out.write(p.svg())
        rows.append(f"{p.name}\t{p.width}\t{p.height}\t{p.description}")
    with open(os.path.join(HERE, "manifest.tsv"), "w", encoding="utf-8") as out:
        out.write("\n".join(rows) + "\n")
    print(f"{len(pictures)} pictures written")


if __name__ == "__main__":
    main()
