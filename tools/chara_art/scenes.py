"""Scenes for the strongest member of every family (rarity 4): the creature stands in a small
hand-drawn set that says where it rules — a crown and sceptre, waves and a trident, a plate and
cutlery, gears, flames, snow, a magic circle, a ring, a stage. Each scene has a few variants of
its marks, picked by the character's seeded random source.

A scene is: rows above the creature (centred on it), a prop block on each side (bottoms on the
creature's feet) and ground rows below, whose "{x}" runs stretch to the width of the whole set.
"""

SCENES = {
    "royal": {"top": [["＊　　☆　　＊", "∧∧∧∧∧", "［◆◇◆］"], ["ﾟ　★　ﾟ", "∧∧∧", "［◎◎◎］"]],
              "left": [["◎", "｜", "｜", "｜", "｜"], ["◇", "╋", "｜", "｜", "｜"]],
              "right": [["＋", "（◎）", "", ""], ["", "／", "／｜", "｜｜"]],
              "ground": [["┏{━}┓", "┃{◆}┃", "┻{¯¯}┻"], ["__{__}__", "｜{＊}｜"]]},
    "sea": {"top": [["ﾟ｡ ○", "。ﾟ　ｏ"], ["○　ﾟ", "ｏ　。"]],
            "left": [["Ψ", "｜", "｜", "｜", "｜"], ["ﾟ", "○", "ｏ"]],
            "right": [["○", "ﾟ", "ｏ"], ["≡＜゜）））彡", "", ""]],
            "ground": [["～{～}～", "ﾟ｡{〜}｡ﾟ"], ["{～}", "{〜}", "{__}"]]},
    "sky": {"top": [["（⌒⌒⌒）", "（⌒⌒）"], ["☀", "（⌒⌒）　（⌒）"]],
            "left": [["（⌒）", "", ""], ["ﾐ彡", "", ""]],
            "right": [["☀", "", ""], ["（⌒⌒）", "", ""]],
            "ground": [["（{⌒}）", "{～}"], ["（（{⌒}））"]]},
    "nature": {"top": [["ﾟ・☆・ﾟ"], ["＊　ﾟ　＊"]],
               "left": [["∧", "／＼", "／　＼", "¯¯｜¯¯"], ["ｙ", "＊", "｜"]],
               "right": [["＊", "｜", "ｙ"], ["∧", "／＼", "／　＼", "¯¯｜¯¯"]],
               "ground": [["ｗ{ｗ}ｗ", "{¯¯}"], ["ﾉﾉ{ｗ}ヽヽ"]]},
    "food": {"top": [["∫　∫　∫", "∬"], ["ﾟ∫ﾟ∫ﾟ"]],
             "left": [["Ψ", "｜", "｜", "｜"], ["∩", "｜", "｜"]],
             "right": [["｜", "｜", "┃", "┃"], ["◎", "｜", "｜"]],
             "ground": [["＼{__}／", "{¯¯}"], ["（{__}）", "＼{__}／"]]},
    "machine": {"top": [["ｶﾞｼｬﾝ", "┳┳┳"], ["ﾋﾟﾋﾟｯ", "Ｙ"]],
                "left": [["◎", "┃", "┃"], ["┏┓", "┃┃", "┃┃"]],
                "right": [["◎", "┃", "┃"], ["＝＝", "｜｜", "｜｜"]],
                "ground": [["┻{━}┻", "{≡}"], ["[{＝}]", "◎{　}◎"]]},
    "spooky": {"top": [["ﾍ/＼ﾍ　　ﾍ/＼ﾍ", "〜〜 ★ 〜〜"], ["ヒュードロロ", "〜　〜　〜"]],
               "left": [["__", "｜十｜", "｜　｜"], ["ι", "｜｜", "｜｜"]],
               "right": [["ι", "｜｜", "｜｜"], ["__", "｜十｜", "｜　｜"]],
               "ground": [["〜{〜}〜", "ﾟ{・}ﾟ"], ["{¯¯}", "ﾍ/＼ﾍ{　}ﾍ/＼ﾍ"]]},
    "fire": {"top": [["从从从", "ﾒﾗﾒﾗ"], ["从　从", "ｺﾞｺﾞｺﾞ"]],
             "left": [["从", "炎", "从"], ["炎", "从"]],
             "right": [["从", "炎", "从"], ["炎", "从"]],
             "ground": [["从{从}从", "▲{▲}▲"], ["{炎}", "{¯¯}"]]},
    "snow": {"top": [["＊　＊　＊", "＊　＊"], ["ﾟ＊ﾟ＊ﾟ"]],
             "left": [["＊", "∧", "／＊＼", "¯¯｜¯¯"], ["（・）", "（　）"]],
             "right": [["＊", "ﾟ", "＊"], ["∧", "／＊＼", "¯¯｜¯¯"]],
             "ground": [["{▽}", "{__}"], ["＊{__}＊", "{¯¯}"]]},
    "magic": {"top": [["☆彡　　ミ☆", "ﾟ・*:.｡"], ["ﾟ★ﾟ", "・ﾟ☆ﾟ・"]],
              "left": [["☆", "｜", "｜", "｜", "｜"], ["◇", "｜", "｜", "｜"]],
              "right": [["ﾟ", "・", "☆"], ["∮", "ﾟ"]],
              "ground": [["≪{∞}≫", "{ﾟ・}"], ["（{◎}）", "{～}"]]},
    "fight": {"top": [["＼ ＷＩＮ！ ／"], ["ﾄﾞﾝｯ！", "＼　｜　／"]],
              "left": [["ｏ彡", "", ""], ["≡ｏ", "", ""]],
              "right": [["ミｏ", "", ""], ["ｏ≡", "", ""]],
              "ground": [["╋{━}╋", "┃{≡}┃", "┻{━}┻"], ["＝{＝}＝", "{¯¯}"]]},
    "music": {"top": [["♪　♪　♪", "～ ♪ ～"], ["♪～♪", "ﾟ♭ﾟ"]],
              "left": [["♪", "｜", "｜"], ["∮", "｜"]],
              "right": [["♭", "♪"], ["♪", "｜", "｜"]],
              "ground": [["┏{━}┓", "┗{━}┛"], ["～{♪}～"]]},
}

# The scene of every series family, in page order.
FAMILY_SCENES = [
    "royal", "royal", "food", "spooky", "nature", "fight", "fight", "sky", "food", "sea",
    "nature", "nature", "magic", "machine", "nature", "snow", "machine", "music", "machine", "sky",
    "royal", "food", "machine", "magic", "sea", "food", "music", "fire", "sky", "food",
    "magic", "spooky", "machine", "music", "food", "fight", "sky", "snow", "magic", "fire",
    "sky", "food", "machine", "spooky", "royal", "machine", "fire", "sea", "fight", "machine",
    "fire", "magic", "fire", "sky",
]

# The scene of a chaos ruler by the title of its name.
TITLE_SCENES = [("大王", "royal"), ("皇帝", "royal"), ("魔王", "spooky"), ("将軍", "fight"),
                ("の化身", "magic"), ("大明神", "magic")]


def chaos_scene(name):
    for word, scene in TITLE_SCENES:
        if name.endswith(word):
            return scene
    return "magic"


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

    def scene(self, rnd, core, name, side_by_side):
        s = SCENES[name]
        top = self.L.render(rnd.choice(s["top"]))
        left = self.L.render(rnd.choice(s["left"]))
        right = self.L.render(rnd.choice(s["right"]), flush_right=True)
        ground = rnd.choice(s["ground"])
        wl, wc = self.width(left), self.width(core)
        middle = side_by_side([left, core, right], gap=8)
        wm = self.width(middle)
        centre = wl + 8 + wc / 2.0
        base = self.L.render([self.widen(g, wm + 16) for g in ground])
        return self.place([(top, centre - self.width(top) / 2.0), (middle, 0),
                           (base, wm / 2.0 - self.width(base) / 2.0)])
