/*
 * Checks the display tree that a booted root builds for the battle: which named pieces and text
 * fields exist, where the battle and the tab bar sit, which frame the language and tab pieces
 * start on, and which object a press at a given point reaches. Each test boots its own harness,
 * takes the Game or Tab clip from the root and looks pieces up by name, with find following dotted
 * paths into nested clips. No test plays a battle, so the state is what the boot left, except
 * where a test moves a clip or hides pieces itself.
 */
#include "battle/battle_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/tab_bar.h"
#include "core/ui/display/text_field.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::RootHarness;

std::shared_ptr<Clip> gameOf(GameRoot& root) { return root.ui.rootMc->child<Clip>("Game"); }
std::shared_ptr<Clip> tabOf(GameRoot& root) { return root.ui.rootMc->child<Clip>("Tab"); }

// A child reached through a dotted path ("Gauge.Mask"), or none.
DisplayPtr find(const Clip& top, const std::string& path) {
  DisplayPtr at;
  const Container* in = &top;
  for (std::size_t from = 0; in;) {
    const std::size_t dot = path.find('.', from);
    // For "Gauge.Mask" the dot is at 5, so the first pass looks up "Gauge" and from becomes 6; the
    // second pass finds no dot and takes the rest, "Mask".
    at = in->getChildByName(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    // Returning before the cast below lets a path end in something that is no container, such as a
    // text field.
    if (!at || dot == std::string::npos) return at;
    in = dynamic_cast<const Container*>(at.get());
    from = dot + 1;
  }
  // Reached when a piece in the middle of the path exists but is no Container: the cast gives null
  // and ends the loop.
  return nullptr;
}

TEST(BattleScreen, HasEveryPieceTheBattleLooksUp) {
  RootHarness t{{.randoms = {0.5}}};
  auto game = gameOf(t.root());
  ASSERT_TRUE(game);
  const char* clips[] = {"Bg", "posEnemy", "posEnemy.Body", "enemyHit", "Gauge", "Gauge.Mask", "Gauge.Mask2",
                         "IconCoin", "New", "Warning", "BtnSetting", "BtnRetryBoss", "Drink", "Drink.Icon",
                         "Mahouzin", "BtnSiren", "Siren", "Siren.BtnRewind", "Siren.BtnClose", "Bunsin",
                         "Cyougiri", "Cyougiri2", "Bom"};
  for (const char* path : clips) EXPECT_TRUE(find(*game, path)) << path;
  const char* texts[] = {"enemyHp_txt", "enemyName_txt", "stage_txt", "enemyCount_txt", "coin_txt", "power_txt",
                         "Drink._txt", "Mahouzin._txt", "Siren.title_txt", "Siren.info_txt"};
  for (const char* path : texts) EXPECT_TRUE(as<TextField>(find(*game, path))) << path << " is no text field";
  for (const char* row : {"ItemMugen", "Item10000", "Item2500", "Item0", "Item1", "Item2", "Item3", "Item4"})
    for (const char* part : {"Chara", "_txt", "BtnOK", "BtnOK._txt", "BtnOK.IconCoin", "BtnOK.SirenTxt"})
      EXPECT_TRUE(find(*game, std::string("Siren.") + row + "." + part)) << row << "." << part;
  // The party probe finds exactly 33 slots, on 33 different places.
  for (int k = 1; k <= kPartySlots; ++k) {
    auto slot = game->getChildByName("pos" + std::to_string(k));
    // Stops the test on a missing slot, so the inner loop can dereference both this slot and the
    // earlier ones, which passed here in their own rounds.
    ASSERT_TRUE(slot) << k;
    for (int j = 1; j < k; ++j) {
      auto other = game->getChildByName("pos" + std::to_string(j));
      EXPECT_FALSE(other->x == slot->x && other->y == slot->y) << "pos" << j << " and pos" << k;
    }
  }
  EXPECT_FALSE(game->getChildByName("pos34"));
}

TEST(BattleScreen, RootPlacesTheBattleAtTheEnemyAndTheTabBarAlongTheBottom) {
  RootHarness t{{.randoms = {0.5}}};
  auto game = gameOf(t.root()), tab = tabOf(t.root());
  ASSERT_TRUE(game && tab);
  EXPECT_EQ(t.root().ui.rootMc->getChildAt(0), game);
  EXPECT_GT(t.root().ui.rootMc->getChildIndex(tab.get()), 0);
  EXPECT_EQ(game->x, Toolkit::W2);
  EXPECT_EQ(game->y, 480);
  // Measured in the root clip's coordinates, so the bar's own position and scale count towards the
  // edges.
  const Box bar = tab->boundsIn(t.root().ui.rootMc.get());
  EXPECT_NEAR(bar.bottom(), 960, 1);
  EXPECT_NEAR(bar.width, 640, 1);
  // The library makes fresh ones, as the root's.
  auto again = t.root().ui.library.make("Tab");
  EXPECT_NE(again, tab);
  EXPECT_TRUE(again->getChildByName("BtnRanking"));
  EXPECT_TRUE(t.root().ui.library.make("Game")->getChildByName("pos33"));
}

// Frames a game operation chooses, and the language frame each piece starts on.
TEST(BattleScreen, LanguageFramesStartOnTheRunsLanguage) {
  for (const char* language : {"ja-JP", "en-US"}) {
    RootHarness t{{.randoms = {0.5}, .deviceLanguage = language}};
    // The expected frame follows the root's own language flag, so this test shows that the pieces
    // agree with the root, not that the root read the device language correctly.
    const int lang = t.root()._isEnglish ? 2 : 1;
    auto game = gameOf(t.root()), tab = tabOf(t.root());
    auto retry = game->child<Clip>("BtnRetryBoss");
    EXPECT_EQ(retry->totalFrames(), 4) << "rematch and retire faces in both languages";
    EXPECT_EQ(retry->currentFrame(), lang) << language;
    auto warning = game->child<Clip>("Warning");
    ASSERT_GE(warning->totalFrames(), 2);
    for (int frame : {1, 2}) {
      warning->gotoAndStop(frame);
      // Looked up again after each frame change, because each frame of the warning may hold a
      // different Body.
      auto body = warning->child<Clip>("Body");
      ASSERT_TRUE(body) << "Warning frame " << frame;
      EXPECT_EQ(body->totalFrames(), 2);
      EXPECT_EQ(body->currentFrame(), lang) << language;
    }
    for (const char* label : {"Txt2", "Txt3", "Txt4", "TxtMulti"}) {
      auto clip = tab->child<Clip>(label);
      ASSERT_TRUE(clip) << label;
      ASSERT_EQ(clip->totalFrames(), 2) << label;
      EXPECT_EQ(clip->currentFrame(), lang) << label << " " << language;
      // Must come after the check of the starting frame, which this move overwrites.
      clip->gotoAndStop(1);
      const std::string ja = as<TextField>(clip->getChildAt(0))->text();
      clip->gotoAndStop(2);
      const std::string en = as<TextField>(clip->getChildAt(0))->text();
      EXPECT_NE(ja, en) << label;
      EXPECT_FALSE(ja.empty() || en.empty()) << label;
    }
    EXPECT_EQ(find(*game, "Siren.BtnRewind")->name, "BtnRewind");
    EXPECT_EQ(as<Clip>(find(*game, "Siren.BtnRewind"))->currentFrame(), lang);
  }
}

TEST(BattleScreen, TabBackgroundsShowChosenAndNotChosen) {
  RootHarness t{{.randoms = {0.5}}};
  auto tab = tabOf(t.root());
  for (const char* type : kTabTypes) {
    auto bg = tab->child<Clip>(std::string("Bg") + type);
    ASSERT_TRUE(bg) << type;
    EXPECT_EQ(bg->totalFrames(), 2) << type;
    EXPECT_EQ(bg->currentFrame(), std::string(type) == "Home" ? 1 : 2) << type;
  }
}

// Presses reach the right piece: the whole enemy area is the tap area once the start-up has
// hidden what waits, and every tab cell, label included, is its button.
TEST(BattleScreen, PressesReachTheEnemyTapAreaAndTheTabButtons) {
  RootHarness t{{.randoms = {0.5}}};
  auto game = gameOf(t.root()), tab = tabOf(t.root());
  for (const char* name : {"Bom", "New", "Warning", "Siren", "Bunsin", "Cyougiri2", "Cyougiri"})
    game->getChildByName(name)->visible = false;
  Stage& stage = *t.root().ui.stage;
  auto hit = game->getChildByName("enemyHit");
  // One unit inside a half-width of 170, so the corners tried run from 151 to 489 across and from
  // 311 to 649 down.
  const double h = 170 - 1;
  for (Point p : {Point{320, 480}, {320 - h, 480 - h}, {320 + h, 480 - h}, {320 - h, 480 + h}, {320 + h, 480 + h}})
    EXPECT_EQ(stage.targetAt(p), hit.get()) << p.x << ", " << p.y;
  for (const char* type : kTabTypes) {
    auto button = tab->getChildByName(std::string("Btn") + type);
    // The hit test takes stage coordinates, so the button's origin is converted first. The target
    // must be the button itself, so an icon or label that caught the press would fail here.
    const Point centre = button->localToGlobal({0, 0});
    for (double dy : {-40.0, 0.0, 36.0})  // the icon, the middle, the label
      EXPECT_EQ(stage.targetAt({centre.x, centre.y + dy}), button.get()) << type << " " << dy;
  }
}

}  // namespace
}  // namespace pikorin
