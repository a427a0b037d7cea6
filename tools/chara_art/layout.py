"""Lays out text-art rows so that their columns line up in a proportional font.

An art is a list of rows; each row has a left part, a centre part and a right part. The centre
parts share one vertical axis, the left parts end where their centre starts and the right parts
follow it, so arms, wings and props hug the body whatever its width. Padding uses ideographic
spaces (16 px) and ASCII spaces (4 px), the two blanks of the font.
"""

FULL_SPACE = "\u3000"


class Layout:
    def __init__(self, metrics):
        self.m = metrics

    def w(self, text):
        return self.m.width(text)

    def pad(self, px):
        px = max(0, int(round(px / 4.0)) * 4)
        return FULL_SPACE * (px // 16) + " " * ((px % 16) // 4)

    def blank(self, px):
        """Blank text as wide as px (to the 4 px step)."""
        return self.pad(px)

    def cell(self, text, px):
        """text centred in a cell px wide (to 2 px), for the inside of a box of that width."""
        before = self.pad((px - self.w(text)) / 2.0)
        return before + text + self.pad(px - self.w(text) - self.w(before))

    def bays(self, parts, px, side="┃"):
        """Parts centred in bays px wide between sides, each side within 2 px of its column."""
        line = side
        for k, part in enumerate(parts):
            line += self.pad((px - self.w(part)) / 2.0) + part
            line += self.pad((k + 1) * (px + self.w(side)) - self.w(line)) + side
        return line

    def render(self, rows, flush_right=False):
        """rows: list of (left, centre, right) or plain strings, centred on the axis or, with
        flush_right, ending on it (as a block standing right of something). Returns the lines."""
        def plain(r):
            return (r, "", "") if flush_right else ("", r, "")
        norm = [plain(r) if isinstance(r, str) else (r[0], r[1], r[2]) for r in rows]
        # Rows given as ("", c, "") centre on the axis; the axis sits where the widest half fits.
        axis = max(self.w(l) + self.w(c) / 2.0 for l, c, _ in norm) if norm else 0
        lines = []
        for l, c, r in norm:
            start = axis - self.w(c) / 2.0 - self.w(l)
            line = (self.pad(start) + l + c + r).rstrip()
            lines.append(line)
        # Drop blank rows at the ends; keep inner blank rows (they are part of the drawing).
        while lines and not lines[0].strip():
            lines.pop(0)
        while lines and not lines[-1].strip():
            lines.pop()
        # Strip the common indent so the art starts at its left edge.
        indent = min(self.w(self.lead(l)) for l in lines if l.strip())
        return [self.pad(self.w(self.lead(l)) - indent) + l.lstrip(" " + FULL_SPACE) if l.strip() else "" for l in lines]

    @staticmethod
    def lead(line):
        return line[: len(line) - len(line.lstrip(" " + FULL_SPACE))]

    def size(self, lines, line_step):
        return max((self.w(l) for l in lines), default=0), len(lines) * line_step
