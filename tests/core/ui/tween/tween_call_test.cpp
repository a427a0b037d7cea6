#include "core/ui/tween/tween_call.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

}  // namespace
}  // namespace pikorin
