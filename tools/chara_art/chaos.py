"""The chaos pages: 58 pages of odd creatures from everywhere, titled by number, with the enemy
HP factors of the harder pages and the few tanks, angels and model kits among them.
"""
import random

ADJ = ["ぐるぐる", "ぬめぬめ", "ぴかぴか", "とげとげ", "もこもこ", "ふにゃふにゃ", "ギザギザ", "まだら", "さかさ",
       "ねじれ", "ぼろぼろ", "きらきら", "どろどろ", "ぷるぷる", "ざらざら", "くねくね", "ばちばち", "ふさふさ",
       "ずんぐり", "ひょろひょろ", "でこぼこ", "つぎはぎ", "まっくろ", "まっしろ", "みどり", "むらさき", "金色の",
       "銀色の", "三つ目", "一つ目", "双頭", "逆立ち", "宙づり", "はらぺこ", "ねぼけ", "おしゃべり", "なきむし",
       "いじわる", "うっかり", "びっくり", "まぼろしの", "うらがえし", "ごちゃまぜ", "なぞの", "ちぐはぐ",
       "さまよう", "ほろよい", "よこしま", "のびのび", "ちぢれ"]
CORE = ["モグラ", "ウナギ", "トカゲ", "ネズミ", "コウモリ", "カメ", "ナメクジ", "タヌキ", "イモムシ", "カエル",
        "ヘビ", "クラゲ", "キノコ", "サボテン", "ダルマ", "ロウソク", "ヤカン", "ツボ", "ハニワ", "ドグウ",
        "カカシ", "ゾウリ", "ナベ", "ぞうきん", "たわし", "ちくわ", "こんにゃく", "まんじゅう", "はんぺん",
        "ぬいぐるみ", "マネキン", "ガイコツ", "ミイラ", "ゴーレム", "スライム", "オバケ", "ヨウカイ", "キメラ",
        "マンモス", "ペンギン", "フクロウ", "カラス", "クマ", "ウサギ", "ブタ", "ウシ", "ヒツジ", "サル",
        "ゴリラ", "タコ", "イカ", "エビ", "カニ", "ウニ", "ナマズ", "マグロ", "サメ", "ムカデ", "クモ", "ヒトデ"]
TITLES = {1: [""], 2: ["ども", "の子分", "小僧"], 3: ["の親分", "隊長", "の番人"],
          4: ["大王", "魔王", "皇帝", "将軍", "の化身", "大明神"]}
MSG_A = ["どこから来たのか誰も知らない。", "気がつくと足元にいる。", "夜中に勝手に増える。", "見ると三日しゃっくりが止まらない。",
         "図鑑の端からはみ出している。", "名前を呼ぶと返事をする。", "逆さに読むと別の生き物。", "ときどき色が変わる。",
         "生まれた日が毎日ちがう。", "影だけ先に歩いてくる。", "どの図鑑にも載っていない。", "天気が悪いと機嫌も悪い。",
         "さわると少しあたたかい。", "一度見たら忘れられない顔。", "いつも何かを探している。", "鏡に映らない。"]
MSG_B = ["好物は{food}。", "鳴き声は「{cry}」。", "{food}を見ると逃げる。", "{food}の匂いがする。",
         "「{cry}」と言いながら転がる。", "寝言は「{cry}」。"]
FOOD = ["ところてん", "ゆでたまご", "消しゴム", "月の光", "古新聞", "わたあめ", "小石", "にぼし", "ひみつ", "雨水"]
CRY = ["もきゅ", "ぷるる", "ぐぬぬ", "ぽよん", "ぎゃぼ", "ふもっ", "ぴきー", "どぅるる", "にゃむ", "ばふ"]

HP_RATE = {
    57: [None, None, None, None, None, 3], 72: [None, None, None, None, None, 3],
    73: [None, None, None, None, 2, 3], 74: [None, None, None, None, 2, 5],
    75: [None, None, 2, None, 2, 5], 76: [None, 2, None, None, None, 5],
    77: [None, 2, 3, 8, 12, 16], 78: [None, None, None, None, None, 2],
    79: [None, None, None, None, None, 2], 80: [None, None, None, None, None, 2],
    81: [None, None, None, 2, None, 2], 82: [None, None, None, None, 2, 2],
    83: [2, 2, 2, 2, 2, 6], 84: [None, None, None, 2, 2, None],
    90: [None, None, None, None, None, 5], 91: [None, None, None, 2, 4, 6],
    92: [None, None, None, 2, 3, 8], 93: [None, None, 1, 1, 6, 12],
    94: [None, 1, 2, 2, 7, 12], 95: [1, 1, 1, 3, 4, 16],
    96: [None, None, 1, 1, 1, None], 97: [None, 1, 4, 8, 10, 12],
    98: [1, None, 1, 4, 6, 8], 99: [None, 1, 1, 1, None, None],
    100: [None, None, 3, 3, 4, 16], 101: [None, None, 2, 4, 8, 16],
    102: [1, 1, None, None, 4, 10], 103: [1, None, 1, 6, 8, 10],
    104: [None, 1, 1, 3, None, 4], 105: [None, None, 3, 4, 5, 6],
    106: [None, None, None, 4, 1, 10], 107: [None, None, None, 2, 3, 12],
    108: [None, None, None, None, 6, 8], 109: [None, 1, None, None, 2, 8],
    110: [None, None, None, None, 3, 2], 111: [None, None, None, None, 2, 3],
    112: [None, None, None, None, 2, 3], 113: [None, None, None, None, 2, 3],
    114: [None, None, None, None, 2, 3],
}
# Names of the marked chaos characters, by (page, slot).
MARKED = {(91, 5): "ガラクタ戦車", (93, 5): "ぐるぐる戦車", (97, 3): "ちび戦車ポコ", (97, 5): "重戦車ドドン",
          (97, 6): "さかさまの天使", (98, 6): "ねじれた天使", (104, 2): "未完成プラモ"}
MARKED_MSGS = {(91, 5): "拾った部品だけでできている。\n走るとネジが落ちる。", (93, 5): "砲塔が止まらずに回る。",
               (97, 3): "おもちゃ屋から逃げ出した。", (97, 5): "通ったあとに道ができる。",
               (97, 6): "頭の輪っかが足元にある。", (98, 6): "羽がねじれて\nまっすぐ飛べない。",
               (104, 2): "説明書をなくしたまま\n動き出した。"}
SLOT_RARE = [1, 1, 1, 2, 3, 4]


def chaos_name(rnd, rare, used):
    for _ in range(1000):
        name = rnd.choice(ADJ) + rnd.choice(CORE) + rnd.choice(TITLES[rare])
        if name not in used:
            used.add(name)
            return name
    raise RuntimeError("ran out of chaos names")


def chaos_msg(rnd):
    a = rnd.choice(MSG_A)
    b = rnd.choice(MSG_B).format(food=rnd.choice(FOOD), cry=rnd.choice(CRY))
    return a + "\n" + b if rnd.random() < 0.7 else a


def chaos_pages(frame_blocks):
    rnd = random.Random(57)
    used = set(MARKED.values())
    pages = []
    for n, frames in enumerate(frame_blocks, start=1):
        p = 56 + n
        page = {"title_jp": "カオス図鑑%d" % n, "title_en": "Chaos%d" % n, "face": 39, "a": []}
        rates = HP_RATE.get(p, [None] * 6)
        for s in range(6):
            rare = SLOT_RARE[s]
            key = (p, s + 1)
            name = MARKED.get(key) or chaos_name(rnd, rare, used)
            msg = MARKED_MSGS.get(key) or chaos_msg(rnd)
            if frames[s] == 495:
                name, msg = "まよい鳥", "空の飛び方を忘れた鳥。\n歩いて渡りをする。"
            if frames[s] == 424:
                name, msg = "連射ハムスター", "ほお袋に弾をためこむ。\n撃ち出すと止まらない。"
            rec = {"frame": frames[s], "name": name, "rare": rare, "msg": msg}
            if rates[s] is not None:
                rec["hp_rate"] = rates[s]
            page["a"].append(rec)
        pages.append(page)
    return pages
