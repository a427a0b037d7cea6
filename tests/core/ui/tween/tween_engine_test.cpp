/*
 * Drives a tween engine by hand, without a real clock: a test adds tweens to clips or records,
 * moves time on with advance, then reads the targets' values and a log written by the tweens'
 * callbacks. Adding can already have effects, since a tween without delay or duration is applied
 * at once and a new tween can take properties from an older one of the same target. The later
 * tests change the engine from inside its callbacks and check how long targets and slots are held.
 */
#include "core/ui/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/display/clip.h"

namespace pikorin {
namespace {

class TweenEngineTest : public ::testing::Test {
 protected:
  // Ten additions of 0.1 come to slightly less than 1 in floating point, so tests that wait for a
  // call due at 1 s run eleven steps or more.
  void frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) engine.advance(dt);
  }
  TweenEngine engine;
  std::shared_ptr<Clip> clip = std::make_shared<Clip>();
  std::vector<std::string> log;
};

TEST_F(TweenEngineTest, ZeroLengthTweenAppliesWithItsCallsBeforeAddReturns) {
  // With neither time nor delay the tween has zero length, so no advance is needed and nothing
  // stays live afterwards.
  engine.add(clip, {{"x", 40}, {"onStart", [&] { log.push_back("start"); }}, {"onComplete", [&] { log.push_back("end"); }}});
  EXPECT_EQ(clip->x, 40);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end"}));
  EXPECT_EQ(engine.liveCount(), 0u);
}

TEST_F(TweenEngineTest, StartValuesAreTakenWhenTheDelayHasPassed) {
  engine.add(clip, {{"scaleX", 1}, {"time", 1}, {"transition", "easeNone"}});
  clip->scaleX = 0.5;  // set after the tween was added, before its first step
  engine.advance(0.5);
  // Half way from the late value 0.5 to 1 is 0.75, so the start was read at the first step and not
  // in add.
  EXPECT_NEAR(clip->scaleX, 0.75, 1e-9);
  engine.advance(0.5);
  EXPECT_EQ(clip->scaleX, 1);
}

TEST_F(TweenEngineTest, DefaultEasingIsEaseOutQuadAndNullTransitionIsLinear) {
  auto other = std::make_shared<Clip>();
  engine.add(clip, {{"x", 100}, {"time", 1}});
  engine.add(other, {{"x", 100}, {"time", 1}, {"transition", nullptr}});
  engine.advance(0.5);
  // Ease-out quad at half time gives 1 - (1 - 0.5)² = 0.75 of the way; linear gives 0.5.
  EXPECT_NEAR(clip->x, 75, 1e-9);
  EXPECT_NEAR(other->x, 50, 1e-9);
}

TEST_F(TweenEngineTest, OverlappingTweenTakesOverSharedPropertiesOnly) {
  engine.add(clip, {{"y", 100}, {"x", 50}, {"time", 1}, {"transition", "easeNone"},
                    {"onComplete", [&] { log.push_back("first"); }}});
  engine.advance(0.5);
  // At 0.5 s both properties are half way. This tween takes y from 50 back to 0, while the older
  // one keeps x and therefore still reaches its end call.
  engine.add(clip, {{"y", 0}, {"time", 1}, {"transition", "easeNone"}});
  frames(10);
  EXPECT_EQ(clip->y, 0);   // the second owns y
  EXPECT_EQ(clip->x, 50);  // the first kept x and finished
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(TweenEngineTest, TweenLeftWithoutPropertiesIsDroppedWithItsCalls) {
  engine.add(clip, {{"rotation", 8}, {"time", 1}, {"onComplete", [&] { log.push_back("sway end"); }}});
  engine.advance(0.2);
  // Rotation was the older tween's sole property, so losing it drops the tween. The 2 s that
  // follow run well past its 1 s end, which shows that its end call is gone too.
  engine.add(clip, {{"rotation", 0}, {"time", 0.3}});
  frames(20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clip->rotation, 0);
}

TEST_F(TweenEngineTest, FollowingTweensOfOnePropertyRunInTurn) {
  std::vector<double> startsAt;
  engine.add(clip, {{"y", 100}, {"time", 0.25}, {"transition", "easeNone"}});
  // The delay of 0.251 lies just past the first tween's 0.25 s, so the two do not overlap and
  // neither is dropped. In steps of 0.05 the first ends at the fifth and the second starts at the
  // sixth, where its start call still reads 100.
  engine.add(clip, {{"y", 40}, {"delay", 0.251}, {"time", 0.2}, {"transition", "easeNone"},
                    {"onStart", [&] { startsAt.push_back(clip->y); }}});
  frames(10, 0.05);
  ASSERT_EQ(startsAt.size(), 1u);
  EXPECT_EQ(startsAt[0], 100);  // the second starts where the first ended
  EXPECT_EQ(clip->y, 40);
}

TEST_F(TweenEngineTest, TweensWithoutPropertiesAreNeverTakenOver) {
  engine.add(clip, {{"time", 1}, {"onComplete", [&] { log.push_back("job"); }}});
  // The tween above has no property to lose, so a new tween of the same target leaves it and its
  // end call alone.
  engine.add(clip, {{"x", 5}, {"time", 1}});
  frames(11);
  EXPECT_EQ(log, std::vector<std::string>{"job"});
}

TEST_F(TweenEngineTest, CurvesBendTowardsTheirControlValues) {
  auto hop = std::make_shared<Clip>();
  engine.add(hop, {{"y", 0}, {"time", 1}, {"transition", "easeNone"}, {"_bezier", Value::record({{"y", -100}})}});
  engine.advance(0.5);
  // Start and end are both 0, so at half time just the control term is left: 2 · 0.5 · 0.5 · -100
  // = -50.
  EXPECT_NEAR(hop->y, -50, 1e-9);  // a quadratic curve peaks half way to its control value
  // A list: drawn towards each control value in turn, ending at the end value.
  engine.add(clip, {{"x", 0}, {"time", 1}, {"transition", "easeNone"},
                    {"_bezier", Value::list({Value::record({{"x", -30}}), Value::record({{"x", 30}})})}});
  engine.advance(0.25);
  // The bounds here and at three quarters check which way the path bends and a minimum distance,
  // not an exact curve.
  EXPECT_LT(clip->x, -5);
  engine.advance(0.5);
  EXPECT_GT(clip->x, 5);
  engine.advance(0.25);
  EXPECT_EQ(clip->x, 0);
}

TEST_F(TweenEngineTest, PlainRecordFieldsAreTweened) {
  auto countdown = std::make_shared<Record>(Record{{"sec", 10}});
  engine.add(countdown, {{"sec", 0}, {"count", 4}, {"time", 1}, {"transition", "easeNone"}});
  engine.advance(0.5);
  EXPECT_NEAR(countdown->get("sec").toNumber(), 5, 1e-9);
  EXPECT_NEAR(countdown->get("count").toNumber(), 2, 1e-9);  // an absent field starts from 0
}

TEST_F(TweenEngineTest, PauseFreezesOnlyTheTweensThatExist) {
  auto later = std::make_shared<Clip>();
  engine.add(clip, {{"x", 100}, {"time", 1}, {"transition", "easeNone"}});
  engine.pauseAll();
  // Pausing is not a mode of the engine: this tween is added after pauseAll and runs, while the
  // earlier one stands still.
  engine.add(later, {{"x", 100}, {"time", 1}, {"transition", "easeNone"}});
  engine.advance(0.5);
  EXPECT_EQ(clip->x, 0);
  EXPECT_NEAR(later->x, 50, 1e-9);
  engine.resumeAll();
  engine.advance(0.5);
  EXPECT_NEAR(clip->x, 50, 1e-9);  // it kept its remaining time
}

TEST_F(TweenEngineTest, TimeScaleSpeedsDelaysToo) {
  engine.setTimeScale(10);
  engine.add(clip, {{"delay", 2}, {"onStart", [&] { log.push_back("start"); }}});
  // Scaled by 10 this is 1.9 s of the 2 s delay; the next step brings it to 2.1 s.
  engine.advance(0.19);
  EXPECT_TRUE(log.empty());
  engine.advance(0.02);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(TweenEngineTest, RemoveInsideTheStartCallEndsThatTween) {
  engine.add(clip, {{"x", 10}, {"delay", 0.1}, {"time", 1},
                    {"onStart", [&] { engine.removeTweensOf(clip); }},
                    {"onUpdate", [&] { log.push_back("update"); }},
                    {"onComplete", [&] { log.push_back("end"); }}});
  frames(20);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clip->x, 0);
  EXPECT_FALSE(engine.hasTweensOf(clip));
}

TEST_F(TweenEngineTest, RemoveDropsEveryTweenOfTheTargetOnly) {
  auto other = std::make_shared<Record>();
  // This tween has a delay but no properties, so removal has to go by target and not by property.
  engine.add(clip, {{"delay", 1}, {"onComplete", [&] { log.push_back("clip a"); }}});
  engine.add(clip, {{"x", 3}, {"time", 1}, {"onComplete", [&] { log.push_back("clip b"); }}});
  engine.add(other, {{"delay", 1}, {"onComplete", [&] { log.push_back("record"); }}});
  engine.removeTweensOf(clip);
  frames(11);
  EXPECT_EQ(log, std::vector<std::string>{"record"});
}

TEST_F(TweenEngineTest, SameFrameCallsRunInCreationOrder) {
  // The name is captured by value because the loop variable is gone by the time the calls run.
  for (const char* name : {"a", "b", "c"})
    engine.add(std::make_shared<Record>(), {{"delay", 0.5}, {"onComplete", [&, name] { log.push_back(name); }}});
  frames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TweenEngineTest, CallsMayChangeTheListWhileItIsWalked) {
  auto self = std::make_shared<Record>();
  auto neighbour = std::make_shared<Record>();
  int selfUpdates = 0, neighbourUpdates = 0, addedUpdates = 0;
  engine.add(self, {{"time", 1}, {"onUpdate", [&] {
                      ++selfUpdates;
                      // The callback goes on using its captures after this removal, so the engine
                      // must keep the running call alive until it returns.
                      engine.removeTweensOf(self);        // removes itself
                      engine.removeTweensOf(neighbour);   // and the tween after it
                      engine.add(clip, {{"time", 1}, {"onUpdate", [&] { ++addedUpdates; }}});
                    }}});
  engine.add(neighbour, {{"time", 1}, {"onUpdate", [&] { ++neighbourUpdates; }}});
  engine.advance(0.1);
  EXPECT_EQ(selfUpdates, 1);
  // The neighbour was due later in the same step, so a removal must take effect within the walk
  // and not just from the next step.
  EXPECT_EQ(neighbourUpdates, 0);
  EXPECT_EQ(addedUpdates, 0);  // added during the walk: first moves at the next step
  engine.advance(0.1);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_EQ(addedUpdates, 1);
}

TEST_F(TweenEngineTest, TweensKeepRunningOffTheTreeAndSlotsAreReused) {
  std::weak_ptr<Clip> gone;
  {
    auto temp = std::make_shared<Clip>();
    gone = temp;
    engine.add(temp, {{"x", 10}, {"time", 0.2}});
  }
  ASSERT_FALSE(gone.expired());  // held by its tween
  frames(3);
  EXPECT_TRUE(gone.expired());   // released when the tween ended
  // Counted after the first tween has ended, so its slot is free. Each tween below ends before the
  // next is added, and one that failed to reuse the slot would raise the count.
  const std::size_t slots = engine.slotCount();
  for (int i = 0; i < 50; ++i) {
    engine.add(std::make_shared<Record>(), {{"time", 0.05}});
    engine.advance(0.1);
  }
  EXPECT_EQ(engine.slotCount(), slots);
}

TEST_F(TweenEngineTest, TintAndGlowApplyAtTheStart) {
  engine.add(clip, {{"delay", 0.1}, {"_color", 0xFF0000}, {"_Glow_blurX", 3}, {"_Glow_strength", 3333}});
  EXPECT_FALSE(clip->tint.has_value());
  engine.advance(0.1);
  EXPECT_EQ(clip->tint, 0xFF0000u);
  ASSERT_TRUE(clip->glow.has_value());
  EXPECT_EQ(clip->glow->blurX, 3);
  // Null clears the tint, leaving it without a value instead of setting colour 0, and without a
  // delay this happens inside add.
  engine.add(clip, {{"_color", nullptr}});
  EXPECT_FALSE(clip->tint.has_value());
}

}  // namespace
}  // namespace pikorin
