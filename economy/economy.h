#pragma once
// The economy: the gem balance with its part won in the betting game, the one payment step every
// gem purchase goes through, and the gem line of the open list. The shop and the draws come here.

#include <string>

#include "battle/later_parts.h"
#include "economy/economy_seams.h"
#include "ranking/bet_gems.h"

namespace pikorin {

class Device;
class LocalSave;
class Toolkit;

struct EconomyContext {
  LocalSave& save;
  Toolkit& ui;
  Device& device;  // analytics
  bool isEnglish;
};

class Economy final : public Gems, public BetGems {
 public:
  explicit Economy(EconomyContext context);
  Economy(const Economy&) = delete;
  Economy& operator=(const Economy&) = delete;

  EconomyRecorder recorder;
  EconomyLinks links{&recorder, &recorder};

  // The gems a price in hundredths of a gem charges, halves rounded up: 150 charges 2.
  static int gemPrice(int yen);

  // Pays yen hundredths of a gem for key: the confirmation (none with isSkipConfirm) or, when
  // the balance is short, the short-balance dialog. callBack runs only when the player pays;
  // with isConsumeDelay it is handed the deduction instead of the gems going at once.
  void consumeGem(int yen, GemPaid callBack, const std::string& key, bool isSkipConfirm = false,
                  bool isConsumeDelay = false) override;
  // The payment step; price in whole gems.
  void callBackGemConfirm(int price, const std::string& key, GemPaid callBack, bool isConsumeDelay);
  // Takes n gems at once, won gems first; the caller has checked the balance and flushes.
  void consumeGemOnly(int n);
  // The gems not won by betting: the only ones that may be staked.
  int getGemPre() const override;
  // The gem line of the open list, when it has one.
  void updateGemTxt() override;

 private:
  std::string confirmationText(int price, int totalGem, const std::string& key, int yen);
  void showShortBalance(int diff);

  LocalSave& save_;
  Toolkit& ui_;
  Device& device_;
  const bool _isE;
};

}  // namespace pikorin
