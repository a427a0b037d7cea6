#pragma once
// The daily login draw, granted with a trusted server time, and the app update test.

#include <string>

#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/login_draw.h"

namespace pikorin {

class DailyChecks {
 public:
  DailyChecks(LocalSave& save, Device& device) : save_(save), device_(device) {}

  void setGate(const LoginDrawGate* gate) { gate_ = gate; }
  void setOpener(LoginDrawOpener* opener) { opener_ = opener; }

  // The daily login draw for a trusted server time (Unix seconds): one per local calendar day
  // and one after each app update; it waits in "isLoginGacha" while the screen is busy.
  void checkLoginBonus(double serverSec);
  // Opens a waiting login draw when the screen allows it.
  void checkLoginGacha();
  // True at the first test after each app update (versions compared as their joined digits).
  bool isVersionUp();

 private:
  bool mustWait() const;
  void openLoginGacha();

  LocalSave& save_;
  Device& device_;
  const LoginDrawGate* gate_ = nullptr;
  LoginDrawOpener* opener_ = nullptr;
};

}  // namespace pikorin
