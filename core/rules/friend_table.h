#pragma once
// The 33 friends of the party and the art of their slots.

#include <array>
#include <string>
#include <vector>

namespace pikorin {

// One row of `_friendDataArray`; row k is the friend with id k + 1, levelled under "friendLv" + id.
// The battle completes lv, id and nowAtk and rewrites name3 with the damage per second.
struct FriendRecord {
  std::string charaName;  // in the language of the run
  std::string name2 = "○100万\nレベルアップ\n+999DMG";
  std::string name3 = "999 ﾀﾞﾒｰｼﾞ/秒";
  int lv = 0;
  int id = 0;
  double nowAtk = 0;
};

std::vector<FriendRecord> makeFriendTable(bool isEnglish);

// Art frame of the character clip in party slot "pos" + (k + 1), entry k; the last one belongs to
// no friend.
inline constexpr std::array<int, 34> _friendCharaFrame = {1,   173, 5,   18,  2,   238, 129, 216, 84,  15, 16, 6,
                                                          85,  82,  20,  9,   219, 166, 89,  152, 149, 97, 77, 4,
                                                          172, 3,   197, 201, 240, 100, 7,   8,   179, 19};

}  // namespace pikorin
