#pragma once
// The things the shop sells, in list order after the two gacha rows and the video row: the key
// that counts each, its icon, its gem price on this desktop build (hundredths of a gem), its coin
// price where coins are taken, and what one purchase adds.

#include <array>

namespace pikorin {

struct ShopItem {
  const char* key;
  int icon;        // the character art frame the row's icon shows
  int yen;         // the gem price in hundredths of a gem
  double coins;    // the coin price; 0: gems only
  bool once;       // once-only: sold out while owned
  const char* altKey;  // once-only rows also sold out while this is above 0
  const char* skillKey;  // the skill level one purchase also raises
  int addCount;
  const char* descEn;
  const char* descJa;
  const char* coinJa;  // the Japanese coin price on the coin button
};

inline constexpr int kGachaRows = 2;
inline constexpr int kVideoRow = 2;  // 0-based place of the video row
inline constexpr int kFirstItemRow = 3;

inline constexpr std::array<ShopItem, 13> kShopItems = {{
    {"item_drink", 46, 100, 0, false, nullptr, nullptr, 5, "Heal all skill drinks \n(Consumption items).",
     "<font color='#009900'>[消費アイテム]</font>タボー粉末1000mg配合で、全技が回復する", ""},
    {"item_golden", 47, 100, 1e9, true, nullptr, nullptr, 1, "You can get double reward\nevery battle!",
     "<font color='#009900'>[常時]</font>御利益で討伐時のコイン毎回<font color='#0000FF'>2倍</font>！", "10億ｺｲﾝ"},
    {"item_resume", 57, 100, 1e8, true, nullptr, nullptr, 1, "You can get double reward\nevery resume!",
     "<font color='#009900'>[常時]</font>御利益で復帰ボーナス毎回<font color='#0000FF'>2倍</font>！", "1億ｺｲﾝ"},
    {"item_efz", 48, 100, 1e10, true, nullptr, nullptr, 1, "BOSS battle time 1.5 times \nextension (always)",
     "<font color='#009900'>[常時]</font>時間を凍結し、\nBOSS戦開始時にタイムを<font color='#0000FF'>1.5倍</font>にする",
     "100億ｺｲﾝ"},
    {"item_double_sword", 45, 100, 2e8, true, nullptr, nullptr, 1,
     "<font size='20'>You can super slush twice\n everytime!</font>",
     "<font color='#009900'>[常時]</font>十文字に斬りつけ、\n超斬りダメージ<font color='#0000FF'>2倍</font>！", "2億ｺｲﾝ"},
    {"item_missle", 55, 100, 5e9, true, nullptr, "wazaLv7", 1,
     "Missile fall from the sky!!\nSuper slush x1.5 DMG new skill!\n(1 times per 45min)",
     "<font color='#009900'>[スキル]</font>タボーがミサイルで特攻し、\n超斬りダメージの<font "
     "color='#0000FF'>1.5倍</font>で攻撃。\n45分で回復",
     "50億ｺｲﾝ"},
    {"item_colony", 56, 150, 2e10, true, nullptr, "wazaLv8", 1,
     "Space colony fall from space!!\nSuper slush x2 damage skill!\n(1 times per 1hour)",
     "<font color='#009900'>[スキル]</font>禿が宇宙からｽﾍﾟｰｽｺﾛﾆｰを落とし\n超斬りダメージの<font "
     "color='#0000FF'>2倍</font>で攻撃。\n1時間で回復",
     "200億ｺｲﾝ"},
    {"item_meteo", 49, 200, 5e10, true, nullptr, "wazaLv9", 1,
     "Meteorite fall from space!!\nSuper slush x3 damage skill!\n(1 times per 80min)",
     "<font color='#009900'>[スキル]</font>荒巻が宇宙から隕石を降らせ\n超斬りダメージの<font "
     "color='#0000FF'>3倍</font>で攻撃。\n80分で回復",
     "500億ｺｲﾝ"},
    {"item_hyaki_yakou2", 53, 300, 1e12, true, "item_hyaki_yakou", "wazaLv10", 1,
     "Many monster's attack!\nSuper slush x4 damage skill!\n(1 times per 100min)",
     "<font color='#009900'>[スキル]</font>タボーたちが集団で大突撃し、\n超斬りダメージの<font "
     "color='#0000FF'>4倍</font>で攻撃。\n100分で回復</font>",
     "1兆ｺｲﾝ"},
    {"item_oee", 79, 200, 5e11, true, "wazaLv11", "wazaLv11", 1,
     "Enemy MAX HP 1/3's damage skill!\n(1 times per 3hour)\n2500 or more catsle has resistant.",
     "<font color='#009900'>[スキル]</font>オエーで敵最大HPの1/3の大ダメージ！ドリンクと合わせて使うと便利！(2500以上の城は耐性あり)3時間で回復",
     "5000億ｺｲﾝ"},
    {"item_employ", 61, 100, 0, false, nullptr, nullptr, 1,
     "Employ 2hours part-timer. During part-time, 8tap/sec. If suspend app, part-time is not consume. In multiple "
     "order, it will extend additional time.",
     "2時間やとう。秒間8連射し続けてくれる。起動していないときはバイト時間の消耗はしません。追加オーダー可能", ""},
    {"item_coin_1h", 59, 100, 0, false, nullptr, nullptr, 1, "", "", ""},
    {"item_coin_6h", 60, 500, 0, false, nullptr, nullptr, 1, "", "", ""},
}};

}  // namespace pikorin
