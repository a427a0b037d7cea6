#pragma once
// The player's key/value store. Values keep their types; a loaded list or record is the stored
// object itself, so changing it in place changes the store. Writes go to memory; only flush()
// writes to the save file, and only the keys whose value changed since the last flush.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/clock.h"
#include "core/save_file.h"
#include "core/value.h"

namespace pikorin {

class SaveStore {
 public:
  // How opening the save file went; the root tells the player when it did not go well.
  struct OpenReport {
    enum class Kind {
      Opened,       // the file was read, or a new one made
      MovedAside,   // the file was damaged: kept under movedTo, a new save begins
      Unavailable,  // the file could not be opened; the store runs in memory only
    };
    Kind kind = Kind::Opened;
    std::string movedTo;  // file name (without folder) of the damaged save
    std::string reason;
    SaveFile::Obstacle obstacle = SaveFile::Obstacle::None;  // what made it Unavailable
  };

  // Memory only (for tests that need no disk): flush() has nothing to do and succeeds.
  SaveStore() = default;
  // Opens the save file at path and loads it; an empty path makes a memory-only store. A damaged file (no database, broken pages, a row
  // that is no value) is never written over: it is moved aside, with its -wal and -shm files, as
  // <name>.corrupt-<local date and time of clock>, and an empty save begins. A file that cannot
  // be opened for now (locked, no permission) is left alone and the store runs in memory only.
  SaveStore(const std::string& path, const Clock& clock);

  const OpenReport& openReport() const { return report_; }

  // The stored value itself, or absent.
  const Value& load(std::string_view key) const;
  bool has(std::string_view key) const;
  void save(std::string_view key, Value value);
  // Makes the key absent; the next flush deletes its row.
  void remove(std::string_view key);
  std::size_t size() const { return values_.size(); }
  // Every stored key, in no particular order.
  std::vector<std::string> keys() const;

  // Writes, in one transaction, every key stored since the last successful flush and every list,
  // record or byte array changed in place, when its value differs from what the file holds.
  // On failure nothing is written, memory stays as it is, error says why, and the next flush
  // tries everything still unwritten again. A store whose file could not be opened always fails.
  bool flush(std::string& error);

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  void openFile(const std::string& path, const Clock& clock);
  bool loadRows(const std::vector<SaveFile::Row>& rows, std::string& error);

  std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
  // What the file holds for each key, as JSON text.
  std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> written_;
  KeySet dirty_;       // stored since the last successful flush
  KeySet containers_;  // keys holding a list, record or byte array, which may change in place
  KeySet removed_;     // removed since the last successful flush
  SaveFile file_;
  bool memoryOnly_ = true;
  OpenReport report_;
};

}  // namespace pikorin
