// Gems as the player spends them: the price of a purchase, the confirmation with its gem and drink
// lines, the short-balance dialog, won gems spent first, the pre-bet gems and the list's gem line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/battle_fixture.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::RootOptions;

// A booted game on a device that records analytics, the intro answered, with these gems.
class GemPayment : public ::testing::Test {
 protected:
  explicit GemPayment(std::string language = "ja-JP")
      : run(RootOptions{.deviceLanguage = std::move(language),
                        .fakeDevice = DeviceInfo{"LNX 6.1", "Linux", "Linux 6.1", std::nullopt}}) {
    run.firstRun();
    answerTopDialog(run.root(), run.h.clock, "BtnOK");
    run.h.fake.analytics->events.clear();  // the boot's own event
  }
  void hold(int gem, int gem2 = 0, int drinks = 0) {
    save().saveLocal("gem", gem);
    save().saveLocal("gem2", gem2);
    save().saveLocal("item_drink", drinks);
  }
  // Asks to pay; counts the callbacks run and keeps the deduction handed over.
  void pay(int yen, const std::string& key, bool isSkipConfirm = false, bool isConsumeDelay = false) {
    economy().consumeGem(
        yen,
        [this](const GemDeduction& tConsume) {
          ++paid;
          handedOver = tConsume;
        },
        key, isSkipConfirm, isConsumeDelay);
  }
  std::string topDialog() {
    const auto texts = run.h.dialogs();
    return texts.empty() ? "" : texts.back();
  }
  std::vector<std::string> categories() {
    std::vector<std::string> seen;
    for (const auto& e : run.h.fake.analytics->events) seen.push_back(e.category);
    return seen;
  }
  LocalSave& save() { return run.h->save; }
  Economy& economy() { return run.root().economy; }

  BattleRun run;
  int paid = 0;
  GemDeduction handedOver;
};

class GemPaymentInEnglish : public GemPayment {
 protected:
  GemPaymentInEnglish() : GemPayment("en-US") {}
};

TEST_F(GemPayment, PricesInHundredthsRoundHalvesUp) {
  struct Case {
    int yen, gems;
  };
  for (const Case c : {Case{100, 1}, {120, 1}, {150, 2}, {500, 5}, {1000, 10}}) {
    hold(20);
    pay(c.yen, "item_x", true);
    EXPECT_EQ(save().loadNumLocal("gem"), 20 - c.gems) << c.yen;
  }
  EXPECT_EQ(paid, 5);
}

// Won gems go first; they never fall below 0 and are not touched while there are none.
TEST_F(GemPayment, APaymentSpendsWonGemsFirst) {
  struct Case {
    int gem, gem2, price;
    int gemAfter, gem2After;
  };
  for (const Case c : {Case{20, 3, 5, 15, 0}, {20, 10, 5, 15, 5}, {5, 0, 5, 0, 0}}) {
    hold(c.gem, c.gem2);
    pay(c.price * 100, "item_x", true);
    EXPECT_EQ(save().loadNumLocal("gem"), c.gemAfter) << c.gem << "/" << c.gem2;
    EXPECT_EQ(save().loadNumLocal("gem2"), c.gem2After) << c.gem << "/" << c.gem2;
  }
}

TEST_F(GemPayment, PreBetGemsAreTheOnesNotWonAndNeverBelowZero) {
  hold(12, 15);
  EXPECT_EQ(economy().getGemPre(), 0);
  hold(12, 5);
  EXPECT_EQ(economy().getGemPre(), 7);
  economy().consumeGemOnly(7);
  EXPECT_EQ(save().loadNumLocal("gem"), 5);
  EXPECT_EQ(save().loadNumLocal("gem2"), 0);
}

// Short of gems: the dialog names what is missing; "Free gem" opens the video offer, "Back" only
// closes; nothing is paid either way.
TEST_F(GemPayment, AShortBalanceSaysWhatIsMissingAndPaysNothing) {
  hold(3);
  pay(500, "gacha6");
  EXPECT_EQ(topDialog(), "タボー石が2個足りません。");
  answerTopDialog(run.root(), run.h.clock, "BtnCancel");
  EXPECT_TRUE(run.h.dialogs().empty());
  pay(500, "gacha6");
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("無料でタボー石をGET"))) << "the video offer";
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(save().loadNumLocal("gem"), 3);
  EXPECT_THAT(categories(), ElementsAre("consumeGem_NG", "consumeGem_NG"));
}

TEST_F(GemPaymentInEnglish, AShortBalanceSaysWhatIsMissingAndPaysNothing) {
  hold(3);
  pay(500, "gacha6");
  EXPECT_EQ(topDialog(), "Gem is not enough.\n(2count)");
}

// The confirmation names the price, the balance before and after, and for drinks the drinks
// before and after; a cancel leaves everything as it was, OK pays once and takes the gems after
// the callback.
TEST_F(GemPayment, TheConfirmationShowsTheGemAndDrinkLinesAndOnlyOkPays) {
  hold(12, 0, 3);
  pay(100, "item_drink");
  EXPECT_EQ(topDialog(), "タボー石1個でタボビタンDx5本\nを購入しますか？\n タボー石 12→11個\nタボビタン 3→8本");
  answerTopDialog(run.root(), run.h.clock, "BtnCancel");
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(save().loadNumLocal("gem"), 12);

  pay(500, "item_drink");
  EXPECT_EQ(topDialog(), "タボー石5個でタボビタンDx26本\nを購入しますか？\n タボー石 12→7個\nタボビタン 3→29本");
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(save().loadNumLocal("gem"), 7);
  EXPECT_FALSE(handedOver) << "the gems went without being handed over";
  EXPECT_THAT(categories(), ElementsAre("consumeGem_START", "consumeGem_START", "consumeGemFinish"));
  EXPECT_EQ(run.h.fake.analytics->events.back().action, "item_drink");
}

TEST_F(GemPaymentInEnglish, TheConfirmationShowsTheGemAndDrinkLines) {
  hold(12, 0, 3);
  pay(500, "item_drink");
  EXPECT_EQ(topDialog(), "Are you get Super Drink x26 from 5gem(s)?\n Gem 12→7\nSuperDrink 3→29");
}

// A draw pays when its card is made: the callback gets the deduction and runs it itself.
TEST_F(GemPayment, ADeferredDeductionWaitsForTheCaller) {
  hold(12);
  pay(1000, "gacha12", true, true);
  ASSERT_TRUE(handedOver);
  EXPECT_EQ(save().loadNumLocal("gem"), 12);
  handedOver();
  EXPECT_EQ(save().loadNumLocal("gem"), 2);
}

// The open list's gem line follows every payment, with the Japanese units.
TEST_F(GemPayment, TheListsGemLineFollowsThePayment) {
  auto line = std::make_shared<TextField>();
  run.root().ui._scrollGem_txt = line;
  hold(12'346);
  pay(100, "item_x", true);
  EXPECT_EQ(line->text(), "x1万2345");
}

}  // namespace
}  // namespace pikorin
