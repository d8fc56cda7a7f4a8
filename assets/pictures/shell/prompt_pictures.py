"""Pictures of the host's exit prompt ("Leave Quazzimo?"): its card and its two buttons,
Stay and Quit. The host draws them over the game at window size (not narrowed), each
stretched over its box: the card over x 262-762, y 244-524 and the buttons over their
hit areas (Stay x 302-492, Quit x 532-722, both y 284-364), so each picture has its
box's shape; the drop shadows stay inside the pictures."""

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    LEAF,
    Picture,
    centred_text,
    sparkle,
)
from widgets import card, pill_button


def panel():
    w, h = 500, 280
    out = card(4, 4, w - 8, h - 14, CREAM, r=36, border=(GRAPE, 10), shadow=6)
    # The question in Ink on the cream, above where the buttons are drawn (y 160-240).
    out += centred_text(w / 2, 90, "Leave Quazzimo?", 36, fill=INK, outline=0)
    for x in (36, w - 36):
        out += sparkle(x, 90, 12)
    return Picture("exit_prompt_panel.png", w, h, "exit prompt card: cream with a grape frame "
                   "and the question 'Leave Quazzimo?'; its buttons are drawn over its lower "
                   "part", out)


def button(name, colors, label, what):
    w, h = 190, 80
    out = pill_button(4, 2, w - 8, h - 10, colors, label, size=34, r=34)
    return Picture(name, w, h, what, out)


def pictures():
    return [
        panel(),
        button("exit_prompt_stay.png", LEAF, "Stay", "exit prompt's green 'Stay' button"),
        button("exit_prompt_quit.png", BERRY, "Quit", "exit prompt's berry 'Quit' button"),
    ]
