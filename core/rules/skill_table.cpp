/*
 * Holds the texts, prices and powers of the tap row and the six skills, and builds the rows that
 * show them. makeSkillTable gives each row callbacks that read the current levels from the save on
 * every call, so a text is never older than the call that made it. The skill callbacks pass those
 * levels to skillEffectText and skillButtonText, which take their figures from getWazaPower; the
 * tap row takes its own from tapPow.
 */
#include "core/rules/skill_table.h"

#include <cstdint>
#include <limits>

#include "core/local_save.h"
#include "core/number_text.h"
#include "core/text/number_format.h"

namespace pikorin {

namespace {

constexpr const char* kRed = "<font color='#FF0000'>";
constexpr const char* kBlue = "<font color='#0000FF'>";
constexpr const char* kFontClose = "</font>";

// The price base of each row: ceil(4^1.1), then 4^2, 4^3, 4^4, 4^4.5, 4^5, 4^6.
constexpr double kPriceBase[7] = {5, 16, 64, 256, 512, 1024, 4096};

// Row 0 leaves a, b and the effect texts empty because its effect is built from tapPow.
struct SkillText {
  int frame;
  int a, b;  // power at level 1 and the gain of every further level
  const char* titleEn;
  const char* titleJa;
  const char* beforeEn;  // effect text around the red power figure
  const char* afterEn;
  const char* beforeJa;
  const char* afterJa;
};

// The after texts must close the red font that skillEffectText opens before the figure. Row 6 also
// closes the size font opened in its before text.
constexpr SkillText kRows[7] = {
    {34, 0, 0, "[Tap Pow] ", "【タップ力】", "", "", "", ""},
    {35, 100, 10, "[Super Slash]", "【超斬り】", "Attack ", " times </font>tap DMG", "タップダメージ",
     "倍</font>で攻撃"},
    {36, 5, 3, "[Auto Tap]", "【タボ分身】", "", "</font> tap per second", "分身して", "回</font>/秒の攻撃"},
    {37, 35, 5, "[Critical]", "【ボコボコにしてやんよ】", "Critical increase ", "%</font>", "クリティカル率が",
     "%</font>増加 "},
    {38, 300, 100, "[Speed UP]", "【加速装置】", "Party speed UP ", "%</font>", "仲間の攻撃速度が", "%</font>アップ"},
    {39, 50, 10, "[Damage UP]", "【マウントポジション】", "increase tap DMG ", "%</font>", "タップダメージが",
     "%</font>アップ"},
    {40, 30, 10, "[Gold RUSH]", "【ゴールドラッシュ】", "<font size='16'>Steal coin ", "%</font> per tap.</font>",
     "<font size='16'>タップごとにゴールドを", "%</font>ずつ盗む</font>"},
};

std::string levelUpText(bool isEnglish) { return isEnglish ? "Level UP!" : "レベルUP"; }

std::string titleText(int i, int level, const std::string& effect, bool isEnglish) {
  const SkillText& row = kRows[i];
  return std::string(isEnglish ? row.titleEn : row.titleJa) + "\n Lv" + kBlue + std::to_string(level) + kFontClose +
         "\n " + effect;
}

std::string skillEffectText(int i, int level, bool isEnglish) {
  const SkillText& row = kRows[i];
  return std::string(isEnglish ? row.beforeEn : row.beforeJa) + kRed + getWazaPower(i, level) +
         (isEnglish ? row.afterEn : row.afterJa);
}

}  // namespace

// The level becomes a double before 2 is added, so a level near the int limit cannot overflow. Row
// 1 at level 0 costs 4 × 2 × 2 × 16 = 256.
double getWazaPrice(int i, int lv) {
  if (i < 0 || i > 6) return std::numeric_limits<double>::quiet_NaN();
  const double steps = static_cast<double>(lv) + 2;
  return 4 * steps * steps * kPriceBase[i];
}

// Level 0 is computed like any other, one gain below level 1: row 1 gives 90 at level 0, 100 at
// level 1 and 120 at level 3.
std::string getWazaPower(int i, int lv, bool isDiff) {
  if (i < 1 || i > 6) return "1";
  // 32-bit arithmetic, wrapping as the game's integers do.
  const auto wrap = [](std::int64_t v) { return toInt32(static_cast<double>(v)); };
  const std::int64_t a = kRows[i].a;
  const std::int64_t b = kRows[i].b;
  const std::int32_t power = wrap(a + (static_cast<std::int64_t>(lv) - 1) * b);
  if (!isDiff) return std::to_string(power);
  const std::int32_t next = wrap(a + static_cast<std::int64_t>(lv) * b);
  // Both powers are already wrapped, so their difference is wrapped as well; it comes out as b
  // even when only next has passed the 32-bit limit.
  return std::to_string(wrap(static_cast<std::int64_t>(next) - power));
}

std::string skillButtonText(int i, int level, int tapLv, bool isEnglish) {
  const std::string price = "  " + numberToText(getWazaPrice(i, level));
  // at() throws for a row outside 0 to 6, where getWazaPrice would merely give NaN.
  const int unlock = _wazaUnlockLvs.at(static_cast<std::size_t>(i));
  if (tapLv >= unlock) {
    const std::string step = level < 1 ? (isEnglish ? "GET!" : "スキルゲット") : levelUpText(isEnglish);
    return price + "\n" + step + "\n" + kRed + "+" + getWazaPower(i, level, true) + kFontClose;
  }
  if (isEnglish) return price + "\nUnlocked\nTapLv" + kBlue + std::to_string(unlock) + kFontClose + "\n";
  return price + "\nタップLv" + kBlue + std::to_string(unlock) + kFontClose + "で\nアンロック";
}

// The callbacks keep a bare pointer to save, so it must outlive the rows and stay at its address.
// tapPow must hold a function, since calling an empty one throws.
std::vector<SkillRecord> makeSkillTable(const LocalSave& save, bool isEnglish, std::function<double(int)> tapPow) {
  // All rows exist before any is filled, so the references taken below stay valid.
  std::vector<SkillRecord> rows(std::size(kRows));
  const LocalSave* r = &save;

  SkillRecord& tap = rows[0];
  tap.frame = kRows[0].frame;
  tap.getNameTxt = [r, isEnglish, tapPow] {
    const std::string effect =
        std::string(kRed) + toFixed(tapPow(0), 1) + " " + (isEnglish ? "DMG" : "ダメージ") + kFontClose;
    return titleText(0, r->loadNumLocal("tapLv"), effect, isEnglish);
  };
  tap.getBtnTxt = [r, isEnglish, tapPow] {
    // The gain is the difference of two tapPow calls, so it follows whatever tapPow computes
    // instead of a fixed step.
    return "  " + numberToText(getWazaPrice(0, r->loadNumLocal("tapLv"))) + "\n" + levelUpText(isEnglish) + "\n" +
           kRed + "+" + toFixed(tapPow(1) - tapPow(0), 1) + kFontClose + "DMG";
  };
  // Coins are doubles beyond the 32-bit range: compare them as numbers.
  tap.checkLock = [r] { return r->loadLocal("coin").toNumber() >= getWazaPrice(0, r->loadNumLocal("tapLv")); };

  for (int i = 1; i < static_cast<int>(rows.size()); ++i) {
    SkillRecord& row = rows[static_cast<std::size_t>(i)];
    row.frame = kRows[i].frame;
    const std::string key = "wazaLv" + std::to_string(i);
    row.getNameTxt = [r, i, key, isEnglish] {
      const int level = r->loadNumLocal(key);
      return titleText(i, level, skillEffectText(i, level, isEnglish), isEnglish);
    };
    row.getBtnTxt = [r, i, key, isEnglish] {
      return skillButtonText(i, r->loadNumLocal(key), r->loadNumLocal("tapLv"), isEnglish);
    };
    // True means locked. The test mirrors the one in skillButtonText: row 2 is locked at tap level
    // 3 and open at 4.
    row.checkLock = [r, i] { return r->loadNumLocal("tapLv") < _wazaUnlockLvs[static_cast<std::size_t>(i)]; };
  }
  return rows;
}

}  // namespace pikorin
