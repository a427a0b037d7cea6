#pragma once
// The machine's service of local notifications, through which the game leaves its return
// reminders when the player leaves.

#include <string>
#include <vector>

namespace pikorin {

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Asks the system that the app may post notifications; the boot does it once.
  virtual void registerApp() = 0;
  // The app may post notifications (the player allowed them).
  virtual bool isRegistered() const = 0;
  virtual void cancelAll() = 0;
  // A notification at atSec (device clock, seconds) with the app's title.
  virtual void schedule(int id, double atSec, const std::string& title, const std::string& message,
                        const std::string& alternate) = 0;
  // The reminders of one leave are all scheduled.
  virtual void scheduled() {}
};

// The desktop has no service that shows a notification once the game is closed: the pending
// reminders are kept as a list (and, with a file, written to it as JSON and named in the trace),
// so a player or a test can see what a phone would show.
class RecordedReminders final : public LocalNotifications {
 public:
  struct Pending {
    int id;
    double atSec;
    std::string title;
    std::string message;
  };
  explicit RecordedReminders(std::string file = "") : file_(std::move(file)) {}

  // The desktop needs no permission: registering always succeeds.
  void registerApp() override { registered_ = true; }
  bool isRegistered() const override { return registered_; }
  void cancelAll() override;
  void schedule(int id, double atSec, const std::string& title, const std::string& message,
                const std::string& alternate) override;
  void scheduled() override { write(); }
  const std::vector<Pending>& pending() const { return pending_; }

 private:
  void write() const;
  std::string file_;
  bool registered_ = false;
  std::vector<Pending> pending_;
};

}  // namespace pikorin
