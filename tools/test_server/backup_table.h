#pragma once
// The backups the server keeps, one per device id, in SQLite.

#include <optional>
#include <string>

struct sqlite3;

namespace pikorin::server {

class BackupTable {
 public:
  // path: the database file; empty keeps the table in memory.
  explicit BackupTable(const std::string& path);
  ~BackupTable();
  BackupTable(const BackupTable&) = delete;
  BackupTable& operator=(const BackupTable&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  bool put(const std::string& devKey, const std::string& uid, const std::string& userName,
           const std::string& saveText);
  // The stored save text and its number (the row id) for a device id.
  struct Stored {
    std::string saveText;
    long long id = 0;
  };
  std::optional<Stored> get(const std::string& devKey) const;

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace pikorin::server
