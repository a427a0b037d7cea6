#pragma once
// What the daily login draw asks of the screens: whether it must wait, and who opens it.

namespace pikorin {

// What the battle tells the login draw: whether its start-up has finished, and whether the
// screen is busy (a boss stage, the shop tab, the boss warning), so a granted draw must wait.
class LoginDrawGate {
 public:
  virtual ~LoginDrawGate() = default;
  virtual bool isInitOK() const = 0;
  virtual bool loginGachaMustWait() const = 0;
};

// Opens the login draw, which clears "isLoginGacha" (the economy's screen).
class LoginDrawOpener {
 public:
  virtual ~LoginDrawOpener() = default;
  virtual void showLoginGacha() = 0;
};

}  // namespace pikorin
