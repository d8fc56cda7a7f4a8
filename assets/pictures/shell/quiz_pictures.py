"""Pictures of the quiz screen, its 50-50 popup and its failure card.

The narrowed ones (everything but the background and the question panel) are
drawn 1.25 x wider than they look, as the squeeze rule asks."""

from svgkit import (
    BERRY,
    CREAM,
    GRAPE,
    INK,
    LEAF,
    NARROW,
    NIGHT,
    SKY,
    SUNNY,
    TANGERINE,
    WHITE,
    Picture,
    centred_text,
    circle,
    f,
    linear_gradient,
    new_id,
    rrect,
    shaded,
    sparkle,
    squeeze,
    text,
)
from widgets import card, house, pill_button, replay, round_button


def narrowed(name, w, h, description, content):
    return Picture(name, w, h, description, squeeze(NARROW, content))


def background():
    gid = new_id("g")
    out = linear_gradient(gid, [(0, "#7B57D1"), (0.55, GRAPE[0]), (1, "#63B7F0")])
    out += f'<rect width="1024" height="768" fill="url(#{gid})"/>'
    # Soft polka dots and floating question marks, never under the panel's middle.
    dots = [(70, 120, 26), (960, 90, 34), (120, 640, 40), (900, 600, 22), (40, 400, 18),
            (990, 360, 30), (300, 60, 16), (720, 40, 20), (520, 730, 14), (250, 720, 24),
            (800, 720, 30), (610, 120, 12)]
    for x, y, r in dots:
        out += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{WHITE}" fill-opacity="0.12"/>'
    marks = [(110, 260, 90, -14), (930, 250, 110, 12), (70, 540, 70, 8), (965, 505, 80, -10),
             (160, 90, 60, 16), (870, 130, 56, -18)]
    for x, y, s, rot in marks:
        out += (f'<g transform="translate({x} {y}) rotate({rot})" opacity="0.22">'
                + text(0, s * 0.36, "?", s, fill=WHITE, outline=0) + "</g>")
    out += "".join(sparkle(x, y, r, outline=0) for x, y, r in
                   [(210, 180, 12), (985, 420, 10), (60, 700, 9), (990, 700, 12), (640, 90, 8)])
    return Picture("Qus_BG.png", 1024, 768, "quiz background: purple-to-sky gradient with soft "
                   "dots and faint question marks", out)


def question_panel():
    # The question label is top-aligned in its box, from 77 below the picture's top, and a
    # question takes one or two lines: the card fills the upper 214 px, so the text sits in
    # its middle and a clear gap is left above the first answer row.
    w, h, ch = 780, 270, 214
    out = card(6, 4, w - 12, ch - 8, (NIGHT[0], NIGHT[1]), r=40, border=(SUNNY, 12), shadow=8)
    out += f'<rect x="28" y="26" width="{w - 56}" height="{ch - 54}" rx="28" fill="{GRAPE[1]}" ' \
           'fill-opacity="0.35"/>'
    for x, y, r in ((44, 40, 10), (w - 44, 40, 10), (44, ch - 42, 8), (w - 44, ch - 42, 8)):
        out += sparkle(x, y, r, outline=2)
    return Picture("Qus_BackPart.png", w, h, "question panel: deep night-blue card with a sunny "
                   "frame in the upper 214 px, room for two lines of white question text", out)


# Answer bars carry white text of size 22: their fills are deep shades of the palette
# colours, so that the text stays readable (contrast about 4 : 1 or better).
ANSWER_BLUE = ("#2783B5", "#216F9A")
ANSWER_GREEN = ("#35943E", "#2D7E35")
ANSWER_RED = ("#CD4E75", "#AE4263")


def answer_button(name, colors, what):
    w, h = 784, 62
    nat = w / NARROW
    body = shaded(rrect(4, 3, nat - 8, h - 11, 26), colors, band=0.25, highlight=False, shadow=5,
                  outline=4)
    body += (f'<rect x="{f(nat * 0.12)}" y="10" width="{f(nat * 0.72)}" height="7" rx="3.5" '
             f'fill="{WHITE}" fill-opacity="0.45"/>')
    return narrowed(name, w, h, f"answer bar, {what}; the answer text sits at its centre", body)


def badge(letter, colors):
    w, h = 80, 66
    nat = w / NARROW
    body = shaded(circle(nat / 2, 30, 27), colors, band=0.22, shadow=5)
    body += centred_text(nat / 2, 30, letter, 30, fill=INK, outline=0)
    return narrowed(f"Que_Btn_{letter}.png", w, h, f"round sunny badge with the row letter {letter}",
                    body)


def fifty_button():
    w, h = 110, 70
    nat = w / NARROW
    body = pill_button(4, 4, nat - 8, h - 14, TANGERINE, "50:50", size=24)
    return narrowed("Que_50_50_Btn.png", w, h, "orange 50:50 lifeline button", body)


def counter_plate():
    w, h = 60, 30
    nat = w / NARROW
    # The count is small white text: a deep berry keeps it readable.
    body = shaded(rrect(2, 2, nat - 4, h - 5, 12), ANSWER_RED, band=0.25, outline=3,
                  shadow=2, glow=0.35)
    return narrowed("BlankPart_Button.png", w, h, "small blank deep-berry plate under the 50:50 "
                    "button that carries the lifeline count", body)


def lifeline_popup():
    w, h = 750, 380
    nat = w / NARROW
    body = card(6, 4, nat - 12, h - 14, CREAM, r=36, border=(SUNNY, 10))
    body += shaded(rrect(nat / 2 - 150, 30, 300, 92, 46), TANGERINE, band=0.2, shadow=5)
    body += centred_text(nat / 2, 74, "50:50", 56, outline=9)
    body += centred_text(nat / 2, 178, "Take away two", 38, fill=INK, outline=0)
    body += centred_text(nat / 2, 228, "wrong answers?", 38, fill=INK, outline=0)
    for x, y in ((70, 70), (nat - 70, 70)):
        body += sparkle(x, y, 20)
    return narrowed("Hint_Popup.png", w, h, "cream popup asking whether to use a 50:50 lifeline; "
                    "its two buttons sit on its lower edge", body)


def popup_button(name, colors, label, what):
    w, h = 270, 70
    nat = w / NARROW
    return narrowed(name, w, h, what, pill_button(4, 4, nat - 8, h - 14, colors, label, size=30))


def fail_popup():
    w, h = 750, 380
    nat = w / NARROW
    body = card(6, 4, nat - 12, h - 14, CREAM, r=36, border=(BERRY, 10))
    # A friendly sad face: round, with a tear, on the left.
    fx, fy = 120, 170
    body += shaded(circle(fx, fy, 70), SUNNY, band=0.2)
    body += circle(fx - 24, fy - 14, 8).draw(f'fill="{INK}"')
    body += circle(fx + 24, fy - 14, 8).draw(f'fill="{INK}"')
    body += (f'<path d="M{fx - 26} {fy + 34} Q{fx} {fy + 14} {fx + 26} {fy + 34}" fill="none" '
             f'stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')
    body += (f'<path d="M{fx + 36} {fy - 2} q-8 14 0 20 q8 -6 0 -20 Z" fill="{SKY[0]}" '
             f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    tx = (nat + 200) / 2
    body += centred_text(tx, 120, "Oh no!", 72, fill=BERRY[0], outline=9)
    body += centred_text(tx, 205, "Good try!", 40, fill=INK, outline=0)
    body += centred_text(tx, 255, "Play again?", 40, fill=INK, outline=0)
    return narrowed("QA_LF_Popup.png", w, h, "quiz-over card: 'Oh no! Good try! Play again?' with "
                    "a sad sunny face; home and replay sit on its lower edge", body)


def icon_button(name, colors, icon, what):
    w, h = 125, 100
    nat = w / NARROW
    return narrowed(name, w, h, what, round_button(nat / 2, 46, 86, colors, icon))


def dimmer():
    # 1400 wide so that it also covers the squeezed experiment layer (0.76 x 1400 > 1024);
    # 1300 tall so that it covers the whole window from (512, 384) even inside the quiz's
    # failure card, which is shifted for the banner twice (y shown at 0.7744 y + 178.6).
    w, h = 1400, 1300
    out = f'<rect width="{w}" height="{h}" fill="{NIGHT[0]}" fill-opacity="0.62"/>'
    return Picture("popup_comman_black.png", w, h, "translucent night-blue dimmer, wider and "
                   "taller than the screen so that it covers the squeezed experiment layer and "
                   "the twice-shifted failure card", out)


def pictures():
    return [
        background(),
        question_panel(),
        answer_button("Que_Blue_Button.png", ANSWER_BLUE, "deep sky blue (normal)"),
        answer_button("Que_Green_Button.png", ANSWER_GREEN, "deep green (the correct answer)"),
        answer_button("Que_Red_Button.png", ANSWER_RED, "deep berry red (the wrong answer chosen)"),
        *[badge(c, SUNNY) for c in "ABCD"],
        fifty_button(),
        counter_plate(),
        lifeline_popup(),
        popup_button("Hint_CONTINUE.png", LEAF, "CONTINUE", "green CONTINUE button: use the "
                     "lifeline"),
        popup_button("Hint_CANCEL.png", BERRY, "CANCEL", "berry CANCEL button: keep the lifeline"),
        fail_popup(),
        icon_button("QA_Level.png", SKY, house(50), "round sky-blue home button with a house"),
        icon_button("QA_Replay.png", LEAF, replay(54), "round green replay button with a "
                    "circular arrow"),
        dimmer(),
    ]

