"""Pictures of the desktop build's pretend ads: the banner strip along the bottom of the
window, the full-screen ad and its close button. They are drawn over the game by the
simulated ad network at window size (not narrowed), and say plainly that they are
pretend ads standing in for the phone's real ones."""

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    NIGHT,
    SKY,
    SUNNY,
    TANGERINE,
    WHITE,
    Picture,
    centred_text,
    circle,
    ellipse,
    f,
    fit_size,
    linear_gradient,
    new_id,
    rrect,
    shaded,
    sparkle,
    star,
)
from widgets import card, cross, pill_button


def tag(x, y, w, h, label, size):
    """The berry 'PRETEND AD' tag."""
    return pill_button(x, y, w, h, BERRY, label, size=size)


def smiling_star(cx, cy, r):
    """A big friendly sunny star with a face."""
    out = shaded(star(cx, cy, r, inner=0.55), SUNNY, band=0.18)
    eye = r * 0.09
    for dx in (-0.22, 0.22):
        out += ellipse(cx + dx * r, cy - 0.02 * r, eye, eye * 1.35).draw(f'fill="{INK}"')
        out += circle(cx + dx * r + eye * 0.35, cy - 0.02 * r - eye * 0.5, eye * 0.4).draw(
            f'fill="{WHITE}"')
    out += (f'<path d="M{f(cx - 0.2 * r)} {f(cy + 0.16 * r)} Q{f(cx)} {f(cy + 0.36 * r)} '
            f'{f(cx + 0.2 * r)} {f(cy + 0.16 * r)}" fill="none" stroke="{INK}" '
            f'stroke-width="6" stroke-linecap="round"/>')
    for dx in (-0.4, 0.4):
        out += ellipse(cx + dx * r, cy + 0.16 * r, r * 0.09, r * 0.055).draw(
            f'fill="{BERRY[0]}" fill-opacity="0.5"')
    return out


def banner():
    w, h = 1024, 95
    gid = new_id("g")
    out = linear_gradient(gid, [(0, "#DFF3FC"), (1, "#BDE6F9")])
    out += f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'
    # Soft diagonal stripes and a frame line along the top, where the game ends.
    for x in range(-80, w + 80, 56):
        out += (f'<path d="M{x} {h} L{x + 40} 0 L{x + 64} 0 L{x + 24} {h} Z" fill="{WHITE}" '
                'fill-opacity="0.35"/>')
    out += f'<rect width="{w}" height="6" fill="{INK}"/>'
    out += shaded(rrect(16, 18, w - 32, h - 30, 28), CREAM, band=0.12, highlight=False,
                  outline=4, shadow=4)
    out += tag(34, 28, 220, 46, "PRETEND AD", 22)
    text = "A real banner ad shows here on a phone"
    size = fit_size(text, 560, 28)
    out += centred_text(290 + 560 / 2, 52, text, size, fill=INK, outline=0)
    out += smiling_star(920, 50, 30)
    out += sparkle(872, 34, 9) + sparkle(966, 70, 8)
    return Picture("sim_ad_banner.png", w, h, "pretend banner ad along the bottom 95 units of "
                   "the window: a 'PRETEND AD' tag, a line saying a real banner shows here on "
                   "a phone, and a smiling star", out)


def full_screen():
    w, h = 1024, 768
    gid = new_id("g")
    out = linear_gradient(gid, [(0, NIGHT[1]), (0.6, NIGHT[0]), (1, "#4B3A8E")])
    out += f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'
    for i in range(60):
        x = (i * 197 + 61) % w
        y = (i * 131 + 17) % h
        if x > 900 and y < 130:  # keep the close button's corner calm
            continue
        r = 1.5 + (i * 7 % 5) * 0.6
        out += f'<circle cx="{x}" cy="{y}" r="{f(r)}" fill="{WHITE}" fill-opacity="0.7"/>'
    out += card(152, 140, 720, 520, CREAM, r=40, border=(SUNNY, 12), shadow=10)
    out += tag(372, 110, 280, 64, "PRETEND AD", 30)
    glow = new_id("g")
    out += (f'<defs><radialGradient id="{glow}"><stop offset="0" stop-color="{SUNNY[0]}" '
            f'stop-opacity="0.5"/><stop offset="1" stop-color="{SUNNY[0]}" stop-opacity="0"/>'
            f'</radialGradient></defs><circle cx="512" cy="320" r="120" fill="url(#{glow})"/>')
    out += smiling_star(512, 322, 100)
    for x, y, r, c in ((360, 250, 18, SUNNY[0]), (668, 236, 22, SKY[0]), (690, 400, 14, BERRY[0]),
                       (338, 410, 14, GRAPE[0]), (420, 200, 10, TANGERINE[0])):
        out += sparkle(x, y, r, color=c)
    out += centred_text(512, 482, "This is a pretend ad.", 40, fill=INK, outline=0)
    out += centred_text(512, 538, "On a phone, a real ad would show here.", 28, fill=INK,
                        outline=0)
    out += centred_text(512, 592, "Close it with the X in the corner.", 28, fill=GRAPE[1],
                        outline=0)
    return Picture("sim_ad_full.png", w, h, "pretend full-screen ad: a cream card in a starry "
                   "night with a 'PRETEND AD' tag, a smiling star and a note that a real ad "
                   "would show here; the top-right corner is left free for the close button", out)


def close_button():
    w = h = 80
    out = shaded(circle(40, 38, 32), BERRY, band=0.2, shadow=4)
    out += f'<g transform="translate(40 38)">{cross(40)}</g>'
    return Picture("sim_ad_close.png", w, h, "round berry close button with a white X, in the "
                   "pretend full-screen ad's top-right 80 x 80 corner", out)


def pictures():
    return [banner(), full_screen(), close_button()]
