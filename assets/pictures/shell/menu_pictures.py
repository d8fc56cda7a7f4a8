"""Pictures of the shell screens: splash, loading, main menu, mode choice and
experiment select, with the navigation buttons they share with the quiz and the
experiment scenes (back, previous, next).

Narrowed nodes are drawn 1.25 x wider than they look; full-screen backgrounds
are drawn as they look."""

from svgkit import (
    NARROW,
    SKY,
    Picture,
    f,
    squeeze,
)
from widgets import arrow, chevron, round_button


def narrowed(name, w, h, description, content):
    return Picture(name, w, h, description, squeeze(NARROW, content))


def nav_button(name, w, h, d, icon, description, colors=SKY):
    nat = w / NARROW
    return narrowed(name, w, h, description, round_button(nat / 2, h / 2 - 3, d, colors, icon))


def pictures():
    return [
        nav_button("back.png", 104, 88, 74, arrow(46, -1), "round sky-blue back button with a "
                   "white arrow pointing left"),
        nav_button("pre.png", 120, 96, 82, chevron(44, -1), "round sky-blue 'previous' button "
                   "with a left chevron"),
        nav_button("next.png", 120, 96, 82, chevron(44, 1), "round sky-blue 'next' button with a "
                   "right chevron"),
    ]


_ = f
