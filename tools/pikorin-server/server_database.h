#pragma once
// What the server keeps in SQLite: one backup per device id, the chat logs of the rooms, and the
// texts it answers with (the login reply), which a developer may change with the sqlite3 tool.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace pikorin::server {

// One player's best of one day of the daily ranking (days counted in Japan time).
struct ScoreRow {
  std::string uid;
  long long day = 0;  // days since 1970-01-01 in Japan time (UTC+9)
  long long stage = 0;
  long long progress = 0;
  long long startScore = 0;
  std::string name;
  long long avatar = 1;
  long long bodyFrame = 1;
};

// One line of a ranking page: the player, their value (stage or progress) and, for the hall of
// fame, the day they won.
struct RankedRow {
  std::string uid;
  std::string name;
  long long value = 0;
  long long day = 0;
};

class ServerDatabase {
 public:
  // A server run without a folder keeps its tables in memory, up to this much; past it the
  // oldest backups make room for new ones.
  static constexpr std::size_t kDefaultMemoryLimit = 64 * 1024 * 1024;

  // path: the database file; empty keeps the tables in memory, within memoryLimit bytes.
  explicit ServerDatabase(const std::string& path, std::size_t memoryLimit = kDefaultMemoryLimit);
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

  // Keeps a player's best of the day: a higher stage replaces the stage with its progress and
  // start score; the name and avatar are always the latest.
  bool putScore(const ScoreRow& row);
  std::vector<ScoreRow> scores() const;
  // One day's bests, best progress first (ties by id).
  std::vector<ScoreRow> dayScores(long long day) const;
  enum class Board { Event, Day, Week, Total };
  // The first `limit` players of a board on `today`, best first (ties by who got there first).
  std::vector<RankedRow> ranking(Board board, long long today, int limit) const;
  // A player's place on a board (1 for the first), 0 when they are not on it.
  long long placeOf(Board board, long long today, const std::string& uid) const;
  // The first place of each closed day's event ranking, the latest day first.
  std::vector<RankedRow> hallOfFame(long long today, int limit) const;
  // One line of a room's chat log, and the log's lines, oldest first.
  // A day's event ranking log by its file name, lines joined by "\n".
  std::optional<std::string> eventLog(const std::string& name) const;
  bool setEventLog(const std::string& name, const std::string& body);

  bool appendChat(const std::string& roomID, const std::string& uid, const std::string& line);
  std::vector<std::string> chatLog(const std::string& roomID) const;

  // A stored text by name; nothing when none was stored.
  std::optional<std::string> text(const std::string& name) const;
  bool setText(const std::string& name, const std::string& value);

  // --- the account services ---
  // Invite codes (a player's id) registered by their owners.
  bool putInviteCode(const std::string& code);
  std::vector<std::string> inviteCodes() const;
  // A device takes a code: unknown codes and devices invited before are refused, an accepted
  // use is recorded.
  enum class InviteUse { Unknown, AlreadyInvited, Accepted, Failed };
  InviteUse useInviteCode(const std::string& code, const std::string& realDev);
  // A save waiting for its new phone under the old player id (now: Unix seconds); taken once,
  // and only while saved at oldestKept or later (older ones are dropped).
  bool putModelChange(const std::string& uid, const std::string& saveText, long long now);
  std::optional<std::string> takeModelChange(const std::string& uid, long long oldestKept);
  std::vector<std::pair<std::string, std::string>> modelChanges() const;
  // The compensation prepared for a player: patch lines, handed out until it is reported served.
  bool setCompensation(const std::string& uid, const std::string& patch);
  std::optional<std::string> compensationFor(const std::string& uid) const;
  bool markCompensationServed(const std::string& uid);
  // Patch lines for one player's next time answer, in the order queued; taking them clears them.
  bool queueTimePatchFor(const std::string& uid, const std::string& patch);
  std::string takeTimePatchesFor(const std::string& uid);

 private:
  // A write with text parameters ?1.. and, when number >= 0, a number after them.
  bool run(const char* sql, const std::vector<std::string>& texts, long long number = -1);
  // The rows of a query, every column as text.
  std::vector<std::vector<std::string>> rows(const char* sql, const std::vector<std::string>& texts) const;

  // Runs a write; in memory, a full database drops its oldest row of the table (backups or
  // chat lines) and tries again.
  bool writeMakingRoom(const std::function<int()>& write, const char* dropOldest);

  sqlite3* db_ = nullptr;
  bool inMemory_ = false;
  std::string error_;
};

}  // namespace pikorin::server
