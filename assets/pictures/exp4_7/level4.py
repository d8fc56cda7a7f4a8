"""Pictures of experiment four, gravity against magnetism: an iron nail tied to a
string stands up inside an open box towards two magnets taped under its lid.

The node table of the experiment fixes where the parts meet, in layer units:
the nail lies at (395.5, 463) and later, tied and moved down, at y 283; the
string starts at the nail's middle (395.5, 465.5) and ends near x 675; the box
stands at (555.5, 418) with its floor at y ~261 (where the string is taped) and
its lid underside at y 657 (where the taped magnets, centred at (520, 626),
hang); the nail stands up from (494.5, 261.5) with its point at y ~543, leaving
a gap below the magnets through which the lolly stick is slid (its hot spot
lies 90 left of and 75 below its top-right corner at (568 ... 662, 638)).
In the popup the two magnets end stacked on (512, 460), where the seven tape
wraps build up while the roll goes round them."""

from kit import LAYER_X, Frame, cord, fx, look_picture, place, plain_picture
from objects import (
    YARN,
    box_front,
    closed_box,
    lolly_stick,
    magnet_block,
    nail,
    tape_roll,
    tape_strip,
    taped_magnets,
    yarn_ball,
)
from svgkit import CREAM, INK, OUTLINE, rrect, shaded
from tray import icon, materials

NAIL_AT = (395.5, 463)
NAIL_LOOK = 95  # length of the lying nail as seen
STRING_AT = (395.5, 465.5)
STRING_END_X = 674
BOX_AT = (555.5, 418)
BOX_W, BOX_H = 540, 634
RIM = (345, 766, 235, 690)  # left, right, bottom, top of the box's front rim
BACK = (404, 707, 300, 657)  # the see-through back wall
STAND_AT = (494.5, 261.5)  # string end, taped to the floor
NAIL_OFFSET = 22  # nail axis above the string end in the tied picture (right of it standing)
POPUP_STACK = (512, 460)
MAGNET = (58, 70)  # one popup magnet, look units


def iron_nail():
    w, h = 136, 40
    body = place(nail, w * LAYER_X / 2, h / 2)
    return look_picture("v4_iron_nail_use.png", w, h, "iron nail lying point-left, head at the "
                        "right end (the string is tied behind the head)", body)


def string_line():
    """Grows from its anchor (0, 0.9) at the nail's middle; its knot sits behind the head."""
    w, h = 290, 40
    fr = Frame(*STRING_AT, w, h, 0, 0.9)
    head_x = NAIL_AT[0] + NAIL_LOOK / 2 / LAYER_X
    kx, ky = fr.pt(head_x - 10, NAIL_AT[1])
    ex, ey = fr.pt(STRING_END_X, STRING_AT[1] - 20)
    d = (f"M{fx(kx)} {fx(ky)} C{fx(kx + 50)} {fx(ky + 4)} {fx(kx + 90)} {fx(ky + 22)} "
         f"{fx((kx + ex) / 2 + 20)} {fx(ey + 4)} S{fx(ex - 20)} {fx(ey)} {fx(ex)} {fx(ey)}")
    body = cord(d, 4, YARN[0])
    body += (f'<ellipse cx="{fx(kx)}" cy="{fx(ky)}" rx="5" ry="9" fill="{YARN[0]}" stroke="{INK}" '
             'stroke-width="3"/>')
    return look_picture("v4_string_use.png", w, h, "red string tied round the nail behind its "
                        "head (knot near the left), lying out to the right; anchor (0, 0.9) at "
                        "the nail's middle", body)


def string_ball():
    w, h = 124, 70
    body = place(yarn_ball, w * LAYER_X / 2 + 6, h / 2 - 3)
    return look_picture("v4_string_ball_use.png", w, h, "ball of red string with its loose end "
                        "trailing to the lower left", body)


def box():
    fr = Frame(*BOX_AT, BOX_W, BOX_H)
    left, right, bottom, top = RIM
    bl, br, bb, bt = BACK
    cx, cy = fr.pt((left + right) / 2, (bottom + top) / 2)
    w = (right - left) * LAYER_X
    h = top - bottom
    depth = ((bl - left) * LAYER_X, bb - bottom, top - bt)
    body = f'<g transform="translate({fx(cx)} {fx(cy)})">{box_front(OUTLINE, w, h, depth)}</g>'
    return look_picture("v4_box_use.png", BOX_W, BOX_H, "cardboard box lying open towards the "
                        "viewer, flaps open; floor at layer y ~261, lid underside at y 657, "
                        "back wall see-through so the magnet hung behind it shows", body)


def nail_with_string():
    """Drawn unwidened: lying, its length is seen along X; standing (turned 90 degrees
    about its anchor (0.95, 0.5)) along Y, with the picture's top edge to the right."""
    w, h = 300, 80
    ax, ay = 0.95 * w, 0.5 * h
    axis = ay - NAIL_OFFSET
    length = 110
    tip = 4
    head = tip + length
    body = cord(f"M{fx(head - 8)} {fx(axis)} C{fx(head + 40)} {fx(axis + 4)} {fx(ax - 60)} "
                f"{fx(ay - 2)} {fx(ax)} {fx(ay)} l8 3", 4, YARN[0])
    body += place(nail, tip + length / 2, axis, length=length, thick=14, head=26)
    body += (f'<ellipse cx="{fx(head - 10)}" cy="{fx(axis)}" rx="5" ry="10" fill="{YARN[0]}" '
             f'stroke="{INK}" stroke-width="3"/>')
    return plain_picture("v4_iron_nail_with_string.png", w, h, "the nail with its string, "
                         "lying: point at the left, string end at the anchor (0.95, 0.5); the "
                         "scene turns it 90 degrees to stand it up", body)


def box_tape():
    w, h = 80, 28
    lw = w * LAYER_X
    body = tape_strip(OUTLINE, [(3, h / 2), (lw - 3, h / 2)], width=16)
    return look_picture("v4_sellotap_fix_box.png", w, h, "strip of clear tape holding the "
                        "string's end to the box floor; grows leftwards from its right end", body)


def kulfi_stick():
    """Anchor (1, 1): the top-right corner; the stick's hot spot lies (-90, -75) from it."""
    w, h = 212, 94
    lw = w * LAYER_X
    hot_x = -90 * LAYER_X
    centre_x = -80
    slope = 0.06
    centre_y = -(-75 + slope * (centre_x - hot_x))
    body = place(lolly_stick, lw + centre_x, centre_y, tilt=-3.4)
    return look_picture("v4_kulfi_stick_use.png", w, h, "wooden ice-lolly (kulfi) stick lying "
                        "nearly level in the lower part; anchor at the top-right corner", body)


def popup_magnet(number):
    """Both popup magnets end on the same point: the first is drawn in the lower half,
    the second in the upper half, so that there they stand stacked end to end."""
    w, h = 84, 146
    mw, mh = MAGNET
    cy = h / 2 + mh / 2 if number == 1 else h / 2 - mh / 2
    body = place(magnet_block, w * LAYER_X / 2, cy, w=mw, h=mh)
    where = "lower" if number == 1 else "upper"
    return look_picture(f"v4_pop_magnet_use_{number}.png", w, h, f"close-up block magnet (N "
                        f"berry on top, S sky below) in the {where} half of the picture", body)


def drag_magnet():
    w, h = 84, 80
    mw, mh = MAGNET
    body = place(magnet_block, w * LAYER_X / 2, h / 2, w=mw, h=mh)
    return look_picture("v4_pop_magnet_use.png", w, h, "close-up block magnet that follows the "
                        "finger while a popup magnet is dragged", body)


def sellotape_roll():
    w, h = 122, 84
    body = place(tape_roll, w * LAYER_X / 2 + 6, h / 2 - 6)
    return look_picture("v4_sellotape_use.png", w, h, "roll of clear sticky tape on a cardboard "
                        "core, its loose end hanging to the lower left", body)


# The wraps in the popup, in look units about the stacked magnets' joint (y up): each
# is laid where the roll has just passed (up the front, over the top, down the left).
WRAPS = [
    [(15, -73), (15, -52)],
    [(15, -52), (15, -18)],
    [(15, -18), (15, 20)],
    [(15, 20), (15, 70), (11, 74)],
    [(11, 72), (-33, 72)],
    [(-33, 72), (-34, 30), (-34, 10)],
    [(-34, 10), (-33, -73)],
]


def tape_wrap(number):
    w, h = 110, 170
    cx, cy = w * LAYER_X / 2, h / 2
    points = [(cx + x, cy - y) for x, y in WRAPS[number - 1]]
    body = tape_strip(OUTLINE, points, width=15)
    if number == 7:
        body += tape_strip(OUTLINE, [(cx - 36, cy + 2), (cx + 31, cy - 2)], width=13)
    return look_picture(f"v4_pop_sellotap_use_{number}.png", w, h, f"tape wrap {number} of 7 "
                        "round the two stacked magnets (all seven on one point, each adds a "
                        "piece)", body)


def sellotape_panel():
    w, h = 145, 100
    lw = w * LAYER_X
    body = shaded(rrect(4, 4, lw - 8, h - 10, 24), CREAM, band=0.12, highlight=False, shadow=4)
    body += place(tape_roll, lw / 2 + 4, h / 2 - 4, k=1.1)
    return look_picture("v4_sellotape_panel.png", w, h, "cream tile with a sellotape roll in "
                        "the magnet popup: drag it to tape the magnets together", body)


def magnet_with_tape():
    w, h = 80, 80
    body = place(taped_magnets, w * LAYER_X / 2, h / 2)
    return look_picture("v4_magnet_with_sellotap_use.png", w, h, "the two magnets taped "
                        "together end to end, small, to hang under the box lid", body)


def pictures():
    result = [
        iron_nail(),
        string_line(),
        string_ball(),
        box(),
        nail_with_string(),
        box_tape(),
        kulfi_stick(),
        popup_magnet(1),
        popup_magnet(2),
        drag_magnet(),
        sellotape_roll(),
        sellotape_panel(),
        magnet_with_tape(),
    ]
    result += [tape_wrap(n) for n in range(1, 8)]
    result += tray_icons()
    result.append(material_card())
    return result


def _popup_pair(ow=OUTLINE):
    out = place(magnet_block, -22, 0, k=0.8, w=MAGNET[0], h=MAGNET[1])
    out += place(magnet_block, 24, -6, k=0.8, rot=12, w=MAGNET[0], h=MAGNET[1])
    out += place(tape_roll, 14, 32, k=0.55)
    return out


def _box_small(ow=OUTLINE):
    return box_front(ow, 320, 455, (45, 65, 33))


TRAY = [
    ("iron nail", lambda ow: nail(ow), 1.0, -18),
    ("ball of string", lambda ow: yarn_ball(ow), 1.2, 0),
    ("box", lambda ow: closed_box(ow), 1.1, 0),
    ("two magnets and sellotape (tap for a close-up)", _popup_pair, 1.0, 0),
    ("sellotape roll", lambda ow: tape_roll(ow), 1.2, 0),
    ("ice-lolly stick", lambda ow: lolly_stick(ow), 0.62, -30),
]


def tray_icons():
    return [icon(4, i, what, draw, k, rot) for i, (what, draw, k, rot) in enumerate(TRAY)]


def _two_magnets(ow=OUTLINE):
    out = place(magnet_block, -32, 0, w=MAGNET[0], h=MAGNET[1])
    out += place(magnet_block, 34, -4, rot=10, w=MAGNET[0], h=MAGNET[1])
    return out


def material_card():
    # Two rows of three, each item centred in its cell and every label of a row on one
    # baseline, 85 below the row's middle.
    top, bottom, dy = -80, 100, 80
    items = [
        ("Box", _box_small, 0.22, 0, (-200, top - 5), dy + 5),
        ("Iron nail", lambda ow: nail(ow), 1.2, -10, (0, top), dy),
        ("String", lambda ow: yarn_ball(ow), 1.4, 0, (200, top), dy),
        ("Magnets", _two_magnets, 0.8, 0, (-200, bottom), dy),
        ("Sellotape", lambda ow: tape_roll(ow), 1.2, 0, (0, bottom), dy),
        ("Lolly stick", lambda ow: lolly_stick(ow), 0.8, -14, (200, bottom), dy),
    ]
    return materials(4, items, "box, iron nail, ball of string, two magnets, sellotape and an "
                     "ice-lolly stick")
