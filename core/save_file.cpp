#include "core/save_file.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace pikorin {

namespace {

// Errors that say the file itself is not a readable save; everything else (locks, permissions,
// I/O, memory) may pass and never justifies moving the player's file away.
bool meansDamaged(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT: return false;
    default: return true;
  }
}

// Long enough to ride out another connection's short commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 200;

}  // namespace

SaveFile::~SaveFile() { close(); }

void SaveFile::close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

bool SaveFile::exec(const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return false;
}

// A file that does not even start like a database is refused before SQLite touches it or its
// companion files.
static bool hasDatabaseHeader(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;  // absent (made new) or unreadable (SQLite reports it)
  char header[16] = {};
  const std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  return n == 0 || (n == sizeof header && std::memcmp(header, "SQLite format 3", sizeof header) == 0);
}

SaveFile::OpenResult SaveFile::open(const std::string& path, const RowCheck& accept, std::string& error) {
  close();
  error.clear();
  auto fail = [&](int rc) {
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    close();
    return meansDamaged(rc) ? OpenResult::Corrupt : OpenResult::Failed;
  };
  if (!hasDatabaseHeader(path)) {
    error = "file is not a database";
    return OpenResult::Corrupt;
  }
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 0);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Reading first, writing nothing: a damaged page would otherwise surface only when a later
  // flush touches it.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(check);
  const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
  const bool healthy = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
  if (!healthy && rc == SQLITE_ROW) error = reinterpret_cast<const char*>(verdict);
  sqlite3_finalize(check);
  if (!healthy) return fail(rc == SQLITE_ROW ? SQLITE_CORRUPT : rc);

  std::vector<Row> rows;
  sqlite3_stmt* select = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &select,
                          nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(select);
  sqlite3_finalize(select);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
  if (rc == SQLITE_ROW) {
    rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      if (!key || !value) {
        rc = SQLITE_CORRUPT;
        error = "a row without key or value";
        break;
      }
      rows.emplace_back(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(select, 0))),
                        std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(select, 1))));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
  }
  if (!accept(rows, error)) return fail(SQLITE_CORRUPT);

  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)"}) {
    if (!exec(sql, error)) return fail(sqlite3_errcode(db_));
  }
  rc = sqlite3_prepare_v2(db_,
                          "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, &upsert_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::Opened;
}

bool SaveFile::write(const std::vector<std::pair<std::string_view, std::string_view>>& rows, std::string& error) {
  if (!db_) {
    error = "the save file is not open";
    return false;
  }
  if (!exec("BEGIN IMMEDIATE", error)) return false;
  for (const auto& [key, value] : rows) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
      std::string ignored;
      exec("ROLLBACK", ignored);
      return false;
    }
  }
  if (!exec("COMMIT", error)) {
    std::string ignored;
    exec("ROLLBACK", ignored);
    return false;
  }
  return true;
}

}  // namespace pikorin
