"""Pictures of the Curie point experiment (experiment 2): the wooden block (whole and
its front lip), the drilled hole, the drill, the L-shaped iron wire, the magnet and the
nut, the coin close-up with its copper wire strands, the coin hanging on its wire, the
candle with its flames, the lighter with its flames, the tray icons and the materials
card.

Geometry, in layer units: the block lies at (512, 330) with its top face from y 322 to
372 and the hole at (622, 350); the wire's foot goes into the hole (its post at x 622,
its arm at y 642); the coin hangs from (430.5, 642), 200 below it, and, turned by 26 degrees, touches
the nut at (579.5, 425) on the magnet's end (635.5, 414); the candle at (527, 383.5)
stands on the block under the coin. The drill at (678, 468.5) has its bit's tip at
(-108.8, +69.8) from its centre, so that turned by -97 degrees the tip stands on the
hole."""

import math

from flames import candle_fire_picture, candle_picture, draw_candle, draw_lighter, lighter_fire_picture, lighter_picture
from scene_kit import Canvas, group, materials_picture, tray_icon, wire
from svgkit import (
    BERRY,
    COPPER,
    INK,
    NIGHT,
    STEEL,
    SUNNY,
    TANGERINE,
    WHITE,
    WOOD,
    centred_text,
    circle,
    curve,
    ellipse,
    f,
    flat,
    line,
    new_id,
    poly,
    rrect,
    shaded,
    star,
)

WOOD_TOP = "#F1C68F"
CANDLE = BERRY
NUT_DARK = "#3A2A3A"

# --- The block and its hole ---------------------------------------------------------------

BLOCK_X, BLOCK_Y = 512, 330
BLOCK_W, BLOCK_H = 320, 110
FRONT_LOW, FRONT_HIGH, BACK = 282, 322, 372  # layer heights of the block's faces
HOLE = (622, 350)
HOLE_RX, HOLE_RY = 16, 7  # layer units
LIP = HOLE[1] - HOLE_RY  # the front lip (woodenBlocks[2]) covers the block below this


def _block_faces(c):
    def p(x, y):
        return c.layer(x, y, BLOCK_X, BLOCK_Y)

    front = poly([p(372, FRONT_HIGH), p(664, FRONT_HIGH), p(664, FRONT_LOW), p(372, FRONT_LOW)])
    top = poly([p(386, BACK), p(650, BACK), p(664, FRONT_HIGH), p(372, FRONT_HIGH)])
    return front, top, p


def wooden_block(c, lip_only=False):
    front, top, p = _block_faces(c)
    grain = "".join(
        curve(f"M{f(p(392, y)[0])} {f(p(392, y)[1])} Q{f(p(520, y + 6)[0])} {f(p(520, y + 6)[1])} "
              f"{f(p(640, y - 2)[0])} {f(p(640, y - 2)[1])}", 2.5, WOOD[1])
        for y in (333, 348, 362)
    ) + "".join(
        curve(f"M{f(p(392, y)[0])} {f(p(392, y)[1])} Q{f(p(520, y - 5)[0])} {f(p(520, y - 5)[1])} "
              f"{f(p(644, y + 2)[0])} {f(p(644, y + 2)[1])}", 2.5, WOOD[1])
        for y in (296, 309)
    )
    silhouette = poly([p(386, BACK), p(650, BACK), p(664, FRONT_HIGH), p(664, FRONT_LOW), p(372, FRONT_LOW),
                       p(372, FRONT_HIGH)])
    out = (
        flat(top, WOOD_TOP, 0)
        + shaded(front, WOOD, band=0.25, outline=0, glow=0.3)
        + grain
        + line([p(372, FRONT_HIGH), p(664, FRONT_HIGH)], 3)
        + flat(silhouette, "none")
    )
    if lip_only:
        cid = new_id("lip")
        _, lip_y = p(0, LIP)
        out = (
            f'<defs><clipPath id="{cid}"><rect x="0" y="{f(lip_y)}" width="{f(c.nw)}" height="{BLOCK_H}"/>'
            f'</clipPath></defs><g clip-path="url(#{cid})">{out}</g>'
        )
    else:
        out = ellipse(c.nw / 2, p(0, FRONT_LOW)[1] + 2, c.nw * 0.47, 5).draw(
            f'fill="{INK}" fill-opacity="0.2"') + out
    return out


def block_pictures():
    c = Canvas(BLOCK_W, BLOCK_H)
    whole = wooden_block(c)
    return [
        c.picture("v2_wooden_block_0.png", "long wooden block seen from the front, its top face showing", whole),
        c.picture("v2_wooden_block_1.png", "the same wooden block, laid at its place", whole),
        c.picture("v2_wooden_block_2.png", "front lip of the wooden block, drawn over the wire's foot in the hole",
                  wooden_block(c, lip_only=True)),
        c.picture("v2_drill_hole.png", "drilled hole in the block's top face with a little sawdust", drill_hole(c)),
    ]


def drill_hole(c):
    hx, hy = c.layer(*HOLE, BLOCK_X, BLOCK_Y)
    rx, ry = HOLE_RX * 0.76, HOLE_RY
    dust = "".join(
        ellipse(hx + dx, hy + dy, 2.6, 1.6).draw('fill="#FBE3BD" stroke="#B97A45" stroke-width="1"')
        for dx, dy in [(-17, 2), (-14, -4), (16, 3), (13, -5), (-9, 7), (8, 8), (19, -1)]
    )
    return (
        dust
        + ellipse(hx, hy, rx + 3, ry + 2).draw(f'fill="{WOOD[1]}"')
        + ellipse(hx, hy + 0.5, rx, ry).draw(f'fill="#4A2D1E" stroke="{INK}" stroke-width="2.5"')
        + ellipse(hx + 1, hy + 2, rx * 0.6, ry * 0.45).draw('fill="#2E1C14"')
    )


# --- The drill ----------------------------------------------------------------------------

DRILL_W, DRILL_H = 240, 200
# The drill turns by -97 degrees to bore the hole: drawn between the squeeze (lying down)
# and no squeeze (standing), so that it looks right enough both ways.
DRILL_SQUEEZE = 1.15
DRILL_TIP = (-108.8, 69.8)
BIT_EXTRA = 16  # natural units the bit is longer than a stubby one


def drill_shape(c=None, ox=0.0, oy=0.0, k=1.0):
    """A cordless drill lying with its bit to the left; natural units, the picture's top
    left at (ox, oy), scaled by k. In the scene picture the bit's tip is at DRILL_TIP."""
    tip = c.at(*DRILL_TIP) if c else (9.7, 30.2)

    def p(x, y):
        return (ox + x * k, oy + y * k)

    def q(x, y):
        # The body stands far enough behind the tip for the bit to go 50 units deep.
        return p(x + BIT_EXTRA, y)

    tx, ty = tip
    bit = poly([p(tx, ty - 1.5), q(42, ty - 4), q(42, ty + 4), p(tx, ty + 1.5)])
    flutes = "".join(line([p(x, ty - 4), p(x + 5, ty + 4)], 2 * k, STEEL[1])
                     for x in (tx + 8, tx + 16, tx + 24, tx + 32, tx + 40))
    chuck = poly([q(40, ty - 13), q(62, ty - 18), q(62, ty + 18), q(40, ty + 13)])
    housing = rrect(*q(60, ty - 22), 104 * k, 44 * k, 18 * k)
    vents = "".join(line([q(x, ty - 10), q(x, ty + 10)], 3 * k, TANGERINE[1]) for x in (142, 150))
    handle = poly([q(106, ty + 12), q(146, ty + 12), q(138, 158), q(98, 158)])
    grip_lines = "".join(line([q(104 + d, 100 + i * 16), q(136 + d, 100 + i * 16)], 2.5 * k, NIGHT[1])
                         for i, d in enumerate([0, -1.5, -3]))
    trigger = rrect(*q(90, ty + 22), 16 * k, 22 * k, 7 * k)
    battery = rrect(*q(82, 152), 96 * k, 38 * k, 12 * k)
    stripe = rrect(*q(90, 164), 80 * k, 8 * k, 4 * k)
    return (
        shaded(battery, TANGERINE, band=0.3, outline=5 * k)
        + flat(stripe, NIGHT[0], 0)
        + shaded(handle, NIGHT, band=0.2, outline=5 * k, glow=0.2)
        + grip_lines
        + shaded(trigger, SUNNY, band=0.3, outline=4 * k)
        + shaded(bit, STEEL, band=0.3, outline=3 * k, highlight=False)
        + flutes
        + shaded(chuck, ("#5F6F86", "#46546A"), band=0.3, outline=4 * k)
        + shaded(housing, TANGERINE, band=0.3, outline=5 * k)
        + vents
    )


def drill_picture():
    c = Canvas(DRILL_W, DRILL_H, DRILL_SQUEEZE)
    return c.picture("v2_drill_use.png", "orange cordless drill lying on its side, bit to the left", drill_shape(c))


# --- The iron wire, the magnet and the nut -------------------------------------------------

WIRE_X, WIRE_Y = 495, 494
WIRE_W, WIRE_H = 280, 320
POST_DX, ARM_DY, FOOT_DY, ARM_LEFT_DX = 127, 148, -158, -85


def iron_wire_picture():
    c = Canvas(WIRE_W, WIRE_H)
    pts = [c.at(ARM_LEFT_DX, ARM_DY), c.at(POST_DX - 12, ARM_DY), c.at(POST_DX, ARM_DY - 12), c.at(POST_DX, FOOT_DY)]
    return c.picture(
        "v2_iron_wire_l_use.png",
        "L-shaped iron wire: a post whose foot goes into the block's hole and an arm to the left for the coin",
        wire(pts, STEEL[0], 8, outline=3) + line([c.at(ARM_LEFT_DX + 6, ARM_DY + 2), c.at(POST_DX - 16, ARM_DY + 2)], 2,
                                                  WHITE, opacity=0.7),
    )


MAGNET_W, MAGNET_H = 110, 44


def magnet_shape(x, y, w, h):
    north = rrect(x, y, w / 2 + 6, h, h * 0.3)
    south = rrect(x + w / 2 - 6, y, w / 2 + 6, h, h * 0.3)
    size = h * 0.56
    return (
        shaded(south, STEEL, band=0.3)
        + shaded(north, BERRY, band=0.3)
        + centred_text(x + w * 0.24, y + h / 2, "N", size, outline=4)
        + centred_text(x + w * 0.76, y + h / 2, "S", size, outline=4)
    )


def magnet_picture():
    c = Canvas(MAGNET_W, MAGNET_H)
    return c.picture("v2_magnet_use.png", "bar magnet, red north pole (left, towards the coin) and steel south pole",
                     magnet_shape(4, 7, c.nw - 8, MAGNET_H - 14))


NUT_W, NUT_H = 70, 64
NUT_X = 579.5
NUT_DARK_LIMIT = 590  # the dark part stops short of the magnet drawn over the nut


def nut_hexagon(cx, cy, r):
    return poly([(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(0, 360, 60)])


def nut_shape(cx, cy, r):
    hexagon = nut_hexagon(cx, cy, r)
    return (
        shaded(hexagon, STEEL, band=0.3, glow=0.6)
        + line([(cx - r * 0.5, cy - r * 0.87), (cx - r * 0.3, cy)], 2.5, STEEL[1])
        + circle(cx, cy, r * 0.42).draw(f'fill="#5F7391" stroke="{INK}" stroke-width="4"')
        + circle(cx + 1.5, cy + 1.5, r * 0.26).draw('fill="#46546A"')
    )


def nut_pictures():
    c = Canvas(NUT_W, NUT_H)
    cx, cy = c.nw / 2, NUT_H / 2
    hexagon = nut_hexagon(cx, cy, 22)
    cid, lim = new_id("nut"), c.at(NUT_DARK_LIMIT - NUT_X, 0)[0]
    dark = (
        f'<defs><clipPath id="{cid}">{hexagon.draw("")}</clipPath></defs>'
        f'<g clip-path="url(#{cid})"><rect x="0" y="0" width="{f(lim)}" height="{NUT_H}" fill="{NUT_DARK}" '
        'fill-opacity="0.62"/>'
        f'<rect x="{f(lim - 6)}" y="0" width="6" height="{NUT_H}" fill="{NUT_DARK}" fill-opacity="0.3"/></g>'
        + circle(cx, cy, 22 * 0.42).draw(f'fill="none" stroke="{INK}" stroke-width="4"')
    )
    return [
        c.picture("v2_nut_ball_use.png", "steel nut stuck on the magnet's north end; the coin is pulled to it",
                  nut_shape(cx, cy, 22)),
        c.picture("v2_nut_ball_use_dark_part.png", "darkened, heated left part of the nut (faded in over the nut)", dark),
    ]


# --- The coin and its copper wire ------------------------------------------------------------

COIN_FRONT_W, COIN_FRONT_H = 160, 124
COIN_R_BIG = 55  # natural radius of the coin close-up at (512, 287.5)
COPPER_W = 5


def coin_face(cx, cy, r):
    return (
        shaded(circle(cx, cy, r), ("#D3DCE8", STEEL[1]), band=0.2, glow=0.6)
        + circle(cx, cy, r * 0.8).draw(f'fill="none" stroke="{STEEL[1]}" stroke-width="{f(max(2, r * 0.06))}"')
        + flat(star(cx, cy - r * 0.05, r * 0.42), STEEL[0], max(2, r * 0.06))
    )


def coin_front_picture():
    c = Canvas(COIN_FRONT_W, COIN_FRONT_H)
    return c.picture("v2_coin_front.png", "close-up of the nickel coin, a star on its face",
                     coin_face(c.nw / 2, COIN_FRONT_H / 2, COIN_R_BIG))


def copper_strand_pictures():
    v = Canvas(24, 132)
    h = Canvas(140, 24)
    back = Canvas(30, 150)
    loop_y = 18
    bx = back.nw / 2
    return [
        v.picture("v2_copper_wire_fold_2.png", "copper strand across the coin, bottom to top (grows up from its foot)",
                  wire([(v.nw / 2, 128), (v.nw / 2, 4)], COPPER[0], COPPER_W, 2.5)),
        h.picture("v2_copper_wire_fold_1.png", "copper strand across the coin, left to right (grows from its left end)",
                  wire([(4, 12), (h.nw - 4, 12)], COPPER[0], COPPER_W, 2.5)),
        back.picture("v2_copper_wire_back.png", "copper wire rising from the coin's top to a hanging loop",
                     wire([(bx, 148), (bx, loop_y + 8)], COPPER[0], COPPER_W, 2.5)
                     + circle(bx, loop_y, 7).draw(f'fill="none" stroke="{INK}" stroke-width="10"')
                     + circle(bx, loop_y, 7).draw(f'fill="none" stroke="{COPPER[0]}" stroke-width="{COPPER_W}"')),
    ]


def copper_coil(cx, top, length, k=1.0, turns=4):
    """A piece of copper wire with a little coil at its top end."""
    out = wire([(cx, top + 26 * k), (cx, top + length)], COPPER[0], COPPER_W * k, 2.5 * k)
    for i in range(turns):
        y = top + 4 * k + i * 6 * k
        out += ellipse(cx, y, 12 * k, 5 * k).draw(
            f'fill="none" stroke="{INK}" stroke-width="{f(9 * k)}"'
        ) + ellipse(cx, y, 12 * k, 5 * k).draw(f'fill="none" stroke="{COPPER[0]}" stroke-width="{f(4 * k)}"')
    return out


def copper_wire_picture():
    c = Canvas(64, 230)
    return c.picture("v2_copper_wire_use.png", "copper wire with a small coil at its top, to wrap round the coin",
                     copper_coil(c.nw / 2, 8, 216))


# The coin on its wire: anchor (0.75, 0.85) is the loop on the iron wire's arm.
HANG_W, HANG_H = 248, 288
HANG_ANCHOR = (0.75, 0.85)
COIN_HANG = (6, -200)  # coin centre from the loop, layer units
COIN_R = 40


def hanging_coin(px, py, cx, cy, r):
    """Loop at (px, py), coin of radius r at (cx, cy), tied on with a cross of copper wire."""
    k = r / COIN_R
    w = COPPER_W * k * 0.9
    return (
        wire([(px, py + 6 * k), (cx, cy - r - 2)], COPPER[0], w, 2.2 * k)
        + coin_face(cx, cy, r)
        + wire([(cx, cy - r - 3), (cx, cy + r + 3)], COPPER[0], w, 2.2 * k)
        + wire([(cx - r + 2, cy + 2), (cx + r - 2, cy + 2)], COPPER[0], w, 2.2 * k)
        + circle(px, py, 6 * k).draw(f'fill="none" stroke="{INK}" stroke-width="{f(w + 4.4 * k)}"')
        + circle(px, py, 6 * k).draw(f'fill="none" stroke="{COPPER[0]}" stroke-width="{f(w)}"')
    )


def coin_with_wire_picture():
    c = Canvas(HANG_W, HANG_H)
    px, py = HANG_W * HANG_ANCHOR[0] * 0.76, HANG_H * (1 - HANG_ANCHOR[1])
    cx, cy = px + COIN_HANG[0] * 0.76, py - COIN_HANG[1]
    return c.picture(
        "v2_coin_with_wire.png",
        "the coin tied in copper wire, hanging from a loop near the top right (node anchor 0.75, 0.85)",
        hanging_coin(px, py, cx, cy, COIN_R),
    )


# --- Icons and materials --------------------------------------------------------------------


def draw_block(cx, cy, s):
    w, h, d = s * 1.05, s * 0.26, s * 0.18
    x, y = cx - w / 2, cy - h / 2 + d / 2
    top = poly([(x + 6, y - d), (x + w - 6, y - d), (x + w, y), (x, y)])
    front = rrect(x, y, w, h, 5)
    return (
        flat(top, WOOD_TOP, 5)
        + shaded(front, WOOD, band=0.25)
        + curve(f"M{f(x + 10)} {f(y + h / 2)} q{f(w * 0.4)} 6 {f(w - 20)} -2", 2.5, WOOD[1])
    )


def draw_drill(cx, cy, s):
    k = s / 210
    return drill_shape(None, cx - 108 * k, cy - 100 * k, k)


def draw_iron_wire(cx, cy, s):
    return wire([(cx - s * 0.38, cy - s * 0.38), (cx + s * 0.2, cy - s * 0.38), (cx + s * 0.28, cy - s * 0.3),
                 (cx + s * 0.28, cy + s * 0.44)], STEEL[0], 7, 3)


def draw_coin_wire(cx, cy, s):
    r = s * 0.3
    return hanging_coin(cx + s * 0.08, cy - s * 0.42, cx, cy + s * 0.12, r) + copper_coil(cx + s * 0.36, cy - s * 0.4, s * 0.7, 0.6)


def draw_magnet(cx, cy, s):
    return magnet_shape(cx - s * 0.5, cy - s * 0.2, s, s * 0.4)


def draw_nut(cx, cy, s):
    return nut_shape(cx, cy, s * 0.36)


def draw_candle2(cx, cy, s):
    return draw_candle(cx, cy, s, CANDLE)


def draw_lighter2(cx, cy, s):
    return draw_lighter(cx, cy, s)


def draw_copper(cx, cy, s):
    return group(copper_coil(0, -s * 0.45, s * 0.9, 0.9), cx, cy, rotate=35)


ICONS = [
    ("a long wooden block", draw_block),
    ("a cordless drill", draw_drill),
    ("an L-shaped iron wire", draw_iron_wire),
    ("a coin with copper wire (tap to see it close up)", draw_coin_wire),
    ("a bar magnet", draw_magnet),
    ("a steel nut", draw_nut),
    ("a red candle", draw_candle2),
    ("a barbecue lighter", draw_lighter2),
]

MATERIALS = [
    ("Block", draw_block),
    ("Drill", draw_drill),
    ("Iron wire", draw_iron_wire),
    ("Coin", lambda cx, cy, s: coin_face(cx, cy, s * 0.34)),
    ("Copper wire", draw_copper),
    ("Magnet", draw_magnet),
    ("Nut", draw_nut),
    ("Candle", draw_candle2),
    ("Lighter", draw_lighter2),
]


def pictures():
    out = block_pictures()
    out += [drill_picture(), iron_wire_picture(), magnet_picture()]
    out += nut_pictures()
    out += [coin_front_picture(), copper_wire_picture(), coin_with_wire_picture()]
    out += copper_strand_pictures()
    out.append(candle_picture("v2_candle_use.png", "red candle in a little dish (its flame is a separate picture)", CANDLE))
    out += [candle_fire_picture(f"v2_candle_use_fire_{k}.png", k) for k in range(1, 5)]
    out.append(lighter_picture())
    out += [lighter_fire_picture(k) for k in (1, 2)]
    for i, (what, draw) in enumerate(ICONS):
        out.append(tray_icon(f"experiment_2_panel_{i}.png", f"tray icon {i}: {what}", draw))
    out.append(materials_picture("v2_material.png", "materials card: all nine materials of the Curie point experiment, each with its name", MATERIALS, 5))
    return out
