"""Drawing helpers for the pictures of the first three experiments: the canvas of a
scene picture (layer units in, natural screen-looking coordinates out), wires, soft
ground shadows, tray icons and the materials card layout.

Built on the shell's svgkit (palette, shaded shapes, outlined text), so every group
shares one look. Experiment pictures are shown at X scale 0.76, so each is drawn at
natural size inside a squeeze group 1/0.76 wider (assets/pictures/STYLE.md)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from svgkit import INK, SCENE, Picture, centred_text, ellipse, f, fit_size, text_width  # noqa: E402

# Tray icon canvas (SVG pixels = layer units): icons stand 165 (experiments 1 and 2)
# and 200 (experiment 3) units apart on the tray shelf at y 140.
ICON_W, ICON_H = 140, 120

# The materials picture, centred at (512, 410) on the materials card.
MATERIALS_W, MATERIALS_H = 740, 400


class Canvas:
    """A picture of width w and height h in layer units whose content is drawn in
    natural coordinates, widened by factor (the scene squeeze) into the SVG."""

    def __init__(self, w, h, factor=SCENE):
        self.w = w
        self.h = h
        self.factor = factor
        self.nw = w / factor  # natural width

    def at(self, dx, dy):
        """Natural (x, y) of a point dx, dy layer units from the centre (y up)."""
        return ((self.w / 2 + dx) / self.factor, self.h / 2 - dy)

    def layer(self, x, y, cx, cy):
        """Natural (x, y) of the layer point (x, y) for a node centred at (cx, cy)."""
        return self.at(x - cx, y - cy)

    def picture(self, name, description, content):
        body = f'<g transform="scale({f(self.factor)} 1)">{content}</g>'
        return Picture(name, self.w, self.h, description, body)


def group(content, dx=0.0, dy=0.0, scale=1.0, rotate=0.0):
    """Content moved by (dx, dy), then scaled and rotated about its own origin."""
    t = f"translate({f(dx)} {f(dy)})"
    if rotate:
        t += f" rotate({f(rotate)})"
    if scale != 1:
        t += f" scale({f(scale)})"
    return f'<g transform="{t}">{content}</g>'


def wire(points, color, width, outline=3, closed=False, smooth=False):
    """A round-ended wire along points: an Ink stroke under a coloured one."""
    d = _path_d(points, closed, smooth)
    return (
        f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{f(width + 2 * outline)}" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}" '
        'stroke-linecap="round" stroke-linejoin="round"/>'
    )


def _path_d(points, closed, smooth):
    if not smooth or len(points) < 3:
        d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    else:
        # Quadratic curves through the midpoints: a soft line near the points.
        d = f"M{f(points[0][0])} {f(points[0][1])}"
        for i in range(1, len(points) - 1):
            (x1, y1), (x2, y2) = points[i], points[i + 1]
            mx, my = (x1 + x2) / 2, (y1 + y2) / 2
            if i == len(points) - 2:
                mx, my = x2, y2
            d += f" Q{f(x1)} {f(y1)} {f(mx)} {f(my)}"
    return d + (" Z" if closed else "")


def ground_shadow(cx, cy, rx, ry=None, opacity=0.22):
    """A flat Ink ellipse under an object standing on a surface."""
    return ellipse(cx, cy, rx, ry if ry is not None else rx * 0.22).draw(
        f'fill="{INK}" fill-opacity="{f(opacity)}"'
    )


def tray_icon(name, description, draw, width=ICON_W):
    """A tray icon: draw(cx, cy, size) paints the material about size across around
    (cx, cy) in natural units; a soft shadow lets it stand on the shelf."""
    c = Canvas(width, ICON_H)
    cx, cy = c.nw / 2, ICON_H / 2
    size = min(c.nw, ICON_H) * 0.86
    content = ground_shadow(cx, ICON_H - 12, size * 0.42, 7) + draw(cx, cy - 2, size)
    return c.picture(name, description, content)


def _cell_widths(labels, width, size):
    """Equal cells, unless a name would not fit its cell at the label size: then each
    cell is as wide as its name needs (at least the narrowest need), spread to fill."""
    equal = width / len(labels)
    needs = [text_width(label, size) + 12 for label in labels]
    if max(needs) <= equal:
        return [equal] * len(labels)
    floor = min(equal, max(needs) * 0.8)
    cells = [max(n, floor) for n in needs]
    return [w * width / sum(cells) for w in cells]


def materials_picture(name, description, items, columns):
    """The materials card picture: items = [(label, draw)], laid out in rows of
    columns, each material above its name; every name at the same size where it fits."""
    c = Canvas(MATERIALS_W, MATERIALS_H)
    rows = [items[i : i + columns] for i in range(0, len(items), columns)]
    cell_h = MATERIALS_H / len(rows)
    size = min(cell_h - 50, c.nw / columns - 14, 120)
    out = []
    for r, row in enumerate(rows):
        widths = _cell_widths([label for label, _ in row], c.nw, 20)
        left = 0.0
        for (label, draw), cell_w in zip(row, widths):
            cx = left + cell_w / 2
            left += cell_w
            top = cell_h * r
            cy = top + (cell_h - 36) / 2 + 2
            out.append(ground_shadow(cx, min(cy + size * 0.46, top + cell_h - 40), size * 0.36, 6))
            out.append(draw(cx, cy, size))
            ts = fit_size(label, cell_w - 6, 20)
            out.append(centred_text(cx, top + cell_h - 17, label, ts, fill=INK, outline=0))
    return c.picture(name, description, "".join(out))
