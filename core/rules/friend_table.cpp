/*
 * Builds the friend rows in the order of a fixed name table, setting just the name in the chosen
 * language; the other fields keep their FriendRecord defaults.
 */
#include "core/rules/friend_table.h"

namespace pikorin {

namespace {

struct FriendName {
  const char* en;
  const char* ja;
};

// An entry's position decides its friend's id, so inserting or moving one would shift saved levels
// onto other friends. The size must match the entries: a short list would leave null names, which
// cannot be assigned to a string.
constexpr FriendName kFriendNames[33] = {
    {"Tabo", "タボー"},
    {"Giko", "ギコ"},
    {"Morara", "モララー"},
    {"Sixi", "しぃ"},
    {"Onigiri", "おにぎり"},
    {"Huun", "ﾌｰﾝ"},
    {"8tabo", "8頭身ﾀﾎﾞｰ"},
    {"HagesikuNinzya", "＋激しく忍者＋"},
    {"No thank you", "お断りします"},
    {"Ahya", "アヒャ"},
    {"Iyou", "ｲﾖｳ"},
    {"1-san", "１さん"},
    {"Bekko-kun", "べっこくん"},
    {"Ton", "ﾄﾝ"},
    {"Dokuo", "ﾄﾞｸｵ"},
    {"Oomimi-tabo", "大耳タボー"},
    {"kuxtu kuru", "ｸｯｸﾙ"},
    {"Kenmou-kun", "けんもうくん"},
    {"Teximu-poxtupo", "てぃむぽっぽ"},
    {"Nyuuso-kun", "ﾆｭｰｿ君"},
    {"Nyuxtu", "ﾆｭｯ"},
    {"Uwan", "ｳﾜｧﾝ"},
    {"Zuko-", "ｽﾞｺｰ"},
    {"Marumimi-tabo", "丸耳タボー"},
    {"Syobon", "ｼｮﾎﾞｰﾝ"},
    {"Ancient tabo", "元祖タボー"},
    {"Owata", "人生オワタ"},
    {"Prof.Giko", "ギコ教授"},
    {"Syaki-n", "シャキーン"},
    {"Cyotto toori masuyo", "ちょっと通りますよ"},
    {"Aramaki", "荒巻"},
    {"Imanouchi", "ｲﾏﾉｳﾁ"},
    {"Giko-fly", "ｷﾞｺﾌﾗｲ"},
};

}  // namespace

std::vector<FriendRecord> makeFriendTable(bool isEnglish) {
  std::vector<FriendRecord> rows;
  rows.reserve(std::size(kFriendNames));
  for (const FriendName& n : kFriendNames) {
    FriendRecord& row = rows.emplace_back();
    row.charaName = isEnglish ? n.en : n.ja;
  }
  return rows;
}

}  // namespace pikorin
