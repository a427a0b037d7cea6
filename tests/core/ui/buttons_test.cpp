#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/root_harness.h"

namespace pikorin {
namespace {

// A 100 x 60 button at (100, 100) on a booted root, on hand-stepped clocks.
class Buttons : public ::testing::Test {
 protected:
  Buttons() {
    f.frame();  // boots: hooks installed, effects on
    button = root.ui.Rect(root.ui.rootMc, 0, 0, 100, 60);
    button->x = button->y = 100;
  }
  void press(Point p = {150, 130}) { root.ui.stage->pointerDown(p); }
  void release(Point p = {150, 130}) { root.ui.stage->pointerUp(p); }
  // Frames of exactly ms each until `ms` in all have passed.
  void step(double ms, double frameMs = 10) {
    for (double t = 0; t < ms - 1e-9; t += frameMs) f.frame(frameMs);
  }
  bool playing(const std::string& name) const {
    const auto names = root.sound._mixer.playingNames();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  std::shared_ptr<Clip> button;
  int actions = 0;
};

TEST_F(Buttons, ActsOnce180msAfterThePressWithInputOffMeanwhile) {
  root.ui.Btn(button, [&] { ++actions; });
  press();
  EXPECT_GT(button->brightness, 0) << "flashed";
  EXPECT_FALSE(button->mouseEnabled);
  EXPECT_TRUE(playing("SE_select"));
  release();
  press();  // a second press within 180 ms does nothing: the input is off
  release();
  step(170);
  EXPECT_EQ(actions, 0);
  step(10);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(button->mouseEnabled && button->mouseChildren && button->buttonMode);
  press();
  step(180);
  EXPECT_EQ(actions, 2);
}

TEST_F(Buttons, SoundChoiceAndSilence) {
  struct Case {
    bool isCancel;
    bool withOwnSound;
    bool isSndOn;
    const char* expected;  // none: nothing plays
  } cases[] = {
      {false, false, true, "SE_select"},
      {true, false, true, "SE_cancel"},
      {true, true, true, "SE_page"},
      {false, false, false, nullptr},
  };
  for (const auto& c : cases) {
    auto b = root.ui.Rect(root.ui.rootMc, 0, 0, 100, 60);
    b->x = b->y = 300;
    root.sound._mixer.stopAll();
    const Sound own = c.withOwnSound ? root.sound._sounds.get("SE_page") : nullptr;
    root.ui.Btn(b, [&] { ++actions; }, c.isCancel, own, false, c.isSndOn);
    root.ui.stage->pointerDown({350, 330});
    root.ui.stage->pointerUp({350, 330});
    if (c.expected)
      EXPECT_EQ(root.sound._mixer.playingNames(), std::vector<std::string>{c.expected});
    else
      EXPECT_TRUE(root.sound._mixer.playingNames().empty());
    step(180);
    root.ui.RM(b);
  }
  EXPECT_EQ(actions, 4);  // silent or not, every one acted
}

TEST_F(Buttons, ActsWhileTweensArePaused) {
  root.ui.Btn(button, [&] { ++actions; });
  root.tweens.pauseAll();
  press();
  step(180);
  EXPECT_EQ(actions, 1);
}

TEST_F(Buttons, InputThatWasOffBeforeThePressStaysOff) {
  // The press reaches the button through a child while its own input is off.
  auto child = root.ui.Rect(button, 0, 0, 100, 60);
  root.ui.Btn(button, [&] { ++actions; });
  button->mouseEnabled = false;
  press();
  step(180);
  EXPECT_EQ(actions, 1);
  EXPECT_FALSE(button->mouseEnabled);
}

TEST_F(Buttons, OnReleaseActsOnAReleaseOverItAndTheRemoverTakesThatHandler) {
  auto remove = root.ui.Btn(button, [&] { ++actions; }, false, nullptr, true);
  press({10, 10});  // the press began elsewhere
  EXPECT_TRUE(button->mouseEnabled);
  release();
  step(180);
  EXPECT_EQ(actions, 1);
  remove();
  press();
  release();
  step(200);
  EXPECT_EQ(actions, 1);
  // A missing clip: nothing set up, a remover that can be called and does nothing.
  const auto removeNone = root.ui.Btn(nullptr, [&] { ++actions; });
  ASSERT_TRUE(removeNone);
  removeNone();
  EXPECT_EQ(actions, 1);
}

TEST_F(Buttons, HoldRepeatsAfterTheHoldDelayUntilReleasedAndNeverResumes) {
  std::vector<double> repeats;
  int ends = 0;
  const double start = f.clock.sinceStartMs();
  root.ui.Btn(
      button, [&] { ++actions; }, false, nullptr, false, true, 0.1,
      [&] { repeats.push_back(f.clock.sinceStartMs() - start); }, [&] { ++ends; });
  press();
  step(650);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(repeats.empty());
  step(400);  // to 1.05 s: repeats near 0.7, 0.8, 0.9, 1.0
  ASSERT_EQ(repeats.size(), 4u);
  for (std::size_t i = 0; i < repeats.size(); ++i) EXPECT_NEAR(repeats[i], 700 + 100 * i, 25) << i;
  // Sliding off ends the repeat; coming back on within the same press does not restart it.
  root.ui.stage->pointerMove({500, 500});
  step(150);
  EXPECT_EQ(ends, 1);
  root.ui.stage->pointerMove({150, 130});
  step(500);
  EXPECT_EQ(repeats.size(), 4u);
  EXPECT_EQ(ends, 1);
}

TEST_F(Buttons, QuickTapOnAHoldButtonEndsTheRepeatAtTheHoldDelayWithoutRepeating) {
  int repeats = 0, ends = 0;
  root.ui.Btn(
      button, [&] { ++actions; }, false, nullptr, false, true, 0.1, [&] { ++repeats; }, [&] { ++ends; });
  press();
  release();
  step(1000);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(repeats, 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(Buttons, BtnChangeActsAtOnceWithoutFlashSoundOrInputOff) {
  root.sound._mixer.stopAll();
  root.ui.BtnChange(button, [&] { ++actions; });
  press();
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(button->brightness, 0);
  EXPECT_TRUE(button->mouseEnabled);
  EXPECT_TRUE(root.sound._mixer.playingNames().empty());
  press();
  EXPECT_EQ(actions, 2);
}

}  // namespace
}  // namespace pikorin
