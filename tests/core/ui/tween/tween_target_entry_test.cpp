// Each target with tweens has one entry that holds it while any of its tweens lives; entries of
// targets whose tweens all ended are given to new targets once the lookup fills. These tests end
// tweens where a target could be let go too early, or an old target could be mistaken for the one
// that now has its entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/tween/tween_engine.h"

namespace pikorin {
namespace {

class TweenTargetEntry : public ::testing::Test {
 protected:
  TweenEngine engine;
};

// An old target whose tweens ended, and new ones that took its entry once the lookup filled: the
// old one must not act on their tweens, whichever way it asks.
TEST_F(TweenTargetEntry, ATargetWhoseTweensEndedDoesNotReachTheNextOwnerOfItsEntry) {
  struct Case {
    const char* name;
    void (*ask)(TweenEngine&, const std::shared_ptr<Clip>& old);
    double oldX;  // where the old target ends
  };
  const Case cases[] = {
      {"asks whether it has tweens", [](TweenEngine& e, const std::shared_ptr<Clip>& old) { EXPECT_FALSE(e.hasTweensOf(old)); }, 10},
      {"removes its tweens", [](TweenEngine& e, const std::shared_ptr<Clip>& old) { e.removeTweensOf(old); }, 10},
      {"takes the same property over", [](TweenEngine& e, const std::shared_ptr<Clip>& old) {
         e.add(old, {{"x", -5}, {"time", 0.2}});
       }, -5},
  };
  constexpr int kNewTargets = 40;  // far more than the lookup first has room for
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenEngine fresh;
    auto old = std::make_shared<Clip>();
    fresh.add(old, {{"x", 10}, {"time", 0.1}});
    fresh.advance(0.1);
    ASSERT_FALSE(fresh.hasTweensOf(old));
    std::vector<std::shared_ptr<Clip>> next;
    int ended = 0;
    for (int i = 0; i < kNewTargets; ++i) {
      next.push_back(std::make_shared<Clip>());
      fresh.add(next.back(), {{"x", 100}, {"time", 1}, {"transition", "easeNone"}, {"onComplete", [&] { ++ended; }}});
    }
    c.ask(fresh, old);
    for (int i = 0; i < 10; ++i) fresh.advance(0.1);
    for (const auto& n : next) EXPECT_EQ(n->x, 100);
    EXPECT_EQ(old->x, c.oldX);
    EXPECT_EQ(ended, kNewTargets);
  }
}

// The target stays held while any of its tweens lives, whichever of them ends first and however it
// ends, and is let go once none lives.
TEST_F(TweenTargetEntry, TheTargetIsHeldUntilItsLastTweenEnds) {
  struct Case {
    const char* name;
    double firstTime;  // the first tween ends by itself after this long...
    bool removeFirst;  // ...or is taken over at once, losing its only property
  };
  const Case cases[] = {
      {"the shorter one ends first", 0.1, false},
      {"the first one is taken over", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::weak_ptr<Clip> gone;
    {
      auto clip = std::make_shared<Clip>();
      gone = clip;
      engine.add(clip, {{"x", 10}, {"time", c.firstTime}});
      engine.add(clip, {{c.removeFirst ? "x" : "y", 20}, {"time", 0.3}});
    }
    engine.advance(0.15);
    EXPECT_FALSE(gone.expired());
    EXPECT_EQ(engine.liveCount(), 1u);
    engine.advance(0.15);
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(engine.liveCount(), 0u);
  }
}

// A tween's end call gives its target a new tween: the target, let go by no tween for a moment,
// must be held by the new one.
TEST_F(TweenTargetEntry, AnEndCallThatTweensItsTargetAgainKeepsItHeld) {
  std::weak_ptr<Clip> gone;
  {
    auto clip = std::make_shared<Clip>();
    gone = clip;
    engine.add(clip, {{"x", 10}, {"time", 0.1}, {"onComplete", [&] {
                        if (auto c = gone.lock()) engine.add(c, {{"x", 30}, {"time", 0.2}, {"transition", "easeNone"}});
                      }}});
  }
  engine.advance(0.1);
  ASSERT_FALSE(gone.expired());
  EXPECT_EQ(gone.lock()->x, 10);
  engine.advance(0.1);
  ASSERT_FALSE(gone.expired());
  EXPECT_NEAR(gone.lock()->x, 20, 1e-9);
  engine.advance(0.1);
  EXPECT_TRUE(gone.expired());
}

// A target that, as it is let go, starts tweens of many new targets: the entries grow while the
// engine is still putting the ended tween back.
TEST_F(TweenTargetEntry, ATargetWhoseReleaseStartsTweensOfManyOthers) {
  struct Starter {
    Starter(TweenEngine& e, std::vector<std::shared_ptr<Record>>& s) : engine(e), started(s) {}
    TweenEngine& engine;
    std::vector<std::shared_ptr<Record>>& started;
    ~Starter() {
      for (int i = 0; i < 500; ++i) {
        started.push_back(std::make_shared<Record>());
        engine.add(started.back(), {{"v", i}, {"time", 0.1}});
      }
    }
  };
  std::vector<std::shared_ptr<Record>> started;
  for (const bool removed : {false, true}) {
    SCOPED_TRACE(removed ? "removed" : "ended");
    started.clear();
    auto starter = std::make_shared<Starter>(engine, started);
    TweenTarget target(starter);
    engine.add(target, {{"time", 0.1}});
    starter.reset();
    if (removed) engine.removeTweensOf(target);
    target = {};
    engine.advance(0.1);
    engine.advance(0.1);
    ASSERT_EQ(started.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(started[static_cast<std::size_t>(i)]->get("v").toNumber(), i);
    EXPECT_EQ(engine.liveCount(), 0u);
  }
}

// Far more targets come and go than the lookup has room for, while a few keep their tweens: those
// stay found through every time the lookup is rebuilt.
TEST_F(TweenTargetEntry, LongLivedTargetsStayFoundWhileManyComeAndGo) {
  std::vector<std::shared_ptr<Record>> keepers(20);
  for (auto& k : keepers) {
    k = std::make_shared<Record>();
    engine.add(k, {{"v", 1}, {"time", 1e6}});
  }
  for (int round = 0; round < 100; ++round) {
    for (int i = 0; i < 200; ++i) engine.add(std::make_shared<Record>(), {{"v", 1}, {"time", 0.01}});
    engine.advance(0.01);
  }
  EXPECT_EQ(engine.liveCount(), keepers.size());
  for (std::size_t i = 0; i < keepers.size(); i += 2) engine.removeTweensOf(keepers[i]);
  for (std::size_t i = 0; i < keepers.size(); ++i) EXPECT_EQ(engine.hasTweensOf(keepers[i]), i % 2 == 1) << i;
  EXPECT_EQ(engine.liveCount(), keepers.size() / 2);
}

}  // namespace
}  // namespace pikorin
