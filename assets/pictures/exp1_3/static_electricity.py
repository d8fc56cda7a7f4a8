"""Pictures of the static electricity experiment (experiment 1): the styrofoam ball,
the small foil sheet as it is wrapped round the ball (six frames), the round foil
ball, the folded paper tray (five frames and its front wall), the foil plate, the
wooden blocks, the polycarbonate sheet, the cloth, the tray icons and the materials
card.

Table geometry, in layer units: the paper lies at (512, 492); its flat edges are where
the pointing hand taps to fold them (top y 684, left x 257.5, right x 765 at y 533.5,
bottom y 323); the four blocks stand on its corners at (326, 660), (700, 660),
(272.5, 352) and (750, 352); the sheet rests on them. The far side of the table is
narrower (a gentle perspective with the same slope as the block places)."""

import math
import random

from scene_kit import Canvas, ground_shadow, materials_picture, tray_icon
from svgkit import (
    BERRY,
    CREAM,
    INK,
    SKY,
    WHITE,
    WOOD,
    circle,
    curve,
    f,
    flat,
    line,
    new_id,
    poly,
    shaded,
)

FOIL = ("#C9D5E4", "#8FA3BE")
FOIL_LIGHT = "#E6EDF5"
PAPER = ("#FFFDF7", "#F1DDB4")
WALL = ("#F6DFB0", "#E2BF82")
STYROFOAM = ("#FFFFFF", "#E5DDCB")
CLOTH = BERRY

# Perspective of the table: half-width of the flat paper at layer height y.
PAPER_X = 512
PAPER_Y = 492


def paper_half_width(y):
    return 261.5 + (533.5 - y) * 0.168


PAPER_TOP, PAPER_BOTTOM = 690, 316  # flat edges
FLOOR_TOP, FLOOR_BOTTOM = 666, 340  # fold lines: the tray's floor
SIDE_FOLD = 32  # width of the side strips in layer units (24 on screen)
FOLD_INSET = (4, 5, 5, 4)  # how far each folded edge (top, left, right, bottom) moves in

# The two near blocks stand in front of the near wall; the paper's front layer
# (its near wall, drawn over the foil plate and the balls) stays between them.
FRONT_WALL_X = (312, 711)


# --- Small shapes shared by the scene pictures, the icons and the materials card -----------


def jagged(points, rng, amount, closed=True, steps=3):
    """points with extra points on every edge, pushed sideways at random: crumpled edges."""
    out = []
    n = len(points)
    for i in range(n if closed else n - 1):
        (x1, y1), (x2, y2) = points[i], points[(i + 1) % n]
        out.append((x1, y1))
        length = math.hypot(x2 - x1, y2 - y1) or 1
        nx, ny = -(y2 - y1) / length, (x2 - x1) / length
        for k in range(1, steps):
            t = k / steps
            j = rng.uniform(-amount, amount)
            out.append((x1 + (x2 - x1) * t + nx * j, y1 + (y2 - y1) * t + ny * j))
    if not closed:
        out.append(points[-1])
    return out


def crinkles(rng, box, count, clip_id, width=2.2):
    """Short light and dark zigzags inside box, clipped: the creases of foil."""
    x, y, w, h = box
    out = []
    for i in range(count):
        px, py = x + rng.uniform(0.1, 0.9) * w, y + rng.uniform(0.1, 0.9) * h
        a = rng.uniform(0, math.pi)
        pts = []
        for k in range(3):
            r = rng.uniform(6, 12)
            pts.append((px, py))
            a += rng.uniform(-1.0, 1.0)
            px, py = px + r * math.cos(a), py + r * math.sin(a)
        pts.append((px, py))
        color = WHITE if i % 2 == 0 else FOIL[1]
        out.append(line(pts, width, color, opacity=0.8 if i % 2 == 0 else 0.9))
    return f'<g clip-path="url(#{clip_id})">{"".join(out)}</g>'


def foil_shape(points, rng, crinkle_count, colors=FOIL, outline=5, band=0.28):
    """A foil piece: shaded polygon with creases and a shine."""
    shape = poly(points)
    cid = new_id("foil")
    out = [f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs>']
    out.append(shaded(shape, colors, band=band, outline=0, glow=0.6))
    out.append(crinkles(rng, shape.box, crinkle_count, cid))
    out.append(flat(shape, "none", outline))
    return "".join(out)


def styrofoam_ball(cx, cy, r):
    """A white styrofoam ball with its little beads."""
    rng = random.Random(7)
    shape = circle(cx, cy, r)
    cid = new_id("bead")
    beads = []
    for _ in range(int(r * 0.9)):
        a, d = rng.uniform(0, 2 * math.pi), r * math.sqrt(rng.uniform(0, 0.92))
        bx, by = cx + d * math.cos(a), cy + d * math.sin(a)
        beads.append(
            f'<circle cx="{f(bx)}" cy="{f(by)}" r="{f(r * 0.09)}" fill="none" '
            f'stroke="#D9CDB2" stroke-width="1.3"/>'
        )
    return (
        shaded(shape, STYROFOAM, band=0.3, glow=0.9)
        + f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs>'
        + f'<g clip-path="url(#{cid})">{"".join(beads)}</g>'
        + flat(shape, "none")
    )


def foil_ball(cx, cy, r, seed=3):
    """The styrofoam ball wrapped in foil: a crumpled silver ball with facets."""
    rng = random.Random(seed)
    pts = []
    for k in range(14):
        a = 2 * math.pi * k / 14 + rng.uniform(-0.1, 0.1)
        rr = r * rng.uniform(0.93, 1.03)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    shape = poly(pts)
    cid = new_id("fball")
    facets = []
    for k in range(0, 14, 2):
        a = 2 * math.pi * k / 14
        p = (cx + r * 0.35 * math.cos(a + 0.4), cy + r * 0.35 * math.sin(a + 0.4))
        facets.append(line([p, pts[k]], 2, FOIL[1], opacity=0.8))
        facets.append(line([p, pts[(k + 3) % 14]], 2, WHITE, opacity=0.7))
    return (
        f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs>'
        + shaded(shape, FOIL, band=0.3, outline=0, glow=0.7)
        + f'<g clip-path="url(#{cid})">{"".join(facets)}</g>'
        + flat(shape, "none")
    )


def block(x, y, w, h, depth, side, colors=WOOD):
    """A wooden block in the table's perspective: front face at (x, y), w by h; its top
    and one side face recede by depth towards the table's middle (side -1: the left
    face shows, +1: the right face shows)."""
    dx, dy = side * depth * 0.75, -depth
    fill, shade = colors
    front = poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)])
    top = poly([(x, y), (x + w, y), (x + w + dx, y + dy), (x + dx, y + dy)])
    sx = x if side < 0 else x + w
    side_face = poly([(sx, y), (sx + dx, y + dy), (sx + dx, y + h + dy), (sx, y + h)])
    if side < 0:
        silhouette = [(x, y + h), (x + w, y + h), (x + w, y), (x + w + dx, y + dy), (x + dx, y + dy),
                      (x + dx, y + h + dy)]
    else:
        silhouette = [(x + w, y + h), (x, y + h), (x, y), (x + dx, y + dy), (x + w + dx, y + dy),
                      (x + w + dx, y + h + dy)]
    grain = "".join(
        curve(
            f"M{f(x + w * 0.2)} {f(y + h * t)} Q{f(x + w * 0.5)} {f(y + h * t - 4)} {f(x + w * 0.8)} {f(y + h * t + 2)}",
            2,
            shade,
        )
        for t in (0.3, 0.55, 0.8)
    )
    return (
        flat(side_face, shade, 0)
        + flat(top, "#F4CC96", 0)
        + shaded(front, colors, band=0.18, outline=0, glow=0.35)
        + grain
        + line([(x, y), (x + w, y)], 3)
        + line([(sx, y), (sx, y + h)], 3)
        + flat(poly(silhouette), "none")
    )


def clear_sheet(points, thickness, glare_box, edge_only=False):
    """A clear plastic sheet: a faint sky tint, a thicker edge band below, glare streaks."""
    shape = poly(points)
    low = [(x, y + thickness) for x, y in points]
    cid = new_id("sheet")
    x, y, w, h = glare_box
    glare = []
    for k, (t, width) in enumerate([(0.18, 16), (0.3, 6), (0.62, 12), (0.74, 5)]):
        gx = x + w * t
        glare.append(
            line([(gx, y + h), (gx + h * 0.55, y)], width, WHITE, opacity=0.55 if k % 2 == 0 else 0.45)
        )
    edge = poly([points[3], points[2], low[2], low[3]])
    return (
        flat(edge, SKY[0], 0, opacity=0.75)
        + line([low[3], low[2]], 4, INK, opacity=0.8)
        + flat(shape, "#D8F2FD", 0, opacity=0.4)
        + f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs>'
        + f'<g clip-path="url(#{cid})">{"".join(glare)}</g>'
        + flat(shape, "none", 4)
        + line([points[0], points[1]], 3, WHITE, opacity=0.9)
    )


def cloth(cx, cy, w, h):
    """A soft pink cleaning cloth, folded once, with stitched edges."""
    rng = random.Random(11)
    pts = jagged(
        [(cx - w * 0.5, cy - h * 0.22), (cx + w * 0.36, cy - h * 0.5), (cx + w * 0.5, cy + h * 0.2),
         (cx - w * 0.34, cy + h * 0.5)],
        rng,
        3,
        steps=3,
    )
    shape = poly(pts)
    fold = poly([(cx - w * 0.5, cy - h * 0.22), (cx + w * 0.36, cy - h * 0.5), (cx + w * 0.3, cy - h * 0.08),
                 (cx - w * 0.44, cy + h * 0.12)])
    inner = [(cx - w * 0.42, cy - h * 0.14), (cx + w * 0.32, cy - h * 0.4), (cx + w * 0.41, cy + h * 0.17),
             (cx - w * 0.28, cy + h * 0.4)]
    stitches = (
        f'<path d="M{" L".join(f"{f(a)} {f(b)}" for a, b in inner)} Z" fill="none" '
        f'stroke="{CREAM[0]}" stroke-width="2.5" stroke-dasharray="6 5" stroke-linecap="round"/>'
    )
    return (
        shaded(shape, CLOTH, band=0.3, glow=0.35)
        + stitches
        + shaded(fold, ("#F77FA3", BERRY[1]), band=0.25, glow=0.3, outline=4)
        + curve(f"M{f(cx - w * 0.1)} {f(cy + h * 0.18)} q{f(w * 0.12)} {f(h * 0.08)} {f(w * 0.22)} {f(h * 0.02)}", 3)
    )


# --- The small foil sheet, wrapped round the ball over six frames --------------------------

FOIL_W, FOIL_H = 190, 140
# Corner tips, layer offsets from the foil's centre; the pointing hand taps near each
# corner in turn: lower left, lower right, upper left, upper right.
FOIL_CORNERS = [(-80, -58), (78, -55), (76, 58), (-72, 60)]  # LL, LR, UR, UL
FOIL_FOLD_ORDER = [0, 1, 3, 2]
BALL_R = 35  # natural radius of the styrofoam ball and of the foil ball


def _reflect(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    fx, fy = ax + t * dx, ay + t * dy
    return (2 * fx - px, 2 * fy - py)


def foil_frame(frame):
    c = Canvas(FOIL_W, FOIL_H)
    cx, cy = c.at(0, 0)
    rng = random.Random(5)
    if frame == 5:
        # Every corner folded and the foil squeezed tight round the ball.
        pts = []
        for k in range(12):
            a = 2 * math.pi * k / 12
            rr = (BALL_R + 7) * rng.uniform(0.92, 1.06)
            pts.append((cx + rr * math.cos(a), cy + rr * 0.96 * math.sin(a)))
        out = foil_shape(pts, rng, 12)
        for k in range(4):
            a = math.pi / 4 + k * math.pi / 2 + 0.2
            out += line([(cx + 4, cy - 3), (cx + 34 * math.cos(a), cy + 32 * math.sin(a))], 2.5, FOIL[1])
        return c.picture(
            f"v1_aluminum_foil_small_{frame}.png",
            "small foil: all four corners folded and squeezed round the ball, a lumpy packet",
            ground_shadow(cx, cy + BALL_R + 4, 38, 6) + out,
        )
    corners = [c.at(*p) for p in FOIL_CORNERS]
    folded = set(FOIL_FOLD_ORDER[: max(0, frame - 1)])
    n = len(corners)
    outline = []
    flaps = []
    for i in range(n):
        a, b = corners[i], corners[(i + 1) % n]
        start = a if i not in folded else _lerp(a, b, 0.5)
        end = b if (i + 1) % n not in folded else _lerp(b, a, 0.5)
        outline.extend(jagged([start, end], rng, 2.5, closed=False)[:-1])
    for i in FOIL_FOLD_ORDER:
        if i not in folded:
            continue
        corner, prev, nxt = corners[i], corners[i - 1], corners[(i + 1) % n]
        f1, f2 = _lerp(corner, prev, 0.5), _lerp(corner, nxt, 0.5)
        tip = _reflect(corner, f1, f2)
        tip = _lerp(tip, (cx, cy), 0.08)
        flaps.append(
            foil_shape(jagged([f1, tip, f2], random.Random(i + 20), 2, steps=2), random.Random(i), 3,
                       colors=(FOIL_LIGHT, FOIL[0]), outline=4)
        )
    out = foil_shape(outline, rng, 16)
    if frame >= 1:
        out += styrofoam_ball(cx, cy, BALL_R)
    out += "".join(flaps)
    what = [
        "small crumpled foil sheet, flat",
        "small foil sheet with the styrofoam ball in its middle",
        "small foil: lower left corner folded over the ball",
        "small foil: lower corners folded over the ball",
        "small foil: three corners folded over the ball",
    ][frame]
    return c.picture(f"v1_aluminum_foil_small_{frame}.png", what, out)


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


# --- The paper and its folds -------------------------------------------------------------

PAPER_W, PAPER_H = 616, 412


def _paper_geometry(folds):
    """Outline corners and strips of the paper with the first folds edges turned up
    (order: top, left, right, bottom), in layer coordinates."""
    up = [folds > k for k in range(4)]
    it, il, ir, ib = (FOLD_INSET[k] if up[k] else 0 for k in range(4))
    top, bottom = PAPER_TOP - it, PAPER_BOTTOM + ib
    hw = paper_half_width
    outline = [
        (PAPER_X - hw(top) + il, top),
        (PAPER_X + hw(top) - ir, top),
        (PAPER_X + hw(bottom) - ir, bottom),
        (PAPER_X - hw(bottom) + il, bottom),
    ]

    def floor_x(y, s):
        return PAPER_X + s * (hw(y) - SIDE_FOLD)

    def edge_x(y, s, inset):
        return PAPER_X + s * (hw(y) - inset)

    strips = {
        # The top strip turns up first, across the whole width.
        "top": [(edge_x(top, -1, il), top), (edge_x(top, 1, ir), top),
                (edge_x(FLOOR_TOP, 1, ir), FLOOR_TOP), (edge_x(FLOOR_TOP, -1, il), FLOOR_TOP)],
        "left": [(edge_x(FLOOR_TOP, -1, il), FLOOR_TOP), (floor_x(FLOOR_TOP, -1), FLOOR_TOP),
                 (floor_x(bottom, -1), bottom), (edge_x(bottom, -1, il), bottom)],
        "right": [(floor_x(FLOOR_TOP, 1), FLOOR_TOP), (edge_x(FLOOR_TOP, 1, ir), FLOOR_TOP),
                  (edge_x(bottom, 1, ir), bottom), (floor_x(bottom, 1), bottom)],
        "bottom": [(floor_x(FLOOR_BOTTOM, -1), FLOOR_BOTTOM), (floor_x(FLOOR_BOTTOM, 1), FLOOR_BOTTOM),
                   (floor_x(bottom, 1), bottom), (floor_x(bottom, -1), bottom)],
    }
    creases = {
        "top": [(floor_x(FLOOR_TOP, -1), FLOOR_TOP), (floor_x(FLOOR_TOP, 1), FLOOR_TOP)],
        "left": [(floor_x(FLOOR_TOP, -1), FLOOR_TOP), (floor_x(FLOOR_BOTTOM, -1), FLOOR_BOTTOM)],
        "right": [(floor_x(FLOOR_TOP, 1), FLOOR_TOP), (floor_x(FLOOR_BOTTOM, 1), FLOOR_BOTTOM)],
        "bottom": [(floor_x(FLOOR_BOTTOM, -1), FLOOR_BOTTOM), (floor_x(FLOOR_BOTTOM, 1), FLOOR_BOTTOM)],
    }
    corners = {
        ("top", "left"): [(floor_x(FLOOR_TOP, -1), FLOOR_TOP), (edge_x(top, -1, il), top)],
        ("top", "right"): [(floor_x(FLOOR_TOP, 1), FLOOR_TOP), (edge_x(top, 1, ir), top)],
        ("left", "bottom"): [(floor_x(FLOOR_BOTTOM, -1), FLOOR_BOTTOM), (edge_x(bottom, -1, il), bottom)],
        ("right", "bottom"): [(floor_x(FLOOR_BOTTOM, 1), FLOOR_BOTTOM), (edge_x(bottom, 1, ir), bottom)],
    }
    return up, outline, strips, creases, corners


SIDES = ["top", "left", "right", "bottom"]


def _wall(c, pts, crease, clip_id, outer=None):
    """One turned-up edge of the paper: its shaded face, the crease line along the floor,
    a soft shadow on the floor beside it and, if given, its outer edge outlined."""
    nat = [c.layer(x, y, PAPER_X, PAPER_Y) for x, y in pts]
    cr = [c.layer(x, y, PAPER_X, PAPER_Y) for x, y in crease]
    mid = (sum(p[0] for p in nat) / 4, sum(p[1] for p in nat) / 4)
    # The floor shadow lies on the side of the crease away from the wall.
    (x1, y1), (x2, y2) = cr
    length = math.hypot(x2 - x1, y2 - y1)
    nx, ny = -(y2 - y1) / length, (x2 - x1) / length
    if (mid[0] - x1) * nx + (mid[1] - y1) * ny > 0:
        nx, ny = -nx, -ny
    shadow = poly([cr[0], cr[1], (x2 + nx * 9, y2 + ny * 9), (x1 + nx * 9, y1 + ny * 9)])
    out = (
        f'<g clip-path="url(#{clip_id})">'
        + flat(shadow, INK, 0, opacity=0.16)
        + shaded(poly(nat), WALL, band=0.4, outline=0, highlight=False)
        + "</g>"
        + line(cr, 3.5)
    )
    if outer:
        out += line([c.layer(x, y, PAPER_X, PAPER_Y) for x, y in outer], 5)
    return out


def paper_frame(folds):
    c = Canvas(PAPER_W, PAPER_H)
    up, outline, strips, creases, corners = _paper_geometry(folds)
    nat = [c.layer(x, y, PAPER_X, PAPER_Y) for x, y in outline]
    shape = poly(nat)
    cid = new_id("paper")
    out = [f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs>']
    out.append(shaded(shape, PAPER, band=0, outline=0, glow=0.5))
    # Faint ruled lines so that it reads as a sheet of paper.
    for k in range(1, 8):
        y = PAPER_BOTTOM + (PAPER_TOP - PAPER_BOTTOM) * k / 8
        a = c.layer(PAPER_X - paper_half_width(y) + 40, y, PAPER_X, PAPER_Y)
        b = c.layer(PAPER_X + paper_half_width(y) - 40, y, PAPER_X, PAPER_Y)
        out.append(f'<g clip-path="url(#{cid})">{line([a, b], 2, SKY[0], opacity=0.35)}</g>')
    for side, is_up in zip(SIDES, up):
        if is_up:
            out.append(_wall(c, strips[side], creases[side], cid))
    for (s1, s2), pts in corners.items():
        if up[SIDES.index(s1)] and up[SIDES.index(s2)]:
            out.append(line([c.layer(x, y, PAPER_X, PAPER_Y) for x, y in pts], 3))
    out.append(flat(shape, "none"))
    what = [
        "flat sheet of paper on the table",
        "paper with its far edge folded up",
        "paper with its far and left edges folded up",
        "paper with three edges folded up",
        "paper folded into a shallow tray, all four edges up",
    ][folds]
    return c.picture(f"v1_paper_{folds}.png", what, "".join(out))


def paper_top():
    """The paper tray's near wall, between the two near blocks, drawn again above the
    foil plate and the balls inside the tray (the same drawing as in the last fold)."""
    c = Canvas(PAPER_W, PAPER_H)
    up, outline, strips, creases, corners = _paper_geometry(4)
    (x0, _), (x1, _) = c.layer(FRONT_WALL_X[0], 0, PAPER_X, 0), c.layer(FRONT_WALL_X[1], 0, PAPER_X, 0)
    # The wall, grown by half a stroke above (the crease) and below (the outline).
    wall = [c.layer(x, y, PAPER_X, PAPER_Y) for x, y in strips["bottom"]]
    grown = [(wall[0][0] - 3, wall[0][1] - 1.6), (wall[1][0] + 3, wall[1][1] - 1.6),
             (wall[2][0] + 3, wall[2][1] + 3), (wall[3][0] - 3, wall[3][1] + 3)]
    clip = new_id("front")
    paper_clip = new_id("paper")
    shape = poly([c.layer(x, y, PAPER_X, PAPER_Y) for x, y in outline])
    body = (
        f'<defs><clipPath id="{clip}"><rect x="{f(x0)}" y="0" width="{f(x1 - x0)}" height="{PAPER_H}"/>'
        f'</clipPath><clipPath id="{clip}w">{poly(grown).draw("")}</clipPath>'
        f'<clipPath id="{paper_clip}">{shape.draw("")}</clipPath></defs>'
        f'<g clip-path="url(#{clip})"><g clip-path="url(#{clip}w)">'
        + _wall(c, strips["bottom"], creases["bottom"], paper_clip, outer=[outline[3], outline[2]])
        + "</g></g>"
    )
    return c.picture("v1_paper_up.png", "front wall of the paper tray, drawn over what lies inside it", body)


# --- The foil plate, blocks, sheet and cloth on the table ---------------------------------

FOILSET_W, FOILSET_H = 580, 360


def foil_set():
    c = Canvas(FOILSET_W, FOILSET_H)
    hw = paper_half_width
    top, bottom = FLOOR_TOP - 6, FLOOR_BOTTOM + 5
    corners = [
        (PAPER_X - hw(top) + SIDE_FOLD + 8, top),
        (PAPER_X + hw(top) - SIDE_FOLD - 8, top),
        (PAPER_X + hw(bottom) - SIDE_FOLD - 8, bottom),
        (PAPER_X - hw(bottom) + SIDE_FOLD + 8, bottom),
    ]
    rng = random.Random(17)
    nat = jagged([c.layer(x, y, PAPER_X, PAPER_Y) for x, y in corners], rng, 2.5, steps=6)
    out = foil_shape(nat, rng, 44, colors=("#CFDAE7", "#B3C2D6"), band=0.12)
    return c.picture(
        "v1_aluminum_foid_set.png",
        "big flat foil plate lying on the floor of the paper tray",
        out,
    )


BLOCK_W, BLOCK_H = 84, 104


def block_picture(side):
    """side -1: stands on the right of the table and shows its left face; +1 the mirror."""
    c = Canvas(BLOCK_W, BLOCK_H)
    fx = (c.nw - 52) / 2 + (12 if side < 0 else 0)
    out = ground_shadow(c.nw / 2, 94, 30, 5) + block(fx, 20, 40, 74, 16, side)
    name = "v1_block_right.png" if side < 0 else "v1_block_left.png"
    where = "right" if side < 0 else "left"
    return c.picture(name, f"wooden block for the {where} side of the table, its inner face showing", out)


SHEET_W, SHEET_H = 672, 444
SHEET_X, SHEET_Y = 512, 500


def sheet_points(c, cx=SHEET_X, cy=SHEET_Y):
    far, near = 718, 290
    hf, hn = paper_half_width(far) + 26, paper_half_width(near) + 26
    pts = [(PAPER_X - hf, far), (PAPER_X + hf, far), (PAPER_X + hn, near), (PAPER_X - hn, near)]
    return [c.layer(x, y, cx, cy) for x, y in pts]


def sheet_picture():
    c = Canvas(SHEET_W, SHEET_H)
    pts = sheet_points(c)
    out = clear_sheet(pts, 7, (pts[3][0] + 40, pts[0][1] + 10, pts[2][0] - pts[3][0] - 200, pts[3][1] - pts[0][1] - 20))
    return c.picture(
        "v1_polycarbonate_sheet_use.png",
        "big clear polycarbonate sheet resting on the four blocks, wider than the paper tray",
        out,
    )


CLOTH_W, CLOTH_H = 190, 120


def cloth_picture():
    c = Canvas(CLOTH_W, CLOTH_H)
    return c.picture("v1_cloth_use.png", "pink cleaning cloth for rubbing the sheet", cloth(c.nw / 2, CLOTH_H / 2, c.nw - 12, CLOTH_H - 14))


BALL_W, BALL_H = 100, 80


def ball_picture():
    c = Canvas(BALL_W, BALL_H)
    return c.picture("v1_styrofoam_ball.png", "white styrofoam ball", styrofoam_ball(c.nw / 2, BALL_H / 2, BALL_R))


def foil_ball_picture():
    c = Canvas(BALL_W, BALL_H)
    return c.picture(
        "v1_aluminum_foil_round.png",
        "round crumpled foil ball (the wrapped styrofoam ball, also the seven small balls)",
        foil_ball(c.nw / 2, BALL_H / 2, BALL_R),
    )


# --- Icon and materials drawings: draw(cx, cy, size) -------------------------------------


def draw_ball(cx, cy, s):
    return styrofoam_ball(cx, cy, s * 0.4)


def draw_small_foil(cx, cy, s):
    rng = random.Random(4)
    pts = jagged([(cx - s * 0.46, cy + s * 0.22), (cx + s * 0.08, cy - s * 0.34), (cx + s * 0.48, cy - s * 0.1),
                  (cx - s * 0.02, cy + s * 0.4)], rng, 3)
    return foil_shape(pts, rng, 10)


def draw_paper(cx, cy, s):
    pts = [(cx - s * 0.4, cy - s * 0.3), (cx + s * 0.36, cy - s * 0.3), (cx + s * 0.48, cy + s * 0.32),
           (cx - s * 0.5, cy + s * 0.32)]
    curl = poly([(cx + s * 0.26, cy + s * 0.32), (cx + s * 0.48, cy + s * 0.32), (cx + s * 0.46, cy + s * 0.12)])
    shape = poly(pts)
    cid = new_id("ipaper")
    lines = "".join(
        line([(cx - s * 0.36 - k * 2, cy - s * 0.18 + k * s * 0.11), (cx + s * 0.34 + k * 2, cy - s * 0.18 + k * s * 0.11)],
             2, SKY[0], opacity=0.5)
        for k in range(5)
    )
    return (
        shaded(shape, PAPER, band=0.18)
        + f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs><g clip-path="url(#{cid})">{lines}</g>'
        + flat(curl, WALL[1], 4)
    )


def draw_foil_plate(cx, cy, s):
    rng = random.Random(9)
    pts = jagged([(cx - s * 0.38, cy - s * 0.24), (cx + s * 0.38, cy - s * 0.24), (cx + s * 0.5, cy + s * 0.28),
                  (cx - s * 0.5, cy + s * 0.28)], rng, 1.5, steps=4)
    return foil_shape(pts, rng, 18, colors=("#D5DFEC", FOIL[1]))


def draw_blocks(cx, cy, s):
    w, h, d = s * 0.3, s * 0.3, s * 0.12
    out = []
    for k, (bx, by) in enumerate([(-0.36, -0.3), (0.06, -0.3), (-0.42, 0.05), (0.0, 0.05)]):
        out.append(block(cx + bx * s + (0.06 * s if k >= 2 else 0), cy + by * s, w, h, d, -1 if k % 2 == 0 else 1))
    return "".join(out)


def draw_sheet(cx, cy, s):
    pts = [(cx - s * 0.34, cy - s * 0.32), (cx + s * 0.42, cy - s * 0.32), (cx + s * 0.5, cy + s * 0.28),
           (cx - s * 0.44, cy + s * 0.28)]
    return clear_sheet(pts, 5, (cx - s * 0.4, cy - s * 0.3, s * 0.6, s * 0.56))


def draw_cloth(cx, cy, s):
    return cloth(cx, cy, s * 1.05, s * 0.7)


ICONS = [
    ("a white styrofoam ball", draw_ball),
    ("a small piece of foil", draw_small_foil),
    ("a sheet of paper", draw_paper),
    ("a big foil plate", draw_foil_plate),
    ("four wooden blocks", draw_blocks),
    ("a clear polycarbonate sheet", draw_sheet),
    ("a pink cloth", draw_cloth),
]

MATERIALS = [
    ("Styrofoam ball", draw_ball),
    ("Foil", draw_small_foil),
    ("Paper", draw_paper),
    ("Foil plate", draw_foil_plate),
    ("4 blocks", draw_blocks),
    ("Plastic sheet", draw_sheet),
    ("Cloth", draw_cloth),
]


def pictures():
    out = [ball_picture(), foil_ball_picture()]
    out += [foil_frame(k) for k in range(6)]
    out += [paper_frame(k) for k in range(5)]
    out += [paper_top(), foil_set(), block_picture(-1), block_picture(1), sheet_picture(), cloth_picture()]
    for i, (what, draw) in enumerate(ICONS):
        out.append(tray_icon(f"experiment_1_panel_{i}.png", f"tray icon {i}: {what}", draw))
    out.append(materials_picture("v1_material.png", "materials card: all seven materials of the static electricity experiment, each with its name", MATERIALS, 4))
    return out
