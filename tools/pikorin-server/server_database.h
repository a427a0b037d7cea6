#pragma once
// What the server keeps in SQLite: one backup per device id, and the texts it answers with
// (the login reply), which a developer may change with the sqlite3 tool.

#include <optional>
#include <string>

struct sqlite3;

namespace pikorin::server {

class ServerDatabase {
 public:
  // path: the database file; empty keeps the table in memory.
  explicit ServerDatabase(const std::string& path);
  ~ServerDatabase();
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  bool ok() const { return db_ != nullptr; }
  const std::string& error() const { return error_; }

  bool putBackup(const std::string& devKey, const std::string& uid, const std::string& userName,
           const std::string& saveText);
  // The stored save text and its number (the row id) for a device id.
  struct Stored {
    std::string saveText;
    long long id = 0;
  };
  std::optional<Stored> getBackup(const std::string& devKey) const;

  // A stored text by name; nothing when none was stored.
  std::optional<std::string> text(const std::string& name) const;
  bool setText(const std::string& name, const std::string& value);

 private:
  sqlite3* db_ = nullptr;
  std::string error_;
};

}  // namespace pikorin::server
