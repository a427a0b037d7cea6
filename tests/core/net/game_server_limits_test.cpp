// What the loopback game server does under the requests a hostile or careless client sends: large
// backups, a taken port, idle and slow sockets, a database held by another program.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "server_database.h"
#include "support/root_harness.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {


// A raw connection to the server, for what the game's own client never does.
class Socket {
 public:
  explicit Socket(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Socket() { ::close(fd_); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool connected() const { return connected_; }
  void send(const std::string& bytes) { ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
  // Everything until the server closes, or what came before `wait` ran out.
  std::string receiveAll(std::chrono::milliseconds wait) {
    timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd_, buffer, sizeof buffer, 0)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

 private:
  int fd_;
  bool connected_ = false;
};

std::string get(const std::string& path) { return "GET /pikorin/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

class GameServerLimits : public ::testing::Test {
 protected:
  testing::RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};

  struct Reply {
    std::string text;
    int status = 0;
  };
  Reply post(const std::string& path, Record form) {
    Reply r;
    bool ended = false;
    net->server.loadTxt(
        net.domain() + path,
        [&](const std::string& t, int s) {
          r.text = t;
          r.status = s;
          ended = true;
        },
        [&](std::optional<std::string>) { ended = true; }, std::make_shared<Record>(std::move(form)));
    EXPECT_TRUE(net.runFramesUntil([&] { return ended; })) << path;
    return r;
  }
};

// A player with most characters collected has a backup far over the 8 KB the HTTP library takes
// as a form by itself.
TEST_F(GameServerLimits, ABackupOfTwoHundredKilobytesComesBackWhole) {
  std::string save = "userName=big\n";
  for (int i = 0; save.size() < 200 * 1024; ++i) save += "zukan" + std::to_string(i) + "=1&%+ あ\n";
  ASSERT_EQ(post("api/backup/saveBackup.php", {{"dev_key", "d"}, {"uid", "u"}, {"allData", save}}).status, 200);
  EXPECT_EQ(post("api/backup/loadBackup.php", {{"dev_key", "d"}, {"repairName", "big"}}).text.substr(0, save.size()), save);
}

TEST_F(GameServerLimits, ABodyOverTheLimitIsRefusedNotCut) {
  const Reply r = post("api/backup/saveBackup.php", {{"dev_key", "d"}, {"allData", std::string(1100 * 1024, 'x')}});
  EXPECT_EQ(r.status, 413);
  EXPECT_EQ(post("api/backup/loadBackup.php", {{"dev_key", "d"}}).text, "");
}

TEST_F(GameServerLimits, ASecondServerOnATakenPortSaysSoAndDoesNotStart) {
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  options.port = net.server->port();
  server::GameServer second(options);
  std::string error;
  EXPECT_FALSE(second.start(error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

// Each case holds sockets the server must not wait on while a normal request comes in; the
// normal one must be answered well before the server's read time-out would free the others.
TEST_F(GameServerLimits, IdleAndSlowSocketsDoNotHoldUpANormalRequest) {
  struct Case {
    const char* name;
    int sockets;
    std::string sent;  // what each of them sends before it falls silent
  };
  const Case cases[] = {
      {"idle", 50, ""},
      {"slow headers", 20, "GET /pikorin/api/login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "},
      {"slow body", 20, "POST /pikorin/api/time.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nab"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Socket>> held;
    for (int i = 0; i < c.sockets; ++i) {
      held.push_back(std::make_unique<Socket>(net.server->port()));
      ASSERT_TRUE(held.back()->connected());
      if (!c.sent.empty()) held.back()->send(c.sent);
    }
    Socket normal(net.server->port());
    normal.send(get("api/login.php"));
    const std::string reply = normal.receiveAll(std::chrono::milliseconds(1000));
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << c.name << ": " << reply.substr(0, 80);
  }
}

// The page view's test pages are served from their one folder: no name, however spelled, reaches
// a file beside or above it. The game's own client folds "a/../" away, so these go raw.
TEST_F(GameServerLimits, TestPageNamesStayInsideTheirFolder) {
  Socket served(net.server->port());
  served.send(get("test_pages/ranking.html"));
  ASSERT_TRUE(served.receiveAll(std::chrono::milliseconds(2000)).starts_with("HTTP/1.1 200"));

  for (const char* name : {"..", "../CMakeLists.txt", "../../CMakeLists.txt", "a/../..", "a/../../../CMakeLists.txt",
                           "./../../CMakeLists.txt", "%2e%2e", "%2e%2e/%2e%2e/CMakeLists.txt",
                           "..%2f..%2fCMakeLists.txt", "%2E%2E%2F%2E%2E%2FCMakeLists.txt",
                           ".%2e/.%2e/CMakeLists.txt", "a%2f..%2f..%2f..%2fCMakeLists.txt",
                           "%252e%252e%252fCMakeLists.txt", "ranking.html%00.png"}) {
    Socket s(net.server->port());
    s.send(get(std::string("test_pages/") + name));
    const std::string reply = s.receiveAll(std::chrono::milliseconds(2000));
    EXPECT_TRUE(reply.starts_with("HTTP/1.1 404")) << name << ": " << reply.substr(0, 200);
    EXPECT_EQ(reply.find("project("), std::string::npos) << name;
  }
}

TEST(GameServerStore, AWriteWaitsForAnotherProgramToLetGoOfTheDatabase) {
  testing::TempDir dir;
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  options.databaseFile = dir.file("server.db");
  server::GameServer server(options);
  std::string error;
  ASSERT_TRUE(server.start(error)) << error;

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(options.databaseFile.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread letGo([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  const std::string form = "dev_key=d&uid=u&allData=coin%3D1";
  Socket s(server.port());
  s.send("POST /pikorin/api/backup/saveBackup.php HTTP/1.1\r\nHost: x\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(form.size()) + "\r\n\r\n" + form);
  const std::string reply = s.receiveAll(std::chrono::milliseconds(4000));
  letGo.join();
  sqlite3_close(other);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply.substr(0, 80);
}

// In memory the tables stay within their limit, dropping the oldest backups for new ones.
TEST(GameServerStore, InMemoryTheOldestBackupsMakeRoomForNewOnes) {
  server::ServerDatabase db("", 1024 * 1024);
  ASSERT_TRUE(db.ok()) << db.error();
  const std::string save(100 * 1024, 's');
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(db.putBackup("dev" + std::to_string(i), "u", "n", save)) << i;
  EXPECT_FALSE(db.getBackup("dev0").has_value());
  ASSERT_TRUE(db.getBackup("dev29").has_value());
  EXPECT_EQ(db.getBackup("dev29")->saveText, save);
  EXPECT_TRUE(db.setText("login_reply", "<news></news>"));
  EXPECT_EQ(db.text("login_reply"), "<news></news>");
}

}  // namespace
}  // namespace pikorin
