// The character draw as a player meets it: the panel from the shop, the draw animation with SKIP
// on the tween clock, the cards with their copies, coins and marks, the tickets, the order of a
// paid draw's steps and the gacha flag the ads read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/battle_fixture.h"

namespace pikorin {
namespace {

using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::dialogPart;
using testing::pressDirectly;
using testing::RootOptions;
using testing::SaveKeys;

// Every random number of the run is `roll`: each card's roll, the pick within its rarity and a
// petit ticket's second roll alike.
RootOptions rollingAlways(double roll, std::string language = "ja-JP") {
  return RootOptions{.randoms = {roll}, .deviceLanguage = std::move(language)};
}

// What each forced upload would carry of a draw.
struct UploadSeen {
  int gems;
  int copies;
  std::size_t cardsShown;
};
class UploadWatch final : public Backup {
 public:
  explicit UploadWatch(BattleRun& run) : run_(run) {}
  void sendAllData(bool isForce) override {
    if (!isForce) return;
    const Economy& economy = run_.h->economy;
    const LocalSave& save = run_.h->save;
    int copies = 0;
    for (const auto& o : economy._rareAllArray) copies += save.loadNumLocal(o->key);
    seen.push_back({save.loadNumLocal("gem"), copies, economy._tempArray.size()});
  }
  std::vector<UploadSeen> seen;

 private:
  BattleRun& run_;  // the run's root changes with each start
};

// A later run with the shop open and its character draw's panel over it.
class GachaRun {
 public:
  explicit GachaRun(const SaveKeys& keys = {}, RootOptions options = rollingAlways(0.5)) : run(std::move(options)) {
    run.laterRun(keys);
    economy().shopLinks.backup = &uploads;
    run.pressTab("Shop");
    pressDirectly(run.listRow(0)->getChildByName("Btn1"));
    run.h.run(0.3);
  }
  Economy& economy() { return run.h->economy; }
  LocalSave& save() { return run.h->save; }
  std::shared_ptr<Clip> panel() { return economy().charaGacha; }
  DisplayPtr part(const char* name) {
    if (auto direct = dialogPart(panel(), name)) return direct;
    return panel()->child<Clip>("Body")->child<Clip>("Body")->getChildByName(name);
  }
  std::string text(const char* name) { return as<TextField>(part(name))->text(); }
  std::string label(const char* button) { return as<Clip>(part(button))->child<TextField>("_txt")->text(); }
  void press(const char* button) {
    pressDirectly(part(button));
    run.h.run(0.2);
  }
  void confirm() { answerTopDialog(run.root(), run.h.clock, "BtnOK"); }
  int copies(const std::string& key) { return save().loadNumLocal(key); }
  int gems() { return save().loadNumLocal("gem"); }
  double coins() { return save().loadLocal("coin").toNumber(); }
  std::shared_ptr<Clip> resultLine() { return run.root().ui.rootMc->child<Clip>("GachaResultLine"); }
  std::string resultText() { return resultLine()->child<TextField>("_txt")->text(); }
  std::shared_ptr<Clip> card(std::size_t i) { return economy()._tempArray.at(i); }
  std::string cardText(std::size_t i, const char* field = "count_txt") {
    auto t = card(i)->child<TextField>(field);
    return t ? t->text() : "";
  }
  std::shared_ptr<Clip> mark(std::size_t i) { return card(i)->child<Clip>("New"); }
  // Runs until the draw's result shows; false when it never does.
  bool untilResult() { return run.runUntil([this] { return resultLine() != nullptr; }, 30) >= 0; }
  void pressOk() {
    pressDirectly(run.root().ui.rootMc->getChildByName("GachaOK"));
    run.h.run(0.3);
  }
  // Tween seconds from the start of the draw animation until each card starts to grow, and
  // until the result; and whether any copy was stored before the dealer's moment.
  struct Timeline {
    std::vector<double> cardsStart;
    double result = -1;
    bool storedBeforeDeal = false;
  };
  // Call right after the press that starts the draw: the frames run from there.
  Timeline watchDraw() {
    Timeline t;
    const int before = totalCopies();
    std::vector<bool> started;
    double elapsed = -1;  // the tween clock of the draw: the frame that starts it steps it once
    for (int f = 0; f < 40 * 60 && !resultLine(); ++f) {
      run.h.frame();
      if (elapsed < 0 && !economy().rect) continue;
      elapsed = elapsed < 0 ? 1.0 / 60 : elapsed + 1.0 / 60;
      if (elapsed < 4.38 && totalCopies() != before) t.storedBeforeDeal = true;
      const auto& cards = economy()._tempArray;
      started.resize(cards.size(), false);
      for (std::size_t i = 0; i < cards.size(); ++i)
        if (!started[i] && cards[i]->scaleX > 0) {
          started[i] = true;
          t.cardsStart.push_back(elapsed);
        }
      if (resultLine()) t.result = elapsed;
    }
    return t;
  }
  int totalCopies() {
    int n = 0;
    for (const auto& o : economy()._rareAllArray) n += copies(o->key);
    return n;
  }

  BattleRun run;
  UploadWatch uploads{run};
};

TEST(RayFrames, FollowTheRarityThresholds) {
  struct Case {
    double roll;
    int frame;
  };
  for (const Case c : {Case{0.0, 1}, Case{0.88, 1}, Case{0.8800001, 2}, Case{0.98, 2}, Case{0.9800001, 3},
                       Case{0.999, 3}}) {
    EXPECT_EQ(Economy::getRareFrame(c.roll), c.frame) << c.roll;
  }
  EXPECT_EQ(Economy::batchRayFrame({0.1, 0.5, 0.88}, Economy::getRareFrame), 1);
  EXPECT_EQ(Economy::batchRayFrame({0.1, 0.97, 0.5}, Economy::getRareFrame), 2);
  EXPECT_EQ(Economy::batchRayFrame({}, Economy::getRareFrame), 1) << "at least 1";
}

TEST(CardPlaces, DealOneSixOrTwelveInTheirRows) {
  const auto one = cardPlaces(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(one[0].delay, 0.5);
  EXPECT_DOUBLE_EQ(one[0].scale, 2);
  EXPECT_TRUE(one[0].isLast);
  const auto six = cardPlaces(6);
  EXPECT_DOUBLE_EQ(six[5].delay, 0.3 + 1.1 * 5);
  EXPECT_DOUBLE_EQ(six[0].y, six[2].y);
  EXPECT_LT(six[0].y, six[3].y);
  EXPECT_TRUE(six[5].isLast && !six[4].isLast);
  const auto twelve = cardPlaces(12, 0.9);
  EXPECT_DOUBLE_EQ(twelve[11].delay, 0.3 + 1.1 * 11);
  EXPECT_DOUBLE_EQ(twelve[4].x, twelve[0].x);
  EXPECT_DOUBLE_EQ(twelve[8].y - twelve[4].y, 200);
  EXPECT_DOUBLE_EQ(twelve[3].scale, 0.9);
}

// The dealer runs when the shrine has gone (4.4 s); every card's outcome is stored then, and
// the cards grow one after another; the result comes 1 s after the last card.
TEST(CharaGachaDraw, KeepsItsTimelineOnTheTweenClock) {
  struct Case {
    const char* button;
    int gems;
    std::size_t cards;
    double firstCard, lastCard, result;
  };
  for (const Case c : {Case{"BtnCancel", 1, 1, 4.9, 4.9, 5.9}, Case{"BtnOK", 5, 6, 4.7, 10.2, 11.2},
                       Case{"Btn12", 10, 12, 4.7, 16.8, 17.8}}) {
    SCOPED_TRACE(c.button);
    GachaRun g({{"gem", c.gems}});
    g.press(c.button);
    pressDirectly(dialogPart(g.run.root().ui.dialogs.dialog, "BtnOK"));
    const GachaRun::Timeline t = g.watchDraw();
    EXPECT_FALSE(t.storedBeforeDeal);
    ASSERT_EQ(t.cardsStart.size(), c.cards);
    // A card's growth shows from the frame after its start; the result on its frame.
    EXPECT_NEAR(t.cardsStart.front(), c.firstCard, 0.04);
    EXPECT_NEAR(t.cardsStart.back(), c.lastCard, 0.04);
    EXPECT_NEAR(t.result, c.result, 0.02);
    EXPECT_EQ(g.totalCopies(), static_cast<int>(c.cards));
    EXPECT_EQ(g.gems(), 0);
  }
}

// SKIP raises the tween speed for a stretch of real time, also while the tweens stand still.
TEST(CharaGachaDraw, SkipSpeedsTheTweensForRealTime) {
  struct Case {
    const char* button;
    int gems;
    double speed, realMs;
  };
  for (const Case c : {Case{"BtnCancel", 1, 10, 500}, Case{"Btn12", 10, 18, 1000}}) {
    SCOPED_TRACE(c.button);
    GachaRun g({{"gem", c.gems}});
    g.press(c.button);
    g.confirm();
    ASSERT_GE(g.run.runUntil([&g] { return g.economy().btn_skip != nullptr; }), 0);
    EXPECT_EQ(g.economy().btn_skip->child<TextField>("_txt")->text(), "SKIP");
    auto& tweens = g.run.root().tweens;
    pressDirectly(g.economy().btn_skip);
    EXPECT_GE(g.run.runUntil([&tweens] { return tweens.timeScale() != 1; }, 0.3), 0.15)
        << "the button answers after its press delay";
    EXPECT_DOUBLE_EQ(tweens.timeScale(), c.speed);
    EXPECT_FALSE(g.economy().btn_skip);
    tweens.pauseAll();
    g.run.h.run((c.realMs - 50) / 1000);
    EXPECT_DOUBLE_EQ(tweens.timeScale(), c.speed);
    g.run.h.run(0.1);
    EXPECT_DOUBLE_EQ(tweens.timeScale(), 1);
    tweens.resumeAll();
    EXPECT_TRUE(g.untilResult());
  }
}

// The flag the ads read stays up from the panel's opening, through a draw and its OK, until the
// panel closes back to the shop.
TEST(CharaGachaPanel, HoldsTheGachaFlagUntilItCloses) {
  GachaRun g({{"gem", 1}});
  EXPECT_TRUE(g.economy()._isGacya);
  EXPECT_FALSE(g.run.battle()._p->visible);
  g.press("BtnCancel");
  g.confirm();
  ASSERT_TRUE(g.untilResult());
  EXPECT_TRUE(g.economy()._isGacya);
  g.pressOk();
  EXPECT_TRUE(g.economy()._isGacya) << "the panel is open again";
  EXPECT_TRUE(g.economy()._tempArray.empty());
  EXPECT_FALSE(g.economy().rect);
  EXPECT_TRUE(g.run.battle()._tab->visible);
  g.press("BtnClose");
  EXPECT_FALSE(g.economy()._isGacya);
  EXPECT_FALSE(g.panel());
  EXPECT_TRUE(g.run.openList()) << "back in the shop";
}

// A paid single draw adds the copy, takes the gems and only then makes the card; the forced
// upload comes after both. A cancelled confirmation or a short balance changes nothing.
TEST(CharaGachaDraw, PaysASingleDrawInOrder) {
  GachaRun g({{"gem", 3}});
  g.press("BtnCancel");
  g.confirm();
  ASSERT_TRUE(g.untilResult());
  ASSERT_EQ(g.uploads.seen.size(), 1u);
  EXPECT_EQ(g.uploads.seen[0].gems, 2);
  EXPECT_EQ(g.uploads.seen[0].copies, 1);
  EXPECT_EQ(g.uploads.seen[0].cardsShown, 0u) << "the take runs before the card is made";
  g.pressOk();

  g.press("BtnCancel");
  answerTopDialog(g.run.root(), g.run.h.clock, "BtnCancel");
  g.run.h.run(6);
  EXPECT_FALSE(g.economy().rect);
  g.press("Btn12");
  EXPECT_THAT(g.run.h.dialogs().back(), HasSubstr("足りません"));
  answerTopDialog(g.run.root(), g.run.h.clock, "BtnCancel");
  g.run.h.run(6);
  EXPECT_EQ(g.gems(), 2);
  EXPECT_EQ(g.totalCopies(), 1);
  EXPECT_EQ(g.uploads.seen.size(), 1u);
}

// A batch takes its price after the last card has been made, then uploads once.
TEST(CharaGachaDraw, PaysABatchAfterItsCards) {
  GachaRun g({{"gem", 12}});
  g.press("BtnOK");
  g.confirm();
  ASSERT_TRUE(g.untilResult());
  ASSERT_EQ(g.uploads.seen.size(), 1u);
  EXPECT_EQ(g.uploads.seen[0].gems, 7);
  EXPECT_EQ(g.uploads.seen[0].copies, 6);
  EXPECT_EQ(g.uploads.seen[0].cardsShown, 6u);
}

// A roll picks the rarity and, within it, the row at int(rows × roll): 0.5 the third of rarity 1
// (item_taboeru), 0.88 its fifth (item_moraraeru), 0.98 the second of rarity 2 and 0.995 the
// second of rarity 3.
TEST(CharaGachaCards, ShowCopiesPowerAndMarks) {
  struct Case {
    double roll;
    const char* key;
    int owned;
    const char* count;  // the copies over the target
    const char* power;
    int mark;  // 0 none, 1 new, 2 evolution
    int ground;
  };
  for (const Case c : {Case{0.5, "item_taboeru", 0, "1/5", "50.0", 1, 1},
                       Case{0.5, "item_taboeru", 4, "5/5", "85.0", 2, 1},
                       Case{0.5, "item_taboeru", 76, "77/77", "", 0, 1},
                       Case{0.995, "item_fusagikoel", 4, "5/5", "850.0", 2, 3},
                       Case{0.88, "item_moraraeru", 1, "2/5", "55.0", 0, 1},
                       Case{0.98, "item_airship_syobon", 0, "1/5", "150.0", 1, 2}}) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.owned));
    GachaRun g({{"gem", 1}, {c.key, c.owned}}, rollingAlways(c.roll));
    g.press("BtnCancel");
    g.confirm();
    ASSERT_TRUE(g.untilResult());
    EXPECT_EQ(g.copies(c.key), c.owned + 1);
    EXPECT_THAT(g.cardText(0), HasSubstr(c.count));
    EXPECT_THAT(g.cardText(0), HasSubstr(std::string(c.power) + "%"));
    EXPECT_EQ(g.mark(0)->visible, c.mark != 0);
    if (c.mark) {
      EXPECT_EQ(g.mark(0)->currentFrame(), c.mark);
    }
    EXPECT_EQ(g.card(0)->child<Clip>("Bg")->currentFrame(), c.ground);
    EXPECT_LT(g.economy().prebGachaHoise, g.economy().getTotalGachaHosei()) << "the before figure is the last refresh's";
  }
}

TEST(CharaGachaCards, PayAnHourOfCoinsForACopyAlreadyOwned) {
  struct Case {
    int owned;
    double paid;
  };
  for (const Case c : {Case{0, 0}, Case{1, 4140}}) {
    GachaRun g({{"gem", 1}, {"item_taboeru", c.owned}});
    const double before = g.coins();
    g.press("BtnCancel");
    g.confirm();
    ASSERT_TRUE(g.untilResult());
    EXPECT_DOUBLE_EQ(g.coins() - before, c.paid) << c.owned;
  }
}

TEST(CharaGachaCards, TheFifthCopyTellsTheGoldenEvolution) {
  GachaRun g({{"gem", 1}, {"item_taboeru", 4}});
  g.press("BtnCancel");
  g.confirm();
  g.run.clearDrawn();
  ASSERT_TRUE(g.untilResult());
  EXPECT_TRUE(g.run.drew("ｺﾞｰﾙﾄﾞ進化！"));
  EXPECT_FALSE(g.economy()._rmFunctionArray.empty()) << "the burst and the text are removed with the draw";
}

TEST(CharaGachaResult, ShowsTheBonusBeforeAndAfter) {
  GachaRun g({{"gem", 1}});
  g.press("BtnCancel");
  g.confirm();
  ASSERT_TRUE(g.untilResult());
  EXPECT_EQ(g.resultText(), "合計ガチャキャラ補正\n0.0%→50.0%");
  EXPECT_TRUE(g.economy().resultGachaCharaArray.empty());
}

// Petit tickets: at most six a press; with every roll 0.5 each card is a coin card worth three
// enemies' coins, and no copy.
TEST(CharaGachaTickets, PetitTicketsDrawUpToSixCoinCards) {
  struct Case {
    int tickets;
    std::size_t cards;
    int left;
  };
  for (const Case c : {Case{1, 1, 0}, Case{4, 4, 0}, Case{9, 6, 3}}) {
    SCOPED_TRACE(c.tickets);
    GachaRun g({{"item_puchiGacya", c.tickets}});
    const double before = g.coins();
    EXPECT_TRUE(g.part("BtnPuchi")->visible);
    g.press("BtnPuchi");
    ASSERT_TRUE(g.untilResult());
    EXPECT_EQ(g.economy()._tempArray.size(), c.cards);
    EXPECT_EQ(g.save().loadNumLocal("item_puchiGacya"), c.left);
    EXPECT_EQ(g.totalCopies(), 0);
    EXPECT_DOUBLE_EQ(g.coins() - before, 207.0 * static_cast<double>(c.cards));
    EXPECT_TRUE(g.uploads.seen.empty()) << "tickets force no upload";
  }
}

TEST(CharaGachaTickets, APetitWinIsACharacter) {
  GachaRun g({{"item_puchiGacya", 1}}, rollingAlways(0.995));
  g.press("BtnPuchi");
  ASSERT_TRUE(g.untilResult());
  EXPECT_EQ(g.copies("item_fusagikoel"), 1);
}

TEST(CharaGachaTickets, FreeTicketsDrawOneOrSixAndAreStored) {
  struct Case {
    const char* button;
    const char* key;
    int copies;
  };
  for (const Case c : {Case{"BtnOK2", "item_freeGacya", 1}, Case{"BtnOK3", "item_freeGacya6", 6}}) {
    SCOPED_TRACE(c.button);
    GachaRun g({{c.key, 2}});
    EXPECT_TRUE(g.part(c.button)->visible);
    g.press(c.button);
    ASSERT_TRUE(g.untilResult());
    EXPECT_EQ(g.totalCopies(), c.copies);
    EXPECT_EQ(g.save().loadNumLocal(c.key), 1);
    g.run.h.start();
    EXPECT_EQ(g.run.h->save.loadNumLocal(c.key), 1) << "the take reached the disk with the cards";
  }
}

TEST(CharaGachaPanel, ShowsTheLineupWithTheRareSlotsHidden) {
  GachaRun g({{"item_bekko_robo", 5}, {"item_giko_tensi", 2}});
  EXPECT_THAT(g.text("Txt5"), HasSubstr("2/5匹"));
  EXPECT_THAT(g.text("Txt7"), HasSubstr("5/5匹"));
  EXPECT_THAT(g.text("Txt7"), ::testing::Not(HasSubstr("???")));
  for (const char* slot : {"Txt8", "Txt9"}) EXPECT_THAT(g.text(slot), HasSubstr("???")) << slot;
  const auto look = [&g](int slot) {
    const std::string n = std::to_string(slot);
    return as<Clip>(g.part(("pos" + n).c_str()))->child<Clip>("Chara" + n)->child<Clip>("Body")->currentFrame();
  };
  EXPECT_EQ(look(7), 2);
  EXPECT_EQ(look(8), 6);
  for (const char* hidden : {"BtnPuchi", "BtnOK2", "BtnOK3"}) EXPECT_FALSE(g.part(hidden)->visible) << hidden;
  EXPECT_EQ(g.label("Btn12"), "12連レアガチャ\n10タボー石");
}

TEST(CharaGachaPanel, WritesSlotSevensNameInHalfWidthLetters) {
  GachaRun g({{"item_bekko_robo", 1}});
  EXPECT_THAT(g.text("Txt7"), HasSubstr("ﾓﾋﾞﾙｽｰﾂ"));
  EXPECT_THAT(g.text("Txt7"), ::testing::Not(HasSubstr("モビルスーツ")));
}

TEST(CharaGachaPanel, OpensTheEvolutionDetailPage) {
  GachaRun g;
  g.press("BtnShinka");
  EXPECT_THAT(g.run.h.dialogs().back(), HasSubstr("ゴールデン進化(5枚ごとに)\nボーナス3倍強化！(30%)"));
}

TEST(CharaGachaPanelInEnglish, NamesItsButtonsAndResult) {
  GachaRun g({{"gem", 1}, {"item_puchiGacya", 3}}, rollingAlways(0.5, "en-US"));
  EXPECT_EQ(g.label("BtnCancel"), "1Lottery\n1Gem");
  EXPECT_EQ(g.label("BtnPuchi"), "Use puchi lottery ticket x3\nRate 1/100");
  g.press("BtnCancel");
  g.confirm();
  ASSERT_TRUE(g.untilResult());
  EXPECT_EQ(g.resultText(), "Total lottery chara's Pow UP\n0.0%→50.0%");
}

}  // namespace
}  // namespace pikorin
