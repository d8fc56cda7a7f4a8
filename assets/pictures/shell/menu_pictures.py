"""Pictures of the shell screens: splash, loading, main menu and mode choice, with
the navigation buttons they share with the quiz and the experiment scenes (back,
previous, next). The experiment select pages are in level_pages.py.

Narrowed nodes are drawn 1.25 x wider than they look; full-screen backgrounds
are drawn as they look."""

import math

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    LEAF,
    NARROW,
    NIGHT,
    SKY,
    SUNNY,
    TANGERINE,
    WHITE,
    WOOD,
    Picture,
    centred_text,
    circle,
    ellipse,
    f,
    linear_gradient,
    new_id,
    radial_gradient,
    rrect,
    shaded,
    sparkle,
    squeeze,
    text,
    text_width,
)
from widgets import arrow, card, chevron, flask, note, pill_button, play_triangle, question_mark
from widgets import round_button, slash, sound_waves, speaker

TITLE_COLORS = [BERRY, TANGERINE, SUNNY, LEAF, SKY, GRAPE, BERRY, TANGERINE]


def narrowed(name, w, h, description, content):
    return Picture(name, w, h, description, squeeze(NARROW, content))


def nav_button(name, w, h, d, icon, description, colors=SKY):
    nat = w / NARROW
    return narrowed(name, w, h, description, round_button(nat / 2, h / 2 - 3, d, colors, icon))


def cloud(cx, cy, s, opacity=1.0):
    parts = [(0, 0, 1), (-0.9, 0.25, 0.7), (0.9, 0.25, 0.72), (-0.35, -0.35, 0.75),
             (0.4, -0.3, 0.65)]
    return "".join(
        f'<circle cx="{f(cx + dx * s)}" cy="{f(cy + dy * s)}" r="{f(r * s * 0.6)}" '
        f'fill="{WHITE}" fill-opacity="{f(opacity)}"/>' for dx, dy, r in parts)


def title_word(cx, baseline, word, size, outline=12, depth=8):
    """The game's name in bouncing, many-coloured rounded letters with a 3D edge.
    Each letter is its own text element, placed from the font's advance widths."""
    x = cx - text_width(word, size) / 2
    edge, face = "", ""
    for i, ch in enumerate(word):
        y = baseline + (-0.06 if i % 2 else 0.06) * size
        colour = TITLE_COLORS[i % len(TITLE_COLORS)][0]
        edge += text(x, y + depth, ch, size, fill=INK, outline=outline, anchor="start")
        face += text(x, y, ch, size, fill=colour, outline=outline, anchor="start")
        x += text_width(ch, size)
    return edge + face


# --- Splash and loading ---------------------------------------------------------------------


def splash():
    """Shown squeezed to 0.78 over a copy of itself at full width, so the middle is drawn
    1.28 x wider and nothing that matters lies near the edges."""
    gid = new_id("g")
    out = linear_gradient(gid, [(0, NIGHT[1]), (0.6, NIGHT[0]), (1, "#4B3A8E")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    for i in range(70):
        x = (i * 197 + 61) % 1024
        y = (i * 131 + 17) % 768
        if abs(x - 113) < 14 or abs(x - 911) < 14 or x < 12 or x > 1012:
            continue
        r = 1.5 + (i * 7 % 5) * 0.6
        out += f'<circle cx="{x}" cy="{y}" r="{f(r)}" fill="{WHITE}" fill-opacity="0.75"/>'
    inner = ""
    gl = new_id("g")
    inner += radial_gradient(gl, [(0, SUNNY[0], 0.45), (1, SUNNY[0], 0)])
    inner += f'<circle cx="512" cy="320" r="240" fill="url(#{gl})"/>'
    # A smiling planet with a ring, and a rocket flask beside it.
    inner += f'<g transform="rotate(-14 512 330)">'
    inner += ellipse(512, 330, 220, 46).draw(
        f'fill="none" stroke="{INK}" stroke-width="22"')
    inner += ellipse(512, 330, 220, 46).draw(
        f'fill="none" stroke="{SUNNY[0]}" stroke-width="12"')
    inner += "</g>"
    inner += shaded(circle(512, 320, 130), TANGERINE, band=0.18)
    for x, y, r in ((462, 262, 22), (570, 380, 16), (590, 262, 10)):
        inner += circle(x, y, r).draw(f'fill="{TANGERINE[1]}" fill-opacity="0.7"')
    inner += ellipse(472, 322, 10, 14).draw(f'fill="{INK}"') + ellipse(552, 322, 10, 14).draw(
        f'fill="{INK}"')
    inner += circle(476, 316, 4).draw(f'fill="{WHITE}"') + circle(556, 316, 4).draw(
        f'fill="{WHITE}"')
    inner += (f'<path d="M484 352 Q512 378 540 352" fill="none" stroke="{INK}" stroke-width="7" '
              'stroke-linecap="round"/>')
    inner += ellipse(448, 350, 14, 8).draw(f'fill="{BERRY[0]}" fill-opacity="0.45"')
    inner += ellipse(576, 350, 14, 8).draw(f'fill="{BERRY[0]}" fill-opacity="0.45"')
    # The front half of the ring, over the planet.
    cid = new_id()
    inner += (f'<defs><clipPath id="{cid}"><rect x="0" y="330" width="1024" height="400" '
              f'transform="rotate(-14 512 330)"/></clipPath></defs>')
    inner += f'<g clip-path="url(#{cid})"><g transform="rotate(-14 512 330)">'
    inner += ellipse(512, 330, 220, 46).draw(f'fill="none" stroke="{INK}" stroke-width="22"')
    inner += ellipse(512, 330, 220, 46).draw(f'fill="none" stroke="{SUNNY[0]}" stroke-width="12"')
    inner += "</g></g>"
    inner += f'<g transform="translate(300 200) rotate(-18)">{flask(110)}</g>'
    inner += f'<g transform="translate(735 470) rotate(16)">{flask(80, (SKY[0], SKY[1]))}</g>'
    inner += "".join(sparkle(x, y, r) for x, y, r in
                     ((330, 430, 18), (700, 170, 22), (760, 330, 12), (260, 300, 12)))
    inner += title_word(512, 610, "Quazzimo", 104)
    inner += centred_text(512, 680, "Science is fun!", 34, fill=CREAM[0], outline=0)
    out += squeeze(1 / 0.78, inner, cx=512)
    return Picture("SpaceScreenLandscape.png", 1024, 768, "splash: a smiling ringed planet in a "
                   "starry night with flasks and the name Quazzimo (middle drawn for the 0.78 "
                   "squeeze)", out)


def loading_bg():
    gid = new_id("g")
    out = linear_gradient(gid, [(0, "#8FD9FA"), (1, "#C9F0FF")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    for i in range(26):
        x = (i * 173 + 40) % 1024
        y = (i * 97 + 30) % 768
        r = 10 + (i * 13 % 30)
        out += (f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.35" '
                f'stroke="{WHITE}" stroke-width="3" stroke-opacity="0.6"/>')
    out += cloud(140, 660, 90, 0.9) + cloud(880, 120, 110, 0.9) + cloud(820, 690, 70, 0.8)
    out += cloud(170, 110, 60, 0.8)
    return Picture("Loading_BG.png", 1024, 768, "loading background: pale sky with bubbles and "
                   "soft clouds", out)


def loading_frame(k):
    """A bubbling flask with 'Loading' and k dots; the bubbles rise a step each frame."""
    w, h = 480, 320
    out = f'<g transform="translate(240 130)">{flask(190, (GRAPE[0], GRAPE[1]))}</g>'
    for i in range(5):
        phase = (i * 0.37 + k / 3) % 1
        x = 240 + math.sin(i * 2.1 + k) * 18
        y = 30 - phase * 40 + (i % 2) * 6
        r = 6 + (i % 3) * 3
        op = 1 - phase * 0.7
        out += (f'<circle cx="{f(x)}" cy="{f(y + 10)}" r="{r}" fill="{WHITE}" '
                f'fill-opacity="{f(op)}" stroke="{INK}" stroke-width="3" stroke-opacity="{f(op)}"/>')
    label = "Loading" + "." * k
    out += text(150, 290, label, 52, fill=WHITE, outline=10, anchor="start")
    return Picture(f"Loading_{k}.png", w, h, f"loading animation frame {k} of 3: a bubbling purple "
                   f"flask and 'Loading' with {k} dot{'s' if k > 1 else ''}", out)


# --- Main menu ------------------------------------------------------------------------------


def main_bg():
    gid, fid = new_id("g"), new_id("g")
    out = linear_gradient(gid, [(0, "#FFF1C9"), (1, "#FFE2A8")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    # Wallpaper dots.
    for y in range(30, 560, 60):
        for x in range((y // 60 % 2) * 40 + 20, 1024, 80):
            out += f'<circle cx="{x}" cy="{y}" r="6" fill="{TANGERINE[0]}" fill-opacity="0.12"/>'
    # Bunting along the top.
    # Small flags that stay above the title (which reaches up to y 55 when it pulses).
    out += f'<path d="M0 8 Q512 36 1024 8" fill="none" stroke="{INK}" stroke-width="3"/>'
    for i in range(25):
        t = (i + 0.5) / 25
        x = t * 1024
        y = 8 + 4 * t * (1 - t) * 14
        c = TITLE_COLORS[i % len(TITLE_COLORS)][0]
        out += (f'<path d="M{f(x - 14)} {f(y)} L{f(x + 14)} {f(y)} L{f(x)} {f(y + 24)} Z" fill="{c}" '
                f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    # A window on the left with sky, sun and a cloud.
    wx, wy, ww, wh = 36, 100, 190, 220
    out += shaded(rrect(wx - 14, wy - 14, ww + 28, wh + 28, 26), WOOD, band=0.1, highlight=False)
    sid = new_id("g")
    out += linear_gradient(sid, [(0, SKY[0]), (1, "#B9ECFF")])
    out += rrect(wx, wy, ww, wh, 14).draw(f'fill="url(#{sid})" stroke="{INK}" stroke-width="4"')
    wcid = new_id()
    out += f'<defs><clipPath id="{wcid}">{rrect(wx, wy, ww, wh, 14).draw("")}</clipPath></defs>'
    out += (f'<g clip-path="url(#{wcid})">' + shaded(circle(wx + 140, wy + 60, 34), SUNNY, band=0.15)
            + cloud(wx + 60, wy + 150, 60) + cloud(wx + 170, wy + 190, 40) + "</g>")
    out += f'<rect x="{wx + ww / 2 - 5}" y="{wy}" width="10" height="{wh}" fill="{WOOD[0]}" ' \
           f'stroke="{INK}" stroke-width="4"/>'
    out += f'<rect x="{wx}" y="{wy + wh / 2 - 5}" width="{ww}" height="10" fill="{WOOD[0]}" ' \
           f'stroke="{INK}" stroke-width="4"/>'
    # An atom poster between the switches and the play button.
    px, py = 842, 258
    out += shaded(rrect(px, py, 140, 170, 18), CREAM, band=0.08, highlight=False, shadow=5)
    for a in (0, 60, 120):
        out += ellipse(px + 70, py + 80, 48, 16).draw(
            f'fill="none" stroke="{SKY[1]}" stroke-width="6" transform="rotate({a} {px + 70} {py + 80})"')
    out += circle(px + 70, py + 80, 11).draw(f'fill="{BERRY[0]}" stroke="{INK}" stroke-width="4"')
    out += centred_text(px + 70, py + 146, "ATOM", 22, fill=INK, outline=0)
    out += circle(px + 70, py + 8, 7).draw(f'fill="{BERRY[0]}" stroke="{INK}" stroke-width="3"')
    # Skirting and floor (the bench covers most of it).
    out += linear_gradient(fid, [(0, "#D79C62"), (1, "#B97A45")])
    out += f'<rect x="0" y="560" width="1024" height="208" fill="url(#{fid})"/>'
    out += f'<rect x="0" y="548" width="1024" height="16" fill="{WOOD[1]}"/>'
    return Picture("main_bg.png", 1024, 768, "main menu background: warm dotted wall with "
                   "bunting, a sunny window on the left, an atom poster on the right, wooden "
                   "floor", out)


def switch(name, icon, on, what):
    w, h = 110, 88
    nat = w / NARROW
    colors = LEAF if on else (CREAM[1], "#D9BF8E")
    body = icon + ("" if on else slash(46))
    return narrowed(name, w, h, f"round {'green' if on else 'pale'} {what} switch, "
                    f"{'on' if on else 'off (crossed out)'}",
                    round_button(nat / 2, 40, 74, colors, body))


def title():
    w, h = 700, 180
    nat = w / NARROW
    body = ""
    body += "".join(sparkle(x, y, r) for x, y, r in ((30, 50, 16), (nat - 26, 40, 14),
                                                     (nat - 40, 150, 10)))
    body += title_word(nat / 2, 124, "Quazzimo", 100)
    return narrowed("title_android.png", w, h, "the game's name 'Quazzimo' in bouncing "
                    "many-coloured rounded letters with twinkles", body)


def play_button():
    w, h = 180, 150
    nat = w / NARROW
    body = round_button(nat / 2, 70, 132, TANGERINE, play_triangle(70))
    return narrowed("play_button.png", w, h, "big round orange play button with a white "
                    "triangle", body)


# --- Mode choice ----------------------------------------------------------------------------


def mode_bg():
    gid = new_id("g")
    out = linear_gradient(gid, [(0, "#6FD0F7"), (1, "#B5E9FF")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    for i in range(22):
        x = (i * 211 + 30) % 1024
        y = (i * 89 + 50) % 768
        out += f'<circle cx="{x}" cy="{y}" r="{14 + i * 7 % 26}" fill="{WHITE}" fill-opacity="0.22"/>'
    out += cloud(110, 690, 80) + cloud(930, 640, 100) + cloud(900, 110, 70) + cloud(140, 120, 50)
    # The big card the two buttons stand on.
    out += card(222, 118, 580, 520, CREAM, r=44, border=(SUNNY, 14), shadow=10)
    out += shaded(rrect(312, 88, 400, 78, 39), BERRY, band=0.2, shadow=6)
    out += centred_text(512, 125, "Let's play!", 40, outline=9)
    out += "".join(sparkle(x, y, r) for x, y, r in ((262, 158, 16), (762, 158, 16),
                                                    (262, 600, 12), (762, 600, 12)))
    return Picture("MLS_Popup.png", 1024, 768, "mode choice background: sky with clouds and a "
                   "big cream card with a 'Let's play!' ribbon for the two buttons", out)


def mode_button(name, colors, label, icon, what):
    w, h = 525, 160
    nat = w / NARROW
    body = pill_button(6, 10, nat - 12, h - 26, colors, label, size=48, icon=icon, icon_dx=58)
    return narrowed(name, w, h, what, body)


def pictures():
    return [
        splash(),
        loading_bg(),
        *[loading_frame(k) for k in (1, 2, 3)],
        main_bg(),
        switch("sound_on_button.png", speaker(50) + sound_waves(50), True, "sound"),
        switch("sound_off_button.png", speaker(50), False, "sound"),
        switch("music_on_button.png", note(48), True, "music"),
        switch("music_off_button.png", note(48), False, "music"),
        title(),
        play_button(),
        mode_bg(),
        mode_button("MLS_Experiment.png", LEAF, "Experiments",
                    f'<g transform="translate(0 -4)">{flask(84, (SKY[0], SKY[1]))}</g>',
                    "big green 'Experiments' button with a bubbling flask"),
        mode_button("MLS_Quiz.png", GRAPE, "Quiz",
                    shaded(circle(0, 0, 38), SUNNY, band=0.2) + question_mark(60, fill=WHITE),
                    "big purple 'Quiz' button with a question-mark badge"),
        nav_button("back.png", 104, 88, 74, arrow(46, -1), "round sky-blue back button with a "
                   "white arrow pointing left"),
        nav_button("pre.png", 120, 96, 82, chevron(44, -1), "round sky-blue 'previous' button "
                   "with a left chevron"),
        nav_button("next.png", 120, 96, 82, chevron(44, 1), "round sky-blue 'next' button with a "
                   "right chevron"),
    ]
