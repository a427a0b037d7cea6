#pragma once
// What the betting game asks of the gem balance: the gems that may be staked and the gem line
// of an open list after a stake, a payout or a refund changed "gem".

namespace pikorin {

class BetGems {
 public:
  virtual ~BetGems() = default;
  // The gems not won by betting ("gem" − "gem2", never below 0).
  virtual int getGemPre() const = 0;
  virtual void updateGemTxt() = 0;
};

}  // namespace pikorin
