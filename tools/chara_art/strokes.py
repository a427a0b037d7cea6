"""Where the upright strokes of an art stand, and nudging rows so that they meet.

A box-drawing sign's stroke stands in the middle of its advance, and so does the fullwidth bar's.
A stroke with an arm down meets a stroke with an arm up in the next row when the two stand within
2 px; farther than half the wider sign and 2 px more they are not meant to meet at all (two
fullwidth bars side by side stand 8 px apart, two box signs 16).
"""
from layout import FULL_SPACE

UP = set("┃┗┛┣┫┻╋｜")
DOWN = set("┃┏┓┣┫┳╋｜")
STROKE_SLACK = 2
SHIFTS = (0, -4, 4, -8, 8, -12, 12)


def stroke_places(line, metrics):
    """(sign, middle of its advance, advance) in px of every upright stroke of a line."""
    out, x = [], 0
    for ch in line:
        w = metrics.char_px(ch)
        if ch in UP or ch in DOWN:
            out.append((ch, x + w / 2.0, w))
        x += w
    return out


def _offs(upper, lower, shift=0):
    """Distances of the strokes of two rows to their nearest partners, lower row moved by shift."""
    offs = []
    for here, there, arms_here, arms_there, move in ((upper, lower, DOWN, UP, -shift),
                                                     (lower, upper, UP, DOWN, shift)):
        for ch, x, w in here:
            if ch in arms_here:
                near = [(abs(x + move - x2), max(w, w2) / 2.0 + STROKE_SLACK)
                        for ch2, x2, w2 in there if ch2 in arms_there]
                off, reach = min(near, default=(None, 0))
                if off is not None and off <= reach:
                    offs.append((ch, off))
    return offs


def misaligned_strokes(lines, metrics):
    """(row, sign, px off) of every stroke whose nearest partner in the next or previous row
    stands more than the slack away, yet near enough to be meant."""
    places = [stroke_places(line, metrics) for line in lines]
    return [(r, ch, off) for r in range(len(lines) - 1)
            for ch, off in _offs(places[r], places[r + 1]) if off > STROKE_SLACK]


def _lead_px(line, metrics):
    return metrics.width(line[: len(line) - len(line.lstrip(" " + FULL_SPACE))])


def snap_rows(lines, layout):
    """Moves each row by whole blanks, top to bottom, where that makes all its strokes meet the
    row above (a row off as a whole, as centring to the 4 px blanks leaves it). Returns the new
    lines."""
    m = layout.m
    lines = list(lines)
    for r in range(1, len(lines)):
        above, here = stroke_places(lines[r - 1], m), stroke_places(lines[r], m)
        lead = _lead_px(lines[r], m)

        def cost(shift):
            return sum(off for _, off in _offs(above, here, shift) if off > STROKE_SLACK)

        best = min((s for s in SHIFTS if lead + s >= 0), key=lambda s: (cost(s), abs(s)))
        if best and cost(best) == 0 < cost(0):
            lines[r] = layout.pad(lead + best) + lines[r].lstrip(" " + FULL_SPACE)
    return lines
