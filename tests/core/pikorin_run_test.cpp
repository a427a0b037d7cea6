// The game binary run as a player would, twice on one data folder, read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/nicknames.h"
#include "core/save_keys.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

using testing::readWithSqliteTool;
using testing::runCommand;

// A local port that refuses every connection while the test runs: bound, never listening.
class ClosedPort {
 public:
  ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port_ = ntohs(address.sin_port);
  }
  ~ClosedPort() {
    if (fd_ >= 0) close(fd_);
  }
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

// The device clock as the first part of a user id ("yymmdd-hhmm-ss") in Japan's time (UTC+9).
std::string japanSeconds(std::chrono::system_clock::time_point when) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when) + 9 * 3600;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%y%m%d-%H%M-%S", &tm);
  return text;
}

TEST(PikorinBinary, TwoHeadlessRunsLeaveTheFirstRunKeysReadableWithSqlite) {
  const std::string binDir = std::getenv("PIKORIN_BIN_DIR");  // set by the test main
  testing::TempDir dir;
  const std::string data = dir.file("data");
  // Neither the machine's language and zone nor a game server that happens to run here (scripts/play
  // starts one on the default address) may change what the runs write.
  const ClosedPort closed;
  ASSERT_NE(closed.port(), 0) << "no local port to refuse the game's requests";
  const std::string server = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
  const std::string settings = dir.file("settings.json");
  std::ofstream(settings) << "{\"serverBase\": \"" << server << "\", \"tweetPage\": \"" << server
                          << "share.html\", \"peerRendezvous\": \"127.0.0.1:" << closed.port() << "\"}";
  const std::string command = "env LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LC_MESSAGES=ja_JP.UTF-8 TZ=JST-9 '" + binDir +
                              "/pikorin' --headless --data-dir '" + data + "' --settings '" + settings +
                              "' --frames 10";
  const std::string file = data + "/air.zorvant.pikorin.db";

  const auto before = std::chrono::system_clock::now();
  ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0);
  auto rows = readWithSqliteTool(file);
  EXPECT_EQ(rows["bootCount"], "1");
  for (const SaveKeyInfo& key : saveKeyTable()) {
    if (key.when == SaveDefault::Absent) continue;
    EXPECT_TRUE(rows.count(key.key)) << key.key;
  }
  const std::string uid = rows["uid"];
  ASSERT_TRUE(std::regex_match(uid, std::regex(R"("\d{6}-\d{4}-\d{4}")"))) << uid;
  // The id is the date and time of the first run in the zone of the run, whatever the clock reads.
  const std::string uidSeconds = uid.substr(1, 14);
  EXPECT_LE(japanSeconds(before), uidSeconds) << uid;
  EXPECT_LE(uidSeconds, japanSeconds(std::chrono::system_clock::now())) << uid;
  const std::string name = rows["userName"];
  ASSERT_GE(name.size(), 4u);
  const std::string base = name.substr(1, name.size() - 4);
  const std::string digits = name.substr(name.size() - 3, 2);
  EXPECT_NE(std::find(kNicknames.begin(), kNicknames.end(), base), kNicknames.end()) << name;
  EXPECT_TRUE(std::regex_match(digits, std::regex(R"(0[1-9]|[1-9]\d)"))) << name;
  EXPECT_EQ(rows["isSE"], "true");
  EXPECT_EQ(rows["friendLv1"], "1");
  EXPECT_EQ(rows["myScoreArray"], "[]");

  ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0);
  rows = readWithSqliteTool(file);
  EXPECT_EQ(rows["bootCount"], "2");
  EXPECT_EQ(rows["uid"], uid);
  EXPECT_EQ(rows["userName"], name);
}

}  // namespace
}  // namespace pikorin
