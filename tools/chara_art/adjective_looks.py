"""What the adjective of a chaos character's name looks like: marks drawn over, beside and under
its figure, so that a swirly mole and a prickly mole are told apart at a glance.

Each look is (row above, mark left, mark right, row below); a side mark stands beside the middle
rows of the figure. Several looks have two variants, picked by the character's random source.
"""

LOOKS = {
    "ぐるぐる": [("＠　＠　＠", "＠", "＠", "")],
    "ぬめぬめ": [("", "ﾟ", "ﾟ", "〜〜〜〜〜"), ("", "。", "。", "～～～～")],
    "ぴかぴか": [("＼　｜　／", "―", "―", ""), ("☆　☆", "☆", "☆", "")],
    "とげとげ": [("ＶＶＶＶＶ", "＞", "＜", "")],
    "もこもこ": [("（⌒⌒⌒）", "（", "）", "（⌒⌒⌒）")],
    "ふにゃふにゃ": [("", "〜", "〜", "ﾍﾆｬ…")],
    "ギザギザ": [("ＷＷＷＷ", "≦", "≧", "ＭＭＭＭ")],
    "まだら": [("", "●", "○", "・●・○・")],
    "さかさ": [("ﾟ↓↓ﾟ", "", "", "∩∩")],
    "ねじれ": [("∽∽∽", "ζ", "ξ", "")],
    "ぼろぼろ": [("", "＃", "＃", "ボロ…")],
    "きらきら": [("ﾟ☆｡・ﾟ★", "☆", "★", ""), ("・ﾟ★ﾟ・", "★", "☆", "")],
    "どろどろ": [("", "ι", "ι", "ドロ〜〜〜")],
    "ぷるぷる": [("ﾌﾟﾙﾙ", "(", ")", "")],
    "ざらざら": [("", "∴", "∵", "∴∵∴∵")],
    "くねくね": [("～～", "ζ", "ζ", "～～～"), ("ζζ", "∫", "∫", "〜∽〜∽")],
    "ばちばち": [("ﾊﾞﾁｯ", "≠", "≠", ""), ("ﾋﾞﾘﾘ", "※", "※", "")],
    "ふさふさ": [("ﾐ彡ﾐ彡", "ﾐ", "彡", "")],
    "ずんぐり": [("", "（", "）", "ドスン")],
    "ひょろひょろ": [("ヒョロ", "", "", "ﾉ　ﾉ")],
    "でこぼこ": [("∩∪∩∪∩", "", "", "∪∩∪∩∪")],
    "つぎはぎ": [("", "＋", "＋", "×－×－×")],
    "まっくろ": [("■■■", "■", "■", "")],
    "まっしろ": [("□□□", "□", "□", "")],
    "みどり": [("ｙ　ｙ", "♣", "♣", "ｗｗｗ")],
    "むらさき": [("∞", "◆", "◆", "")],
    "金色の": [("＄", "◎", "◎", "ｷﾗﾘ"), ("ﾟ＄ﾟ", "＄", "＄", "")],
    "銀色の": [("◇", "◇", "◇", "ｷﾞﾗﾘ")],
    "三つ目": [("（◎）", "", "", "ギョロ")],
    "一つ目": [("", "", "", "ギョロリ"), ("（●）", "", "", "")],
    "双頭": [("人人", "＜", "＞", "")],
    "逆立ち": [("ＪＬ", "", "", "∨∨")],
    "宙づり": [("┳", "", "", "ﾌﾞﾗｰﾝ")],
    "はらぺこ": [("ｸﾞｰ…", "", "", "__ﾉ"), ("ﾊﾗﾍﾟｺ", "", "", "")],
    "ねぼけ": [("ｚｚＺ", "", "", "ﾑﾆｬ…")],
    "おしゃべり": [("ﾍﾟﾗﾍﾟﾗ", "＜", "＞", "")],
    "なきむし": [("ｴｰﾝ", "ﾟ", "ﾟ", "〃〃")],
    "いじわる": [("ﾆﾔﾘ", "†", "", "")],
    "うっかり": [("？", "", "", "ｱﾚ？")],
    "びっくり": [("！！", "！", "！", "")],
    "まぼろしの": [("ﾟ・｡", "…", "…", "｡・ﾟ")],
    "うらがえし": [("", "≪", "≫", "ｸﾙﾘ")],
    "ごちゃまぜ": [("？！＃", "＆", "＃", "")],
    "なぞの": [("？？？", "？", "？", "")],
    "ちぐはぐ": [("", "◁", "▶", "")],
    "さまよう": [("", "", "→", "…　…")],
    "ほろよい": [("ﾋｯｸ", "♪", "", "")],
    "よこしま": [("≡≡≡", "≡", "≡", "")],
    "のびのび": [("↑", "←", "→", "↓")],
    "ちぢれ": [("ξξξ", "ξ", "ξ", "")],
}


# A title adds its own mark under the figure: a crowd, a follower's cry, a boss's badge.
TITLE_MARKS = {"ども": "ワラワラ", "の子分": "へい、親分！", "小僧": "ﾍﾍｯ", "の親分": "［親分］",
               "隊長": "★★★", "の番人": "見張り中"}


def title_of(name):
    """The title a chaos name ends with that has a mark, or None."""
    return next((t for t in TITLE_MARKS if name.endswith(t)), None)


def adjective_of(name):
    """The adjective a chaos name begins with, or None."""
    return next((a for a in sorted(LOOKS, key=len, reverse=True) if name.startswith(a)), None)


def dress(layout, side_by_side, rnd, lines, adjective, title=None):
    """The figure with its adjective's marks and its title's."""
    above, left, right, below = rnd.choice(LOOKS[adjective])
    if title:
        below = (below + "　" if below else "") + TITLE_MARKS[title]
    h = len(lines)
    # Side marks stand beside the middle rows, at most three of them (side_by_side aligns the
    # bottoms, so blank rows lift them).
    rows = min(3, max(1, h - 2))
    lift = [""] * ((h - rows) // 2)
    blocks = ([[left] * rows + lift] if left else []) + [lines] + ([[right] * rows + lift] if right else [])
    if len(blocks) > 1:
        lines = side_by_side(blocks)
    width = max(layout.w(line) for line in lines)
    centred = [layout.pad((width - layout.w(row)) / 2.0) + row for row in (above, below)]
    return ([centred[0]] if above else []) + lines + ([centred[1]] if below else [])
