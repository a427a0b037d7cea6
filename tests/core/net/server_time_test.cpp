// The server time against the loopback server, on a hand-stepped device clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/text/date_format.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"
#include "support/time_zone.h"

namespace pikorin {
namespace {

using server::CannedReply;
using testing::RootHarness;

constexpr double kHourMs = 3'600'000;

class ServerTimeBase : public ::testing::Test {
 protected:
  explicit ServerTimeBase(const char* language)
      : net({.randoms = {0.25}, .deviceLanguage = language, .loopbackServer = true}) {
    root.frame();
    // The boot's battle asked for the time (offline) and opened the first run's intro: the intro
    // is answered, and the tests' first ask comes after that ask's 10 s.
    EXPECT_TRUE(testing::answerIntroDialog(root, net.clock));
    passTime(10'000);
    net.server->setFixedTime(deviceSec());
  }

  // Moves both clocks on and runs a frame, so the tweens see the time pass before the next ask.
  void passTime(double ms) {
    net.clock.advance(ms);
    root.frame();
  }
  double deviceSec() const { return std::floor(net.clock.deviceMs() / 1000 + 0.5); }
  // One call of loadTime, with frames until its request (if any) has ended.
  void ask() {
    root.server.loadTime([this](double sec) { reported.push_back(sec); });
    net.runFramesUntilIdle();
  }
  int timeRequests() const {
    int n = 0;
    for (const auto& r : net.server->requests()) n += r.path == "api/time.php";
    return n;
  }
  int cheatCount() const { return root.save.loadNumLocal("cheatCount"); }
  std::string timeLine(double sec) { return root.server.Encrypt(sec); }

  RootHarness net;
  GameRoot& root = net.root();
  std::vector<double> reported;
  // The one-button dialogs open on the root, and those of them in the tall box.
  std::vector<std::string> dialogs() const { return testing::openDialogTexts(root); }
  std::vector<std::string> longDialogs() const { return testing::openDialogTexts(root, true); }
};

struct ServerTimeJa : ServerTimeBase {
  ServerTimeJa() : ServerTimeBase("ja-JP") {}
};
struct ServerTimeEn : ServerTimeBase {
  ServerTimeEn() : ServerTimeBase("en-US") {}
};

TEST_F(ServerTimeJa, AsksAtMostOnceInTenSecondsByTheDeviceClock) {
  ask();
  ASSERT_EQ(timeRequests(), 1);
  ASSERT_EQ(reported, std::vector<double>{deviceSec()});
  const auto form = net.server->requests().back();
  EXPECT_EQ(form.formField("check_hoten"), "true");
  EXPECT_EQ(form.formField("isEnd"), "true");
  EXPECT_EQ(form.formField("uid"), root._uid);

  passTime(9'900);
  ask();
  EXPECT_EQ(timeRequests(), 1);
  EXPECT_EQ(root.save.loadLocal("lastLoadTime"), Value(net.clock.deviceMs()));
  passTime(100);  // 10 s after the first, 0.1 s after the second
  ask();
  EXPECT_EQ(timeRequests(), 1);
  passTime(10'000);
  net.server->setFixedTime(deviceSec());
  ask();
  EXPECT_EQ(timeRequests(), 2);
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ServerTimeJa, AClockSetBackAsksNothingAndCountsOnlyFromADay) {
  ask();
  net.clock.setDeviceMs(net.clock.deviceMs() - kHourMs);
  ask();
  EXPECT_EQ(timeRequests(), 1);
  EXPECT_EQ(cheatCount(), 0);
  passTime(10'000);
  net.server->setFixedTime(deviceSec());
  ask();
  EXPECT_EQ(timeRequests(), 2);
  net.clock.setDeviceMs(net.clock.deviceMs() - 24 * kHourMs);
  ask();
  EXPECT_EQ(timeRequests(), 2);
  EXPECT_EQ(cheatCount(), 1);
  EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ServerTimeJa, APatchIsAppliedShownAndFlushed) {
  testing::ScopedTimeZone tokyo("JST-9");
  root.save.saveLocal("coin", 1000);
  net.server->queueTimePatch("coin=1200\nadd:coin=300\nstageNo=42\nhoten_info=Sorry!\n");
  ask();
  ASSERT_EQ(longDialogs(), std::vector<std::string>{"Sorry!"});
  EXPECT_EQ(root.save.loadLocal("coin"), Value(1500));
  EXPECT_EQ(root.battle._stageNo, 42);
  // 1'700'000'010 s is Wednesday 15 November 2023, 7:13:30 in Tokyo.
  EXPECT_EQ(root.save.loadLocal("hotenID"), Value("11/15 (水) 7:13 30"));
  EXPECT_EQ(reported, std::vector<double>{1'700'000'010});

  // A first line and a "\\n" alone: nothing to apply, nothing shown.
  passTime(10'000);
  net.server->setFixedTime(deviceSec());
  ask();
  EXPECT_EQ(longDialogs().size(), 1u);
}

TEST_F(ServerTimeJa, ThePatchNeedsASuccessAndAValidTime) {
  root.save.saveLocal("coin", 7);
  const double device = deviceSec();
  struct Case {
    CannedReply reply;
    bool applied;
    bool timeRead;  // else the device time stands in
  } cases[] = {
      {CannedReply{200, "not scrambled\ncoin=99\n"}, false, false},
      {CannedReply{500, timeLine(device) + "\ncoin=99\n"}, false, false},
      {CannedReply{200, timeLine(device) + "\ncoin=99\n<p>Internal Server Error</p>\n"}, false, true},
      {CannedReply{200, timeLine(device) + "\r\ncoin=99\r\n"}, true, true},
  };
  for (const Case& c : cases) {
    passTime(10'000);
    net.server->scriptReply("api/time.php", c.reply);
    reported.clear();
    ask();
    EXPECT_EQ(root.save.loadLocal("coin"), Value(c.applied ? 99 : 7)) << c.reply.body;
    ASSERT_EQ(reported.size(), 1u) << c.reply.body;
    EXPECT_EQ(reported[0], c.timeRead ? device : deviceSec()) << c.reply.body;
  }
  EXPECT_EQ(longDialogs().size(), 1u);
}

TEST_F(ServerTimeJa, FiveSecondsWithoutAnAnswerReportTheDeviceTimeAndTheLateReplyIsDropped) {
  root.save.saveLocal("coin", 7);
  // Held until the server stops, so it comes only after the five seconds of the device clock.
  net.server->scriptReply("api/time.php",
                          CannedReply{200, timeLine(deviceSec() + 3600) + "\ncoin=99\n", "text/plain", 600'000});
  root.server.loadTime([this](double sec) { reported.push_back(sec); });
  // The ask reaches the server (which holds its answer) before the device clock moves on.
  ASSERT_TRUE(net.runFramesUntil([this] { return timeRequests() == 1; }));
  net.clock.advance(4'900);
  root.frame();
  EXPECT_TRUE(reported.empty());
  net.clock.advance(100);
  root.frame();
  ASSERT_EQ(reported, std::vector<double>{1'700'000'015});
  net.server->stop();  // the held reply arrives after all
  net.runFramesUntilIdle();
  EXPECT_EQ(timeRequests(), 1);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(root.save.loadLocal("coin"), Value(7));
  EXPECT_EQ(cheatCount(), 0);
}

TEST_F(ServerTimeJa, TwentyMinutesOffCountsAShiftAndTheGameClockFollowsTheServer) {
  net.server->setFixedTime(deviceSec() - 19 * 60);
  ask();
  EXPECT_EQ(cheatCount(), 0);
  // The device stands at 1'700'000'010.4 s (the name screen closed, frames of 1/60 s, so not
  // exactly); the game clock keeps its fraction of a second.
  EXPECT_NEAR(root.server.getNowTime(), 1'699'998'870'400, 0.5);
  EXPECT_EQ(reported, std::vector<double>{1'699'998'870});

  passTime(10'000);
  net.server->setFixedTime(deviceSec() - 20 * 60);
  ask();
  EXPECT_EQ(cheatCount(), 1);
}

TEST_F(ServerTimeEn, TheFirstOffsetBecomesTheBaseAndTwentyTwoHoursMoreCount) {
  net.server->setFixedTime(deviceSec() + 5 * 3600);
  ask();
  EXPECT_EQ(root.save.loadLocal("commonTimeDiff_sec"), Value(5 * 3600));
  EXPECT_EQ(reported, std::vector<double>{deviceSec()});
  EXPECT_EQ(root.server._timeDiffMSec, 0);
  EXPECT_EQ(root.save.loadLocal("lastServerTime"), Value(deviceSec() + 5 * 3600));
  EXPECT_EQ(cheatCount(), 0);
  EXPECT_EQ(root.server.getNowTime(), net.clock.deviceMs());

  const double server = deviceSec() + 5 * 3600 + 10;
  passTime(10'000 + 22 * kHourMs);
  net.server->setFixedTime(server);
  ask();
  EXPECT_EQ(cheatCount(), 1);
  EXPECT_EQ(root.save.loadLocal("commonTimeDiff_sec"), Value(5 * 3600));
  EXPECT_EQ(reported.back(), server - 5 * 3600);
}

TEST_F(ServerTimeJa, MoreThanTenShiftsShowTheCheatDialogWhenNoAnswerComes) {
  for (int i = 0; i < 11; ++i) {
    passTime(10'000);
    net.server->setFixedTime(deviceSec() + 3600);
    ask();
  }
  EXPECT_EQ(cheatCount(), 11);
  EXPECT_EQ(reported.size(), 11u);  // an answer still reports the server time
  EXPECT_TRUE(dialogs().empty());

  for (const CannedReply& down : {CannedReply{503, "Service Temporarily Unavailable"},
                                  CannedReply{200, "cut", "text/plain", 0, true}}) {
    passTime(10'000);
    net.server->scriptReply("api/time.php", down);
    ask();
  }
  EXPECT_EQ(reported.size(), 11u);
  ASSERT_EQ(dialogs().size(), 2u);
  EXPECT_NE(dialogs()[0].find("時計ズラしチート"), std::string::npos);
  EXPECT_FALSE(root.save.isExistLocal("isCheatSend"));
}

TEST_F(ServerTimeJa, ManyShiftsAndAHugeDayStopTheRankingSends) {
  root.save.saveLocal("cheatCount", 101);
  root.save.saveLocal("myScoreArray", Value::list({Value::record({{"stage", 800'001}, {"dateKey", getTodayDayKey(net.clock)}}),
                                              Value::record({{"stage", 1}, {"dateKey", "0_0"}})}));
  net.server->scriptReply("api/time.php", CannedReply{500, "Internal Server Error"});
  ask();
  EXPECT_EQ(root.save.loadLocal("isCheatSend"), Value(true));
  EXPECT_TRUE(reported.empty());
}

TEST_F(ServerTimeJa, AnUnreachableServerReportsTheDeviceTime) {
  net.server->scriptReply("api/time.php", CannedReply{200, "half a reply", "text/plain", 0, true});
  ask();
  EXPECT_EQ(reported, std::vector<double>{deviceSec()});
  EXPECT_TRUE(dialogs().empty());
}

}  // namespace
}  // namespace pikorin
