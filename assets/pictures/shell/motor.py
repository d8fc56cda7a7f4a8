"""The homopolar motor of the main menu: a battery standing on a round magnet
with a copper wire frame that turns about the battery. The frame is a flat
shape turned about the vertical axis and seen a little from above, so the
half that is nearer the viewer is drawn lower, brighter and over the battery.

motor(angle) draws it at natural size in a 256 x 360 box; the main menu shows
the frames at (0.56, 0.7), so the pictures are 1.25 x wider (narrowed)."""

import math

from svgkit import (
    COPPER,
    GRAPE,
    INK,
    NARROW,
    STEEL,
    TANGERINE,
    WHITE,
    Picture,
    centred_text,
    ellipse,
    f,
    path,
    rrect,
    shaded,
    sparkle,
    squeeze,
)

AXIS = 128
TILT = 0.23
FRAMES = 11

# Right half of the wire frame in its own plane: (distance from the axis, height).
HALF = [(0, 108), (4, 100), (12, 93), (24, 90), (78, 90), (88, 93), (94, 100), (96, 110),
        (96, 280), (94, 292), (88, 302), (80, 310), (73, 315)]

OUT = 6  # outline of this picture (it is shown at 0.7)


def _project(x0, y, angle):
    return AXIS + x0 * math.cos(angle), y + TILT * x0 * math.sin(angle)


def _wire(points, angle, sign, front):
    pts = [_project(sign * x0, y, angle) for x0, y in points]
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    width = 8 if front else 6.5
    color = COPPER[0] if front else COPPER[1]
    glint = (
        f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-opacity="0.45" stroke-width="2.2" '
        'stroke-linejoin="round" stroke-linecap="round" transform="translate(-1.5 -1.5)"/>'
        if front else ""
    )
    return (
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(width + 6)}" '
        'stroke-linejoin="round" stroke-linecap="round"/>'
        f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}" '
        'stroke-linejoin="round" stroke-linecap="round"/>' + glint
    )


def _cylinder(cx, top, bottom, rx, ry, colors):
    """A standing cylinder: shaded body and a lighter top ellipse."""
    body = path(
        f"M{f(cx - rx)} {f(top)} L{f(cx - rx)} {f(bottom)} A{f(rx)} {f(ry)} 0 0 0 {f(cx + rx)} "
        f"{f(bottom)} L{f(cx + rx)} {f(top)} Z",
        (cx - rx, top, 2 * rx, bottom - top + ry),
    )
    out = shaded(body, colors, band=0, highlight=False, outline=OUT)
    # A shade band on the right side of the body gives it roundness.
    out += (f'<path d="M{f(cx + rx * 0.45)} {f(top + ry)} L{f(cx + rx * 0.45)} {f(bottom + ry * 0.9)} '
            f'A{f(rx)} {f(ry)} 0 0 0 {f(cx + rx - OUT / 2)} {f(bottom + 1)} L{f(cx + rx - OUT / 2)} '
            f'{f(top)} Z" fill="{colors[1]}"/>')
    out += (f'<rect x="{f(cx - rx * 0.7)}" y="{f(top + ry)}" width="{f(rx * 0.22)}" '
            f'height="{f(bottom - top - ry)}" rx="{f(rx * 0.1)}" fill="{WHITE}" fill-opacity="0.35"/>')
    out += path(
        f"M{f(cx - rx)} {f(top)} L{f(cx - rx)} {f(bottom)} A{f(rx)} {f(ry)} 0 0 0 {f(cx + rx)} "
        f"{f(bottom)} L{f(cx + rx)} {f(top)}",
        (0, 0, 0, 0),
    ).draw(f'fill="none" stroke="{INK}" stroke-width="{OUT}" stroke-linejoin="round"')
    out += ellipse(cx, top, rx, ry).draw(
        f'fill="{WHITE}" fill-opacity="0.0" stroke="{INK}" stroke-width="{OUT}"')
    return out


def _top(cx, y, rx, ry, color):
    return ellipse(cx, y, rx, ry).draw(f'fill="{color}" stroke="{INK}" stroke-width="{OUT}"')


def motor(angle, sparks=0):
    """The motor with its frame turned by angle (radians); sparks picks the sparkle size."""
    front_sign = 1 if math.sin(angle) >= 0 else -1
    out = []
    out.append(_wire(HALF, angle, -front_sign, front=False))
    # The magnet: a flat steel disc.
    out.append(_cylinder(AXIS, 300, 330, 72, 16, STEEL))
    out.append(_top(AXIS, 300, 72, 16, "#D7E2EE"))
    # The battery: purple body, orange cap, steel nub.
    out.append(_cylinder(AXIS, 122, 296, 32, 8, GRAPE))
    band = (f'<path d="M{AXIS - 32} 122 L{AXIS - 32} 160 A32 8 0 0 0 {AXIS + 32} 160 '
            f'L{AXIS + 32} 122 Z" fill="{TANGERINE[0]}" stroke="{INK}" stroke-width="{OUT}" '
            'stroke-linejoin="round"/>')
    out.append(band)
    out.append(_top(AXIS, 122, 32, 8, "#FFC46B"))
    out.append(rrect(AXIS - 9, 108, 18, 14, 4).draw(
        f'fill="{STEEL[0]}" stroke="{INK}" stroke-width="4"'))
    out.append(centred_text(AXIS, 200, "+", 40, fill=WHITE, outline=6))
    out.append(_wire(HALF, angle, front_sign, front=True))
    # Sparks where the front end rubs the magnet.
    cx, cy = _project(front_sign * HALF[-1][0], HALF[-1][1], angle)
    r = (10, 14, 7)[sparks % 3]
    out.append(sparkle(cx, cy + 2, r, outline=2.5))
    return "".join(out)


def pictures():
    result = []
    for k in range(FRAMES):
        # Half a turn over the eleven frames: the frame is symmetric, so the loop is seamless.
        angle = math.radians(20 + k * 180 / FRAMES)
        body = squeeze(NARROW, motor(angle, sparks=k))
        result.append(Picture(
            f"v7_ani_{k + 1}.png", 320, 360,
            f"homopolar motor, frame {k + 1} of 11: the copper wire frame turned "
            f"{20 + k * 180 / FRAMES:.0f} degrees about the battery on its magnet",
            body,
        ))
    return result
