#!/usr/bin/env python3
"""Plays the whole game headless and saves contact sheets of the moments that matter:
docs/screens/shell.png (splash to experiment select and the pretend ads), one sheet per
experiment (docs/screens/experiment_N.png) and docs/screens/quiz.png, plus the main menu
as docs/screenshot.png for the README, and the host's keyboard play and parents' corner
(docs/screens/focus_ring.png, docs/screens/parents_corner.png).

    scripts/contact_sheets.py [--game build/host/quazzimo] [--out docs/screens]

The experiments are played by following the pointing hand, as a child would: touch what
it points at; if the target hint circle comes up, drag until the (invisible) probe
reaches it; a step that advances on touch was a tap. Needs the built game with its
assets, Python 3 and ImageMagick's montage (both installed by scripts/setup.sh)."""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
PARKED = 1e7
THUMB = (320, 240)


class Game:
    """The game program on standard input: commands in, dumps out."""

    def __init__(self, exe, data, ads="off", seed=1):
        os.makedirs(data, exist_ok=True)
        self.proc = subprocess.Popen(
            [exe, "--headless", "--seed", str(seed), "--data-dir", data, "--ads", ads,
             "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
        self.d = None

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def dump(self):
        self.send("dump")
        line = self.proc.stdout.readline()
        if not line:
            sys.exit("the game stopped answering")
        self.d = json.loads(line)
        return self.d

    def wait(self, seconds):
        self.send(f"wait {seconds:.3f}")

    def shot(self, path):
        self.send(f"screenshot {path}")
        self.dump()

    def close(self):
        self.proc.stdin.close()
        self.proc.wait()

    # Geometry: node boxes are in their parent's space; screens have one layer whose
    # transform the dump leaves out (experiments: x' = 113 + 0.76 x; banner: y' = 0.88 y + 95).
    def layer(self):
        sx, tx = (0.76, 113) if is_experiment(self.d) else (1, 0)
        shifted = self.d["globals"]["BannerAdsLoad"] and self.d["scene"] not in (
            "LoadingScreen", "SplaceScreen")
        sy, ty = (0.88, 95) if shifted else (1, 0)
        return sx, tx, sy, ty

    def node(self, name):
        def find(nodes):
            for n in nodes:
                if n["name"] == name:
                    return n
                inner = find(n["children"])
                if inner:
                    return inner
            return None
        return find(self.d["nodes"])

    def window(self, p):
        sx, tx, sy, ty = self.layer()
        return tx + sx * p[0], ty + sy * p[1]

    def in_layer(self, p):
        sx, tx, sy, ty = self.layer()
        return (p[0] - tx) / sx, (p[1] - ty) / sy

    def centre(self, name):
        b = self.node(name)["box"]
        return self.window(((b[0] + b[2]) / 2, (b[1] + b[3]) / 2))

    # Touches, in window units.
    def tap(self, p):
        self.send(f"tap {p[0]:.2f} {p[1]:.2f}")

    def touch(self, kind, p):
        self.send(f"{kind} {p[0]:.2f} {p[1]:.2f}")
        self.send("frames 1")

    def tap_node(self, name):
        self.dump()
        self.tap(self.centre(name))

    def until_scene(self, scene, limit=12.0):
        """Waits for the scene by class name, or for experiment `scene` by its index."""
        waited = 0.0
        while True:
            self.dump()
            here = (self.d["state"].get("levelIndex") == scene if isinstance(scene, int)
                    else self.d["scene"] == scene)
            if here and self.d["transition"] is None:
                return
            if waited > limit:
                sys.exit(f"{scene} never came (at {self.d['scene']})")
            self.wait(0.1)
            waited += 0.1


def is_experiment(d):
    """Experiment layers, whatever their class, write their levelIndex into the dump."""
    return "levelIndex" in (d.get("state") or {})


def pages(d):
    """The experiment select's pages in a dump: one per experiment the game registers."""
    count = 0
    while any(n["name"] == f"pages[{count}]" for n in d["nodes"]):
        count += 1
    return count


def parked(n):
    return n is None or n["pos"][0] > PARKED


def shown(n):
    return n is not None and not parked(n) and n["visible"] and n["scale"][0] > 0


class Sheet:
    """Captioned screenshots of one sheet."""

    def __init__(self, name, folder):
        self.name, self.folder, self.frames = name, folder, []

    def shot(self, game, caption):
        path = os.path.join(self.folder, f"{self.name}_{len(self.frames):02d}.png")
        game.shot(path)
        self.frames.append((path, caption))


class Player:
    """Plays an experiment by following the pointing hand and takes the sheet's moments.

    A moment is (caption, trigger): ("step", s, t) t seconds after `step` first became s;
    ("shown", node, t) t seconds after the node first showed; ("buttons",) when the
    closing card's buttons are out (the end)."""

    def __init__(self, game, sheet, moments):
        self.g, self.sheet = game, sheet
        self.pending = list(moments)
        self.since = {}  # trigger key -> game time it started
        self.tries = {}  # step -> touches tried at it

    def _key(self, trigger):
        return (trigger[0], trigger[1]) if trigger[0] != "buttons" else ("buttons",)

    def _watch(self):
        d = self.g.d
        self.since.setdefault(("step", d["state"].get("step")), d["t"])
        for caption, trigger in self.pending:
            if trigger[0] == "shown" and ("shown", trigger[1]) not in self.since:
                if shown(self.g.node(trigger[1])):
                    self.since[("shown", trigger[1])] = d["t"]

    def _due(self):
        """The pending moment that comes first, and its time, or (None, None)."""
        best = (None, None)
        for m in self.pending:
            trigger = m[1]
            if trigger[0] == "buttons":
                continue
            start = self.since.get(self._key(trigger))
            if start is None:
                continue
            at = start + trigger[2]
            if best[1] is None or at < best[1]:
                best = (m, at)
        return best

    def _take_due(self):
        """Takes every moment that is due; waits for one due within a second."""
        while True:
            self.g.dump()
            self._watch()
            m, at = self._due()
            if m is None or at - self.g.d["t"] > 1.0:
                return
            if at > self.g.d["t"]:
                self.g.wait(at - self.g.d["t"])
                self.g.dump()
            self.sheet.shot(self.g, m[0])
            self.pending.remove(m)

    def _step(self):
        return self.g.d["state"].get("step")

    def _blocked(self):
        """True while a moment of the current step is still to come."""
        s = self._step()
        return any(t[0] == "step" and t[1] == s for _, t in self.pending)

    def play(self, limit=400.0):
        g = self.g
        idle = 0.0
        while g.d["t"] < limit:
            self._take_due()
            rb = g.node("restartButton")
            if rb and rb["scale"][0] > 0:
                for caption, trigger in self.pending:
                    if trigger[0] == "buttons":
                        self.sheet.shot(g, caption)
                    else:
                        print(f"  missed: '{caption}' never came")
                return
            hand = g.node("hand")
            if not g.d["gate"] or parked(hand) or self._blocked():
                g.wait(0.1)
                idle += 0.1
                if g.d["gate"] and parked(hand) and idle > 3.0 and not self._blocked():
                    g.tap(g.window((512, 420)))  # "touch anywhere" steps: jumps, scattering
                    idle = 0.0
                continue
            idle = 0.0
            self.tries[self._step()] = self.tries.get(self._step(), 0) + 1
            if self.tries[self._step()] > 20:
                sys.exit(f"{g.d['scene']}: the hand's target does not take at step {self._step()}")
            self._act(hand["pos"])
        sys.exit(f"{g.d['scene']} did not finish (step {self._step()})")

    def _act(self, at):
        g = self.g
        before = self._step()
        p = g.window(at)
        g.touch("down", p)
        g.dump()
        if self._step() != before:  # a tap
            g.touch("up", p)
            return
        if not parked(g.node("targetCircle")):  # a drag: bring the probe to the target
            q = (p[0] + 4, p[1] + 4)
            g.touch("move", q)
            g.dump()
            if self._step() == before:
                probe, finger = g.node("probeCircle")["pos"], g.in_layer(q)
                target = g.node("targetCircle")["pos"]
                goal = (target[0] - probe[0] + finger[0], target[1] - probe[1] + finger[1])
                for i in range(1, 13):
                    k = i / 12
                    m = (finger[0] + (goal[0] - finger[0]) * k,
                         finger[1] + (goal[1] - finger[1]) * k)
                    g.touch("move", g.window(m))
                    g.dump()
                    if self._step() != before:
                        break
                q = g.window(m)
            g.touch("up", q)
            return
        g.touch("up", p)
        g.dump()
        if self._step() != before:
            return
        # Level6's swipe: a touch that moves right over the tennis ball.
        ball = g.node("tennisBall")
        if ball and not parked(ball):
            x, y = ball["pos"]
            g.touch("down", g.window((x - 15, y)))
            g.touch("move", g.window((x - 5, y)))
            g.touch("move", g.window((x + 25, y)))
            g.touch("up", g.window((x + 25, y)))
            g.dump()
            if self._step() != before:
                return
        sys.exit(f"{g.d['scene']}: nothing to do at step {before}")


# The moments of each experiment, by the step numbers of its step table.
STEP = "step"
MOMENTS = {
    1: [("Foil wraps the ball", (STEP, 6, 0.3)),
        ("Folding the paper's edges", (STEP, 12, 0.6)),
        ("Sheet on four blocks", (STEP, 20, 1.0)),
        ("Rubbing with the cloth", (STEP, 21, 3.0)),
        ("The foil ball jumps", (STEP, 23, 0.4)),
        ("Small balls under the sheet", (STEP, 29, 1.5)),
        ("A touch scatters them", (STEP, 31, 0.4))],
    2: [("The drill bores a hole", (STEP, 2, 1.0)),
        ("Iron wire in the block", (STEP, 3, 2.0)),
        ("Close-up: copper wire round the coin", (STEP, 5, 4.8)),
        ("Coin hung, magnet placed", (STEP, 6, 1.0)),
        ("The nut pulls the coin", (STEP, 7, 4.0)),
        ("Heated: the coin lets go", (STEP, 9, 7.0))],
    3: [("Three CDs on the thread", (STEP, 4, 1.0)),
        ("Clips stand them up", (STEP, 10, 0.5)),
        ("Lighting the candle", (STEP, 12, 1.15)),
        ("Light through the holes", (STEP, 12, 6.0)),
        ("Move the middle CD", (STEP, 12, 15.5)),
        ("The light stops at it", (STEP, 13, 3.5))],
    4: [("Nail tied to the string", (STEP, 2, 2.0)),
        ("The box over the nail", (STEP, 3, 1.0)),
        ("Taping the magnets", (STEP, 7, 2.0)),
        ("The nail rises to the magnet", (STEP, 9, 1.7)),
        ("A stick between nail and magnet", (STEP, 11, 2.0))],
    5: [("The clear tub", (STEP, 1, 0.5)),
        ("Pouring the water", (STEP, 2, 3.0)),
        ("The laser on its stand", (STEP, 3, 0.5)),
        ("The beam bends in the water", (STEP, 4, 5.0)),
        ("Refraction", (STEP, 4, 9.6))],
    6: [("Both balls at rest", (STEP, 2, 4.0)),
        ("A swipe: the tennis ball rolls", (STEP, 3, 1.5)),
        ("The collision flash", ("shown", "ballEffect", 0.1)),
        ("Energy passed on", ("shown", "arrowSprite", 0.35)),
        ("The basketball moves", ("shown", "arrowSprite", 1.6))],
    7: [("Tack, magnets and battery", (STEP, 3, 1.0)),
        ("Bending the copper wire", (STEP, 5, 5.5)),
        ("The wire bent to shape", (STEP, 5, 10.0)),
        ("The wire onto the battery", (STEP, 6, 1.0)),
        ("The motor spins", (STEP, 6, 3.0)),
        ("Still spinning", (STEP, 6, 3.35))],
}


def to_main_menu(g):
    g.wait(2.2)
    g.until_scene("MainScreen")


def to_select(g):
    g.tap_node("playButton")
    g.until_scene("Main_LevelScreen")
    g.wait(1.1)
    g.tap_node("experimentsButton")
    g.until_scene("LevelScene")
    g.wait(0.1)


def experiment_count(exe, work):
    """How many experiments the game registers: the pages of its experiment select."""
    g = Game(exe, os.path.join(work, "data-count"), ads="off")
    to_main_menu(g)
    to_select(g)
    count = pages(g.dump())
    g.close()
    return count


def shell_sheet(exe, work, out):
    sheet = Sheet("shell", work)
    g = Game(exe, os.path.join(work, "data-shell"), ads="off")
    g.wait(0.5)
    sheet.shot(g, "Splash")
    to_main_menu(g)
    g.wait(1.0)
    sheet.shot(g, "Main menu")
    shutil.copy(sheet.frames[-1][0], os.path.join(ROOT, "docs", "screenshot.png"))
    # The back key's exit prompt (the host's), left with Stay.
    g.send("key back")
    g.wait(0.1)
    sheet.shot(g, "Back key: leave?")
    g.tap((397, 324))
    g.wait(0.1)
    to_select(g)
    count = pages(g.dump())
    for page in range(count):
        sheet.shot(g, f"Experiment {page + 1} page")
        if page < count - 1:
            g.tap_node("nextArrow")
            g.wait(1.1)
    g.tap_node(f"pages[{count - 1}]")
    g.wait(0.3)
    sheet.shot(g, "A page tapped")
    g.until_scene("LoadingScreen")
    g.wait(0.3)
    sheet.shot(g, "Loading")
    g.close()
    # With the pretend ads: the banner shifts every screen up, a full-screen ad comes
    # one second into every loading screen.
    g = Game(exe, os.path.join(work, "data-ads"), ads="fill")
    to_main_menu(g)
    g.wait(2.0)
    sheet.shot(g, "Main menu with the banner")
    g.tap_node("playButton")
    g.until_scene("Main_LevelScreen")
    g.wait(1.1)
    sheet.shot(g, "Experiments or quiz")
    g.tap_node("quizButton")
    g.until_scene("LoadingScreen")
    while g.dump()["ads"]["showing"] is None:
        g.wait(0.05)
    g.wait(0.3)
    sheet.shot(g, "Pretend full-screen ad")
    g.wait(1.8)
    sheet.shot(g, "Its close button, after 2 s")
    g.close()
    return sheet


def experiment_sheet(exe, work, n):
    sheet = Sheet(f"experiment_{n}", work)
    g = Game(exe, os.path.join(work, f"data-{n}"), ads="off")
    to_main_menu(g)
    to_select(g)
    for _ in range(n - 1):
        g.tap_node("nextArrow")
        g.wait(1.1)
    g.tap_node(f"pages[{n - 1}]")
    g.until_scene("LoadingScreen")
    g.until_scene(n - 1)
    g.wait(0.6)
    sheet.shot(g, "What you will need")
    g.tap_node("materialsClose")
    g.wait(0.2)
    sheet.shot(g, "Title card")
    Player(g, sheet, MOMENTS.get(n, []) + [("Closing card", ("buttons",))]).play()
    g.close()
    return sheet


def quiz_sheet(exe, work):
    sheet = Sheet("quiz", work)
    for ads in ("off", "fill"):
        g = Game(exe, os.path.join(work, f"data-quiz-{ads}"), ads=ads)
        to_main_menu(g)
        g.wait(1.0)
        g.tap_node("playButton")
        g.until_scene("Main_LevelScreen")
        g.wait(1.1)
        g.tap_node("quizButton")
        g.until_scene("LoadingScreen")
        if ads == "fill":
            g.wait(3.2)
            g.tap((984, 728))  # close the full-screen ad
        g.until_scene("Question_Answer_View")
        g.wait(0.5)
        if ads == "fill":
            sheet.shot(g, "Quiz with the banner")
            g.tap_node("answerButton2")  # a wrong answer: the card over the banner
            g.wait(3.0)
            sheet.shot(g, "Quiz over, with the banner")
            g.close()
            break
        sheet.shot(g, "A question")
        g.tap_node("answerButton1")  # the right answer is always answer 1, on any row
        g.wait(0.3)
        sheet.shot(g, "Right!")
        g.wait(1.5)
        g.tap_node("fiftyFiftyButton")
        g.wait(0.5)
        sheet.shot(g, "The 50-50 lifeline")
        g.tap_node("continueButton")
        g.wait(1.2)
        sheet.shot(g, "Two wrong answers gone")
        g.tap_node("answerButton3")
        g.wait(0.3)
        sheet.shot(g, "A wrong answer")
        g.wait(3.0)
        sheet.shot(g, "Quiz over: home or replay")
        g.close()
    return sheet


def focus_ring_sheet(exe, work):
    """Keyboard play: the ring on the main menu, then Level1's first tray icon offered,
    held (Enter) and carried to its place (Tab)."""
    sheet = Sheet("focus_ring", work)
    g = Game(exe, os.path.join(work, "data-keys"), ads="off")
    to_main_menu(g)
    g.wait(1.0)
    for _ in range(3):
        g.send("key tab")
    g.wait(0.1)
    sheet.shot(g, "menu")
    to_select(g)
    g.tap_node("pages[0]")
    g.until_scene("LoadingScreen")
    g.until_scene(0)
    g.wait(0.6)
    g.tap_node("materialsClose")
    while not (g.dump()["gate"] and not parked(g.node("hand"))):
        g.wait(0.1)
    g.send("key tab")
    g.wait(0.1)
    sheet.shot(g, "offered")
    g.send("key enter")
    g.wait(0.1)
    sheet.shot(g, "held")
    g.send("key tab")
    g.wait(0.1)
    sheet.shot(g, "carried")
    g.close()
    return sheet


def parents_corner_sheet(exe, work):
    """The parents' corner: its gate after the 3 s hold, and its panel once the named
    numbers were tapped, the keyboard's ring on a switch."""
    sheet = Sheet("parents_corner", work)
    g = Game(exe, os.path.join(work, "data-parents"), ads="off")
    to_main_menu(g)
    g.wait(1.0)
    g.touch("down", (50, 718))
    g.wait(3.1)
    g.touch("up", (50, 718))
    g.wait(0.1)
    sheet.shot(g, "gate")
    for digit in g.d["host"]["parents"]["asks"]:
        col, row = (digit - 1) % 3, (digit - 1) // 3
        g.tap((372 + 100 * col + 40, 400 - 90 * row + 35))
    g.wait(0.1)
    for _ in range(12):
        g.dump()
        focus = g.d["host"]["focus"]
        if focus and focus["name"] == "switchToggle":
            break
        g.send("key tab")
    g.wait(0.1)
    sheet.shot(g, "panel")
    g.close()
    return sheet


def compose(sheet, out, columns=4, thumb=THUMB):
    """One PNG: the captioned thumbnails in a grid, reduced to 256 colours with
    dithering (so that gradients do not band) to stay small."""
    grid = os.path.join(sheet.folder, f"{sheet.name}-grid.png")
    args = ["montage", "-font", FONT, "-pointsize", "15", "-background", "#FFF6E0",
            "-fill", "#3B2A5C"]
    for path, caption in sheet.frames:
        args += ["-label", caption, path]
    args += ["-tile", f"{columns}x", "-geometry", f"{thumb[0]}x{thumb[1]}+6+6", "-depth", "8",
             grid]
    subprocess.run(args, check=True)
    subprocess.run(["convert", grid, "-dither", "FloydSteinberg", "-colors", "256",
                    "-define", "png:compression-level=9",
                    "PNG8:" + os.path.join(out, f"{sheet.name}.png")], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "host", "quazzimo"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "screens"))
    ap.add_argument("--only", help="one sheet: shell, quiz, keys, parents or an experiment number")
    a = ap.parse_args()
    if not shutil.which("montage"):
        sys.exit("ImageMagick's montage is missing: run scripts/setup.sh")
    os.makedirs(a.out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="quazzimo-sheets-") as work:
        # Each job: its name for --only, what makes its sheet, and the sheet's layout.
        small = dict(columns=4, thumb=THUMB)
        jobs = [("shell", lambda: shell_sheet(a.game, work, a.out), small)]
        count = experiment_count(a.game, work)
        jobs += [(str(n), lambda n=n: experiment_sheet(a.game, work, n), small)
                 for n in range(1, count + 1)]
        jobs += [("quiz", lambda: quiz_sheet(a.game, work), small)]
        # The host's screens, larger: two thumbnails a row.
        big = dict(columns=2, thumb=(512, 384))
        jobs += [("keys", lambda: focus_ring_sheet(a.game, work), big),
                 ("parents", lambda: parents_corner_sheet(a.game, work), big)]
        for name, job, layout in jobs:
            if a.only and a.only != name:
                continue
            print(f"sheet {name}")
            compose(job(), a.out, **layout)


if __name__ == "__main__":
    main()
