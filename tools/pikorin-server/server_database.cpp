/*
 * Holds the server's data in one SQLite connection, in a file or in memory. Queries and writes
 * prepare their own statement, bind values, step it and copy the results out, so the connection is
 * all that calls share. Writes go through writeMakingRoom, which in memory deletes old backups or
 * chat lines when the page cap is hit; the account services reach it through run and read through
 * rows. If opening fails, db_ stays null and error_ says why, so ok() has to be asked first.
 */
#include "server_database.h"

#include <sqlite3.h>

#include <string>

namespace pikorin::server {

namespace {
// Runs on every opening, hence IF NOT EXISTS; a column changed here does not reach a table already
// in a file. strftime gives text, which the INTEGER columns store as a number of Unix seconds. The
// two score indexes follow the boards' order: day, value downwards, uid.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS backups ("
    " dev_key TEXT PRIMARY KEY, uid TEXT NOT NULL, user_name TEXT NOT NULL,"
    " save_text TEXT NOT NULL, saved_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE TABLE IF NOT EXISTS texts (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS event_logs (name TEXT PRIMARY KEY, body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores ("
    " uid TEXT NOT NULL, day INTEGER NOT NULL, stage INTEGER NOT NULL, progress INTEGER NOT NULL,"
    " start_score INTEGER NOT NULL, name TEXT NOT NULL, avatar INTEGER NOT NULL, body_frame INTEGER NOT NULL,"
    " PRIMARY KEY (uid, day));"
    "CREATE INDEX IF NOT EXISTS scores_by_stage ON scores (day, stage DESC, uid);"
    "CREATE INDEX IF NOT EXISTS scores_by_progress ON scores (day, progress DESC, uid);"
    "CREATE TABLE IF NOT EXISTS chat_logs (id INTEGER PRIMARY KEY, room_id TEXT NOT NULL, uid TEXT NOT NULL,"
    " line TEXT NOT NULL, said_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE INDEX IF NOT EXISTS chat_logs_room ON chat_logs (room_id, id);"
    "CREATE TABLE IF NOT EXISTS invite_codes (code TEXT PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS invited_devices (real_dev TEXT PRIMARY KEY, code TEXT NOT NULL,"
    " invited_at INTEGER NOT NULL DEFAULT (strftime('%s','now')));"
    "CREATE TABLE IF NOT EXISTS model_changes (uid TEXT PRIMARY KEY, save_text TEXT NOT NULL, saved_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS compensations (uid TEXT PRIMARY KEY, patch TEXT NOT NULL, served INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS time_patches (id INTEGER PRIMARY KEY, uid TEXT NOT NULL, patch TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS time_patches_uid ON time_patches (uid, id)";

// A subquery finds the row because DELETE takes ORDER BY and LIMIT only in specially built SQLite
// libraries. saved_at counts whole seconds, so rowid settles ties.
constexpr const char* kDropOldestBackup =
    "DELETE FROM backups WHERE rowid = (SELECT rowid FROM backups ORDER BY saved_at, rowid LIMIT 1)";
// Looks at the lines of all rooms, not just the one being written to. On an empty table MIN(id) is
// NULL and nothing is deleted.
constexpr const char* kDropOldestChatLine = "DELETE FROM chat_logs WHERE id = (SELECT MIN(id) FROM chat_logs)";

// The rows of each board, one per player: uid, name and the value the board ranks by. ?1 is today.
const char* boardRows(ServerDatabase::Board board) {
  // Event ranks by progress, the other three by stage. The text goes into a larger query that uses
  // ?2 itself, so ?1 is the only parameter allowed here.
  switch (board) {
    case ServerDatabase::Board::Event: return "SELECT uid, name, progress AS value FROM scores WHERE day = ?1";
    case ServerDatabase::Board::Day: return "SELECT uid, name, stage AS value FROM scores WHERE day = ?1";
    case ServerDatabase::Board::Week:
      // Today and the six days before it: for today = 20000, days 19994 to 20000. With a lone MAX,
      // SQLite takes the bare name column from a row that held the maximum.
      return "SELECT uid, name, MAX(stage) AS value FROM scores WHERE day > ?1 - 7 AND day <= ?1 GROUP BY uid";
    case ServerDatabase::Board::Total:
      return "SELECT uid, name, MAX(stage) AS value FROM scores WHERE day <= ?1 GROUP BY uid";
  }
  return "";
}

// One prepared statement, finalised on every path.
struct Statement {
  // Stays null when the SQL does not compile, which the methods test before stepping; finalising
  // null does nothing.
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  void bind(int i, long long n) { sqlite3_bind_int64(s, i, n); }
  void bind(int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  // By its length: a save text may hold NUL bytes.
  std::string column(int i) const {
    // Text is asked for before the byte count, because the call may convert the value and the
    // count must match the result. SQLite's buffer lasts only until the next step or finalise,
    // hence the copy; NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, i))) : std::string();
  }
};

// A write that can run again after room was made.
std::function<int()> stepAgain(Statement& st) {
  // Reset rewinds the statement but keeps its bindings, so a retry writes the same values. The
  // statement is held by reference and must outlive the returned function.
  return [&st] {
    sqlite3_reset(st.s);
    return sqlite3_step(st.s);
  };
}
}  // namespace

// How long a write waits for another program (the sqlite3 tool, a backup copy) to let go of the
// file before it gives up with an error.
constexpr int kBusyTimeoutMs = 5000;
// Both the page size and the divisor of the limit: the default 64 MiB gives a cap of 67108864 /
// 4096 = 16384 pages.
constexpr std::size_t kPageBytes = 4096;

ServerDatabase::ServerDatabase(const std::string& path, std::size_t memoryLimit) : inMemory_(path.empty()) {
  const std::string file = inMemory_ ? ":memory:" : path;
  // Readers beside the server (WAL) never make it fail; in memory, a page cap bounds the tables.
  const std::string setup = inMemory_ ? "PRAGMA page_size=" + std::to_string(kPageBytes) +
                                            "; PRAGMA max_page_count=" + std::to_string(memoryLimit / kPageBytes)
                                      : std::string("PRAGMA journal_mode=WAL");
  // Stops at the first failure. The busy timeout is set before any SQL touches the file, and the
  // page size before the schema, since it must be known when the first table is made.
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK || sqlite3_busy_timeout(db_, kBusyTimeoutMs) != SQLITE_OK ||
      sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    // sqlite3_open normally hands back a handle even when it fails, so the message is read from it
    // before it is closed.
    error_ = "cannot open the server database " + file + ": " +
             (db_ ? sqlite3_errmsg(db_) : "out of memory");
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

ServerDatabase::~ServerDatabase() { sqlite3_close(db_); }

bool ServerDatabase::putBackup(const std::string& devKey, const std::string& uid,
                      const std::string& userName, const std::string& saveText) {
  // A device that saves again keeps its row and row id; the new time makes it the last in line to
  // be dropped.
  Statement st(db_,
               "INSERT INTO backups (dev_key, uid, user_name, save_text) VALUES (?1, ?2, ?3, ?4)"
               " ON CONFLICT(dev_key) DO UPDATE SET uid = ?2, user_name = ?3, save_text = ?4,"
               " saved_at = strftime('%s','now')");
  if (!st.s) return false;
  st.bind(1, devKey);
  st.bind(2, uid);
  st.bind(3, userName);
  st.bind(4, saveText);
  return writeMakingRoom(stepAgain(st), kDropOldestBackup);
}

// The loop ends because each retry follows a deletion: once the table is empty, sqlite3_changes is
// 0 and the write fails. One deletion may free too little, so a large write can cost several rows.
// A file database deletes nothing here and reports the failure.
bool ServerDatabase::writeMakingRoom(const std::function<int()>& write, const char* dropOldest) {
  for (;;) {
    const int rc = write();
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_FULL || !inMemory_) return false;
    Statement oldest(db_, dropOldest);
    if (!oldest.s || sqlite3_step(oldest.s) != SQLITE_DONE || sqlite3_changes(db_) == 0) return false;
  }
}

std::optional<ServerDatabase::Stored> ServerDatabase::getBackup(const std::string& devKey) const {
  Statement st(db_, "SELECT save_text, rowid FROM backups WHERE dev_key = ?1");
  if (!st.s) return std::nullopt;
  st.bind(1, devKey);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return Stored{st.column(0), sqlite3_column_int64(st.s, 1)};
}

bool ServerDatabase::putScore(const ScoreRow& row) {
  // The right-hand sides see the row as it was before the update, so the order of assignments does
  // not matter. With stage 40 and progress 7 stored, a report of stage 42 and progress 3 stores
  // both; one of stage 40 or 38 keeps 40 and 7.
  Statement st(db_,
               "INSERT INTO scores (uid, day, stage, progress, start_score, name, avatar, body_frame)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(uid, day) DO UPDATE SET"
               " progress = CASE WHEN ?3 > stage THEN ?4 ELSE progress END,"
               " start_score = CASE WHEN ?3 > stage THEN ?5 ELSE start_score END,"
               " stage = MAX(stage, ?3), name = ?6, avatar = ?7, body_frame = ?8");
  if (!st.s) return false;
  st.bind(1, row.uid);
  st.bind(2, row.day);
  st.bind(3, row.stage);
  st.bind(4, row.progress);
  st.bind(5, row.startScore);
  st.bind(6, row.name);
  st.bind(7, row.avatar);
  st.bind(8, row.bodyFrame);
  // When memory is full a score pushes out backups; scores are not dropped to make room.
  return writeMakingRoom(stepAgain(st), kDropOldestBackup);
}

std::vector<ScoreRow> ServerDatabase::scores() const {
  std::vector<ScoreRow> rows;
  Statement st(db_,
               "SELECT uid, day, stage, progress, start_score, name, avatar, body_frame FROM scores ORDER BY day, uid");
  while (st.s && sqlite3_step(st.s) == SQLITE_ROW)
    rows.push_back({st.column(0), sqlite3_column_int64(st.s, 1), sqlite3_column_int64(st.s, 2),
                    sqlite3_column_int64(st.s, 3), sqlite3_column_int64(st.s, 4), st.column(5),
                    sqlite3_column_int64(st.s, 6), sqlite3_column_int64(st.s, 7)});
  return rows;
}

// Sorted by progress, like the Event board and unlike the Day board, which goes by stage.
std::vector<ScoreRow> ServerDatabase::dayScores(long long day) const {
  std::vector<ScoreRow> rows;
  Statement st(db_,
               "SELECT uid, day, stage, progress, start_score, name, avatar, body_frame FROM scores WHERE day = ?1"
               " ORDER BY progress DESC, uid");
  if (!st.s) return rows;
  st.bind(1, day);
  while (sqlite3_step(st.s) == SQLITE_ROW)
    rows.push_back({st.column(0), sqlite3_column_int64(st.s, 1), sqlite3_column_int64(st.s, 2),
                    sqlite3_column_int64(st.s, 3), sqlite3_column_int64(st.s, 4), st.column(5),
                    sqlite3_column_int64(st.s, 6), sqlite3_column_int64(st.s, 7)});
  return rows;
}

std::vector<RankedRow> ServerDatabase::ranking(Board board, long long today, int limit) const {
  std::vector<RankedRow> rows;
  // Equal values go by the smaller uid, the same rule as in placeOf; change one alone and a
  // player's place no longer matches the page.
  const std::string sql =
      std::string("SELECT uid, name, value FROM (") + boardRows(board) + ") ORDER BY value DESC, uid LIMIT ?2";
  Statement st(db_, sql.c_str());
  if (!st.s) return rows;
  st.bind(1, today);
  st.bind(2, static_cast<long long>(limit));
  while (sqlite3_step(st.s) == SQLITE_ROW) rows.push_back({st.column(0), st.column(1), sqlite3_column_int64(st.s, 2), 0});
  return rows;
}

long long ServerDatabase::placeOf(Board board, long long today, const std::string& uid) const {
  const std::string rows = boardRows(board);
  // Counts the players ahead and adds one. With A at 30 and B and C at 20, C has A above it by
  // value and B by uid, so its place is 3. For a player not on the board mine is empty, the outer
  // SELECT yields no row and the result is 0.
  const std::string sql = "WITH board AS (" + rows +
                          "), mine AS (SELECT value FROM board WHERE uid = ?2)"
                          " SELECT 1 + (SELECT COUNT(*) FROM board, mine WHERE board.value > mine.value"
                          " OR (board.value = mine.value AND board.uid < ?2)) FROM mine";
  Statement st(db_, sql.c_str());
  if (!st.s) return 0;
  st.bind(1, today);
  st.bind(2, uid);
  return sqlite3_step(st.s) == SQLITE_ROW ? sqlite3_column_int64(st.s, 0) : 0;
}

// Only days before today count, since today's ranking can still change. The query selects the day
// first, so the columns are put back in RankedRow order when read.
std::vector<RankedRow> ServerDatabase::hallOfFame(long long today, int limit) const {
  std::vector<RankedRow> rows;
  // The first of each day: the most progress, ties to the smaller id, as on the day's board.
  Statement st(db_,
               "SELECT s.day, s.uid, s.name, s.progress FROM scores s WHERE s.day < ?1 AND s.uid = ("
               " SELECT t.uid FROM scores t WHERE t.day = s.day ORDER BY t.progress DESC, t.uid LIMIT 1)"
               " ORDER BY s.day DESC LIMIT ?2");
  if (!st.s) return rows;
  st.bind(1, today);
  st.bind(2, static_cast<long long>(limit));
  while (sqlite3_step(st.s) == SQLITE_ROW)
    rows.push_back({st.column(1), st.column(2), sqlite3_column_int64(st.s, 3), sqlite3_column_int64(st.s, 0)});
  return rows;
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
  return writeMakingRoom(stepAgain(st), kDropOldestBackup);
}

std::optional<std::string> ServerDatabase::eventLog(const std::string& name) const {
  Statement st(db_, "SELECT body FROM event_logs WHERE name = ?1");
  if (!st.s) return std::nullopt;
  st.bind(1, name);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  return st.column(0);
}

bool ServerDatabase::setEventLog(const std::string& name, const std::string& body) {
  Statement st(db_, "INSERT INTO event_logs (name, body) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET body = ?2");
  if (!st.s) return false;
  st.bind(1, name);
  st.bind(2, body);
  return writeMakingRoom(stepAgain(st), kDropOldestBackup);
}

// Chat drops old chat lines rather than backups, so a busy room does not push out saves.
bool ServerDatabase::appendChat(const std::string& roomID, const std::string& uid, const std::string& line) {
  Statement st(db_, "INSERT INTO chat_logs (room_id, uid, line) VALUES (?1, ?2, ?3)");
  if (!st.s) return false;
  st.bind(1, roomID);
  st.bind(2, uid);
  st.bind(3, line);
  return writeMakingRoom(stepAgain(st), kDropOldestChatLine);
}

std::vector<std::string> ServerDatabase::chatLog(const std::string& roomID) const {
  std::vector<std::string> lines;
  Statement st(db_, "SELECT line FROM chat_logs WHERE room_id = ?1 ORDER BY id");
  if (!st.s) return lines;
  st.bind(1, roomID);
  while (sqlite3_step(st.s) == SQLITE_ROW) lines.push_back(st.column(0));
  return lines;
}

// Texts take ?1 onwards and the number the next place, so the SQL must number its parameters that
// way. A negative number is not bound and its parameter stays NULL. True means the statement ran,
// even if it touched no row.
bool ServerDatabase::run(const char* sql, const std::vector<std::string>& texts, long long number) {
  Statement st(db_, sql);
  if (!st.s) return false;
  int i = 1;
  for (const std::string& text : texts) st.bind(i++, text);
  if (number >= 0) st.bind(i, number);
  return writeMakingRoom(stepAgain(st), kDropOldestBackup);
}

// An empty result means either no match or a query that could not be prepared. NULL columns come
// out as empty strings.
std::vector<std::vector<std::string>> ServerDatabase::rows(const char* sql, const std::vector<std::string>& texts) const {
  std::vector<std::vector<std::string>> found;
  Statement st(db_, sql);
  if (!st.s) return found;
  int i = 1;
  for (const std::string& text : texts) st.bind(i++, text);
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    std::vector<std::string> row;
    for (int c = 0; c < sqlite3_column_count(st.s); ++c) row.push_back(st.column(c));
    found.push_back(std::move(row));
  }
  return found;
}

bool ServerDatabase::putInviteCode(const std::string& code) {
  return run("INSERT OR IGNORE INTO invite_codes (code) VALUES (?1)", {code});
}

std::vector<std::string> ServerDatabase::inviteCodes() const {
  std::vector<std::string> codes;
  for (auto& row : rows("SELECT code FROM invite_codes ORDER BY code", {})) codes.push_back(row[0]);
  return codes;
}

// The code is checked first, so an unknown code gives Unknown even for a device already invited.
// Codes stay in their table and may serve many devices, while the primary key on real_dev holds
// each device to one use.
ServerDatabase::InviteUse ServerDatabase::useInviteCode(const std::string& code, const std::string& realDev) {
  if (rows("SELECT 1 FROM invite_codes WHERE code = ?1", {code}).empty()) return InviteUse::Unknown;
  if (!rows("SELECT 1 FROM invited_devices WHERE real_dev = ?1", {realDev}).empty()) return InviteUse::AlreadyInvited;
  return run("INSERT INTO invited_devices (real_dev, code) VALUES (?1, ?2)", {realDev, code}) ? InviteUse::Accepted
                                                                                            : InviteUse::Failed;
}

// One save waits per player; another replaces it and restarts its time.
bool ServerDatabase::putModelChange(const std::string& uid, const std::string& saveText, long long now) {
  return run("INSERT INTO model_changes (uid, save_text, saved_at) VALUES (?1, ?2, ?3)"
             " ON CONFLICT(uid) DO UPDATE SET save_text = ?2, saved_at = ?3",
             {uid, saveText}, now);
}

// Expired saves of all players are cleared first; one saved exactly at oldestKept stays. The save
// is returned only when its deletion worked, so that it is not handed out twice.
std::optional<std::string> ServerDatabase::takeModelChange(const std::string& uid, long long oldestKept) {
  run("DELETE FROM model_changes WHERE saved_at < ?1", {}, oldestKept);
  const auto found = rows("SELECT save_text FROM model_changes WHERE uid = ?1", {uid});
  if (found.empty() || !run("DELETE FROM model_changes WHERE uid = ?1", {uid})) return std::nullopt;
  return found[0][0];
}

std::vector<std::pair<std::string, std::string>> ServerDatabase::modelChanges() const {
  std::vector<std::pair<std::string, std::string>> kept;
  for (auto& row : rows("SELECT uid, save_text FROM model_changes ORDER BY uid", {})) kept.emplace_back(row[0], row[1]);
  return kept;
}

// A new patch replaces the old one and sets served back to 0, so a player already served is
// offered it too.
bool ServerDatabase::setCompensation(const std::string& uid, const std::string& patch) {
  return run("INSERT INTO compensations (uid, patch, served) VALUES (?1, ?2, 0)"
             " ON CONFLICT(uid) DO UPDATE SET patch = ?2, served = 0",
             {uid, patch});
}

std::optional<std::string> ServerDatabase::compensationFor(const std::string& uid) const {
  const auto found = rows("SELECT patch FROM compensations WHERE uid = ?1 AND served = 0", {uid});
  return found.empty() ? std::nullopt : std::optional(found[0][0]);
}

// The row stays, only marked; true also comes back for a player without one.
bool ServerDatabase::markCompensationServed(const std::string& uid) {
  return run("UPDATE compensations SET served = 1 WHERE uid = ?1", {uid});
}

bool ServerDatabase::queueTimePatchFor(const std::string& uid, const std::string& patch) {
  return run("INSERT INTO time_patches (uid, patch) VALUES (?1, ?2)", {uid, patch});
}

std::string ServerDatabase::takeTimePatchesFor(const std::string& uid) {
  std::string joined;
  for (auto& row : rows("SELECT patch FROM time_patches WHERE uid = ?1 ORDER BY id", {uid})) {
    joined += row[0];
    // Ends each patch with a newline if it lacks one: "a" and "b\n" join to "a\nb\n".
    if (!joined.empty() && joined.back() != '\n') joined += '\n';
  }
  if (!joined.empty()) run("DELETE FROM time_patches WHERE uid = ?1", {uid});
  return joined;
}

}  // namespace pikorin::server
