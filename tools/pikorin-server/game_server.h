#pragma once
// The loopback game server: answers the game's endpoints in the reply formats the game reads, for
// local play and for tests, which run it in-process and steer it with the knobs below.
// All paths are under the app's folder "pikorin/" of the base address, e.g. "api/time.php".
// The files of tools/test_pages/ are served under "test_pages/" for the web page view.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "casino_board.h"
#include "form_text.h"
#include "helper_list.h"
#include "server_database.h"
#include "room_list.h"

namespace pikorin::server {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;              // 0: any free port
  std::string encryptKey;    // the 19-character text key the game holds too
  std::string databaseFile;  // SQLite file of the backups, the login reply and the scores; empty: in memory
  bool keepRequests = true;  // keep every request for requests(); a long-running server turns it off
  // Local play: made-up players in the betting game's rankings; an event log the server lacks
  // made up (and kept) with the asking player on it.
  bool demoEvents = false;
  bool demoEventLogs = false;
};

// A canned answer for the next requests to one path, in place of the endpoint's own.
struct CannedReply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain; charset=utf-8";
  int delayMs = 0;              // waits this long before answering
  bool held = false;            // waits until releaseHeldReplies(), however slow the machine
  bool dropConnection = false;  // sends the headers and half the body, then closes the socket
};

// One request as it arrived; query and form fields in their order, percent-decoded.
struct ReceivedRequest {
  std::string method;
  std::string path;  // under "pikorin/" when it was, else the whole path
  Fields query;
  Fields form;
  std::string body;
  std::string contentType;

  // The first value of a field; nothing when absent.
  std::optional<std::string> queryField(const std::string& name) const;
  std::optional<std::string> formField(const std::string& name) const;
};

class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds and starts answering on threads of its own. False with a reason when it cannot.
  bool start(std::string& error);
  // Stops answering; requests still waiting on a delay are cut short.
  void stop();
  int port() const;
  // "http://HOST:PORT/", the game's server base setting.
  std::string baseUrl() const;

  // --- knobs ---
  // The time the time endpoint tells (Unix seconds); nothing: the machine's clock.
  void setFixedTime(std::optional<std::int64_t> unixSeconds);
  // Save patch lines sent after the time line of the next time answer only.
  void queueTimePatch(std::string patch);
  // Save patch lines for one player's next time answer (after the ones for everyone); kept in the
  // database until that player asks.
  void queueTimePatchFor(const std::string& uid, std::string patch);
  // The account services: a compensation waiting for a player (patch lines, handed out until the
  // game reports it applied), the registered invite codes, and the saves waiting for their new
  // phone (old player id, save text).
  bool setCompensation(const std::string& uid, const std::string& patch);
  std::vector<std::string> inviteCodes() const;
  std::vector<std::pair<std::string, std::string>> modelChangeSaves() const;
  // The whole login answer (the news reply with its tagged sections), kept in the database.
  // Until one is set the server offers a row of its own icons ("icons/N.png") and no news.
  void setLoginReply(std::string newsReply);
  // The next `times` requests to path get reply instead of the endpoint's own; times < 0: all.
  void scriptReply(std::string path, CannedReply reply, int times = 1);
  // Lets every held reply go.
  void releaseHeldReplies();
  // The daily ranking's stored bests, unscrambled, and a best put in as though it had been sent.
  std::vector<ScoreRow> scores() const;
  bool setScore(const ScoreRow& row);
  // The ranking day the server stands on now (Japan time).
  long long today() const;
  // Stores the event ranking log of that file name (its lines joined by "\n").
  void setEventLog(const std::string& name, const std::string& body);
  // The open rooms, newest first (the stale ones dropped), and a room list to start from; rooms
  // are kept in memory only.
  std::vector<ServerRoom> rooms() const;
  void setRooms(std::vector<ServerRoom> rooms);
  // The players offered as helpers (everyone who asked for helpers), and a list to start from.
  std::vector<HelperPlayer> helperPlayers() const;
  void setHelperPlayers(std::vector<HelperPlayer> players);
  // The lines of a room's chat log, oldest first.
  std::vector<std::string> chatLog(const std::string& roomID) const;
  // The betting game: a player whose bets come back as "CHEAT"; the final ranking of a day
  // ("YYYYMMDD") in place of the one the scores would give; the bet log as it came; today's
  // ranker answer.
  void markCheater(const std::string& uid);
  void setRanking(const std::string& dayKey, const std::vector<std::string>& lines);
  std::vector<BetLogLine> betLog() const;
  std::string casinoRanking() const;
  // A closed day's final ranking, fixed now if nobody asked for it yet; "" for a day not closed.
  std::string finalRanking(const std::string& dayKey);
  // A device's backup as though the game had uploaded it, and the backup the server holds now.
  bool storeBackup(const std::string& devKey, const std::string& saveText);
  std::optional<std::string> backupOf(const std::string& devKey) const;
  // Every request received so far, oldest first.
  std::vector<ReceivedRequest> requests() const;
  void clearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pikorin::server
