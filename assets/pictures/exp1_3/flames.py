"""The candle and the lighter with their flames, used by the Curie point experiment
(v2_...) and the light experiment (v3_candle_...; it borrows the v2 lighter).

A flame picture has the same canvas as its candle or lighter, so that the two nodes,
put at (nearly) the same place, line up:
- candle 100 x 160: the wick's top is 18 units above the centre, the base 45 below;
  the flame (its own node, drawn behind the candle) rises from the wick;
- lighter 210 x 140, node anchor (0.25, 0.25): the grip is at the anchor, the nozzle
  about 82 units right of it and the whole lighter within 99 units, so that moved 300
  units left of its resting place (Level3) it is off the screen;
- lighter flame 210 x 260, a child of the lighter centred at (105, 70): it covers the
  lighter's own coordinates x 0 .. 210, y -60 .. 200; its flame leans out of the nozzle
  up to the right, across to where the candle's wick is (about (197, 105) in Level3,
  (202, 131) in Level2) and the probe point (+135, +90) from the anchor."""

import math

from scene_kit import Canvas, ground_shadow
from svgkit import CREAM, INK, STEEL, SUNNY, TANGERINE, WHITE, circle, ellipse, f, flat, line, path, rrect, shaded

CANDLE_W, CANDLE_H = 100, 160
WICK_DY = 18  # layer units above the candle's centre
LIGHTER_W, LIGHTER_H = 210, 140
# The grip's middle in the lighter picture's natural coordinates (from its top left), near
# the node's anchor (0.25, 0.25) where the finger holds it, and the wand's tilt.
LIGHTER_GRIP = (40, 104)
LIGHTER_TILT = 30  # degrees above the horizontal
LIGHTER_FLAME_RISE = 42  # the flame's lean, degrees above the horizontal
LIGHTER_FIRE_W, LIGHTER_FIRE_H = 210, 260
LIGHTER_FIRE_LOW = -60  # lighter coordinate of the flame canvas's bottom edge

GRIP = ("#9B6BDF", "#6E45B8")

# Flicker: (height, width, lean of the tip, lean of the waist) for each frame.
CANDLE_FLICKER = [(58, 26, -3, 1), (64, 24, 4, -1), (55, 28, 1, 2), (62, 23, -5, -2)]
LIGHTER_FLICKER = [(78, 32, 3, 0), (86, 34, -4, 1)]


def flame(bx, by, h, w, lean=0.0, waist=0.0, outline=3):
    """A teardrop flame standing on (bx, by): orange outside, sunny inside, a white core,
    a little blue at its foot, and a soft glow."""

    def drop(scale, colour, stroke=0):
        hh, ww = h * scale, w * scale
        tip = (bx + lean * scale, by - hh)
        d = (
            f"M{f(bx)} {f(by)} "
            f"C{f(bx - ww * 0.62)} {f(by)} {f(bx - ww * 0.58 + waist)} {f(by - hh * 0.5)} {f(tip[0])} {f(tip[1])} "
            f"C{f(bx + ww * 0.58 + waist)} {f(by - hh * 0.5)} {f(bx + ww * 0.62)} {f(by)} {f(bx)} {f(by)} Z"
        )
        st = f' stroke="{INK}" stroke-width="{f(stroke)}" stroke-linejoin="round"' if stroke else ""
        return f'<path d="{d}" fill="{colour}"{st}/>'

    glow = ellipse(bx + lean * 0.3, by - h * 0.5, w * 0.95, h * 0.56).draw(f'fill="{SUNNY[0]}" fill-opacity="0.25"')
    return (
        glow
        + drop(1.0, TANGERINE[0], outline)
        + drop(0.72, SUNNY[0])
        + drop(0.42, "#FFF8D6")
        + ellipse(bx, by - 3, w * 0.16, 3.5).draw('fill="#5BC8F5" fill-opacity="0.8"')
    )


def candle_body(cx, base, w, h, colors):
    """A stubby candle standing in a little dish, base at y = base; returns (svg, wick top)."""
    top = base - h
    dish = ellipse(cx, base + 2, w * 0.95, 7)
    body = rrect(cx - w / 2, top, w, h, 8)
    drip = path(
        f"M{f(cx - w / 2)} {f(top + 8)} q0 -8 8 -8 h{f(w - 16)} q8 0 8 8 v6 q-4 6 -8 0 "
        f"q-5 10 -10 0 q-6 6 -10 -2 q-5 8 -{f(w - 36)} 0 z",
        (cx - w / 2, top, w, 16),
    )
    wick_top = top - 6
    out = (
        shaded(dish, (STEEL[0], STEEL[1]), band=0.4, glow=0.3)
        + shaded(body, colors, band=0.0, glow=0.4)
        + _side_shade(cx, top, w, h, colors[1])
        + flat(body, "none")
        + flat(drip, CREAM[0], 3)
        + f'<path d="M{f(cx)} {f(top + 1)} q-1 -4 1 -7" fill="none" stroke="{INK}" stroke-width="3.5" '
        'stroke-linecap="round"/>'
    )
    return out, wick_top


def _side_shade(cx, top, w, h, shade):
    return rrect(cx + w * 0.18, top + 4, w * 0.28, h - 8, 6).draw(f'fill="{shade}" fill-opacity="0.8"')


def candle_picture(name, description, colors):
    c = Canvas(CANDLE_W, CANDLE_H)
    cx, _ = c.at(0, 0)
    base = c.at(0, -45)[1]
    wick = c.at(0, WICK_DY)[1]
    body, _ = candle_body(cx, base, 34, base - wick - 6, colors)
    return c.picture(name, description, ground_shadow(cx, base + 5, 30, 4) + body)


def candle_fire_picture(name, frame):
    c = Canvas(CANDLE_W, CANDLE_H)
    cx, wick = c.at(0, WICK_DY)
    h, w, lean, waist = CANDLE_FLICKER[frame - 1]
    return c.picture(name, f"candle flame, flicker frame {frame} of 4 (stands on the candle's wick)",
                     flame(cx, wick + 4, h, w, lean, waist))


def draw_candle(cx, cy, s, colors, lit=False):
    """Icon and materials drawing: a candle about s tall around (cx, cy)."""
    base = cy + s * 0.44
    h = s * 0.6
    body, wick_top = candle_body(cx, base, s * 0.36, h, colors)
    out = body
    if lit:
        out = flame(cx, wick_top + 3, s * 0.3, s * 0.15) + out
    return out


# --- The lighter ---------------------------------------------------------------------------


def lighter_shape(ox, oy, k=1.0):
    """A long-nosed (wand) lighter pointing up and to the right, drawn from its picture's
    top left (ox, oy) in natural units, scaled by k: the purple grip with its trigger at
    the left, where the finger holds it, and a steel wand ending at the nozzle. Nothing
    of it lies more than 99 layer units right of the node's anchor, so a lighter moved
    300 units left of its resting place by the candle is off the screen; its flame, a
    child picture, reaches across to the wick."""
    local = (
        shaded(rrect(34, -4.5, 34, 9, 4.5), STEEL, band=0.3, outline=4, glow=0.6)
        + rrect(64, -6, 9, 12, 3).draw(f'fill="#5F7391" stroke="{INK}" stroke-width="3"')
        + shaded(rrect(24, -8, 16, 16, 5), STEEL, band=0.3, outline=4)
        + shaded(rrect(4, 6, 13, 15, 5), SUNNY, band=0.3, outline=4)
        + shaded(rrect(-30, -12, 60, 24, 11), GRIP, band=0.3, glow=0.5)
        + rrect(-22, -7, 38, 5, 2.5).draw(f'fill="{WHITE}" fill-opacity="0.35"')
    )
    gx, gy = LIGHTER_GRIP
    return (
        f'<g transform="translate({f(ox + gx * k)} {f(oy + gy * k)}) scale({f(k)}) '
        f'rotate({f(-LIGHTER_TILT)})">{local}</g>'
    )


def lighter_nozzle():
    """The nozzle in the lighter picture's natural coordinates (from its top left)."""
    a = math.radians(LIGHTER_TILT)
    tip = 72
    return LIGHTER_GRIP[0] + tip * math.cos(a), LIGHTER_GRIP[1] - tip * math.sin(a)


def lighter_picture():
    c = Canvas(LIGHTER_W, LIGHTER_H)
    return c.picture(
        "v2_lighter_use.png",
        "purple wand lighter pointing up to the right: held by its grip at the left, nozzle "
        "at the end of its steel wand",
        lighter_shape(0, 0),
    )


def lighter_fire_picture(frame):
    c = Canvas(LIGHTER_FIRE_W, LIGHTER_FIRE_H)
    nx, ny = lighter_nozzle()
    bx = nx + 1
    by = ny + (LIGHTER_FIRE_H - LIGHTER_H + LIGHTER_FIRE_LOW)  # the canvas reaches 60 lower
    h, w, lean, waist = LIGHTER_FLICKER[frame - 1]
    jet = flame(0, 0, h, w, lean, waist)
    return c.picture(
        f"v2_lighter_use_fire_{frame}.png",
        f"lighter flame leaning out of the wand's nozzle towards the wick, frame {frame} of 2 "
        "(child of the lighter, centred on it)",
        f'<g transform="translate({f(bx)} {f(by)}) rotate({f(90 - LIGHTER_FLAME_RISE)})">{jet}</g>',
    )


def draw_lighter(cx, cy, s, lit=False):
    k = s / 140
    ox, oy = cx - 56 * k, cy - 90 * k
    out = lighter_shape(ox, oy, k)
    if lit:
        nx, ny = lighter_nozzle()
        jet = flame(0, 0, 40, 18)
        out += (f'<g transform="translate({f(ox + (nx + 1) * k)} {f(oy + ny * k)}) scale({f(k)}) '
                f'rotate({f(90 - LIGHTER_FLAME_RISE)})">{jet}</g>')
    return out
