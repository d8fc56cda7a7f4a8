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

GROUPS = [static_electricity, curie_point, light_lines]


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
