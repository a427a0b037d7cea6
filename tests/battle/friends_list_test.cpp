// The Friend tab as the player uses it: friends hired and levelled from their rows, one level per
// tap or as many as the coins allow, the rows telling what can be bought, the party power they
// add, and the hint that comes until it is confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle_fixture.h"
#include "battle/friend_rules.h"
#include "characters/zukan_data.h"
#include "core/number_text.h"

namespace pikorin {
namespace {

using testing::BattleRun;
using testing::SaveKeys;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs a battle on an English device and reads the friends list through its display objects, so
// the tests see the same texts, frames and buttons as the player.
class FriendsList : public ::testing::Test {
 protected:
  BattleRun run{{.deviceLanguage = "en-US"}};
  Battle& battle() { return run.battle(); }
  LocalSave& save() { return run.h->save; }
  double coins() { return save().loadLocal("coin").toNumber(); }

  // Opens the Friend tab of a player who confirmed its hint long ago, unless keys say otherwise.
  void openFriends(SaveKeys keys) {
    // The default goes in front, so that an entry for the same key given by the test comes after
    // it. Without the confirmed hint, opening the tab would bring up the hint dialog.
    keys.insert(keys.begin(), {"friendUIViewCount", 1});
    run.laterRun(keys);
    run.pressTab("Friend");
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(run.openList()) << "the friends list is open";
  }
  // The row of friend k (id k + 1).
  std::shared_ptr<Clip> row(int k) {
    // A missing row is recorded as a failure, and an empty Clip is returned instead of null so
    // that part() can still search it.
    auto r = run.listRow(k);
    if (!r) ADD_FAILURE() << "no row " << k;
    return r ? r : std::make_shared<Clip>();
  }
  std::shared_ptr<Clip> part(int k, const char* name) {
    auto clip = row(k)->child<Clip>(name);
    if (!clip) ADD_FAILURE() << "row " << k << " has no " << name;
    return clip ? clip : std::make_shared<Clip>();
  }
  std::string rowText(int k, const char* field = "_txt") { return row(k)->child<TextField>(field)->text(); }
  std::string buttonText(int k) { return part(k, "BtnOK")->child<TextField>("_txt")->text(); }
  std::string header() { return run.root().ui._scrollCoin_txt->text(); }
  std::string counter() { return battle()._p->child<TextField>("coin_txt")->text(); }
  void tap(const std::shared_ptr<Clip>& button) {
    testing::tapOn(run.root(), button);
    run.h.frame();
  }
  // Counts each playing instance, so a sound started once per level would show up as more than
  // one.
  int soubiPlaying() {
    const auto names = run.root().sound._mixer.playingNames();
    return static_cast<int>(std::count(names.begin(), names.end(), "SE_soubi"));
  }
};

TEST_F(FriendsList, HiringFriendTwoShowsItsSlotWhichHitsAtItsNextRound) {
  openFriends({{"coin", 151}, {"friendLv1", 0}});  // friend 2 alone in the party
  // The button's frame tells its state: 1 to hire, 2 when the coins fall short, 3 when the next
  // level can be bought.
  ASSERT_EQ(part(1, "BtnOK")->currentFrame(), 1);
  EXPECT_EQ(rowText(1), "????");
  EXPECT_EQ(buttonText(1), "\u3000151\nGET!");
  EXPECT_FALSE(part(1, "BtnLvMAX")->visible) << "no MAX before hiring";
  ASSERT_FALSE(battle()._friendPosMcs[1]->visible);

  // The coins equal the price exactly, which is enough to buy and leaves 0.
  tap(part(1, "BtnOK"));
  EXPECT_EQ(save().loadNumLocal("friendLv2"), 1);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(battle()._friendPosMcs[1]->visible);
  EXPECT_TRUE(contains(rowText(1), "Giko\nLv1"));
  EXPECT_TRUE(contains(header(), "\u30002DMG/sec")) << "pow(1, 2) = 6 per three seconds: " << header();

  // The slot's round under way skipped its hit while it was hidden; the next one starts at most a
  // round of 4.2 s later and hits 0.5 s into it, for 6.
  battle()._enemyHP = battle()._enemyHpMax = 1e6;
  EXPECT_GE(run.runUntil([&] { return battle()._enemyHP < 1e6; }, 4.7), 0) << "no hit by the next round";
  // A hit deals the whole pow of 6, while the header shows it divided by three.
  EXPECT_EQ(1e6 - battle()._enemyHP, 6);
}

TEST_F(FriendsList, MaxBuysThreeLevelsWithOneSoundAndTheHeaderFollows) {
  openFriends({{"coin", 1100}});
  ASSERT_TRUE(part(0, "BtnLvMAX")->visible);
  run.root().sound._isSE = true;
  // Silences whatever opening the tab started, so that the count below holds only the sounds of
  // the purchase.
  run.root().sound._mixer.stopAll();
  const int purchases = battle()._coinUpdateCount;
  tap(part(0, "BtnLvMAX"));
  EXPECT_EQ(save().loadNumLocal("friendLv1"), 4) << "159 + 322 + 543";
  EXPECT_EQ(coins(), 76);
  EXPECT_EQ(counter(), "76");
  // The 76 coins left do not cover the next level, so MAX goes away while the normal button stays,
  // greyed.
  EXPECT_FALSE(part(0, "BtnLvMAX")->visible);
  EXPECT_EQ(part(0, "BtnOK")->currentFrame(), 2) << "the fourth level costs 822";
  EXPECT_EQ(soubiPlaying(), 1);
  // The whole batch counts as one coin update, not one for each of the three levels.
  EXPECT_EQ(battle()._coinUpdateCount, purchases + 1);
  EXPECT_TRUE(contains(header(), "\u30006.33DMG/sec")) << header();
  EXPECT_TRUE(contains(battle()._p->child<TextField>("power_txt")->text(), "6.33"));
}

// Buying that runs into the five-second stop still leaves the row, the lines and the slot true.
TEST_F(FriendsList, MaxStoppedByTheTimeCapStillRefreshes) {
  openFriends({{"coin", 1e20}});
  // Each read of the clock now costs a millisecond, so the five seconds run out long before the
  // million levels. The tap is made directly, not through tap(), so that the clock is back to
  // normal before the next frame runs.
  run.h.clock.advanceOnEveryRead(1);
  testing::tapOn(run.root(), part(0, "BtnLvMAX"));
  run.h.clock.advanceOnEveryRead(0);
  run.h.frame();
  // The level is read back rather than fixed, since any other clock read during the tap also uses
  // up the five seconds.
  const int level = save().loadNumLocal("friendLv1");
  EXPECT_GT(level, 1);
  EXPECT_LT(level, 1'000'000) << "the time cap ended it";
  EXPECT_TRUE(contains(rowText(0), "Lv" + std::to_string(level))) << rowText(0);
  EXPECT_TRUE(part(0, "BtnLvMAX")->visible) << "coins are left";
  // Friend 1's pow is level² + level − 1, as in 4 + 16 − 1 = 19. The product is taken in double
  // because an int would overflow above level 46,340.
  EXPECT_EQ(battle()._friendDataArray[0].nowAtk, level + level * static_cast<double>(level) - 1);
  const std::string dps = numberToText(rules::friendDps(level, 1));
  EXPECT_TRUE(contains(header(), "\u3000" + dps + "DMG/sec")) << "the header follows the new level: " << header();
}

TEST_F(FriendsList, AnUnaffordableRowIsGreyAndTakesNoTap) {
  openFriends({{"coin", 200}});
  EXPECT_EQ(part(2, "BtnOK")->currentFrame(), 2) << "friend 3 costs " << battle()._friendDataArray[2].getPrice();
  // The whole row stops taking the mouse, not just its button.
  EXPECT_FALSE(row(2)->mouseEnabled);
  EXPECT_EQ(part(0, "BtnOK")->currentFrame(), 3) << "friend 1's next level costs 159";
  EXPECT_TRUE(row(0)->mouseEnabled);
  // The tint 8947848 is 0x888888, a grey that follows hiring and not price: row 0 is hired and has
  // none.
  EXPECT_EQ(row(2)->child<Clip>("Chara")->tint, std::optional<std::uint32_t>(8947848)) << "not hired";
  EXPECT_EQ(row(0)->child<Clip>("Chara")->tint, std::nullopt);
  tap(part(2, "BtnOK"));
  EXPECT_EQ(save().loadNumLocal("friendLv3"), 0);
  EXPECT_EQ(coins(), 200);
}

TEST_F(FriendsList, EvolutionLevel150ShowsCollectionCharactersFromIndexOne) {
  openFriends({{"evoLv", 150}});
  EXPECT_EQ(battle()._evoLvRate, 3.5);
  // The evolution rate multiplies the pow before the division by three: 3.5 / 3 = 1.17.
  EXPECT_TRUE(contains(header(), "\u30001.17DMG/sec")) << "friend 1's 1 × 3.5 per three seconds: " << header();
  const auto& table = ZukanData::_allArray;
  for (int k : {0, 1, 32}) {
    // Friend k takes entry k + 1, wrapping round if the table is shorter; row 32 would need entry
    // 33.
    const auto& chara = table[static_cast<std::size_t>(1 + k) % table.size()];
    std::shared_ptr<Clip> art;
    // The art is recognised by the frame it shows, leaving out the usual Chara clip, which remains
    // in the row but hidden.
    for (const auto& c : row(k)->children())
      if (auto clip = std::dynamic_pointer_cast<Clip>(c); clip && clip->name != "Chara" && clip->currentFrame() == chara->frame)
        art = clip;
    ASSERT_TRUE(art) << "row " << k << " shows " << chara->name;
    EXPECT_FALSE(row(k)->getChildByName("Chara")->visible);
    EXPECT_EQ(art->tint.has_value(), k != 0) << "grey while not hired, row " << k;
  }
  EXPECT_TRUE(contains(rowText(0), table[1]->name + "\nLv1")) << rowText(0);
  // The art of an unhired friend is shown in grey, but its name stays hidden.
  EXPECT_EQ(rowText(1), "????");
}

// Only OK stores the count that silences the hint; closing the dialog stores nothing. Going to
// Home in between makes the next press a new opening of the tab. Each language starts from a fresh
// run, so one confirmation cannot carry over.
TEST(FriendsHint, ComesAtEveryOpeningUntilItsOk) {
  for (const bool english : {true, false}) {
    BattleRun run{{.deviceLanguage = english ? "en-US" : "ja-JP"}};
    run.laterRun();
    const std::string hint = english ? "Hint\nIf you increase chara,\nYou can battle automatically!"
                                     : "ヒント\n仲間を増やせば、\nタップに加えて\n自動で戦ってくれるよ！";
    run.pressTab("Friend");
    ASSERT_EQ(run.h.dialogs(), std::vector<std::string>{hint});
    testing::answerTopDialog(run.root(), run.h.clock, "BtnClose");
    EXPECT_FALSE(run.h->save.loadLocal("friendUIViewCount").truthy());
    run.pressTab("Home");
    run.pressTab("Friend");
    ASSERT_EQ(run.h.dialogs(), std::vector<std::string>{hint}) << "closed without OK, it comes again";
    testing::answerTopDialog(run.root(), run.h.clock, "BtnOK");
    EXPECT_EQ(run.h->save.loadNumLocal("friendUIViewCount"), 1);
    run.pressTab("Home");
    run.pressTab("Friend");
    EXPECT_TRUE(run.h.dialogs().empty());
    EXPECT_TRUE(run.openList());
  }
}

// Level 0 alone would work out as −0.33 per second, so the total must not take in unhired friends
// as they are; an empty party has to give exactly 0.
TEST(PartyPower, NobodyHiredIsZero) {
  BattleRun run{{.deviceLanguage = "en-US"}};
  run.laterRun({{"friendLv1", 0}});
  EXPECT_EQ(run.battle().getTotalFriendPow(), 0);
  EXPECT_TRUE(contains(run.battle()._p->child<TextField>("power_txt")->text(), "0 DMG/sec"));
}

}  // namespace
}  // namespace pikorin
