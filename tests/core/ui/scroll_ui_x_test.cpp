/*
 * Drives the horizontal button strip of addScrollUIX on a booted root, one pointer move per frame.
 * build() makes one button per record, and the tap callback puts the record's id in taps. A held
 * pointer below height 700 drags the strip, a release lets it glide, and a tap is reported 0.18 s
 * later, so tests run frames before they read either result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ui/display/shape.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

constexpr double kRowY = 830;  // the buttons' middle on the screen, below the drag line at 700

// A list of 100-wide buttons (78 apart) in a holder at y 800, on a booted root.
class ScrollX : public ::testing::Test {
 protected:
  ScrollX() {
    f.frame();
    holder = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>(), 0.0, 800.0);
    useButtonWidth(100);
  }
  void useButtonWidth(double w) {
    root.ui.library.add("MC_charaBtn", [w] {
      auto c = std::make_shared<Clip>();
      auto s = std::make_shared<Shape>();
      s->beginFill(0x3366FF);
      s->drawRect(0, 0, w, 60);
      c->addChild(s);
      return c;
    });
  }
  // An empty startX leaves the place to the strip, which then starts at 0 here; the default of -28
  // leaves room to move both ways.
  std::shared_ptr<ScrollPanelX> build(int n, std::optional<double> startX = -28.0) {
    Value items = Value::list();
    for (int i = 0; i < n; ++i) items.asList().push_back(Value::record({{"id", i}}));
    return root.ui.addScrollUIX(
        items, [this](const Value& item) { taps.push_back(item.asRecord().get("id").toInt32()); }, "skillScrollXPos",
        holder, [](const Value&, const std::shared_ptr<Clip>&) {}, startX);
  }
  // Drags from x0 through the given x positions, one frame each, then releases.
  void drag(double x0, const std::vector<double>& xs, bool release = true) {
    root.ui.stage->pointerDown({x0, kRowY});
    for (double x : xs) {
      root.ui.stage->pointerMove({x, kRowY});
      f.frame();
    }
    if (release) root.ui.stage->pointerUp({xs.empty() ? x0 : xs.back(), kRowY});
  }
  std::shared_ptr<Clip> knob() { return holder->child<Clip>("ScrollKnobX"); }
  double knobWidth() { return knob()->width(); }

  // Declared before root, which is bound to the game root inside it; members are initialised in
  // this order.
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  std::shared_ptr<Clip> holder;
  std::vector<int> taps;
};

TEST_F(ScrollX, ButtonsOverlapAndOnlyThoseInViewAreShown) {
  auto panel = build(12);
  ASSERT_EQ(panel->_mcs.size(), 12u);
  EXPECT_EQ(panel->_mcs[1]->x, 78);
  EXPECT_EQ(panel->_mcs[3]->vars.get("o").asRecord().get("id").toInt32(), 3);
  EXPECT_EQ(panel->x, -28);
  f.frame();
  for (const auto& m : panel->_mcs) {
    const double x = panel->x + m->x;
    // Button 8 stands at -28 + 624 = 596 and is shown, button 9 at 674 is hidden; both limits
    // themselves count as out of view.
    EXPECT_EQ(m->visible, x > -180 && x < 600) << m->x;
  }
  EXPECT_FALSE(panel->_mcs.back()->visible);
}

TEST_F(ScrollX, DragFollowsThePointerThenGlidesWithTheReleaseSpeed) {
  // Nine steps of 78 plus a last button of 100 make 802, and the end clamp is 500 - 802 = -302.
  auto panel = build(10);  // 802 wide: clamps 0 and -302
  drag(400, {390, 380, 370});
  EXPECT_EQ(panel->x, -28 - 30);
  // Release speed -10 + -10 + -10 / 2 = -25; each frame keeps 0.7 of it: 2.33 times in all.
  f.frame();
  EXPECT_DOUBLE_EQ(panel->x, -58 - 17.5);
  f.run(2);
  // The sum 0.7 + 0.49 + ... is 0.7 / 0.3, so the glide adds about 58.3 and ends near -116.3,
  // inside the clamps.
  EXPECT_NEAR(panel->x, -58 - 25 * 0.7 / 0.3, 1e-6);
}

TEST_F(ScrollX, ClampsHoldAtBothEndsAndTheKnobSlidesExactlyAlongTheBar) {
  auto panel = build(10);
  drag(300, {400, 500, 600});
  f.run(1);
  EXPECT_EQ(panel->x, 0);
  EXPECT_NEAR(knob()->x, -56, 1e-9);
  drag(600, {300, 0, -300});
  f.run(1);
  EXPECT_EQ(panel->x, -302);
  EXPECT_NEAR(knob()->x + knobWidth(), -56 + 600, 1e-9);
  // The bar is 600 wide from -56, and the knob about 478.8, so its right end meets the bar's at
  // 544 when the strip is at -302.
  EXPECT_NEAR(knobWidth(), 600 * 640 / 802.0, 1e-9);
}

TEST_F(ScrollX, NarrowContentStaysAtTheStartWithAFullKnob) {
  for (int n : {3, 1}) {  // 256 wide, and one button exactly 500 wide
    SCOPED_TRACE(n);
    if (n == 1) useButtonWidth(500);
    // A fresh holder for each round, so that knob() finds this round's knob and not the one
    // before.
    holder = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>(), 0.0, 800.0);
    auto panel = build(n);
    drag(300, {250, 200});
    f.run(1);
    EXPECT_EQ(panel->x, 0);
    EXPECT_NEAR(knobWidth(), 600, 1e-9);
    EXPECT_NEAR(knob()->x, -56, 1e-9);
    // Content of exactly 500 has a scroll range of 0, so a knob place taken as a share of that
    // range would be 0 / 0.
    EXPECT_FALSE(std::isnan(knob()->x));
  }
}

TEST_F(ScrollX, ATapIsAReleaseAfterAtMostTwelvePointsOfTravel) {
  struct Case {
    std::vector<double> moves;
    bool taps;
  } cases[] = {
      {{}, true},
      {{106, 100}, true},   // 6 + 6
      {{106, 99}, false},   // 6 + 7
      {{112}, true},
      {{113}, false},
  };
  auto panel = build(10, std::nullopt);  // at 0: button 1 spans 78 to 178 on the screen
  for (const auto& c : cases) {
    taps.clear();
    // Puts button 1 back under the press at 100, since the drag and glide of the case before may
    // have moved the strip.
    panel->x = 0;
    drag(100, c.moves);
    f.run(0.1);
    EXPECT_TRUE(taps.empty()) << "the tap comes 0.18 s later";
    f.run(0.15);
    EXPECT_EQ(taps == std::vector<int>{1}, c.taps) << c.moves.size();
    f.run(1);  // let any glide die down
  }
}

TEST_F(ScrollX, NothingIsTappedBeforeTheListHasSeenAPress) {
  build(10, std::nullopt);
  // A release with no press has no travel, so the limit of twelve alone would let it pass as a tap
  // on button 1.
  root.ui.stage->pointerUp({100, kRowY});
  f.run(0.3);
  EXPECT_TRUE(taps.empty());
}

TEST_F(ScrollX, APressAboveTheLineDoesNotStopAGlideButMovingBelowItJumps) {
  auto panel = build(10);
  drag(400, {390, 380, 370});
  f.frame();
  const double gliding = panel->x;
  root.ui.stage->pointerDown({400, 500});  // on the enemy, above the bar
  f.frame();
  EXPECT_LT(panel->x, gliding) << "the glide goes on under a press above 700";
  f.run(0.2);
  // Crossing the line turns the held press into a drag measured from its start: 380 - 400 = -20
  // from where the strip was then, and what it glided since is dropped.
  root.ui.stage->pointerMove({380, 850});
  f.frame();
  EXPECT_DOUBLE_EQ(panel->x, gliding - 20) << "where the press found it, plus the travel since";
  root.ui.stage->pointerUp({380, 850});
}

TEST_F(ScrollX, AGlideWaitsWhileAVerticalListIsOpenAndGoesOnWithItsSpeed) {
  auto panel = build(10);
  drag(400, {390, 380, 370});
  // Any function set here marks a vertical list as open, so an empty one is enough to pause the
  // glide.
  root.ui._disposeScroll = [] {};
  f.run(0.5);
  EXPECT_EQ(panel->x, -58);
  root.ui._disposeScroll = nullptr;
  f.frame();
  EXPECT_DOUBLE_EQ(panel->x, -58 - 17.5);
}

}  // namespace
}  // namespace pikorin
