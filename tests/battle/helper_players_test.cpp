// Helper players as a player meets them, against the loopback game server: the request the
// castle sends, the replies it reads (broken ones included), the placeholders before any reply,
// the strike of a picked helper, and the coin a pick needs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/helper_rules.h"
#include "battle_fixture.h"
#include "core/rules/skill_table.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using testing::BattleRun;
using testing::SaveKeys;
using testing::tapOn;

class Helpers : public ::testing::Test {
 protected:
  Helpers() : run({.loopbackServer = true}) {}

  BattleRun run;
  Battle& battle() { return run.battle(); }
  server::GameServer& server() { return *run.h.server; }

  // The first run, online from its boot, brought to the stage by a kill on the stage before.
  void startAt(int stage, SaveKeys keys = {}) {
    testing::answerTopDialog(run.root(), run.h.clock, "BtnOK");  // the intro
    run.h->save.saveLocal("isHideContinue", true);
    run.h->save.saveLocal("usage_siren", 1);  // the castle notice was seen before
    battle()._stageNo = stage - 1;
    run.killEnemy();
    run.runUntil([&] { return battle()._stageNo == stage && !battle()._isEnemyDead; }, 6);
    ASSERT_EQ(battle()._stageNo, stage);
    for (const auto& [key, value] : keys) run.h->save.saveLocal(key, value);
  }
  void tap(const DisplayPtr& obj) {
    tapOn(run.root(), obj);
    run.h.run(0.3);
  }
  std::shared_ptr<Clip> panel() { return run.root().ui.rootMc->child<Clip>("Siren"); }
  // Opens the castle and waits for the helper request's answer.
  void openPanelAndWait() {
    const std::size_t asked = helperRequests().size();
    tap(battle()._p->getChildByName("BtnSiren"));
    run.h.runFramesUntil([&] { return helperRequests().size() > asked; });
    run.h.runFramesUntilIdle();
  }
  std::vector<server::ReceivedRequest> helperRequests() {
    std::vector<server::ReceivedRequest> found;
    for (auto& r : server().requests())
      if (r.path == "api/helper/helper.php") found.push_back(r);
    return found;
  }
  std::vector<std::string> names() {
    std::vector<std::string> n;
    for (const auto& h : battle()._helperArray) n.push_back(h.name);
    return n;
  }
};

TEST_F(Helpers, TheRequestCarriesThePlayerAndItsStage) {
  startAt(63, {{"coin", 1234}});
  openPanelAndWait();
  const auto asked = helperRequests();
  ASSERT_EQ(asked.size(), 1u);
  const server::ReceivedRequest& r = asked[0];
  EXPECT_EQ(r.method, "POST");
  Device& device = run.root().device;
  EXPECT_EQ(r.formField("uid"), run.h->save.loadLocal("uid").toText());
  EXPECT_EQ(r.formField("dev_key"), device.getDevRealID());
  EXPECT_EQ(r.formField("devType"), "android");
  EXPECT_EQ(r.formField("devInfo"), device.getAnalitcsUID());
  EXPECT_EQ(r.formField("userName"), run.h->save.loadLocal("userName").toText() + " /stageNo=63 /coin=1234_real_" +
                                         device.getDevRealID() + " /ver=" + device.getAppVersion());
  EXPECT_EQ(r.formField("lang"), "ja");
  for (const char* name : {"isIOS", "isEnglish", "ver"}) EXPECT_TRUE(r.formField(name)) << name;
  EXPECT_FALSE(r.formField("userInfo")) << "no common fields";

  // The server now knows the asker; a second opening within ten minutes asks nothing.
  EXPECT_THAT(server().helperPlayers(), ElementsAre(::testing::Field(&server::HelperPlayer::stage, 63)));
  tap(panel()->getChildByName("BtnClose"));
  tap(battle()._p->getChildByName("BtnSiren"));
  run.h.runFramesUntilIdle();
  EXPECT_EQ(helperRequests().size(), 1u);
  run.h.clock.advance(601'000);
  tap(panel()->getChildByName("BtnClose"));
  openPanelAndWait();
  EXPECT_EQ(helperRequests().size(), 2u) << "the list is asked again after ten minutes";
}

// What each reply leaves in the list; the list always ends with one stray helper.
TEST_F(Helpers, RepliesReplaceTheListOnlyWithHelpersRead) {
  struct Case {
    const char* what;
    server::CannedReply reply;
    std::vector<std::string> names;  // empty: the list as it was
    std::vector<int> frames;
    std::vector<int> bodyFrames;
  };
  const std::string stray = "野良ショボーン";
  const Case cases[] = {
      {"five and six fields, a blank line",
       {.body = "a\t1\t5\t11\t3\n\n  \nb\t2\t7\t12\t4\t2\n"},
       {"a", "b", stray},
       {3, 4, 172},
       {1, 2, 1}},
      {"a short line", {.body = "c\t1\t2\t3\nd\t5\t6\t7\t8\t\n"}, {"d", stray}, {8, 172}, {1, 1}},
      {"a frame and a body past the art", {.body = "e\t1\t2\t3\t99999\t9\n"}, {"e", stray}, {1, 172}, {1, 1}},
      {"markup in a name", {.body = "<b>x\t1\t<i>\t3\t1\n"}, {"&lt;b&gt;x", stray}, {1, 172}, {1, 1}},
      {"an empty reply", {.body = ""}, {}, {}, {}},
      {"an error status", {.status = 500, .body = "a\t1\t5\t11\t3\n"}, {}, {}, {}},
      {"an error page", {.body = "<html>Internal Server Error</html>\t1\t2\t3\t4\n"}, {}, {}, {}},
      {"a dropped connection", {.body = "a\t1\t5\t11\t3\n", .dropConnection = true}, {}, {}, {}},
  };
  startAt(63);
  for (const Case& c : cases) {
    run.h.clock.advance(601'000);  // each opening asks again
    if (auto p = panel()) tap(p->getChildByName("BtnClose"));
    const std::vector<std::string> before = names();
    server().scriptReply("api/helper/helper.php", c.reply);
    openPanelAndWait();
    if (c.names.empty()) {
      EXPECT_EQ(names(), before) << c.what;
      continue;
    }
    EXPECT_EQ(names(), c.names) << c.what;
    std::vector<int> frames, bodies;
    for (const auto& h : battle()._helperArray) {
      frames.push_back(h.frame);
      bodies.push_back(h.bodyFrame);
    }
    EXPECT_EQ(frames, c.frames) << c.what;
    EXPECT_EQ(bodies, c.bodyFrames) << c.what;
  }
  const std::vector<std::string> last = names();
  EXPECT_EQ(std::count(last.begin(), last.end(), stray), 1) << "one stray helper, at the end";
  EXPECT_EQ(last.back(), stray);
}

TEST(HelperRules, TheStrikesMultipleFollowsTheRank) {
  struct Case {
    const char* rank;
    double rate;
  };
  for (const Case& c : {Case{"1", 10}, {"3", 3.33}, {"100", 0.1}, {"200", 0.1}, {"99999", 0.1}, {"0", 0.1},
                        {"abc", 0.1}, {"-4", 0.1}, {"", 0.1}})
    EXPECT_EQ(rules::powRate(c.rank), c.rate) << "rank " << c.rank;
}

// Before the server has answered (offline here), ten placeholders ranked 4 apart from a random
// first rank of 30 to 130, shuffled, with the stray helper last.
TEST(HelperPlaceholders, TenStudentsFourApartThenTheStray) {
  for (const auto& [u, first] : {std::pair{0.0, 30}, {0.5, 80}, {0.9999, 130}}) {
    BattleRun run({.randoms = {u}});
    run.laterRun({{"stageNo", 63}});
    tapOn(run.root(), run.battle()._p->getChildByName("BtnSiren"));
    run.h.run(0.3);
    const auto& helpers = run.battle()._helperArray;
    ASSERT_EQ(helpers.size(), 11u);
    std::vector<int> ranks;
    for (std::size_t k = 0; k + 1 < helpers.size(); ++k) {
      ranks.push_back(std::stoi(helpers[k].rank));
      EXPECT_EQ(helpers[k].score, "???");
      EXPECT_THAT(helpers[k].name, HasSubstr("練習生"));
    }
    std::sort(ranks.begin(), ranks.end());
    std::vector<int> expected;
    for (int k = 0; k < 10; ++k) expected.push_back(first + 4 * k);
    EXPECT_EQ(ranks, expected) << "u " << u;
    EXPECT_TRUE(helpers.back().isNone);
  }
}

// Tap power 10 and Super Slash level 1 make a Super Slash of 1000: a helper of rank 3 (3.33 ×)
// strikes 3,330 four seconds after the pick, and leaves the list; the stray helper stays.
TEST_F(Helpers, ARankThreeHelperStrikes3330FourSecondsAfterThePick) {
  startAt(63, {{"coin", 1}, {"wazaLv1", 1}, {"friendLv1", 0}});  // no party hits in between
  server().scriptReply("api/helper/helper.php", {.body = "first\t1\t900\t21\t5\nthird\t3\t700\t23\t6\n"});
  openPanelAndWait();
  battle()._tapPow = 10;
  tap(panel()->child<Clip>("Item4")->getChildByName("BtnOK"));
  auto row = run.listRow(1);
  ASSERT_TRUE(row);
  EXPECT_THAT(row->child<TextField>("_txt")->text(), HasSubstr("本日3位…クリア数 700\n超斬りx3.33倍の攻撃力"));
  tapOn(run.root(), row->getChildByName("BtnOK"));
  ASSERT_GE(run.runUntil([&] { return battle()._isWarning; }, 1), 0) << "the pick starts the trial";
  const double picked = run.h.clock.sinceStartMs();
  ASSERT_TRUE(run.runUntil([&] { return !battle()._isWarning && !battle()._isEnemyDead; }, 5) >= 0);
  ASSERT_EQ(battle()._stageNo, 90);
  run.runUntil([&] { return run.h.clock.sinceStartMs() - picked >= 3900; }, 5);
  EXPECT_EQ(battle()._enemyHP, battle()._enemyHpMax) << "no strike before four seconds";
  run.runUntil([&] { return battle()._enemyHP < battle()._enemyHpMax; }, 1);
  EXPECT_NEAR(run.h.clock.sinceStartMs() - picked, 4000, 200);
  EXPECT_EQ(battle()._enemyHpMax - battle()._enemyHP, 3330);
  EXPECT_TRUE(run.drew("3330 DMG"));
  EXPECT_EQ(names(), (std::vector<std::string>{"first", "野良ショボーン"}));
}

TEST_F(Helpers, WithoutACoinNoHelperCanBePicked) {
  startAt(63, {{"coin", 0}});
  openPanelAndWait();
  tap(panel()->child<Clip>("Item4")->getChildByName("BtnOK"));
  ASSERT_TRUE(run.listRow(0));
  tap(run.listRow(0)->getChildByName("BtnOK"));
  EXPECT_TRUE(run.openList()) << "the picker stays";
  EXPECT_FALSE(battle()._isWarning);
  EXPECT_EQ(battle()._stageNo, 63);
}

// Two players on one server meet as each other's helpers, best stage first.
TEST_F(Helpers, PlayersWhoAskedAreOfferedToOthers) {
  server().setHelperPlayers({{"u1", "Taro", 70}, {"u2", "Hana", 900}});
  startAt(63);
  openPanelAndWait();
  EXPECT_EQ(names(), (std::vector<std::string>{"Hana", "Taro", "野良ショボーン"}));
  EXPECT_EQ(battle()._helperArray[0].rank, "1");
  EXPECT_EQ(battle()._helperArray[0].score, "900");
  const auto known = server().helperPlayers();
  EXPECT_EQ(known.back().name, run.h->save.loadLocal("userName").toText()) << "the asker is offered from now on";
  EXPECT_EQ(known.back().stage, 63);
}

}  // namespace
}  // namespace pikorin
