// The shop as a player meets it: the Shop tab's rows, sold-out rows, buying with coins and with
// gems (the upload after the gems are taken), the drink packs, the hours of coins fixed when the
// shop opened, the gem prices' words and the gacha rows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "core/text/date_format.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::pressDirectly;
using testing::RootOptions;
using testing::SaveKeys;

// Rows in list order, counted from 0: the two gacha rows, the video row, then the items.
constexpr int kDrinkRow = 3, kGoldenRow = 4, kColonyRow = 9, kHyakiRow = 11, kOeeRow = 12, kCoin1hRow = 14,
              kCoin6hRow = 15;

// The shop's uploads go to its recorder, which keeps what each would have carried.
void watchUploads(BattleRun& run) { run.h->economy.shopLinks.backup = &run.h->economy.shopRecorder; }

class ShopTab : public ::testing::Test {
 protected:
  explicit ShopTab(std::string language = "ja-JP") : run(RootOptions{.deviceLanguage = std::move(language)}) {}

  // A later run with these keys, the Shop tab chosen.
  void open(const SaveKeys& keys = {}) {
    run.laterRun(keys);
    watchUploads(run);
    run.pressTab("Shop");
    ASSERT_TRUE(run.openList());
  }
  std::shared_ptr<Clip> buttons(int row) { return run.listRow(row)->child<Clip>("BtnOK"); }
  DisplayPtr part(int row, const char* name) { return buttons(row)->getChildByName(name); }
  std::string label(int row, const char* name) {
    return as<Clip>(part(row, name))->child<TextField>("_txt")->text();
  }
  std::string rowText(int row) { return run.listRow(row)->child<TextField>("_txt")->text(); }
  // A release on a row button, then its delayed action.
  void press(int row, const char* name) {
    pressDirectly(part(row, name));
    run.h.run(0.3);
  }
  void answer(const char* button) { answerTopDialog(run.root(), run.h.clock, button); }
  std::string topDialog() {
    const auto texts = run.h.dialogs();
    return texts.empty() ? "" : texts.back();
  }
  LocalSave& save() { return run.h->save; }
  ShopRecorder& seams() { return run.h->economy.shopRecorder; }

  BattleRun run;
};

class ShopTabInEnglish : public ShopTab {
 protected:
  ShopTabInEnglish() : ShopTab("en-US") {}
};

TEST_F(ShopTab, OpensSixteenRowsUnderTheShopHeader) {
  open();
  EXPECT_EQ(run.root().battle.tabType, "Shop");
  EXPECT_FALSE(run.battle()._p->visible);
  ASSERT_TRUE(run.listRow(15));
  EXPECT_FALSE(run.listRow(16));
  EXPECT_EQ(run.listRow(0)->currentFrame(), 13);
  EXPECT_EQ(run.listRow(1)->currentFrame(), 14);
  EXPECT_THAT(rowText(kGoldenRow), HasSubstr("ゴールデンタボー"));
  run.pressTab("Home");
  EXPECT_FALSE(run.openList());
  EXPECT_FALSE(run.root().ui.rootMc->getChildByName("ShopBg")) << "another tab takes the shop's ground away";
}

// An owned once-only row shows only its mark and takes no input; other rows keep their buttons.
TEST_F(ShopTab, OwnedOnceOnlyRowsAreSoldOut) {
  struct Case {
    int row;
    const char* key;
    bool soldOut;
  };
  const Case cases[] = {{kGoldenRow, "item_golden", true},
                        {kHyakiRow, "item_hyaki_yakou", true},
                        {kOeeRow, "wazaLv11", true},
                        {kColonyRow, "item_golden", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    BattleRun fresh;
    fresh.laterRun({{c.key, 1}, {"gem", 10}});
    fresh.pressTab("Shop");
    const auto row = fresh.listRow(c.row)->child<Clip>("BtnOK");
    EXPECT_EQ(row->getChildByName("SoldOut")->visible, c.soldOut);
    EXPECT_EQ(row->getChildByName("BtnOK")->visible, !c.soldOut);
    EXPECT_EQ(row->getChildByName("BtnOK2")->visible, !c.soldOut);
    // A tap where the gem button is: only an open row answers with its confirmation.
    auto list = fresh.openList();
    list->y = -fresh.listRow(c.row)->y + 300;
    fresh.h.frame();
    testing::tapOn(fresh.root(), row->getChildByName("BtnOK"));
    fresh.h.run(0.3);
    EXPECT_EQ(fresh.h.dialogs().empty(), c.soldOut);
  }
}

// Coins equal to the price are enough and leave none; a coin purchase uploads nothing.
TEST_F(ShopTab, CoinsEqualToThePriceBuyAndLeaveNone) {
  open({{"coin", 1e9}});
  press(kGoldenRow, "BtnOK2");
  EXPECT_THAT(topDialog(), HasSubstr("ゴールデンタボー\nをコインで購入しますか？"));
  answer("BtnOK");
  EXPECT_EQ(save().loadLocal("coin").toNumber(), 0);
  EXPECT_EQ(save().loadNumLocal("item_golden"), 1);
  EXPECT_EQ(topDialog(), "ゴールデンタボー\nを購入しました！");
  EXPECT_TRUE(part(kGoldenRow, "SoldOut")->visible);
  EXPECT_TRUE(seams().uploads.empty());
}

TEST_F(ShopTab, TooFewCoinsBuyNothing) {
  open({{"coin", 1e9 - 1}});
  press(kGoldenRow, "BtnOK2");
  EXPECT_EQ(topDialog(), "コインが足りません！");
  EXPECT_EQ(save().loadNumLocal("item_golden"), 0);
}

// Both drink buttons pay gems; the completion tells the drinks before and after, and the upload
// that follows already carries the lowered balance.
TEST_F(ShopTab, DrinkPacksAddFiveOrTwentySixAndUploadAfterTheGems) {
  struct Case {
    const char* button;
    int drinks, gems;
    const char* line;
  };
  for (const Case c : {Case{"BtnOK2", 5, 1, "3→8本"}, Case{"BtnOK", 26, 5, "3→29本"}}) {
    SCOPED_TRACE(c.button);
    BattleRun fresh;
    fresh.laterRun({{"gem", 10}, {"item_drink", 3}});
    watchUploads(fresh);
    fresh.pressTab("Shop");
    pressDirectly(fresh.listRow(kDrinkRow)->child<Clip>("BtnOK")->getChildByName(c.button));
    fresh.h.run(0.3);
    answerTopDialog(fresh.root(), fresh.h.clock, "BtnOK");
    EXPECT_EQ(fresh.h->save.loadNumLocal("item_drink"), 3 + c.drinks);
    EXPECT_EQ(fresh.h->save.loadNumLocal("gem"), 10 - c.gems);
    ASSERT_FALSE(fresh.h.dialogs().empty());
    EXPECT_THAT(fresh.h.dialogs().back(), HasSubstr(c.line));
    const auto& uploads = fresh.h->economy.shopRecorder.uploads;
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].at("gem"), 10 - c.gems);
    EXPECT_EQ(uploads[0].at("item_drink"), 3 + c.drinks);
  }
}

// The hours of coins are those of the stage when the shop opened, however far the battle goes.
TEST_F(ShopTabInEnglish, HourCoinsAreFixedWhenTheShopOpens) {
  open({{"gem", 10}});
  EXPECT_THAT(rowText(kCoin1hRow), HasSubstr("GET 4140 coin!"));
  EXPECT_THAT(rowText(kCoin6hRow), HasSubstr("GET 24840 coin!"));
  run.battle()._stageNo = 10;
  run.battle().saveCoin(1);  // a coin change rebuilds the rows
  EXPECT_THAT(rowText(kCoin1hRow), HasSubstr("GET 4140 coin!"));
  const double before = save().loadLocal("coin").toNumber();
  press(kCoin1hRow, "BtnOK");
  EXPECT_EQ(run.h.dialogs().size(), 1u) << "a rebuilt row is wired once";
  answer("BtnOK");
  EXPECT_EQ(save().loadLocal("coin").toNumber(), before + 4140);
  EXPECT_EQ(topDialog(), "You get 1hour coin\n4,140coin!");
}

TEST_F(ShopTabInEnglish, ButtonsNameGemsCoinsAndTheVideo) {
  open();
  struct Case {
    int row;
    const char* button;
    const char* text;
  };
  for (const Case c : {Case{kGoldenRow, "BtnOK", "1Gem"}, Case{kColonyRow, "BtnOK", "2Gems"},
                       Case{kHyakiRow, "BtnOK", "3Gems"}, Case{kCoin6hRow, "BtnOK", "5Gems"},
                       Case{kGoldenRow, "BtnOK2", "Buy 1B coin"}, Case{kGoldenRow + 1, "BtnOK2", "Buy 0.1B coin"},
                       Case{kDrinkRow, "BtnOK2", "x5 1Gem"}, Case{2, "BtnOK", "Get Free★"}})
    EXPECT_EQ(label(c.row, c.button), c.text) << c.row;
  EXPECT_FALSE(part(kCoin1hRow, "BtnOK2")->visible) << "a gems-only row has no coin button";
}

TEST_F(ShopTab, JapaneseGemPricesNameTheStone) {
  open();
  EXPECT_EQ(label(kGoldenRow, "BtnOK"), "1タボー石");
  EXPECT_EQ(label(kGoldenRow, "BtnOK2"), "10億ｺｲﾝで購入");
}

// A gem purchase of a skill item: the gems, the item and its skill level; the upload sees them.
TEST_F(ShopTab, ASkillItemRaisesItsSkillAndIsUploadedAfterTheGems) {
  open({{"gem", 10}});
  press(kColonyRow, "BtnOK");
  answer("BtnOK");
  EXPECT_EQ(save().loadNumLocal("item_colony"), 1);
  EXPECT_EQ(save().loadNumLocal("wazaLv8"), 1);
  EXPECT_EQ(save().loadNumLocal("gem"), 8);
  ASSERT_EQ(seams().uploads.size(), 1u);
  EXPECT_EQ(seams().uploads[0].at("gem"), 8);
  EXPECT_EQ(seams().uploads[0].at("item_colony"), 1);
  EXPECT_TRUE(part(kColonyRow, "SoldOut")->visible);
}

// The video row opens the free-gem offer; hiring the part-timer hands the hours on to it.
TEST_F(ShopTab, TheVideoAndPartTimerRowsHandTheirWorkOn) {
  open({{"gem", 10}});
  press(2, "BtnOK");
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("無料でタボー石をGET")));
  answer("BtnCancel");
  EXPECT_TRUE(run.h.dialogs().empty());
  press(13, "BtnOK");
  answer("BtnOK");
  EXPECT_EQ(save().loadNumLocal("item_employ"), 1);
  EXPECT_EQ(save().loadNumLocal("gem"), 9);
  EXPECT_THAT(seams().calls, ElementsAre("sendAllData"));
  EXPECT_EQ(save().loadNumLocal("biteLimit"), 7'200'000) << "two hours for the part-timer";
  EXPECT_NE(run.battle()._bite1, nullptr) << "the part-timer stands on the battle screen";
}

// The gacha rows open their draws' panels and close the list; a used coin day only says so.
TEST_F(ShopTab, GachaRowsOpenTheirDraws) {
  struct Case {
    int row;
    const char* button;
    std::shared_ptr<Clip> Economy::*panel;
    const char* name;
  };
  for (const Case c : {Case{0, "Btn1", &Economy::charaGacha, "character"}, Case{0, "Btn2", &Economy::weponGacha, "weapon"},
                       Case{1, "Btn1", &Economy::coinGacha, "coin"}, Case{1, "Btn2", &Economy::evoGacha, "evolution"}}) {
    SCOPED_TRACE(c.name);
    BattleRun fresh;
    fresh.laterRun();
    fresh.pressTab("Shop");
    pressDirectly(fresh.listRow(c.row)->getChildByName(c.button));
    fresh.h.run(0.3);
    const auto& panel = fresh.h->economy.*c.panel;
    EXPECT_TRUE(panel && panel->parent());
    EXPECT_FALSE(fresh.openList());
  }
}

TEST_F(ShopTab, AUsedCoinDayKeepsTheShopOpen) {
  run.laterRun();
  save().saveLocal("coinGachaDate", getSimpleDate(run.h.clock.deviceMs()));
  run.pressTab("Shop");
  const auto title = run.listRow(1)->child<Clip>("Title1")->child<Clip>("Body");
  EXPECT_EQ(title->currentFrame(), 2);
  pressDirectly(run.listRow(1)->getChildByName("Btn1"));
  run.h.run(0.3);
  EXPECT_EQ(topDialog(), "本日のコインガチャは終了しました。\nまた明日プレイできます。");
  EXPECT_FALSE(run.h->economy.coinGacha && run.h->economy.coinGacha->parent()) << "no second visit";
  EXPECT_TRUE(run.openList());
}

}  // namespace
}  // namespace pikorin
