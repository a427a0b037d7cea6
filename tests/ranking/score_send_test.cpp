// The score send as the battle offers stages: each new best recorded and sent, the interval
// between sends with the held best, the retries after a dropped connection, the unconfirmed
// send made good, and the saves that send nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ranking_fixture.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using testing::RankingRun;

TEST(ScoreSend, TheFirstBestGoesAtOnceAndTheServerKeepsItUnscrambled) {
  RankingRun run;
  run.h->save.saveLocal("userName", "Tabo<1>");
  run.ranking().sendRanking("5");
  run.run(0);
  EXPECT_THAT(run.sentScores(), ElementsAre("5"));
  EXPECT_EQ(run.h->save.loadLocal("highScore"), Value("5"));
  EXPECT_EQ(run.h->save.loadLocal("sendMissScore"), Value(-1)) << "confirmed";
  const auto form = run.sends().at(0);
  EXPECT_EQ(form.formField("userName"), "Tabo<1>");
  EXPECT_EQ(form.formField("todayStartScore"), "5");
  EXPECT_EQ(form.formField("avatar"), "1");
  EXPECT_EQ(form.formField("isCheat"), "0") << "no clock shift counted yet";
  const auto stored = run.h.server->scores();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].stage, 5);
  EXPECT_EQ(stored[0].progress, 1) << "the day's only best is one stage of progress";
  EXPECT_EQ(stored[0].name, "Tabo<1>");
  EXPECT_EQ(stored[0].uid, run.h->_uid);

  run.ranking().sendRanking("5");
  run.ranking().sendRanking("4");
  run.run(30);
  EXPECT_EQ(run.sends().size(), 1u) << "an equal or lower stage sends nothing";
  EXPECT_EQ(run.h->save.loadLocal("myScoreArray").asList().size(), 1u);
}

// A best soon after a send is recorded at once and goes when the interval has passed.
TEST(ScoreSend, ABestInsideTheIntervalGoesOneSecondAfterIt) {
  struct Case {
    int hour;
    double gap;   // seconds after the first send
    double wait;  // seconds until the held send goes
  };
  for (const Case c : {Case{12, 10, 9}, {23, 5, 4}, {0, 5, 4}}) {
    SCOPED_TRACE(c.hour);
    RankingRun run(c.hour);
    run.ranking().sendRanking("5");
    run.run(c.gap);
    run.ranking().sendRanking("6");
    EXPECT_EQ(run.h->save.loadLocal("highScore"), Value("6")) << "recorded at once";
    run.run(c.wait - 0.1);
    EXPECT_THAT(run.sentScores(), ElementsAre("5"));
    run.run(0.2);
    EXPECT_THAT(run.sentScores(), ElementsAre("5", "6"));
  }
}

TEST(ScoreSend, OnlyTheLatestOfTwoHeldBestsGoesAndATrialKillGoesAtOnce) {
  RankingRun held;
  held.ranking().sendRanking("5");
  held.run(2);
  held.ranking().sendRanking("6");
  held.run(2);
  held.ranking().sendRanking("7");
  held.run(14.9);  // 18.9 s after the first send
  EXPECT_THAT(held.sentScores(), ElementsAre("5"));
  held.run(0.2);
  EXPECT_THAT(held.sentScores(), ElementsAre("5", "7"));
  held.run(30);
  EXPECT_THAT(held.sentScores(), ElementsAre("5", "7"));
  EXPECT_EQ(held.h->save.loadLocal("myScoreArray").asList().size(), 3u) << "every best is in the list";

  RankingRun trial;
  trial.ranking().sendRanking("5");
  trial.run(2);
  trial.ranking().sendRanking("6");
  trial.run(1);
  trial.ranking().sendRanking("7", false, 0, true);
  trial.run(0);
  EXPECT_THAT(trial.sentScores(), ElementsAre("5", "7"));
  trial.run(30);
  EXPECT_THAT(trial.sentScores(), ElementsAre("5", "7")) << "the held send was cancelled";
}

TEST(ScoreSend, AnUnconfirmedSendIsMadeGoodByTheLargerScore) {
  struct Case {
    double missed;
    const char* sent;
  };
  for (const Case c : {Case{99, "100"}, {120, "120"}}) {
    RankingRun run;
    run.h->save.saveLocal("sendMissScore", c.missed);
    run.ranking().sendRanking("100");
    run.run(0);
    EXPECT_THAT(run.sentScores(), ElementsAre(c.sent)) << c.missed;
    EXPECT_EQ(run.h->save.loadLocal("sendMissScore"), Value(-1));
  }
}

TEST(ScoreSend, ADroppedConnectionIsTriedThreeTimesMoreThenLeftUnconfirmed) {
  RankingRun run;
  run.h.server->scriptReply(testing::kSavePath, {.body = "success_ruvo\n", .dropConnection = true}, -1);
  run.ranking().sendRanking("5");
  run.run(0);
  ASSERT_EQ(run.sends().size(), 1u);
  // Retries go 9, 13 and 17 s after each failure: at 9, 22 and 39 s. Each count is taken a second
  // or more away from a retry, since a failure is heard a few frames after its send.
  struct Step {
    double seconds;
    std::size_t sends;
  };
  double at = 0;
  for (const Step step : {Step{8, 1}, {2, 2}, {11, 2}, {2, 3}, {15, 3}, {2, 4}}) {
    run.run(step.seconds);
    at += step.seconds;
    EXPECT_EQ(run.sends().size(), step.sends) << at << " s after the first failure";
  }
  run.run(60);
  EXPECT_EQ(run.sends().size(), 4u) << "no fourth retry";
  EXPECT_EQ(run.h->save.loadLocal("sendMissScore"), Value(5));

  // A reply that is no success is an error too; one without the confirmation is not retried.
  RankingRun refused;
  refused.h.server->scriptReply(testing::kSavePath, {.status = 500, .body = "success_ruvo"}, 1);
  refused.ranking().sendRanking("5");
  refused.run(0);
  refused.run(9.5);
  EXPECT_THAT(refused.sentScores(), ElementsAre("5", "5"));
  EXPECT_EQ(refused.h->save.loadLocal("sendMissScore"), Value(-1));
  RankingRun unconfirmed;
  unconfirmed.h.server->scriptReply(testing::kSavePath, {.body = "busy"}, 1);
  unconfirmed.ranking().sendRanking("5");
  unconfirmed.run(30);
  EXPECT_THAT(unconfirmed.sentScores(), ElementsAre("5"));
  EXPECT_EQ(unconfirmed.h->save.loadLocal("sendMissScore"), Value(5));
}

TEST(ScoreSend, ACheatingOrMovedSaveRecordsItsBestsAndSendsNothing) {
  for (const char* key : {"isCheatSend", "isModelChanged"}) {
    RankingRun run;
    run.h->save.saveLocal(key, true);
    run.ranking().sendRanking("5");
    run.run(30);
    EXPECT_TRUE(run.sends().empty()) << key;
    EXPECT_EQ(run.h->save.loadLocal("highScore"), Value("5")) << key;
    EXPECT_EQ(run.h->save.loadLocal("myScoreArray").asList().size(), 1u) << key;
    EXPECT_FALSE(run.h->save.isExistLocal("sendMissScore")) << key;
  }
}

// The server takes only a whole stage of at least 1 with a progress between 0 and it.
TEST(ScoreSend, TheServerRefusesScoresThatAreNoStage) {
  RankingRun run;
  struct Case {
    const char* score;
    const char* progress;
    bool kept;
  };
  for (const Case c : {Case{"12", "3", true}, {"0", "0", false}, {"1.5", "1", false}, {"x", "1", false},
                       {"12", "13", false}, {"12", "-1", false}}) {
    SCOPED_TRACE(c.score + std::string("/") + c.progress);
    run.h.server->clearRequests();
    auto form = std::make_shared<Record>(Record{{"score", run.h->server.Encrypt(c.score)},
                                                {"todaysProgress", run.h->server.Encrypt(c.progress)},
                                                {"userHash", std::string("u-") + c.score + c.progress}});
    std::string reply = "none";
    run.h->server.loadTxt(run.h->server._DOMAIN + testing::kSavePath + "?r=1",
                          [&reply](const std::string& text, int) { reply = text; }, nullptr, form);
    run.run(0);
    EXPECT_EQ(reply, c.kept ? "success_ruvo\n" : "");
  }
  ASSERT_EQ(run.h.server->scores().size(), 1u);
  EXPECT_EQ(run.h.server->scores()[0].progress, 3);
}

}  // namespace
}  // namespace pikorin
