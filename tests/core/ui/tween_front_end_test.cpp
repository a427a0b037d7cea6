/*
 * Drives the UI layer's tween calls on a stepped clock and checks what they leave behind: clip
 * properties, rewritten option records and logged callbacks. A test passes options to root.ui,
 * advances time with run (seconds) or frame (milliseconds), and compares the state at that moment.
 * Callbacks write to the fixture's log, which shows both whether they ran and in which order.
 * Several tests repeat a call with a second target or a reused record, to show that nothing left
 * over from the first use changes the outcome.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ui/tween/easing_names.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

class TweenFrontEnd : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the harness must stay above root, which refers
  // into it, and above clip, which is made through root.
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  std::shared_ptr<Clip> clip = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  std::vector<std::string> log;
};

// The options need a named variable because the call edits them. The s value covers both scales
// and sx overrides scaleX alone, which leaves 3 and 2. Delay 0.1 plus time 0.5 ends at 0.6 s,
// inside the 0.7 s that are run.
TEST_F(TweenFrontEnd, ShortKeysAreRewrittenInPlaceAndTheRecordGivesTheSameTweenAgain) {
  TweenOptions o{{"s", 2}, {"sx", 3}, {"r", 45}, {"t", 0.5}, {"d", 0.1}, {"a", 0.5}, {"br", 1},
                 {"tr", easeNone}, {"comp", [&] { log.push_back("end"); }}};
  root.ui.T(clip, o);
  for (const char* shortKey : {"s", "sx", "r", "t", "d", "a", "br", "tr", "comp"}) EXPECT_FALSE(o.has(shortKey)) << shortKey;
  EXPECT_EQ(o.find("scaleX")->value().toNumber(), 3);  // sx wins over s
  EXPECT_EQ(o.find("scaleY")->value().toNumber(), 2);
  EXPECT_EQ(o.find("transition")->value().toText(), "easeNone");
  f.run(0.7);
  EXPECT_EQ(clip->scaleX, 3);
  EXPECT_EQ(clip->rotation, 45);
  EXPECT_EQ(clip->alpha, 0.5);

  auto second = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.T(second, o);  // the rewritten record, once more
  f.run(0.7);
  EXPECT_EQ(second->scaleX, 3);
  EXPECT_EQ(second->scaleY, 2);
  EXPECT_EQ(second->brightness, 1);
  // One entry per clip: the callback survived its move to the long key and was not used up by the
  // first tween.
  EXPECT_EQ(log, (std::vector<std::string>{"end", "end"}));
}

// Halfway through a move from 0 to 100 the easing can be read off the position: linear gives 50,
// easeInQuad 0.5 * 0.5 = 25 percent, and easeOutQuad 1 - 0.25 = 75 percent.
TEST_F(TweenFrontEnd, TrNamesTheEasingAndAnEmptyOneIsLinear) {
  struct Case {
    const char* what;
    // nullopt leaves the key out altogether, which is not the same as a key holding undefined: the
    // first ends up at 75, the second at 50.
    std::optional<TweenArg> tr;
    double halfWay;
  };
  const Case cases[] = {
      {"empty name", TweenArg(""), 50},
      {"null", TweenArg(nullptr), 50},
      {"undefined", TweenArg(Value()), 50},
      {"a name", TweenArg(easeInQuad), 25},
      {"no tr", std::nullopt, 75},  // the default, easeOutQuad
  };
  std::vector<std::shared_ptr<Clip>> clips;
  for (const Case& c : cases) {
    TweenOptions o{{"x", 100}, {"t", 1}};
    if (c.tr) o.set("tr", *c.tr);
    clips.push_back(root.ui.AD(root.ui.rootMc, std::make_shared<Clip>()));
    root.ui.T(clips.back(), o);
  }
  f.frame(500);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(clips[i]->x, cases[i].halfWay, 1e-9) << cases[i].what;
}

// The long key holds 3 and the short one 7, so the number that remains tells which of them was
// kept.
TEST_F(TweenFrontEnd, ShortKeysWinOverTheirLongFormsAlreadyThere) {
  using namespace tween_key;
  const std::pair<const char*, std::string_view> keys[] = {
      {"br", brightness}, {"r", "rotation"}, {"sx", "scaleX"}, {"sy", "scaleY"}, {"t", time},
      {"d", delay},       {"a", "alpha"},    {"w", "width"},   {"h", "height"},  {"glc", glowColor}};
  for (const auto& [shortKey, longKey] : keys) {
    TweenOptions o{{std::string(longKey), 3}, {shortKey, 7}};
    root.ui.T(std::make_shared<Record>(), o);
    EXPECT_FALSE(o.has(shortKey)) << shortKey;
    // This has to be an ASSERT, since the next line dereferences what find returns for the same
    // key.
    ASSERT_TRUE(o.has(longKey)) << shortKey;
    EXPECT_EQ(o.find(longKey)->value().toNumber(), 7) << shortKey;
  }
}

// With callables under both names the short key's call replaces the long one and runs alone. With
// the number 1 the short key stays where it is and no long key appears.
TEST_F(TweenFrontEnd, CallKeysMoveToTheirLongFormsOnlyHoldingACall) {
  using namespace tween_key;
  const std::pair<const char*, std::string_view> keys[] = {{"st", onStart}, {"up", onUpdate}, {"comp", onComplete}};
  for (const auto& [shortKey, longKey] : keys) {
    std::vector<std::string> ran;
    TweenOptions o{{std::string(longKey), [&] { ran.push_back("long"); }}, {shortKey, [&] { ran.push_back("short"); }}};
    root.ui.T(std::make_shared<Record>(), o);  // no time: every call runs at once
    EXPECT_EQ(ran, std::vector<std::string>{"short"}) << shortKey;

    TweenOptions noCall{{shortKey, 1}};
    root.ui.T(std::make_shared<Record>(), noCall);
    EXPECT_TRUE(noCall.has(shortKey)) << shortKey;
    EXPECT_FALSE(noCall.has(longKey)) << shortKey;
  }
}

TEST_F(TweenFrontEnd, ACurvesScaleControlDrawsBothScales) {
  // Start and end are equal for both properties, so only the control point moves them. At the
  // middle a quadratic curve weighs start, control and end by 0.25, 0.5 and 0.25: scale 0.25 + 1.5
  // + 0.25 = 2, and y 0.5 * -100 = -50.
  root.ui.T(clip, {{"s", 1}, {"y", 0}, {"t", 1}, {"tr", easeNone}, {"be", Value::record({{"s", 3}, {"y", -100}})}});
  f.frame(500);
  EXPECT_NEAR(clip->scaleX, 2, 1e-9);  // half way along a quadratic curve from 1 towards 3 and back
  EXPECT_NEAR(clip->scaleY, 2, 1e-9);
  EXPECT_NEAR(clip->y, -50, 1e-9);
}

TEST_F(TweenFrontEnd, FlashRecordsBrightenAtOnceAndReturnLinearly) {
  for (int pass = 0; pass < 2; ++pass) {  // the second flash runs on the records rewritten by the first
    root.ui.Flash(clip);
    EXPECT_EQ(clip->brightness, 2) << pass;  // before Flash returned
    f.frame(10);  // the 0.01 s delay passes
    // The fall from 2 to 0 takes 0.16 s, so 80 ms is its middle and the next 80 ms its end.
    f.frame(80);
    EXPECT_NEAR(clip->brightness, 1, 1e-9) << pass;
    f.frame(80);
    EXPECT_EQ(clip->brightness, 0) << pass;
  }
}

TEST_F(TweenFrontEnd, OverlappingYTweensLeaveTheSecondInChargeFollowingOnesBothRun) {
  root.ui.T(clip, {{"y", 100}, {"t", 0.5}, {"d", 0.1}});
  // The first tween covers 0.1 to 0.6 s; a delay of 0.601 starts this one just after it, so the
  // two do not overlap.
  root.ui.T(clip, {{"y", 50}, {"t", 0.3}, {"d", 0.601}, {"st", [&] { log.push_back(std::to_string(int(clip->y))); }}});
  f.run(1);
  EXPECT_EQ(log, std::vector<std::string>{"100"});  // the second started where the first ended
  EXPECT_EQ(clip->y, 50);

  auto other = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.T(other, {{"y", 100}, {"t", 0.5}, {"d", 0.1}, {"comp", [&] { log.push_back("first end"); }}});
  // This one starts at 0.5 s, while the first still runs until 0.6 s, and takes y away from it.
  root.ui.T(other, {{"y", 50}, {"t", 0.3}, {"d", 0.5}});
  f.run(1);
  EXPECT_EQ(log.back(), "100");  // the first, left with no property, made no end call
  EXPECT_EQ(other->y, 50);
}

TEST_F(TweenFrontEnd, TrRemovesTheTargetAfterTheCallersEndCall) {
  // The callback logs whether the clip still has a parent, which fixes the order: first the
  // caller's end call, then the removal.
  root.ui.TR(clip, {{"a", 0}, {"t", 0.2}, {"comp", [&] { log.push_back(clip->parent() ? "on" : "off"); }}});
  f.run(0.3);
  EXPECT_EQ(log, std::vector<std::string>{"on"});
  EXPECT_EQ(clip->parent(), nullptr);

  // A plain record is accepted as the target too, and its end call still comes after the delay.
  auto rec = std::make_shared<Record>();
  root.ui.TR(rec, {{"d", 0.1}, {"comp", [&] { log.push_back("record"); }}});
  f.run(0.2);
  EXPECT_EQ(log.back(), "record");
}

// The target is hidden as soon as the call is made and appears when the 0.2 s delay is over. A
// start call from the caller replaces that step, so the second clip stays hidden unless the caller
// shows it.
TEST_F(TweenFrontEnd, TvShowsAtTheStartUnlessItsStartCallTakesOver) {
  root.ui.TV(clip, {{"d", 0.2}, {"x", 5}});
  EXPECT_FALSE(clip->visible);
  f.run(0.25);
  EXPECT_TRUE(clip->visible);

  auto other = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.TV(other, {{"d", 0.2}, {"st", [&] { log.push_back("start"); }}});
  f.run(0.25);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_FALSE(other->visible);
}

TEST_F(TweenFrontEnd, ItWithThreePassesRunsEachAfterEveryPass) {
  int passes = 0;
  root.ui.IT(clip, {{"t", 0.1}, {"st", [&] { ++passes; }}}, 3, [&] { log.push_back("each"); });
  f.run(1);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(log.size(), 3u);
  // A count of zero means no pass at all, so the callback is not called and the log keeps its
  // three entries.
  root.ui.IT(clip, {{"t", 0.1}}, 0, [&] { log.push_back("never"); });
  f.run(0.5);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenFrontEnd, ItWithTheDefaultCountRepeatsUntilRt) {
  int passes = 0;
  std::weak_ptr<int> alive;
  {
    // The block drops the local pointer at its end, leaving the start call's captured copy as the
    // owner. The weak pointer can therefore expire only once that callback is destroyed.
    auto token = std::make_shared<int>(0);
    alive = token;
    root.ui.IT(clip, {{"t", 0.1}, {"st", [&passes, token] { ++passes; }}});
  }
  f.run(2);
  // About twenty passes of 0.1 s fit into 2 s; the lower bound leaves slack for time lost between
  // frames.
  EXPECT_GE(passes, 15);
  root.ui.RT(clip);
  const int stopped = passes;
  f.run(1);
  EXPECT_EQ(passes, stopped);
  EXPECT_TRUE(alive.expired());  // the repeating record and its calls were freed
}

TEST_F(TweenFrontEnd, RtInsideAPassesStartCallEndsTheRepeats) {
  int passes = 0;
  root.ui.IT(clip, {{"x", 10}, {"d", 0.1}, {"st", [&] {
                      // Stopping from inside the second start call cancels that same pass as well,
                      // so its after-pass callback is missing and passes three to five do not
                      // begin.
                      if (++passes == 2) root.ui.RT(clip);
                    }}},
             5, [&] { log.push_back("each"); });
  f.run(1);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(log, std::vector<std::string>{"each"});  // only the first pass ended
  EXPECT_FALSE(root.tweens.hasTweensOf(clip));
}

// At 0.1 s the fade is half done and the other clip is still in its delay. Stopping there drops
// the pending end and start steps, so neither the removal nor the showing happens later.
TEST_F(TweenFrontEnd, RtBeforeTheEndKeepsTrsTargetAndTvsTargetHidden) {
  auto hidden = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.TR(clip, {{"a", 0}, {"t", 0.2}, {"comp", [&] { log.push_back("end"); }}});
  root.ui.TV(hidden, {{"d", 0.2}, {"x", 5}});
  f.run(0.1);
  root.ui.RT(clip);
  root.ui.RT(hidden);
  f.run(0.5);
  EXPECT_TRUE(log.empty());
  EXPECT_NE(clip->parent(), nullptr);
  EXPECT_FALSE(hidden->visible);
}

// The start call is due at 0.05 s and the end call at 0.1 s, hence the order in the log.
TEST_F(TweenFrontEnd, TrAndTvHonourTheLongFormsOfTheCallersCalls) {
  root.ui.TR(clip, {{"t", 0.1}, {"onComplete", [&] { log.push_back(clip->parent() ? "end on" : "end off"); }}});
  auto other = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.TV(other, {{"d", 0.05}, {"onStart", [&] { log.push_back("start"); }}});
  f.run(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end on"}));
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_FALSE(other->visible);  // the caller's start call takes the showing over
}

// No time is given and no frame is run, so the glow must be in place when the call returns. The gl
// value becomes the blur.
TEST_F(TweenFrontEnd, GlowFromGlAndGlcIsASolidOutlineAtOnce) {
  root.ui.T(clip, {{"gl", 3}, {"glc", 0x330000}, {"_Glow_quality", 2}});
  ASSERT_TRUE(clip->glow.has_value());
  EXPECT_EQ(clip->glow->color, 0x330000u);  // glc wins over the white of gl
  EXPECT_EQ(clip->glow->strength, 3333);
  EXPECT_EQ(clip->glow->blurY, 3);
  EXPECT_EQ(clip->glow->quality, 2);
}

TEST_F(TweenFrontEnd, TheOneShotTimerRunsWhileTweensArePaused) {
  root.tweens.pauseAll();
  root.ui.startTimer(180, [&] { log.push_back("button"); });
  const auto cancelled = root.ui.startTimer(100, [&] { log.push_back("cancelled"); });
  root.ui.stopTimer(cancelled);
  // At 170 ms the cancelled 100 ms timer would already have fired, so an empty log proves the
  // cancel; 10 ms more reach the 180 ms of the other.
  f.frame(170);
  EXPECT_TRUE(log.empty());
  f.frame(10);
  EXPECT_EQ(log, std::vector<std::string>{"button"});
}

}  // namespace
}  // namespace pikorin
