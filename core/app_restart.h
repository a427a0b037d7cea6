#pragma once
// Ending the app so that it starts again from the saved store: after a restore, and after a
// change of language. The platform carries it out (a fresh process boots every part anew).

namespace pikorin {

class AppRestart {
 public:
  virtual ~AppRestart() = default;
  // Called once the store is final; the platform ends the frame loop and starts the game again.
  virtual void reboot() = 0;
};

}  // namespace pikorin
