#pragma once
// What the gems ask of the parts built beside them: the shop's names of the things sold and the
// rewarded-video offer. Until those exist, the economy's own recorder stands in and notes the
// call (the shop's name of a key is then the key itself).

#include <cstddef>
#include <string>
#include <vector>

namespace pikorin {

class StoreNames {
 public:
  virtual ~StoreNames() = default;
  // The name of an item or draw key as the confirmation shows it.
  virtual std::string getStoreItemName(const std::string& key) = 0;
};

class RewardVideos {
 public:
  virtual ~RewardVideos() = default;
  // The free-gem offer: a rewarded video for gem bits.
  virtual void showDialogRewardMovie() = 0;
};

class EconomyRecorder final : public StoreNames, public RewardVideos {
 public:
  std::vector<std::string> calls;

  std::string getStoreItemName(const std::string& key) override {
    calls.emplace_back("getStoreItemName");
    return key;
  }
  void showDialogRewardMovie() override { calls.emplace_back("showDialogRewardMovie"); }
};

// The parts the economy talks to; each starts as the recorder.
struct EconomyLinks {
  StoreNames* store;
  RewardVideos* videos;
};

}  // namespace pikorin
