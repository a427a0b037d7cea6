// The short hints as the player climbs: each clear may open one, chosen by the stage just
// reached. Most belong to a fixed stage and come whenever it is reached; the castle, shop and
// event notices come once, the first time the player is at or past their stage.
#include <array>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

struct ClearHint {
  int stage;
  const char* onceKey;  // none: a fixed-stage hint; else a notice shown once, from its stage on
  const char* en;
  const char* ja;
};

// In order: the first hint that fits is the one shown.
constexpr std::array<ClearHint, 11> kClearHints{{
    {11, nullptr, "Hint\nIf you get skill\nand lv up,\nYou can win more easy!",
     "ヒント\nスキルを覚えたり\nレベルアップすると\n強い敵も楽に倒せるよ！"},
    {16, nullptr, "Hint\nIf you get new chara,\nYou can auto battle!", "ヒント\n仲間をたくさん増やすと\n自動で戦ってくれるよ！"},
    {21, nullptr, "Hint\nIf you sasupend app,\nYour party earned coin!",
     "ヒント\nアプリを起動していなくても\n仲間が戦って稼いでくれるよ！\nまたアプリを起動すれば\nコインGET！"},
    {26, nullptr, "Hint\nIf you remains open app,\nYou can get more coin!",
     "ヒント\nアプリを起動している方が\nコインをたくさん稼げるよ！"},
    {31, nullptr, "Hint\nDefeat enemies registerd collection.\nAim 100% of certification!",
     "ヒント\n倒した敵は\n図鑑に登録されるよ★\n目指せ100%の認定証！"},
    {41, nullptr, "Hint\nCleaed stage no sended ranking.\nAim Hall of Fame!",
     "ヒント\nクリアしたステージは\nランキング登録されるよ\n目指せ殿堂入り！"},
    {51, nullptr, "Hint\nIf you are very lucky,\n\"Angel-AA\" \"Puramo-AA\"\n\"God-AA\" is appear!?",
     "ヒント\n超運が良いと\n『天使AA』や『プラモAA』\n『神AA』が出現するかも！？"},
    {101, nullptr, "If app is version up and you update app, You get login lottery!",
     "アプリがバージョンアップされたときにアプデしにいくと、ログインガチャ1回プレゼント★"},
    {61, "usage_siren",
     "At the upper left, Castle of ordeal appeared!\nYou can battle very hard enemy\nand earn many coin and stage!",
     "左上に試練の城が出現したよ！先のステージの敵の強さを体験＆討伐して、ステージ数とコインを稼ごう！敵キャラはスキップされないけど強いから注意！"},
    {71, "usage_shop", "If you visit shop,\nYou can get rare item,\nand rare skills!!",
     "新しくできたShopには\n貴重なアイテムや必殺技が\n盛りだくさん!!"},
    {81, "usage_event", "Every day during the event!\nRare items gift in the event\ntop ranker's ★",
     "毎日イベント開催中！\nイベントランキング上位者には\n感謝の気持ちをプレゼント★"},
}};

}  // namespace

void Battle::showClearMsg() {
  if (save_.loadLocal("isBossRetire").truthy() || isBoss()) return;
  for (const ClearHint& hint : kClearHints) {
    const bool fits = hint.onceKey ? _stageNo >= hint.stage && !save_.loadLocal(hint.onceKey).truthy()
                                   : _stageNo == hint.stage;
    if (!fits) continue;
    if (hint.onceKey) save_.addLocal(hint.onceKey);
    ui_.dialogs.showDialog1(_isEnglish ? hint.en : hint.ja);
    return;
  }
}

}  // namespace pikorin
