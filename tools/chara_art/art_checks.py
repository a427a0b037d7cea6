"""Checks the generator runs over the finished book before it writes a file. Each check returns
the faults it found, one line each, naming the frames; the generator stops on any of them.

- signs: no sign the book's renderer draws too faint at 16 px (a hairline it leaves blank or
  grey) and none that reads as a missing glyph;
- strokes: the arms of box-drawing signs and the upright sides of a drawing meet their partner in
  the next row within 2 px (a box glyph's stroke stands in the middle of its advance);
- likeness: no two arts alike to 85 % or more, measured as 2 * LCS / (|a| + |b|) over their
  characters with the blanks left out;
- boxes: a closed box has its sides under its corners on every row and holds more than blanks;
- sizes: the strongest characters are drawn big (rarity 4 at least 12 rows and 200 px wide, the
  gods at least 16 rows);
- flavour: every flavour text is its own.
"""
from strokes import misaligned_strokes

# Signs that leave no solid pixel at 16 px: the macrons and the fullwidth low line fall between
# pixel rows, the light vertical between columns (which also leaves the light corners and joints
# with only their level arm). The half-width ro reads as the box of a missing glyph. The drawings
# use the stand-ins of the same advance: "¯¯", "__" and the heavy box set.
FAINT_SIGNS = set("￣‾＿─│┌┐└┘┬┴├┤┼ﾛ")

LIKENESS_LIMIT = 0.85
BLANKS = {" ", "\u3000"}


def _frames(fault_frames):
    return ", ".join(str(f) for f in sorted(fault_frames))


def check_signs(arts):
    found = {}
    for f, lines in arts.items():
        for ch in set("".join(lines)) & set(FAINT_SIGNS):
            found.setdefault(ch, []).append(f)
    return ["sign %s (U+%04X) does not show at 16 px in frames %s" % (ch, ord(ch), _frames(fs))
            for ch, fs in sorted(found.items())]


def check_strokes(arts, metrics):
    out = []
    for f in sorted(arts):
        faults = misaligned_strokes(arts[f], metrics)
        if faults:
            row, ch, off = faults[0]
            out.append("frame %d: %d strokes off their partner, first %s in row %d by %.1f px"
                       % (f, len(faults), ch, row + 1, off))
    return out


def squeeze(lines):
    return "".join(ch for ch in "\n".join(lines) if ch not in BLANKS)


def lcs_length(a, b):
    if len(a) < len(b):
        a, b = b, a
    prev = [0] * (len(b) + 1)
    for ca in a:
        cur = [0]
        for j, cb in enumerate(b):
            cur.append(prev[j] + 1 if ca == cb else max(prev[j + 1], cur[j]))
        prev = cur
    return prev[-1]


def likeness(a, b):
    return 2.0 * lcs_length(a, b) / (len(a) + len(b)) if a or b else 1.0


def _counts(s):
    c = {}
    for ch in s:
        c[ch] = c.get(ch, 0) + 1
    return c


def _reaches(a, ca, b, cb, limit):
    """Whether two squeezed arts are alike to the limit or more. The LCS is at most the shorter
    length and at most the characters the two share, so most pairs are settled by those bounds."""
    n, m = len(a), len(b)
    if 2.0 * min(n, m) / (n + m) < limit:
        return False
    shared = sum(min(k, cb.get(ch, 0)) for ch, k in ca.items())
    return 2.0 * shared / (n + m) >= limit and likeness(a, b) >= limit


class LikenessPool:
    """Arts drawn so far, to tell whether a new one is too like any of them."""

    def __init__(self, limit=LIKENESS_LIMIT):
        self.limit = limit
        self.arts = []

    def twin_of(self, lines):
        """The first frame already in the pool the art is too like, or None."""
        a = squeeze(lines)
        ca = _counts(a)
        return next((f for f, b, cb in self.arts if _reaches(a, ca, b, cb, self.limit)), None)

    def add(self, frame, lines):
        a = squeeze(lines)
        self.arts.append((frame, a, _counts(a)))


def alike_pairs(arts, limit=LIKENESS_LIMIT):
    """Pairs (likeness, frame, frame) at the limit or above."""
    flat = {f: squeeze(lines) for f, lines in arts.items()}
    counts = {f: _counts(s) for f, s in flat.items()}
    order = sorted(flat, key=lambda f: len(flat[f]))
    out = []
    for i, f in enumerate(order):
        for g in order[i + 1:]:
            if 2.0 * len(flat[f]) / (len(flat[f]) + len(flat[g])) < limit:
                break
            if _reaches(flat[f], counts[f], flat[g], counts[g], limit):
                out.append((likeness(flat[f], flat[g]), min(f, g), max(f, g)))
    return sorted(out, reverse=True)


def check_likeness(arts):
    pairs = alike_pairs(arts)
    return ["frames %d and %d are %.0f %% alike" % (f, g, 100 * s) for s, f, g in pairs]


def _cells(line, metrics):
    """(sign, left px, right px) of every sign of a line."""
    out, x = [], 0
    for ch in line:
        w = metrics.char_px(ch)
        out.append((ch, x, x + w))
        x += w
    return out


BOX_TOPS = {"┏": "┓", "╋": "╋"}
SIDES = set("┃┣┫╋")


def boxes(lines, metrics):
    """(top row, left px, right px, bottom row) of every closed box: a ┏ and the ┓ after it (or a
    ring's ╋ and ╋), down to the ┗, ┻ or ╋ under the first."""
    rows = [_cells(line, metrics) for line in lines]
    out = []
    for r, cells in enumerate(rows):
        for ch, left, _ in cells:
            if ch not in BOX_TOPS:
                continue
            right = next((x for c, x, _ in cells if c == BOX_TOPS[ch] and x > left), None)
            if right is None or right - left < 32:  # a pillar, with no room inside
                continue
            bottom = next((b for b in range(r + 1, len(rows))
                           if any(c in "┗┻╋" and abs(x - left) <= 2 for c, x, _ in rows[b])), None)
            if bottom is not None:
                out.append((r, left, right, bottom))
    return out


def box_faults(lines, metrics):
    """What is wrong with the boxes of an art: one that holds only blanks, a side row whose
    upright strokes do not stand under both corners."""
    rows = [_cells(line, metrics) for line in lines]
    faults = []
    for top, left, right, bottom in boxes(lines, metrics):
        inside = ""
        for r in range(top + 1, bottom):
            sides = [x for c, x, _ in rows[r] if c in SIDES]
            if not any(abs(x - left) <= 2 for x in sides) or not any(abs(x - right) <= 2 for x in sides):
                faults.append("the side in row %d does not stand under the box's corners" % (r + 1))
            inside += "".join(c for c, x0, x1 in rows[r] if x0 >= left + 8 and x1 <= right + 8 and c not in SIDES)
        if bottom > top + 1 and not inside.strip(" \u3000"):
            faults.append("the box begun in row %d holds only blanks" % (top + 1))
    return faults


def check_boxes(arts, metrics):
    return ["frame %d: %s" % (f, box_faults(arts[f], metrics)[0]) for f in sorted(arts) if box_faults(arts[f], metrics)]


def check_sizes(records, arts, metrics):
    out = []
    for rec in records:
        lines = arts[rec["frame"]]
        rows, width = len(lines), max(metrics.width(line) for line in lines)
        if rec.get("god") and rows < 16:
            out.append("frame %d (a god) has %d rows, fewer than 16" % (rec["frame"], rows))
        elif rec["rare"] == 4 and (rows < 12 or width < 200):
            out.append("frame %d (rarity 4) is %d rows and %d px wide, under 12 rows and 200 px"
                       % (rec["frame"], rows, width))
    return out


def check_flavour(records):
    seen = {}
    for rec in records:
        seen.setdefault(rec["msg"], []).append(rec["frame"])
    return ["flavour text %r is shared by frames %s" % (msg, _frames(fs))
            for msg, fs in seen.items() if len(fs) > 1]
