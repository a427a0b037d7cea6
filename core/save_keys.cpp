/*
 * Builds the table of fixed save keys and the list of key families, each on first use, and serves
 * both read-only for the rest of the run. buildTable puts the first-run rows first, then adds the
 * others subsystem by subsystem, with numbered keys expanded to one row per number. findSaveKey
 * answers from a hash index whose keys and pointers lead straight into that table, so the table
 * must not change once built. A key known by its prefix alone, such as a "chara" one, has no row
 * and gives null there.
 */
#include "core/save_keys.h"

#include <unordered_map>

namespace pikorin {

namespace {

using T = SaveType;
using D = SaveDefault;
constexpr bool B = true;  // carried by the backup text
constexpr bool NoB = false;

// A row for a key that starts without a value, so its value field is left default-constructed. The
// owners text is kept as a view, not copied: pass a string literal or something else that outlives
// the table.
SaveKeyInfo absent(std::string key, std::string_view owners, SaveType type, bool backup) {
  return {std::move(key), owners, type, D::Absent, Value(), backup};
}

// Both ends of the range are included: prefix "wazaLv" with 8 and 11 gives wazaLv8, wazaLv9,
// wazaLv10 and wazaLv11, and equal ends give one row. The row passed in is a template whose key is
// overwritten, which is why callers leave it empty.
void addNumbered(std::vector<SaveKeyInfo>& table, std::string_view prefix, int from, int to, SaveKeyInfo row) {
  for (int n = from; n <= to; ++n) {
    row.key = std::string(prefix) + std::to_string(n);
    table.push_back(row);
  }
}

// A key must not appear twice: the index in findSaveKey would keep the first row and pass over the
// second.
std::vector<SaveKeyInfo> buildTable() {
  // uid, userName and resumeStartTime hold an empty Value because their last field says what to
  // make at that moment. myScoreArray has no such mark and an empty Value too: a list kept in this
  // table could end up shared with the store, where a push in place would alter the table's own
  // row.
  std::vector<SaveKeyInfo> t = {
      // Core and shared services; the first-run keys come first, in the order of the first run.
      {"uid", "1, 5", T::Text, D::FirstRun, Value(), B, MadeAtFirstRun::UserId},
      {"userName", "1, 5", T::Text, D::FirstRun, Value(), B, MadeAtFirstRun::UserName},
      {"isNotice", "1, 5", T::Boolean, D::FirstRun, true, NoB},
      {"isBGM", "1, 5", T::Boolean, D::FirstRun, true, NoB},
      {"isSE", "1, 5", T::Boolean, D::FirstRun, true, NoB},
      {"highScore", "5, 1", T::Int, D::FirstRun, 0, B},
      {"playCount", "1", T::Number, D::FirstRun, 0, NoB},
      {"resumeStartTime", "3, 1", T::Number, D::FirstRun, Value(), B, MadeAtFirstRun::BootTime},
      {"myScoreArray", "5, 1", T::List, D::FirstRun, Value(), NoB},  // a new empty list each first run
      {"coin", "3, 4, 5, 1", T::Number, D::FirstRun, 0, B},
      {"stageNo", "3, 1", T::Int, D::FirstRun, 1, B},
      {"tapLv", "3, 1", T::Int, D::FirstRun, 1, B},
  };
  // Seven rows, written as 0 on the first run. The rest of the family starts absent and is added
  // further down as 0, 8 to 11 and 12 to 19, so the four ranges meet without overlapping.
  addNumbered(t, "wazaLv", 1, 7, {"", "3, 4", T::Int, D::FirstRun, 0, B});
  t.push_back({"friendLv1", "3", T::Int, D::FirstRun, 1, B});  // the first friend is in the party from the start
  // With friendLv1 above this completes 33 keys; starting the range at 1 would add friendLv1
  // twice.
  addNumbered(t, "friendLv", 2, 33, {"", "3", T::Int, D::FirstRun, 0, B});

  // Elements of an initializer_list are const, so each row is taken by value and that copy is then
  // moved into the table.
  for (SaveKeyInfo row : std::initializer_list<SaveKeyInfo>{
           {"evoLv", "4, 1", T::Number, D::EveryStart, 0, B},
           {"gem", "4, 5, 1", T::Number, D::EveryStart, 0, B},
           {"gem2", "4, 5, 1", T::Number, D::EveryStart, 0, B},
           {"stageDiff", "3, 1", T::Number, D::EveryStart, 0, B},
           absent("bootCount", "1", T::Int, NoB),
           absent("lastLoadTime", "1", T::Number, NoB),
           absent("cheatCount", "1", T::Int, B),
           absent("commonTimeDiff_sec", "1", T::Number, NoB),
           absent("lastServerTime", "1", T::Number, NoB),
           absent("hotenID", "1", T::Text, B),
           absent("isCheatSend", "1", T::Boolean, B),
           absent("news", "1", T::Text, NoB),
           absent("news_cache", "1", T::Text, NoB),
           absent("tweetHour", "1", T::Text, NoB),
           absent("captureSendCount", "1", T::Int, NoB),
           absent("isExistShareReward", "1, 3", T::Boolean, NoB),
           absent("allRepairFIleName", "1, 5", T::TextOrNull, NoB),
           absent("loginBonusDate", "1", T::NumberOrText, B),
           absent("isLoginGacha", "1, 4", T::Boolean, NoB),
           absent("lastVersion", "1", T::Int, B),
       })
    t.push_back(std::move(row));

  // Character data and collection book.
  t.push_back(absent("avatar", "2", T::Int, B));
  t.push_back(absent("syouzyouDate", "2", T::Text, NoB));

  // Tap battle and progression.
  struct Row {
    const char* key;
    std::string_view owners;
    SaveType type;
    bool backup;
  };
  // Each of these rows starts absent, so SaveStore::load gives the undefined value until something
  // writes the key.
  for (const Row& r : std::initializer_list<Row>{
           {"bossStartTime", "3", T::Number, NoB},      {"isBossRetire", "3", T::Boolean, NoB},
           {"retireCount", "3", T::Int, NoB},            {"timeOutStageNo", "3", T::Int, NoB},
           {"forceStage", "3", T::Int, NoB},             {"stageNoBeforeSiren", "3", T::Int, B},
           {"isSiren", "3", T::Boolean, B},              {"sirenStageID", "3", T::Int, NoB},
           {"shirenLoadlastMsec", "3", T::Number, NoB},  {"notYetRewardCoin", "3", T::Number, NoB},
           {"showRateDialog", "3", T::Any, NoB},         {"usage_shop", "3", T::Int, B},
           {"usage_siren", "3", T::Int, B},              {"usage_event", "3", T::Int, B},
           {"biteLimit", "3", T::Number, B},             {"biteLimit2", "3", T::Number, B},
           {"item_drink", "3, 4", T::Int, B},            {"isHideContinue", "3, 5", T::Boolean, NoB},
           {"friendUIViewCount", "3", T::Int, NoB},  // the Friend tab's hint, confirmed
           {"cmRewards", "3", T::Number, NoB},       // coins paid by the ad chests so far
       })
    t.push_back(absent(r.key, r.owners, r.type, r.backup));
  // A range of 0 to 0 gives the single row wazaLv0. Unlike wazaLv1 to wazaLv7, it is not written
  // by the first run.
  addNumbered(t, "wazaLv", 0, 0, absent("", "3", T::Int, B));  // raised with every tap power level
  addNumbered(t, "wazaLv", 8, 11, absent("", "4", T::Int, B));
  // Eleven rows starting at 1: there is no wazaGoalTime0, though there is a wazaLv0.
  addNumbered(t, "wazaGoalTime", 1, 11, absent("", "3", T::Number, B));

  // Economy: gems, shop and gacha.
  for (const char* key : {"item_giko_tensi", "item_giko_devil", "item_taboeru", "item_gikoeru", "item_moraraeru",
                          "item_bekko_tank", "item_airship_syobon", "item_bekko_robo", "item_fusagikoel",
                          "item_wepon_finger", "item_wepon_knife", "item_wepon_gun1", "item_wepon_gun2",
                          "item_golden", "item_resume", "item_efz", "item_double_sword", "item_missle",
                          "item_colony", "item_meteo", "item_hyaki_yakou2", "item_employ", "item_coin_1h",
                          "item_coin_6h", "item_freeGacya", "item_freeGacya6", "item_puchiGacya", "item_mahouzin"})
    t.push_back(absent(key, "4", T::Int, B));
  // Kept apart from the loop above because this key stays out of the backup, while every key of
  // that loop is carried.
  t.push_back(absent("item_oee", "4", T::Int, NoB));
  t.push_back(absent("coinGachaDate", "4", T::Text, NoB));
  addNumbered(t, "item_coin_gacha", 1, 6, absent("", "4", T::Int, NoB));
  t.push_back(absent("gemKakera", "4", T::Number, B));
  t.push_back(absent("gemKakeraDay", "4", T::Any, B));
  t.push_back(absent("gemKakeraDayCount", "4", T::Int, B));
  t.push_back(absent("rewardMovieCount", "4", T::Int, NoB));
  t.push_back(absent("rewardMovieSeeComp", "4", T::Int, NoB));

  // Ranking, betting and settings.
  // The backup carries the ranker's id too: a restored bet without it could never be settled.
  for (const char* key : {"betName", "betRank", "betRate", "betUid", "betGem", "betDate", "betDateLog"})
    t.push_back(absent(key, "5", T::Any, B));
  // Same type and owner as the bet keys above, but left out of the backup, so the backup text
  // cannot bring them back.
  for (const char* key : {"betCoin", "isCoinHour"}) t.push_back(absent(key, "5", T::Any, NoB));
  t.push_back(absent("checkedEventResultDate", "5", T::Text, B));
  t.push_back(absent("sendMissScore", "5", T::Any, NoB));
  t.push_back(absent("isPowerSafe", "5", T::Boolean, NoB));
  t.push_back(absent("isPowerSafe2", "5", T::Boolean, NoB));
  t.push_back(absent("lang", "5", T::Text, NoB));
  t.push_back(absent("isInvited", "5", T::Boolean, B));
  t.push_back(absent("showVidorrae_Count", "5", T::Int, NoB));

  // Keys that only a server patch or a restore sets.
  for (const Row& r : std::initializer_list<Row>{
           {"isModelChanged", "server", T::Boolean, B}, {"allCharaGetDate", "server", T::Any, NoB},
           {"tapCount", "server", T::Int, NoB},         {"stage", "server", T::Int, NoB},
           {"lv", "server", T::Int, NoB},               {"server_id", "server", T::Any, NoB},
           {"videoType", "server", T::Int, NoB},        {"item_coin_buy_count", "server", T::Int, NoB},
           {"item_drink_buy_count", "server", T::Int, NoB}, {"item_hyaki_yakou", "server", T::Int, B},
           {"item_banner", "server", T::Int, B},        {"item_golden_finger", "server", T::Int, B},
       })
    t.push_back(absent(r.key, r.owners, r.type, r.backup));
  // Completes wazaLv at 0 to 19. No wazaGoalTime rows go with these eight.
  addNumbered(t, "wazaLv", 12, 19, absent("", "server", T::Int, B));
  return t;
}

}  // namespace

// Built at the first call and constant from then on, so pointers to its rows stay valid for the
// rest of the run. C++ runs the construction once even if several threads make the first call
// together.
const std::vector<SaveKeyInfo>& saveKeyTable() {
  static const std::vector<SaveKeyInfo> table = buildTable();
  return table;
}

const std::vector<SaveKeyFamily>& saveKeyFamilies() {
  // wazaLv, wazaGoalTime and friendLv also have numbered rows in the table. Type and backup flag
  // agree in both places, so change them together.
  static const std::vector<SaveKeyFamily> families = {
      {"chara", "2", T::Int, B, "defeats of the character with that art frame; collected when above 0"},
      {"wazaLv", "3, 4", T::Int, B, "levels: 0 with the tap power, 1 to 6 coin skills, 7 to 11 item skills"},
      {"wazaGoalTime", "3", T::Number, B, "when each skill of the skill bar is ready again, ms"},
      {"friendLv", "3", T::Int, B, "level of each friend; 0 means not in the party"},
      {"http", "1", T::Bytes, NoB, "an icon of the login reply's icon row, PNG, under its address"},
  };
  return families;
}

// Matches the whole key, not a prefix: wazaLv19 finds its row, while wazaLv20 gives null even
// though its family is listed.
const SaveKeyInfo* findSaveKey(std::string_view key) {
  static const auto index = [] {
    // The map's keys are views of the strings inside the table's rows, so no text is copied. This
    // holds because the table is complete before the index is built and its strings never move
    // afterwards.
    std::unordered_map<std::string_view, const SaveKeyInfo*> out;
    for (const SaveKeyInfo& row : saveKeyTable()) out.emplace(row.key, &row);
    return out;
  }();
  const auto it = index.find(key);
  return it == index.end() ? nullptr : it->second;
}

}  // namespace pikorin
