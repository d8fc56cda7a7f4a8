"""Pictures of experiment seven, the homopolar motor: blue tack on the floor, a
stack of magnets on it, a battery standing on them, and a copper wire bent in a
close-up popup and then lowered onto the battery.

The spinning motor itself (v7_ani_*.png, drawn by the shell group, 320 x 360)
replaces the battery, the magnets, the tack and the bent wire two seconds
after the wire touches down, at (508.5, 468). So the battery, the magnets and
the two halves of the bent wire are drawn here exactly where and as that
motor's first frame draws them (same shapes, colours and outline, read in its
natural units: picture x = 1.25 * natural x, layer y = 648 - natural y); the
pictures are centred on the node positions of the experiment (battery at
(506, 503.5), magnets at (506, 359), wire at (506, 478)), so the visible part
may sit off centre in its picture.

The popup's wire segments follow the node table: the wire runs from its free
end at (667.5, 351) left along the bottom, up the left side (x 302.5), along
the top (y 597), down the right side (x 720.5) and back left along a second
bottom bar (y 336) to its other end at (346.5, 336); each segment grows from
its anchor, so a corner is drawn in the segment that starts there."""

import math

from kit import LAYER_X, Frame, cord, fx, look_picture, place, plain_picture
from objects import (
    MOTOR_AXIS,
    MOTOR_OUT,
    blue_tack,
    copper_coil,
    motor_battery,
    motor_magnets,
    motor_wire_half,
    straight_wire,
)
from svgkit import COPPER, INK, OUTLINE, SUNNY, WHITE
from tray import icon, materials

import motor  # the shell's spinning motor: its frame shape and tilt

MOTOR_AT = (508.5, 468)
MOTOR_W, MOTOR_H = 320, 360
MOTOR_X = 1.25  # the shell's widening of its motor pictures
FIRST_ANGLE = math.radians(20)  # the frame's turn in the motor's first picture


def motor_group(fr, content):
    """content drawn in the motor's natural units, put where the motor picture shows it."""
    x0 = fr.x(MOTOR_AT[0] - MOTOR_W / 2)
    y0 = fr.y(MOTOR_AT[1] + MOTOR_H / 2)
    return (f'<g transform="translate({fx(x0)} {fx(y0)}) scale({fx(MOTOR_X * LAYER_X)} 1)">'
            f"{content}</g>")


def battery():
    w, h = 96, 328
    fr = Frame(506, 503.5, w, h)
    return look_picture("v7_battery_use.png", w, h, "battery standing up: purple body, orange "
                        "top, steel nub, plus sign (as in the spinning motor); drawn low in "
                        "the picture, where the motor shows it", motor_group(fr, motor_battery()))


def magnets():
    w, h = 195, 122
    fr = Frame(506, 359, w, h)
    return look_picture("v7_magnets_use.png", w, h, "stack of three flat steel disc magnets "
                        "(the motor's magnet), drawn low in the picture", motor_group(fr, motor_magnets()))


def wire_half(front):
    w, h = 256, 320
    fr = Frame(506, 478, w, h)
    sign = 1 if front else -1
    body = motor_group(fr, motor_wire_half(MOTOR_OUT, motor.HALF, FIRST_ANGLE, sign, front,
                                           motor.TILT))
    if front:
        return look_picture("v7_coper_wire_up.png", w, h, "near half of the bent copper wire "
                            "frame (drawn in front of the battery), as in the motor's first "
                            "frame", body)
    return look_picture("v7_coper_wire_back.png", w, h, "far half of the bent copper wire "
                        "frame (drawn behind the battery), as in the motor's first frame", body)


def tack_floor():
    w, h = 145, 40
    fr = Frame(512, 291, w, h)
    x, y = fr.pt(MOTOR_AT[0], 293)
    body = place(blue_tack, x, y, w=100, h=30)
    return look_picture("v7_blue_tack_floor_back.png", w, h, "lump of blue tack pressed flat "
                        "on the floor, under where the magnets go", body)


def tack_lump():
    w, h = 105, 56
    body = place(blue_tack, w * LAYER_X / 2, h / 2, w=70, h=44)
    return look_picture("v7_blue_tack_use.png", w, h, "lump of blue tack", body)


# --- The bending popup ---------------------------------------------------------------------

WIRE = 11  # look width of the popup wire (plus its outline)
R = 16  # corner radius, look units
START = (667.5, 351)
C1 = (302.5, 351)
C2 = (302.5, 597)
C3 = (720.5, 597)
C4 = (720.5, 336)
END = (346.5, 336)


def _wire(d):
    body = cord(d, WIRE, COPPER[0])
    body += (f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-opacity="0.5" stroke-width="2.4" '
             'stroke-linecap="round" stroke-linejoin="round" transform="translate(-1.5 -1.5)"/>')
    return body


def _segment_picture(number, w, h, anchor, at, draw, what):
    fr = Frame(*at, w, h, *anchor)
    return look_picture(f"v7_pop_coper_wire_ani_{number}.png", w, h, what, draw(fr))


def _seg1(fr):
    # Bottom bar from the free end leftwards to where the first corner begins.
    x0, y = fr.pt(START[0] - 8, START[1])
    x1 = fr.x(C1[0]) + R - 2
    return _wire(f"M{fx(x0)} {fx(y)} L{fx(x1)} {fx(y)}")


def _seg2(fr):
    # The bottom-left corner and the left side going up.
    xb, yb = fr.pt(*C1)
    top = fr.y(C2[1]) + R + 4
    return _wire(f"M{fx(xb + R + 4)} {fx(yb)} Q{fx(xb)} {fx(yb)} {fx(xb)} {fx(yb - R)} "
                 f"L{fx(xb)} {fx(top)}")


def _seg3(fr):
    # The top bar, from the end of the top-left corner to the top-right corner.
    x0, y = fr.pt(C2[0], C2[1])
    x1 = fr.x(C3[0]) - R + 2
    return _wire(f"M{fx(x0 + R - 2)} {fx(y)} L{fx(x1)} {fx(y)}")


def _seg4(fr):
    # The top-right corner and the right side going down.
    x, y = fr.pt(*C3)
    bottom = fr.y(C4[1]) - R - 2
    return _wire(f"M{fx(x - R - 4)} {fx(y)} Q{fx(x)} {fx(y)} {fx(x)} {fx(y + R)} "
                 f"L{fx(x)} {fx(bottom)}")


def _seg5(fr):
    # The bottom-right corner and the second bottom bar to the wire's other end.
    x, y = fr.pt(*C4)
    xe = fr.x(END[0])
    return _wire(f"M{fx(x)} {fx(y - R - 4)} Q{fx(x)} {fx(y)} {fx(x - R)} {fx(y)} L{fx(xe)} {fx(y)}")


def _seg6(fr):
    # The top-left corner (shown at once while the top bar grows).
    x, y = fr.pt(*C2)
    return _wire(f"M{fx(x)} {fx(y + R + 8)} L{fx(x)} {fx(y + R)} Q{fx(x)} {fx(y)} {fx(x + R)} "
                 f"{fx(y)} L{fx(x + R + 6)} {fx(y)}")


SEGMENTS = [
    (1, 375, 24, (1, 0.5), (667.5, 351), _seg1, "bottom bar, grows leftwards from the wire's "
     "free end (anchor at the right end)"),
    (2, 64, 280, (0.5, 0), (302.5, 311), _seg2, "bottom-left corner and left side, grows "
     "upwards (anchor at the bottom)"),
    (3, 424, 24, (0, 0.5), (289, 597), _seg3, "top bar, grows rightwards (anchor at the left "
     "end)"),
    (4, 64, 274, (0.5, 1), (720.5, 617.5), _seg4, "top-right corner and right side, grows "
     "downwards (anchor at the top)"),
    (5, 390, 64, (1, 0.5), (726.5, 336), _seg5, "bottom-right corner and second bottom bar, "
     "grows leftwards to the wire's other end (anchor at the right end)"),
    (6, 58, 64, (0, 0.5), (289, 597), _seg6, "top-left corner, shown at once"),
]


def segments():
    return [_segment_picture(n, w, h, anchor, at, draw, f"bent copper wire in the popup, "
                             f"segment {n} of 6: {what}")
            for n, w, h, anchor, at, draw, what in SEGMENTS]


def wire_outline():
    w, h = 470, 288
    fr = Frame(512, 465, w, h)
    p = [fr.pt(*q) for q in (START, C1, C2, C3, C4, END)]
    (sx, sy), (x1, y1), (x2, y2), (x3, y3), (x4, y4), (ex, ey) = p
    d = (f"M{fx(sx)} {fx(sy)} L{fx(x1 + R)} {fx(y1)} Q{fx(x1)} {fx(y1)} {fx(x1)} {fx(y1 - R)} "
         f"L{fx(x2)} {fx(y2 + R)} Q{fx(x2)} {fx(y2)} {fx(x2 + R)} {fx(y2)} L{fx(x3 - R)} {fx(y3)} "
         f"Q{fx(x3)} {fx(y3)} {fx(x3)} {fx(y3 + R)} L{fx(x4)} {fx(y4 - R)} Q{fx(x4)} {fx(y4)} "
         f"{fx(x4 - R)} {fx(y4)} L{fx(ex)} {fx(ey)}")
    body = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-opacity="0.35" stroke-width="14" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="{SUNNY[0]}" stroke-width="6" stroke-dasharray="14 12" '
            'stroke-linecap="round" stroke-linejoin="round"/>')
    for x, y in ((sx, sy), (ex, ey)):
        body += (f'<circle cx="{fx(x)}" cy="{fx(y)}" r="7" fill="{WHITE}" stroke="{INK}" '
                 'stroke-width="3"/>')
    return look_picture("v7_coper_wire_outline.png", w, h, "dashed yellow guide of the shape "
                        "the wire is bent into (a loop with two bottom bars)", body)


def copper_wire():
    """Drawn unwidened: the scene turns it by 90 degrees while it bends the wire."""
    w, h = 190, 64
    body = f'<g transform="translate({w / 2} {h / 2})">{straight_wire(OUTLINE, length=176, thick=12)}</g>'
    return plain_picture("v7_coper_wire_use.png", w, h, "straight piece of copper wire, lying "
                         "level (the scene turns it upright and back while it bends)", body)


# --- Tray and materials -------------------------------------------------------------------


def _natural(draw, cy):
    """A motor part drawn in natural units, centred for an icon (about its middle)."""

    def drawing(ow=OUTLINE):
        return (f'<g transform="scale({MOTOR_X * LAYER_X * 0.8:.4f} 1) '
                f'translate({-MOTOR_AXIS} {-cy})">{draw(ow)}</g>')

    return drawing


TRAY = [
    ("blue tack", lambda ow: blue_tack(ow), 1.1, 0),
    ("magnets", _natural(motor_magnets, 315), 1.0, 0),
    ("battery", _natural(motor_battery, 205), 0.5, 40),
    ("copper wire (tap for a close-up)", lambda ow: copper_coil(ow), 1.15, 0),
]


def tray_icons():
    return [icon(7, i, what, draw, k, rot) for i, (what, draw, k, rot) in enumerate(TRAY)]


def material_card():
    # Every label on one baseline, 140 below the middle (under the tall battery), and the
    # coil's tail inside the card.
    items = [
        ("Blue tack", lambda ow: blue_tack(ow), 1.6, 0, (-215, 68), 72),
        ("Magnets", _natural(motor_magnets, 315), 1.4, 0, (-78, 68), 72),
        ("Battery", _natural(motor_battery, 205), 1.15, 0, (45, -5), 145),
        ("Copper wire", lambda ow: copper_coil(ow), 1.8, 0, (180, 50), 90),
    ]
    return materials(7, items, "blue tack, disc magnets, a battery and copper wire")


def pictures():
    return [
        wire_outline(),
        *segments(),
        copper_wire(),
        wire_half(False),
        tack_floor(),
        tack_lump(),
        magnets(),
        battery(),
        wire_half(True),
        *tray_icons(),
        material_card(),
    ]
