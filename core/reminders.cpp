/*
 * Builds the reminder texts and passes them to the notification service. initLocalNotification
 * rebuilds the list first, then cancels and schedules from it, so the texts reflect the state at
 * that moment. Scheduling needs a registered service.
 */
#include "core/reminders.h"

#include <array>

#include "characters/zukan_data.h"
#include "core/text/number_format.h"

namespace pikorin {

namespace {

// The delays in hours; every fourth reminder tells the collection instead of the coins.
constexpr std::array<double, 15> kHours = {10.0 / 60, 1, 3, 8, 12, 24, 48, 72, 120, 168, 336, 480, 720, 1440, 2400};

}  // namespace

std::string Reminders::coinsText(double hours) const {
  // The bonus is asked for in minutes. A positive "item_resume" appends "x2" to the text; the
  // number itself is not doubled.
  const std::string amount = addComma(c_.battle.getResumeBonusValue(hours * 60), true, c_.isEnglish) +
                             (c_.save.loadLocal("item_resume").toNumber() > 0 ? "x2" : "");
  return c_.isEnglish ? "Your party earned " + amount + "coin!" : "パーティーがバトルで" + amount + "コイン稼ぎました！";
}

std::string Reminders::collectionText() const {
  const std::string per = c_.collection.getZukanPer();
  const std::string owned = std::to_string(c_.collection.getGetCharaCount());
  const std::string total = std::to_string(ZukanData::_len);
  return c_.isEnglish ? "Now your collection is " + per + " percent (" + owned + "/" + total + ")"
                      : "現在の図鑑" + per + "％ (" + owned + "/" + total + "匹)";
}

const std::vector<ReminderRecord>& Reminders::updateLoginBonusArray() {
  _loginBonusArray.clear();
  for (std::size_t i = 0; i < kHours.size(); ++i) {
    // Picks indices 3, 7 and 11, the delays of 8, 72 and 480 hours.
    const bool tellsCollection = (i + 1) % 4 == 0;
    _loginBonusArray.push_back({tellsCollection ? collectionText() : coinsText(kHours[i]), kHours[i] * 3600});
  }
  return _loginBonusArray;
}

void Reminders::initLocalNotification() {
  updateLoginBonusArray();
  if (!c_.service.isRegistered()) return;
  // Cancelling comes before the "isNotice" test, so reminders left from earlier are removed even
  // when notices are now off.
  c_.service.cancelAll();
  if (!c_.save.loadLocal("isNotice").truthy()) return;
  const double nowSec = c_.clock.deviceMs() / 1000;
  const std::string title = c_.isEnglish ? "Pikorin" : "ピコリン";
  for (std::size_t i = 0; i < _loginBonusArray.size(); ++i) {
    const ReminderRecord& r = _loginBonusArray[i];
    // Ids run from 1 in list order. Times are absolute seconds: the first entry, 10.0 / 60 hours,
    // falls 600 seconds after nowSec.
    c_.service.schedule(static_cast<int>(i + 1), nowSec + r.time, title, r.notice_msg, r.notice_msg);
  }
  c_.service.scheduled();
}

void Reminders::removeAllLocalNotification() {
  if (c_.service.isRegistered()) c_.service.cancelAll();
}

}  // namespace pikorin
