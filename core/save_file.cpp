#include "core/save_file.h"

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>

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

// What the player can be told about a failure, from SQLite's code and the system's error.
SaveFile::Obstacle obstacleOf(int rc, int systemError) {
  switch (systemError) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return SaveFile::Obstacle::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM: return SaveFile::Obstacle::ReadOnly;
    default: break;
  }
  switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SaveFile::Obstacle::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return SaveFile::Obstacle::ReadOnly;
    case SQLITE_FULL: return SaveFile::Obstacle::NoSpace;
    default: return SaveFile::Obstacle::Other;
  }
}

// True when something other than a regular file stands at path. Checked without opening it:
// opening a pipe for reading waits for a writer, deaf to every signal.
bool isOtherThanAFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool folderIsWritable(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  return ::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Long enough to ride out another connection's short commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 200;

}  // namespace

SaveFile::~SaveFile() { close(); }

void SaveFile::close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  sqlite3_finalize(erase_);
  erase_ = nullptr;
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
  obstacle_ = Obstacle::None;
  auto fail = [&](int rc) {
    if (error.empty()) error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int systemError = db_ ? sqlite3_system_errno(db_) : 0;
    close();
    if (meansDamaged(rc)) return OpenResult::Corrupt;
    obstacle_ = obstacleOf(rc, systemError);
    return OpenResult::Failed;
  };
  for (const char* companion : {"", "-wal", "-shm"}) {
    if (isOtherThanAFile(path + companion)) {
      error = path + companion + " is not a file";
      obstacle_ = Obstacle::NotAFile;
      return OpenResult::Failed;
    }
  }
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
  // A new file has no schema at all (nor has one cut off before its first table was made).
  rc = sqlite3_prepare_v2(db_, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'kv' THEN 1 END) FROM sqlite_master",
                          -1, &select, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  rc = sqlite3_step(select);
  const bool hasSchema = rc == SQLITE_ROW && sqlite3_column_int(select, 0) > 0;
  const bool hasKv = rc == SQLITE_ROW && sqlite3_column_int(select, 1) > 0;
  sqlite3_finalize(select);
  if (rc != SQLITE_ROW) return fail(rc);
  if (hasSchema && !hasKv) {
    error = "a database without the save table";
    return fail(SQLITE_CORRUPT);
  }
  if (hasKv) {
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
  // Read, but every flush would fail: better said now than as a full disk later.
  if (sqlite3_db_readonly(db_, "main") == 1 || !folderIsWritable(path)) {
    error = "the save file or its folder cannot be written";
    return fail(SQLITE_READONLY);
  }

  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                          "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)"}) {
    if (!exec(sql, error)) return fail(sqlite3_errcode(db_));
  }
  rc = sqlite3_prepare_v2(db_,
                          "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                          "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                          -1, &upsert_, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key = ?1", -1, &erase_, nullptr);
  if (rc != SQLITE_OK) return fail(rc);
  return OpenResult::Opened;
}

// Runs a prepared statement with texts bound in order; false with the reason in error.
static bool runWith(sqlite3* db, sqlite3_stmt* statement, std::initializer_list<std::string_view> texts,
                    std::string& error) {
  int i = 0;
  for (std::string_view text : texts)
    sqlite3_bind_text(statement, ++i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SaveFile::write(const std::vector<std::pair<std::string_view, std::string_view>>& rows,
                     const std::vector<std::string_view>& erased, std::string& error) {
  if (!db_) {
    error = "the save file is not open";
    return false;
  }
  if (!exec("BEGIN IMMEDIATE", error)) return false;
  bool ok = true;
  for (const auto& [key, value] : rows)
    if (ok) ok = runWith(db_, upsert_, {key, value}, error);
  for (std::string_view key : erased)
    if (ok) ok = runWith(db_, erase_, {key}, error);
  if (ok && exec("COMMIT", error)) return true;
  std::string ignored;
  exec("ROLLBACK", ignored);
  return false;
}

}  // namespace pikorin
