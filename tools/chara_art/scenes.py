"""Lays a ruler's set around its body: rows above the body (centred on it), a prop block on each
side (bottoms on the body's feet) and ground rows below, whose "{x}" runs stretch to the width
of the whole set. Each part of a set is a list of variants, picked by the character's seeded
random source.
"""


class SceneMaker:
    def __init__(self, layout):
        self.L = layout

    def widen(self, pattern, width):
        """"{c}" becomes a run of c so that the row is about width px wide."""
        if "{" not in pattern:
            return pattern
        pre, rest = pattern.split("{", 1)
        ch, post = rest.split("}", 1)
        room = max(self.L.w(ch), width - self.L.w(pre) - self.L.w(post))
        return pre + ch * max(1, int(round(room / float(self.L.w(ch))))) + post

    def place(self, blocks):
        """blocks: (lines, left x in px). Joins them top to bottom, each keeping its own columns."""
        x0 = min(x for _, x in blocks)
        out = []
        for lines, x in blocks:
            pad = self.L.pad(x - x0)
            out += [pad + line if line.strip() else "" for line in lines]
        return self.strip(out)

    def strip(self, lines):
        lead = [self.L.w(self.L.lead(line)) for line in lines if line.strip()]
        indent = min(lead) if lead else 0
        return [self.L.pad(self.L.w(self.L.lead(line)) - indent) + line.lstrip(" \u3000") if line.strip() else ""
                for line in lines]

    def width(self, lines):
        return max((self.L.w(line) for line in lines), default=0)

    def compose(self, rnd, core, s, side_by_side, min_width=0):
        """core in the set s: its top, left, right and ground, each a list of variants. The
        ground spans the set, and min_width at least."""
        top = self.L.render(rnd.choice(s["top"]))
        left = self.L.render(rnd.choice(s["left"]))
        right = self.L.render(rnd.choice(s["right"]), flush_right=True)
        ground = rnd.choice(s["ground"])
        wl, wc = self.width(left), self.width(core)
        middle = side_by_side([left, core, right], gap=8)
        wm = self.width(middle)
        centre = wl + 8 + wc / 2.0
        base = self.L.render([self.widen(g, max(wm + 16, min_width)) for g in ground])
        return self.place([(top, centre - self.width(top) / 2.0), (middle, 0),
                           (base, wm / 2.0 - self.width(base) / 2.0)])
