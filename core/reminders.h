#pragma once
// The fifteen return reminders left when the player leaves: what the party earned while away,
// or how far the collection has come, from ten minutes to a hundred days after leaving.

#include <string>
#include <vector>

#include "battle/battle.h"
#include "characters/collection.h"
#include "core/clock.h"
#include "core/local_notifications.h"
#include "core/local_save.h"

namespace pikorin {

struct ReminderRecord {
  std::string notice_msg;
  double time;  // seconds after the moment of scheduling
};

struct RemindersContext {
  LocalSave& save;
  const Battle& battle;  // the coins a time away pays at the current stage
  const Collection& collection;
  const Clock& clock;
  bool isEnglish;
  LocalNotifications& service;
};

class Reminders {
 public:
  explicit Reminders(RemindersContext context) : c_(context) {}

  // Registers the app with the system's notifications (once, at boot).
  void initNotificationService() { c_.service.registerApp(); }
  // The fifteen texts and delays, from the present stage and collection.
  const std::vector<ReminderRecord>& updateLoginBonusArray();
  // Cancels what is pending and, with "isNotice" on, schedules the fifteen from now.
  void initLocalNotification();
  void removeAllLocalNotification();

  std::vector<ReminderRecord> _loginBonusArray;

 private:
  std::string coinsText(double hours) const;
  std::string collectionText() const;
  RemindersContext c_;
};

}  // namespace pikorin
