"""The two kinds of picture every experiment has besides its scene objects: the tray
icons ("experiment_N_panel_I.png", one material each, sitting on the wooden tray
shelf) and the materials card's picture ("vN_material.png", all the materials
laid out with their names).

Sizes follow the shell's furniture (../STYLE.md): an icon stays within about
150 x 130 px and must fit the tightest icon spacing (170 units); the materials
picture is centred on the card at (512, 410) and stays within 780 x 400."""

from kit import LAYER_X, look_picture, place
from svgkit import INK, ellipse, text

ICON_W, ICON_H = 144, 120
CARD_W, CARD_H = 780, 400


def icon(level, index, what, draw, k=1.0, rot=0.0):
    """Tray icon index of experiment level: draw (a function of ow) scaled by k and
    turned by rot, standing on a soft shadow in the middle of the icon."""
    cx = ICON_W * LAYER_X / 2
    body = ellipse(cx, ICON_H - 22, 40, 8).draw(f'fill="{INK}" fill-opacity="0.18"')
    body += place(lambda ow: draw(ow), cx, 56, k, rot)
    return look_picture(f"experiment_{level}_panel_{index}.png", ICON_W, ICON_H,
                        f"tray icon {index}: {what}", body)


def materials(level, items, description):
    """items: (label, draw, k, rot, (x, y) of the item about the middle, look units) ...
    each item gets its name in Ink below it."""
    cx, cy = CARD_W * LAYER_X / 2, CARD_H / 2
    body = ""
    for item in items:
        label, draw, k, rot, (x, y) = item[:5]
        label_dy = item[5] if len(item) > 5 else 62
        body += place(lambda ow, d=draw: d(ow), cx + x, cy + y, k, rot)
        body += text(cx + x, cy + y + label_dy, label, 22, fill=INK, outline=0)
    return look_picture(f"v{level}_material.png", CARD_W, CARD_H,
                        f"materials of experiment {level}: {description}", body)
