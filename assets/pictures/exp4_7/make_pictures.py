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

GROUPS = [level4, level5, level6, level7]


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
        with open(os.path.join(HERE, p.name[: -len(".png")] + ".svg"), "w", encoding="utf-8") as out:
            out.write(p.svg())
        rows.append(f"{p.name}\t{p.width}\t{p.height}\t{p.description}")
    with open(os.path.join(HERE, "manifest.tsv"), "w", encoding="utf-8") as out:
        out.write("\n".join(rows) + "\n")
    print(f"{len(pictures)} pictures written")


if __name__ == "__main__":
    main()
