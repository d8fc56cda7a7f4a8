"""Pictures of the furniture every experiment scene shares: the room and the
work board behind the objects, the pointing hand, the hint ring, the material
tray, the materials card, the closing card, the think bubble and the restart
button.

Everything inside an experiment is shown at X scale 0.76, so these are drawn
1/0.76 wider than they look (SCENE); the tray panels are also scaled 1.33 by the
scene and come out at their natural width, the work board is scaled 1.2."""

import math

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    LEAF,
    SCENE,
    SKIN,
    SKY,
    SUNNY,
    WHITE,
    WOOD,
    Picture,
    centred_text,
    circle,
    curve,
    ellipse,
    f,
    flat,
    linear_gradient,
    new_id,
    path,
    rrect,
    shaded,
    sparkle,
    squeeze,
)
from widgets import card, chevron, cross, flask, replay, round_button


def scene(name, w, h, description, content, factor=SCENE):
    return Picture(name, w, h, description, squeeze(factor, content))


def room():
    """bg.png: the lab room around the work board (mostly hidden by it)."""
    gid, fid = new_id("g"), new_id("g")
    out = linear_gradient(gid, [(0, "#CDEFFF"), (1, "#A9DDF7")])
    out += linear_gradient(fid, [(0, "#E9B77E"), (1, "#C98D55")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    # Wallpaper: soft stripes and little atoms.
    for x in range(0, 1024, 64):
        out += f'<rect x="{x}" y="0" width="32" height="600" fill="{WHITE}" fill-opacity="0.18"/>'
    for x, y in ((50, 60), (50, 300), (980, 70), (980, 330), (300, 30), (700, 30)):
        for a in (0, 60, 120):
            out += (f'<ellipse cx="{x}" cy="{y}" rx="26" ry="9" fill="none" stroke="{WHITE}" '
                    f'stroke-width="3" stroke-opacity="0.6" transform="rotate({a} {x} {y})"/>')
        out += f'<circle cx="{x}" cy="{y}" r="5" fill="{WHITE}" fill-opacity="0.7"/>'
    # Skirting board and wooden floor.
    out += f'<rect x="0" y="586" width="1024" height="182" fill="url(#{fid})"/>'
    out += f'<rect x="0" y="574" width="1024" height="18" fill="{WOOD[1]}"/>'
    for y in (640, 700):
        out += f'<rect x="0" y="{y}" width="1024" height="3" fill="{INK}" fill-opacity="0.12"/>'
    return Picture("bg.png", 1024, 768, "experiment room: pale sky wall with stripes and faint "
                   "atoms, wooden floor; mostly behind the work board", out)


def work_board():
    """back_panel.png: a big graph-paper board with a wooden frame."""
    w, h = 990, 560
    k = 1 / (0.76 * 1.2)
    nat = w / k
    inner_id = new_id()
    out = card(6, 4, nat - 12, h - 14, WOOD, r=44, shadow=8)
    ix, iy, iw, ih = 26, 22, nat - 52, h - 54
    board = rrect(ix, iy, iw, ih, 30)
    out += board.draw(f'fill="{CREAM[0]}"')
    out += f'<defs><clipPath id="{inner_id}">{board.draw("")}</clipPath></defs>'
    grid = ""
    for x in range(int(ix) + 24, int(ix + iw), 40):
        grid += f'<rect x="{x}" y="{iy}" width="2" height="{ih}" fill="{SKY[0]}" fill-opacity="0.25"/>'
    for y in range(int(iy) + 24, int(iy + ih), 40):
        grid += f'<rect x="{ix}" y="{y}" width="{iw}" height="2" fill="{SKY[0]}" fill-opacity="0.25"/>'
    grid += (f'<rect x="{ix}" y="{iy + ih - 110}" width="{iw}" height="110" fill="{CREAM[1]}" '
             'fill-opacity="0.45"/>')
    out += f'<g clip-path="url(#{inner_id})">{grid}</g>'
    out += board.draw(f'fill="none" stroke="{INK}" stroke-width="4"')
    for x, y in ((ix + 18, iy + 18), (ix + iw - 18, iy + 18)):
        out += circle(x, y, 7).draw(f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="3"')
    return scene("back_panel.png", w, h, "work board behind the experiment's objects: cream "
                 "graph paper in a rounded wooden frame", out, factor=k)


def pointing_hand():
    """hand.png: fingertip at the top-left corner (anchor (0, 0.9))."""
    w, h = 150, 130
    parts = []
    parts.append(shaded(rrect(-16, 96, 62, 28, 10), SKY, band=0.3, highlight=False))
    parts.append(shaded(rrect(-18, 40, 62, 62, 22), SKIN, band=0.2, highlight=False))
    for x, y in ((10, 46), (24, 52), (36, 62)):
        parts.append(curve(f"M{x} {y} q6 8 0 16", 3))
    parts.append(shaded(rrect(-11, 0, 22, 66, 11), SKIN, band=0, highlight=True))
    parts.append(curve("M-6 52 q6 4 12 0", 3))
    thumb = ellipse(-16, 70, 10, 18)
    parts.append(f'<g transform="rotate(-28 -16 70)">{shaded(thumb, SKIN, band=0.2, highlight=False)}</g>')
    parts.append(f'<ellipse cx="-3" cy="7" rx="5" ry="3.5" fill="{WHITE}" fill-opacity="0.8"/>')
    hand = f'<g transform="translate(6.5 14) scale(0.96) rotate(-40)">{"".join(parts)}</g>'
    return scene("hand.png", w, h, "pointing hand, index finger up-left with its tip at the "
                 "top-left corner, blue cuff", hand)


def hint_ring():
    w, h = 118, 90
    ro, ri = 41, 29
    d = (f"M{45 - ro} 45 a{ro} {ro} 0 1 0 {2 * ro} 0 a{ro} {ro} 0 1 0 {-2 * ro} 0 Z "
         f"M{45 - ri} 45 a{ri} {ri} 0 1 1 {2 * ri} 0 a{ri} {ri} 0 1 1 {-2 * ri} 0 Z")
    ring = path(d, (4, 4, 82, 82))
    cid = new_id()
    out = f'<defs><clipPath id="{cid}"><path d="{d}" clip-rule="evenodd"/></clipPath></defs>'
    out += f'<path d="{d}" fill="{SUNNY[1]}" fill-rule="evenodd"/>'
    out += (f'<g clip-path="url(#{cid})"><circle cx="45" cy="41" r="{ro}" fill="{SUNNY[0]}"/>'
            f'<ellipse cx="28" cy="16" rx="14" ry="7" fill="{WHITE}" fill-opacity="0.6" '
            'transform="rotate(-35 28 16)"/></g>')
    out += ring.draw(f'fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
    for a in (0, 90, 180, 270):
        x = 45 + 35 * math.cos(math.radians(a + 45))
        y = 45 + 35 * math.sin(math.radians(a + 45))
        out += f'<circle cx="{f(x)}" cy="{f(y)}" r="2.6" fill="{WHITE}"/>'
    return scene("hintCircle.png", w, h, "sunny ring (90 px across on screen) marking where the "
                 "object in hand must go", out)


TRAY_W, TRAY_H = 1012, 180
RIM_TOP = 146


def tray_back():
    w, h = TRAY_W, TRAY_H
    out = shaded(rrect(6, 10, w - 12, h - 16, 34), WOOD, band=0.1, highlight=False, shadow=6)
    inner = rrect(24, 24, w - 48, RIM_TOP - 14, 22)
    cid = new_id()
    out += inner.draw('fill="#F6D7AE"')
    out += f'<defs><clipPath id="{cid}">{inner.draw("")}</clipPath></defs>'
    planks = "".join(
        f'<rect x="{x}" y="24" width="3" height="{RIM_TOP}" fill="{WOOD[1]}" fill-opacity="0.25"/>'
        for x in range(110, w - 40, 120)
    )
    planks += f'<rect x="24" y="{RIM_TOP - 34}" width="{w - 48}" height="40" fill="{WOOD[0]}"/>'
    planks += (f'<rect x="24" y="{RIM_TOP - 36}" width="{w - 48}" height="4" fill="{INK}" '
               'fill-opacity="0.15"/>')
    out += f'<g clip-path="url(#{cid})">{planks}</g>'
    out += inner.draw(f'fill="none" stroke="{INK}" stroke-width="4"')
    return Picture("panel_panel_back.png", w, h, "back of the material tray: a long wooden "
                   "shelf box for up to eight icons", out)


# The tray's closed left end: a wooden end board over the first 118 pixels (window x 0 to
# about 120 in an experiment), from the tray's top down to its rim. The tray shift leaves the last icons of Level1 and Level2
# waiting there (the cloth at x -120 of the layer, the lighter at -45) until the slide-in;
# the board keeps them out of sight while the tray is meant to be empty. Every icon's
# resting place lies right of it (the first at window x 185 and more).
TRAY_END_W = 118


def tray_front():
    w, h = TRAY_W, TRAY_H
    # Flat shapes only (no clip of its own), so that the other pictures' ids stay as they are.
    # Its left side lies outside the picture, so that it covers the very first columns.
    end = rrect(-24, 6, TRAY_END_W + 24, h - 12, 20)
    out = end.draw(f'fill="{WOOD[0]}"')
    out += rrect(0, RIM_TOP - 30, TRAY_END_W - 2, 40, 0).draw(f'fill="{WOOD[1]}"')
    out += flat(end, "none")
    out += (f'<rect x="12" y="16" width="5" height="{RIM_TOP - 50}" rx="2.5" fill="{WHITE}" '
            'fill-opacity="0.35"/>')
    out += shaded(rrect(2, RIM_TOP, w - 4, h - RIM_TOP - 4, 16), WOOD, band=0.3, highlight=False)
    out += (f'<rect x="40" y="{RIM_TOP + 7}" width="{w - 80}" height="5" rx="2.5" fill="{WHITE}" '
            'fill-opacity="0.45"/>')
    for x in (30, w - 30):
        out += circle(x, RIM_TOP + 16, 6).draw(f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="3"')
    return Picture("panel_panel_up.png", w, h, "front rim of the material tray, drawn over the "
                   "icons' feet, and a closed end board at its left; clear above the rim "
                   "elsewhere", out)


def tray_arrow(name, direction):
    w, h = 58, 70
    nat = w / SCENE
    body = f'<g transform="translate({f(nat / 2)} 35)">{chevron(56, direction, CREAM[0])}</g>'
    return scene(name, w, h, f"cream chevron at the tray's {'right' if direction > 0 else 'left'} "
                 "end (decoration)", body)


def closing_panel():
    """The title card and the closing card: a shaded grape card with a sunny frame, a
    drop shadow, soft twinkles and atoms in its corners, and a sunny tab with a flask on
    its top edge, like the game's other cards; the middle stays clear for up to ten
    lines of white text."""
    # 660 tall about (512, 440): the card's top edge at design y 748 covers a think bubble
    # standing at y 564.5, the tab reaches 768.
    w, h = 940, 660
    nat = w / SCENE
    body = card(6, 22, nat - 12, h - 32, (GRAPE[1], "#5A3699"), r=40, border=(SUNNY, 14))
    # A soft highlight along the upper left, inside the frame.
    body += (f'<ellipse cx="{f(nat * 0.22)}" cy="70" rx="{f(nat * 0.16)}" ry="16" '
             f'fill="{WHITE}" fill-opacity="0.16"/>')
    # Faint atoms and twinkles in the four corners, away from the text.
    for x, y in ((72, 112), (nat - 72, 112), (72, h - 86), (nat - 72, h - 86)):
        for a in (0, 60, 120):
            body += (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="30" ry="10" fill="none" '
                     f'stroke="{WHITE}" stroke-width="3" stroke-opacity="0.22" '
                     f'transform="rotate({a} {f(x)} {f(y)})"/>')
        body += f'<circle cx="{f(x)}" cy="{f(y)}" r="5" fill="{WHITE}" fill-opacity="0.3"/>'
    for x, y, r in ((140, 62, 12), (nat - 140, 62, 12), (130, h - 46, 10), (nat - 130, h - 46, 10)):
        body += sparkle(x, y, r)
    # The tab: a sunny pill over the top edge with a bubbling flask.
    body += shaded(rrect(nat / 2 - 80, 2, 160, 56, 28), SUNNY, band=0.22, shadow=4)
    body += f'<g transform="translate({f(nat / 2)} 30) scale(0.55)">{flask(80, (SKY[0], SKY[1]))}</g>'
    return scene("popup_panel.png", w, h, "title and closing card: shaded deep purple card "
                 "with a sunny frame, faint atoms and twinkles in its corners and a sunny "
                 "tab with a flask on its top edge; room for ten lines of white text", body)


def materials_card():
    w, h = 860, 580
    nat = w / SCENE
    body = card(6, 6, nat - 12, h - 16, CREAM, r=40, border=(SKY, 12))
    body += shaded(rrect(nat / 2 - 170, 2, 340, 62, 31), SKY, band=0.2, shadow=4)
    body += centred_text(nat / 2, 33, "You will need", 30, outline=7)
    return scene("material_popup_poup.png", w, h, "materials card: cream card with a sky frame "
                 "and a 'You will need' tab; the materials picture goes in its middle", body)


def close_button():
    w, h = 92, 70
    nat = w / SCENE
    return scene("material_popup_close.png", w, h, "round berry close button with a white cross",
                 round_button(nat / 2, 32, 58, BERRY, cross(40)))


def think_bubble():
    """Anchor (0.75, 0.12) is the tail's tip; the label is centred at (153.76, 134.4)
    from the bottom left, so the cloud is centred there. The cloud's underside rises to
    the left: a beam that leaves the tail's tip up and to the left (Level5's laser, at
    about 0.29 units up for each unit left) passes under it, and every level's text
    still fits inside. Small enough that, placed at y 564.5, it stays under the closing
    card's top edge."""
    w, h = 310, 210
    k = SCENE

    def up(x, y):  # a point given from the bottom left, in SVG coordinates
        return x, h - y

    # The cloud's outline, clockwise on screen; between two points a bump bulges out.
    rim = [(20, 185), (75, 198), (135, 201), (195, 200), (250, 195), (288, 178), (296, 140),
           (290, 102), (264, 76), (226, 66), (182, 64), (140, 68), (108, 78), (84, 87),
           (60, 98), (36, 106), (14, 116), (8, 152)]
    pts = [up(x, y) for x, y in rim]
    d = f"M{f(pts[0][0])} {f(pts[0][1])} "
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        chord = math.hypot((x1 - x0) / k, y1 - y0)
        r = chord * 0.62
        d += f"A{f(r * k)} {f(r)} 0 0 1 {f(x1)} {f(y1)} "
    d += "Z"
    out = f'<path d="{d}" fill="{WHITE}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    hx, hy = up(70, 172)
    out += (f'<ellipse cx="{f(hx)}" cy="{f(hy)}" rx="34" ry="10" fill="{SKY[0]}" '
            'fill-opacity="0.25"/>')
    for x, y, r in ((252, 52, 9), (242, 37, 6), (235, 28, 3.5)):
        cx, cy = up(x, y)
        out += ellipse(cx, cy, r * k, r).draw(f'fill="{WHITE}" stroke="{INK}" stroke-width="4"')
    return Picture("think_popup.png", w, h, "white thought cloud whose underside rises to the "
                   "left, tail's tip at the lower right (anchor 0.75, 0.12); text goes at "
                   "(153.76, 134.4)", out)


def restart_button():
    w, h = 120, 96
    nat = w / 1.25
    body = round_button(nat / 2, 44, 80, LEAF, replay(46))
    return Picture("restart.png", w, h, "round green restart button with a circular arrow",
                   squeeze(1.25, body))


def pictures():
    return [
        room(),
        work_board(),
        pointing_hand(),
        hint_ring(),
        tray_back(),
        tray_front(),
        tray_arrow("panel_next.png", 1),
        tray_arrow("panel_previous.png", -1),
        closing_panel(),
        materials_card(),
        close_button(),
        think_bubble(),
        restart_button(),
    ]


