/*
 * These tests run the toolkit's motion effects on a clip and sample it at chosen times: flashes,
 * sways, shakes, hops, scaling, floating texts, a halo and a ring gauge. Effects that move a clip
 * return it to a rest pose, either stored through InitMat or taken from the clip itself. Several
 * tests start one effect during another, where the later one must take over without leaving a
 * second tween behind. Floating texts, drawn through a capture function, and halos hand back a
 * dispose function that may be called twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/display/shape.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

// The members are built in the order written: harness, root, then a clip already on the tree. A
// sway needs its clip on the tree to go on past a pass.
class MotionEffects : public ::testing::Test {
 protected:
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  std::shared_ptr<Clip> clip = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
};

TEST_F(MotionEffects, InitMatStoresResetMatRestoresInitMat2DoesBoth) {
  clip->x = 10;
  clip->y = 20;
  clip->scaleX = 2;
  clip->rotation = 5;
  clip->alpha = 0.5;
  // Nothing is stored yet, so this call stores the pose. The flag it sets makes the second call
  // restore instead, even though the clip has been changed in between.
  root.ui.InitMat2(clip);
  EXPECT_TRUE(clip->pose.isInitMat);
  EXPECT_EQ(clip->pose.ds, 2);
  clip->x = clip->y = clip->rotation = 0;
  clip->scaleX = clip->alpha = 1;
  root.ui.InitMat2(clip);  // second time: restores what the first stored
  EXPECT_EQ(clip->x, 10);
  EXPECT_EQ(clip->scaleX, 2);
  EXPECT_EQ(clip->rotation, 5);
  EXPECT_EQ(clip->alpha, 0.5);

  auto fresh = std::make_shared<Clip>();
  fresh->x = 7;
  root.ui.ResetMat(fresh);  // nothing stored: untouched
  root.ui.ResetMat(nullptr);
  EXPECT_EQ(fresh->x, 7);
}

TEST_F(MotionEffects, FlashDuringAFlashRestartsFromTheNewBrightness) {
  root.ui.Flash(clip);
  f.run(0.1);
  EXPECT_GT(clip->brightness, 0);
  EXPECT_LT(clip->brightness, 2);
  // The new brightness applies at once. After 0.2 of the 0.3 s a straight return stands at about
  // -0.33, and the first flash, had it kept running, would have pulled it closer to 0.
  root.ui.Flash(clip, -1, 0.3);
  EXPECT_EQ(clip->brightness, -1);
  f.run(0.2);
  EXPECT_LT(clip->brightness, -0.3);  // the old return to 0 was taken over
  f.run(0.2);
  EXPECT_EQ(clip->brightness, 0);
}

TEST_F(MotionEffects, FlashColTintsAtOnceAndRemovesTheTintLater) {
  root.ui.FlashCol(clip, 0xFF0000, 0.09);
  EXPECT_EQ(clip->tint, 0xFF0000u);
  f.run(0.1);
  // The tint must be absent, which is not the same as a tint of colour 0.
  EXPECT_FALSE(clip->tint.has_value());
}

TEST_F(MotionEffects, RizumuPassesAlternateAndTheLastReturnsToTheDefault) {
  clip->rotation = 2;
  std::vector<double> ends;
  // The last argument counts the passes after the first. The first goes to 2 - 8 = -6 and the
  // second returns to the starting rotation, 2.
  root.ui.Rizumu(clip, 0.5, 8, 1);  // two passes: the minus side, then back
  f.run(0.5);
  ends.push_back(clip->rotation);
  f.run(0.5);
  ends.push_back(clip->rotation);
  EXPECT_NEAR(ends[0], -6, 1e-9);
  EXPECT_NEAR(ends[1], 2, 1e-9);
  EXPECT_FALSE(root.tweens.hasTweensOf(clip));

  auto single = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  single->rotation = 3;
  // With no further pass the only one is also the last, so it ends at the default. The squash is
  // seen in the middle of a pass, hence the sample at 0.25 of 0.5 s.
  root.ui.Rizumu(single, 0.5, 8, 0);  // one pass to the default rotation
  f.run(0.25);
  EXPECT_LT(single->scaleY, 1);  // squashed half way
  f.run(0.3);
  EXPECT_EQ(single->rotation, 3);
  EXPECT_EQ(single->scaleY, 1);
  EXPECT_FALSE(root.tweens.hasTweensOf(single));
}

TEST_F(MotionEffects, SwayTakenOverByEndRizumuNeverMakesItsEndCall) {
  // So many passes would outlast the test by far, so a clip without tweens at the end shows that
  // the sway was really stopped.
  root.ui.Rizumu(clip, 0.3, 6, 999999, 0.25);
  f.run(0.5);
  root.ui.EndRizumu(clip);
  f.run(0.4);
  EXPECT_EQ(clip->rotation, 0);
  EXPECT_EQ(clip->scaleY, 1);
  // Longer than three passes of 0.3 s, so a pass started by the old sway's end call would be seen
  // here.
  f.run(1);
  EXPECT_FALSE(root.tweens.hasTweensOf(clip));  // no further pass followed
}

TEST_F(MotionEffects, EndRizumuThenRizumuGivesOneSway) {
  f.frame();  // boots
  // The battle's endless tweens stand still from here, so what the count gains is the clip's.
  root.tweens.pauseAll();
  // Paused tweens still count as live, so the count is compared with this number and not with
  // zero.
  const std::size_t bootLeft = root.tweens.liveCount();
  root.ui.Rizumu(clip, 0.3, 6, 999999);
  f.run(0.1);
  root.ui.EndRizumu(clip);
  // Starts while the return begun by EndRizumu is still running. That return must be replaced, or
  // the count would rise by two.
  root.ui.Rizumu(clip, 0.3, 6, 999999);
  f.run(0.05);
  EXPECT_EQ(root.tweens.liveCount(), bootLeft + 1);
  f.run(2);
  EXPECT_EQ(root.tweens.liveCount(), bootLeft + 1);
}

TEST_F(MotionEffects, SwayOfAClipTakenOffTheTreeEndsAtThePassEnd) {
  root.ui.Rizumu(clip, 0.3, 6, 999999);
  f.run(0.1);
  // Removal does not stop the tween. The sway notices only when its pass ends at 0.3 s, so the
  // next run goes to 0.35 s, and the 0.4 s after it leaves time for the return.
  root.ui.RM(clip);
  f.run(0.25);  // the pass ends off the tree: EndRizumu takes over
  f.run(0.4);
  EXPECT_EQ(clip->rotation, 0);
  EXPECT_FALSE(root.tweens.hasTweensOf(clip));
}

TEST_F(MotionEffects, ShakeEndsAtTheStoredPosition) {
  clip->x = 100;
  clip->y = 200;
  root.ui.InitMat(clip);
  // The shake must end at the stored 100 and not at the 130 it started from.
  clip->x = 130;  // away from its rest when the shake starts
  root.ui.Shake(clip, 25, 0.8, "WH", 4);
  bool moved = false;
  // Each frame is sampled because the end position alone would not show that the clip had moved.
  for (int i = 0; i < 48; ++i) {
    f.frame();
    moved = moved || std::abs(clip->y - 200) > 5;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(clip->x, 100);
  EXPECT_EQ(clip->y, 200);
}

TEST_F(MotionEffects, TontonMakesTwoHopsThatBothRun) {
  clip->y = 300;
  root.ui.Tonton(clip);
  double top1 = 300, top2 = 300;
  for (int i = 0; i < 15; ++i) {
    f.frame();
    // Smaller y is higher on the screen, so the minimum is the top of the hop: 50 up in the first
    // 15 frames, 25 in the next.
    top1 = std::min(top1, clip->y);
  }
  // The clip touches its starting height between the hops, so the second one starts from there and
  // not from the air.
  EXPECT_EQ(clip->y, 300);
  for (int i = 0; i < 15; ++i) {
    f.frame();
    top2 = std::min(top2, clip->y);
  }
  EXPECT_NEAR(top1, 250, 2);
  EXPECT_NEAR(top2, 275, 2);
  EXPECT_EQ(clip->y, 300);
}

TEST_F(MotionEffects, PoyonGrowsToStoredScalesOrToTheGoal) {
  root.ui.Poyon(clip, 0.5, 1.2, 0.5);
  EXPECT_EQ(clip->scaleX, 0.5);
  f.run(0.6);
  EXPECT_EQ(clip->scaleX, 1.2);  // no stored defaults: the goal
  auto stored = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  stored->scaleX = stored->scaleY = 2;
  root.ui.InitMat(stored);
  // The second argument is the starting scale. With a stored pose the clip grows to the stored 2,
  // and no goal needs to be given.
  root.ui.Poyon(stored, 1.5);
  f.run(0.8);
  EXPECT_EQ(stored->scaleY, 2);
}

// A toolkit of its own on the root's tweens, given the renderer's capture, which records the
// shared text field each floating text is drawn from.
class FloatingText : public MotionEffects {
 protected:
  // Runs once the members below are built, and prepares the shared text field before a test asks
  // for a floating text.
  void SetUp() override { ui.initComTxt(); }
  // A new floating text goes on top, so the last child is the newest one.
  std::shared_ptr<Bitmap> lastBitmap() const { return as<Bitmap>(ui.rootMc->getChildAt(ui.rootMc->numChildren() - 1)); }
  std::vector<std::string> drawnTexts;
  const TextField* drawnField = nullptr;
  // Declared after the two members its capture writes to, so they exist before it and outlive it.
  Toolkit ui{{f.clock, root.tweens, f.random, root.save, root.sound, false,
              [this](const DisplayObject& src, BitmapData&, double, double) {
                // The cast is unchecked. It holds because these tests have nothing but the text
                // field drawn through this toolkit.
                drawnField = &static_cast<const TextField&>(src);
                drawnTexts.push_back(drawnField->text());
              }}};
};

TEST_F(FloatingText, RisesFadesInTheLastFifthAndGoes) {
  // The text rises 100 in 1 s, so it is at 350 half way. The fade begins at 0.8 s: alpha is still
  // full at 0.5 s, lower at 0.9 s, and the bitmap is gone by 1.05 s.
  ui.animeTxtY("<font size='20'>1234</font>", 320, 400, 0x330000, 1, -100, true, 2.5);
  auto bmp = lastBitmap();
  ASSERT_NE(bmp, nullptr);
  ASSERT_NE(drawnField, nullptr);
  EXPECT_EQ(bmp->x, 320 - drawnField->width() / 2);
  EXPECT_EQ(bmp->y, 400);
  EXPECT_TRUE(bmp->cacheAsBitmap);
  EXPECT_EQ(drawnField->glow->blurX, 2);  // a fraction of the edge is cut
  f.run(0.5);
  EXPECT_NEAR(bmp->y, 350, 1);
  EXPECT_GE(bmp->alpha, 1);
  f.run(0.4);
  EXPECT_LT(bmp->alpha, 1);
  f.run(0.15);
  EXPECT_EQ(bmp->parent(), nullptr);
  EXPECT_TRUE(bmp->data->disposed());
}

TEST_F(FloatingText, WithoutFadeStaysOpaqueAndDisposeIsSafeTwice) {
  auto dispose = ui.animeTxtY("x", 100, 100, 0x330000, 1, -180, false);
  auto bmp = lastBitmap();
  // Just short of the end at 1 s, where a fading text would be almost invisible. The bitmap is
  // still on the tree, so dispose has something to remove.
  f.run(0.95);
  EXPECT_EQ(bmp->alpha, 1);
  dispose();
  dispose();
  EXPECT_EQ(bmp->parent(), nullptr);
  EXPECT_FALSE(root.tweens.hasTweensOf(bmp));
}

TEST_F(FloatingText, TwoInOneFrameEachGetTheirOwnBitmapAndText) {
  ui.animeTxtY("first", 100, 100);
  auto a = lastBitmap();
  // The shared field now holds the second text. The first must keep its picture, which it can only
  // do with bitmap data of its own.
  ui.animeTxtY("second", 100, 100);
  auto b = lastBitmap();
  EXPECT_NE(a, b);
  EXPECT_NE(a->data, b->data);
  EXPECT_EQ(drawnTexts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MotionEffects, HaloTurnsItsLayersAndDisposesOnce) {
  // The effect builds its halo from the library by this name, so the test registers a small
  // stand-alone one: two layers, each with a ray of four frames as its first child.
  root.ui.library.add("MC_Gokou", [] {
    auto halo = std::make_shared<Clip>();
    for (const char* name : {"GokouL", "GokouR"}) {
      auto layer = std::make_shared<Clip>();
      layer->name = name;
      auto ray = std::make_shared<Clip>();
      ray->setTotalFrames(4);
      layer->addChild(ray);
      halo->addChild(layer);
    }
    return halo;
  });
  auto dispose = root.ui.showGokou(root.ui.rootMc, 320, 480, 3);
  auto halo = as<Clip>(root.ui.rootMc->getChildAt(root.ui.rootMc->numChildren() - 1));
  auto left = halo->child<Clip>("GokouL");
  auto right = halo->child<Clip>("GokouR");
  // The last argument of showGokou picks the frame of the rays.
  EXPECT_EQ(as<Clip>(left->getChildAt(0))->currentFrame(), 3);
  // Drawn as they are: a turning bitmap of a layer larger than the screen costs more and misses
  // its place.
  EXPECT_FALSE(left->cacheAsBitmap);
  f.run(1);
  // The layers turn against each other by 24 degrees in a second.
  EXPECT_NEAR(left->rotation, 24, 0.5);
  EXPECT_NEAR(right->rotation, -24, 0.5);
  dispose();
  dispose();
  EXPECT_EQ(halo->parent(), nullptr);
  EXPECT_FALSE(root.tweens.hasTweensOf(halo));
}

TEST_F(MotionEffects, RingGaugeFillsByTheClockNeverPasses360AndReusesItsBoard) {
  int timeouts = 0;
  root.ui.animeCircleGauge(clip, 1, [&] { ++timeouts; });
  auto board = clip->child<Shape>("board");
  ASSERT_NE(board, nullptr);
  // Half the time is half the ring, 180 degrees, still in the first colour.
  f.run(0.5);
  ASSERT_EQ(board->primitives().size(), 1u);
  EXPECT_EQ(board->primitives()[0].fill->color, 0xFFCC00u);
  f.run(0.6);
  EXPECT_EQ(timeouts, 1);
  // This refers into the board's own list, which the next gauge clears, so it must not be read
  // after that call.
  const auto& ring = board->primitives()[0];
  EXPECT_EQ(ring.fill->color, 0xFF0000u);
  ASSERT_EQ(ring.points.size(), 72u);
  // The last inner point sits just past 12 o'clock: at most 360.5 degrees round, never far past.
  const Point last = ring.points[35];
  // At 360.5 degrees and radius 100 the point lies about 0.87 to the right of the top.
  EXPECT_GT(last.x, 0);
  EXPECT_LT(last.x, 2);
  EXPECT_NEAR(last.y, -100, 0.1);

  root.ui.animeCircleGauge(clip, 10, nullptr);
  EXPECT_EQ(clip->child<Shape>("board"), board);
  EXPECT_EQ(clip->numChildren(), 1);
  EXPECT_TRUE(board->primitives().empty());  // cleared for the new gauge
}

TEST_F(MotionEffects, RingGaugePausedThenResumedShowsRealTimeButWaitsForItsEnd) {
  int timeouts = 0;
  root.ui.animeCircleGauge(clip, 10, [&] { ++timeouts; });
  auto board = clip->child<Shape>("board");
  f.run(1);
  // Stops the tween that ends the gauge, but not the clock that the ring is drawn by. After 9 of
  // 10 s the ring is at 324 degrees.
  root.tweens.pauseAll();
  f.run(8);
  root.tweens.resumeAll();
  f.frame();
  EXPECT_EQ(timeouts, 0);  // tween time: only about 1 s has passed
  EXPECT_EQ(board->primitives()[0].fill->color, 0xFF0000u);  // the clock says 9 s: past 270 degrees
}

}  // namespace
}  // namespace pikorin
