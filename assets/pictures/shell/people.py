"""The main menu's two children and their table. The boy is two pictures of the
same size, his body (drawn behind the table) and his forearms and hands (drawn
over it); the table is a full-width lab bench. The children are narrowed
(1.25 x wider), the table is not."""

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    LEAF,
    NARROW,
    SKIN,
    SKY,
    SUNNY,
    TANGERINE,
    WHITE,
    WOOD,
    Picture,
    circle,
    curve,
    ellipse,
    path,
    rrect,
    shaded,
    squeeze,
    star,
)

COCOA = ("#8A5534", "#6B3F24")


def _face(cx, cy, glasses=False):
    out = ""
    for dx in (-18, 18):
        out += ellipse(cx + dx, cy, 6.5, 8.5).draw(f'fill="{INK}"')
        out += circle(cx + dx + 2.2, cy - 3, 2.4).draw(f'fill="{WHITE}"')
        out += ellipse(cx + dx * 1.45, cy + 16, 8, 5).draw(
            f'fill="{BERRY[0]}" fill-opacity="0.35"')
    if glasses:
        for dx in (-18, 18):
            out += circle(cx + dx, cy, 14).draw(
                f'fill="{WHITE}" fill-opacity="0.25" stroke="{INK}" stroke-width="4"')
        out += curve(f"M{cx - 4} {cy - 2} Q{cx} {cy - 6} {cx + 4} {cy - 2}", 4)
    out += curve(f"M{cx - 13} {cy + 20} Q{cx} {cy + 33} {cx + 13} {cy + 20}", 4)
    return out


def girl():
    cx = 112
    o = []
    # Pigtails behind the head, with berry ties.
    for sx in (-1, 1):
        o.append(shaded(circle(cx + sx * 62, 112, 26), COCOA, band=0.25, highlight=False))
        o.append(circle(cx + sx * 46, 104, 9).draw(
            f'fill="{BERRY[0]}" stroke="{INK}" stroke-width="4"'))
    # Arm down on the left, arm waving on the right (behind the coat).
    o.append(curve("M62 190 Q40 240 50 300", 30, INK))
    o.append(curve("M62 190 Q40 240 50 300", 21, CREAM[0]))
    o.append(curve("M160 186 Q196 160 198 118", 30, INK))
    o.append(curve("M160 186 Q196 160 198 118", 21, CREAM[0]))
    hand = shaded(circle(199, 104, 17), SKIN, band=0.2, highlight=False)
    for dx, dy, a in ((-12, -14, -30), (-3, -19, -10), (7, -18, 10), (15, -10, 35)):
        o.append(f'<g transform="rotate({a} {199 + dx} {104 + dy})">'
                 + shaded(rrect(199 + dx - 5, 104 + dy - 10, 10, 20, 5), SKIN, band=0,
                          highlight=False, outline=4) + "</g>")
    o.append(hand)
    # Body: berry dress under a white lab coat.
    o.append(shaded(rrect(56, 150, 112, 230, 44), CREAM, band=0.12, highlight=False))
    o.append(path(f"M{cx - 22} 152 L{cx} 200 L{cx + 22} 152 Z", (0, 0, 0, 0)).draw(
        f'fill="{BERRY[0]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"'))
    o.append(curve(f"M{cx} 200 L{cx} 372", 4))
    o.append(rrect(cx + 14, 214, 30, 26, 8).draw(
        f'fill="{CREAM[1]}" stroke="{INK}" stroke-width="4"'))
    o.append(curve(f"M{cx + 22} 212 L{cx + 22} 226", 4, SKY[1]))
    o.append(circle(cx - 8, 236, 3.5).draw(f'fill="{INK}"'))
    o.append(circle(cx - 8, 270, 3.5).draw(f'fill="{INK}"'))
    # Neck and head.
    o.append(rrect(cx - 13, 130, 26, 30, 10).draw(
        f'fill="{SKIN[1]}" stroke="{INK}" stroke-width="5"'))
    o.append(shaded(circle(cx, 88, 54), SKIN, band=0.12, highlight=False))
    for sx in (-1, 1):
        o.append(shaded(ellipse(cx + sx * 53, 94, 9, 13), SKIN, band=0.2, highlight=False,
                        outline=4))
    o.append(_face(cx, 96))
    # Hair on top: a fringe with a parting, and a sunny hair clip.
    o.append(path(
        f"M{cx - 56} 92 Q{cx - 58} 30 {cx} 30 Q{cx + 58} 30 {cx + 56} 92 "
        f"Q{cx + 44} 62 {cx + 6} 58 Q{cx - 12} 74 {cx - 40} 72 Q{cx - 52} 78 {cx - 56} 92 Z",
        (cx - 58, 30, 116, 62)).draw(
        f'fill="{COCOA[0]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"'))
    o.append(curve(f"M{cx - 30} 44 Q{cx - 10} 36 {cx + 8} 40", 5, WHITE, opacity=0.35))
    o.append(star(cx + 38, 58, 11).draw(
        f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"'))
    return Picture("girl.png", 280, 380, "girl in a white lab coat with brown pigtails, waving; "
                   "her lower half stands behind the table", squeeze(NARROW, "".join(o)))


BOY_W, BOY_H = 300, 400


def boy_back():
    cx = 120
    o = []
    # Upper arms reaching down to the table.
    for x0, x1 in ((70, 52), (170, 188)):
        o.append(curve(f"M{x0} 186 Q{x1} 226 {x1} 262", 32, INK))
        o.append(curve(f"M{x0} 186 Q{x1} 226 {x1} 262", 23, SKY[0]))
    # Sky T-shirt with a sunny atom.
    o.append(shaded(rrect(62, 156, 116, 244, 46), SKY, band=0.12, highlight=False))
    o.append(rrect(cx - 20, 152, 40, 14, 7).draw(
        f'fill="{SKY[1]}" stroke="{INK}" stroke-width="4"'))
    for a in (0, 60, 120):
        o.append(ellipse(cx, 222, 26, 9).draw(
            f'fill="none" stroke="{SUNNY[0]}" stroke-width="5" transform="rotate({a} {cx} 222)"'))
    o.append(circle(cx, 222, 6).draw(f'fill="{BERRY[0]}" stroke="{INK}" stroke-width="3"'))
    # Neck, head, ears.
    o.append(rrect(cx - 13, 132, 26, 30, 10).draw(
        f'fill="{SKIN[1]}" stroke="{INK}" stroke-width="5"'))
    for sx in (-1, 1):
        o.append(shaded(ellipse(cx + sx * 54, 96, 10, 14), SKIN, band=0.2, highlight=False,
                        outline=4))
    o.append(shaded(circle(cx, 90, 55), SKIN, band=0.12, highlight=False))
    o.append(_face(cx, 98, glasses=True))
    # Messy hair with three tufts.
    o.append(path(
        f"M{cx - 56} 88 Q{cx - 62} 36 {cx - 16} 30 Q{cx - 22} 14 {cx - 4} 12 Q{cx + 2} 24 "
        f"{cx + 8} 26 Q{cx + 18} 8 {cx + 34} 14 Q{cx + 28} 26 {cx + 30} 32 Q{cx + 62} 40 "
        f"{cx + 56} 84 Q{cx + 40} 56 {cx + 10} 58 Q{cx - 24} 52 {cx - 36} 66 Q{cx - 50} 72 "
        f"{cx - 56} 88 Z", (cx - 62, 8, 124, 80)).draw(
        f'fill="{TANGERINE[1]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"'))
    o.append(curve(f"M{cx - 34} 44 Q{cx - 14} 34 {cx + 6} 40", 5, WHITE, opacity=0.35))
    return Picture("boy_back.png", BOY_W, BOY_H, "boy with glasses, ginger hair and a sky "
                   "T-shirt with an atom; his arms reach down behind the table",
                   squeeze(NARROW, "".join(o)))


def boy_up():
    """Forearms and hands lying on the table top (image y about 270 to 300)."""
    o = []
    for (x0, y0), (x1, y1), mirror in (((52, 256), (92, 290), 1), ((188, 256), (150, 290), -1)):
        o.append(curve(f"M{x0} {y0} Q{x0} {y1 - 6} {x1} {y1}", 30, INK))
        o.append(curve(f"M{x0} {y0} Q{x0} {y1 - 6} {x1} {y1}", 21, SKIN[0]))
        o.append(rrect(x0 - 17, y0 - 16, 34, 20, 9).draw(
            f'fill="{SKY[0]}" stroke="{INK}" stroke-width="5"'))
        o.append(shaded(ellipse(x1 + mirror * 6, y1, 20, 15), SKIN, band=0.2, highlight=False))
        for k in range(3):
            fx = x1 + mirror * (14 + k * 2)
            o.append(curve(f"M{fx} {y1 - 8 + k * 6} l{mirror * 8} 0", 3.5))
    return Picture("boy_up.png", BOY_W, BOY_H, "the boy's forearms and hands resting on the "
                   "table top (same frame as boy_back, drawn over the table)",
                   squeeze(NARROW, "".join(o)))


def table():
    w, h = 1024, 290
    o = []
    # Shadow on the floor, then the cabinet, then the top.
    o.append(f'<rect x="20" y="232" width="984" height="18" rx="9" fill="{INK}" fill-opacity="0.2"/>')
    o.append(shaded(rrect(30, 88, 964, 156, 18), WOOD, band=0.1, highlight=False))
    for x in (60, 380, 700):
        o.append(shaded(rrect(x, 120, 264, 100, 16), ("#EDBE86", WOOD[0]), band=0.15,
                        highlight=False, outline=4))
        o.append(rrect(x + 102, 150, 60, 14, 7).draw(
            f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="4"'))
    top = path("M52 20 L972 20 Q992 20 998 36 L1016 70 Q1022 86 1004 86 L20 86 Q2 86 8 70 "
               "L26 36 Q32 20 52 20 Z", (2, 20, 1020, 66))
    o.append(shaded(top, ("#F4CB95", "#E7B57A"), band=0.2, highlight=False))
    o.append(shaded(rrect(4, 80, 1016, 26, 12), WOOD, band=0.35, highlight=False))
    o.append(f'<rect x="60" y="85" width="900" height="4" rx="2" fill="{WHITE}" fill-opacity="0.35"/>')
    # A little rack of test tubes on the left of the boy.
    rx, ry = 300, 58
    for k, c in enumerate((BERRY, LEAF, SKY)):
        x = rx + 12 + k * 22
        o.append(rrect(x, ry - 40, 16, 50, 8).draw(
            f'fill="{WHITE}" fill-opacity="0.8" stroke="{INK}" stroke-width="4"'))
        o.append(rrect(x + 2, ry - 12 - k * 6, 12, 20 + k * 6, 6).draw(f'fill="{c[0]}"'))
        o.append(rrect(x, ry - 40, 16, 50, 8).draw(
            f'fill="none" stroke="{INK}" stroke-width="4"'))
    o.append(shaded(rrect(rx, ry - 2, 88, 22, 8), GRAPE, band=0.3, highlight=False, outline=4))
    # The top's back edge is 40 px below the picture's top, to leave room for the tubes.
    body = f'<g transform="translate(0 20)">{"".join(o)}</g>'
    return Picture("table_up.png", w, h, "wide wooden lab bench with three drawers and a rack "
                   "of test tubes; its top takes the motor and the boy's hands", body)


def pictures():
    return [girl(), boy_back(), boy_up(), table()]

