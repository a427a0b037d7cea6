#pragma once
// What the shop asks of the parts built beside it: more hours for the part-timer, the backup
// upload a gem purchase forces, and the coin bursts. Until those exist, the shop's
// recorder stands in; it notes each call, and for an upload the balance and the items it would
// have carried.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/later_parts.h"
#include "core/local_save.h"

namespace pikorin {

class PartTimer {
 public:
  virtual ~PartTimer() = default;
  // Hires the part-timer; isAdd gives two more hours on top of what is left.
  virtual void addBite(bool isFirst, bool isAdd) = 0;
};

// The keys a shop purchase changes, as an upload would carry them.
inline const std::vector<std::string>& shopUploadKeys() {
  static const std::vector<std::string> keys = {
      "gem",         "gem2",        "coin",          "item_drink",        "item_golden",      "item_resume",
      "item_efz",    "item_double_sword", "item_missle", "item_colony",    "item_meteo",       "item_hyaki_yakou2",
      "item_hyaki_yakou", "item_oee", "item_employ",  "item_coin_1h",     "item_coin_6h",     "wazaLv7",
      "wazaLv8",     "wazaLv9",     "wazaLv10",      "wazaLv11"};
  return keys;
}

class ShopRecorder final : public PartTimer, public Backup, public CoinBursts {
 public:
  explicit ShopRecorder(const LocalSave& save) : save_(save) {}

  std::vector<std::string> calls;
  // One entry per upload: the numbers under the keys above at that moment.
  std::vector<std::map<std::string, double>> uploads;

  void addBite(bool, bool) override { calls.emplace_back("addBite"); }
  std::function<void()> animeCoinFerver(int, ClipMaker, double, double, double, const std::string&) override {
    calls.emplace_back("animeCoinFerver");
    return [] {};
  }
  void animeMcFerver(int, ClipMaker, double, double, double) override { calls.emplace_back("animeMcFerver"); }
  void sendAllData(bool) override {
    calls.emplace_back("sendAllData");
    std::map<std::string, double> seen;
    for (const std::string& key : shopUploadKeys()) seen[key] = save_.loadLocal(key).toNumber();
    uploads.push_back(std::move(seen));
  }

 private:
  const LocalSave& save_;
};

}  // namespace pikorin
