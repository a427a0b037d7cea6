// The login draw as a player meets it: the prize kept at the first press (the close button draws
// too), a second press closing it, and the entries into the gachas after a ticket win.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "core/text/date_format.h"

namespace pikorin {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::BattleRun;
using testing::RootOptions;

constexpr double kShowSeconds = 5;  // the whole show, the prize out and its buttons up

// A later run whose every random number is r, with the login draw opened as the server's new day does.
struct DrawRun {
  explicit DrawRun(double r) : run(RootOptions{.randoms = {r}}) {
    run.laterRun();
    run.root().loginDraw.showLoginGacha();
    run.h.run(0.3);
  }
  LoginDraw& draw() { return run.root().loginDraw; }
  std::shared_ptr<Clip> part(const char* name) {
    auto box = draw().box();
    return box ? as<Clip>(testing::dialogPart(box, name)) : nullptr;
  }
  void press(const char* name) {
    testing::pressDirectly(part(name));
    run.h.run(0.25);
  }
  int held(const char* key) { return run.h->save.loadNumLocal(key); }
  BattleRun run;
};

TEST(LoginDraw, ThePrizeFollowsTheRandomNumber) {
  struct Case {
    double r;
    const char* key;
    bool isTicket;
  } cases[] = {{0.01, "item_freeGacya", true},
               {0.1, "item_drink", false},
               {0.2, "item_mahouzin", false},
               {0.2001, "item_puchiGacya", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    DrawRun d(c.r);
    EXPECT_FALSE(d.run.battle()._p->visible) << "the draw covers the battle";
    d.press("Btn2");
    EXPECT_EQ(d.held(c.key), 1) << "kept at the press, before the show";
    d.run.h.run(kShowSeconds);
    for (const char* entry : {"Btn1", "Btn3", "Btn4"}) EXPECT_EQ(d.part(entry)->visible, c.isTicket) << entry;
    EXPECT_TRUE(d.part("Btn2")->visible);
    if (!c.isTicket) {
      EXPECT_EQ(d.part("Btn2")->child<TextField>("_txt")->text(), "OK");
    }
  }
  DrawRun circle(0.15);
  circle.press("Btn2");
  EXPECT_TRUE(circle.run.battle()._p->child<Clip>("Mahouzin")->visible) << "a circle won shows its button";
}

TEST(LoginDraw, TheCloseButtonDrawsFirstAndClosesNextEvenDuringTheShow) {
  DrawRun d(0.5);
  EXPECT_FALSE(d.run.h->save.loadLocal("isLoginGacha").truthy());
  d.press("BtnClose");
  EXPECT_EQ(d.held("item_puchiGacya"), 1);
  ASSERT_TRUE(d.draw().box()) << "the first press only draws";
  d.run.h.run(0.5);  // the icons are flying
  d.press("BtnClose");
  EXPECT_FALSE(d.draw().box());
  EXPECT_TRUE(d.run.battle()._p->visible);
  EXPECT_TRUE(d.run.battle()._isGameHD);
  EXPECT_EQ(d.held("item_puchiGacya"), 1) << "the prize stays";
  EXPECT_FALSE(d.run.h->economy.charaGacha && d.run.h->economy.charaGacha->parent()) << "no gacha opens";
}

TEST(LoginDraw, AfterATicketTheEntriesOpenTheirGachas) {
  struct Case {
    const char* button;
    std::shared_ptr<Clip> Economy::*panel;  // none: no gacha opens
    const char* tab;
    bool tabBarShown;
  } cases[] = {{"Btn2", &Economy::charaGacha, "Shop", true},
               {"Btn1", &Economy::weponGacha, "Shop", false},
               {"Btn3", &Economy::coinGacha, "Shop", false},
               {"Btn4", &Economy::evoGacha, "Home", false},
               {"BtnClose", nullptr, "Home", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    DrawRun d(0.5);
    d.press("Btn2");
    d.run.h.run(kShowSeconds);
    d.press(c.button);
    EXPECT_FALSE(d.draw().box());
    for (auto panel : {&Economy::charaGacha, &Economy::weponGacha, &Economy::coinGacha, &Economy::evoGacha}) {
      const auto& opened = d.run.h->economy.*panel;
      EXPECT_EQ(opened && opened->parent(), panel == c.panel);
    }
    EXPECT_EQ(d.run.battle().tabType, c.tab);
    EXPECT_EQ(d.run.battle()._tab->visible, c.tabBarShown);
    EXPECT_EQ(d.run.battle()._p->visible, std::string(c.button) == "BtnClose");
  }
}

// The coin entry is the shop's coin row: a used day says so over the shop, with no second draw.
TEST(LoginDraw, TheCoinEntryOnAUsedDayShowsTheFinishedDay) {
  DrawRun d(0.5);
  d.run.h->save.saveLocal("coinGachaDate", getSimpleDate(d.run.h.clock.deviceMs()));
  d.press("Btn2");
  d.run.h.run(kShowSeconds);
  d.press("Btn3");
  EXPECT_FALSE(d.run.h->economy.coinGacha && d.run.h->economy.coinGacha->parent()) << "no second visit";
  EXPECT_THAT(d.run.h.dialogs(), ElementsAre(HasSubstr("本日のコインガチャは終了しました")));
  EXPECT_EQ(d.run.battle().tabType, "Shop");
}

}  // namespace
}  // namespace pikorin
