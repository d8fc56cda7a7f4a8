"""The experiment select screen: its background and one page per experiment with
the experiment's name and a small picture of it. Pages are narrowed, so they are
drawn 1.25 x wider than they look; the background is not."""

import math

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    LEAF,
    NARROW,
    SKY,
    STEEL,
    SUNNY,
    TANGERINE,
    WHITE,
    WOOD,
    Picture,
    centred_text,
    circle,
    curve,
    ellipse,
    f,
    fit_size,
    linear_gradient,
    new_id,
    path,
    poly,
    rrect,
    shaded,
    sparkle,
    squeeze,
)
from motor import motor
from widgets import card

PAGE_W, PAGE_H = 775, 420
NAT_W = PAGE_W / NARROW


def _candle(x, base, h=56):
    out = shaded(rrect(x - 14, base - h, 28, h, 8), CREAM, band=0.2, highlight=False, outline=4)
    out += curve(f"M{x} {base - h} l0 -8", 3)
    out += path(f"M{x} {base - h - 40} Q{x + 14} {base - h - 18} {x} {base - h - 8} "
                f"Q{x - 14} {base - h - 18} {x} {base - h - 40} Z", (0, 0, 0, 0)).draw(
        f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"')
    out += ellipse(x, base - h - 17, 4, 7).draw(f'fill="{TANGERINE[0]}"')
    return out


def _bar_magnet(x, y, w, h, vertical=False):
    if vertical:
        a, b = rrect(x, y, w, h / 2, 8), rrect(x, y + h / 2, w, h / 2, 8)
    else:
        a, b = rrect(x, y, w / 2, h, 8), rrect(x + w / 2, y, w / 2, h, 8)
    return (shaded(a, BERRY, band=0.25, highlight=False, outline=4)
            + shaded(b, SKY, band=0.25, highlight=False, outline=4))


def static_electricity():
    out = shaded(rrect(150, 120, 260, 40, 12), GRAPE, band=0.25, outline=5)
    for x in range(180, 400, 44):
        out += curve(f"M{x} 140 l14 0", 4, WHITE)
    cloth = path("M400 90 Q430 70 460 92 Q490 110 470 140 Q500 170 460 180 Q430 186 420 160 "
                 "Q396 150 404 124 Q388 106 400 90 Z", (390, 70, 110, 116))
    out += shaded(cloth, BERRY, band=0.25, outline=5)
    for x, y, r in ((180, 210, 12), (228, 190, 11), (280, 236, 12), (330, 200, 10),
                    (370, 250, 12), (210, 262, 11), (300, 268, 10), (250, 226, 9)):
        out += shaded(circle(x, y, r), (WHITE, "#DCE6F2"), band=0.25, highlight=False, outline=3.5)
    for x in (200, 310):
        out += curve(f"M{x} 168 l-8 10 l10 2 l-8 12", 4, SUNNY[1])
    out += shaded(rrect(120, 280, 330, 16, 8), WOOD, band=0.3, highlight=False, outline=4)
    return out


def curie_point():
    out = shaded(rrect(130, 76, 18, 220, 8), WOOD, band=0, highlight=False, outline=4)
    out += shaded(rrect(130, 76, 170, 18, 8), WOOD, band=0.3, highlight=False, outline=4)
    out += _bar_magnet(250, 94, 40, 70, vertical=True)
    out += curve("M270 164 Q300 180 340 196", 3.5, STEEL[1])
    coin = circle(352, 206, 26)
    out += shaded(coin, SUNNY, band=0.25, outline=5)
    out += circle(352, 206, 16).draw(f'fill="none" stroke="{TANGERINE[1]}" stroke-width="3"')
    out += _candle(352, 300, 40)
    for dx in (-20, 0, 20):
        out += curve(f"M{352 + dx} 244 q6 -6 0 -12 q-6 -6 0 -12", 3, BERRY[0], opacity=0.7)
    out += shaded(rrect(100, 292, 330, 16, 8), WOOD, band=0.3, highlight=False, outline=4)
    out += sparkle(420, 120, 14)
    return out


def light_straight():
    out = _candle(110, 270, 50)
    out += line_dashed([(110, 196), (440, 196)])
    for x in (190, 272, 354):
        out += shaded(rrect(x - 8, 210, 16, 70, 6), WOOD, band=0.2, highlight=False, outline=4)
        disc = circle(x, 196, 52)
        out += shaded(disc, STEEL, band=0.15, outline=5, glow=0.6)
        out += circle(x, 196, 40).draw(f'fill="none" stroke="{SKY[0]}" stroke-width="5" '
                                       'stroke-opacity="0.6"')
        out += circle(x, 196, 30).draw(f'fill="none" stroke="{BERRY[0]}" stroke-width="4" '
                                       'stroke-opacity="0.5"')
        out += circle(x, 196, 9).draw(f'fill="{SUNNY[0]}" stroke="{INK}" stroke-width="3.5"')
    out += _eye(460, 196)
    out += shaded(rrect(70, 278, 440, 16, 8), WOOD, band=0.3, highlight=False, outline=4)
    return out


def line_dashed(points):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{SUNNY[0]}" stroke-width="8" '
            'stroke-linecap="round" stroke-dasharray="14 12"/>')


def _eye(x, y):
    out = ellipse(x, y, 32, 22).draw(f'fill="{WHITE}" stroke="{INK}" stroke-width="5"')
    out += circle(x - 10, y, 12).draw(f'fill="{SKY[1]}" stroke="{INK}" stroke-width="3"')
    out += circle(x - 10, y, 5).draw(f'fill="{INK}"')
    out += circle(x - 6, y - 4, 3).draw(f'fill="{WHITE}"')
    out += curve(f"M{x - 34} {y - 26} Q{x} {y - 44} {x + 34} {y - 26}", 4)
    return out


def gravity_magnetism():
    """A red horseshoe magnet holding an iron nail up in the air by its pull alone, the
    nail tied down to the table by a taut string: no stand, so it cannot read as a
    gallows."""
    # The magnet: a thick upside-down U, outlined, with steel pole tips at the bottom.
    u = "M262 168 L262 112 A38 38 0 0 1 338 112 L338 168"
    out = curve(u, 42, INK)
    out += curve(u, 32, BERRY[0])
    out += curve("M338 168 L338 112", 12, BERRY[1], opacity=0.8)
    out += curve("M258 104 A42 42 0 0 1 282 78", 6, WHITE, opacity=0.45)
    for x in (262, 338):
        out += shaded(rrect(x - 16, 158, 32, 22, 6), STEEL, band=0.3, highlight=False, outline=4)
    # The nail floats below the left pole, point up, with lines of pull in the gap.
    nail = path("M256 196 L268 196 L268 244 L262 258 L256 244 Z", (256, 196, 12, 62))
    out += f'<g transform="rotate(180 262 227)">{shaded(nail, STEEL, band=0.3, highlight=False, outline=4)}</g>'
    out += rrect(248, 250, 28, 9, 4).draw(f'fill="{STEEL[0]}" stroke="{INK}" stroke-width="4"')
    for dx in (-16, 16):
        out += curve(f"M{262 + dx} 184 l{-dx / 4} 10", 4, SUNNY[1])
    # The taut string from the nail's head down to a dab of tape on the table.
    out += curve("M262 259 L262 288", 5, INK)
    out += curve("M262 259 L262 288", 2.5, BERRY[0])
    out += shaded(rrect(246, 284, 32, 10, 4), CREAM, band=0.2, highlight=False, outline=3)
    # A sparkle and a little arrow of gravity to the right.
    out += sparkle(380, 214, 12)
    out += curve("M400 150 l0 60", 5, SKY[1]) + curve("M388 196 l12 16 l12 -16", 5, SKY[1])
    out += shaded(rrect(150, 292, 300, 16, 8), WOOD, band=0.3, highlight=False, outline=4)
    return out


def refraction():
    tub = rrect(190, 150, 240, 140, 20)
    out = tub.draw(f'fill="{WHITE}" fill-opacity="0.5"')
    out += rrect(192, 190, 236, 98, 18).draw(f'fill="{SKY[0]}" fill-opacity="0.75"')
    out += curve("M200 190 Q240 182 280 190 T360 190 T424 190", 4, WHITE, opacity=0.9)
    out += tub.draw(f'fill="none" stroke="{INK}" stroke-width="5"')
    laser = rrect(86, 88, 74, 26, 12)
    out += f'<g transform="rotate(28 123 101)">{shaded(laser, BERRY, band=0.3, outline=4)}</g>'
    out += curve("M156 122 L250 190 L318 276", 6, "#FF3B5C")
    out += curve("M156 122 L250 190 L318 276", 2, WHITE)
    out += sparkle(250, 190, 10)
    out += shaded(rrect(160, 288, 300, 16, 8), WOOD, band=0.3, highlight=False, outline=4)
    return out


def kinetic_energy():
    ramp = poly([(110, 130), (110, 290), (330, 290)])
    out = shaded(ramp, WOOD, band=0.2, highlight=False, outline=5)
    out += shaded(circle(170, 150, 20), ("#D9F25E", "#AFCB2E"), band=0.2, outline=4)
    out += curve("M158 140 Q172 150 160 166", 3, WHITE)
    for k in range(3):
        out += curve(f"M{128 - k * 4} {118 + k * 12} l-20 -10", 4, INK, opacity=0.5)
    ball = circle(400, 246, 44)
    out += shaded(ball, TANGERINE, band=0.2, outline=5)
    out += curve("M356 246 L444 246", 3.5) + curve("M400 202 L400 290", 3.5)
    out += curve("M370 214 Q390 246 370 278", 3.5) + curve("M430 214 Q410 246 430 278", 3.5)
    for k in range(3):
        out += curve(f"M{456 + k * 10} {222 + k * 20} l18 0", 4, INK, opacity=0.5)
    out += sparkle(350, 262, 12)
    out += shaded(rrect(90, 288, 420, 16, 8), WOOD, band=0.3, highlight=False, outline=4)
    return out


def homopolar():
    out = f'<g transform="translate(205 36) scale(0.74)">{motor(math.radians(40), 1)}</g>'
    out += sparkle(160, 120, 16) + sparkle(450, 150, 12) + sparkle(420, 250, 9)
    return out


PAGES = [
    ("Static Electricity", BERRY, static_electricity,
     "a rubbed plastic sheet and cloth make little foam balls jump"),
    ("Curie Point", TANGERINE, curie_point,
     "a coin hanging from a magnet is heated by a candle"),
    ("Light Travels Straight", SUNNY, light_straight,
     "a candle's light goes through the holes of three CDs in a row to an eye"),
    ("Gravity vs Magnetism", LEAF, gravity_magnetism,
     "a horseshoe magnet holds an iron nail up in the air, the nail tied to the table"),
    ("Refraction of Light", SKY, refraction,
     "a laser beam bends where it enters a tub of water"),
    ("Kinetic Energy", GRAPE, kinetic_energy,
     "a tennis ball rolls down a ramp towards a basketball"),
    ("Homopolar Motor", BERRY, homopolar,
     "a battery on a magnet with a copper wire frame turning round it"),
]


def page(i):
    name, colors, drawing, what = PAGES[i]
    body = card(8, 8, NAT_W - 16, PAGE_H - 20, CREAM, r=40, border=(colors, 14), shadow=8)
    cid = new_id()
    area = rrect(40, 96, NAT_W - 80, PAGE_H - 136, 24)
    body += area.draw(f'fill="{WHITE}" fill-opacity="0.7"')
    body += f'<defs><clipPath id="{cid}">{area.draw("")}</clipPath></defs>'
    body += (f'<g clip-path="url(#{cid})"><g transform="translate(310 240) scale(1.06) '
             f'translate(-300 -185)">{drawing()}</g></g>')
    body += area.draw(f'fill="none" stroke="{INK}" stroke-width="4" stroke-opacity="0.35"')
    body += shaded(circle(62, 58, 34), SUNNY, band=0.2)
    body += centred_text(62, 58, str(i + 1), 40, fill=INK, outline=0)
    size = fit_size(name, NAT_W - 220, 40)
    body += centred_text(NAT_W / 2 + 40, 56, name, size, fill=INK, outline=0)
    return Picture(f"level_view_{i + 1}.png", PAGE_W, PAGE_H,
                   f"experiment page {i + 1}, '{name}': {what}", squeeze(NARROW, body))


def select_bg():
    gid = new_id("g")
    out = linear_gradient(gid, [(0, "#B8F0A0"), (1, "#7FD6F5")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    for i in range(30):
        x = (i * 157 + 20) % 1024
        y = (i * 113 + 40) % 768
        out += f'<circle cx="{x}" cy="{y}" r="{8 + i * 11 % 22}" fill="{WHITE}" fill-opacity="0.2"/>'
    # The upper-left atom keeps clear of the back button (design (60, 670)).
    for x, y in ((72, 225), (950, 80), (60, 720), (960, 700)):
        for a in (0, 60, 120):
            out += (f'<ellipse cx="{x}" cy="{y}" rx="40" ry="14" fill="none" stroke="{WHITE}" '
                    f'stroke-width="5" stroke-opacity="0.5" transform="rotate({a} {x} {y})"/>')
        out += f'<circle cx="{x}" cy="{y}" r="8" fill="{WHITE}" fill-opacity="0.6"/>'
    out += caption_ribbon(512, 555, 480, 62)
    out += centred_text(512, 555, "Pick an experiment", 36, outline=8)
    return Picture("level_bg.png", 1024, 768, "experiment select background: green-to-sky "
                   "gradient with bubbles and atoms, and a flat 'Pick an experiment' ribbon "
                   "(a caption, not a button) below the pages", out)


def caption_ribbon(cx, cy, w, h):
    """A flat ribbon banner: notched tails folded behind a band, no gloss and no drop
    shadow, so that it reads as a caption rather than something to press."""
    top, bottom = cy - h / 2, cy + h / 2
    left, right = cx - w / 2, cx + w / 2
    tail, drop, notch = 70, 14, 22
    style = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'
    out = ""
    for side in (-1, 1):
        edge = left if side < 0 else right
        far = edge + side * tail
        tip = [(edge - side * 20, top + drop), (far, top + drop), (far - side * notch, cy + drop),
               (far, bottom + drop), (edge - side * 20, bottom + drop)]
        out += poly(tip).draw(f'fill="{GRAPE[1]}" {style}')
        fold = [(edge, bottom), (edge - side * 20, bottom + drop), (edge - side * 20, bottom)]
        out += poly(fold).draw(f'fill="#4B2E86" {style}')
    band = poly([(left, top), (right, top), (right, bottom), (left, bottom)])
    out += band.draw(f'fill="{GRAPE[0]}" {style}')
    out += f'<rect x="{f(left + 12)}" y="{f(top + 8)}" width="{f(w - 24)}" height="3" fill="{WHITE}" fill-opacity="0.35"/>'
    out += f'<rect x="{f(left + 12)}" y="{f(bottom - 11)}" width="{f(w - 24)}" height="3" fill="{INK}" fill-opacity="0.2"/>'
    return out


def pictures():
    return [select_bg()] + [page(i) for i in range(len(PAGES))]
