"""Pictures of experiment five, refraction of light: a clear tub filled from a
pipe, and a laser pointer on a stand whose beam bends where it enters the water.

Where the parts meet, in layer units (from the node table): the tub stands
with its bottom at (620, 222) (back and front halves in two pictures, the
water between them); the water's body rises from y 265.5 and its surface is
an ellipse whose lower edge is at y 488.5 and whose middle, (624.6, 504), is
where the beam enters; the air beam runs from the laser's lens at (361, 600.5)
to that point (both beams grow from their top-left corners); the laser is held
at its anchor (0.25, 0.8), put at (204.5, 692) when mounted, with the lens 140
right of and 80 below the finger (its probe point) when carried; the pipe's
mouth is at the lower-left corner of its picture, where the water jet (a
particle system at (9, 10) in the pipe) starts."""

import math

from kit import LAYER_X, Frame, fx, look_picture, mix, place
from objects import (
    beam,
    laser_pointer,
    laser_rig,
    pipe,
    water_drop,
)
from svgkit import INK, OUTLINE, SKY, WHITE, ellipse
from tray import icon, materials

TUB_AT = (620, 222)
TUB_W, TUB_H = 540, 326
BOTTOM = (175, 236, 14)  # tub bottom: half width (look), ellipse middle (layer y), ry
RIM = (200, 524, 16)  # tub rim, likewise
GLASS = 6
SURFACE_AT = (615.5, 488.5)
SURFACE_MID_Y = 504
SURFACE_SCALE = 0.95
BODY_AT = (617.5, 265.5)
LASER_AT = (204.5, 692)
LASER_W, LASER_H = 263, 540
LENS = (361, 600.5)
ENTRY = (624.63, 504)
FLOOR_Y = 268
REFRACTED = 33  # degrees from the vertical inside the water (drawn stronger than water's)
PIPE_AT = (848, 551.5)
PIPE_W, PIPE_H = 520, 46


def _half_width(ly):
    """The tub's outer half width (look) at layer height ly."""
    (wb, yb, _), (wt, yt, _) = BOTTOM, RIM
    return wb + (wt - wb) * (ly - yb) / (yt - yb)


def _tub_paths(fr):
    """Outline pieces of the tub in the picture fr: (back rim arc, front rim arc, sides,
    front bottom arc, back bottom arc), each as path data, and the silhouettes."""
    cx = fr.x(TUB_AT[0])
    wb, yb, rb = BOTTOM
    wt, yt, rt = RIM
    by, ty = fr.y(yb), fr.y(yt)
    left = f"M{fx(cx - wb)} {fx(by)} L{fx(cx - wt)} {fx(ty)}"
    right = f"M{fx(cx + wt)} {fx(ty)} L{fx(cx + wb)} {fx(by)}"
    back_rim = f"M{fx(cx - wt)} {fx(ty)} A{fx(wt)} {fx(rt)} 0 0 1 {fx(cx + wt)} {fx(ty)}"
    front_rim = f"M{fx(cx - wt)} {fx(ty)} A{fx(wt)} {fx(rt)} 0 0 0 {fx(cx + wt)} {fx(ty)}"
    front_bottom = f"M{fx(cx - wb)} {fx(by)} A{fx(wb)} {fx(rb)} 0 0 0 {fx(cx + wb)} {fx(by)}"
    back_bottom = f"M{fx(cx - wb)} {fx(by)} A{fx(wb)} {fx(rb)} 0 0 1 {fx(cx + wb)} {fx(by)}"
    back_shape = (f"M{fx(cx - wb)} {fx(by)} L{fx(cx - wt)} {fx(ty)} "
                  f"A{fx(wt)} {fx(rt)} 0 0 1 {fx(cx + wt)} {fx(ty)} L{fx(cx + wb)} {fx(by)} "
                  f"A{fx(wb)} {fx(rb)} 0 0 1 {fx(cx - wb)} {fx(by)} Z")
    front_shape = (f"M{fx(cx - wb)} {fx(by)} L{fx(cx - wt)} {fx(ty)} "
                   f"A{fx(wt)} {fx(rt)} 0 0 0 {fx(cx + wt)} {fx(ty)} L{fx(cx + wb)} {fx(by)} "
                   f"A{fx(wb)} {fx(rb)} 0 0 1 {fx(cx - wb)} {fx(by)} Z")
    return dict(left=left, right=right, back_rim=back_rim, front_rim=front_rim,
                front_bottom=front_bottom, back_bottom=back_bottom, back_shape=back_shape,
                front_shape=front_shape, cx=cx)


def _stroke(d, width, color=INK, opacity=None):
    op = f' stroke-opacity="{opacity}"' if opacity is not None else ""
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fx(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"{op}/>')


GLASS_TINT = mix(SKY[0], WHITE, 0.55)


def tub_back_body(fr, ow=OUTLINE):
    p = _tub_paths(fr)
    out = f'<path d="{p["back_shape"]}" fill="{GLASS_TINT}" fill-opacity="0.45"/>'
    out += _stroke(p["back_bottom"], ow * 0.6, SKY[1], 0.8)
    out += _stroke(p["back_rim"], ow)
    wt, yt, rt = RIM
    cx, ty = p["cx"], fr.y(yt)
    out += _stroke(f"M{fx(cx - wt + GLASS)} {fx(ty)} A{fx(wt - GLASS)} {fx(rt - 3)} 0 0 1 "
                   f"{fx(cx + wt - GLASS)} {fx(ty)}", ow * 0.6, SKY[1])
    return out


def tub_front_body(fr, ow=OUTLINE):
    p = _tub_paths(fr)
    out = f'<path d="{p["front_shape"]}" fill="{WHITE}" fill-opacity="0.22"/>'
    cx = p["cx"]
    wb, yb, _ = BOTTOM
    wt, yt, rt = RIM
    # Shine on the glass: two slanted streaks at the left, one at the right.
    for x0, w, o in ((-0.78, 16, 0.55), (-0.62, 7, 0.45), (0.8, 8, 0.35)):
        xa = cx + x0 * wt
        xb = cx + x0 * wb
        out += _stroke(f"M{fx(xa)} {fx(fr.y(yt - 40))} L{fx(xb + 4)} {fx(fr.y(yb + 30))}", w,
                       WHITE, o)
    # The thick clear base.
    out += (f'<path d="{p["front_bottom"]}" fill="none" stroke="{GLASS_TINT}" '
            f'stroke-width="10" stroke-opacity="0.8" transform="translate(0 -6)"/>')
    for key in ("left", "right", "front_bottom", "front_rim"):
        out += _stroke(p[key], ow)
    out += _stroke(f"M{fx(cx - wt + GLASS)} {fx(fr.y(yt))} A{fx(wt - GLASS)} {fx(rt - 3)} 0 0 0 "
                   f"{fx(cx + wt - GLASS)} {fx(fr.y(yt))}", ow * 0.6, SKY[1])
    return out


def tub_part(number):
    fr = Frame(*TUB_AT, TUB_W, TUB_H, 0.5, 0)
    if number == 0:
        return look_picture("tub_0.png", TUB_W, TUB_H, "back half of the clear tub: tinted "
                            "glass and the far rim; anchor at the bottom middle", tub_back_body(fr))
    return look_picture("tub_3.png", TUB_W, TUB_H, "front half of the clear tub: sides, near "
                        "rim, thick base and shine; anchor at the bottom middle",
                        tub_front_body(fr))


def _surface_half():
    """Half width (look) of the water surface as drawn; the scene shows it at X 0.95."""
    return (_half_width(SURFACE_MID_Y) - GLASS) / SURFACE_SCALE


def water_top_body(fr, ow=OUTLINE):
    cx, cy = fr.x(SURFACE_AT[0]), fr.y(SURFACE_MID_Y)
    rx, ry = _surface_half(), 13.5
    out = ellipse(cx, cy, rx, ry).draw(f'fill="{mix(SKY[0], WHITE, 0.35)}" fill-opacity="0.85" '
                                       f'stroke="{SKY[1]}" stroke-width="{fx(ow * 0.6)}"')
    for dx, w in ((-0.45, 0.22), (0.2, 0.16), (0.55, 0.1)):
        out += (f'<path d="M{fx(cx + dx * rx - w * rx)} {fx(cy - 2)} q{fx(w * rx)} -5 '
                f'{fx(2 * w * rx)} 0" fill="none" stroke="{WHITE}" stroke-width="3" '
                'stroke-linecap="round" stroke-opacity="0.9"/>')
    return out


def water_top():
    w, h = 540, 34
    fr = Frame(*SURFACE_AT, w, h, 0.5, 0)
    return look_picture("tub_1.png", w, h, "water surface: a light sky ellipse with ripples "
                        "(shown at X 0.95; its lower edge at the anchor, bottom middle)",
                        water_top_body(fr))


def water_body_body(fr, ow=OUTLINE):
    cx = fr.x(BODY_AT[0])
    top_rx = _surface_half() * SURFACE_SCALE
    bot_rx = _half_width(BODY_AT[1]) - GLASS
    yt, yb = fr.y(SURFACE_MID_Y), fr.y(BODY_AT[1])
    d = (f"M{fx(cx - top_rx)} {fx(yt)} A{fx(top_rx)} 13.5 0 0 0 {fx(cx + top_rx)} {fx(yt)} "
         f"L{fx(cx + bot_rx)} {fx(yb - 10)} Q{fx(cx)} {fx(yb + 10)} {fx(cx - bot_rx)} {fx(yb - 10)} Z")
    out = f'<path d="{d}" fill="{SKY[0]}" fill-opacity="0.42"/>'
    out += (f'<path d="M{fx(cx - bot_rx)} {fx(yb - 40)} Q{fx(cx)} {fx(yb - 22)} {fx(cx + bot_rx)} '
            f'{fx(yb - 40)} L{fx(cx + bot_rx)} {fx(yb - 10)} Q{fx(cx)} {fx(yb + 10)} '
            f'{fx(cx - bot_rx)} {fx(yb - 10)} Z" fill="{SKY[1]}" fill-opacity="0.2"/>')
    out += (f'<path d="M{fx(cx - top_rx * 0.7)} {fx(yt + 30)} L{fx(cx - bot_rx * 0.75)} '
            f'{fx(yb - 40)}" stroke="{WHITE}" stroke-opacity="0.4" stroke-width="10" '
            'stroke-linecap="round"/>')
    return out


def water_body():
    w, h = 516, 242
    fr = Frame(*BODY_AT, w, h, 0.5, 0)
    return look_picture("tub_2.png", w, h, "body of water in the tub, translucent sky, its top "
                        "edge the near edge of the surface; rises from its bottom middle",
                        water_body_body(fr))


def laser(on):
    fr = Frame(*LASER_AT, LASER_W, LASER_H, 0.25, 0.8)
    ax, ay = fr.pt(*LASER_AT)
    tx, ty = fr.pt(*LENS)
    foot = fr.y(278) - ay
    body = f'<g transform="translate({fx(ax)} {fx(ay)})">'
    body += laser_rig(OUTLINE, on=on, tip=(tx - ax, ty - ay), angle=_air_angle(), foot=foot)
    body += "</g>"
    state = "on: button lit, red glow at the lens" if on else "off"
    return look_picture(f"v5_laser_{'on' if on else 'off'}.png", LASER_W, LASER_H,
                        f"laser pointer clamped on a lab stand, pointing down-right, {state}; "
                        "anchor (0.25, 0.8) at the top of the rod", body)


def _air_angle():
    dx = (ENTRY[0] - LENS[0]) * LAYER_X
    dy = LENS[1] - ENTRY[1]
    return math.degrees(math.atan2(dy, dx))


def air_beam():
    w = math.ceil(ENTRY[0] - LENS[0])
    h = math.ceil(LENS[1] - ENTRY[1])
    fr = Frame(*LENS, w, h, 0, 1)
    x1, y1 = fr.pt(*ENTRY)
    body = beam(1.5, 1.5, x1, y1)
    return look_picture("v5_laser_light_1.png", w, h, "red laser beam in the air, from the "
                        "top-left corner (the lens) to the bottom-right corner (where it enters "
                        "the water)", body)


def water_beam():
    depth = ENTRY[1] - FLOOR_Y
    dx = depth * math.tan(math.radians(REFRACTED))
    w, h = math.ceil(dx / LAYER_X) + 16, math.ceil(depth) + 8
    body = beam(1.5, 1.5, dx, depth)
    body += (f'<ellipse cx="{fx(dx)}" cy="{fx(depth)}" rx="12" ry="5" fill="#FF3A5C" '
             'fill-opacity="0.6"/>')
    return look_picture("v5_laser_light_2.png", w, h, "the bent red beam inside the water, "
                        "steeper than in the air, from the top-left corner down to a spot on "
                        "the tub floor", body)


def water_pipe():
    fr = Frame(*PIPE_AT, PIPE_W, PIPE_H, 0.3, 0.9)
    mouth_x, mouth_y = 17, PIPE_H - 8
    body = place(pipe, mouth_x, mouth_y, length=fr.look_w - mouth_x + 8)
    return look_picture("v5_water_pipe_use.png", PIPE_W, PIPE_H, "metal water pipe coming in "
                        "from the right, its mouth turned down at the lower-left corner (where "
                        "the water jet starts)", body)


# --- Tray and materials -------------------------------------------------------------------


def _small_tub(ow=OUTLINE, water=True):
    fr = Frame(*TUB_AT, TUB_W, TUB_H, 0.5, 0)
    ox, oy = -fr.x(TUB_AT[0]), -fr.y((BOTTOM[1] + RIM[1]) / 2)
    out = f'<g transform="translate({fx(ox)} {fx(oy)})">{tub_back_body(fr, ow)}'
    if water:
        wfr = Frame(*BODY_AT, 516, 242, 0.5, 0)
        sfr = Frame(*SURFACE_AT, 540, 34, 0.5, 0)
        # Water pictures use frames of their own; shift them into the tub's frame.
        dxb = fr.x(BODY_AT[0]) - wfr.x(BODY_AT[0])
        dyb = fr.y(BODY_AT[1]) - wfr.y(BODY_AT[1])
        dxs = fr.x(SURFACE_AT[0]) - sfr.x(SURFACE_AT[0])
        dys = fr.y(SURFACE_AT[1]) - sfr.y(SURFACE_AT[1])
        out += (f'<g transform="translate({fx(dxs)} {fx(dys)}) translate({fx(sfr.x(SURFACE_AT[0]))} 0) '
                f'scale({SURFACE_SCALE} 1) translate({fx(-sfr.x(SURFACE_AT[0]))} 0)">'
                f'{water_top_body(sfr, ow)}</g>')
        out += f'<g transform="translate({fx(dxb)} {fx(dyb)})">{water_body_body(wfr, ow)}</g>'
    out += f'{tub_front_body(fr, ow)}</g>'
    return out


def _pouring_pipe(ow=OUTLINE):
    out = place(pipe, -30, -14, k=1.0, length=90)
    for x, y, k in ((-30, 8, 0.55), (-33, 30, 0.45), (-27, 50, 0.4)):
        out += place(water_drop, x, y, k)
    return out


def _small_laser(ow=OUTLINE):
    return f'<g transform="translate(-60 -60)">{laser_rig(ow, on=False, foot=200)}</g>'


def _laser_pen(ow=OUTLINE):
    return f'<g transform="rotate(25)">{laser_pointer(ow)}</g>'


TRAY = [
    ("clear tub", lambda ow: _small_tub(ow, water=False), 0.22, 0),
    ("water (tap to pour it from the pipe)", _pouring_pipe, 1.0, 0),
    ("laser pointer", _laser_pen, 0.62, 0),
]


def tray_icons():
    return [icon(5, i, what, draw, k, rot) for i, (what, draw, k, rot) in enumerate(TRAY)]


def material_card():
    # Every label on one baseline, 145 below the middle.
    items = [
        ("Clear tub", lambda ow: _small_tub(ow, water=False), 0.6, 0, (-172, 20), 125),
        ("Water", _pouring_pipe, 1.8, 0, (35, -5), 150),
        ("Laser pointer", _small_laser, 0.8, 0, (212, -10), 155),
    ]
    return materials(5, items, "a clear tub, water from a pipe and a laser pointer on a stand")


def pictures():
    return [
        laser(False),
        laser(True),
        air_beam(),
        water_beam(),
        water_pipe(),
        tub_part(0),
        water_top(),
        water_body(),
        tub_part(3),
        *tray_icons(),
        material_card(),
    ]

