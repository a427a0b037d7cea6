// The loopback game server's own endpoints, as the game reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/net/news_reply.h"
#include "core/net/scrambled_text.h"
#include "support/root_harness.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

using server::CannedReply;
using testing::RootHarness;

// Each test gets a fresh fixture, so rooms, backups and scripted replies from one test cannot
// reach the next.
class GameServerEndpoints : public ::testing::Test {
 protected:
  RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};

  struct Reply {
    std::string text;
    int status = 0;
    bool failed = false;
  };

  // Turns the asynchronous load into a blocking call: both callbacks write to locals here, and the
  // frames below run until one of them has fired. Even an empty form goes out as a record, which
  // makes the request a POST; a null form would make it a GET.
  Reply post(const std::string& path, Record form = {}) {
    Reply r;
    bool ended = false;
    net.root().server.loadTxt(
        net.domain() + path,
        [&](const std::string& t, int s) {
          r.text = t;
          r.status = s;
          ended = true;
        },
        [&](std::optional<std::string>) { r.failed = ended = true; },
        std::make_shared<Record>(std::move(form)));
    // An EXPECT, since gtest's fatal ASSERT macros need a function that returns void.
    EXPECT_TRUE(net.runFramesUntil([&] { return ended; })) << path;
    return r;
  }
};

// The queued patch goes out with one reply and is then dropped, so the second request must get the
// time line alone.
TEST_F(GameServerEndpoints, TimeIsScrambledSecondsThenThePatchOnce) {
  net.server->setFixedTime(1'700'000'123);
  net.server->queueTimePatch("coin=1200\nhoten_info=Sorry!\n");
  const Reply first = post("api/time.php", {{"uid", "u"}, {"check_hoten", "true"}});
  const auto nl = first.text.find('\n');
  ASSERT_NE(nl, std::string::npos);
  // Only the first line is scrambled; the patch after the line break is compared as plain text.
  EXPECT_EQ(net.root().server.Decrypt(first.text.substr(0, nl)), "1700000123");
  EXPECT_EQ(first.text.substr(nl + 1), "coin=1200\nhoten_info=Sorry!\n");

  const Reply second = post("api/time.php");
  EXPECT_EQ(second.text.substr(second.text.find('\n')), "\n");
}

TEST_F(GameServerEndpoints, LoginOffersItsOwnIconsUntilGivenAReply) {
  const NewsReply reply = readNewsReply(post("api/login.php").text);
  EXPECT_EQ(reply.news, "");
  ASSERT_EQ(reply.ios.size(), 3u);
  EXPECT_EQ(reply.android, reply.ios);
  ASSERT_EQ(reply.iconUrl.size(), 3u);
  for (const std::string& url : reply.iconUrl) {
    std::optional<Picture> picture;
    bool failed = false;
    net.root().server.loadImg(url, [&](const Picture& p) { picture = p; },
                      [&](std::optional<std::string>) { failed = true; });
    // Waits for either callback, so a refused icon ends the wait too and is reported by the next
    // check.
    ASSERT_TRUE(net.runFramesUntil([&] { return picture || failed; })) << url;
    ASSERT_TRUE(picture) << url;
    EXPECT_EQ(picture->width, 80);
    EXPECT_EQ(picture->height, 80);
  }
  EXPECT_NE(reply.iconUrl[0], reply.iconUrl[1]);

  net.server->setLoginReply("<news>Hello http://example.com</news>\n<ios>a\nb</ios>");
  EXPECT_EQ(post("api/login.php").text, "<news>Hello http://example.com</news>\n<ios>a\nb</ios>");
}

TEST_F(GameServerEndpoints, BackupIsKeptPerDeviceAndOfferedBack) {
  EXPECT_EQ(post("api/backup/loadBackup.php", {{"dev_key", "dev1"}}).text, "");
  // The saved text names the player "Piko & co" while the form's userName is "Piko". The
  // repairName sent further down matches the one in the text.
  const std::string saveText = "stageNo=42\nuid=u1\nuserName=Piko & co\n";
  EXPECT_EQ(post("api/backup/saveBackup.php",
                 {{"dev_key", "dev1"}, {"uid", "u1"}, {"userName", "Piko"}, {"allData", saveText}})
                .status,
            200);
  EXPECT_EQ(post("api/backup/loadBackup.php", {{"dev_key", "dev1"}}).text.find("uid="), std::string::npos)
      << "without the owner's name only the stage is offered";
  const Reply back = post("api/backup/loadBackup.php", {{"dev_key", "dev1"}, {"repairName", "Piko & co"}});
  // Only the front is compared because the server appends a line naming the backup file. The saved
  // text ends in a line break, so that line starts directly after it.
  EXPECT_EQ(back.text.substr(0, saveText.size()), saveText);
  EXPECT_NE(back.text.find("\nallRepairFileName="), std::string::npos);
  EXPECT_EQ(back.text.back(), '\n');
  EXPECT_EQ(post("api/backup/loadBackup.php", {{"dev_key", "dev2"}}).text, "");
  EXPECT_EQ(post("api/backup/saveBackup.php", {{"uid", "u1"}}).status, 400);
}

TEST_F(GameServerEndpoints, ABackupComesBackWholeEvenPastANulByte) {
  // The explicit length of 20 keeps what follows the NUL byte: 13 bytes for the name line and 7
  // for the coin line. Built from the bare literal, the string would end after "userName=a".
  const std::string save("userName=a\0b\ncoin=7\n", 20);
  ASSERT_EQ(post("api/backup/saveBackup.php", {{"dev_key", "d"}, {"uid", "u"}, {"allData", save}}).status, 200);
  EXPECT_EQ(post("api/backup/loadBackup.php", {{"dev_key", "d"}, {"repairName", std::string("a\0b", 3)}})
                .text.substr(0, save.size()),
            save);
}

TEST_F(GameServerEndpoints, ASecondBackupOfTheSameInstallReplacesTheFirst) {
  ASSERT_EQ(post("api/backup/saveBackup.php",
                 {{"dev_key", "dev1"}, {"uid", "u1"}, {"allData", "stageNo=5\ncoin=100\n"}})
                .status,
            200);
  // Has no coin line, so a server that merged the two texts would still offer coin=100.
  ASSERT_EQ(post("api/backup/saveBackup.php", {{"dev_key", "dev1"}, {"uid", "u1"}, {"allData", "stageNo=9\n"}}).status,
            200);
  const std::string back = post("api/backup/loadBackup.php", {{"dev_key", "dev1"}}).text;
  EXPECT_TRUE(back.starts_with("stageNo=9\nallRepairFileName=backup_")) << back;
  EXPECT_EQ(back.find("coin=100"), std::string::npos) << back;
}

// Query and form texts as any client may send them: "+" for a space, and a "%" that starts no
// escape kept as it is.
TEST(GameServerForms, FormTextDecodesPlusAndKeepsAMalformedPercent) {
  // Splitting comes before decoding: in a%3Db%26c=1%3D2 only the bare "=" divides, which gives the
  // name a=b&c and the value 1=2. Of several bare "=" the first divides, so a=b=c gives b=c. A
  // pair without "=" gets an empty value, and empty pairs between or after "&" are dropped.
  const struct {
    const char* text;
    server::Fields fields;
  } cases[] = {
      {"name=Piko+07&x=a+%2B+b", {{"name", "Piko 07"}, {"x", "a + b"}}},
      {"a%3Db%26c=1%3D2", {{"a=b&c", "1=2"}}},
      {"p=%E3%83%94%e3%82%b3", {{"p", "ピコ"}}},
      {"rate=100%", {{"rate", "100%"}}},
      {"rate=5%2", {{"rate", "5%2"}}},
      {"p=%4g&q=%g4&r=%%41", {{"p", "%4g"}, {"q", "%g4"}, {"r", "%A"}}},
      {"%=%&%%=+", {{"%", "%"}, {"%%", " "}}},
      {"flag&&=v&a=b=c&", {{"flag", ""}, {"", "v"}, {"a", "b=c"}}},
  };
  // An escape needs two hex digits after the percent. In %%41 the first percent is followed by
  // another one, so it stays, and reading goes on with %41, which is A: the value is %A. 5%2 ends
  // too early and stays whole.
  for (const auto& c : cases) EXPECT_EQ(server::parseFormText(c.text), c.fields) << c.text;
}

TEST(GameServerRequests, ALongRunningServerKeepsNoRequestLog) {
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  options.keepRequests = false;
  server::GameServer quiet(options);
  std::string error;
  ASSERT_TRUE(quiet.start(error)) << error;
  RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};  // for its root and frame pump
  bool ended = false;
  // With no error callback only a reply can set the flag, so a failed request makes the wait below
  // fail instead of passing for an empty log.
  net.root().server.loadTxt(quiet.baseUrl() + "pikorin/api/login.php", [&](const std::string&, int) { ended = true; },
                    nullptr, std::make_shared<Record>());
  ASSERT_TRUE(net.runFramesUntil([&] { return ended; }));
  EXPECT_TRUE(quiet.requests().empty());
  EXPECT_TRUE(net.server->requests().empty()) << "the test's own server was not asked";
}

// What a first server on a database file keeps, a second one on the same file answers.
TEST(GameServerStore, BackupsAndTheLoginReplyOutliveARestart) {
  RootHarness net{{.randoms = {0.25}, .loopbackServer = true}};  // for its root and frame pump
  // Like the fixture's post, but the caller picks the server, since two of them answer in turn
  // here.
  const auto post = [&net](const server::GameServer& to, const std::string& path, Record form) {
    std::string text;
    bool ended = false;
    net->server.loadTxt(to.baseUrl() + "pikorin/" + path,
                        [&](const std::string& t, int) {
                          text = t;
                          ended = true;
                        },
                        [&](std::optional<std::string>) { ended = true; }, std::make_shared<Record>(std::move(form)));
    EXPECT_TRUE(net.runFramesUntil([&] { return ended; })) << path;
    return text;
  };
  const struct {
    const char* kept;
    std::function<void(server::GameServer&)> keep;
    const char* path;
    Record form;
    std::string answer;  // how the second server's answer starts
  } cases[] = {
      {"a backup",
       [&](server::GameServer& first) {
         post(first, "api/backup/saveBackup.php", {{"dev_key", "d"}, {"uid", "u"}, {"allData", "stageNo=5\n"}});
       },
       "api/backup/loadBackup.php", {{"dev_key", "d"}}, "stageNo=5\nallRepairFileName="},
      {"the login reply", [](server::GameServer& first) { first.setLoginReply("<news>kept</news>"); },
       "api/login.php", {}, "<news>kept</news>"},
  };
  for (const auto& c : cases) {
    testing::TempDir dir;
    server::ServerOptions options;
    options.encryptKey = Settings{}.encryptKey;
    options.databaseFile = dir.file("server.db");
    std::string error;
    {
      // The inner scope destroys this server before the second one opens the same database file,
      // so the answer can come only from the file.
      server::GameServer first(options);
      ASSERT_TRUE(first.start(error)) << error;
      c.keep(first);
    }
    server::GameServer second(options);
    ASSERT_TRUE(second.start(error)) << error;
    const std::string answer = post(second, c.path, c.form);
    EXPECT_TRUE(answer.starts_with(c.answer)) << c.kept << ": " << answer;
  }
}

TEST_F(GameServerEndpoints, OtherEndpointsAnswerEmptyAndUnknownOnesNotFound) {
  // A known endpoint with nothing to tell answers 200 and an empty text, which sets it apart from
  // an unknown path with its 404.
  const Reply stub = post("api/ranking/saveRanking.php");
  EXPECT_EQ(stub.status, 200);
  EXPECT_EQ(stub.text, "");
  EXPECT_EQ(post("api/nothing.php").status, 404);
}

TEST_F(GameServerEndpoints, ScriptedRepliesRunOutAfterTheirCount) {
  // The last argument is how many requests get this reply; the third one falls through to the
  // normal login answer.
  net.server->scriptReply("api/login.php", CannedReply{503, "Service Temporarily Unavailable"}, 2);
  EXPECT_EQ(post("api/login.php").status, 503);
  EXPECT_EQ(post("api/login.php").status, 503);
  EXPECT_EQ(post("api/login.php").status, 200);
}

TEST_F(GameServerEndpoints, RoomsAreListedNewestFirstAndLockedOnesOnlyToGamesThatKnowLocks) {
  // The time in at is the server's clock when the room is made; it becomes the last column of the
  // list and decides the order.
  struct Create {
    std::int64_t at;
    std::string uid, name, avatar, password;
  } creates[] = {
      {1000, "a1", "Alice", "12", ""},
      {1001, "b2", "Bo\tb", "3", "a%3Cb"},
      {1002, "c3", "Carol", "5", ""},
      {1003, "a1", "Alice", "14", ""},  // Alice's second room replaces her first
  };
  for (const Create& c : creates) {
    net.server->setFixedTime(c.at);
    EXPECT_EQ(post("api/P2P/createP2pRoom.php", {{"uid", c.uid}, {"userName", c.name}, {"avatar", c.avatar},
                                                 {"userCount", "1"}, {"isAvatarBody", "true"},
                                                 {"avatarBodyFrame", "2"}, {"password", c.password}})
                  .text,
              "OK");
  }
  // The tab in Bo's name comes back as a space, since a tab would add a column to the row. The
  // password is returned as it was sent, a%3Cb, still escaped. Alice appears once, with the time
  // 1003 of her second room.
  EXPECT_EQ(post("api/P2P/loadP2pRoom.php", {{"isSupportLock", "true"}, {"uid", "z9"}}).text,
            "a1\tAlice\t14\t1\t2\t\t1003\n"
            "c3\tCarol\t5\t1\t2\t\t1002\n"
            "b2\tBo b\t3\t1\t2\ta%3Cb\t1001\n");
  EXPECT_EQ(post("api/P2P/loadP2pRoom.php", {{"uid", "z9"}}).text,
            "a1\tAlice\t14\t1\t2\t\t1003\n"
            "c3\tCarol\t5\t1\t2\t\t1002\n");
  EXPECT_EQ(post("api/P2P/createP2pRoom.php", {{"userName", "Nobody"}}).status, 400);

  std::vector<server::ServerRoom> many;
  for (int i = 0; i < 150; ++i)
    many.push_back({.uid = "u" + std::to_string(i), .name = "n", .frame = "1", .created = 2000 + i, .touched = 2000 + i});
  net.server->setRooms(many);
  // Only 200 seconds after the oldest of these rooms, so none has run out and the cut to 100 comes
  // from the limit on the list.
  net.server->setFixedTime(2200);
  const std::string list = post("api/P2P/loadP2pRoom.php", {{"isSupportLock", "true"}}).text;
  EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 100);
  EXPECT_TRUE(list.starts_with("u149\t")) << list.substr(0, 40);
  // The newest 100 of u0 to u149 are u149 down to u50, so u50 is the last one in and u49 the first
  // one out.
  EXPECT_NE(list.find("u50\t"), std::string::npos);
  EXPECT_EQ(list.find("u49\t"), std::string::npos);
}

TEST_F(GameServerEndpoints, CountReportsNameTheRoomByItsLeaderOrByItsOwnerAndRoomsLastThreeHours) {
  net.server->setFixedTime(10'000);
  post("api/P2P/createP2pRoom.php", {{"uid", "a1"}, {"userName", "Alice"}, {"userCount", "1"}, {"password", "x"}});
  struct Report {
    std::int64_t at;
    Record form;
    std::string reply;
    int count;  // Alice's room's count afterwards; -1: gone
  } reports[] = {
      // The leader sends its full group name, password part included; its own id names the room.
      {10'001, {{"uid", "a1"}, {"groupName", "a1x"}, {"userCount", "3"}, {"isLogin", "false"}}, "OK", 3},
      // A member that just came in names the room by its owner.
      {10'002, {{"uid", "b2"}, {"groupName", "a1"}, {"userCount", "4"}, {"isLogin", "true"}}, "OK", 4},
      {10'003, {{"uid", "b2"}, {"groupName", "zz"}, {"userCount", "2"}, {"isLogin", "true"}}, "NG", 4},
      // Three hours after the last report, not after the create.
      {10'002 + 3 * 3600 - 1, {{"uid", "z"}, {"groupName", "nobody"}, {"isLogin", "true"}}, "NG", 4},
      {10'002 + 3 * 3600, {{"uid", "z"}, {"groupName", "nobody"}, {"isLogin", "true"}}, "NG", -1},
  };
  // The last accepted report, at 10'002, starts the three hours of 10'800 seconds: at 20'801 the
  // room is still there, at 20'802 it is gone. The refused report at 10'003 did not renew it, or
  // it would have lasted one second longer.
  for (const Report& r : reports) {
    net.server->setFixedTime(r.at);
    EXPECT_EQ(post("api/P2P/updateP2pRoom.php", r.form).text, r.reply) << r.at;
    const auto rooms = net.server->rooms();
    // Calling front() on an empty vector is undefined, so an empty list is turned into -1 first.
    EXPECT_EQ(rooms.empty() ? -1 : rooms.front().userCount, r.count) << r.at;
  }

  post("api/P2P/createP2pRoom.php", {{"uid", "a1"}, {"userName", "Alice"}});
  post("api/P2P/createP2pRoom.php", {{"uid", "b2"}, {"userName", "Bob"}});
  EXPECT_EQ(post("api/P2P/removeP2pRoom.php", {{"uid", "a1"}}).text, "OK");
  const auto rooms = net.server->rooms();
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms.front().uid, "b2");
}

TEST_F(GameServerEndpoints, ChatLinesAreLoggedPerRoomAndCutOnAWholeCharacter) {
  // 5000 is no multiple of three, so the loop ends at 5001 bytes, which is 1667 characters.
  std::string longLine;
  while (longLine.size() < 5000) longLine += "あ";  // three bytes each
  EXPECT_EQ(post("api/chat/chat_manager.php", {{"msg", "12:00 hi\n"}, {"roomID", "231115_a1"}}).text, "OK");
  post("api/chat/chat_manager.php", {{"msg", "12:01 other room\n"}, {"roomID", "231115_b2"}});
  post("api/chat/chat_manager.php", {{"msg", longLine}, {"roomID", "231115_a1"}});
  EXPECT_EQ(post("api/chat/chat_manager.php", {{"msg", "x"}}).status, 400);
  const auto log = net.server->chatLog("231115_a1");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "12:00 hi\n");
  // 4095 bytes are 1365 whole characters. A cut at 4096 or 4097 would leave a part of the next one
  // and break the UTF-8 text.
  EXPECT_EQ(log[1], longLine.substr(0, 4095));
}

}  // namespace
}  // namespace pikorin
