/*
 * Holds pending reminders in memory and writes the whole list out as JSON; schedule changes the
 * list alone, without touching the file.
 */
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/local_notifications.h"
#include "core/log.h"

namespace pikorin {

void RecordedReminders::cancelAll() {
  // With nothing pending, the file is left as it is.
  if (pending_.empty()) return;
  pending_.clear();
  write();
}

void RecordedReminders::schedule(int id, double atSec, const std::string& title, const std::string& message,
                                 const std::string&) {
  // An id is pending at most once: scheduling it again replaces the earlier entry.
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
  pending_.push_back({id, atSec, title, message});
}

void RecordedReminders::write() const {
  // An empty path means nothing is written.
  if (file_.empty()) return;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Pending& p : pending_) list.push_back({{"id", p.id}, {"at", p.atSec}, {"title", p.title}, {"message", p.message}});
  std::ofstream(file_) << list.dump(1) << "\n";
  if (!pending_.empty()) trace("reminders: " + std::to_string(pending_.size()) + " pending in " + file_);
}

}  // namespace pikorin
