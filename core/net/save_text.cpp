/*
 * Turns the stored values into a backup text and such a text back into stored values. Writing
 * walks fixed key lists and numbered key families, and the kind given with a list decides whether
 * a zero is written or left out; the stage, the player id and the device text come from the
 * caller. Reading takes whatever keys the text holds and picks text or number by key first, then
 * by look. Both directions strip CR and LF, so one pair stays on one line.
 */
#include "core/net/save_text.h"

#include <array>
#include <cctype>
#include <cstdlib>

#include "core/save_keys.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

// How a key's line is written.
enum class Kind {
  Held,     // the key holds a value, 0 included
  Set,      // the value is truthy
  SetInt,   // truthy, written as a 32-bit integer
};

constexpr std::array kItems = {
    "item_hyaki_yakou", "item_hyaki_yakou2", "item_coin_1h",  "item_drink",         "item_employ",
    "item_golden",      "item_resume",       "item_banner",   "item_efz",           "item_double_sword",
    "item_missle",      "item_colony",       "item_meteo",    "item_coin_6h",       "item_giko_devil",
    "item_giko_tensi",  "item_gikoeru",      "item_moraraeru", "item_taboeru",      "item_bekko_tank",
    "item_bekko_robo",  "item_airship_syobon", "item_fusagikoel",
    // the tap weapons, in rarity order
    "item_wepon_finger", "item_wepon_knife", "item_wepon_gun1", "item_wepon_gun2"};

constexpr std::array kBiteLimits = {"biteLimit", "biteLimit2"};
constexpr std::array kHeldCounters = {"resumeStartTime", "highScore", "usage_shop", "usage_siren", "usage_event"};
// Written through toInt32, so a stored 2.7 goes out as "2".
constexpr std::array kWholeCounters = {"cheatCount",     "item_golden_finger", "item_freeGacya",
                                       "item_freeGacya6", "item_mahouzin",     "item_puchiGacya"};
// "betUid" names the bet's player: without it a restored gem bet could never be paid out.
constexpr std::array kFlagsAndTexts = {
    "stageDiff", "avatar",    "checkedEventResultDate", "loginBonusDate", "lastVersion", "gem",
    "stageNoBeforeSiren", "isSiren", "hotenID", "isInvited", "isModelChanged", "isCheatSend",
    "betDateLog", "betDate", "betName", "betRank", "betGem", "betRate", "betUid", "gem2", "gemKakera",
    "gemKakeraDay", "gemKakeraDayCount"};

std::string withoutLineBreaks(std::string text) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

void addLine(std::string& out, std::string_view key, const std::string& value) {
  out.append(key).append(1, '=').append(withoutLineBreaks(value)).append(1, '\n');
}

// The kind settles what a zero does: a coin of 0 under Held gives "coin=0", while an item of 0
// under Set gives no line. The restore writes just the keys it finds, so a key left out here keeps
// whatever the receiving store already has.
void addKey(std::string& out, const LocalSave& save, std::string_view key, Kind kind) {
  const Value& v = save.loadLocal(key);
  switch (kind) {
    case Kind::Held:
      if (!v.isUndefined() && !v.isNull()) addLine(out, key, v.toText());
      break;
    case Kind::Set:
      if (v.truthy()) addLine(out, key, v.toText());
      break;
    case Kind::SetInt:
      if (v.truthy()) addLine(out, key, std::to_string(v.toInt32()));
      break;
  }
}

template <class Keys>
void addKeys(std::string& out, const LocalSave& save, const Keys& keys, Kind kind) {
  for (const char* key : keys) addKey(out, save, key, kind);
}

// A decimal number as the restore takes it: sign, digits with at most one point, an exponent.
bool readsAsDecimal(std::string_view s) {
  // One index runs through sign, digits and exponent, and the text counts only if it ends up at
  // the very end. "-1.5e3" passes; "1.2.3" stops at the second point and fails.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) ++digits;
    else if (s[i] == '.' && !point) point = true;
    else break;
  }
  // Turns away a lone sign or point, which has no digit.
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    // "1e" and "1e+" have no exponent digits and stay texts.
    if (i == expStart) return false;
  }
  return i == s.size();
}

// Texts by their key: a name "007" must come back as "007". The bet's player name and id are
// texts too, though the bet keeps them in a form of its own.
bool keptAsText(std::string_view key) {
  // Checked ahead of the key table, so these two are texts whatever their row there says.
  if (key == "betName" || key == "betUid") return true;
  const SaveKeyInfo* row = findSaveKey(key);
  return row && (row->type == SaveType::Text || row->type == SaveType::TextOrNull);
}

// The order matters: a text key keeps even an empty value as "", while for another key an empty
// value becomes 0. The decimal test must come before strtod, which by itself would also accept
// "0x10" or "inf".
Value restoredValue(std::string_view key, const std::string& value) {
  if (keptAsText(key)) return value;
  if (value.empty()) return 0;
  if (readsAsDecimal(value)) return std::strtod(value.c_str(), nullptr);
  return value;
}

}  // namespace

std::string getAllSaveDataStr(const LocalSave& save, const SaveTextSources& sources) {
  std::string out;
  out.reserve(2048);
  // Stage and uid come from sources, so the text has both lines even when the store lacks the
  // keys.
  addLine(out, "stageNo", std::to_string(sources.stageNo));
  addLine(out, "uid", sources.uid);
  for (const char* key : {"userName", "coin", "tapLv", "evoLv"}) addKey(out, save, key, Kind::Held);
  for (int i = 0; i < 20; ++i) {
    // The two families are numbered differently: levels run from 0 to 19, goal times from 1 to 20,
    // so i = 0 writes wazaLv0 and wazaGoalTime1.
    addKey(out, save, "wazaLv" + std::to_string(i), Kind::Set);
    addKey(out, save, "wazaGoalTime" + std::to_string(i + 1), Kind::Set);
  }
  addKeys(out, save, kItems, Kind::Set);
  for (int n = 1; n <= 33; ++n) addKey(out, save, "friendLv" + std::to_string(n), Kind::Set);
  addKeys(out, save, kBiteLimits, Kind::Set);
  addKeys(out, save, kHeldCounters, Kind::Held);
  addKeys(out, save, kWholeCounters, Kind::SetInt);
  addKeys(out, save, kFlagsAndTexts, Kind::Set);
  addLine(out, "devRefID", sources.devRefID);
  for (int frame : sources.charaFrames) {
    const std::string key = "chara" + std::to_string(frame);
    // The count is cut to an integer before the test, so 0.5 becomes 0 and gives no line.
    if (const std::int32_t count = save.loadLocal(key).toInt32(); count != 0) addLine(out, key, std::to_string(count));
  }
  return out;
}

void restoreSaveText(LocalSave& save, std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = withoutLineBreaks(std::string(text.substr(start, end - start)));
    // Moved on before the blank check, since the continue below would otherwise read the same line
    // forever.
    start = end + 1;
    if (RemBlank(line).empty()) continue;
    const std::size_t eq = line.find('=');
    // A line without "=" is still stored: the whole line is the key, and its empty value becomes 0
    // unless the key is kept as text.
    const std::string key = line.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    save.saveLocal(key, restoredValue(key, value));
  }
  // Done after the loop, so lines in the text with these two names cannot outlast the reset.
  save.saveLocal("allRepairFIleName", nullptr);
  saveDailyRankingAfterRestore(save);
}

void saveDailyRankingAfterRestore(LocalSave& save) { save.saveLocal("myScoreArray", Value::list()); }

std::string saveTextLine(std::string_view text, std::string_view key) {
  // The "=" belongs to the tag, so asking for "uid" does not match a line "uid2=5".
  const std::string tag = std::string(key) + "=";
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at, tag.size()) == tag) {
      const std::size_t from = at + tag.size();
      const std::size_t end = text.find('\n', from);
      return std::string(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    }
    const std::size_t next = text.find('\n', at);
    if (next == std::string_view::npos) break;
    // Comparisons happen just at line starts, so "uid=" inside "betUid=7" or inside a value is not
    // found.
    at = next + 1;
  }
  return "";
}

}  // namespace pikorin
