"""Pictures of the light experiment (experiment 3): the thread spool and the stretched
thread, the three CDs standing on the thread (disc, its front part, the candle's light
on each), the two kinds of clips that hold them up (back and front halves, and the
whole clip that is dragged), the blue candle with its flames, the light beam, the eye,
the tray icons and the materials card. The lighter is the Curie point experiment's.

Geometry, in layer units: the thread runs along y 368 from x 193 to 864; the CDs stand
on it at x 410, 585 and 760 with their holes at y 477 (discs 230 tall, seen at an angle);
the beam starts at the candle's flame (202, 472), passes just below the holes' centres
and, 680 long, ends in the eye at (900, 472); at half length it stops on the middle CD's
near face. A first clip grips each disc's bottom rim at (+25, 359) from a CD's x, a
second clip its lower left rim at (-45, 419)."""

import math

from flames import candle_fire_picture, candle_picture, draw_candle, draw_lighter
from scene_kit import Canvas, materials_picture, tray_icon, wire
from svgkit import (
    BERRY,
    GRAPE,
    INK,
    LEAF,
    SKY,
    STEEL,
    SUNNY,
    TANGERINE,
    WHITE,
    WOOD,
    circle,
    ellipse,
    f,
    flat,
    line,
    new_id,
    path,
    rrect,
    shaded,
)

THREAD = BERRY
CANDLE = SKY
CLIP = GRAPE

# --- Thread ----------------------------------------------------------------------------------

THREAD_LENGTH = 671  # from the candle's place (193) to where the spool stops (864)


def spool(cx, cy, h, k=1.0):
    """An upright wooden spool of red thread, about h tall, centred on (cx, cy)."""
    rx, ry = 30 * k, 8 * k
    top, bottom = cy - h / 2 + ry, cy + h / 2 - ry
    body = rrect(cx - rx * 0.8, top, rx * 1.6, bottom - top, 4 * k)
    winding = "".join(
        line([(cx - rx * 0.8, y), (cx + rx * 0.8, y + 3 * k)], 2 * k, THREAD[1], opacity=0.8)
        for y in [top + (bottom - top) * t for t in (0.2, 0.38, 0.56, 0.74)]
    )
    return (
        shaded(ellipse(cx, bottom, rx, ry), WOOD, band=0.4, glow=0.2)
        + shaded(body, THREAD, band=0.0, glow=0.45)
        + rrect(cx + rx * 0.3, top, rx * 0.5, bottom - top, 3 * k).draw(f'fill="{THREAD[1]}" fill-opacity="0.7"')
        + winding
        + flat(body, "none", 4 * k)
        + shaded(ellipse(cx, top, rx, ry), ("#F1C68F", WOOD[1]), band=0.3, glow=0.3)
        + ellipse(cx, top, rx * 0.25, ry * 0.35).draw(f'fill="{WOOD[1]}" stroke="{INK}" stroke-width="{f(2 * k)}"')
    )


def spool_picture():
    c = Canvas(100, 96)
    cx, cy = c.nw / 2, 48
    tail = wire([(0, cy), (cx - 10, cy)], THREAD[0], 3, 1.5)
    return c.picture("v3_thread_use.png", "upright wooden spool of red thread; the thread leaves it at mid height to the left",
                     tail + spool(cx, cy, 92))


def thread_line_picture():
    c = Canvas(THREAD_LENGTH + 9, 20)
    end = THREAD_LENGTH * 0.76
    return c.picture(
        "v3_thread_use_line.png",
        "stretched red thread, 671 long from its knot at the left end (node anchor 0, 0.5)",
        wire([(3, 10), (end, 10)], THREAD[0], 3, 1.5) + circle(4, 10, 3.5).draw(f'fill="{THREAD[1]}" stroke="{INK}" stroke-width="2"'),
    )


# --- Light beam and eye ------------------------------------------------------------------------

BEAM_LENGTH = 680


def beam_picture():
    c = Canvas(BEAM_LENGTH + 10, 24)
    y, end = 12, BEAM_LENGTH * 0.76

    def stroke(color, width, opacity=1.0):
        return (f'<path d="M6 {y} L{f(end)} {y}" stroke="{color}" stroke-width="{width}" stroke-opacity="{opacity}" '
                'stroke-linecap="round" fill="none"/>')

    return c.picture(
        "v3_red_line.png",
        "the candle's light: a glowing orange-red beam, 680 long from its left end (node anchor 0, 0.5)",
        stroke(SUNNY[0], 18, 0.45) + stroke("#FF6B3D", 7) + stroke("#FFF3B0", 2.5),
    )


def eye_shape(cx, cy, w, h):
    """A big friendly eye looking left, towards the candle."""
    d = (f"M{f(cx - w / 2)} {f(cy)} Q{f(cx)} {f(cy - h * 0.95)} {f(cx + w / 2)} {f(cy)} "
         f"Q{f(cx)} {f(cy + h * 0.95)} {f(cx - w / 2)} {f(cy)} Z")
    white = path(d, (cx - w / 2, cy - h / 2, w, h))
    cid = new_id("eye")
    ix = cx - w * 0.17
    lashes = "".join(
        line([(cx + w * t, cy - h * 0.47 + abs(t) * h * 0.5), (cx + w * t * 1.25, cy - h * 0.72 + abs(t) * h * 0.55)], 4)
        for t in (-0.26, 0.0, 0.26)
    )
    return (
        lashes
        + white.draw(f'fill="{WHITE}"')
        + f'<defs><clipPath id="{cid}">{white.draw("")}</clipPath></defs><g clip-path="url(#{cid})">'
        + circle(ix, cy, h * 0.36).draw(f'fill="{SKY[0]}" stroke="{SKY[1]}" stroke-width="4"')
        + circle(ix - 2, cy, h * 0.18).draw(f'fill="{INK}"')
        + circle(ix + h * 0.08, cy - h * 0.1, h * 0.07).draw(f'fill="{WHITE}"')
        + ellipse(cx, cy + h * 0.42, w * 0.5, h * 0.12).draw(f'fill="{SKY[0]}" fill-opacity="0.15"')
        + "</g>"
        + white.draw(f'fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"')
    )


def eye_picture():
    c = Canvas(150, 100)
    return c.picture("eye.png", "big cartoon eye looking left along the beam, at the end of the thread",
                     eye_shape(c.nw / 2, 54, c.nw - 10, 70))


# --- The CDs -------------------------------------------------------------------------------------

CD_W, CD_H = 140, 240
CD_RX, CD_RY = 44, 115  # natural: a disc seen at an angle
HOLE_RX, HOLE_RY = 6.5, 17
RAINBOW = [SKY[0], GRAPE[0], BERRY[0], SUNNY[0], LEAF[0]]


def cd_disc(cx, cy, rx, ry, hole_clip=None):
    """A CD: silver with a rainbow sheen, a clear inner ring and a see-through hole."""
    disc = ellipse(cx, cy, rx, ry)
    hrx, hry = rx * HOLE_RX / CD_RX, ry * HOLE_RY / CD_RY
    cid, mid = new_id("cd"), new_id("hole")
    wedges = []
    for i in range(10):
        a0, a1 = 2 * math.pi * i / 10 - 0.5, 2 * math.pi * (i + 0.6) / 10 - 0.5
        pts = f"{f(cx)} {f(cy)} L{f(cx + 2 * rx * math.cos(a0))} {f(cy + 2 * ry * math.sin(a0))} L{f(cx + 2 * rx * math.cos(a1))} {f(cy + 2 * ry * math.sin(a1))}"
        wedges.append(f'<path d="M{pts} Z" fill="{RAINBOW[i % len(RAINBOW)]}" fill-opacity="0.24"/>')
    # The hole is cut out with a mask, so the beam and the clips show through it.
    mask = (
        f'<defs><mask id="{mid}"><rect x="{f(cx - 2 * rx)}" y="{f(cy - 2 * ry)}" width="{f(4 * rx)}" '
        f'height="{f(4 * ry)}" fill="white"/>{ellipse(cx, cy, hrx, hry).draw("fill=" + chr(34) + "black" + chr(34))}</mask>'
        f'<clipPath id="{cid}">{disc.draw("")}</clipPath></defs>'
    )
    body = (
        ellipse(cx + 4, cy, rx, ry).draw(f'fill="{STEEL[1]}" stroke="{INK}" stroke-width="5"')
        + shaded(disc, ("#E4EBF3", "#C5D1E0"), band=0.0, outline=0, glow=0.8)
        + f'<g clip-path="url(#{cid})">{"".join(wedges)}'
        + ellipse(cx - rx * 0.35, cy - ry * 0.45, rx * 0.25, ry * 0.3).draw(f'fill="{WHITE}" fill-opacity="0.55"')
        + "</g>"
        + ellipse(cx, cy, rx * 0.36, ry * 0.36).draw(f'fill="#EAF7FD" stroke="{STEEL[1]}" stroke-width="2.5"')
        + ellipse(cx, cy, hrx + 3, hry + 3).draw(f'fill="none" stroke="{INK}" stroke-width="3"')
        + disc.draw(f'fill="none" stroke="{INK}" stroke-width="5"')
    )
    return mask + f'<g mask="url(#{mid})">{body}</g>'


def cd_pictures():
    c = Canvas(CD_W, CD_H)
    cx, cy = c.nw / 2, CD_H / 2
    disc = cd_disc(cx, cy, CD_RX, CD_RY)
    right = new_id("right")
    top = (f'<defs><clipPath id="{right}"><rect x="{f(cx)}" y="0" width="{f(c.nw)}" height="{CD_H}"/></clipPath></defs>'
           f'<g clip-path="url(#{right})">{cd_disc(cx, cy, CD_RX, CD_RY)}</g>')
    out = [
        c.picture("v3_cd_use.png", "CD standing on its rim, seen at an angle, rainbow sheen and a see-through hole", disc),
        c.picture("v3_cd_use_upr.png", "the CD's far half, drawn over the beam where it passes behind the disc", top),
    ]
    for k in (1, 2, 3):
        out.append(c.picture(f"v3_cd_{k}_reflection_candle.png",
                             f"candle light glowing on CD {k} round its hole, with a tiny mirrored flame", reflection(cx, cy, k)))
    return out


def reflection(cx, cy, k):
    """The candle's light on a CD's near face: a warm glow round the hole, a small mirrored
    flame above it and a sparkle; fainter on the farther CDs."""
    strength = [0, 1.0, 0.8, 0.62][k]
    glow = new_id("glow")
    out = (
        f'<defs><radialGradient id="{glow}"><stop offset="0" stop-color="{SUNNY[0]}" stop-opacity="{f(0.85 * strength)}"/>'
        f'<stop offset="0.6" stop-color="{TANGERINE[0]}" stop-opacity="{f(0.35 * strength)}"/>'
        f'<stop offset="1" stop-color="{TANGERINE[0]}" stop-opacity="0"/></radialGradient></defs>'
        + ellipse(cx, cy + 5, CD_RX * 0.7, CD_RY * 0.42).draw(f'fill="url(#{glow})"')
    )
    fx, fy, fh = cx - 16 + 4 * k, cy - 46 - 6 * k, 22 - 3 * k
    out += (
        f'<path d="M{f(fx)} {f(fy)} q-{f(fh * 0.35)} -{f(fh * 0.4)} 0 -{f(fh)} q{f(fh * 0.35)} {f(fh * 0.6)} 0 {f(fh)} z" '
        f'fill="{TANGERINE[0]}" fill-opacity="{f(0.9 * strength)}" stroke="{SUNNY[0]}" stroke-width="1.5"/>'
    )
    sx, sy, r = cx + 18, cy + 38 + 8 * k, 8 - k
    out += (f'<path d="M{f(sx)} {f(sy - r)} L{f(sx + r * 0.25)} {f(sy)} L{f(sx)} {f(sy + r)} L{f(sx - r * 0.25)} {f(sy)} Z '
            f'M{f(sx - r)} {f(sy)} L{f(sx)} {f(sy + r * 0.25)} L{f(sx + r)} {f(sy)} L{f(sx)} {f(sy - r * 0.25)} Z" '
            f'fill="{WHITE}" fill-opacity="{f(strength)}"/>')
    return out


# --- Clips -----------------------------------------------------------------------------------------

CLIP_W, CLIP_H = 70, 64
SECOND_CLIP_TURN = 38  # degrees: the second clip grips the lower left rim, its mouth up and right


def clip_half(cx, cy, half, k=1.0):
    """One half of a binder clip whose mouth is at the top: half 0 is the back plate with
    its handle (behind the CD), half 1 the front plate with its handle."""
    w, h = 30 * k, 22 * k
    if half == 0:
        plate = rrect(cx - w / 2 + 2 * k, cy - h / 2 - 5 * k, w - 4 * k, h, 5 * k)
        handle = [(cx + w * 0.3, cy - h * 0.1), (cx + w * 0.95, cy + h * 0.75), (cx + w * 0.5, cy + h * 1.0)]
        return (wire(handle, STEEL[0], 3 * k, 2 * k) + shaded(plate, ("#7F55C4", "#5E3A9E"), band=0.3, outline=4 * k,
                                                             highlight=False))
    plate = path(
        f"M{f(cx - w / 2)} {f(cy + h / 2)} L{f(cx - w * 0.36)} {f(cy - h / 2)} L{f(cx + w * 0.36)} {f(cy - h / 2)} "
        f"L{f(cx + w / 2)} {f(cy + h / 2)} Z",
        (cx - w / 2, cy - h / 2, w, h),
    )
    handle = [(cx - w * 0.3, cy - h * 0.1), (cx - w * 0.95, cy + h * 0.75), (cx - w * 0.5, cy + h * 1.0)]
    return (shaded(plate, CLIP, band=0.3, outline=4 * k, glow=0.5)
            + line([(cx - w * 0.36, cy - h / 2 + 4 * k), (cx + w * 0.36, cy - h / 2 + 4 * k)], 2 * k, WHITE, opacity=0.6)
            + wire(handle, STEEL[0], 3 * k, 2 * k))


def clip_pictures():
    c = Canvas(CLIP_W, CLIP_H)
    cx, cy = c.nw / 2, CLIP_H / 2 - 6

    def turned(content):
        return f'<g transform="rotate({SECOND_CLIP_TURN} {f(cx)} {f(cy + 6)})">{content}</g>'

    return [
        c.picture("v3_clip_1_first_0.png", "first clip's back plate and handle, behind the CD's bottom rim", clip_half(cx, cy, 0)),
        c.picture("v3_clip_1_first_1.png", "first clip's front plate and handle, in front of the CD's bottom rim",
                  clip_half(cx, cy, 1)),
        c.picture("v3_clip_1_first_up_touch.png", "purple binder clip, mouth up (the first clip in the hand)",
                  clip_half(cx, cy, 0) + clip_half(cx, cy, 1)),
        c.picture("v3_clip_2_down_0.png", "second clip's back half, behind the CD's lower left rim",
                  turned(clip_half(cx, cy, 0))),
        c.picture("v3_clip_2_down_1.png", "second clip's front half, in front of the CD's lower left rim",
                  turned(clip_half(cx, cy, 1))),
        c.picture("v3_clip_2_back_touch.png", "purple binder clip turned to grip a rim from the lower left (the second clip in the hand)",
                  turned(clip_half(cx, cy, 0) + clip_half(cx, cy, 1))),
    ]


# --- Icons and materials ---------------------------------------------------------------------------


def draw_spool(cx, cy, s):
    return wire([(cx - s * 0.55, cy + s * 0.3), (cx - s * 0.42, cy + s * 0.22), (cx - s * 0.2, cy + s * 0.12)], THREAD[0], 3,
                1.5, smooth=True) + spool(cx, cy, s * 0.95, s / 100)


def draw_cd(cx, cy, s):
    return cd_disc(cx, cy, s * 0.46, s * 0.46)


def draw_cds(cx, cy, s):
    return "".join(cd_disc(cx + dx * s, cy + dy * s, s * 0.34, s * 0.34) for dx, dy in [(-0.22, -0.1), (0.0, 0.02), (0.22, 0.14)])


def draw_clip(cx, cy, s):
    k = s / 52
    return clip_half(cx + 4, cy - s * 0.12, 0, k) + clip_half(cx + 4, cy - s * 0.12, 1, k)


def draw_clips(cx, cy, s):
    k = s / 150
    return "".join(clip_half(cx + dx * s, cy + dy * s, 0, k) + clip_half(cx + dx * s, cy + dy * s, 1, k)
                   for dx, dy in [(-0.34, -0.24), (0.0, -0.24), (0.34, -0.24), (-0.34, 0.16), (0.0, 0.16), (0.34, 0.16)])


def draw_candle3(cx, cy, s):
    return draw_candle(cx, cy, s, CANDLE)


ICONS = [
    ("a spool of red thread", draw_spool),
    ("a CD (three of them)", draw_cd),
    ("a binder clip (six of them)", draw_clip),
    ("a blue candle", draw_candle3),
    ("a lighter", lambda cx, cy, s: draw_lighter(cx, cy, s)),
]

MATERIALS = [
    ("Thread", draw_spool),
    ("3 CDs", draw_cds),
    ("6 clips", draw_clips),
    ("Candle", draw_candle3),
    ("Lighter", lambda cx, cy, s: draw_lighter(cx, cy, s)),
]


def pictures():
    out = [spool_picture(), thread_line_picture(), beam_picture(), eye_picture()]
    out += cd_pictures()
    out += clip_pictures()
    out.append(candle_picture("v3_candle_use.png", "blue candle in a little dish (its flame is a separate picture)", CANDLE))
    out += [candle_fire_picture(f"v3_candle_use_fire_{k}.png", k) for k in range(1, 5)]
    for i, (what, draw) in enumerate(ICONS):
        out.append(tray_icon(f"experiment_3_panel_{i}.png", f"tray icon {i}: {what}", draw))
    out.append(materials_picture("v3_material.png", "materials card: thread, three CDs, six clips, a candle and a lighter, each with its name", MATERIALS, 3))
    return out
