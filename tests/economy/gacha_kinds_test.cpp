// The weapon, unlimited, coin and evolution draws as a player meets them: the panels the shop's
// gacha rows open, the weapon multiplier in the tap power, the unlimited draw's amount dialogs
// and its run, the coin visit with its chain bonus and day of use, and the evolution growth.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/battle_fixture.h"
#include "battle/tap_rules.h"
#include "characters/zukan_data.h"
#include "core/rules/weapon_power.h"

namespace pikorin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::dialogPart;
using testing::pressDirectly;
using testing::RootOptions;
using testing::SaveKeys;

// A player of a later run: the shop's gacha rows, the panels' buttons and the dialogs.
struct Player {
  explicit Player(RootOptions options = {}) : run(std::move(options)) {}

  Economy& economy() { return run.h->economy; }
  LocalSave& save() { return run.h->save; }
  // A later run with these keys, then the shop's gacha row button (row 0: character and weapon,
  // row 1: coin and evolution).
  std::shared_ptr<Clip> openFromShop(const SaveKeys& keys, int row, const char* button) {
    run.laterRun(keys);
    run.pressTab("Shop");
    pressDirectly(run.listRow(row)->getChildByName(button));
    run.h.run(0.3);
    // The button name is a plain C string, so one side becomes a std::string to compare the
    // characters and not the addresses.
    const bool first = button == std::string("Btn1");
    if (row == 0) return first ? economy().charaGacha : economy().weponGacha;
    return first ? economy().coinGacha : economy().evoGacha;
  }
  // A panel nests two clips of the same name. The texts sit in the inner one, while the draw
  // buttons are children of the outer one and BtnClose hangs on the panel itself, so a lookup has
  // to start at the right depth.
  std::shared_ptr<Clip> inner(const std::shared_ptr<Clip>& panel) {
    return panel->child<Clip>("Body")->child<Clip>("Body");
  }
  std::string html(const std::shared_ptr<Clip>& panel, const char* name) {
    return inner(panel)->child<TextField>(name)->htmlText();
  }
  // The short run after the press lets the panel or dialog it opens be there before the test
  // looks. A check made straight after pressDirectly could still see the old screen.
  void press(const DisplayPtr& button) {
    pressDirectly(button);
    run.h.run(0.3);
  }
  void answer(const char* button) { answerTopDialog(run.root(), run.h.clock, button); }
  // The last text in the list is taken as the dialog in front. With no dialog open the result is
  // an empty string, so a wrong expectation fails as a text mismatch and doesn't read past the end
  // of the list.
  std::string topDialog() {
    const auto texts = run.h.dialogs();
    return texts.empty() ? "" : texts.back();
  }
  // Types into the unlimited draw's amount field and confirms.
  void typeAmount(const std::string& typed) {
    as<TextField>(dialogPart(run.root().ui.dialogs.dialog, "input_txt"))->setText(typed);
    answer("BtnOK");
  }
  // The line the result screen shows.
  std::string resultLine() {
    auto line = run.root().ui.rootMc->getChildByName("GachaResultLine");
    auto txt = line ? as<Clip>(line)->child<TextField>("_txt") : nullptr;
    return txt ? txt->htmlText() : "";
  }
  void openMugen(const std::shared_ptr<Clip>& panel) { press(panel->child<Clip>("Body")->getChildByName("BtnMugen")); }

  BattleRun run;
};

// Being a Player itself lets a test call the helpers without a prefix. The table tests build a
// separate Player for each case instead, so one case's save and open panel can't leak into the
// next.
class GachaKinds : public ::testing::Test, public Player {
 protected:
  explicit GachaKinds(RootOptions options = {}) : Player(std::move(options)) {}
};

TEST_F(GachaKinds, WeaponPanelShowsTheLineupTheRatesAndTheMultiplier) {
  // The multiplier is 1 plus the copies until an evolution: 4 fingers give 5, but the fifth gives
  // 8 and not 6, so evolving adds 2, and the sixth gives 9. After the fifth copy the shown goal
  // moves from 5 to 15. Three golden fingers raise the multiplier to 4 without counting as
  // fingers: the finger line stays at 0 of 5 and the old line appears.
  struct Case {
    SaveKeys keys;
    const char* fingerLine;
    int multiplier;
    bool oldLine;
  } cases[] = {
      {{}, "<font color='#00FFFF'>0</font>/5個", 1, false},
      {{{"item_wepon_finger", 4}}, "(+<font color='#FFFF00'>4</font>倍)", 5, false},
      {{{"item_wepon_finger", 5}}, "<font color='#FFFF00'>5</font>/5個", 8, false},
      {{{"item_wepon_finger", 6}}, "<font color='#FFFF00'>6</font>/15個", 9, false},
      {{{"item_golden_finger", 3}}, "<font color='#00FFFF'>0</font>/5個", 4, true},
  };
  for (const Case& c : cases) {
    Player p;
    const auto panel = p.openFromShop(c.keys, 0, "Btn2");
    ASSERT_TRUE(panel);
    SCOPED_TRACE(c.fingerLine);
    EXPECT_THAT(p.html(panel, "Txt1"), HasSubstr(c.fingerLine));
    EXPECT_THAT(p.html(panel, "Txt4"), HasSubstr("<font color='#00FFFF'>0</font>/5個")) << "no machine gun";
    EXPECT_THAT(p.html(panel, "info_txt"),
                HasSubstr("<font size='34'><font color='#FFFF00'>" + std::to_string(c.multiplier) + "</font>"));
    EXPECT_THAT(p.html(panel, "info_txt"),
                HasSubstr("確率<font color='#00FFFF'>0.2</font>% ベースタップ力<font color='#FFFF00'>+100"))
        << "the UR line shows the N row's chance";
    EXPECT_EQ(p.inner(panel)->getChildByName("old_info_txt")->visible, c.oldLine);
    // An open panel hides the battle's tab and sets the gacha flag. Closing must undo both, which
    // the next test checks.
    EXPECT_FALSE(p.run.battle()._tab->visible);
    EXPECT_TRUE(p.economy()._isGacya);
  }
}

TEST_F(GachaKinds, ClosingTheWeaponPanelGoesBackToTheShop) {
  const auto panel = openFromShop({}, 0, "Btn2");
  press(panel->getChildByName("BtnClose"));
  // The economy must let go of the panel and the panel must leave the display tree. These are two
  // separate effects, and the local pointer keeps the clip alive so that the second can be
  // checked.
  EXPECT_FALSE(economy().weponGacha);
  EXPECT_FALSE(panel->parent());
  EXPECT_TRUE(run.openList()) << "the shop's list again";
  EXPECT_TRUE(run.battle()._tab->visible);
  EXPECT_FALSE(economy()._isGacya);
}

TEST_F(GachaKinds, TheFifthFingerEvolvesAndTheTapPowerFollows) {
  run.laterRun({{"item_wepon_finger", 4}, {"tapLv", 10}});
  // The multiplier is a factor on the power of the tap level: 4 copies make it 5 here. The card
  // below brings the fifth copy, so the factor jumps to 8 in the battle at once, with no panel
  // open to refresh it.
  EXPECT_EQ(run.battle()._tapPow, rules::getTapPow(10) * 5);
  const Economy::WeaponCard card = economy().takeWeponCard(0.5, false);
  ASSERT_TRUE(card.weapon);
  EXPECT_EQ(card.weapon->key, "item_wepon_finger");
  EXPECT_EQ(card.copies, 5);
  EXPECT_TRUE(card.isSinka);
  EXPECT_EQ(economy().getTotalWeponPow(), 8);
  EXPECT_EQ(run.battle()._tapPow, rules::getTapPow(10) * 8);
  // The flag marks the copy that reaches an evolution, not the state of being evolved, so the copy
  // right after the fifth must report false.
  EXPECT_FALSE(economy().takeWeponCard(0.5, false).isSinka) << "the 6th copy";
}

TEST_F(GachaKinds, WeaponRollsNameTheirRarityAndLightRays) {
  run.laterRun();
  // The last two rolls sit on either side of a boundary: 0.998 itself still gives the third
  // weapon, and 0.9981 gives the fourth. The light ray frame and the weapon come from separate
  // calls on the same roll, so both have to keep the same limits.
  struct Case {
    double r;
    const char* key;
    int frame;
  } cases[] = {{0.888, "item_wepon_finger", 1}, {0.95, "item_wepon_knife", 2}, {0.998, "item_wepon_gun1", 3},
               {0.9981, "item_wepon_gun2", 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(Economy::getWeponRareFrame(c.r), c.frame) << c.r;
    EXPECT_EQ(economy().takeWeponCard(c.r, false).weapon->key, c.key) << c.r;
  }
}

TEST_F(GachaKinds, UnlimitedAmountsAreCheckedBeforeTheConfirmation) {
  // Full-width digits and surrounding spaces are accepted, and 13.9 buys the same 16 draws as 13.
  // An empty field is refused as too small, but letters are refused as no number. 4294967309 is
  // 2^32 + 13: cut to 32 bits it would pass as the allowed minimum of 13. Draws are not simply 1.2
  // times the gems, since 100 give 120 but 1000 give 1205.
  struct Case {
    int gems;
    const char* typed;
    const char* shown;
  } cases[] = {
      {100, "１３", "回数 16回"},
      {100, " 20 ", "回数 24回"},
      {100, "13.9", "回数 16回"},
      {100, "", "無限ガチャは13個以上から回せます。"},
      {100, "12", "無限ガチャは13個以上から回せます。"},
      {100, "abc", "正しい値を入力してください。"},
      {100, "4294967309", "必要タボー石 4294967309"},
      {100, "100", "回数 120回\nタボー石 100→0個"},
      {1000, "1000", "回数 1205回"},
  };
  const auto panel = openFromShop({{"gem", 100}}, 0, "Btn2");
  for (const Case& c : cases) {
    // The panel stays open through the whole table while the balance changes beneath it, so the
    // amount dialog has to read the stored gems each time it opens.
    save().saveLocal("gem", c.gems);
    openMugen(panel);
    EXPECT_THAT(topDialog(), HasSubstr("現在のタボー石 x" + std::to_string(c.gems)));
    typeAmount(c.typed);
    EXPECT_THAT(topDialog(), HasSubstr(c.shown)) << "'" << c.typed << "'";
    // Back: the confirmation's cancel button, a refusal's only one.
    answer(std::string(c.shown).starts_with("回数") ? "BtnCancel" : "BtnOK");
    EXPECT_THAT(topDialog(), HasSubstr("使用するタボー石を入力してください")) << "back to the input";
    // Leaving the input dialog as well returns to the bare panel, from which the next case can
    // press the unlimited button again.
    answer("BtnCancel");
    EXPECT_EQ(save().loadNumLocal("gem"), c.gems) << "nothing spent";
  }
}

TEST_F(GachaKinds, AnUnlimitedWeaponRunShowsAtMostFourCardsAndPaysNoCoins) {
  const auto panel = openFromShop({{"gem", 1000}, {"gem2", 3}}, 0, "Btn2");
  const double coins = save().loadLocal("coin").toNumber();
  openMugen(panel);
  typeAmount("1000");
  answer("BtnOK");
  run.h.run(5);  // the draw animation, then the cards
  EXPECT_THAT(resultLine(), HasSubstr("ベースタップ力 <font size='34'>1→"));
  EXPECT_EQ(save().loadNumLocal("gem"), 0) << "the whole balance";
  EXPECT_EQ(save().loadNumLocal("gem2"), 0) << "3 won gems, 1000 spent";
  // A weapon run pays no coins for its copies, unlike the character run tested below.
  EXPECT_EQ(save().loadLocal("coin").toNumber(), coins);
  const char* keys[] = {"item_wepon_finger", "item_wepon_knife", "item_wepon_gun1", "item_wepon_gun2"};
  int copies = 0;
  for (const char* key : keys) copies += save().loadNumLocal(key);
  // The stored copies have to add up to the full run even though the screen shows a handful of
  // cards, so the count is taken from the save and not from the cards.
  EXPECT_EQ(copies, 1205);
  ASSERT_LE(economy()._tempArray.size(), 4u);
  ASSERT_GE(economy()._tempArray.size(), 2u) << "1205 draws bring knives and fingers at least";
  for (const auto& card : economy()._tempArray) {
    // The places are a row of three at y 450 and one more above its middle at (320, 230).
    const bool fixedPlace = (card->y == 450 && (card->x == 120 || card->x == 320 || card->x == 520)) ||
                            (card->y == 230 && card->x == 320);
    EXPECT_TRUE(fixedPlace) << card->x << "," << card->y;
  }
  // Compares the economy's multiplier with one worked out afresh from the save, so a stale figure
  // after a long run would show.
  EXPECT_EQ(economy().getTotalWeponPow(), rules::totalWeaponPower(save()));
}

TEST_F(GachaKinds, AnUnlimitedCharacterRunPaysAnHourOfCoinsPerCopy) {
  const auto panel = openFromShop({{"gem", 100}}, 0, "Btn1");
  const double coins = save().loadLocal("coin").toNumber();
  openMugen(panel);
  typeAmount("100");
  answer("BtnOK");
  run.h.run(5);
  int copies = 0;
  for (const auto& o : economy()._rareAllArray) copies += save().loadNumLocal(o->key);
  // 100 gems buy 120 draws. A character's first copy counts among them and, by the coin check
  // below, is paid like a repeat.
  EXPECT_EQ(copies, 120) << "first copies included";
  for (const auto& card : economy()._tempArray) {
    const std::string stars = card->child<TextField>("star_txt")->text();
    const int rarity = card->child<Clip>("Bg")->currentFrame();
    EXPECT_EQ(stars, rarity == 1 ? "★☆☆" : rarity == 2 ? "★★☆" : "★★★");
  }
  EXPECT_EQ(economy()._tempArray.front()->child<Clip>("Bg")->currentFrame(), 1) << "the first row is common";
  // The payment is rounded once over the whole run, not copy by copy, so rounding errors can't add
  // up over 120 copies. The check after it rules out a rate of zero, with which this one would
  // pass without any payment.
  EXPECT_EQ(save().loadLocal("coin").toNumber() - coins, std::floor(economy().coin1h * 120 + 0.5));
  EXPECT_GT(economy().coin1h, 0);
}

TEST_F(GachaKinds, AnUnlimitedRunRefusesWhenTheBalanceShrankMeanwhile) {
  const auto panel = openFromShop({{"gem", 100}}, 0, "Btn2");
  openMugen(panel);
  typeAmount("100");
  answer("BtnOK");
  // The balance is lowered after the confirmation but before the animation ends. Gems are taken
  // only after the animation, so the run must check the balance again there: 20 no longer covers
  // 100, and neither gems nor copies may change.
  save().saveLocal("gem", 20);  // spent elsewhere while the animation ran
  run.h.run(5);
  EXPECT_THAT(topDialog(), HasSubstr("タボー石が足りません。"));
  EXPECT_FALSE(economy().rect) << "the draw screen is gone";
  EXPECT_TRUE(economy()._isGacya) << "the weapon panel is still open";
  EXPECT_EQ(save().loadNumLocal("gem"), 20);
  EXPECT_EQ(save().loadNumLocal("item_wepon_finger"), 0);
}

TEST_F(GachaKinds, PrizeCardsOfACoinVisitChainTheirBonus) {
  const auto panel = openFromShop({}, 1, "Btn1");
  ASSERT_TRUE(panel);
  // The amounts below hold only for this stage and this hourly figure. Checking both first makes a
  // change in the battle's coin rules fail here and not as a puzzling prize.
  ASSERT_EQ(run.battle()._stageNo, 1);
  ASSERT_EQ(run.battle().getHourCoin(3), 12420);
  // The bonus grows by 10% per earlier prize, so the first card pays the plain 12420 and the third
  // 12420 × 1.2 = 14904. The second pays 13663, one more than the exact 13662: in doubles 12420 ×
  // 1.1 lands just above 13662, which fits rounding up. Don't replace these numbers with
  // hand-rounded ones.
  for (double paid : {12420.0, 13663.0, 14904.0}) {
    const double before = save().loadLocal("coin").toNumber();
    const Economy::CoinCard card = economy().takeCoinCard(0.1, false);
    ASSERT_TRUE(card.prize);
    EXPECT_EQ(card.prize->place, 6);
    EXPECT_EQ(card.coins, paid);
    EXPECT_EQ(save().loadLocal("coin").toNumber() - before, paid);
  }
  EXPECT_EQ(save().loadNumLocal("item_coin_gacha6"), 3);
  // Cards taken directly don't redraw the panel, so it is refreshed before its texts are read. It
  // then shows the bonus waiting for the next prize, 30% after three, and the tally of this prize.
  economy().showCoinGacha(true);
  EXPECT_THAT(html(economy().coinGacha, "info_txt"), HasSubstr("+30%"));
  EXPECT_THAT(html(economy().coinGacha, "info_txt"), HasSubstr("(70%)…3回"));
}

class PetitCoinCards : public GachaKinds {
 protected:
  // With the rolls fixed at 0.5 the petit ticket's card comes out as plain coins.
  PetitCoinCards() : GachaKinds(RootOptions{.randoms = {0.5}}) {}
};

TEST_F(PetitCoinCards, DoNotRaiseTheBonus) {
  const auto panel = openFromShop({}, 1, "Btn1");
  // The card counts towards the visit but not towards the chain: the draw count becomes 1 while
  // the bonus count stays 0. It pays an average enemy's coins, not the hourly amount of a prize
  // card.
  const Economy::CoinCard card = economy().takeCoinCard(0.1, true);
  EXPECT_FALSE(card.prize) << "a petit ticket's coin card";
  EXPECT_EQ(card.coins, run.battle().getAverageEnemyCoin(3));
  EXPECT_EQ(economy()._coinGachaDoubleCount, 0);
  EXPECT_EQ(economy()._coinGachaCount, 1);
  economy().showCoinGacha(true);
  EXPECT_THAT(html(economy().coinGacha, "info_txt"), Not(HasSubstr("%</font></font>\n")));
}

TEST_F(GachaKinds, ACoinDrawUsesUpTheDayAndClosingAsksFirst) {
  auto panel = openFromShop({}, 1, "Btn1");
  // Before a draw the close button ends the visit without asking, and the shop list comes back at
  // once.
  press(panel->getChildByName("BtnClose"));
  EXPECT_TRUE(economy().isValidCoinGachaDate()) << "no draw: the day is kept";
  EXPECT_TRUE(run.openList());

  pressDirectly(run.listRow(1)->getChildByName("Btn1"));
  run.h.run(0.3);
  // Closing dropped the first panel and the second press built another, so the pointer has to be
  // fetched again. The old one would lead to a clip that is no longer on the screen.
  panel = economy().coinGacha;
  // These two calls stand in for a paid draw. After them the day counts as used although the visit
  // is still open, so closing now has to ask, and cancelling must keep the panel.
  economy().initGachaDate();
  economy().takeCoinCard(0.1, false);
  EXPECT_FALSE(economy().isValidCoinGachaDate());
  press(panel->getChildByName("BtnClose"));
  EXPECT_THAT(topDialog(), HasSubstr("本日のコインガチャを終了しますか？"));
  answer("BtnCancel");
  EXPECT_TRUE(economy().coinGacha) << "later: the visit goes on";
  press(panel->getChildByName("BtnClose"));
  answer("BtnOK");
  EXPECT_FALSE(economy().coinGacha);
  pressDirectly(run.listRow(1)->getChildByName("Btn1"));
  run.h.run(0.3);
  EXPECT_EQ(topDialog(), "本日のコインガチャは終了しました。\nまた明日プレイできます。");
}

TEST_F(GachaKinds, EvolutionPanelShowsTheLevelAndCharacterOfTheGrowth) {
  // Every 100% of growth moves one level and one character on: 255 gives two full hundreds, so
  // level 3 and index 2. Negative or unreadable growth counts as 0, which means level 1 and the
  // first character.
  struct Case {
    Value evoLv;
    int level;
    std::size_t index;
    const char* growth;
  } cases[] = {{0, 1, 0, "0%"}, {255, 3, 2, "255%"}, {-150, 1, 0, "0%"}, {"abc", 1, 0, "0%"}};
  for (const Case& c : cases) {
    Player p;
    const auto panel = p.openFromShop({{"evoLv", c.evoLv}}, 1, "Btn2");
    ASSERT_TRUE(panel);
    SCOPED_TRACE(c.evoLv.toText());
    EXPECT_THAT(p.html(panel, "title_txt"), HasSubstr(std::string("<font color='#FFFF00'>") + c.growth));
    EXPECT_THAT(p.html(panel, "info_txt"), HasSubstr("Lv" + std::to_string(c.level) + "</font>"));
    EXPECT_THAT(p.html(panel, "info_txt"), HasSubstr("「" + ZukanData::_allArray[c.index]->name + "」"));
  }
  Player p;
  // With as many full hundreds as there are characters the index would be one past the end, so it
  // has to wrap to the first.
  const auto panel = p.openFromShop({{"evoLv", 100.0 * ZukanData::_allArray.size()}}, 1, "Btn2");
  EXPECT_THAT(p.html(panel, "info_txt"), HasSubstr("「" + ZukanData::_allArray[0]->name + "」")) << "round again";
}

TEST_F(GachaKinds, EvolutionCardsAddTheirGrowthAndEvolveAcrossAHundred) {
  run.laterRun({{"tapLv", 10}});
  // Growth goes from 0 to 255 and so passes both 100 and 200, yet the card reports one evolution
  // flag and the character jumps straight to index 2. The second card adds 1000 on top, giving
  // 1255.
  const Economy::EvoCard middle = economy().takeEvoCard(0.95, false);
  EXPECT_EQ(middle.growth, 255);
  EXPECT_TRUE(middle.isEvolved);
  EXPECT_EQ(economy().getEvoLv(), 255);
  EXPECT_EQ(economy().getEvoChara(economy().getEvoLv()), ZukanData::_allArray[2]);
  EXPECT_EQ(run.battle()._tapPow, rules::getTapPow(10, 1, 255)) << "the tap power follows at once";
  EXPECT_EQ(economy().takeEvoCard(0.999, false).growth, 1000);
  EXPECT_EQ(economy().getEvoLv(), 1255);
}

TEST_F(GachaKinds, ANegativeStoredGrowthCountsAsNone) {
  run.laterRun({{"tapLv", 10}, {"evoLv", -150}});
  EXPECT_EQ(run.battle()._tapPow, rules::getTapPow(10));
  EXPECT_EQ(economy().takeEvoCard(0.95, false).isEvolved, true) << "0 + 255 crosses two hundreds";
  // The sum starts from 0 and not from the stored -150, which would leave 105. The card thereby
  // also replaces the bad stored value.
  EXPECT_EQ(economy().getEvoLv(), 255);
}

}  // namespace
}  // namespace pikorin

namespace pikorin {
namespace {

// Whole draws along the road: the pay step, the animation, the cards and the result's OK.
class GachaDraws : public GachaKinds {
 protected:
  // Presses a panel's button, pays in the confirmation, and runs the draw to its result screen.
  void drawPaid(const std::shared_ptr<Clip>& panel, const char* button) {
    // The button names don't tell what they do here: BtnCancel is the single draw for 1 gem, BtnOK
    // the six cards for 5, and Btn12 the twelve cards for 10. The BtnOK answered next belongs to
    // the confirmation dialog.
    press(panel->child<Clip>("Body")->getChildByName(button));
    answer("BtnOK");
    runToResult();
  }
  // Waits for the result's OK button and not for a fixed time, since draws of different sizes
  // needn't take equally long. The limit keeps a stuck draw from hanging the test.
  void runToResult() { run.runUntil([this] { return run.root().ui.rootMc->getChildByName("GachaOK") != nullptr; }, 30); }
  void pressResultOK() { press(run.root().ui.rootMc->getChildByName("GachaOK")); }
};

TEST_F(GachaDraws, ASingleWeaponDrawPaysStoresTheCopyAndRaisesTheTapPower) {
  const auto panel = openFromShop({{"gem", 5}, {"item_wepon_finger", 4}}, 0, "Btn2");
  drawPaid(panel, "BtnCancel");
  EXPECT_EQ(save().loadNumLocal("gem"), 4);
  int copies = 0;
  // The rolls aren't fixed here, so any of the four weapons may come. The test therefore sums the
  // copies, 4 held and 1 drawn, and takes the new multiplier from the economy; only the old 5 is
  // written out.
  for (const char* key : {"item_wepon_finger", "item_wepon_knife", "item_wepon_gun1", "item_wepon_gun2"})
    copies += save().loadNumLocal(key);
  EXPECT_EQ(copies, 5);
  EXPECT_THAT(resultLine(), HasSubstr("ベースタップ力 <font size='34'>5→<font color='#FFFF00'>" +
                                      std::to_string(economy().getTotalWeponPow())));
  pressResultOK();
  EXPECT_FALSE(economy().rect);
  EXPECT_TRUE(panel->parent()) << "the weapon panel stayed beneath";
  EXPECT_TRUE(economy()._isGacya);
}

TEST_F(GachaDraws, TheTwelveCardWeaponDrawStartsFromTheWeaponMultiplier) {
  const auto panel = openFromShop({{"gem", 10}, {"item_wepon_finger", 4}}, 0, "Btn2");
  economy().prebGachaHoise = 123.4;  // what another panel's refresh left behind
  drawPaid(panel, "Btn12");
  EXPECT_EQ(economy()._tempArray.size(), 12u);
  // The line has to start at 1 + 4 = 5. Had the draw not set the earlier value from the weapons
  // first, it would start at the 123.4 planted above.
  EXPECT_THAT(resultLine(), HasSubstr("<font size='34'>5→")) << "not a per-cent figure of the character panel";
  EXPECT_EQ(save().loadNumLocal("gem"), 0);
}

TEST_F(GachaDraws, ACoinVisitOfTwoDrawsThenClosingEndsTheDay) {
  auto panel = openFromShop({{"gem", 10}}, 1, "Btn1");
  drawPaid(panel, "BtnCancel");
  EXPECT_FALSE(panel->parent()) << "the coin panel leaves while it draws";
  EXPECT_FALSE(economy().isValidCoinGachaDate());
  pressResultOK();
  // The panel from before the draw is not reused, so the next steps go through the economy's
  // pointer and not through the local one.
  EXPECT_TRUE(economy().coinGacha && economy().coinGacha->parent()) << "built anew";
  EXPECT_TRUE(economy()._isGacya);
  drawPaid(economy().coinGacha, "BtnOK");
  // One card and then six make 7, and both counters agree because all of them were prize cards.
  // The chain lasts across separate draws of one visit, hence +70%. The price is 1 + 5 of the 10
  // gems.
  EXPECT_EQ(economy()._coinGachaCount, 7);
  EXPECT_EQ(economy()._coinGachaDoubleCount, 7);
  pressResultOK();
  EXPECT_THAT(html(economy().coinGacha, "info_txt"), HasSubstr("+70%"));
  EXPECT_EQ(save().loadNumLocal("gem"), 4);
  press(economy().coinGacha->getChildByName("BtnClose"));
  answer("BtnOK");
  EXPECT_FALSE(economy()._isGacya);
  pressDirectly(run.listRow(1)->getChildByName("Btn1"));
  run.h.run(0.3);
  EXPECT_EQ(topDialog(), "本日のコインガチャは終了しました。\nまた明日プレイできます。");
}

TEST_F(GachaDraws, ASixCardEvolutionDrawAddsEveryCardsGrowth) {
  auto panel = openFromShop({{"gem", 5}}, 1, "Btn2");
  drawPaid(panel, "BtnOK");
  EXPECT_EQ(economy()._tempArray.size(), 6u);
  const int evoLv = economy().getEvoLv();
  // The rolls are free, so the exact sum is unknown; the test relies on a card adding at least 20.
  // The result line and the panel title must then both show the stored sum.
  EXPECT_GE(evoLv, 6 * 20);
  EXPECT_THAT(resultLine(), HasSubstr(std::to_string(evoLv)));
  pressResultOK();
  EXPECT_TRUE(economy().evoGacha->parent());
  EXPECT_THAT(html(economy().evoGacha, "title_txt"), HasSubstr(std::to_string(evoLv) + "%"));
  EXPECT_EQ(save().loadNumLocal("gem"), 0);
}

TEST_F(GachaDraws, ASixCardWeaponDrawReachesTheDiskWithItsPrice) {
  const auto panel = openFromShop({{"gem", 5}}, 0, "Btn2");
  drawPaid(panel, "BtnOK");
  // The restart comes with no orderly leave before it, so the draw itself must have written both
  // sides. If only one reached the disk, the player would lose gems or get free copies.
  run.h.start();  // the next run reads what the disk holds
  int copies = 0;
  for (const char* key : {"item_wepon_finger", "item_wepon_knife", "item_wepon_gun1", "item_wepon_gun2"})
    copies += run.h->save.loadNumLocal(key);
  EXPECT_EQ(copies, 6);
  EXPECT_EQ(run.h->save.loadNumLocal("gem"), 0);
}

TEST_F(GachaDraws, LeavingDuringTheAnimationKeepsTheFreeTicket) {
  const auto panel = openFromShop({{"item_freeGacya", 1}}, 0, "Btn2");
  // A ticket draw starts right at the press, with no confirmation to answer.
  press(panel->child<Clip>("Body")->getChildByName("BtnOK2"));
  ASSERT_TRUE(economy().rect) << "the draw runs";
  // Leaves while the animation runs and then starts again from the disk. The ticket must still be
  // there, because no card has been handed out yet.
  run.root().leave();
  run.h.start();
  EXPECT_EQ(run.h->save.loadNumLocal("item_freeGacya"), 1);
}

TEST_F(GachaDraws, TheFreeTicketGoesWithItsCard) {
  const auto panel = openFromShop({{"item_freeGacya", 1}}, 0, "Btn2");
  press(panel->child<Clip>("Body")->getChildByName("BtnOK2"));
  EXPECT_EQ(save().loadNumLocal("item_freeGacya"), 1) << "still held during the animation";
  // The ticket is used up between the animation and the result screen, together with the card.
  // Taking it at the press would break the test above.
  runToResult();
  EXPECT_EQ(save().loadNumLocal("item_freeGacya"), 0);
}

}  // namespace
}  // namespace pikorin

namespace pikorin {
namespace {

// Every roll 0.5: every weapon card is the finger.
class FingerDraws : public GachaKinds {
 protected:
  FingerDraws() : GachaKinds(RootOptions{.randoms = {0.5}}) {}
};

TEST_F(FingerDraws, TheFifthFingerCardShowsItsEvolution) {
  const auto panel = openFromShop({{"gem", 1}, {"item_wepon_finger", 4}}, 0, "Btn2");
  press(panel->child<Clip>("Body")->getChildByName("BtnCancel"));
  answer("BtnOK");
  // The steps of a paid draw are written out because this fixture derives from GachaKinds and so
  // has no drawPaid.
  run.runUntil([this] { return run.root().ui.rootMc->getChildByName("GachaOK") != nullptr; }, 30);
  ASSERT_EQ(economy()._tempArray.size(), 1u);
  const auto card = economy()._tempArray.front();
  // The count is wrapped in the same colour twice, and the expected text pins that exact markup,
  // so tidying the nested tags would fail here.
  EXPECT_THAT(card->child<TextField>("count_txt")->htmlText(),
              HasSubstr("<font color='#FF8800'><font color='#FF8800'>5</font>/5</font>個目"));
  EXPECT_THAT(card->child<TextField>("count_txt")->htmlText(), HasSubstr("進化!"));
  const auto mark = card->child<Clip>("New");
  EXPECT_TRUE(mark->visible);
  // The mark clip is shared: it is visible for this fifth copy, which is not a new weapon, and its
  // second frame stands for the evolution.
  EXPECT_EQ(mark->currentFrame(), 2);
  EXPECT_EQ(economy().getTotalWeponPow(), 8);
  // No tap level was saved, so the base is that of level 1, times the evolved multiplier of 8.
  EXPECT_EQ(run.battle()._tapPow, rules::getTapPow(1) * 8);
}

}  // namespace
}  // namespace pikorin
