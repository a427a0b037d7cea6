#!/usr/bin/env python3
"""Writes the character table and its text art: characters/data/zukan.json and
characters/data/chara_art.json. The output is checked in and reviewed; run this again only to
change the characters (the result is the same on every run).

    tools/chara_art/make_characters.py [--out characters/data]
"""
import argparse
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_checks  # noqa: E402
from adjective_looks import adjective_of, dress, title_of  # noqa: E402
from chaos import chaos_pages  # noqa: E402
from creatures import EYES, HEADS, MARKS, MOUTHS, PROPS, TOPS, CreatureMaker  # noqa: E402
from font_metrics import FontMetrics, find_font  # noqa: E402
from layout import Layout  # noqa: E402
from scenes import SceneMaker  # noqa: E402
from rulers import RulerArt  # noqa: E402
from grand_bodies import body_of  # noqa: E402
from hand_made_art import SpecialArt  # noqa: E402
from strokes import snap_rows  # noqa: E402
from subjects import subject_of, subject_rows  # noqa: E402
from themes import series_pages  # noqa: E402
from things import thing_of  # noqa: E402

FONT_PX = 16
LINE_PX = 18
BOX_W, BOX_H = 255, 300
UNUSED = {65, 75, 87, 88, 91, *range(104, 110), 116, 120, 144, 148, 151, 212, 213, 215, 222,
          250, 251, 252, 253, 255, 368, 670, 688}
SLOT_RARE = [1, 1, 1, 2, 3, 4]
ATTEMPTS = 12


def frame_plan():
    """Art frames of every static page, slot by slot."""
    pool = [f for f in range(1, 368) if f not in UNUSED]
    pages = [pool[6 * p:6 * p + 6] for p in range(57)]
    # The gacha's angels are drawn on the angel page; its frames change places with theirs.
    angel_frames = [160, 161, 162, 163, 164, 165]
    moved = pages[55]
    pages[23][5], pages[24][0:5] = moved[0], moved[1:6]
    pages[55] = angel_frames
    # The gacha's tank and robot are the factory page's tank and guard.
    pages[18][4:6], pages[31][4:6] = pages[31][4:6], pages[18][4:6]
    # The dojo's strongest is its tank; the skill icons 34 to 36 keep their slots 3 to 5.
    pages[5] = [31, 32, 34, 35, 36, 33]
    chaos = [f for f in range(369, 719) if f not in UNUSED]
    pages += [chaos[6 * p:6 * p + 6] for p in range(58)]
    return pages


def family_look(rnd, head, top):
    return {"head": head, "top": top, "mark": rnd.choice(MARKS[1:]),
            "eyes": rnd.sample(EYES, 10), "mouths": rnd.sample(MOUTHS, 10)}


class ArtBook:
    def __init__(self):
        self.L = Layout(FontMetrics(find_font(), FONT_PX))
        self.cm = CreatureMaker(self.L)
        self.sp = SpecialArt(self.L, self.cm)
        self.scenes = SceneMaker(self.L)
        self.rulers = RulerArt(self.L, self.scenes, self.sp.side_by_side, self.sp.model_kit)
        self.pool = art_checks.LikenessPool()
        self.seen = set()
        self.made_up = []  # (frame, name) of the characters drawn as creatures of no kind

    def unique(self, make, frame):
        """Draws until the art is not too like any art drawn before; when no draw gets there,
        the book's check names the frame."""
        first = None
        for attempt in range(ATTEMPTS):
            art = snap_rows(make(random.Random(frame * 7919 + attempt)), self.L)
            if "\n".join(art) in self.seen:
                continue
            first = first or art
            if self.pool.twin_of(art) is None:
                break
        else:
            art = first
        if art is None:
            raise RuntimeError("no distinct art for frame %d" % frame)
        self.seen.add("\n".join(art))
        self.pool.add(frame, art)
        return art

    def size(self, art):
        return max(self.L.w(line) for line in art), len(art) * LINE_PX


SKILL_PROPS = {34: "ρ≡", 35: "†／／", 37: "●●", 40: "＄◎"}
WEAPONS = {15: "ﾆコ＝＞", 67: "￢＝＝━━", 424: "┳ﾆﾆ━≡・・・"}
KITS = ["kit_robot", "kit_car", "kit_plane", "kit_castle", "kit_ship", "kit_hero"]
GODS = [("アマテル", "☀"), ("ゴロゴロ", "ζ"), ("ワダツミ", "Ψ"), ("ミノリ", "ｙ"), ("トキサダ", "∞"), ("ハジメ", "☆")]


def subject_art(book, rnd, look, rare, subject, thing=None):
    """A named animal or thing, growing with its rarity: from rarity 2 a prop in hand and its
    shadow, from rarity 3 sparkles above and its name's ground below; beside it the thing the
    rest of its name names."""
    # Eyes and mouth from the whole palette: many characters of the book share a subject.
    rows = subject_rows(subject, rnd.choice(EYES), rnd.choice(MOUTHS))
    if rare >= 2:
        mid = len(rows) // 2
        l, c, r = rows[mid]
        rows[mid] = (l, c, r + rnd.choice(PROPS))
        rows.append(("", "¯¯" * (3 + rare), ""))
    if rare >= 3:
        rows = [("", rnd.choice(["ﾟ・｡☆｡・ﾟ", "＊　＊　＊", "＼　｜　／"]), "")] + rows
        rows.append(("", rnd.choice(["ｗｗｗｗｗｗ", "～～～～～～", "・・・・・・"]), ""))
    art = book.L.render(rows)
    return book.sp.side_by_side([art, book.L.render(thing)], gap=12) if thing else art


def draw(book, frame, rec, look, page_kind, index_on_page):
    rare = rec["rare"]
    name = rec["name"]
    sp, cm = book.sp, book.cm
    if page_kind == "god":
        god, motif = GODS[index_on_page]
        return lambda r: sp.god(r, god, motif)
    if page_kind == "puramo" or "プラモ" in name:
        # A kit whose name tells how far it is built shows that beside its runner.
        shown = thing_of(name)
        subject = (lambda r: book.L.render(shown)) if shown else getattr(sp, KITS[index_on_page % len(KITS)])
        return lambda r: sp.model_kit(r, subject, rare)
    if "戦車" in name:
        return lambda r: sp.tank(r, rare)
    if rec.get("isRobo"):
        return lambda r: sp.robot(r, rare)
    if rec.get("isAngel") or "天使" in name:
        grown = min(rare, 3)  # a ruler's halo and wings are its set's (rulers.py)
        held = thing_of(name)
        if held:
            return lambda r: sp.side_by_side([sp.angel(r, grown, fallen=(frame == 164)), book.L.render(held)], gap=12)
        return lambda r: sp.angel(r, grown, fallen=(frame == 164))
    if frame == 256:
        return sp.shrine
    if frame == 495:
        return sp.bird
    if frame == 44:
        return sp.airship
    if frame in WEAPONS:
        return lambda r: sp.holding(r, look, 3, WEAPONS[frame])
    if frame == 36:  # the clone: three of a kind
        return lambda r: sp.side_by_side([cm.creature(random.Random(36 + i), look, 1) for i in range(3)])
    if frame == 38:  # the speedster leaves lines behind
        return lambda r: ["≡≡ " + line for line in cm.creature(r, look, max(rare, 2))]
    if frame == 39:  # holds its rival down
        return lambda r: cm.creature(r, look, 2) + ["__" * 9, "（×__×）ｷｭｰ"]
    prop = SKILL_PROPS.get(frame)
    subject = subject_of(name)
    thing = thing_of(name)
    if not subject and not thing and not (rare == 4 and body_of(name)):
        book.made_up.append((frame, name))

    def figure(r, grown):
        if subject:
            return subject_art(book, r, look, grown, subject, thing)
        body = cm.creature(r, look, grown, prop=prop)
        # The character stands beside the thing it is named for.
        return sp.side_by_side([body, book.L.render(thing)], gap=12) if thing else body
    # A ruler is drawn as its rarity-3 figure inside its own set (rulers.py).
    return lambda r: figure(r, min(rare, 3))


def ruled(book, rec, figure):
    """A strongest character (rarity 4) drawn as itself in the set its name calls for
    (rulers.py), around its figure."""
    return lambda r: book.rulers.draw(r, rec["name"], figure)


def dressed(book, make, adjective, title):
    """A chaos figure wearing the marks of its name's adjective and title."""
    return lambda r: dress(book.L, book.sp.side_by_side, r, make(r), adjective, title)


def build():
    book = ArtBook()
    plan = frame_plan()
    pages = []
    art = {}
    sizes = {}
    for p, theme in enumerate(series_pages()):
        frames = plan[p]
        rnd = random.Random(1000 + p)
        look = family_look(rnd, theme["head"], theme["top"])
        page = {"title_jp": theme["title_jp"], "title_en": theme["title_en"],
                "face": 38 if 36 <= p <= 53 else (p % 32) + 1, "a": []}
        for s in range(6):
            rec = {"frame": frames[s], "name": theme["names"][s], "rare": SLOT_RARE[s], "msg": theme["msgs"][s]}
            if (p, s + 1) in {(14, 6), (28, 5), (28, 6)}:
                rec["isAngel"] = True
            if (p, s + 1) in {(18, 6), (22, 6)}:
                rec["isRobo"] = True
            page["a"].append(rec)
            make = draw(book, frames[s], rec, look, "series", s)
            if rec["rare"] == 4:
                make = ruled(book, rec, make)
            art[frames[s]] = book.unique(make, frames[s])
        pages.append(page)
    pages += special_pages(plan)
    for p in (54, 55, 56):
        kind = {54: "puramo", 55: "angel", 56: "god"}[p]
        look = family_look(random.Random(1000 + p), "round", "")
        for s, rec in enumerate(pages[p]["a"]):
            make = draw(book, rec["frame"], rec, look, kind, s)
            if rec["rare"] == 4:
                make = ruled(book, rec, make)
            art[rec["frame"]] = book.unique(make, rec["frame"])
    for p, page in enumerate(chaos_pages(plan[57:]), start=57):
        for s, rec in enumerate(page["a"]):
            rnd = random.Random(rec["frame"])
            look = family_look(rnd, rnd.choice(HEADS), rnd.choice(TOPS + [""]))
            figure = draw(book, rec["frame"], rec, look, "chaos", s)
            if rec["rare"] == 4:
                figure = ruled(book, rec, figure)
            adjective = adjective_of(rec["name"])
            if adjective:
                figure = dressed(book, figure, adjective, title_of(rec["name"]))
            art[rec["frame"]] = book.unique(figure, rec["frame"])
        pages.append(page)
    for f, a in art.items():
        sizes[f] = book.size(a)
    faces = make_faces(book, pages)
    # A character the font lacks would be drawn by a fallback font with other widths.
    for f, a in list(art.items()) + list(faces.items()):
        missing = {ch for line in a for ch in line if not book.L.m.has(ch)}
        if missing:
            raise RuntimeError("frame %d uses characters the font lacks: %s" % (f, "".join(sorted(missing))))
    faults = check_book(book, pages, art, faces)
    if faults:
        raise RuntimeError("the book fails its checks:\n  " + "\n  ".join(faults))
    return pages, art, faces, sizes, book.made_up


def check_book(book, pages, art, faces):
    """Every fault of the finished book, each naming its frames."""
    m = book.L.m
    records = [dict(rec, god=bool(page.get("isGod"))) for page in pages for rec in page["a"]]
    drawings = dict(art)
    drawings.update({-f: lines for f, lines in faces.items()})  # faces as negative frames
    return (art_checks.check_signs(drawings) + art_checks.check_strokes(drawings, m)
            + art_checks.check_likeness(art) + art_checks.check_boxes(drawings, m)
            + art_checks.check_sizes(records, art, m) + art_checks.check_flavour(records))


def special_pages(plan):
    kits = ["ロボのプラモ", "スポーツカーのプラモ", "複葉機のプラモ", "お城のプラモ", "帆船のプラモ", "ヒーローのプラモ"]
    kit_msgs = ["パーツが百個ある。\nシールが曲がった。", "ゴム動力で走る。", "プロペラが回る。\n色塗りは途中。",
                "天守閣だけで三日かかった。", "帆は紙でできている。", "完成すると勝手に動き出す。"]
    angels = ["見習いエンジェル", "竪琴のエル", "羽ペンのエル", "光の環のエル", "堕天使ルシフェ", "大いなる天使"]
    angel_msgs = ["羽はまだ小さい。\n飛ぶ練習中。", "竪琴の音で眠らせる。", "羽ペンで運命を書きとめる。",
                  "頭の光の輪が自慢。", "黒い羽の落ちた者。\n元は光の使い。", "天の門を守る\nいちばん大きな羽の持ち主。"]
    gods = ["日の神アマテル", "雷の神ゴロゴロ", "海の神ワダツミ", "実りの神ミノリ", "時の神トキサダ", "創造神ハジメ"]
    god_msgs = ["朝を連れてくる。\nまぶしくて目が開けられない。", "太鼓をたたくと雷が落ちる。",
                "ひと息で潮が満ちる。", "畑に金色の穂を実らせる。", "時計の針を止められる。",
                "この世界を描いた神。\nタボーも描いた。"]
    out = []
    for p, title_jp, title_en, face, flag, names, msgs, rares in [
            (54, "プラモ工房", "Model Workshop", 33, "isPuramo", kits, kit_msgs, [3, 3, 3, 4, 4, 4]),
            (55, "天使の園", "Angel Garden", 34, "isAngel", angels, angel_msgs, [4, 4, 4, 3, 3, 3]),
            (56, "神々の座", "Seat of the Gods", 35, "isGod", gods, god_msgs, [5] * 6)]:
        page = {"title_jp": title_jp, "title_en": title_en, "face": face, flag: True, "a": []}
        for s in range(6):
            rec = {"frame": plan[p][s], "name": names[s], "rare": rares[s], "msg": msgs[s]}
            if p == 55 and s < 4:
                rec["isAngel"] = True
            page["a"].append(rec)
        out.append(page)
    return out


def make_faces(book, pages):
    """Small faces of the face clip: one per family look, the all-clear, the shared ones."""
    faces = {}
    cm = book.cm
    for f in range(1, 37):
        rnd = random.Random(5000 + f)
        look = family_look(rnd, HEADS[f % len(HEADS)], "")
        e, m = rnd.choice(EYES), rnd.choice(MOUTHS)
        faces[f] = book.L.render(cm.head(look["head"], [e[0] + " " + m + " " + e[1]], 0))
    faces[37] = book.L.render(["＼ ★ ／", "（＾▽＾）", "［ＣＯＭＰ］"])
    faces[38] = book.L.render(["______", "（ ？ ？ ）", "¯¯¯¯¯¯"])
    faces[39] = book.L.render(["ξ ξ", "（＠∞＠）", "〜〜〜"])
    return faces


def write_json(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def table_text(pages):
    """One page per block, one character per line, so that a review reads like the book."""
    out = ['{"pages": [']
    for i, page in enumerate(pages):
        head = {k: v for k, v in page.items() if k != "a"}
        out.append(" {" + json.dumps(head, ensure_ascii=False)[1:-1] + ', "a": [')
        rows = [json.dumps(c, ensure_ascii=False) for c in page["a"]]
        out.append(",\n".join("  " + r for r in rows))
        out.append(" ]}" + ("," if i + 1 < len(pages) else ""))
    out.append("]}\n")
    return "\n".join(out)


def art_text(art, faces):
    def block(d):
        return ",\n".join('  "%d": %s' % (k, json.dumps(d[k], ensure_ascii=False)) for k in sorted(d))
    return ('{"font_px": %d, "line_px": %d,\n "chara": {\n%s\n },\n "face": {\n%s\n }\n}\n'
            % (FONT_PX, LINE_PX, block(art), block(faces)))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "characters", "data"))
    args = ap.parse_args()
    pages, art, faces, sizes, made_up = build()
    write_json(os.path.join(args.out, "zukan.json"), table_text(pages))
    write_json(os.path.join(args.out, "chara_art.json"), art_text(art, faces))
    big = {f: s for f, s in sizes.items() if s[0] > BOX_W or s[1] > BOX_H}
    print("%d characters drawn as creatures of no kind: %s" % (len(made_up), "、".join(n for _, n in made_up)))
    print("%d pages, %d arts, %d faces; %d arts larger than the %dx%d box (the book scales them down)"
          % (len(pages), len(art), len(faces), len(big), BOX_W, BOX_H))


if __name__ == "__main__":
    main()
