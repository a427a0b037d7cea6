"""The frame of the strongest characters (rarity 4): a figure shorter than 12 rows gets an aura
above and a glow below, one narrower than 200 px gets a column of sparkles on each side, so
that every ruler of the book is drawn big.
"""
import math

MIN_ROWS, MIN_PX = 12, 200
AURAS = ["ﾟ・｡☆｡・ﾟ", "＼　★　／", "＊　ﾟ　＊", "・ﾟ★ﾟ・"]
GLOWS = ["～～～～～～", "ﾟ・｡・ﾟ・｡・ﾟ", "＊＊＊＊＊", "≡≡≡≡≡≡"]
SPARKLES = [("☆", "・", "★", "ﾟ"), ("＊", "ﾟ", "＋", "・"), ("★", "｡", "☆", "・")]


def grand(layout, side_by_side, rnd, lines):
    lines = list(lines)
    width = max(layout.w(line) for line in lines)
    centred = lambda row: layout.pad((width - layout.w(row)) / 2.0) + row  # noqa: E731
    top = True
    while len(lines) < MIN_ROWS:
        lines = [centred(rnd.choice(AURAS))] + lines if top else lines + [centred(rnd.choice(GLOWS))]
        top = not top
    if width < MIN_PX:
        # Each side column holds as many marks as it takes; a mark is 16 px, the gap 8.
        per_side = math.ceil((MIN_PX - width) / 2.0) - 8
        n = max(1, math.ceil(per_side / 16.0))
        marks = rnd.choice(SPARKLES)
        column = ["".join(marks[(i + k) % len(marks)] for k in range(n)) for i in range(len(lines))]
        lines = side_by_side([column, lines, column[::-1]])
    return lines
