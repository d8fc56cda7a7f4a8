"""The materials of experiments four to seven as drawing functions, shared by the
scene pictures, the tray icons and the materials cards so that a thing looks the
same wherever it appears. Each function draws around (0, 0) in look units (as it
should look on screen at scale 1) and takes ow, its outline width in its own
units (kit.place() passes the width that keeps the outline at the style's
weight when the drawing is scaled)."""

import math

from kit import cord, fx, mix, pts
from svgkit import (
    BERRY,
    COPPER,
    GRAPE,
    INK,
    OUTLINE,
    SKY,
    STEEL,
    SUNNY,
    TANGERINE,
    WHITE,
    WOOD,
    centred_text,
    circle,
    ellipse,
    new_id,
    path,
    poly,
    rrect,
    shaded,
)

# Colours of things the shared palette does not name, mixed from it.
TAPE = ("#DDF4FC", "#AEDDEF")  # clear sticky tape
TENNIS = ("#D9EE4A", "#AFC92E")  # fluorescent tennis ball
TACK = ("#8CC2F5", "#5A93D9")  # blue tack
CARD = WOOD  # cardboard
YARN = BERRY  # the ball of string
LASER_RED = "#FF3A5C"


def detail(ow):
    """Width of the thin inner lines (seams, grain) for an outline of ow."""
    return ow * 0.6


# --- Experiment four ------------------------------------------------------------------


def nail(ow=OUTLINE, length=95, thick=12, head=30, point=18):
    """An iron nail lying with its point to the left and its head to the right."""
    x0, x1 = -length / 2, length / 2
    hw = 9
    shank = poly([(x0, 0), (x0 + point, -thick / 2), (x1 - hw, -thick / 2),
                  (x1 - hw, thick / 2), (x0 + point, thick / 2)])
    out = shaded(shank, STEEL, band=0.4, highlight=False, outline=ow)
    out += (f'<path d="{pts([(x0 + point + 4, -thick / 2 + 3), (x1 - hw - 4, -thick / 2 + 3)])}" '
            f'stroke="{WHITE}" stroke-opacity="0.7" stroke-width="{fx(thick * 0.22)}" '
            'stroke-linecap="round"/>')
    out += shaded(rrect(x1 - hw, -head / 2, hw, head, hw / 2.2), STEEL, band=0.3,
                  highlight=False, outline=ow)
    return out


def yarn_ball(ow=OUTLINE, r=28, tail=True):
    """A ball of red string with a loose end curling out to the lower left."""
    out = ""
    if tail:
        out += cord(f"M{fx(-r * 0.6)} {fx(r * 0.7)} q{fx(-r * 0.5)} {fx(r * 0.45)} "
                    f"{fx(-r * 1.0)} {fx(r * 0.2)}", 4, YARN[0], ow)
    out += shaded(circle(0, 0, r), YARN, band=0.25, highlight=False, outline=ow)
    cid = new_id()
    out += f'<defs><clipPath id="{cid}"><circle cx="0" cy="0" r="{fx(r)}"/></clipPath></defs>'
    wraps = ""
    for i, a in enumerate((-35, 10, 55, 100)):
        wraps += (f'<ellipse cx="0" cy="0" rx="{fx(r * 0.95)}" ry="{fx(r * (0.35 + 0.12 * i))}" '
                  f'fill="none" stroke="{INK}" stroke-opacity="0.55" stroke-width="{fx(detail(ow))}" '
                  f'transform="rotate({a})"/>')
    wraps += (f'<ellipse cx="{fx(-r * 0.35)}" cy="{fx(-r * 0.45)}" rx="{fx(r * 0.28)}" '
              f'ry="{fx(r * 0.14)}" fill="{WHITE}" fill-opacity="0.45" transform="rotate(-30 '
              f'{fx(-r * 0.35)} {fx(-r * 0.45)})"/>')
    out += f'<g clip-path="url(#{cid})">{wraps}</g>'
    out += circle(0, 0, r).draw(f'fill="none" stroke="{INK}" stroke-width="{fx(ow)}"')
    return out


def magnet_block(ow=OUTLINE, w=56, h=50, letters=True):
    """An upright block magnet: north half (berry) on top, south half (steel) below."""
    r = min(w, h) * 0.25
    body = rrect(-w / 2, -h / 2, w, h, r)
    cid = new_id()
    out = f'<defs><clipPath id="{cid}">{body.draw("")}</clipPath></defs>'
    inner = (f'<rect x="{fx(-w / 2)}" y="{fx(-h / 2)}" width="{fx(w)}" height="{fx(h / 2)}" '
             f'fill="{BERRY[0]}"/>'
             f'<rect x="{fx(-w / 2)}" y="0" width="{fx(w)}" height="{fx(h / 2)}" fill="{STEEL[0]}"/>'
             f'<rect x="{fx(w * 0.22)}" y="{fx(-h / 2)}" width="{fx(w * 0.28)}" height="{fx(h / 2)}" '
             f'fill="{BERRY[1]}"/>'
             f'<rect x="{fx(w * 0.22)}" y="0" width="{fx(w * 0.28)}" height="{fx(h / 2)}" '
             f'fill="{STEEL[1]}"/>'
             f'<ellipse cx="{fx(-w * 0.2)}" cy="{fx(-h * 0.32)}" rx="{fx(w * 0.16)}" '
             f'ry="{fx(h * 0.07)}" fill="{WHITE}" fill-opacity="0.45"/>')
    out += f'<g clip-path="url(#{cid})">{inner}</g>'
    out += (f'<path d="M{fx(-w / 2)} 0 L{fx(w / 2)} 0" stroke="{INK}" '
            f'stroke-width="{fx(detail(ow))}"/>')
    out += body.draw(f'fill="none" stroke="{INK}" stroke-width="{fx(ow)}" stroke-linejoin="round"')
    if letters:
        size = min(w * 0.42, h * 0.36)
        out += centred_text(0, -h / 4, "N", size, outline=ow * 0.9)
        out += centred_text(0, h / 4, "S", size, outline=ow * 0.9)
    return out


def tape_strip(ow, points, width=16, color=TAPE[0]):
    """A piece of clear sticky tape laid along the points."""
    d = pts(points)
    return (
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fx(width + detail(ow))}" '
        'stroke-linejoin="round" stroke-linecap="butt" stroke-opacity="0.85"/>'
        f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{fx(width)}" '
        'stroke-linejoin="round" stroke-linecap="butt" stroke-opacity="0.92"/>'
        f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{fx(width * 0.22)}" '
        f'stroke-opacity="0.8" stroke-linejoin="round" transform="translate({fx(-width * 0.2)} '
        f'{fx(-width * 0.2)})"/>'
    )


def tape_roll(ow=OUTLINE, r=30, tongue=(-1, 1)):
    """A roll of clear sticky tape seen face on, its loose end hanging out towards
    the side given by tongue (x, y signs)."""
    sx, sy = tongue
    core, hole = r * 0.6, r * 0.42
    out = ""
    # The loose end: a short strip leaving the roll tangentially.
    a = math.radians(135 if sx < 0 else 45)
    bx, by = r * math.cos(a) * 0.92, r * math.sin(a) * 0.92 * sy
    out += tape_strip(ow, [(bx + 4 * sx, by - 10 * sy), (bx - 2 * sx, by + 4 * sy),
                           (bx + 14 * sx, by + 16 * sy)], width=r * 0.5)
    ring = (f"M{fx(-r)} 0 a{fx(r)} {fx(r)} 0 1 0 {fx(2 * r)} 0 a{fx(r)} {fx(r)} 0 1 0 {fx(-2 * r)} 0 Z "
            f"M{fx(-hole)} 0 a{fx(hole)} {fx(hole)} 0 1 1 {fx(2 * hole)} 0 "
            f"a{fx(hole)} {fx(hole)} 0 1 1 {fx(-2 * hole)} 0 Z")
    cid = new_id()
    out += f'<defs><clipPath id="{cid}"><path d="{ring}" clip-rule="evenodd"/></clipPath></defs>'
    inner = (f'<circle cx="0" cy="0" r="{fx(r)}" fill="{TAPE[1]}"/>'
             f'<circle cx="{fx(-r * 0.08)}" cy="{fx(-r * 0.1)}" r="{fx(r * 0.92)}" fill="{TAPE[0]}"/>'
             f'<circle cx="0" cy="0" r="{fx(core)}" fill="{CARD[0]}"/>'
             f'<circle cx="{fx(core * 0.1)}" cy="{fx(core * 0.12)}" r="{fx(core * 0.9)}" '
             f'fill="{CARD[1]}" fill-opacity="0.5"/>'
             f'<path d="M{fx(-r * 0.7)} {fx(-r * 0.3)} A{fx(r * 0.78)} {fx(r * 0.78)} 0 0 1 '
             f'{fx(r * 0.1)} {fx(-r * 0.76)}" fill="none" stroke="{WHITE}" stroke-opacity="0.85" '
             f'stroke-width="{fx(r * 0.12)}" stroke-linecap="round"/>')
    out += f'<g clip-path="url(#{cid})">{inner}</g>'
    out += (f'<path d="{ring}" fill="none" stroke="{INK}" stroke-width="{fx(ow)}" '
            'fill-rule="evenodd"/>')
    out += (f'<circle cx="0" cy="0" r="{fx(core)}" fill="none" stroke="{INK}" '
            f'stroke-width="{fx(detail(ow))}"/>')
    return out


def lolly_stick(ow=OUTLINE, length=152, width=18, tilt=0.0):
    """A flat wooden ice-lolly (kulfi) stick with round ends, tilted by tilt degrees."""
    body = rrect(-length / 2, -width / 2, length, width, width / 2)
    out = shaded(body, WOOD, band=0.3, highlight=False, outline=ow)
    grain = "".join(
        f'<path d="M{fx(x)} {fx(-width * 0.12 + dy)} q{fx(length * 0.12)} {fx(-2)} '
        f'{fx(length * 0.24)} 0" fill="none" stroke="{WOOD[1]}" stroke-width="{fx(detail(ow) * 0.8)}" '
        'stroke-linecap="round"/>'
        for x, dy in ((-length * 0.36, 0), (-length * 0.02, 3), (length * 0.12, -3))
    )
    out += grain
    out += (f'<path d="M{fx(-length / 2 + width * 0.7)} {fx(-width * 0.22)} L{fx(-length * 0.1)} '
            f'{fx(-width * 0.22)}" stroke="{WHITE}" stroke-opacity="0.5" '
            f'stroke-width="{fx(width * 0.16)}" stroke-linecap="round"/>')
    if tilt:
        out = f'<g transform="rotate({fx(tilt)})">{out}</g>'
    return out


def taped_magnets(ow=OUTLINE, w=44, h=62):
    """The two block magnets stacked end to end and taped together."""
    half = h / 2
    out = f'<g transform="translate(0 {fx(-half / 2)})">{magnet_block(ow, w, half, letters=False)}</g>'
    out += f'<g transform="translate(0 {fx(half / 2)})">{magnet_block(ow, w, half, letters=False)}</g>'
    t = w * 0.3
    out += tape_strip(ow, [(w * 0.22, half - 2), (w * 0.22, -half + 2)], width=t)
    out += tape_strip(ow, [(-w / 2 - 2, -h * 0.12), (w / 2 + 2, h * 0.12)], width=t * 0.9)
    return out


def box_front(ow=OUTLINE, w=320, h=455, depth=(45, 40, 35), back_alpha=0.35):
    """A cardboard box lying open towards us, seen from the front: rim, inner walls,
    floor and ceiling; the back wall is see-through so things hung inside show.
    depth = (side, floor, ceiling) inset of the back wall. Centre of the rim at (0, 0)."""
    sd, fd, cd = depth
    x0, x1, y0, y1 = -w / 2, w / 2, -h / 2, h / 2  # y0 top, y1 bottom (svg)
    bx0, bx1, by0, by1 = x0 + sd, x1 - sd, y0 + cd, y1 - fd
    t = 12  # wall thickness seen at the rim
    ix0, ix1, iy0, iy1 = x0 + t, x1 - t, y0 + t, y1 - t
    dark = mix(CARD[1], INK, 0.25)
    out = ""
    # Open flaps behind the rim: top flap leaning back, side flaps swung out.
    flap_top = poly([(x0 + 8, y0 + 2), (x0 + 30, y0 - 42), (x1 - 30, y0 - 42), (x1 - 8, y0 + 2)])
    out += shaded(flap_top, CARD, band=0.35, highlight=False, outline=ow)
    for s in (-1, 1):
        xa = x0 if s < 0 else x1
        flap = poly([(xa, y0 + 14), (xa + s * 40, y0 + 40), (xa + s * 40, y1 - 24), (xa, y1 - 8)])
        out += shaded(flap, (mix(CARD[0], WHITE, 0.1), CARD[0]), band=0.2, highlight=False,
                      outline=ow)
    # Rim (the cut edges of the four walls): a frame round the opening.
    r = 16
    frame = (f"M{fx(x0 + r)} {fx(y0)} H{fx(x1 - r)} Q{fx(x1)} {fx(y0)} {fx(x1)} {fx(y0 + r)} "
             f"V{fx(y1 - r)} Q{fx(x1)} {fx(y1)} {fx(x1 - r)} {fx(y1)} H{fx(x0 + r)} "
             f"Q{fx(x0)} {fx(y1)} {fx(x0)} {fx(y1 - r)} V{fx(y0 + r)} Q{fx(x0)} {fx(y0)} "
             f"{fx(x0 + r)} {fx(y0)} Z M{fx(ix0)} {fx(iy0)} V{fx(iy1)} H{fx(ix1)} V{fx(iy0)} Z")
    out += (f'<path d="{frame}" fill="{mix(CARD[0], WHITE, 0.15)}" fill-rule="evenodd" '
            f'stroke="{INK}" stroke-width="{fx(ow)}" stroke-linejoin="round"/>')
    # Inside: ceiling, floor and side walls in perspective; the back wall clear.
    ceiling = poly([(ix0, iy0), (ix1, iy0), (bx1, by0), (bx0, by0)])
    floor = poly([(ix0, iy1), (bx0, by1), (bx1, by1), (ix1, iy1)])
    left = poly([(ix0, iy0), (bx0, by0), (bx0, by1), (ix0, iy1)])
    right = poly([(ix1, iy0), (ix1, iy1), (bx1, by1), (bx1, by0)])
    hole = poly([(ix0, iy0), (ix1, iy0), (ix1, iy1), (ix0, iy1)])
    out += hole.draw(f'fill="{CARD[0]}" fill-opacity="{back_alpha}"')
    out += ceiling.draw(f'fill="{dark}"')
    out += left.draw(f'fill="{CARD[1]}"')
    out += right.draw(f'fill="{mix(CARD[1], INK, 0.12)}"')
    out += floor.draw(f'fill="{mix(CARD[0], CARD[1], 0.4)}"')
    thin = f'fill="none" stroke="{INK}" stroke-width="{fx(detail(ow))}" stroke-linejoin="round"'
    out += poly([(bx0, by0), (bx1, by0), (bx1, by1), (bx0, by1)]).draw(thin)
    for a, b in (((ix0, iy0), (bx0, by0)), ((ix1, iy0), (bx1, by0)), ((ix0, iy1), (bx0, by1)),
                 ((ix1, iy1), (bx1, by1))):
        out += f'<path d="{pts([a, b])}" {thin}/>'
    out += hole.draw(f'fill="none" stroke="{INK}" stroke-width="{fx(ow)}" stroke-linejoin="round"')
    # A strip of brown parcel tape across the top flap and a "this way up" mark.
    out += (f'<rect x="-22" y="{fx(y0 - 40)}" width="44" height="{fx(44)}" fill="{CARD[1]}" '
            'fill-opacity="0.7"/>')
    return out


def closed_box(ow=OUTLINE, w=84, h=62, d=26):
    """A small closed cardboard box seen from the front and a little above and to the
    right, with parcel tape over its top (for the tray icon)."""
    x0, y0 = -w / 2 - d / 4, -h / 2 + d / 4  # front face, top-left corner
    front = rrect(x0, y0, w, h, 6)
    top = poly([(x0, y0), (x0 + d, y0 - d * 0.7), (x0 + w + d, y0 - d * 0.7), (x0 + w, y0)])
    side = poly([(x0 + w, y0), (x0 + w + d, y0 - d * 0.7), (x0 + w + d, y0 + h - d * 0.7),
                 (x0 + w, y0 + h)])
    out = shaded(side, (CARD[1], mix(CARD[1], INK, 0.2)), band=0, highlight=False, outline=ow)
    out += shaded(top, (mix(CARD[0], WHITE, 0.2), CARD[0]), band=0, highlight=False, outline=ow)
    out += shaded(front, CARD, band=0.2, highlight=False, outline=ow)
    tape = poly([(x0 + w / 2 - 8, y0), (x0 + w / 2 - 8 + d, y0 - d * 0.7),
                 (x0 + w / 2 + 8 + d, y0 - d * 0.7), (x0 + w / 2 + 8, y0)])
    out += tape.draw(f'fill="{CARD[1]}" fill-opacity="0.8"')
    out += (f'<rect x="{fx(x0 + w / 2 - 8)}" y="{fx(y0)}" width="16" height="{fx(h * 0.35)}" '
            f'fill="{CARD[1]}" fill-opacity="0.8"/>')
    return out


# --- Experiment five ------------------------------------------------------------------


def laser_pointer(ow=OUTLINE, length=150, thick=24, on=False):
    """A laser pointer pen along +x, its lens at (length / 2, 0)."""
    x0, x1 = -length / 2, length / 2
    out = ""
    cap = 20
    out += shaded(rrect(x0, -thick / 2, length - cap + 6, thick, thick / 2), GRAPE, band=0.35,
                  outline=ow)
    out += shaded(rrect(x1 - cap, -thick / 2 + 2, cap, thick - 4, 6), STEEL, band=0.35,
                  highlight=False, outline=ow)
    # The clip and the push button.
    out += shaded(rrect(x0 + 14, -thick / 2 - 6, 46, 8, 4), STEEL, band=0, highlight=False,
                  outline=ow * 0.8)
    button = (BERRY[0], BERRY[1]) if on else STEEL
    out += shaded(rrect(x0 + length * 0.45, -thick / 2 - 7, 20, 10, 5), button, band=0.3,
                  highlight=False, outline=ow * 0.8)
    lens = "#FFE3E8" if on else mix(INK, STEEL[1], 0.35)
    out += ellipse(x1 - 1, 0, 4, thick / 2 - 5).draw(
        f'fill="{lens}" stroke="{INK}" stroke-width="{fx(detail(ow))}"')
    return out


def laser_glow(r=16):
    """The red glow at a lit lens."""
    gid = new_id("g")
    return (
        f'<defs><radialGradient id="{gid}"><stop offset="0" stop-color="{WHITE}"/>'
        f'<stop offset="0.3" stop-color="{LASER_RED}" stop-opacity="0.9"/>'
        f'<stop offset="1" stop-color="{LASER_RED}" stop-opacity="0"/></radialGradient></defs>'
        f'<circle cx="0" cy="0" r="{fx(r)}" fill="url(#{gid})"/>'
    )


def beam(x0, y0, x1, y1, core=5):
    """A red laser beam from (x0, y0) to (x1, y1) with a soft glow."""
    d = pts([(x0, y0), (x1, y1)])
    return (
        f'<path d="{d}" stroke="{LASER_RED}" stroke-opacity="0.22" stroke-width="{fx(core * 4)}" '
        'stroke-linecap="round"/>'
        f'<path d="{d}" stroke="{LASER_RED}" stroke-opacity="0.45" stroke-width="{fx(core * 2.2)}" '
        'stroke-linecap="round"/>'
        f'<path d="{d}" stroke="{LASER_RED}" stroke-width="{fx(core)}" stroke-linecap="round"/>'
        f'<path d="{d}" stroke="#FFE3E8" stroke-width="{fx(core * 0.35)}" stroke-linecap="round"/>'
    )


def water_drop(ow=OUTLINE, r=14):
    d = (f"M0 {fx(-r * 1.9)} C{fx(r * 0.4)} {fx(-r * 1.2)} {fx(r)} {fx(-r * 0.6)} {fx(r)} 0 "
         f"A{fx(r)} {fx(r)} 0 0 1 {fx(-r)} 0 C{fx(-r)} {fx(-r * 0.6)} {fx(-r * 0.4)} "
         f"{fx(-r * 1.2)} 0 {fx(-r * 1.9)} Z")
    return shaded(path(d, (-r, -r * 1.9, 2 * r, r * 2.9)), SKY, band=0.3, outline=ow)


def pipe(ow=OUTLINE, length=200, bore=20, drop=22, collar=3):
    """A metal water pipe coming from the right with its open end turned down at the
    left; the middle of the mouth is at (0, 0)."""
    out = ""
    top = -drop - bore / 2
    r = bore * 0.9
    d = (f"M{fx(-bore / 2)} 0 L{fx(-bore / 2)} {fx(top + r)} "
         f"Q{fx(-bore / 2)} {fx(top)} {fx(-bore / 2 + r)} {fx(top)} L{fx(length)} {fx(top)} "
         f"L{fx(length)} {fx(top + bore)} L{fx(bore)} {fx(top + bore)} "
         f"Q{fx(bore / 2)} {fx(top + bore)} {fx(bore / 2)} {fx(top + bore * 1.5)} L{fx(bore / 2)} 0 Z")
    out += shaded(path(d, (-bore / 2, top, length + bore / 2, drop + bore / 2)), STEEL,
                  band=0.3, highlight=False, outline=ow)
    out += (f'<path d="M{fx(bore * 1.2)} {fx(top + bore * 0.3)} L{fx(length)} {fx(top + bore * 0.3)}" '
            f'stroke="{WHITE}" stroke-opacity="0.6" stroke-width="{fx(bore * 0.16)}" '
            'stroke-linecap="round"/>')
    # A collar at the mouth and two joints along the run.
    out += shaded(rrect(-bore / 2 - collar, -10, bore + 2 * collar, 10, 4), STEEL, band=0.35,
                  highlight=False, outline=ow)
    for x in (length * 0.4, length * 0.8):
        out += shaded(rrect(x, top - collar, 14, bore + 2 * collar, 5), STEEL, band=0.35,
                      highlight=False, outline=ow)
    return out


def laser_rig(ow=OUTLINE, on=False, tip=(119, 91.5), angle=25.7, length=150, foot=353):
    """A laser pointer held by a clamp on a lab stand, pointing down to the right.
    The top of the stand's rod is at (0, 0) (where it is held); the lens is at tip;
    the rod stands on a base plate at y = foot."""
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    cx, cy = tip[0] - dx * length / 2, tip[1] - dy * length / 2
    axis_y = cy - cx * math.tan(a)  # where the laser's axis crosses the rod
    plate = (mix(GRAPE[1], INK, 0.2), mix(GRAPE[1], INK, 0.45))
    out = shaded(rrect(-44, foot - 4, 100, 20, 9), plate, band=0.35, highlight=False, outline=ow)
    out += shaded(rrect(-6, -8, 12, foot + 4, 6), STEEL, band=0, highlight=False, outline=ow)
    out += (f'<path d="M-2 0 L-2 {fx(foot - 10)}" stroke="{WHITE}" stroke-opacity="0.6" '
            'stroke-width="3" stroke-linecap="round"/>')
    body = laser_pointer(ow, length=length, on=on)
    out += f'<g transform="translate({fx(cx)} {fx(cy)}) rotate({fx(angle)})">{body}</g>'
    if on:
        out += f'<g transform="translate({fx(tip[0])} {fx(tip[1])})">{laser_glow(15)}</g>'
    # The clamp: a boss on the rod with a ring round the pointer.
    ring = shaded(rrect(-9, -16, 18, 32, 7), TANGERINE, band=0.3, highlight=False, outline=ow)
    out += (f'<g transform="translate({fx(cx - (cx) * 0.55)} {fx(axis_y + (cy - axis_y) * 0.45)}) '
            f'rotate({fx(angle)})">{ring}</g>')
    out += shaded(rrect(-13, axis_y - 14, 26, 28, 8), TANGERINE, band=0.3, highlight=False,
                  outline=ow)
    out += circle(-18, axis_y, 5).draw(f'fill="{SUNNY[0]}" stroke="{INK}" '
                                        f'stroke-width="{fx(detail(ow))}"')
    return out


# --- Experiment six -------------------------------------------------------------------


def tennis_ball(ow=OUTLINE, r=25):
    out = shaded(circle(0, 0, r - ow / 2), TENNIS, band=0.22, glow=0.5, outline=ow)
    cid = new_id()
    out += f'<defs><clipPath id="{cid}"><circle cx="0" cy="0" r="{fx(r - ow / 2)}"/></clipPath></defs>'
    seam = (f'<path d="M{fx(-r * 0.95)} {fx(-r * 0.55)} C{fx(-r * 0.2)} {fx(-r * 0.35)} '
            f'{fx(-r * 0.2)} {fx(r * 0.35)} {fx(-r * 0.95)} {fx(r * 0.55)}" fill="none" '
            f'stroke="{WHITE}" stroke-width="{fx(r * 0.13)}"/>'
            f'<path d="M{fx(r * 0.95)} {fx(-r * 0.55)} C{fx(r * 0.2)} {fx(-r * 0.35)} '
            f'{fx(r * 0.2)} {fx(r * 0.35)} {fx(r * 0.95)} {fx(r * 0.55)}" fill="none" '
            f'stroke="{WHITE}" stroke-width="{fx(r * 0.13)}"/>')
    out += f'<g clip-path="url(#{cid})">{seam}</g>'
    out += circle(0, 0, r - ow / 2).draw(f'fill="none" stroke="{INK}" stroke-width="{fx(ow)}"')
    return out


def basketball(ow=OUTLINE, r=53):
    rr = r - ow / 2
    out = shaded(circle(0, 0, rr), TANGERINE, band=0.2, glow=0.45, outline=ow)
    cid = new_id()
    out += f'<defs><clipPath id="{cid}"><circle cx="0" cy="0" r="{fx(rr)}"/></clipPath></defs>'
    sw = fx(ow * 0.75)
    lines = (f'<path d="M{fx(-rr)} 0 L{fx(rr)} 0" stroke="{INK}" stroke-width="{sw}"/>'
             f'<path d="M0 {fx(-rr)} L0 {fx(rr)}" stroke="{INK}" stroke-width="{sw}"/>'
             f'<path d="M{fx(-rr * 0.62)} {fx(-rr * 0.85)} C{fx(-rr * 0.2)} {fx(-rr * 0.35)} '
             f'{fx(-rr * 0.2)} {fx(rr * 0.35)} {fx(-rr * 0.62)} {fx(rr * 0.85)}" fill="none" '
             f'stroke="{INK}" stroke-width="{sw}"/>'
             f'<path d="M{fx(rr * 0.62)} {fx(-rr * 0.85)} C{fx(rr * 0.2)} {fx(-rr * 0.35)} '
             f'{fx(rr * 0.2)} {fx(rr * 0.35)} {fx(rr * 0.62)} {fx(rr * 0.85)}" fill="none" '
             f'stroke="{INK}" stroke-width="{sw}"/>')
    out += f'<g clip-path="url(#{cid})">{lines}</g>'
    out += circle(0, 0, rr).draw(f'fill="none" stroke="{INK}" stroke-width="{fx(ow)}"')
    return out


def ball_shadow(rx, ry):
    return ellipse(0, 0, rx, ry).draw(f'fill="{INK}" fill-opacity="0.25"')


# --- Experiment seven -----------------------------------------------------------------


def blue_tack(ow=OUTLINE, w=80, h=46):
    """A squashed lump of blue tack."""
    a, b = w / 2, h / 2
    d = (f"M{fx(-a)} {fx(b * 0.55)} C{fx(-a * 1.05)} {fx(-b * 0.2)} {fx(-a * 0.55)} {fx(-b * 0.95)} "
         f"{fx(-a * 0.05)} {fx(-b * 0.8)} C{fx(a * 0.25)} {fx(-b * 1.1)} {fx(a * 0.95)} {fx(-b * 0.6)} "
         f"{fx(a * 0.92)} {fx(b * 0.1)} C{fx(a * 1.02)} {fx(b * 0.6)} {fx(a * 0.7)} {fx(b)} "
         f"{fx(a * 0.2)} {fx(b * 0.92)} C{fx(-a * 0.3)} {fx(b * 1.02)} {fx(-a * 0.9)} {fx(b * 1.0)} "
         f"{fx(-a)} {fx(b * 0.55)} Z")
    out = shaded(path(d, (-a, -b, w, h)), TACK, band=0.3, outline=ow)
    for x, y in ((-a * 0.35, b * 0.2), (a * 0.3, -b * 0.15), (a * 0.05, b * 0.45)):
        out += (f'<circle cx="{fx(x)}" cy="{fx(y)}" r="{fx(min(w, h) * 0.05)}" fill="{TACK[1]}" '
                'fill-opacity="0.8"/>')
    return out


def copper_coil(ow=OUTLINE, r=34, turns=5):
    """A coil of bare copper wire with its end sticking out."""
    out = cord(f"M{fx(r * 0.6)} {fx(-r * 0.55)} q{fx(r * 0.5)} {fx(-r * 0.5)} {fx(r * 1.1)} "
               f"{fx(-r * 0.35)}", 5, COPPER[0], ow)
    for i in range(turns):
        rr = r * (1 - i * 0.11)
        out += (f'<ellipse cx="{fx(i * 2)}" cy="{fx(i * 1.5)}" rx="{fx(rr)}" ry="{fx(rr * 0.8)}" '
                f'fill="none" stroke="{INK}" stroke-width="{fx(5 + ow)}"/>'
                f'<ellipse cx="{fx(i * 2)}" cy="{fx(i * 1.5)}" rx="{fx(rr)}" ry="{fx(rr * 0.8)}" '
                f'fill="none" stroke="{COPPER[0] if i % 2 == 0 else COPPER[1]}" stroke-width="5"/>')
    out += (f'<path d="M{fx(-r * 0.7)} {fx(-r * 0.45)} A{fx(r)} {fx(r * 0.8)} 0 0 1 {fx(-r * 0.05)} '
            f'{fx(-r * 0.8)}" fill="none" stroke="{WHITE}" stroke-opacity="0.7" stroke-width="2.4" '
            'stroke-linecap="round"/>')
    return out


def straight_wire(ow=OUTLINE, length=180, thick=9):
    """A straight piece of copper wire along x with clean cut ends."""
    d = f"M{fx(-length / 2)} 0 L{fx(length / 2)} 0"
    out = cord(d, thick, COPPER[0], ow)
    out += (f'<path d="M{fx(-length / 2 + 6)} {fx(-thick * 0.18)} L{fx(length / 2 - 6)} '
            f'{fx(-thick * 0.18)}" stroke="{WHITE}" stroke-opacity="0.55" '
            f'stroke-width="{fx(thick * 0.25)}" stroke-linecap="round"/>')
    for x in (-length / 2, length / 2):
        out += circle(x, 0, thick * 0.32).draw(f'fill="{COPPER[1]}"')
    return out



# The motor's battery and magnet, drawn as the shell's spinning-motor frames draw them
# (../shell/motor.py), in that picture's natural units: the axis at x 128, the battery
# from y 122 to 296 with its nub above, the magnet disc from y 300 to 330.
MOTOR_AXIS = 128
MOTOR_OUT = 6


def _cylinder(cx, top, bottom, rx, ry, colors, ow, seams=()):
    body = path(
        f"M{fx(cx - rx)} {fx(top)} L{fx(cx - rx)} {fx(bottom)} A{fx(rx)} {fx(ry)} 0 0 0 {fx(cx + rx)} "
        f"{fx(bottom)} L{fx(cx + rx)} {fx(top)} Z",
        (cx - rx, top, 2 * rx, bottom - top + ry),
    )
    out = shaded(body, colors, band=0, highlight=False, outline=ow)
    out += (f'<path d="M{fx(cx + rx * 0.45)} {fx(top + ry)} L{fx(cx + rx * 0.45)} {fx(bottom + ry * 0.9)} '
            f'A{fx(rx)} {fx(ry)} 0 0 0 {fx(cx + rx - ow / 2)} {fx(bottom + 1)} L{fx(cx + rx - ow / 2)} '
            f'{fx(top)} Z" fill="{colors[1]}"/>')
    out += (f'<rect x="{fx(cx - rx * 0.7)}" y="{fx(top + ry)}" width="{fx(rx * 0.22)}" '
            f'height="{fx(bottom - top - ry)}" rx="{fx(rx * 0.1)}" fill="{WHITE}" fill-opacity="0.35"/>')
    for y in seams:
        out += (f'<path d="M{fx(cx - rx)} {fx(y)} A{fx(rx)} {fx(ry)} 0 0 0 {fx(cx + rx)} {fx(y)}" '
                f'fill="none" stroke="{INK}" stroke-width="{fx(detail(ow))}"/>')
    out += (f'<path d="M{fx(cx - rx)} {fx(top)} L{fx(cx - rx)} {fx(bottom)} A{fx(rx)} {fx(ry)} 0 0 0 '
            f'{fx(cx + rx)} {fx(bottom)} L{fx(cx + rx)} {fx(top)}" fill="none" stroke="{INK}" '
            f'stroke-width="{fx(ow)}" stroke-linejoin="round"/>')
    return out


def motor_battery(ow=MOTOR_OUT):
    """The battery: purple body, orange top band, steel nub, a plus sign."""
    a = MOTOR_AXIS
    out = _cylinder(a, 122, 296, 32, 8, GRAPE, ow)
    out += (f'<path d="M{a - 32} 122 L{a - 32} 160 A32 8 0 0 0 {a + 32} 160 L{a + 32} 122 Z" '
            f'fill="{TANGERINE[0]}" stroke="{INK}" stroke-width="{fx(ow)}" stroke-linejoin="round"/>')
    out += ellipse(a, 122, 32, 8).draw(f'fill="#FFC46B" stroke="{INK}" stroke-width="{fx(ow)}"')
    out += rrect(a - 9, 108, 18, 14, 4).draw(f'fill="{STEEL[0]}" stroke="{INK}" '
                                             f'stroke-width="{fx(ow * 0.67)}"')
    out += centred_text(a, 200, "+", 40, fill=WHITE, outline=ow)
    return out


def motor_magnets(ow=MOTOR_OUT):
    """The magnets: three flat steel discs stacked into the motor's magnet disc."""
    a = MOTOR_AXIS
    out = _cylinder(a, 300, 330, 72, 16, STEEL, ow, seams=(310, 320))
    out += ellipse(a, 300, 72, 16).draw(f'fill="#D7E2EE" stroke="{INK}" stroke-width="{fx(ow)}"')
    return out


def motor_wire_half(ow, points, angle, sign, front, tilt=0.23):
    """One half of the motor's bent wire frame turned by angle (radians) about the axis,
    like the shell's motor frames: the near half brighter and thicker."""
    a = MOTOR_AXIS
    pp = [(a + sign * x0 * math.cos(angle), y + tilt * sign * x0 * math.sin(angle)) for x0, y in points]
    d = pts(pp)
    width = 8 if front else 6.5
    color = COPPER[0] if front else COPPER[1]
    out = cord(d, width, color, ow)
    if front:
        out += (f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-opacity="0.45" stroke-width="2.2" '
                'stroke-linejoin="round" stroke-linecap="round" transform="translate(-1.5 -1.5)"/>')
    return out
