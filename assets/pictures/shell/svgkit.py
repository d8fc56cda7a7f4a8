"""Small SVG drawing kit shared by the shell picture scripts: the palette of
assets/pictures/STYLE.md, shaded outlined shapes, outlined text, the squeeze
groups and the picture record that make_pictures.py writes out.

Only the standard library is used; fonts are measured from the TrueType file
itself so that labels can be fitted without a renderer."""

import math
import os
import struct
import sys

# Palette (STYLE.md): name -> (fill, shade).
INK = "#3B2A5C"
SKY = ("#5BC8F5", "#2E9BD6")
SUNNY = ("#FFD23F", "#F2A93B")
TANGERINE = ("#FF9F1C", "#E07A10")
BERRY = ("#F25C8A", "#C93D6B")
LEAF = ("#7ED957", "#3FAF4A")
GRAPE = ("#9B6BDF", "#6E45B8")
CREAM = ("#FFF6E0", "#F1DDB4")
WOOD = ("#E0A86B", "#B97A45")
STEEL = ("#B8C7DA", "#8397B3")
SKIN = ("#FFD6B0", "#E9AE84")
SKIN2 = ("#C98B5E", "#A86B42")
NIGHT = ("#2B2156", "#1B1438")
WHITE = "#FFFFFF"
COPPER = ("#E8893A", "#B8601F")

OUTLINE = 5
FONT = "Comfortaa"

# X factors of the squeeze rule: narrowed shell nodes and experiment scenes.
NARROW = 1.25
SCENE = 1 / 0.76


class Picture:
    """One picture: its file name (PNG), size, description and SVG body."""

    def __init__(self, name, width, height, description, body):
        self.name = name
        self.width = width
        self.height = height
        self.description = description
        self.body = body

    def svg(self):
        return (
            '<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
            f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">\n'
            f"{self.body}\n</svg>\n"
        )


def write_pictures(folder, groups):
    """Writes the pictures of every group as SVGs into folder, replacing the SVGs there,
    and the folder's manifest.tsv (sorted by name); stops on a name given twice."""
    pictures = [p for group in groups for p in group.pictures()]
    names = [p.name for p in pictures]
    dupes = {n for n in names if names.count(n) > 1}
    if dupes:
        sys.exit(f"pictures named twice: {sorted(dupes)}")
    for old in os.listdir(folder):
        if old.endswith(".svg"):
            os.remove(os.path.join(folder, old))
    rows = ["file\twidth\theight\tdescription"]
    for p in sorted(pictures, key=lambda p: p.name.lower()):
        svg_name = p.name[: -len(".png")] + ".svg"
        with open(os.path.join(folder, svg_name), "w", encoding="utf-8") as out:
            out.write(p.svg())
        rows.append(f"{p.name}\t{p.width}\t{p.height}\t{p.description}")
    with open(os.path.join(folder, "manifest.tsv"), "w", encoding="utf-8") as out:
        out.write("\n".join(rows) + "\n")
    print(f"{len(pictures)} pictures written")


_ids = [0]


def new_id(prefix="c"):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def f(v):
    """Short number formatting for coordinates."""
    return f"{v:.2f}".rstrip("0").rstrip(".")


def squeeze(factor, content, cx=0.0):
    """Content drawn at natural size, widened by factor about x = cx."""
    if cx:
        return (
            f'<g transform="translate({f(cx)} 0) scale({f(factor)} 1) '
            f'translate({f(-cx)} 0)">{content}</g>'
        )
    return f'<g transform="scale({f(factor)} 1)">{content}</g>'


class Shape:
    """A filled outline: an SVG element with a {s} slot for its style, and its box."""

    def __init__(self, element, box):
        self.element = element
        self.box = box  # x, y, w, h

    def draw(self, style):
        return self.element.format(s=style)


def rrect(x, y, w, h, r=None):
    if r is None:
        r = min(w, h) / 2
    r = min(r, w / 2, h / 2)
    return Shape(
        f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" {{s}}/>',
        (x, y, w, h),
    )


def circle(cx, cy, r):
    return Shape(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {{s}}/>', (cx - r, cy - r, 2 * r, 2 * r))


def ellipse(cx, cy, rx, ry):
    return Shape(
        f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {{s}}/>',
        (cx - rx, cy - ry, 2 * rx, 2 * ry),
    )


def path(d, box):
    return Shape(f'<path d="{d}" {{s}}/>', box)


def poly(points, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points) + (" Z" if closed else "")
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return path(d, (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)))


def stroke_style(width=OUTLINE, color=INK):
    return (
        f'fill="none" stroke="{color}" stroke-width="{f(width)}" '
        'stroke-linejoin="round" stroke-linecap="round"'
    )


def shaded(shape, colors, band=0.25, highlight=True, outline=OUTLINE, shadow=0, glow=0.45):
    """A shape in its fill with a shade band along the bottom, a highlight blob at the
    upper left, an Ink outline and, if shadow > 0, a flat drop shadow that far below."""
    fill, shade = colors
    x, y, w, h = shape.box
    cid = new_id()
    out = [f'<defs><clipPath id="{cid}">{shape.draw("")}</clipPath></defs>']
    if shadow:
        shadow_fill = shape.draw(f'fill="{INK}" fill-opacity="0.25"')
        out.append(f'<g transform="translate(0 {f(shadow)})">{shadow_fill}</g>')
    out.append(shape.draw(f'fill="{shade if band else fill}"'))
    inner = []
    if band:
        lit = shape.draw(f'fill="{fill}"')
        inner.append(f'<g transform="translate(0 {f(-h * band)})">{lit}</g>')
    if highlight:
        inner.append(
            f'<ellipse cx="{f(x + w * 0.3)}" cy="{f(y + h * 0.22)}" rx="{f(w * 0.2)}" '
            f'ry="{f(h * 0.1)}" fill="{WHITE}" fill-opacity="{f(glow)}" '
            f'transform="rotate(-12 {f(x + w * 0.3)} {f(y + h * 0.22)})"/>'
        )
    if inner:
        out.append(f'<g clip-path="url(#{cid})">{"".join(inner)}</g>')
    if outline:
        out.append(shape.draw(stroke_style(outline)))
    return "".join(out)


def flat(shape, color, outline=OUTLINE, opacity=None):
    op = f' fill-opacity="{f(opacity)}"' if opacity is not None else ""
    s = f'fill="{color}"{op}'
    if outline:
        s += f' stroke="{INK}" stroke-width="{f(outline)}" stroke-linejoin="round"'
    return shape.draw(s)


def line(points, width=OUTLINE, color=INK, opacity=None):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in points)
    op = f' stroke-opacity="{f(opacity)}"' if opacity is not None else ""
    return f'<path d="{d}" {stroke_style(width, color)}{op}/>'


def curve(d, width=OUTLINE, color=INK, opacity=None):
    op = f' stroke-opacity="{f(opacity)}"' if opacity is not None else ""
    return f'<path d="{d}" {stroke_style(width, color)}{op}/>'


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, fill=WHITE, outline=8, anchor="middle", color=INK, extra=""):
    """Comfortaa bold text with an outline under the fill; y is the baseline.

    The start of the line is worked out here from the font's advance widths, because
    rsvg-convert places middle- and end-anchored text wrongly inside a group that is
    scaled unevenly (our squeeze groups)."""
    if anchor == "middle":
        x -= text_width(s, size) / 2
    elif anchor == "end":
        x -= text_width(s, size)
    st = ""
    if outline:
        st = (
            f' stroke="{color}" stroke-width="{f(outline)}" stroke-linejoin="round" '
            'paint-order="stroke"'
        )
    return (
        f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-weight="bold" '
        f'font-size="{f(size)}" fill="{fill}"{st}{extra}>{esc(s)}</text>'
    )


def centred_text(cx, cy, s, size, **kw):
    """Text whose capital letters are centred vertically on cy."""
    return text(cx, cy + size * 0.36, s, size, **kw)


def star(cx, cy, r, points=5, inner=0.5, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def sparkle(cx, cy, r, color=SUNNY[0], outline=3):
    """A four-pointed twinkle."""
    k = r * 0.22
    d = (
        f"M{f(cx)} {f(cy - r)} Q{f(cx + k)} {f(cy - k)} {f(cx + r)} {f(cy)} "
        f"Q{f(cx + k)} {f(cy + k)} {f(cx)} {f(cy + r)} Q{f(cx - k)} {f(cy + k)} {f(cx - r)} {f(cy)} "
        f"Q{f(cx - k)} {f(cy - k)} {f(cx)} {f(cy - r)} Z"
    )
    return flat(path(d, (cx - r, cy - r, 2 * r, 2 * r)), color, outline)


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"/>' for o, c in stops)
    return (
        f'<defs><linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" '
        f'y2="{f(y2)}">{s}</linearGradient></defs>'
    )


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(
        f'<stop offset="{f(o)}" stop-color="{c}" stop-opacity="{f(a)}"/>' for o, c, a in stops
    )
    return (
        f'<defs><radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}">{s}'
        "</radialGradient></defs>"
    )


# --- Font metrics, read from the TrueType file (advance widths only) ---------------------

_FONT_FILES = [
    "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
]


class _Metrics:
    def __init__(self, file):
        data = open(file, "rb").read()
        num = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num):
            tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i : 28 + 16 * i])
            tables[tag.decode()] = (off, length)
        head = tables["head"][0]
        self.upm = struct.unpack(">H", data[head + 18 : head + 20])[0]
        hhea = tables["hhea"][0]
        n_hm = struct.unpack(">H", data[hhea + 34 : hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.adv = [struct.unpack(">H", data[hmtx + 4 * i : hmtx + 4 * i + 2])[0] for i in range(n_hm)]
        self.cmap = self._cmap(data, tables["cmap"][0])

    @staticmethod
    def _cmap(data, base):
        n = struct.unpack(">H", data[base + 2 : base + 4])[0]
        for i in range(n):
            pid, eid, off = struct.unpack(">HHI", data[base + 4 + 8 * i : base + 12 + 8 * i])
            sub = base + off
            if struct.unpack(">H", data[sub : sub + 2])[0] != 4:
                continue
            segx2 = struct.unpack(">H", data[sub + 6 : sub + 8])[0]
            seg = segx2 // 2
            ends = struct.unpack(f">{seg}H", data[sub + 14 : sub + 14 + segx2])
            p = sub + 16 + segx2
            starts = struct.unpack(f">{seg}H", data[p : p + segx2])
            deltas = struct.unpack(f">{seg}h", data[p + segx2 : p + 2 * segx2])
            ro_pos = p + 2 * segx2
            ros = struct.unpack(f">{seg}H", data[ro_pos : ro_pos + segx2])
            table = {}
            for k in range(seg):
                for c in range(starts[k], ends[k] + 1):
                    if c == 0xFFFF:
                        continue
                    if ros[k] == 0:
                        g = (c + deltas[k]) & 0xFFFF
                    else:
                        a = ro_pos + 2 * k + ros[k] + 2 * (c - starts[k])
                        g = struct.unpack(">H", data[a : a + 2])[0]
                        if g:
                            g = (g + deltas[k]) & 0xFFFF
                    table[c] = g
            return table
        return {}

    def width(self, s, size):
        total = 0
        for ch in s:
            g = self.cmap.get(ord(ch), 0)
            total += self.adv[min(g, len(self.adv) - 1)]
        return total * size / self.upm


_metrics = None


def text_width(s, size):
    """Advance width of s in the picture font at size (0.6 em a letter if it is missing)."""
    global _metrics
    if _metrics is None:
        for file in _FONT_FILES:
            if os.path.exists(file):
                _metrics = _Metrics(file)
                break
        else:
            _metrics = False
    if not _metrics:
        return len(s) * size * 0.6
    return _metrics.width(s, size)


def fit_size(s, max_width, size):
    """The largest size up to size at which s is at most max_width wide."""
    w = text_width(s, size)
    return size if w <= max_width else size * max_width / w
