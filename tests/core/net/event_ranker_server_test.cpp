// The loopback server's event logs: a stored log as it was put in, nothing for an unknown day,
// and local play's made-up logs that list the asker with the prize of their place.
#include <gtest/gtest.h>

#include <string>

#include "demo_events.h"
#include "ranking/event_result.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::RootHarness;

TEST(EventRankerEndpoint, AnswersTheStoredLogOfTheNameAndNothingForAnotherDay) {
  RootHarness net{{.loopbackServer = true}};
  net.server->setEventLog("26d71event.log", "a\t1\t0\tu1\nb\t2\t0\tu2");
  const auto ask = [&net](const std::string& name) {
    std::string text = "unanswered";
    net.root().server.loadTxt(
        net.domain() + "api/ranking/getEventRanker.php", [&text](const std::string& t, int) { text = t; }, nullptr,
        std::make_shared<Record>(Record{{"logFileName", name}, {"uid", "u1"}}));
    net.runFramesUntil([&text] { return text != "unanswered"; });
    return text;
  };
  EXPECT_EQ(ask("26d71event.log"), "a\t1\t0\tu1\nb\t2\t0\tu2");
  EXPECT_EQ(ask("26d72event.log"), "") << "the test server makes up no logs";
}

// Every day's made-up log lists the asker once, at the place its name picks, with that place's prize.
TEST(DemoEventLogs, ListTheAskerWithThePrizeOfTheirPlace) {
  const char* prizes[] = {"gem:5", "gem:3", "rGacha:1", "drink:3", "drink:3", "drink:3",
                          "coin:10", "coin:10", "coin:10", "coin:10"};
  bool placeSeen[10] = {};
  for (int day = -1; day < 60; ++day) {
    const std::string name = "27d" + std::to_string(day) + "event.log";
    const std::string log = server::demoEventLog(name, "me-1");
    EXPECT_EQ(log, server::demoEventLog(name, "me-1")) << "the same day gives the same log";
    const EventPlace place = findEventPlace(log, "me-1");
    ASSERT_GE(place.rank, 1) << name;
    ASSERT_LE(place.rank, 10) << name;
    placeSeen[place.rank - 1] = true;
    EXPECT_EQ(place.prizeField, prizes[place.rank - 1]) << name;
    EXPECT_EQ(findEventPlace(log, "demo-" + std::to_string(place.rank)).rank, 0) << "no one else is in the asker's place";
  }
  int places = 0;
  for (bool seen : placeSeen) places += seen;
  EXPECT_GT(places, 5) << "the asker's place moves from day to day";
}

}  // namespace
}  // namespace pikorin
