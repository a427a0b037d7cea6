#pragma once
// The save operations every subsystem reads and writes player values through: the store in
// memory, written to disk only by flushLocal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/save_store.h"
#include "core/value.h"

namespace pikorin {

// Who tells the player that a flush failed (the root shows the low-storage dialog).
class FlushProblemListener {
 public:
  virtual ~FlushProblemListener() = default;
  virtual void flushFailed() = 0;
};

class LocalSave {
 public:
  // path empty: a store in memory only.
  LocalSave(const std::string& path, Clock& clock) : _so(path, clock) {}
  LocalSave(const LocalSave&) = delete;
  LocalSave& operator=(const LocalSave&) = delete;

  void setFlushProblemListener(FlushProblemListener* listener) { flushProblems_ = listener; }

  // Stores in memory; reaches the disk at the next flush.
  void saveLocal(std::string_view key, Value value);
  // As saveLocal, but "record.field" sets one field of the stored record.
  void saveLocal2(std::string_view key, Value value);
  // Adds delta (read as a number) to the stored number; a falsy stored value counts as nothing.
  double addLocal(std::string_view key, const Value& delta = 1);
  // Appends to the stored list (a new list when nothing is stored); returns the new index.
  int pushLocal(std::string_view key, Value value);
  bool isExistLocal(std::string_view key) const { return _so.has(key); }
  const Value& loadLocal(std::string_view key) const { return _so.load(key); }
  // The stored value as a 32-bit integer; 0 when it reads as no number.
  std::int32_t loadNumLocal(std::string_view key) const { return _so.load(key).toInt32(); }
  // Toggles a boolean setting: a truthy value becomes false, anything else true; the new state.
  bool toggleLocal(std::string_view key);
  // Writes what changed to disk: "flushed", or "" after a failure, which the player is told of.
  std::string flushLocal();
  // From now on flushLocal writes nothing: the file holds a restored save that the next start
  // must find as it is.
  void holdFlushes() { flushesHeld_ = true; }

  const SaveStore::OpenReport& openReport() const { return _so.openReport(); }
  SaveStore& store() { return _so; }

 private:
  SaveStore _so;
  FlushProblemListener* flushProblems_ = nullptr;
  bool flushesHeld_ = false;
};

struct ProgressAndStartScore {
  double progress = 0;
  double startScore = 0;
};
// Today's progress on the local score list "myScoreArray" (sorted in place, highest stage
// first): from the best stage down to the first entry of another day. dayKey defaults to
// today's "month_day".
ProgressAndStartScore getTodaysProgressAndStartScore(LocalSave& save, const Clock& clock,
                                                     std::optional<std::string> dayKey = std::nullopt);

}  // namespace pikorin
