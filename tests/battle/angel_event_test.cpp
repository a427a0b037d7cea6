// The angel over the battle as a player meets it: when it comes and when it flies by untouchable,
// the chest a tap drops with its buff or coins, and the ad offer with the chest it leaves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "battle/angel_rules.h"
#include "skill_run.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::SaveKeys;
using testing::SkillRun;

constexpr double kStep = 0.05;  // seconds a frame in the long waits

// A later run where every random number is u, so the chest's kind, its seconds and its coins all
// follow from u, whatever else draws meanwhile.
// A phone's ad network: it counts the interstitials asked for and never delivers one.
class PhoneAds final : public AdNetwork {
 public:
  bool isSupported() const override { return true; }
  void setUnit(const std::string&) override {}
  void showBanner() override {}
  void hideBanner() override {}
  void loadInterstitial(std::function<void()>) override { ++requests; }
  void showInterstitial() override {}
  int requests = 0;
};

struct AngelRun : SkillRun {
  explicit AngelRun(double u, SaveKeys keys = {}, std::string language = "ja-JP",
                    std::shared_ptr<AdNetwork> ads = nullptr)
      : SkillRun({.randoms = {u}, .deviceLanguage = std::move(language), .adNetwork = std::move(ads)}) {
    // The keys for an empty party go in front, so that a test's own keys come after them and
    // count, as friendLv1 does in the speed test.
    keys.insert(keys.begin(), testing::kNoParty.begin(), testing::kNoParty.end());
    laterRun(keys);
    sturdyEnemy();
  }
  AngelEvent& angel() { return battle().angel(); }
  const std::shared_ptr<Clip>& mc() { return angel()._takaraMc; }
  // Both flags are needed, because a blocked flight turns both off.
  bool angelShown() { return mc()->visible && mc()->mouseEnabled; }

  // Frames of kStep until done() holds: the seconds it took, negative at the limit.
  double wait(const std::function<bool()>& done, double limitSeconds) {
    // The condition is tested before the first frame, so one that already holds gives 0. Results
    // are exact to about one step of 0.05 s, which is why the tests allow 0.1. The -1 at the limit
    // falls outside their tolerances and fails them.
    for (double t = 0; t <= limitSeconds; t += kStep) {
      if (done()) return t;
      h.frame(kStep * 1000);
    }
    return -1;
  }
  double untilShown(double limit) { return wait([&] { return angelShown(); }, limit); }
  void tapAngel() { testing::tapOn(root(), mc()->getChildByName("Chara")); }
  // Waits for the angel, taps it and runs on until its chest has opened: the seconds from the tap.
  double openChest(double limit = 200) {
    // With the first angel at 30 s, the second of waiting and about 1.6 s until the chest is open,
    // a first chest opens some 32.6 s into the run. Several tests below build on that time.
    EXPECT_GE(untilShown(limit), 0) << "the angel never came";
    h.run(1);  // well inside the screen
    // Compared with the count before the tap, not with a fixed number, so that the helper works
    // for later chests too.
    const int before = angel().takaraCount;
    tapAngel();
    return wait([&] { return angel().takaraCount != before; }, 3);
  }
  // The countdown label's text on the battle screen, empty when none stands.
  std::string countDown() {
    // Found by the character for seconds in its text, so this works in Japanese runs only.
    for (const auto& c : battle()._p->children())
      if (auto clip = std::dynamic_pointer_cast<Clip>(c))
        if (auto txt = clip->child<TextField>("_txt"); txt && txt->text().find("秒") != std::string::npos)
          return txt->text();
    return "";
  }
  double coins() { return h->save.loadLocal("coin").toNumber(); }
};

TEST(AngelRules, TheNumbersOfTheVisitsAndTheChests) {
  // Before the first visit the delay is 30 s whatever the random number is.
  EXPECT_EQ(rules::nextAngelDelay(0, 0.9), 30);
  // The later delays follow 60 + 120 × u: 0.5 gives 120 and 0.999 gives 179.88.
  for (auto [u, delay] : {std::pair{0.0, 60.0}, {0.5, 120.0}, {0.999, 179.88}})
    EXPECT_DOUBLE_EQ(rules::nextAngelDelay(3, u), delay) << u;
  // The values fit 7 + 5 × u with the product rounded half up: 0.099 gives 0.495 and so 7, while
  // 0.1 gives 0.5 and so 8. The cases sit on both sides of these steps.
  for (auto [u, sec] : {std::pair{0.0, 7.0}, {0.099, 7.0}, {0.1, 8.0}, {0.5, 10.0}, {0.899, 11.0}, {0.9, 12.0}})
    EXPECT_EQ(rules::chestSeconds(u), sec) << u;
  // Stage 25's enemy carries 172 gold.
  for (auto [u, coins] : {std::pair{0.0, 516.0}, {0.5, 688.0}, {0.9, 860.0}})
    EXPECT_EQ(rules::chestCoins(172, u), coins) << u;
  // 1376, 1892 and 2236 are 8, 11 and 13 times 172.
  for (auto [u, reward] : {std::pair{0.0, 1376.0}, {0.5, 1892.0}, {0.999, 2236.0}})
    EXPECT_EQ(rules::adRewardCoins(172, u), reward) << u;
  for (auto [n, chance] : {std::pair{1, 0.0}, {2, 0.33}, {3, 0.5}, {4, 0.55}, {9, 0.55}})
    EXPECT_EQ(rules::adOfferChance(n), chance) << "chest " << n;
  EXPECT_EQ(rules::countDownSeconds(9, 0), 9);
  // 7.5 s are left and show as 7: the label rounds down.
  EXPECT_EQ(rules::countDownSeconds(9, 1500), 7);
  EXPECT_EQ(rules::countDownSeconds(9, 60'000), 0) << "never below 0";
}

// The state holds the milliseconds since the last attempt, whether it is a boss stage, the stage
// and the number of the chest. Each refused case breaks one condition and meets the others, so it
// tests that condition alone. The first case lies just past the limits: 60,001 ms, stage 11, chest
// 2.
TEST(AngelRules, TheAdOfferNeedsEveryCondition) {
  struct Case {
    const char* what;
    rules::AdOfferState state;
    bool possible;
  } cases[] = {
      {"all hold", {60'001, false, 11, 2}, true},
      {"the first chest", {600'000, false, 25, 1}, false},
      {"a boss stage", {600'000, true, 25, 3}, false},
      {"stage 10", {600'000, false, 10, 3}, false},
      {"exactly a minute after an attempt", {60'000, false, 25, 3}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(rules::adOfferPossible(c.state), c.possible) << c.what;
}

TEST(AngelFlights, TheFirstComesHalfAMinuteInTheNextOneToThreeMinutesAfterAFlight) {
  // The second wait is measured from the end of the flight, not from its start: for 0.99 it is 60
  // + 118.8 = 178.8 s.
  for (auto [u, wait] : {std::pair{0.0, 60.0}, {0.5, 120.0}, {0.99, 178.8}}) {
    AngelRun run(u);
    EXPECT_NEAR(run.untilShown(40), 30, 0.1) << u;
    EXPECT_NEAR(run.wait([&] { return !run.mc()->visible; }, 12), 10, 0.1) << "the flight lasts 10 s";
    EXPECT_NEAR(run.untilShown(200), wait, 0.1) << u;
  }
}

TEST(AngelFlights, AfterAChestTheNextComesOneSecondPlusTheWait) {
  AngelRun run(0.5);
  EXPECT_NEAR(run.openChest(), 1.6, 0.1) << "the 1 s fall and the burst";
  EXPECT_FALSE(run.mc()->getChildByName("Chara")->visible) << "only the chest was left";
  // One second plus 60 + 120 × 0.5, counted from the opening of the chest.
  EXPECT_NEAR(run.untilShown(200), 121, 0.1);
  EXPECT_TRUE(run.mc()->getChildByName("Chara")->visible);
  EXPECT_EQ(run.mc()->getChildByName("Takara")->alpha, 1) << "a new chest hangs from the angel";
}

TEST(AngelFlights, AnythingOverTheBattleMakesTheFlightHiddenAndUntouchable) {
  struct Case {
    const char* what;
    std::function<void(AngelRun&)> block;  // none: nothing in the way
  } cases[] = {
      {"nothing in the way", nullptr},
      {"the continue offer", [](AngelRun& r) { r.battle()._isContinue = true; }},
      {"the Shop tab", [](AngelRun& r) { r.pressTab("Shop"); }},
      {"the Me list", [](AngelRun& r) { r.pressTab("Me"); }},
      {"a coin line without a list", [](AngelRun& r) { r.root().ui._scrollCoin_txt = std::make_shared<TextField>(); }},
      {"a dialog", [](AngelRun& r) { r.root().ui.dialogs.showDialog1("?"); }},
      {"a gacha", [](AngelRun& r) { r.root().economy._isGacya = true; }},
  };
  // The obstacle is set up at 28 s, before the flight starts at 30 s, and the check follows at 32
  // s. The tap is tried on hidden angels as well, and 3 s would be enough for a chest to open. The
  // case without an obstacle proves that the same tap does open one.
  for (const Case& c : cases) {
    AngelRun run(0.5);
    run.h.run(28);
    if (c.block) c.block(run);
    run.h.run(4);  // the flight started at 30 s
    EXPECT_EQ(run.mc()->visible, !c.block) << c.what;
    EXPECT_EQ(run.mc()->mouseEnabled, !c.block) << c.what;
    run.tapAngel();
    run.h.run(3);
    EXPECT_EQ(run.angel().takaraCount, c.block ? 0 : 1) << c.what;
  }
}

TEST(AngelChests, EachBuffRaisesItsFieldForItsSecondsWithACountdown) {
  struct Case {
    double u;
    const char* label;  // the countdown right after the chest opened
    std::function<double(Battle&)> field;
    double during;
    double sec;
    const char* endText;
  } cases[] = {
      {0.3, "クリティカル率上昇:残り9秒", [](Battle& b) { return b._criticalRate2; }, 3.0 / 16, 9, "クリティカル上昇終了"},
      {0.7, "DMG2倍！:残り11秒", [](Battle& b) { return b._attackDamageRate; }, 2, 11, "ダメージ2倍終了"},
  };
  for (const Case& c : cases) {
    AngelRun run(c.u);
    run.openChest();
    EXPECT_THAT(run.countDown(), HasSubstr(c.label));
    EXPECT_DOUBLE_EQ(c.field(run.battle()), c.during) << c.label;
    // Stops 0.3 s before the end, where the buff still holds though the label already reads 0. The
    // 0.5 s after that go past the end.
    run.h.run(c.sec - 0.3);
    EXPECT_DOUBLE_EQ(c.field(run.battle()), c.during) << c.label;
    EXPECT_THAT(run.countDown(), HasSubstr("残り0秒"));
    EXPECT_FALSE(run.drew(c.endText));
    run.h.run(0.5);
    // NaN is the field's value when no raise is active; it does not go back to 1 or 0.
    EXPECT_TRUE(std::isnan(c.field(run.battle()))) << c.label;
    EXPECT_TRUE(run.drew(c.endText)) << c.label;
    EXPECT_EQ(run.countDown(), "") << "the label went with the buff";
  }
}

TEST(AngelChests, TheDamageChestDoublesEveryTap) {
  AngelRun run(0.7);
  run.battle()._tapPow = 10;
  run.openChest();
  const double hp = run.battle()._enemyHP;
  // A tap power of 10 must take 20 from the enemy.
  run.tapEnemy();
  EXPECT_EQ(hp - run.battle()._enemyHP, 20);
}

TEST(AngelChests, TheAutoTapChestTapsSevenTimesASecondForItsSeconds) {
  AngelRun run(0.1);  // auto tap for 8 s
  run.battle()._tapPow = 10;
  run.openChest();
  // Recording for 10 s goes past the chest's 8 s, so the last blow marks the end of the auto tap.
  // Seven taps a second for 8 s make about 56, hence the minimum of 50, which also covers the
  // index 10 used below.
  const auto blows = run.recordBlows(10);
  ASSERT_GE(blows.size(), 50u);
  EXPECT_NEAR(blows[10].at - blows[9].at, 1.0 / 7, 0.02);
  EXPECT_NEAR(blows.back().at, 8, 0.4) << "the taps stop with the chest's seconds";
}

TEST(AngelChests, AnAutoTapChestTakesTheRunningAutoTapSkillOverToItsOwnEnd) {
  // The number in the level key is one below the one startWaza takes: wazaLv2 belongs to skill 3.
  AngelRun run(0.1, {{"wazaLv2", 1}});
  run.battle()._tapPow = 10;
  run.h.run(20);
  run.battle().startWaza(3);  // the auto-tap skill: 20 s, to 40 s in
  run.openChest();            // open 32.6 s in: 8 s and the skill's 7.4 s
  const auto blows = run.recordBlows(18);
  ASSERT_FALSE(blows.empty());
  // The skill alone would stop 7.4 s after the opening and the chest alone after 8 s; 15.4 s can
  // only be the sum.
  EXPECT_NEAR(blows.back().at, 15.4, 0.4) << "past the skill's end, to the chest's";
}

TEST(AngelChests, TheSpeedChestRunsThePartyAtThreeTenthsOfItsCycle) {
  SaveKeys party = {{"friendLv1", 1}};
  AngelRun run(0.5, party);  // speed for 10 s
  run.openChest();
  // 9.5 s stay inside the chest's 10 s. The gap is 4.2 × 0.3 = 1.26 s, and the loop starts at 2 to
  // leave the first gap out.
  const auto blows = run.recordBlows(9.5);
  ASSERT_GE(blows.size(), 4u);
  for (std::size_t i = 2; i < blows.size(); ++i) EXPECT_NEAR(blows[i].at - blows[i - 1].at, 4.2 * 0.3, 0.05);
  // The end text may come a little after the recording. If it has not been drawn yet, the right
  // side runs one more second and looks again.
  EXPECT_TRUE(run.drew("攻撃速度上昇終了") || (run.h.run(1), run.drew("攻撃速度上昇終了")));
  const auto after = run.recordBlows(10);
  ASSERT_GE(after.size(), 2u);
  EXPECT_NEAR(after[1].at - after[0].at, 4.2, 0.05) << "back to the normal cycle";
}

TEST(AngelChests, ARunningSkillHandsItsRestToTheChestButEndsAtItsOwnTime) {
  AngelRun run(0.3, {{"wazaLv3", 1}});
  run.h.run(20);
  run.battle().startWaza(4);  // the critical skill: 20 s, ends 40 s in
  run.openChest();            // tapped 31 s in, open 32.6 s in
  // 9 + 7.4 = 16.4 s are left, which the label rounds down to 16.
  EXPECT_THAT(run.countDown(), HasSubstr("残り16秒")) << "9 s and the skill's 7.4 s";
  EXPECT_DOUBLE_EQ(run.battle()._criticalRate2, 1.0 / 16 + 0.35) << "the skill's rate, not 3/16";
  // The skill ends about 7.4 s from here, inside the limit of 10, while the chest's countdown goes
  // on to 16.4 s. The 10 s run further down passes that too.
  run.wait([&] { return std::isnan(run.battle()._criticalRate2); }, 10);
  EXPECT_FALSE(run.drew("クリティカル上昇終了")) << "the skill ended it";
  EXPECT_THAT(run.countDown(), HasSubstr("秒"));
  run.h.run(10);
  EXPECT_TRUE(run.drew("クリティカル上昇終了")) << "the chest still says its end";
  EXPECT_EQ(run.countDown(), "");
}

TEST(AngelChests, ALaterRaiseOfTheSameKindOutlivesTheChestsEnd) {
  AngelRun run(0.7, {{"wazaLv5", 1}});
  run.openChest();  // double damage for 11 s
  run.h.run(3);
  run.battle().startWaza(6);  // the damage skill for 20 s
  // 13 s after the opening the chest's 11 s are over, but the skill, started at 3 s, lasts until
  // 23 s. The next run of 11 s leads to 24 s, just past it.
  run.h.run(10);
  EXPECT_DOUBLE_EQ(run.battle()._attackDamageRate, 1.5) << "the chest's end left the skill's raise alone";
  EXPECT_FALSE(run.drew("ダメージ2倍終了"));
  run.h.run(11);
  EXPECT_TRUE(std::isnan(run.battle()._attackDamageRate)) << "the skill's end restores";
}

// In a trial the gold must follow the stage the player left, 25, and not the trial's own number
// 325, so both cases pay 5 × 172 = 860.
TEST(AngelChests, TheCoinChestPaysFiveEnemiesOfGoldInFourCoins) {
  struct Case {
    const char* what;
    SaveKeys keys;
  } cases[] = {
      {"at stage 25", {{"stageNo", 25}}},
      {"in a trial left from stage 25", {{"stageNo", 325}, {"stageNoBeforeSiren", 25}, {"isSiren", true}, {"sirenStageID", 300}}},
  };
  for (const Case& c : cases) {
    AngelRun run(0.9, c.keys);
    const double before = run.coins();
    run.openChest();
    EXPECT_EQ(run.coins() - before, 860) << c.what;
    EXPECT_TRUE(run.drew("+860コイン")) << c.what;
    run.h.run(0.3);
    int flying = 0;
    // Counts just the coins that are on the display and visible.
    for (const auto& coin : run.battle()._coinArray) flying += coin->parent() && coin->visible;
    EXPECT_EQ(flying, 4) << c.what;
  }
}

TEST(AngelAdOffer, FromTheSecondChestTheOfferLeavesAChestThatPays) {
  AngelRun run(0.1, {{"stageNo", 25}});
  run.openChest();
  EXPECT_THAT(run.h.dialogs(), IsEmpty()) << "the first chest never offers";
  const double bannerTime = run.root().ads.lastBannerTime;
  run.h.run(5);  // the auto tap is over
  // At 0.1 the draw lies below the second chest's chance of 0.33, so the offer is certain here.
  run.openChest();
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("コイン1548枚"))) << "9 × 172";
  testing::answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_TRUE(run.root().ui.dialogs._MC_Loader && run.root().ui.dialogs._MC_Loader->parent());
  EXPECT_EQ(run.root().ads.lastBannerTime, bannerTime) << "no interstitial on the desktop";
  std::shared_ptr<DisplayObject> chest;
  // The condition also stores the newest child of the battle, so when the wait ends chest holds
  // the ad chest, known by its scale of 1.5. At the limit it holds some other child, which the
  // next check catches.
  run.wait([&] { return (chest = run.battle()._p->children().back()) && chest->scaleX == 1.5; }, 6);
  ASSERT_TRUE(chest && chest->scaleX == 1.5) << "the ad chest came";
  EXPECT_EQ(chest->x, 0);
  EXPECT_EQ(chest->y, 100);
  EXPECT_FALSE(run.root().ui.dialogs._MC_Loader && run.root().ui.dialogs._MC_Loader->parent());
  const double before = run.coins();
  testing::tapOn(run.root(), chest);
  // The reward total is saved at the tap itself, while the coins are checked a second later.
  EXPECT_EQ(run.h->save.loadLocal("cmRewards").toNumber(), 1548);
  run.h.run(1);
  EXPECT_EQ(run.coins() - before, 1548);
  EXPECT_TRUE(run.drew("+1548コイン"));
  EXPECT_EQ(chest->parent(), nullptr) << "the chest burst";
  EXPECT_THAT(run.root().backup.getAllSaveDataStr(), Not(HasSubstr("cmRewards"))) << "the total stays on the device";
}

TEST(AngelAdOffer, OnAPhoneGetAsksForAnInterstitialAtOnceAndTheChestStillComes) {
  auto ads = std::make_shared<PhoneAds>();
  AngelRun run(0.1, {{"stageNo", 25}}, "ja-JP", ads);
  run.openChest();
  run.h.run(5);
  run.openChest();
  ASSERT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("コイン1548枚")));
  // Requests made before the press do not count, so the difference is checked.
  const int before = ads->requests;
  const double pressedAt = run.h.clock.deviceMs();
  testing::answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(ads->requests, before + 1) << "forced past the interval and the attempt counter";
  EXPECT_NEAR(run.root().ads.lastBannerTime, pressedAt + 180, 20) << "the attempt, after the button's 0.18 s";
  // The ad network here delivers nothing, so the chest cannot depend on an ad being shown.
  run.h.run(5.2);
  EXPECT_EQ(run.battle()._p->children().back()->scaleX, 1.5) << "the chest without an ad shown";
}

TEST(AngelAdOffer, NoOfferAtStageTenOrBelowAndNothingForADeclinedOne) {
  {
    // The draw of 0.1 would allow an offer at the second chest, so it is the stage that prevents
    // it. The chest then gives its usual auto tap, which the countdown shows.
    AngelRun run(0.1, {{"stageNo", 9}});
    run.openChest();
    run.h.run(5);
    run.openChest();
    EXPECT_THAT(run.h.dialogs(), IsEmpty());
    EXPECT_THAT(run.countDown(), HasSubstr("分身"));
  }
  AngelRun run(0.1, {{"stageNo", 25}}, "en-US");
  run.openChest();
  run.h.run(5);
  run.openChest();
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("1548coin!")));
  const double before = run.coins();
  testing::answerTopDialog(run.root(), run.h.clock, "BtnCancel");
  // Longer than the accepted offer needs to bring its chest, so a late payment would show up here.
  run.h.run(6);
  EXPECT_EQ(run.coins(), before);
  EXPECT_FALSE(run.h->save.loadLocal("cmRewards").truthy()) << "nothing for a declined offer";
}

}  // namespace
}  // namespace pikorin
