"""Buttons, badges, cards and the small white icons drawn on them, shared by the
shell, experiment-shell and quiz pictures. Everything is drawn at natural size;
the callers put it into a squeeze group."""

import math

from svgkit import (
    BERRY,
    CREAM,
    INK,
    OUTLINE,
    WHITE,
    centred_text,
    circle,
    curve,
    f,
    fit_size,
    flat,
    path,
    poly,
    rrect,
    shaded,
    sparkle,
)

SHADOW = 6


def round_button(cx, cy, d, colors, icon=""):
    """A round shaded button of diameter d with an icon (drawn around (0, 0))."""
    return (
        shaded(circle(cx, cy, d / 2), colors, band=0.2, shadow=SHADOW)
        + f'<g transform="translate({f(cx)} {f(cy)})">{icon}</g>'
    )


def pill_button(x, y, w, h, colors, label="", size=None, icon="", icon_dx=0, r=None):
    """A rounded shaded bar with an optional label (white, outlined) and icon."""
    out = shaded(rrect(x, y, w, h, r), colors, band=0.22, shadow=SHADOW)
    if icon:
        out += f'<g transform="translate({f(x + icon_dx)} {f(y + h / 2)})">{icon}</g>'
    if label:
        left = x + 2 * icon_dx - 10 if icon else x + h * 0.3
        right = x + w - h * 0.3
        tx, room = (left + right) / 2, right - left
        size = fit_size(label, room, size or h * 0.46)
        out += centred_text(tx, y + h / 2 - 2, label, size, outline=7)
    return out


def card(x, y, w, h, colors, r=36, border=None, shadow=8):
    """A big rounded card; border = (colors, width) draws a frame inside the edge."""
    out = shaded(rrect(x, y, w, h, r), colors, band=0.06, highlight=False, shadow=shadow)
    if border:
        (bc, bw) = border
        out = shaded(rrect(x, y, w, h, r), bc, band=0.08, highlight=False, shadow=shadow)
        out += shaded(
            rrect(x + bw, y + bw, w - 2 * bw, h - 2 * bw, max(r - bw, 8)),
            colors,
            band=0.05,
            highlight=False,
            outline=4,
        )
    return out


# --- Icons, white with an Ink outline, centred on (0, 0), about s across -------------------


def icon_style(color=WHITE, width=4):
    return f'fill="{color}" stroke="{INK}" stroke-width="{f(width)}" stroke-linejoin="round"'


def speaker(s):
    u = s / 10
    body = poly(
        [(-4.6 * u, -1.6 * u), (-2.4 * u, -1.6 * u), (0.6 * u, -4.2 * u), (0.6 * u, 4.2 * u),
         (-2.4 * u, 1.6 * u), (-4.6 * u, 1.6 * u)]
    )
    return body.draw(icon_style())


def sound_waves(s, color=WHITE):
    u = s / 10
    out = ""
    for r in (2.4, 4.4):
        a = math.radians(40)
        x0, y0 = 0.6 * u + r * u * math.cos(-a), r * u * math.sin(-a)
        x1, y1 = 0.6 * u + r * u * math.cos(a), r * u * math.sin(a)
        d = f"M{f(x0)} {f(y0)} A{f(r * u)} {f(r * u)} 0 0 1 {f(x1)} {f(y1)}"
        out += curve(d, 1.3 * u + 4, INK) + curve(d, 1.3 * u, color)
    return out


def note(s):
    u = s / 10
    stems = path(
        f"M{f(-2.2 * u)} {f(2.6 * u)} L{f(-2.2 * u)} {f(-3.6 * u)} L{f(3.6 * u)} {f(-4.8 * u)} "
        f"L{f(3.6 * u)} {f(1.6 * u)}",
        (0, 0, 0, 0),
    )
    beam_d = f"M{f(-2.2 * u)} {f(-3.6 * u)} L{f(3.6 * u)} {f(-4.8 * u)}"
    heads = ""
    for hx, hy in ((-3.6 * u, 2.8 * u), (2.2 * u, 1.8 * u)):
        heads += (
            f'<ellipse cx="{f(hx)}" cy="{f(hy)}" rx="{f(1.8 * u)}" ry="{f(1.4 * u)}" '
            f'transform="rotate(-20 {f(hx)} {f(hy)})" {icon_style()}/>'
        )
    stem_ink = stems.draw(f'fill="none" stroke="{INK}" stroke-width="{f(1.1 * u + 4)}" '
                          'stroke-linejoin="round" stroke-linecap="round"')
    stem_white = stems.draw(f'fill="none" stroke="{WHITE}" stroke-width="{f(1.1 * u)}" '
                            'stroke-linejoin="round" stroke-linecap="round"')
    beam = curve(beam_d, 1.8 * u, WHITE)
    return stem_ink + heads + stem_white + beam


def slash(s):
    """The 'off' mark: a Berry bar from upper left to lower right."""
    u = s / 10
    d = f"M{f(-4.4 * u)} {f(-4.4 * u)} L{f(4.4 * u)} {f(4.4 * u)}"
    return curve(d, 1.8 * u + 5, INK) + curve(d, 1.8 * u, BERRY[0])


def arrow(s, direction=1):
    """A fat arrow pointing right (direction 1) or left (-1)."""
    u = s / 10 * direction
    pts = [(-4 * u, -1.5 * abs(u)), (0.5 * u, -1.5 * abs(u)), (0.5 * u, -4 * abs(u)),
           (4.5 * u, 0), (0.5 * u, 4 * abs(u)), (0.5 * u, 1.5 * abs(u)), (-4 * u, 1.5 * abs(u))]
    return poly(pts).draw(icon_style())


def chevron(s, direction=1, color=WHITE):
    u = s / 10
    k = direction
    pts = [(-1.6 * u * k, -4.4 * u), (3.2 * u * k, 0), (-1.6 * u * k, 4.4 * u)]
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return curve(d, 2.2 * u + 5, INK) + curve(d, 2.2 * u, color)


def play_triangle(s):
    u = s / 10
    d = (
        f"M{f(-2.6 * u)} {f(-4.2 * u)} Q{f(-2.6 * u)} {f(-5 * u)} {f(-1.8 * u)} {f(-4.6 * u)} "
        f"L{f(4.4 * u)} {f(-0.6 * u)} Q{f(5 * u)} 0 {f(4.4 * u)} {f(0.6 * u)} "
        f"L{f(-1.8 * u)} {f(4.6 * u)} Q{f(-2.6 * u)} {f(5 * u)} {f(-2.6 * u)} {f(4.2 * u)} Z"
    )
    return path(d, (0, 0, 0, 0)).draw(icon_style(width=5))


def house(s):
    u = s / 10
    roof = poly([(-5 * u, -0.6 * u), (0, -5 * u), (5 * u, -0.6 * u)], closed=False)
    body = rrect(-3.4 * u, -1.6 * u, 6.8 * u, 6 * u, 0.8 * u)
    door = rrect(-1.1 * u, 1.2 * u, 2.2 * u, 3.2 * u, 1 * u)
    return (
        body.draw(icon_style())
        + door.draw(f'fill="{BERRY[0]}" stroke="{INK}" stroke-width="3"')
        + roof.draw(f'fill="none" stroke="{INK}" stroke-width="{f(1.6 * u + 5)}" '
                    'stroke-linejoin="round" stroke-linecap="round"')
        + roof.draw(f'fill="none" stroke="{WHITE}" stroke-width="{f(1.6 * u)}" '
                    'stroke-linejoin="round" stroke-linecap="round"')
    )


def replay(s):
    """A circular arrow turning clockwise, its head at the top."""
    u = s / 10
    r = 3.4 * u
    a0, a1 = math.radians(20), math.radians(285)
    x0, y0 = r * math.cos(a0), r * math.sin(a0)
    x1, y1 = r * math.cos(a1), r * math.sin(a1)
    d = f"M{f(x0)} {f(y0)} A{f(r)} {f(r)} 0 1 1 {f(x1)} {f(y1)}"
    # Clockwise tangent and outward normal at the end of the arc.
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    head = poly([
        (x1 + tx * 2.9 * u, y1 + ty * 2.9 * u),
        (x1 + nx * 2.1 * u - tx * 0.4 * u, y1 + ny * 2.1 * u - ty * 0.4 * u),
        (x1 - nx * 2.1 * u - tx * 0.4 * u, y1 - ny * 2.1 * u - ty * 0.4 * u),
    ])
    return curve(d, 1.7 * u + 5, INK) + curve(d, 1.7 * u, WHITE) + head.draw(icon_style())


def cross(s):
    u = s / 10
    out = ""
    for d in (f"M{f(-3 * u)} {f(-3 * u)} L{f(3 * u)} {f(3 * u)}",
              f"M{f(3 * u)} {f(-3 * u)} L{f(-3 * u)} {f(3 * u)}"):
        out += curve(d, 2 * u + 5, INK)
    for d in (f"M{f(-3 * u)} {f(-3 * u)} L{f(3 * u)} {f(3 * u)}",
              f"M{f(3 * u)} {f(-3 * u)} L{f(-3 * u)} {f(3 * u)}"):
        out += curve(d, 2 * u, WHITE)
    return out


def flask(s, liquid=("#7ED957", "#3FAF4A")):
    """An Erlenmeyer flask with bubbling liquid, centred on (0, 0)."""
    u = s / 10
    body = path(
        f"M{f(-1.4 * u)} {f(-4.8 * u)} L{f(-1.4 * u)} {f(-1.6 * u)} L{f(-4.4 * u)} {f(3.6 * u)} "
        f"Q{f(-4.9 * u)} {f(4.8 * u)} {f(-3.6 * u)} {f(4.8 * u)} L{f(3.6 * u)} {f(4.8 * u)} "
        f"Q{f(4.9 * u)} {f(4.8 * u)} {f(4.4 * u)} {f(3.6 * u)} L{f(1.4 * u)} {f(-1.6 * u)} "
        f"L{f(1.4 * u)} {f(-4.8 * u)} Z",
        (-4.6 * u, -4.8 * u, 9.2 * u, 9.6 * u),
    )
    liquid_shape = path(
        f"M{f(-2.9 * u)} {f(1 * u)} L{f(2.9 * u)} {f(1 * u)} L{f(4.4 * u)} {f(3.6 * u)} "
        f"Q{f(4.9 * u)} {f(4.8 * u)} {f(3.6 * u)} {f(4.8 * u)} L{f(-3.6 * u)} {f(4.8 * u)} "
        f"Q{f(-4.9 * u)} {f(4.8 * u)} {f(-4.4 * u)} {f(3.6 * u)} Z",
        (-4.6 * u, 1 * u, 9.2 * u, 3.8 * u),
    )
    out = body.draw(f'fill="{WHITE}" fill-opacity="0.85"')
    out += shaded(liquid_shape, liquid, band=0.3, highlight=False, outline=0)
    out += body.draw(f'fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
    out += rrect(-2.2 * u, -5.6 * u, 4.4 * u, 1.2 * u, 0.6 * u).draw(icon_style(CREAM[0], 3.5))
    for bx, by, br in ((-0.8, 2.4, 0.55), (1, 3.4, 0.4), (0.3, -0.4, 0.45), (-0.2, -2.6, 0.35)):
        out += circle(bx * u, by * u, br * u).draw(
            f'fill="{WHITE}" stroke="{INK}" stroke-width="2.5"')
    return out


def question_mark(s, fill=WHITE):
    return centred_text(0, 0, "?", s, fill=fill, outline=7)


def twinkles(points):
    """Little Sunny twinkles at (x, y, r) points."""
    return "".join(sparkle(x, y, r) for x, y, r in points)


def outline_only(shape, width=OUTLINE):
    return shape.draw(f'fill="none" stroke="{INK}" stroke-width="{f(width)}" '
                      'stroke-linejoin="round" stroke-linecap="round"')


def flat_fill(shape, color, width=OUTLINE):
    return flat(shape, color, width)
