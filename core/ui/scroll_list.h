#pragma once
// The vertical list (addScrollUI): a dimmed panel over the upper 840 points with a header row and
// one row per item, dragged and gliding, with a thin bar. Its position key picks how its rows
// behave: "shopScrollPos" (rows wire their own buttons), "helperScrollPos" and "casinoScrollPos"
// (pickers: a tap picks the row; the casino lists skip the price test), any other key a levelling
// list (buy a level per tap, repeat while held, buy as many as the coins allow).

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/parent_ref.h"

namespace pikorin {

class Toolkit;

// What the list asks of the game around it. The list knows coins only as the save's "coin".
class ScrollListGame {
 public:
  virtual ~ScrollListGame() = default;
  // The party's damage per second, shown after the coins in the coin line of a friends list.
  virtual double getTotalFriendPow() = 0;
  // After a purchase from the skill list: every row redrawn, the skill bar's first button.
  virtual void afterSkillPurchase() = 0;
  // After a purchase from the friends list: its rows, the field characters, the tap power.
  virtual void afterFriendPurchase() = 0;
  // After every purchase: the battle's coin counter from the balance; coins still flying must
  // leave it alone from now on.
  virtual void afterPurchase() = 0;
  // Writes the gem balance into the open list's gem line.
  virtual void updateGemTxt() = 0;
  // The full-screen ad chance a closing list gives.
  virtual void showLargeBanner() = 0;
  // The support mail of the header's bug-report button.
  virtual void sendOtoiawase() = 0;
};

// One row of a list, built by the calling screen.
struct ScrollListItem {
  bool isLock = false;            // the button starts off, on frame 2
  std::optional<int> base_frame;  // the row's frame (1 when absent); when set, the button's frame is left alone
  int lv = 0;                     // 0: the button starts on frame 1, else 3
  std::function<double()> getPrice;  // the coin price of one tap; none: 0
  std::optional<int> frame;          // the row's character art frame; none: the row number
  std::optional<int> bodyFrame;      // the frame of the art's `Body`
  std::function<void(const std::shared_ptr<Clip>& row)> update;    // draws the row
  std::function<void(const std::shared_ptr<Clip>& row)> onBtn;     // buys one level (levelling lists)
  std::function<void(const std::shared_ptr<Clip>& row)> onBtnMAX;  // buys all the coins allow

  // Written by the list: the row while the list is open (none after its dispose), the index.
  std::shared_ptr<Clip> m;
  int i = -1;
};
using ScrollListItems = std::vector<std::shared_ptr<ScrollListItem>>;
using ScrollListTap = std::function<void(ScrollListItem& item, const std::shared_ptr<Clip>& row)>;

// The panel addScrollUI gives: it holds the rows.
class ScrollList : public Clip {
 public:
  // Keeps the panel's y under the list's key, removes the list and clears the toolkit's list
  // fields. Runs once; later calls do nothing.
  virtual void dispose() = 0;
  // Set by the caller after opening; the header's close button runs it after disposing.
  std::function<void()> callBackClose;
  // The item a row shows (the row's `o`); null for the header or an unknown clip.
  virtual ScrollListItem* itemOf(const Clip& row) const = 0;
};

// The coin line of a list's header: the coins rounded up in the run's units, and outside the
// skill list the party's damage per second after them.
std::string scrollCoinLine(double coins, bool isWaza, double friendPow, bool isEnglish);

inline constexpr double kNoStartY = std::numeric_limits<double>::quiet_NaN();

// Opens a list over the items. Sets the toolkit's _disposeScroll to the panel's dispose,
// _updateScroll, _isWazaUI, _scrollCoin_txt and _scrollGem_txt, and takes the screen-wide hooks.
// parent none: the toolkit's root clip. startY not a number: where the list with this key was
// left, else the top.
std::shared_ptr<ScrollList> addScrollUI(Toolkit& ui, ScrollListGame& game, ScrollListItems items, ScrollListTap onTap,
                                        const std::string& posSaveKey, ParentRef parent = nullptr,
                                        int headerFrame = 1, bool isWaza = false, double startY = kNoStartY);

}  // namespace pikorin
