#pragma once
// The 33 friends of the party and the art of their slots.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pikorin {

class Clip;

// One row of `_friendDataArray`; row k is the friend with id k + 1, levelled under "friendLv" + id.
// The battle completes the level fields and gives the row its operations at start-up.
struct FriendRecord {
  std::string charaName;  // in the language of the run
  std::string name2 = "○100万\nレベルアップ\n+999DMG";
  std::string name3 = "999 ﾀﾞﾒｰｼﾞ/秒";  // the damage per second text of the last row update
  int lv = 0;
  int id = 0;
  double nowAtk = 0;  // the friend's power at its level

  // The battle's operations. A row clip is the friend's row in the friends list.
  std::function<double()> getPrice;  // the coins of the next level
  std::function<void(const std::shared_ptr<Clip>& row, double price)> onBtn;  // one level (NaN: the next price)
  std::function<void(const std::shared_ptr<Clip>& row)> onBtnMAX;             // all the coins allow
  std::function<void(const std::shared_ptr<Clip>& row, int id)> update;       // the row's look (id 0: the row's)
  // The friend's party slot on the battle screen, and the clip its refreshes go to: the slot
  // until the friends list is first built, its row from then on.
  std::shared_ptr<Clip> pos;
  std::shared_ptr<Clip> m;
};

std::vector<FriendRecord> makeFriendTable(bool isEnglish);

// Art frame of the character clip in party slot "pos" + (k + 1), entry k; the last one belongs to
// no friend.
inline constexpr std::array<int, 34> _friendCharaFrame = {1,   173, 5,   18,  2,   238, 129, 216, 84,  15, 16, 6,
                                                          85,  82,  20,  9,   219, 166, 89,  152, 149, 97, 77, 4,
                                                          172, 3,   197, 201, 240, 100, 7,   8,   179, 19};

}  // namespace pikorin
