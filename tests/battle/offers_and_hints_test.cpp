// What the clears and the lost bosses offer: the hints as the player climbs, the rating offer at
// its stages, and the coins for a share, paid only once a share has gone out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "platform/desktop_device.h"
#include "platform/image_codec.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::SaveKeys;

// A desktop that opens links, copies text and writes the share pictures, all recorded.
testing::RootOptions desktop() { return {.fakeDevice = desktopDeviceInfo(), .writeJpeg = saveJpeg}; }

void killNow(BattleRun& run) {
  const int before = run.battle()._stageNo;
  run.killEnemy();
  run.runUntil([&] { return run.battle()._stageNo != before && !run.battle()._isEnemyDead; }, 10);
}

// A later run at stage from (with keys), its enemy killed, up to the next enemy standing.
void clearStage(BattleRun& run, int from, SaveKeys keys = {}) {
  keys.insert(keys.begin(), {{"stageNo", from}, {"isHideContinue", true}, {"retireCount", 1}});
  run.laterRun(keys);
  killNow(run);
}

// Retire mode after a boss of stage 30 was lost: stages 21 to 29 loop.
const SaveKeys kRetired = {{"isBossRetire", true}, {"forceStage", 30}, {"timeOutStageNo", 21}};

TEST(ClearHints, TheStageReachedPicksTheFirstFittingHint) {
  struct Case {
    int from;
    SaveKeys keys;
    std::string shown;  // a part of the one dialog expected; empty: none
  };
  const Case cases[] = {
      {10, {}, "スキルを覚えたり"},
      {15, {}, "仲間をたくさん増やすと"},
      {20, {}, "アプリを起動していなくても\n仲間が戦って稼いでくれるよ！\nまたアプリを起動すれば\nコインGET！"},
      {25, {}, "アプリを起動している方が"},
      {30, {}, "図鑑に登録されるよ"},
      {40, {}, "ランキング登録されるよ"},
      {50, {}, "『天使AA』や『プラモAA』"},
      {11, {}, ""},
      {69, {{"usage_siren", 1}}, ""},  // 70 is a boss
      {29, kRetired, ""},               // back to 21, in retire mode
      {64, {}, "左上に試練の城が出現したよ！"},
      {74, {{"usage_siren", 1}}, "新しくできたShopには"},
      {84, {{"usage_siren", 1}, {"usage_shop", 1}}, "毎日イベント開催中！"},
      {84, {{"usage_siren", 1}, {"usage_shop", 1}, {"usage_event", 1}}, ""},
      {100, {}, "ログインガチャ1回プレゼント"},  // before the due notices
  };
  for (const Case& c : cases) {
    BattleRun run;
    clearStage(run, c.from, c.keys);
    if (c.shown.empty())
      EXPECT_THAT(run.h.dialogs(), IsEmpty()) << "from " << c.from;
    else
      EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr(c.shown))) << "from " << c.from;
  }
}

TEST(ClearHints, AJumpPastTheNoticesGivesThemOneAClearAndOnceEach) {
  BattleRun run;
  clearStage(run, 90);
  std::vector<std::string> seen;
  for (int clear = 0; clear < 4; ++clear) {
    const auto open = run.h.dialogs();
    seen.push_back(open.empty() ? "" : open.back().substr(0, 12));
    answerTopDialog(run.root(), run.h.clock, "BtnOK");
    killNow(run);
  }
  EXPECT_THAT(seen, ElementsAre(HasSubstr("左上"), HasSubstr("新しく"), HasSubstr("毎日"), ""));
  for (const char* key : {"usage_siren", "usage_shop", "usage_event"}) EXPECT_EQ(run.h->save.loadNumLocal(key), 1) << key;
}

const SaveKeys kNoticesSeen = {{"usage_siren", 1}, {"usage_shop", 1}, {"usage_event", 1}};

TEST(RateOffer, ComesAtItsClearsUntilAccepted) {
  struct Case {
    int cleared;
    SaveKeys keys;
    bool offered;
  };
  SaveKeys accepted = kNoticesSeen, retired = kNoticesSeen;
  accepted.emplace_back("showRateDialog", 1);
  retired.insert(retired.end(), {{"isBossRetire", true}, {"forceStage", 40}, {"timeOutStageNo", 31}});
  const Case cases[] = {{31, kNoticesSeen, true},  {71, kNoticesSeen, true}, {101, kNoticesSeen, true},
                        {201, kNoticesSeen, true}, {32, kNoticesSeen, false}, {41, kNoticesSeen, false},
                        {31, accepted, false},     {31, retired, false}};
  for (const Case& c : cases) {
    BattleRun run(desktop());
    clearStage(run, c.cleared, c.keys);
    const bool offered = !run.h.dialogs().empty() && run.h.dialogs().back().find("★5の評価") != std::string::npos;
    EXPECT_EQ(offered, c.offered) << "clear of " << c.cleared;
  }
  BattleRun run(desktop());
  clearStage(run, 31, kNoticesSeen);
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(run.h->save.loadNumLocal("showRateDialog"), 1);
  ASSERT_FALSE(run.h.fake.opener->opened.empty());
  EXPECT_EQ(run.h.fake.opener->opened.back(), run.root().server._DOMAIN + "api/tweet.php?app=1&isEnglish=false");
}

// A later run at the boss of stage, left to run out of time.
void loseBoss(BattleRun& run, int stage, SaveKeys keys = {}) {
  keys.insert(keys.begin(), {{"stageNo", stage}, {"isHideContinue", true}, {"retireCount", 1}});
  run.laterRun(keys);
  run.h.run(31);
}

TEST(ShareOffer, PaysOnlyAfterAShareOnceAnHour) {
  {
    BattleRun run(desktop());
    loseBoss(run, 10);
    EXPECT_THAT(run.h.dialogs(), IsEmpty()) << "below stage 20";
  }
  for (const bool copies : {true, false}) {
    BattleRun run(desktop());
    run.h.fake.clipboard->works = copies;
    loseBoss(run, 20, {{"coin", 100}});
    ASSERT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("今ツイートすると\n1883コイン!")));
    EXPECT_EQ(run.h->save.loadNumLocal("notYetRewardCoin"), 1883);
    answerTopDialog(run.root(), run.h.clock, "BtnOK");
    testing::pressDirectly(run.root().share.panel()->getChildByName("BtnNext"));
    run.h.run(0.3);
    answerTopDialog(run.root(), run.h.clock, "BtnOK");  // the share's notice
    testing::pressDirectly(run.root().share.panel()->getChildByName("BtnClose"));
    run.h.run(0.3);
    EXPECT_EQ(run.h->save.loadNumLocal("coin"), copies ? 1983 : 100) << copies;
    EXPECT_EQ(run.h->save.loadNumLocal("notYetRewardCoin"), copies ? 0 : 1883);
    EXPECT_EQ(run.drew("ツイート報酬\n+1883コインGET!"), copies);
    if (!copies) continue;
    // Back at the boss in the same hour: no second offer.
    run.h->save.saveLocal("isBossRetire", false);
    run.h->save.saveLocal("stageNo", 20);
    run.h->save.saveLocal("bossStartTime", 0);
    loseBoss(run, 20);
    EXPECT_THAT(run.h.dialogs(), IsEmpty());
  }
}

TEST(ShareOffer, AShareMadeElsewhereIsPaidAtTheNextStart) {
  BattleRun run;
  run.laterRun({{"coin", 100}, {"notYetRewardCoin", 500}, {"isExistShareReward", true}});
  EXPECT_EQ(run.h->save.loadNumLocal("coin"), 600);
  EXPECT_FALSE(run.h->save.loadLocal("isExistShareReward").truthy());
  EXPECT_EQ(run.h->save.loadNumLocal("notYetRewardCoin"), 0);
}

}  // namespace
}  // namespace pikorin
