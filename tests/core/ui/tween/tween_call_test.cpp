#include "core/ui/tween/tween_call.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/ui/display/clip.h"
#include "core/ui/tween/tween_engine.h"
#include "core/ui/tween/tween_options.h"

namespace pikorin {
namespace {

// Runs `then` when the last copy of it is dropped.
template <class F>
std::shared_ptr<void> onLastDrop(F then) {
  return std::shared_ptr<void>(nullptr, [then](void*) { then(); });
}

TEST(TweenCall, CopiesRunTheSameCodeAndEachLetsGoOfItsOwnCaptures) {
  int runs = 0;
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = token;
  TweenCall owning([&runs, token] { ++runs; });
  token.reset();
  TweenCall copy = owning;
  owning();
  copy();
  EXPECT_EQ(runs, 2);

  owning = nullptr;
  EXPECT_FALSE(owning);
  EXPECT_FALSE(watch.expired()) << "the copy holds captures of its own";
  copy = TweenCall([&runs] { runs += 10; });
  EXPECT_TRUE(watch.expired());

  TweenCall moved = std::move(copy);
  EXPECT_FALSE(copy);
  moved();
  copy();  // empty: does nothing
  owning();
  EXPECT_EQ(runs, 12);
}

TEST(TweenCall, AnEmptyFunctionOrPointerMakesAnEmptyCall) {
  const std::function<void()> none;
  void (*noPointer)() = nullptr;
  EXPECT_FALSE(TweenCall(none));
  EXPECT_FALSE(TweenCall(noPointer));
  EXPECT_FALSE(TweenArg(none).holdsCall());
  EXPECT_TRUE(TweenCall(std::function<void()>([] {})));
}

TEST(TweenCall, WhatAnAssignmentDropsFindsTheNewCallInPlace) {
  TweenCall call;
  int newRuns = 0;
  auto dropped = onLastDrop([&call] { call(); });
  call = TweenCall([dropped] {});
  dropped.reset();
  call = TweenCall([&newRuns] { ++newRuns; });
  EXPECT_EQ(newRuns, 1);
}

int plainRuns = 0;

TEST(TweenCall, ALambdaWithoutCapturesIsACallNotAValue) {
  TweenEngine engine;
  engine.add(std::make_shared<Clip>(), {{"x", 1}, {"onComplete", [] { ++plainRuns; }}});
  EXPECT_EQ(plainRuns, 1);
}

// Dropping the calls of an ended tween may add a tween, which may take the ended one's handle:
// the new tween's calls must survive the rest of the drop.
TEST(TweenCall, ATweenAddedWhileAnEndedOnesCallsAreDroppedKeepsItsOwn) {
  TweenEngine engine;
  const auto first = std::make_shared<Clip>(), second = std::make_shared<Clip>();
  int secondUpdates = 0, secondEnds = 0;
  auto addSecond = onLastDrop([&] {
    engine.add(second, {{"x", 5}, {"time", 0.1}, {"onUpdate", [&secondUpdates] { ++secondUpdates; }}, {"onComplete", [&secondEnds] { ++secondEnds; }}});
  });
  const std::weak_ptr<void> watch = addSecond;
  engine.add(first, {{"x", 1}, {"time", 0.1}, {"onComplete", [addSecond] {}}, {"onUpdate", [] {}}});
  addSecond.reset();

  engine.advance(0.2);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(first->x, 1);
  ASSERT_EQ(engine.liveCount(), 1u);
  engine.advance(0.05);
  engine.advance(0.1);
  EXPECT_EQ(second->x, 5);
  EXPECT_EQ(secondUpdates, 2);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_EQ(engine.liveCount(), 0u);
}

// An end call is kept with its tween's handle, in storage that grows when tweens are added: a call
// that adds many tweens, and one whose captures do so when they are dropped, must not be left
// behind in the storage that grew.
TEST(TweenCall, EndCallsOutliveTheGrowthOfTheHandlesTheyAdd) {
  TweenEngine engine;
  const auto clip = std::make_shared<Clip>(), removed = std::make_shared<Clip>();
  std::vector<std::shared_ptr<Clip>> added;
  const auto addMany = [&] {
    for (int i = 0; i < 1000; ++i) engine.add(added.emplace_back(std::make_shared<Clip>()), {{"x", 1}, {"time", 0.1}});
  };
  // Captures small enough to be kept inline, in the grown storage itself.
  struct Seen {
    std::function<void()> addMany;
    int tag = 0;
  } seen{addMany};
  const int tag = 7;
  engine.add(clip, {{"x", 1}, {"time", 0.1}, {"onComplete", [s = &seen, tag] {
                      s->addMany();
                      s->tag = tag;  // read after the tweens were added
                    }}});
  auto dropAdds = onLastDrop(addMany);
  int removedEnds = 0;
  engine.add(removed, {{"x", 1}, {"time", 0.1}, {"onComplete", [&removedEnds, dropAdds] { ++removedEnds; }}});
  dropAdds.reset();

  engine.removeTweensOf(removed);
  ASSERT_EQ(engine.liveCount(), 1001u);
  engine.advance(0.2);
  EXPECT_EQ(seen.tag, 7);
  EXPECT_EQ(removedEnds, 0);
  ASSERT_EQ(engine.liveCount(), 1000u);
  engine.advance(0.2);
  EXPECT_EQ(engine.liveCount(), 0u);
  EXPECT_EQ(added.size(), 2000u);
  EXPECT_TRUE(std::all_of(added.begin(), added.end(), [](const auto& c) { return c->x == 1; }));
}

}  // namespace
}  // namespace pikorin
