#include "game_server.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "backup_answer.h"
#include "casino_board.h"
#include "demo_events.h"
#include "helper_list.h"
#include "icon_png.h"
#include "ranking_page.h"
#include "room_list.h"
#include "server_database.h"
#include "core/net/scrambled_text.h"
#include "core/number_text.h"
#include "core/random.h"

namespace pikorin::server {

namespace {

constexpr std::string_view kAppFolder = "/pikorin/";
// A backup of a player with every character collected is a few hundred KB.
constexpr std::size_t kMaxRequestBytes = 1024 * 1024;
// Every connection takes a worker until it is answered or times out: enough workers that a room
// of players, and a few idle or slow sockets among them, never wait for each other.
constexpr std::size_t kWorkers = 128;
// The game sends each request whole at once; a socket silent for this long is let go.
constexpr int kReadTimeoutSeconds = 2;
constexpr int kWriteTimeoutSeconds = 5;
// The queue of connections the system accepts before a worker takes them; the library's own is 5,
// which drops the connections of a busy moment and makes them wait a second for a retry.
constexpr int kListenBacklog = 1024;

std::optional<std::string> firstField(const Fields& fields, const std::string& name) {
  for (const auto& [n, v] : fields)
    if (n == name) return v;
  return std::nullopt;
}

// Seconds since the Unix epoch by the machine's clock.
std::int64_t machineSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

constexpr int kDefaultIcons = 3;
constexpr const char* kLoginReplyText = "login_reply";

// Until a login reply is stored: a row of the server's own icons, each opening the share page,
// and no news.
std::string defaultLoginReply(const std::string& base) {
  std::string links, pictures;
  for (int i = 1; i <= kDefaultIcons; ++i) {
    links += base + "pikorin/api/tweet.php\n";
    pictures += base + "pikorin/icons/" + std::to_string(i) + ".png\n";
  }
  return "<news></news>\n<ios>\n" + links + "</ios>\n<android>\n" + links + "</android>\n<iconUrl>\n" +
         pictures + "</iconUrl>\n<ios_off></ios_off>\n";
}

constexpr const char* kSharePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Pikorin</title></head>"
    "<body><p>Pikorin: tap, collect, and tell your friends.</p></body></html>";

// A save moved away waits this long for its new phone.
constexpr std::int64_t kModelChangeKeepSeconds = 7 * 24 * 60 * 60;
// What the owner of an accepted invite code gets, with their next time answer.
constexpr const char* kInviterReward = "add:item_puchiGacya=10";

// A chat line is a few hundred bytes; the log keeps at most this much of one.
constexpr std::size_t kMaxChatLineBytes = 4096;

// The longest start of text within maxBytes that ends on a whole UTF-8 character.
std::string utf8Prefix(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

// A whole number of a form field; fallback when absent or not a number.
int intField(const ReceivedRequest& r, const std::string& name, int fallback) {
  const auto text = r.formField(name);
  if (!text || text->empty()) return fallback;
  char* end = nullptr;
  const long v = std::strtol(text->c_str(), &end, 10);
  return *end == '\0' && v >= 0 && v <= 1'000'000 ? static_cast<int>(v) : fallback;
}

constexpr const char* kPlainText = "text/plain; charset=utf-8";

// The test pages of the page view, served under "test_pages/": only plain file names of that one
// folder, so no request reaches any other file.
constexpr std::string_view kTestPagesPath = "test_pages/";

std::optional<std::string> readTestPage(std::string_view name) {
  if (name.empty() || name.front() == '.') return std::nullopt;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return std::nullopt;
  std::ifstream in(std::string(PIKORIN_SOURCE_DIR) + "/tools/test_pages/" + std::string(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A plain whole number in decimal digits (an optional minus first); nothing for anything else.
std::optional<long long> wholeNumber(const std::string& text) {
  long long n = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return n;
}

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t from = text.find_first_not_of(blanks);
  if (from == std::string::npos) return "";
  return text.substr(from, text.find_last_not_of(blanks) - from + 1);
}

const char* testPageType(std::string_view name) {
  if (name.ends_with(".html")) return "text/html; charset=utf-8";
  if (name.ends_with(".png")) return "image/png";
  if (name.ends_with(".jpg")) return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

std::optional<std::string> ReceivedRequest::queryField(const std::string& name) const {
  return firstField(query, name);
}
std::optional<std::string> ReceivedRequest::formField(const std::string& name) const {
  return firstField(form, name);
}

struct GameServer::Impl {
  using Endpoint = std::function<void(GameServer::Impl&, const ReceivedRequest&, httplib::Response&)>;

  ServerOptions options;
  httplib::Server http;
  std::thread listener;
  int port = 0;
  ServerDatabase db;
  std::map<std::string, Endpoint> endpoints;

  mutable std::mutex mutex;  // guards everything below
  std::condition_variable wake;
  bool stopping = false;
  std::uint64_t releases = 0;  // raised by releaseHeldReplies
  std::optional<std::int64_t> fixedTime;
  std::string pendingPatch;
  std::map<std::string, std::pair<CannedReply, int>> scripts;
  std::vector<ReceivedRequest> received;
  RoomList rooms;
  HelperList helpers;
  SeededRandom random{std::random_device{}()};
  // The betting game: the final rankings by day (set by a test, or fixed at the first question
  // after 00:30 of the next day), the marked cheaters and the bet log.
  std::map<long long, std::string> finalRankings;
  std::vector<std::string> cheaters;
  std::vector<BetLogLine> bets;

  explicit Impl(ServerOptions o) : options(std::move(o)), db(options.databaseFile) {
    endpoints["api/login.php"] = &Impl::answerLogin;
    endpoints["api/time.php"] = &Impl::answerTime;
    endpoints["api/backup/saveBackup.php"] = &Impl::answerSaveBackup;
    endpoints["api/backup/loadBackup.php"] = &Impl::answerLoadBackup;
    endpoints["api/ranking/saveRanking.php"] = &Impl::answerSaveRanking;
    endpoints["api/ranking/showRanking.php"] = &Impl::answerShowRanking;
    endpoints["api/P2P/createP2pRoom.php"] = &Impl::answerCreateRoom;
    endpoints["api/P2P/loadP2pRoom.php"] = &Impl::answerLoadRooms;
    endpoints["api/P2P/updateP2pRoom.php"] = &Impl::answerUpdateRoom;
    endpoints["api/P2P/removeP2pRoom.php"] = &Impl::answerRemoveRoom;
    endpoints["api/chat/chat_manager.php"] = &Impl::answerChat;
    endpoints["api/ranking/getEventRanker.php"] = &Impl::answerEventRanker;
    endpoints["api/helper/helper.php"] = &Impl::answerHelpers;
    endpoints["api/casino/load_yosou_time.php"] = &Impl::answerYosouTime;
    endpoints["api/casino/load_casino_ranker.php"] = &Impl::answerCasinoRanker;
    endpoints["api/casino/load_yesterday_ranking.php"] = &Impl::answerYesterdayRanking;
    endpoints["api/casino/load_yosou_result.php"] = &Impl::answerYosouResult;
    endpoints["api/casino/save_yosou_log.php"] = &Impl::answerSaveYosouLog;
    endpoints["api/tweet.php"] = [](Impl&, const ReceivedRequest&, httplib::Response& res) {
      res.set_content(kSharePage, "text/html; charset=utf-8");
    };
    for (int i = 1; i <= 9; ++i)
      endpoints["icons/" + std::to_string(i) + ".png"] = [i](Impl&, const ReceivedRequest&, httplib::Response& res) {
        res.set_content(makeIconPng(i), "image/png");
      };
    endpoints["api/invite/invite.php"] = &Impl::answerInvite;
    endpoints["api/modelChange/modelChange.php"] = &Impl::answerModelChange;
    endpoints["api/repair/repair.php"] = &Impl::answerRepair;
  }

  static ReceivedRequest receive(const httplib::Request& req, std::string body) {
    ReceivedRequest r;
    r.method = req.method;
    r.path = req.path.rfind(kAppFolder, 0) == 0 ? req.path.substr(kAppFolder.size()) : req.path;
    const std::size_t q = req.target.find('?');
    if (q != std::string::npos) r.query = parseFormText(req.target.substr(q + 1));
    r.contentType = req.get_header_value("Content-Type");
    r.body = std::move(body);
    if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0) r.form = parseFormText(r.body);
    return r;
  }

  void handle(const httplib::Request& req, std::string body, httplib::Response& res) {
    const ReceivedRequest r = receive(req, std::move(body));
    std::optional<CannedReply> canned;
    Endpoint endpoint;
    {
      std::lock_guard lock(mutex);
      if (options.keepRequests) received.push_back(r);
      auto script = scripts.find(r.path);
      if (script != scripts.end()) {
        canned = script->second.first;
        if (script->second.second > 0 && --script->second.second == 0) scripts.erase(script);
      }
      auto e = endpoints.find(r.path);
      if (e != endpoints.end()) endpoint = e->second;
    }
    if (canned) return answerCanned(*canned, res);
    if (!endpoint && r.path.rfind(kTestPagesPath, 0) == 0) {
      const std::string name = r.path.substr(kTestPagesPath.size());
      if (auto page = readTestPage(name)) return res.set_content(*page, testPageType(name));
    }
    if (!endpoint) {
      res.status = 404;
      res.set_content("Not Found", "text/plain; charset=utf-8");
      return;
    }
    endpoint(*this, r, res);
  }

  void answerCanned(const CannedReply& canned, httplib::Response& res) {
    if (canned.delayMs > 0) {
      std::unique_lock lock(mutex);
      wake.wait_for(lock, std::chrono::milliseconds(canned.delayMs), [this] { return stopping; });
    }
    if (canned.held) {
      std::unique_lock lock(mutex);
      const std::uint64_t arrivedAt = releases;
      wake.wait(lock, [this, arrivedAt] { return stopping || releases > arrivedAt; });
    }
    res.status = canned.status;
    if (!canned.dropConnection) {
      res.set_content(canned.body, canned.contentType);
      return;
    }
    auto body = std::make_shared<std::string>(canned.body.size() < 2 ? "cut short" : canned.body);
    res.set_content_provider(body->size(), canned.contentType,
                             [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                               sink.write(body->data(), body->size() / 2);
                               return false;  // closes the connection mid-reply
                             });
  }

  std::string baseUrl() const {
    const bool v6 = options.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options.host + "]" : options.host) + ":" + std::to_string(port) + "/";
  }

  void answerLogin(const ReceivedRequest&, httplib::Response& res) {
    std::lock_guard lock(mutex);
    res.set_content(db.text(kLoginReplyText).value_or(defaultLoginReply(baseUrl())), "text/plain; charset=utf-8");
  }

  // The server's time, under the lock: the fixed one when a test set it.
  std::int64_t now() const { return fixedTime ? *fixedTime : machineSeconds(); }

  static void refuse(httplib::Response& res, const char* why) {
    res.status = 400;
    res.set_content(why, kPlainText);
  }

  void answerCreateRoom(const ReceivedRequest& r, httplib::Response& res) {
    const std::string uid = r.formField("uid").value_or("");
    if (uid.empty()) return refuse(res, "NG: no uid");
    ServerRoom room{.uid = uid,
                    .name = r.formField("userName").value_or(""),
                    .frame = r.formField("avatar").value_or("1"),
                    .userCount = intField(r, "userCount", 0),
                    .bodyFrame = intField(r, "avatarBodyFrame", 1),
                    .password = r.formField("password").value_or("")};
    std::lock_guard lock(mutex);
    rooms.create(std::move(room), now());
    res.set_content("OK", kPlainText);
  }

  void answerLoadRooms(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    res.set_content(rooms.listing(r.formField("isSupportLock") == "true", now()), kPlainText);
  }

  // The leader reports its own room (its group name carries the password too); a member
  // that has just come in names the room by its owner.
  void answerUpdateRoom(const ReceivedRequest& r, httplib::Response& res) {
    const bool byMember = r.formField("isLogin") == "true";
    const std::string owner = byMember ? r.formField("groupName").value_or("") : r.formField("uid").value_or("");
    std::lock_guard lock(mutex);
    res.set_content(rooms.report(owner, intField(r, "userCount", 0), now()) ? "OK" : "NG", kPlainText);
  }

  void answerRemoveRoom(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    rooms.remove(r.formField("uid").value_or(""));
    res.set_content("OK", kPlainText);
  }

  void answerChat(const ReceivedRequest& r, httplib::Response& res) {
    const std::string roomID = r.formField("roomID").value_or("");
    const std::string msg = r.formField("msg").value_or("");
    if (roomID.empty() || msg.empty()) return refuse(res, "NG: no roomID or msg");
    std::lock_guard lock(mutex);
    const bool ok = db.appendChat(roomID, r.formField("uid").value_or(""), utf8Prefix(msg, kMaxChatLineBytes));
    res.status = ok ? 200 : 500;
    res.set_content(ok ? "OK" : "Internal Server Error", kPlainText);
  }

  // Yesterday's event ranking by its log file name; "" for a log the server does not hold.
  void answerEventRanker(const ReceivedRequest& r, httplib::Response& res) {
    const std::string name = r.formField("logFileName").value_or("");
    std::lock_guard lock(mutex);
    auto body = db.eventLog(name);
    if (!body && options.demoEventLogs && !name.empty()) {
      body = demoEventLog(name, r.formField("uid").value_or(""));
      db.setEventLog(name, *body);
    }
    res.set_content(body.value_or(""), kPlainText);
  }

  // The asker is remembered, and offered to everyone else from then on.
  void answerHelpers(const ReceivedRequest& r, httplib::Response& res) {
    const std::string uid = r.formField("uid").value_or("");
    std::lock_guard lock(mutex);
    helpers.remember(uid, r.formField("userName").value_or(""));
    res.set_content(helpers.reply(uid), kPlainText);
  }

  // The time line, then the patch queued for everyone and the one queued for the asker.
  void answerTime(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    const std::string line = Encrypt(numberToText(static_cast<double>(now())), options.encryptKey, random);
    std::string patch = std::exchange(pendingPatch, {});
    if (!patch.empty() && patch.back() != '\n') patch += '\n';
    if (const auto uid = r.formField("uid"); uid && !uid->empty()) patch += db.takeTimePatchesFor(*uid);
    res.set_content(line + "\n" + patch, "text/plain; charset=utf-8");
  }

  static void answerText(httplib::Response& res, bool ok, const std::string& text) {
    res.status = ok ? 200 : 500;
    res.set_content(ok ? text : "Internal Server Error", kPlainText);
  }

  // Registering one's code (the player id), or using a friend's: an unknown code gets "", a
  // device invited before "ALREADY_EXIST"; an accepted code pays its owner too.
  void answerInvite(const ReceivedRequest& r, httplib::Response& res) {
    const std::string code = trimmed(r.formField("invitationCode").value_or(""));
    std::lock_guard lock(mutex);
    if (r.formField("saveInvitation") == "true") {
      if (code.empty()) return refuse(res, "NG: no invitationCode");
      return answerText(res, db.putInviteCode(code), "OK");
    }
    if (r.formField("loadInvitation") != "true") return refuse(res, "NG: neither saveInvitation nor loadInvitation");
    switch (db.useInviteCode(code, r.formField("real_dev").value_or(""))) {
      case ServerDatabase::InviteUse::Unknown: return res.set_content("", kPlainText);
      case ServerDatabase::InviteUse::AlreadyInvited: return res.set_content("ALREADY_EXIST", kPlainText);
      case ServerDatabase::InviteUse::Accepted: return answerText(res, db.queueTimePatchFor(code, kInviterReward), "OK");
      case ServerDatabase::InviteUse::Failed: return answerText(res, false, "");
    }
  }

  // The old phone leaves its whole save under its id; the new phone takes it once by that id, and
  // the old phone's next time answer marks it as moved. The id is the public player id (rooms,
  // rankings and invite texts show it), so whoever knows it can take a save that was started:
  // the one-time hand-out and the expiry keep that window small.
  void answerModelChange(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    if (r.formField("modelChangeStart") == "true") {
      const std::string uid = r.formField("uid").value_or("");
      const auto saveText = r.formField("allData");
      if (uid.empty() || !saveText) return refuse(res, "NG: no uid or allData");
      return answerText(res, db.putModelChange(uid, *saveText, now()), "OK");
    }
    const std::string id = trimmed(r.formField("modelChangeID").value_or(""));
    if (id.empty()) return refuse(res, "NG: no modelChangeID");
    const auto saveText = db.takeModelChange(id, now() - kModelChangeKeepSeconds);
    if (!saveText) return res.set_content("", kPlainText);
    db.queueTimePatchFor(id, "isModelChanged=true");
    res.set_content(*saveText, kPlainText);
  }

  // The ask (no "isEnd") gets the asker's prepared compensation, "" when there is none; the
  // report (with it) marks it served, so it is handed out once.
  void answerRepair(const ReceivedRequest& r, httplib::Response& res) {
    const std::string uid = r.formField("uid").value_or("");
    if (r.formField("is2nd") != "true" || uid.empty()) return refuse(res, "NG: no is2nd or uid");
    std::lock_guard lock(mutex);
    if (r.formField("isEnd") == "true") return answerText(res, db.markCompensationServed(uid), "OK");
    res.set_content(db.compensationFor(uid).value_or(""), kPlainText);
  }

  // A new best of the day: the stage and today's progress come scrambled. Anything but a stage of
  // at least 1 with a progress between 0 and it gets the empty reply, which the game does not take
  // for a confirmation.
  void answerSaveRanking(const ReceivedRequest& r, httplib::Response& res) {
    const auto field = [&r](const char* name) { return r.formField(name).value_or(""); };
    const auto stage = wholeNumber(Decrypt(field("score"), options.encryptKey));
    const auto progress = wholeNumber(Decrypt(field("todaysProgress"), options.encryptKey));
    if (!stage || *stage < 1 || !progress || *progress < 0 || *progress > *stage) {
      res.set_content("", "text/plain; charset=utf-8");
      return;
    }
    std::lock_guard lock(mutex);
    ScoreRow row{field("userHash"), japanDay(now()), *stage, *progress, wholeNumber(field("todayStartScore")).value_or(0),
                 field("userName"), wholeNumber(field("avatar")).value_or(1), wholeNumber(field("avatarBodyFrame")).value_or(1)};
    const bool ok = db.putScore(row);
    res.status = ok ? 200 : 500;
    res.set_content(ok ? "success_ruvo\n" : "", "text/plain; charset=utf-8");
  }

  void answerShowRanking(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    const auto page = rankingPage(db, r.queryField("type").value_or(""), r.queryField("isEnglish") == "true",
                                  r.queryField("myID").value_or(""), japanDay(now()));
    if (!page) res.status = 404;
    res.set_content(page ? *page : kNotFoundPage, "text/html; charset=utf-8");
  }

  // --- the betting game ---
  // The day's players as the game reads them, the demo players among them in local play; a day
  // that has ended is scored whole. Under the lock.
  std::string dayRanking(long long day) const {
    std::vector<ScoreRow> rows = db.dayScores(day);
    if (options.demoEvents) {
      const int second = day < japanDay(now()) ? 86399 : japanSecondOfDay(now());
      for (ScoreRow& demo : demoRankers(day, second)) rows.push_back(std::move(demo));
    }
    return rankerLines(rows, day);
  }
  // A closed day's final ranking: the one set, else the one fixed now from the day's scores.
  std::string finalRanking(long long day) {
    auto found = finalRankings.find(day);
    if (found == finalRankings.end()) found = finalRankings.emplace(day, dayRanking(day)).first;
    return found->second;
  }

  void answerYosouTime(const ReceivedRequest&, httplib::Response& res) {
    std::lock_guard lock(mutex);
    const std::string line = Encrypt(numberToText(static_cast<double>(now())), options.encryptKey, random);
    res.set_content(line + "\n" + casinoDayKey(japanDay(now())), kPlainText);
  }

  void answerCasinoRanker(const ReceivedRequest&, httplib::Response& res) {
    std::lock_guard lock(mutex);
    if (japanSecondOfDay(now()) >= kCasinoClosingSecond) return res.set_content("TIME-OUT", kPlainText);
    res.set_content(dayRanking(japanDay(now())), kPlainText);
  }

  void answerYesterdayRanking(const ReceivedRequest&, httplib::Response& res) {
    std::lock_guard lock(mutex);
    res.set_content(finalRanking(japanDay(now()) - 1), kPlainText);
  }

  void answerYosouResult(const ReceivedRequest& r, httplib::Response& res) {
    const std::string betUid = r.formField("bet_uid").value_or("");
    const auto day = casinoDayOfKey(r.formField("yosouStr").value_or(""));
    std::lock_guard lock(mutex);
    if (std::find(cheaters.begin(), cheaters.end(), betUid) != cheaters.end()) return res.set_content("CHEAT", kPlainText);
    const long long today = japanDay(now());
    const bool fixed = day && (*day < today - 1 || (*day == today - 1 && japanSecondOfDay(now()) >= kRankingFixedSecond));
    res.set_content(fixed ? finalRanking(*day) : "", kPlainText);
  }

  void answerSaveYosouLog(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    bets.push_back({r.formField("uid").value_or(""), r.formField("line").value_or(""), r.formField("isCoin") == "true", now()});
    res.set_content("", kPlainText);
  }

  void answerSaveBackup(const ReceivedRequest& r, httplib::Response& res) {
    const std::string devKey = r.formField("dev_key").value_or("");
    const auto saveText = r.formField("allData");
    if (devKey.empty() || !saveText) {
      res.status = 400;
      res.set_content("missing dev_key or allData", "text/plain; charset=utf-8");
      return;
    }
    std::lock_guard lock(mutex);
    const bool ok = db.putBackup(devKey, r.formField("uid").value_or(""),
                                r.formField("userName").value_or(""), *saveText);
    res.status = ok ? 200 : 500;
    res.set_content(ok ? "OK" : "Internal Server Error", "text/plain; charset=utf-8");
  }

  // Two steps, so that a backup goes only to its owner: without "repairName" the answer names
  // the backup's stage and file and nothing else (blank when there is none, or it is from stage 0
  // or 1); with it, the whole backup when the name equals the backup's user name, else blank.
  void answerLoadBackup(const ReceivedRequest& r, httplib::Response& res) {
    std::lock_guard lock(mutex);
    res.set_content(loadBackupAnswer(db, r.formField("dev_key").value_or(""), r.formField("repairName")),
                    "text/plain; charset=utf-8");
  }
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() { stop(); }

bool GameServer::start(std::string& error) {
  Impl& s = *impl_;
  if (!s.db.ok()) {
    error = s.db.error();
    return false;
  }
  if (s.options.encryptKey.size() != 19) {
    error = "the text key must have 19 characters";
    return false;
  }
  s.http.set_tcp_nodelay(true);  // else every loopback round trip waits for delayed ACKs
  s.http.set_payload_max_length(kMaxRequestBytes);
  // One request per connection: stopping then never waits for idle connections to time out.
  s.http.set_keep_alive_max_count(1);
  s.http.set_keep_alive_timeout(1);
  s.http.set_read_timeout(kReadTimeoutSeconds);
  s.http.set_write_timeout(kWriteTimeoutSeconds);
  s.http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // The library's default adds SO_REUSEPORT, with which a second server on a taken port starts
  // without a word and the system splits the connections between the two.
  int listening = -1;
  s.http.set_socket_options([&listening](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = socket;
  });
  s.http.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.handle(req, {}, res); });
  // Bodies are read here, not by the library, whose compiled-in limit refuses form bodies over
  // 8 KB whatever the payload limit says.
  s.http.Post(".*", [&s](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
    std::string body;
    if (req.is_multipart_form_data()) {
      res.status = 415;
      return;
    }
    const bool whole = read([&body](const char* data, std::size_t size) {
      body.append(data, size);
      return body.size() <= kMaxRequestBytes;
    });
    if (!whole) {
      // The library stops reading at the payload limit, so a long body may end before ours does.
      const bool tooLong = body.size() > kMaxRequestBytes ||
                           std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > kMaxRequestBytes;
      res.status = tooLong ? 413 : 400;
      return;
    }
    s.handle(req, std::move(body), res);
  });
  s.port = s.options.port == 0 ? s.http.bind_to_any_port(s.options.host)
                               : (s.http.bind_to_port(s.options.host, s.options.port)
                                      ? s.options.port
                                      : -1);
  if (s.port <= 0) {
    error = "cannot listen on " + s.options.host + ":" + std::to_string(s.options.port) +
            (s.options.port != 0 && errno == EADDRINUSE ? ": the port is taken" : "");
    return false;
  }
  // Listening again on a listening socket only changes its queue length.
  if (listening >= 0) ::listen(listening, kListenBacklog);
  s.listener = std::thread([&s] { s.http.listen_after_bind(); });
  // stop() only works once the loop runs.
  while (!s.http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void GameServer::stop() {
  Impl& s = *impl_;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
  }
  s.wake.notify_all();
  if (s.listener.joinable()) {
    s.http.stop();
    s.listener.join();
  }
}

int GameServer::port() const { return impl_->port; }

std::string GameServer::baseUrl() const { return impl_->baseUrl(); }

void GameServer::setFixedTime(std::optional<std::int64_t> unixSeconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->fixedTime = unixSeconds;
}

void GameServer::queueTimePatch(std::string patch) {
  std::lock_guard lock(impl_->mutex);
  impl_->pendingPatch = std::move(patch);
}

void GameServer::queueTimePatchFor(const std::string& uid, std::string patch) {
  std::lock_guard lock(impl_->mutex);
  impl_->db.queueTimePatchFor(uid, patch);
}

bool GameServer::setCompensation(const std::string& uid, const std::string& patch) {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.setCompensation(uid, patch);
}

std::vector<std::string> GameServer::inviteCodes() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.inviteCodes();
}

std::vector<std::pair<std::string, std::string>> GameServer::modelChangeSaves() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.modelChanges();
}

void GameServer::setLoginReply(std::string newsReply) {
  std::lock_guard lock(impl_->mutex);
  impl_->db.setText(kLoginReplyText, newsReply);
}

void GameServer::releaseHeldReplies() {
  {
    std::lock_guard lock(impl_->mutex);
    ++impl_->releases;
  }
  impl_->wake.notify_all();
}

void GameServer::scriptReply(std::string path, CannedReply reply, int times) {
  std::lock_guard lock(impl_->mutex);
  if (times == 0)
    impl_->scripts.erase(path);
  else
    impl_->scripts[std::move(path)] = {std::move(reply), times};
}

std::vector<ServerRoom> GameServer::rooms() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->rooms.rooms(impl_->now());
}

void GameServer::setRooms(std::vector<ServerRoom> rooms) {
  std::lock_guard lock(impl_->mutex);
  impl_->rooms.setRooms(std::move(rooms));
}

void GameServer::setEventLog(const std::string& name, const std::string& body) {
  std::lock_guard lock(impl_->mutex);
  impl_->db.setEventLog(name, body);
}

std::vector<HelperPlayer> GameServer::helperPlayers() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->helpers.players();
}

void GameServer::setHelperPlayers(std::vector<HelperPlayer> players) {
  std::lock_guard lock(impl_->mutex);
  impl_->helpers.setPlayers(std::move(players));
}

std::vector<std::string> GameServer::chatLog(const std::string& roomID) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.chatLog(roomID);
}

std::vector<ReceivedRequest> GameServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->received;
}

bool GameServer::storeBackup(const std::string& devKey, const std::string& saveText) {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.putBackup(devKey, "", "", saveText);
}

std::optional<std::string> GameServer::backupOf(const std::string& devKey) const {
  std::lock_guard lock(impl_->mutex);
  const auto stored = impl_->db.getBackup(devKey);
  return stored ? std::optional(stored->saveText) : std::nullopt;
}

std::vector<ScoreRow> GameServer::scores() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.scores();
}

bool GameServer::setScore(const ScoreRow& row) {
  std::lock_guard lock(impl_->mutex);
  return impl_->db.putScore(row);
}

long long GameServer::today() const {
  std::lock_guard lock(impl_->mutex);
  return japanDay(impl_->now());
}

void GameServer::markCheater(const std::string& uid) {
  std::lock_guard lock(impl_->mutex);
  impl_->cheaters.push_back(uid);
}

void GameServer::setRanking(const std::string& dayKey, const std::vector<std::string>& lines) {
  const auto day = casinoDayOfKey(dayKey);
  if (!day) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::lock_guard lock(impl_->mutex);
  impl_->finalRankings[*day] = std::move(text);
}

std::vector<BetLogLine> GameServer::betLog() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->bets;
}

std::string GameServer::casinoRanking() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->dayRanking(japanDay(impl_->now()));
}

std::string GameServer::finalRanking(const std::string& dayKey) {
  const auto day = casinoDayOfKey(dayKey);
  std::lock_guard lock(impl_->mutex);
  return day && *day < japanDay(impl_->now()) ? impl_->finalRanking(*day) : "";
}

void GameServer::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->received.clear();
}

}  // namespace pikorin::server
