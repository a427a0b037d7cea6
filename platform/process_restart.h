#pragma once
// The desktop's reboot: the frame loop ends as on a close, and a window run then replaces the
// process with a fresh start of the same program (the pid stays, so a script waiting on it keeps
// waiting); a headless run just ends with status 0.

#include <atomic>
#include <string>
#include <vector>

#include "core/app_restart.h"

namespace pikorin {

class ProcessRestart final : public AppRestart {
 public:
  explicit ProcessRestart(std::atomic<bool>& leaveRequested) : leave_(leaveRequested) {}
  void reboot() override {
    requested_ = true;
    leave_ = true;
  }
  bool requested() const { return requested_; }

 private:
  std::atomic<bool>& leave_;
  bool requested_ = false;
};

// The arguments of the fresh start: the same, without those of a scripted or recorded run
// (--replay, --record, --frames, --screenshot and their values).
std::vector<std::string> restartArguments(const std::vector<std::string>& args);

// Runs /proc/self/exe with args (without the program name). Returns only when that failed.
void execAgain(const std::string& programName, const std::vector<std::string>& args);

}  // namespace pikorin
