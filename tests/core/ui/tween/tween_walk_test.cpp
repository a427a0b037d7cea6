// A step walks the tweens in the order they were added and closes the gaps of ended ones as it
// goes; tweens are found by handles that stay valid while their tweens move. These tests change
// the tweens from inside the calls of a step, where a wrong handle or a stale copy would show.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/tween/tween_engine.h"

namespace pikorin {
namespace {

class TweenWalk : public ::testing::Test {
 protected:
  // A tween of a record of its own that moves "v" from 0 to 100 over the time given, counting its
  // update calls and running the extra call (if any) on each.
  std::shared_ptr<Record> add(const std::string& name, double time, std::function<void()> also = {}) {
    auto r = std::make_shared<Record>();
    records[name] = r;
    engine.add(r, {{"v", 100}, {"time", time}, {"transition", "easeNone"}, {"onUpdate", [this, name, also] {
                     ++updates[name];
                     order.push_back(name);
                     if (also) also();
                   }}});
    return r;
  }
  double v(const std::string& name) { return records[name]->get("v").toNumber(); }

  TweenEngine engine;
  std::map<std::string, std::shared_ptr<Record>> records;
  std::map<std::string, int> updates;
  std::vector<std::string> order;
};

// "a" ends in the first step, so "b" and "c" move down over its gap; "d" then removes "b", which
// the walk has already passed and moved.
TEST_F(TweenWalk, ACallEndsATweenTheStepAlreadyMovedDown) {
  add("a", 0.1);
  add("b", 1);
  add("c", 1);
  bool removed = false;
  add("d", 1, [&] {
    if (!removed) engine.removeTweensOf(records["b"]);
    removed = true;
  });
  add("e", 1);
  engine.advance(0.1);
  EXPECT_EQ(engine.liveCount(), 3u);
  order.clear();
  engine.advance(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "e"}));
  EXPECT_EQ(updates["b"], 1);
  EXPECT_NEAR(v("b"), 10, 1e-9);  // left where it was removed
  EXPECT_NEAR(v("e"), 20, 1e-9);
  EXPECT_FALSE(engine.hasTweensOf(records["b"]));
  EXPECT_TRUE(engine.hasTweensOf(records["c"]));
}

// A thousand tweens started from one call grow the array while the step holds its place in it.
TEST_F(TweenWalk, ACallThatStartsAThousandTweens) {
  std::vector<std::shared_ptr<Clip>> clips;
  std::vector<int> started;
  add("before", 1);
  add("caller", 0.2, [&] {
    if (!clips.empty()) return;
    for (int i = 0; i < 1000; ++i) {
      clips.push_back(std::make_shared<Clip>());
      engine.add(clips.back(), {{"x", i}, {"time", 0.1}, {"onStart", [&started, i] { started.push_back(i); }}});
    }
  });
  add("after", 1);
  engine.advance(0.1);
  EXPECT_TRUE(started.empty());  // added during the step: they first move at the next
  EXPECT_NEAR(v("caller"), 50, 1e-9);
  EXPECT_NEAR(v("after"), 10, 1e-9);
  engine.advance(0.1);
  ASSERT_EQ(started.size(), 1000u);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(started[static_cast<std::size_t>(i)], i);  // in the order they were added
    EXPECT_EQ(clips[static_cast<std::size_t>(i)]->x, i);
  }
  EXPECT_EQ(v("caller"), 100);
  EXPECT_EQ(engine.liveCount(), 2u);
}

// A tween removed outside a step keeps its place until the next step (a later one holds the
// array's end); its handle may be given to a new tween of another target first.
TEST_F(TweenWalk, AHandleReusedAfterItsTargetDied) {
  std::weak_ptr<Clip> gone;
  int oldCalls = 0;
  {
    auto old = std::make_shared<Clip>();
    gone = old;
    engine.add(old, {{"x", 50}, {"time", 1}, {"onUpdate", [&] { ++oldCalls; }}, {"onComplete", [&] { ++oldCalls; }}});
    add("keeper", 1);
    engine.advance(0.1);
    engine.removeTweensOf(old);
  }
  EXPECT_TRUE(gone.expired());
  const std::size_t slots = engine.slotCount();
  auto next = std::make_shared<Clip>();
  engine.add(next, {{"x", 80}, {"time", 0.2}, {"transition", "easeNone"}});
  EXPECT_EQ(engine.slotCount(), slots);
  engine.advance(0.1);
  EXPECT_NEAR(next->x, 40, 1e-9);
  EXPECT_TRUE(engine.hasTweensOf(next));
  engine.advance(0.1);
  EXPECT_EQ(next->x, 80);
  EXPECT_EQ(oldCalls, 1);  // the one update before it was removed
  EXPECT_NEAR(v("keeper"), 30, 1e-9);
  EXPECT_EQ(engine.liveCount(), 1u);
}

// A paused tween moved down over ended tweens' gaps keeps the time it had left.
TEST_F(TweenWalk, APausedTweenMovedDownKeepsItsTime) {
  add("removed", 1);
  add("paused", 1);
  engine.advance(0.1);
  engine.pauseAll();
  engine.removeTweensOf(records["removed"]);
  add("later", 0.1);
  engine.advance(0.1);  // the paused one moves down over the removed one's place; "later" ends
  EXPECT_EQ(updates["later"], 1);
  engine.advance(0.3);
  EXPECT_NEAR(v("paused"), 10, 1e-9);
  engine.resumeAll();
  engine.advance(0.4);
  EXPECT_NEAR(v("paused"), 50, 1e-9);
}

// A call that steps the engine itself: every tween moves once more, none twice, also those the
// outer step has already moved down (their old places still hold copies).
TEST_F(TweenWalk, AStepFromInsideACallMovesEveryTweenOnce) {
  add("a", 0.1);
  add("b", 1);
  bool nested = false;
  add("c", 1, [&] {
    if (nested) return;
    nested = true;
    engine.advance(0.1);
  });
  add("d", 1);
  engine.advance(0.1);
  EXPECT_EQ(updates["a"], 1);
  EXPECT_EQ(updates["b"], 2);
  EXPECT_EQ(updates["c"], 2);
  EXPECT_EQ(updates["d"], 2);
  EXPECT_NEAR(v("b"), 20, 1e-9);
  EXPECT_NEAR(v("d"), 20, 1e-9);
  engine.advance(0.1);
  EXPECT_EQ(updates["b"], 3);
  EXPECT_NEAR(v("b"), 30, 1e-9);
}

// A call that adds a tween of a target whose older tween the step has moved down: the older one
// gives the property up.
TEST_F(TweenWalk, ATakeoverFromACallFindsAMovedTween) {
  add("a", 0.1);
  auto moved = add("moved", 1);
  bool added = false;
  add("caller", 1, [&] {
    if (added) return;
    added = true;
    engine.add(moved, {{"v", -100}, {"time", 0.2}, {"transition", "easeNone"}});
  });
  engine.advance(0.1);
  engine.advance(0.1);
  engine.advance(0.1);
  EXPECT_EQ(moved->get("v").toNumber(), -100);
  EXPECT_EQ(updates["moved"], 1);  // dropped with its calls when it lost its only property
  EXPECT_EQ(engine.liveCount(), 1u);
}

}  // namespace
}  // namespace pikorin
