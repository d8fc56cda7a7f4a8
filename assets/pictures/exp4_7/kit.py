"""Helpers shared by the pictures of experiments four to seven: the shell's
drawing kit (palette, shaded outlined shapes, text; ../shell/svgkit.py) plus
what these pictures need on top of it:

- look-sized pictures: content drawn as it should look on screen, widened by
  1/0.76 because the experiment layer is squeezed to X scale 0.76;
- Frame: maps design (layer) coordinates of the experiment to the SVG
  coordinates of a picture placed at a given position and anchor, so that parts
  drawn in different pictures meet where the node tables put them;
- place(): a drawing function put somewhere at a scale, keeping its outline at
  the style's on-screen weight;
- cord(): an outlined line (string, wire, beam cores)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "shell"))

from svgkit import INK, OUTLINE, Picture, f  # noqa: E402

# The experiment layer's X scale and its reciprocal, exactly (the shell kit rounds).
LAYER_X = 0.76
WIDEN = 1 / LAYER_X


def fx(v):
    """Coordinates with enough digits for parts that must line up across pictures."""
    return f"{v:.3f}".rstrip("0").rstrip(".")


def look_picture(name, width, height, description, content):
    """A picture width x height (SVG px = layer units) whose content is drawn in look
    units: x from 0 to width * 0.76, widened back to width."""
    body = f'<g transform="scale({WIDEN:.6f} 1)">{content}</g>'
    return Picture(name, width, height, description, body)


def plain_picture(name, width, height, description, content):
    """A picture drawn in layer units without widening (for sprites that the scene
    turns by 90 degrees, whose length is seen along X and along Y in turn)."""
    return Picture(name, width, height, description, content)


class Frame:
    """A picture of width x height layer units with its anchor (ax, ay) at layer point
    (px, py). pt() maps a layer point to the picture's look coordinates (x in look
    units from the left edge, y in px from the top edge)."""

    def __init__(self, px, py, width, height, ax=0.5, ay=0.5):
        self.px, self.py = px, py
        self.w, self.h = width, height
        self.ax, self.ay = ax, ay

    def x(self, lx):
        return LAYER_X * (lx - self.px + self.ax * self.w)

    def y(self, ly):
        return (1 - self.ay) * self.h - (ly - self.py)

    def pt(self, lx, ly):
        return self.x(lx), self.y(ly)

    @property
    def look_w(self):
        return self.w * LAYER_X


def place(draw, x, y, k=1.0, rot=0.0, **kw):
    """draw(ow=..., **kw) is a drawing around (0, 0); put it at (x, y), scaled by k and
    turned by rot degrees, with its outline still OUTLINE px on screen."""
    tr = f"translate({fx(x)} {fx(y)})"
    if rot:
        tr += f" rotate({fx(rot)})"
    if k != 1:
        tr += f" scale({fx(k)})"
    return f'<g transform="{tr}">{draw(ow=OUTLINE / k, **kw)}</g>'


def cord(d, width, color, ow=OUTLINE, opacity=None, cap="round"):
    """A line of the given width and colour with an Ink border ow wide in all."""
    op = f' stroke-opacity="{f(opacity)}"' if opacity is not None else ""
    common = f'fill="none" stroke-linejoin="round" stroke-linecap="{cap}"'
    return (
        f'<path d="{d}" {common} stroke="{INK}" stroke-width="{fx(width + ow)}"/>'
        f'<path d="{d}" {common} stroke="{color}" stroke-width="{fx(width)}"{op}/>'
    )


def pts(points):
    """An SVG path through the points (straight segments)."""
    return "M" + " L".join(f"{fx(x)} {fx(y)}" for x, y in points)


def mix(color, other, t):
    """color mixed with other by t (0 = color, 1 = other); both '#RRGGBB'."""
    a = [int(color[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(p + (q - p) * t):02X}" for p, q in zip(a, b))
