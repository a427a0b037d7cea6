"""Creatures assembled from parts: head outlines, eyes, mouths, tops, arms, props, feet.

Every series page has a family look (one head outline, one top, one body mark); its six members
vary eyes, mouth and props, and grow with their rarity: rarity 1 a small head on feet, rarity 2
adds arms, rarity 3 a prop, a wider head and a longer body. Angels add a halo and wings.
Everything is drawn from a seeded random source, so a run of the generator always gives the same
art.
"""

EYES = [("・", "・"), ("●", "●"), ("○", "○"), ("◎", "◎"), ("＾", "＾"), ("´", "｀"), ("＞", "＜"),
        ("＝", "＝"), ("◇", "◇"), ("≧", "≦"), ("ｏ", "ｏ"), ("⌒", "⌒"), ("ﾟ", "ﾟ"), ("■", "■"),
        ("－", "－"), ("▼", "▼"), ("×", "×"), ("∩", "∩"), ("◆", "◆"), ("¨", "¨")]
MOUTHS = ["ω", "▽", "△", "□", "ー", "ε", "∇", "皿", "口", "ρ", "３", "〜", "Д", "ⅴ", "∪", "ヮ", "д", "◇", "_", "人"]
TOPS = ["ψ", "〃", "∩　∩", "Ｙ", "＊", "♪", "☆", "○", "人", "｜", "⌒⌒", "彡", "≡", "Ω", "ゞ", "ｗｗ", "▲", "※",
        "ﾉﾉﾉ", "∧"]
ARMS = [("ヽ", "ノ"), ("⊂", "⊃"), ("ｏ", "ｏ"), ("＼", "／"), ("ｃ", "ɔ"), ("〆", "〆"), ("ﾉ", "ヽ"), ("つ", "と")]
FEET = [("し", "Ｊ"), ("∪", "∪"), ("ノ", "＼"), ("〃", "〃"), ("ｕ", "ｕ"), ("」", "「"), ("Ｌ", "Ｌ"), ("ｍ", "ｍ")]
MARKS = ["", "＊", "◎", "※", "♡", "☆", "≡", "∞", "○", "◇", "＋", "●", "▽", "Ω", "■", "♪"]
PROPS = ["†", "Ψ", "¶", "♪", "☆", "◎", "∮", "≡", "○", "♨", "☂", "※", "∞", "Ω", "◆", "卵"]
HEADS = ["round", "box", "ears", "drop", "cloud", "helmet", "tri", "ghost", "spiky", "pot", "fruit", "egg"]


class CreatureMaker:
    def __init__(self, layout):
        self.L = layout

    # --- small helpers ---
    def fill(self, px):
        return self.L.blank(px)

    def bar(self, ch, px):
        n = max(1, int(round(px / float(self.L.w(ch)))))
        return ch * n

    def face(self, eyes, mouth, gap):
        g = self.fill(gap)
        return g + eyes[0] + g + mouth + g + eyes[1] + g

    # --- heads: an outline around the face rows ---
    # kind: (rows above, left side, right side, rows below); "~" in a top or bottom row is
    # replaced by a bar as wide as the face.
    KINDS = {
        "round": (["{__}"], "（", "）", ["＼{__}／"]),
        "box": (["┏{━}┓"], "┃", "┃", ["┗{━}┛"]),
        "ears": (["ﾊ{ }ﾊ"], "（", "）", ["｀{ }´"]),
        "drop": (["人", "（ ）"], "（", "）", ["＼{__}／"]),
        "cloud": (["⌒{⌒}"], "（（", "））", ["⌒{⌒}"]),
        "helmet": (["{__}", "[{¯¯}]"], "[", "]", ["{¯¯}"]),
        "tri": (["／＼", "／ ＼"], "／", "＼", ["{¯¯}"]),
        "ghost": (["{__}", "／{ }＼"], "（", "）", ["{〜}"]),
        "spiky": (["{Ｗ}"], "＞", "＜", ["{Ｍ}"]),
        "pot": (["{__}"], "｜", "｜", ["｜{__}｜"]),
        "fruit": (["ゞ", "（ ）"], "（", "）", ["＼{__}／"]),
        "egg": (["__", "／{ }＼"], "｜", "｜", ["＼{__}／"]),
    }

    # Sides that are upright strokes stand under the corners of the outline, so the inside of
    # such a head takes the width of the outline's runs.
    STROKE_SIDES = {"┃", "｜"}

    def outline_row(self, pattern, fw, sides, cover=False):
        """"{c}" is a run of c as wide as the face; a lone " " is a blank of half the face. A run
        that must cover the face (between stroke sides) is rounded up, not to the nearest."""
        if "{" not in pattern:
            return pattern.replace(" ", self.fill(max(16, fw // 2)))
        pre, rest = pattern.split("{", 1)
        ch, post = rest.split("}", 1)
        if cover:
            width = fw + sides - self.L.w(pre) - self.L.w(post)
            run = self.fill(width) if ch == " " else ch * max(1, -(-width // self.L.w(ch)))
        else:
            width = fw + sides - self.L.w(pre) - self.L.w(post) - 8
            run = self.fill(width) if ch == " " else self.bar(ch, width)
        return pre + run + post

    def head(self, kind, face_rows, grow):
        tops, left, right, bottoms = self.KINDS[kind]
        fw = max(self.L.w(r) for r in face_rows)
        sides = self.L.w(left) + self.L.w(right)
        stroked = left in self.STROKE_SIDES
        outline = [self.outline_row(p, fw, sides, cover=stroked) for p in tops + bottoms]
        runs = [r for r, p in zip(outline, tops + bottoms) if "{" in p]
        inner = max(self.L.w(r) for r in runs) - sides if stroked and runs else fw
        W = self.fill(inner)
        rows = outline[:len(tops)]
        rows += [left + W + right] * (grow // 2)
        for r in face_rows:
            before = self.fill((inner - self.L.w(r)) / 2)
            rows.append(left + before + r + self.fill(inner - self.L.w(r) - self.L.w(before)) + right)
        rows += [left + W + right] * (grow - grow // 2)
        rows += outline[len(tops):]
        return rows

    def face_rows(self, rnd, eyes, mouth, rare):
        if rare <= 2:
            g = self.fill(4 * rare)
            return [g + eyes[0] + g + mouth + g + eyes[1] + g]
        gap = self.fill(24 + 8 * rare)
        rows = [eyes[0] + gap + eyes[1], mouth]
        if rnd.random() < 0.5:
            rows[-1] = "＊" + self.fill(16 + 4 * rare) + mouth + self.fill(16 + 4 * rare) + "＊"
        return rows

    # --- a whole creature ---
    def creature(self, rnd, look, rare, angel=False, prop=None):
        """look: the family look (head, top, mark, eyes palette); rare 1 to 3 (the rulers of
        rarity 4 stand in their own sets, rulers.py)."""
        eyes = rnd.choice(look["eyes"])
        mouth = rnd.choice(look["mouths"])
        faces = self.face_rows(rnd, eyes, mouth, rare)
        fw = max(self.L.w(r) for r in faces) + 16
        arms = rnd.choice(ARMS)
        feet = rnd.choice(FEET)
        mark = look["mark"] if rare >= 2 else ""
        prop = prop if prop is not None else rnd.choice(PROPS)
        rows = []
        if angel:
            rows.append(("", "（" + self.bar("¯¯", fw // 2) + "）", ""))
        if look["top"] and not angel:
            rows.append(("", look["top"], ""))
        head = self.head(look["head"], faces, rare - 1)
        wing_l = ["ヾ彡", "ﾐ彡", "ゞ"] if angel else []
        wing_r = ["ミﾉ", "ミ彡", "ゞ"] if angel else []
        for i, r in enumerate(head):
            j = i - (len(head) - 3)
            wl = wing_l[j] if 0 <= j < len(wing_l) else ""
            wr = wing_r[j] if 0 <= j < len(wing_r) else ""
            rows.append((wl, r, wr))
        bw = max(32, fw - 16 * (3 - min(rare, 3)))
        body_rows = rare - 1
        for i in range(body_rows):
            inner = self.fill(bw)
            if i == 0 and mark:
                inner = self.fill((bw - self.L.w(mark)) / 2) + mark + self.fill((bw - self.L.w(mark)) / 2)
            left, right = (arms if i == 0 else ("", ""))
            if rare >= 3 and i == 0:
                right += prop
            rows.append((left, "（" + inner + "）", right))
        if rare == 1:
            rows.append(("", feet[0] + self.fill(fw // 2) + feet[1], ""))
        else:
            rows.append(("", feet[0] + self.fill(bw // 2) + feet[1], ""))
        return self.L.render(rows)
