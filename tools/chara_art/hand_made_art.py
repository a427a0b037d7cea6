"""Hand-drawn art for the characters that must look their part: tanks, robots, angels, model
kits, gods and a few single characters other screens borrow (the shrine, the bird, the weapon
pictures, the skill icons, the airship). Each drawing takes a seeded random source for its small
variations (faces, marks, insignia), so that no two characters of a kind share their art.
"""
from creatures import EYES, MOUTHS
from gods import GOD_ROWS


def face(rnd, gap=" "):
    e = rnd.choice(EYES)
    return e[0] + gap + rnd.choice(MOUTHS) + gap + e[1]


class SpecialArt:
    def __init__(self, layout, maker):
        self.L = layout
        self.cm = maker

    def fill(self, px):
        return self.L.blank(px)

    def side_by_side(self, arts, gap=8):
        """Joins arts left to right, bottoms aligned. The blanks before a block come in 4 px
        steps; of the two steps around its place, each row takes the one nearer to where the
        block stood in the row above, so that its columns stay within 2 px from row to row."""
        h = max(len(a) for a in arts)
        arts = [[""] * (h - len(a)) + a for a in arts]
        widths = [max(self.L.w(l) for l in a) for a in arts]
        stood = [None] * len(arts)
        out = []
        for i in range(h):
            line, x = "", 0
            for k, (a, w) in enumerate(zip(arts, widths)):
                at = self.L.w(line)
                low = at + max(0, (x - at) // 4 * 4)
                steps = [low, low + 4] if low < x else [low]
                target = x if stood[k] is None else stood[k]
                start = min(steps, key=lambda s: (abs(s - target), abs(s - x)))
                line += self.L.pad(start - at) + a[i]
                if a[i].strip():
                    stood[k] = start
                x += w + gap
            out.append(line.rstrip())
        return out

    def tank(self, rnd, rare):
        f = face(rnd)
        mark = rnd.choice(["★", "◎", "＊", "♪", "Ω", "◆", "☆"])
        barrel = rnd.choice(["＝＝＝", "━━━", "≡≡≡", "－－－"]) * (2 if rare >= 4 else 1)
        wheels = rnd.choice(["◎", "○", "●", "◇"])
        rows = []
        if rare >= 4:
            rows += [("", "｜", ""), ("", "［" + mark + "］", "")]
        rows += [("", "________", ""),
                 (barrel + "［", " " + f + " ", "］"),
                 ("", "__／¯¯¯¯¯¯¯¯¯¯¯¯¯¯＼__", ""),
                 ("", "｜　" + mark + "　　　　　　" + mark + "　｜", "")]
        if rare >= 3:
            rows.append(("", "｜＝＝＝＝＝＝＝＝＝＝｜", ""))
        rows += [("", "（" + wheels * (8 if rare >= 3 else 6) + "）", ""),
                 ("", "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯", "")]
        if rare >= 4:
            rows.append(("", "ﾟ・｡ ブロロロ… ｡・ﾟ", ""))
        return self.L.render(rows)

    def robot(self, rnd, rare):
        e = rnd.choice(["◎", "●", "■", "◇", "○"])
        ant = rnd.choice(["Ｙ", "◎", "∧", "Ψ", "｜"])
        chest = rnd.choice(["Ω", "■", "◎", "☆", "※", "◆"])
        grill = rnd.choice(["≡≡≡", "＝＝＝", "ΞΞΞ", "∵∵∵", "◇◇◇"])
        hand_l, hand_r = rnd.choice([("[Ξ]", "[Ξ]"), ("（Ｃ", "Ｄ）"), ("◎≡", "≡◎"), ("Ψ", "†")])
        belly = rnd.choice(["＝＝＝＝", "[■■]", "◎◎◎", "ｏｏｏｏ"])
        head, body = self.L.w("━━━"), self.L.w("━━━━━")
        rows = [("", ant, ""),
                ("", "┏━┻━┓" if ant == "｜" else "┏━━━┓", ""),
                ("", "┃" + self.L.cell("[" + e + "‐" + e + "]", head) + "┃", ""),
                ("", "┃" + self.L.cell(grill, head) + "┃", ""),
                ("", "┗━┳━┛", ""),
                ("┏━", "┏━━━━━┓", "━┓"),
                ("┃　", "┃" + self.L.cell(chest, body) + "┃", "　┃"),
                (hand_l, "┃" + self.L.cell(belly, body) + "┃", hand_r),
                ("", "┗━┳━┳━┛", ""),
                ("", "┃　┃", "")]
        rows += rnd.choice([[("", "┏┻━┻┓", "")], [("", "┻　┻", ""), ("", "（◎◎◎◎）", "")]])
        if rare >= 4:
            rows.insert(0, ("", rnd.choice(["＼　　　ピピッ　　　／", "ｳｨｨﾝ　ｶﾞｼｬﾝ", "ﾟ　ＷＡＲＮＩＮＧ　ﾟ"]), ""))
            rows.append(("", rnd.choice(["≡≡≡≡≡≡≡≡", "[____________]", "◇◆◇◆◇◆"]), ""))
        return self.L.render(rows)

    def angel(self, rnd, rare, fallen=False):
        look = {"head": rnd.choice(["round", "egg", "drop", "fruit"]), "top": "",
                "mark": "†" if fallen else rnd.choice(["♡", "☆", "＋"]),
                "eyes": EYES[:12], "mouths": MOUTHS[:8]}
        body = self.cm.creature(rnd, look, min(rare, 3), angel=True,
                                prop="Ψ" if fallen else rnd.choice(["☆", "♪", "∮"]))
        if fallen:
            body = [l.replace("（¯¯", "（ ¯¯", 1).replace("ヾ彡", "ﾍ/ヽ").replace("ミﾉ", "ﾉヽ/")
                    .replace("ﾐ彡", "＜ヽ").replace("ミ彡", "ﾉ＞") for l in body]
            body.insert(0, self.L.pad(self.L.w(body[0]) // 2) + "Ψ　Ψ")
        return body

    def model_kit(self, rnd, subject, rare):
        """A model kit: parts still on their runner beside the built model."""
        parts = rnd.sample(["＜＞", "[]", "◎", "∩", "⊿", "△", "○", "□", "◇", "≡"], 4)
        bay = self.L.w("━━━")
        runner = ["┏━━━┳━━━┓",
                  self.L.bays(parts[0:2], bay),
                  "┣━━━╋━━━┫",
                  self.L.bays(parts[2:4], bay),
                  "┗━━━┻━━━┛"]
        if rare >= 4:
            runner = ["　　ﾆｯﾊﾟｰ"] + runner + ["　 [接着剤]"]
        built = subject(rnd)
        return self.side_by_side([runner, built], gap=16)

    # Subjects of the model kits: small drawings of what the kit builds.
    def kit_robot(self, rnd):
        return self.L.render(["Ｙ", "[" + rnd.choice(["◎", "●"]) + "‐" + rnd.choice(["◎", "●"]) + "]",
                              ("[Ξ", "┣━┫", "Ξ]"), "┃　┃", "┻　┻"])

    def kit_car(self, rnd):
        return self.L.render(["______", "／" + face(rnd) + "＼__", "｜____________｜", "◎　　　◎"])

    def kit_plane(self, rnd):
        return self.L.render(["｜", "＝＝＝" + "（" + face(rnd) + "）" + "＝＝＝", "｜", "┻"])

    def kit_castle(self, rnd):
        return self.L.render(["∧", "／¯¯＼", "[" + face(rnd) + "]", "／______＼", "｜□　□｜"])

    def kit_ship(self, rnd):
        return self.L.render(["｜＞", "｜", "____｜____", "＼ " + face(rnd) + " ／", "〜〜〜〜〜"])

    def kit_hero(self, rnd):
        return self.L.render(["Ｖ", "（" + face(rnd) + "）", ("ｏ", "（＃）", "†"), "｜｜"])

    def god(self, rnd, name, motif):
        """A god as itself (gods.py) over a plaque with its name."""
        F = face(rnd, self.fill(12))
        plaque = self.L.w("━" * 10)
        rows = [row.replace("{F}", F) for row in GOD_ROWS[name]]
        rows += ["┏" + "━" * 10 + "┓",
                 "┃" + self.L.cell(motif + "　" + name + "　" + motif, plaque) + "┃",
                 "┗" + "━" * 10 + "┛"]
        return self.L.render(rows)

    def shrine(self, rnd):
        hall = self.L.w("━" * 5)
        return self.L.render(["┳━━━━━┳", "━╋━━━━━╋━"]
                             + [self.L.bays([inside], hall) for inside in ("／¯¯＼", "[" + face(rnd) + "]", "｜□｜")]
                             + ["┻¯¯¯¯¯¯¯¯¯¯┻"])

    def bird(self, rnd):
        return self.L.render([("", "__", ""), ("", "（ ・＞", ""), ("ﾐ彡", "（　　）", "ﾉ"), ("", "〃 〃", "")])

    def airship(self, rnd):
        return self.L.render(["________________", "（　　" + face(rnd, self.fill(8)) + "　　）＝3",
                              "¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯¯", "｜　　　　｜", "＼______／"])

    def holding(self, rnd, look, rare, weapon):
        """A creature with a weapon in its right hand."""
        return self.cm.creature(rnd, look, rare, prop=weapon)
