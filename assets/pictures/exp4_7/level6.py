"""Pictures of experiment six, transfer of kinetic energy: a tennis ball rolled
into a basketball, with speech bubbles, an impact flash and a moving arrow.

The balls are the whole width of their pictures, so that the scene's
bounding-box test finds them touching when their outlines do. Their children
are placed in the ball's own units from its bottom-left corner: the shadow at
the middle of the bottom edge (33, 0) and (70, 0), so each ball sits on the
bottom edge of its picture; the bubble's tail tip at (37, 78.5) and (90, 160);
the flash at (15.5, 68) on the basketball's left side, where the tennis ball
hits; the arrow at (16.5, 145), above the basketball. The bubble's label is
centred at (75.5, 76.5) inside it."""

import math

from kit import LAYER_X, cord, fx, look_picture, place
from objects import ball_shadow, basketball, tennis_ball
from svgkit import BERRY, INK, OUTLINE, SUNNY, TANGERINE, WHITE, path, shaded, star
from tray import icon, materials

TENNIS_W = 66
# The tennis ball rests at (200, 450), the basketball at (600, 470): a tennis picture 100
# tall puts its bottom edge, where the ball sits, on the basketball's (y 400), so that
# both balls stand on the same table line.
TENNIS_H = 100
BASKET_W = 140
POP_W, POP_H = 151, 130
POP_LABEL = (75.5, 76.5)


def ball_picture(name, size, draw, description, height=None):
    """A ball as wide as the picture, sitting on its bottom edge; `height` (default the
    width) leaves room above it."""
    height = height or size
    r = size * LAYER_X / 2
    body = place(draw, r, height - r - 1, r=r)
    return look_picture(name, size, height, description, body)


def shadow_picture(name, width, rx, ry, description):
    h = math.ceil(2 * ry + 4)
    body = f'<g transform="translate({fx(width * LAYER_X / 2)} {fx(h / 2)})">{ball_shadow(rx, ry)}</g>'
    return look_picture(name, width, h, description, body)


def speech_bubble():
    """White bubble; its tail tip is at the anchor (0.4, 0), the label's centre at
    (75.5, 76.5) from the bottom left is the middle of the round part."""
    lw = POP_W * LAYER_X
    cy = POP_H - POP_LABEL[1]
    half = 51
    top, bottom = cy - half, cy + half
    tip = (0.4 * lw, POP_H - 1.5)
    tx = tip[0]
    shape = (f"M{fx(14)} {fx(top)} H{fx(lw - 14)} Q{fx(lw - 2)} {fx(top)} {fx(lw - 2)} {fx(top + 22)} "
             f"V{fx(bottom - 22)} Q{fx(lw - 2)} {fx(bottom)} {fx(lw - 14)} {fx(bottom)} "
             f"H{fx(tx + 12)} L{fx(tip[0])} {fx(tip[1])} L{fx(tx - 8)} {fx(bottom)} H{fx(14)} "
             f"Q{fx(2)} {fx(bottom)} {fx(2)} {fx(bottom - 22)} V{fx(top + 22)} Q{fx(2)} {fx(top)} "
             f"{fx(14)} {fx(top)} Z")
    body = shaded(path(shape, (2, top, lw - 4, tip[1] - top)), (WHITE, "#EEF3FA"), band=0.12,
                  highlight=False, outline=4)
    return look_picture("pop_small.png", POP_W, POP_H, "white speech bubble with its tail tip "
                        "at the anchor (0.4, 0); the label is centred at (75.5, 76.5)", body)


def impact_flash():
    w, h = 105, 80
    cx, cy = w * LAYER_X / 2, h / 2
    body = star(cx, cy, 38, points=8, inner=0.55, rot=-90).draw(
        f'fill="{TANGERINE[0]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
    body += star(cx, cy, 25, points=8, inner=0.6, rot=-67.5).draw(
        f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"')
    body += f'<circle cx="{fx(cx)}" cy="{fx(cy)}" r="9" fill="{WHITE}"/>'
    return look_picture("ball_effect.png", w, h, "impact flash: an orange and yellow burst "
                        "where the tennis ball hits the basketball", body)


ARROW_W, ARROW_H = 180, 64


def arrow_frame(number):
    """The arrow grows to the right over the three frames: energy passing from the
    tennis ball on to the basketball."""
    lw = ARROW_W * LAYER_X
    x0, x1 = 10, lw - 10
    length = (x1 - x0) * number / 3
    tip = x0 + length
    sag = 14

    def y_at(x):
        t = (x - x0) / (x1 - x0)
        return ARROW_H / 2 + 6 - sag * math.sin(math.pi * t)

    n = 12
    xs = [x0 + (tip - 22 - x0) * i / n for i in range(n + 1)]
    shaft = "M" + " L".join(f"{fx(x)} {fx(y_at(x))}" for x in xs)
    body = cord(shaft, 12, BERRY[0], ow=5)
    hx, hy = tip, y_at(tip)
    bx = tip - 26
    by = y_at(bx)
    ang = math.degrees(math.atan2(hy - by, hx - bx))
    head = (f'<g transform="translate({fx(hx)} {fx(hy)}) rotate({fx(ang)})">'
            '<path d="M0 0 L-28 -16 L-22 0 L-28 16 Z" fill="' + BERRY[0] + '" stroke="' + INK +
            '" stroke-width="5" stroke-linejoin="round"/></g>')
    body += head
    for i in range(number):
        x = x0 + 6 + i * 14
        body += (f'<path d="M{fx(x)} {fx(y_at(x) - 16)} l-8 0 M{fx(x)} {fx(y_at(x) + 16)} l-8 0" '
                 f'stroke="{INK}" stroke-width="3" stroke-linecap="round" stroke-opacity="0.5"/>')
    return look_picture(f"v6_arrow_ani_{number}.png", ARROW_W, ARROW_H, f"arrow frame {number} "
                        "of 3: a berry arrow arching to the right, growing from the left", body)


def _ball_on_shadow(draw, r, shadow):
    def drawing(ow=OUTLINE):
        out = f'<g transform="translate(0 {fx(r)})">{ball_shadow(*shadow)}</g>'
        return out + draw(ow=ow, r=r)

    return drawing


TRAY = [
    ("tennis ball", _ball_on_shadow(tennis_ball, 25, (24, 6)), 1.7, 0),
    ("basketball", _ball_on_shadow(basketball, 53, (50, 10)), 0.85, 0),
]


def tray_icons():
    return [icon(6, i, what, draw, k, rot) for i, (what, draw, k, rot) in enumerate(TRAY)]


def material_card():
    items = [
        ("Tennis ball", _ball_on_shadow(tennis_ball, 25, (24, 6)), 2.8, 0, (-140, 20), 115),
        ("Basketball", _ball_on_shadow(basketball, 53, (50, 10)), 1.9, 0, (120, -15), 150),
    ]
    return materials(6, items, "a tennis ball and a basketball")


def pictures():
    return [
        ball_picture("v6_teniss_ball.png", TENNIS_W, tennis_ball,
                     "tennis ball, as wide as the picture, sitting on the bottom edge, with room "
                     "above it so that the bottom edge lines up with the basketball's", TENNIS_H),
        shadow_picture("v6_teniss_ball_shadow.png", 70, 24, 6, "soft shadow under the tennis "
                       "ball"),
        ball_picture("v6_basket_ball.png", BASKET_W, basketball,
                     "basketball, as wide as the picture, sitting on the bottom edge"),
        shadow_picture("v6_basket_ball_shadow.png", 146, 50, 10, "soft shadow under the "
                       "basketball"),
        speech_bubble(),
        impact_flash(),
        *[arrow_frame(n) for n in (1, 2, 3)],
        *tray_icons(),
        material_card(),
    ]



