/*
 * The loader is an overlay with a time-out, an optional close callback and a text. The tests
 * follow the ways it can end: by time-out, by its button or Escape, by endLoader, or by a second
 * loader taking its place. In the cases checked here, an ending other than the time-out must also
 * cancel the time-out's callback. The time-out runs on tween time, so advancing the harness moves
 * it only while tweens are not paused.
 */
#include <gtest/gtest.h>

#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

class Loader : public ::testing::Test {
 protected:
  // One frame boots the game before a test opens its overlay.
  Loader() { f.frame(); }
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  int timeOuts = 0;
  int closes = 0;
};

TEST_F(Loader, TimesOutAfterWholeSecondsOfTweenTimeAndStaysNamedUntilTheNextEnd) {
  auto overlay = root.ui.dialogs.showLoader(2.9, [&] { ++timeOuts; }, {}, "Loading...");
  EXPECT_EQ(root.ui.dialogs._MC_Loader, overlay);
  EXPECT_EQ(overlay->parent(), root.ui.rootMc.get());
  EXPECT_EQ(overlay->child<TextField>("_txt")->text(), "Loading...");
  root.tweens.pauseAll();  // the time-out is tween time: it waits while tweens are paused
  f.run(3);
  EXPECT_EQ(timeOuts, 0);
  root.tweens.resumeAll();
  f.run(1.9);
  EXPECT_EQ(timeOuts, 0);
  f.run(0.2);  // 2 s: the fraction was dropped
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(overlay->parent(), nullptr);
  // The time-out takes the overlay off the screen but leaves the pointer set. Code that tests the
  // pointer must not read it as "still shown".
  EXPECT_EQ(root.ui.dialogs._MC_Loader, overlay);
  root.ui.dialogs.endLoader();
  EXPECT_EQ(root.ui.dialogs._MC_Loader, nullptr);
  root.ui.dialogs.endLoader();  // nothing shown: nothing happens
}

TEST_F(Loader, ZeroSecondsTimesOutBeforeShowLoaderReturns) {
  // The callback runs inside the call, so it cannot use the overlay that the call returns.
  auto overlay = root.ui.dialogs.showLoader(0, [&] { ++timeOuts; });
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(overlay->parent(), nullptr);
}

TEST_F(Loader, ASecondLoaderReplacesTheFirstWhoseTimeOutNeverRuns) {
  int firstTimeOuts = 0;
  auto first = root.ui.dialogs.showLoader(1, [&] { ++firstTimeOuts; });
  f.run(0.5);
  auto second = root.ui.dialogs.showLoader(8, [&] { ++timeOuts; });
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(root.ui.dialogs._MC_Loader, second);
  // By now 7.5 s have passed since the first loader started, far beyond its 1 s. The second ends
  // at 8 s, between 7 and 8.1.
  f.run(7);
  EXPECT_EQ(firstTimeOuts, 0);
  EXPECT_EQ(timeOuts, 0);
  f.run(1.1);
  EXPECT_EQ(timeOuts, 1);
}

TEST_F(Loader, TheCloseButtonEndsItRunsItsCallbackAndCancelsTheTimeOut) {
  auto overlay = root.ui.dialogs.showLoader(1, [&] { ++timeOuts; }, [&] { ++closes; });
  testing::tapOn(root, overlay->getChildByName("BtnClose"));
  f.run(0.2);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(root.ui.dialogs._MC_Loader, nullptr);
  EXPECT_EQ(overlay->parent(), nullptr);
  // Runs well past the 1 s time-out, so one that was not cancelled would show up in the count.
  f.run(2);
  EXPECT_EQ(timeOuts, 0);
}

TEST_F(Loader, EndLoaderCancelsTheTimeOut) {
  auto overlay = root.ui.dialogs.showLoader(1, [&] { ++timeOuts; });
  // Fetched before the end, so that the spinner's own tween can be checked once the overlay is
  // gone.
  auto spinner = overlay->getChildByName("Spinner");
  ASSERT_TRUE(spinner);
  root.ui.dialogs.endLoader();
  f.run(2);
  EXPECT_EQ(timeOuts, 0);
  // The battle's own tweens run on; nothing of the overlay does.
  EXPECT_FALSE(root.tweens.hasTweensOf(overlay));
  EXPECT_FALSE(root.tweens.hasTweensOf(spinner));
}

TEST_F(Loader, EscapeClosesTheOverlayWhenItCoversTheDialogs) {
  int ok = 0;
  root.ui.dialogs.showDialog1("m", [&] { ++ok; });
  // Opened after the dialog, so it lies on top and takes the keys first. Escape then acts like its
  // close button.
  root.ui.dialogs.showLoader(8, {}, [&] { ++closes; });
  root.ui.keyDown(Key::Enter);  // the dialog under the overlay is not answered
  root.ui.keyDown(Key::Escape);
  f.run(0.2);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ok, 0);
  root.ui.keyDown(Key::Enter);  // the overlay gone, the dialog answers
  f.run(0.2);
  EXPECT_EQ(ok, 1);
}

}  // namespace
}  // namespace pikorin
