#include "server_database.h"

#include <sqlite3.h>

namespace pikorin::server {

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS backups ("
    " dev_key TEXT PRIMARY KEY, uid TEXT NOT NULL, user_name TEXT NOT NULL,"
    " save_text TEXT NOT NULL, saved_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE TABLE IF NOT EXISTS texts (name TEXT PRIMARY KEY, value TEXT NOT NULL)";

// One prepared statement, finalised on every path.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  void bind(int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // By its length: a save text may hold NUL bytes.
  std::string column(int i) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
  }
};
}  // namespace

ServerDatabase::ServerDatabase(const std::string& path) {
  const std::string file = path.empty() ? ":memory:" : path;
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error_ = "cannot open the server database " + file + ": " +
             (db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

ServerDatabase::~ServerDatabase() { sqlite3_close(db_); }

bool ServerDatabase::putBackup(const std::string& devKey, const std::string& uid,
                      const std::string& userName, const std::string& saveText) {
  Statement st(db_,
               "INSERT INTO backups (dev_key, uid, user_name, save_text) VALUES (?1, ?2, ?3, ?4)"
               " ON CONFLICT(dev_key) DO UPDATE SET uid = ?2, user_name = ?3, save_text = ?4,"
               " saved_at = strftime('%s','now')");
  if (!st.s) return false;
  st.bind(1, devKey);
  st.bind(2, uid);
  st.bind(3, userName);
  st.bind(4, saveText);
  return sqlite3_step(st.s) == SQLITE_DONE;
}

std::optional<ServerDatabase::Stored> ServerDatabase::getBackup(const std::string& devKey) const {
  Statement st(db_, "SELECT save_text, rowid FROM backups WHERE dev_key = ?1");
  if (!st.s) return std::nullopt;
  st.bind(1, devKey);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return Stored{st.column(0), sqlite3_column_int64(st.s, 1)};
}

std::optional<std::string> ServerDatabase::text(const std::string& name) const {
  Statement st(db_, "SELECT value FROM texts WHERE name = ?1");
  if (!st.s) return std::nullopt;
  st.bind(1, name);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return st.column(0);
}

bool ServerDatabase::setText(const std::string& name, const std::string& value) {
  Statement st(db_, "INSERT INTO texts (name, value) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET value = ?2");
  if (!st.s) return false;
  st.bind(1, name);
  st.bind(2, value);
  return sqlite3_step(st.s) == SQLITE_DONE;
}

}  // namespace pikorin::server
