"""The candle and the lighter with their flames, used by the Curie point experiment
(v2_...) and the light experiment (v3_candle_...; it borrows the v2 lighter).

A flame picture has the same canvas as its candle or lighter, so that the two nodes,
put at (nearly) the same place, line up:
- candle 100 x 160: the wick's top is 18 units above the centre, the base 45 below;
  the flame (its own node, drawn behind the candle) rises from the wick;
- lighter 210 x 140, node anchor (0.25, 0.25): the nozzle is at (184, 118) in the
  lighter's own coordinates, near the probe point (+135, +90) from the anchor;
- lighter flame 210 x 260, a child of the lighter centred at (105, 70): it covers the
  lighter's own coordinates x 0 .. 210, y -60 .. 200, so its flame sits on the nozzle."""

import math

from scene_kit import Canvas, ground_shadow
from svgkit import CREAM, INK, STEEL, SUNNY, TANGERINE, WHITE, circle, ellipse, f, flat, line, path, rrect, shaded

CANDLE_W, CANDLE_H = 100, 160
WICK_DY = 18  # layer units above the candle's centre
LIGHTER_W, LIGHTER_H = 210, 140
NOZZLE = (184, 118)  # in the lighter's own coordinates (origin bottom left)
LIGHTER_FIRE_W, LIGHTER_FIRE_H = 210, 260
LIGHTER_FIRE_LOW = -60  # lighter coordinate of the flame canvas's bottom edge

GRIP = ("#9B6BDF", "#6E45B8")

# Flicker: (height, width, lean of the tip, lean of the waist) for each frame.
CANDLE_FLICKER = [(58, 26, -3, 1), (64, 24, 4, -1), (55, 28, 1, 2), (62, 23, -5, -2)]
LIGHTER_FLICKER = [(40, 18, 3, 0), (50, 20, -4, 1)]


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
    """A pocket lighter tilted to the right, drawn from its picture's top left (ox, oy) in
    natural units, scaled by k: body at the lower left, metal hood and nozzle at the upper
    right (the nozzle at NOZZLE), the spark wheel beside the hood."""
    nx, ny = NOZZLE[0] * 0.76, LIGHTER_H - NOZZLE[1]  # natural nozzle point in a 160 x 140 box
    body = rrect(-24, 34, 48, 86, 14)
    lever = rrect(-27, 26, 30, 14, 5)
    hood = rrect(-21, 2, 42, 26, 6)
    holes = "".join(circle(x, y, 2.6).draw(f'fill="{STEEL[1]}"') for x in (-11, 0, 11) for y in (10, 19))
    wheel = circle(-22, 16, 10)
    knurl = "".join(line([(-22 + 9 * math.cos(a), 16 + 9 * math.sin(a)), (-22 + 4 * math.cos(a), 16 + 4 * math.sin(a))],
                         2, INK, opacity=0.6)
                    for a in [i * math.pi / 4 for i in range(8)])
    local = (
        shaded(body, GRIP, band=0.3, glow=0.5)
        + rrect(-16, 46, 8, 62, 4).draw(f'fill="{WHITE}" fill-opacity="0.3"')
        + shaded(lever, SUNNY, band=0.3, outline=4)
        + shaded(hood, STEEL, band=0.3, outline=4, glow=0.6)
        + holes
        + shaded(wheel, ("#8397B3", "#5F7391"), band=0.3, outline=4, highlight=False)
        + knurl
        + rrect(-4, -3, 8, 7, 3).draw(f'fill="#5F7391" stroke="{INK}" stroke-width="3"')
    )
    return (
        f'<g transform="translate({f(ox + nx * k)} {f(oy + (ny + 3) * k)}) scale({f(k)}) rotate(40)">'
        f"{local}</g>"
    )


def lighter_picture():
    c = Canvas(LIGHTER_W, LIGHTER_H)
    return c.picture(
        "v2_lighter_use.png",
        "purple pocket lighter tilted to the right: held at its lower left end, nozzle at the upper right",
        lighter_shape(0, 0),
    )


def lighter_fire_picture(frame):
    c = Canvas(LIGHTER_FIRE_W, LIGHTER_FIRE_H)
    bx = NOZZLE[0] * 0.76 + 2
    by = LIGHTER_FIRE_H - (NOZZLE[1] - LIGHTER_FIRE_LOW) - 2
    h, w, lean, waist = LIGHTER_FLICKER[frame - 1]
    return c.picture(
        f"v2_lighter_use_fire_{frame}.png",
        f"lighter flame at the nozzle, frame {frame} of 2 (child of the lighter, centred on it)",
        flame(bx, by, h, w, lean, waist),
    )


def draw_lighter(cx, cy, s, lit=False):
    k = s / 140
    ox, oy = cx - 80 * k, cy - 72 * k
    out = lighter_shape(ox, oy, k)
    if lit:
        nx, ny = NOZZLE[0] * 0.76, LIGHTER_H - NOZZLE[1]
        out += flame(ox + (nx + 2) * k, oy + (ny - 4) * k, 34 * k, 16 * k)
    return out
