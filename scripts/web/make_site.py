#!/usr/bin/env python3
"""Makes the browser build's static site: the page and its script, the program
(quazzimo.js, quazzimo.wasm), every asset, the web app manifest's icons cut from the
splash picture, files.json (every file with its size, the first screen's files apart,
and a version drawn from their contents) and the service worker with that version."""
import argparse
import hashlib
import json
import shutil
import subprocess
from pathlib import Path

# The files the first screen needs (the start-up's music and the splash picture); the page
# fetches them first and runs the splash while the rest arrive. The splash shows for 2 s;
# if the rest is not in by 1.9 s of game time (a frame and more before the main menu is
# made), the game's time stands still there until it is.
FIRST_SCREEN = ["SpaceScreenLandscape.png", "logo_bg_music.mp3"]
FIRST_SCREEN_SECONDS = 1.9
# The square of the splash picture (x, y, side) the icons are cut from: the planet.
ICON_CROP = (232, 40, 560)
ICON_SIZES = [192, 512]


def copy_if_changed(src: Path, dst: Path) -> None:
    if dst.exists() and dst.stat().st_size == src.stat().st_size and \
            dst.stat().st_mtime_ns >= src.stat().st_mtime_ns:
        return
    shutil.copy2(src, dst)


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--page", required=True, type=Path, help="folder of the page's files")
    ap.add_argument("--program", required=True, type=Path, help="folder of quazzimo.js/.wasm")
    ap.add_argument("--assets", required=True, type=Path, help="the built asset folder")
    ap.add_argument("--out", required=True, type=Path, help="the site folder to make")
    a = ap.parse_args()

    out = a.out
    (out / "assets").mkdir(parents=True, exist_ok=True)
    (out / "icons").mkdir(exist_ok=True)

    # Assets are the asset folder's own files (its subfolders are the build's workings).
    assets = sorted(p for p in a.assets.iterdir() if p.is_file())
    missing = [f for f in FIRST_SCREEN if not (a.assets / f).is_file()]
    if missing:
        raise SystemExit(f"make_site: first-screen files missing: {missing}")
    wanted = {p.name for p in assets}
    for old in (out / "assets").iterdir():
        if old.name not in wanted:
            old.unlink()
    for p in assets:
        copy_if_changed(p, out / "assets" / p.name)

    for name in ["quazzimo.js", "quazzimo.wasm"]:
        copy_if_changed(a.program / name, out / name)

    x, y, side = ICON_CROP
    splash = a.assets / "SpaceScreenLandscape.png"
    for size in ICON_SIZES:
        icon = out / "icons" / f"icon-{size}.png"
        if not icon.exists() or icon.stat().st_mtime_ns < splash.stat().st_mtime_ns:
            subprocess.run(["convert", str(splash), "-crop", f"{side}x{side}+{x}+{y}", "+repage",
                            "-resize", f"{size}x{size}", "-strip", str(icon)], check=True)

    page_files = sorted(p for p in a.page.iterdir() if p.is_file())
    for p in page_files:
        if p.name != "sw.js":
            copy_if_changed(p, out / p.name)

    # Everything the site serves except the service worker itself, which the browser
    # fetches on its own terms.
    shell = [p.name for p in page_files if p.name != "sw.js"] + ["quazzimo.js", "quazzimo.wasm"]
    shell += [f"icons/icon-{s}.png" for s in ICON_SIZES]
    digest = hashlib.sha256()
    for name in shell:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    for p in assets:
        digest.update(p.name.encode())
        digest.update(hashlib.sha256(p.read_bytes()).digest())
    version = digest.hexdigest()[:16]

    files = {
        "version": version,
        "shell": shell,
        "first": FIRST_SCREEN,
        "firstSeconds": FIRST_SCREEN_SECONDS,
        "assets": [[p.name, p.stat().st_size] for p in assets],
    }
    (out / "files.json").write_text(json.dumps(files, indent=1) + "\n")
    sw = (a.page / "sw.js").read_text().replace("__QUAZZIMO_VERSION__", version)
    (out / "sw.js").write_text(sw)
    print(f"site: {out} ({len(assets)} assets, version {version})")


if __name__ == "__main__":
    main()
