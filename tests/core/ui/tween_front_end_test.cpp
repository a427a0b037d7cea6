#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/tween/easing_names.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

class TweenFrontEnd : public ::testing::Test {
 protected:
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  std::shared_ptr<Clip> clip = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  std::vector<std::string> log;
};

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
  EXPECT_EQ(log, (std::vector<std::string>{"end", "end"}));
}

TEST_F(TweenFrontEnd, EmptyEasingIsLinearAndNoEasingIsEaseOutQuad) {
  auto other = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.T(clip, {{"x", 100}, {"t", 1}, {"tr", ""}});
  root.ui.T(other, {{"x", 100}, {"t", 1}});
  f.frame(500);
  EXPECT_NEAR(clip->x, 50, 1e-9);
  EXPECT_NEAR(other->x, 75, 1e-9);
}

TEST_F(TweenFrontEnd, FlashRecordsBrightenAtOnceAndReturnLinearly) {
  for (int pass = 0; pass < 2; ++pass) {  // the second flash runs on the records rewritten by the first
    root.ui.Flash(clip);
    EXPECT_EQ(clip->brightness, 2) << pass;  // before Flash returned
    f.frame(10);  // the 0.01 s delay passes
    f.frame(80);
    EXPECT_NEAR(clip->brightness, 1, 1e-9) << pass;
    f.frame(80);
    EXPECT_EQ(clip->brightness, 0) << pass;
  }
}

TEST_F(TweenFrontEnd, OverlappingYTweensLeaveTheSecondInChargeFollowingOnesBothRun) {
  root.ui.T(clip, {{"y", 100}, {"t", 0.5}, {"d", 0.1}});
  root.ui.T(clip, {{"y", 50}, {"t", 0.3}, {"d", 0.601}, {"st", [&] { log.push_back(std::to_string(int(clip->y))); }}});
  f.run(1);
  EXPECT_EQ(log, std::vector<std::string>{"100"});  // the second started where the first ended
  EXPECT_EQ(clip->y, 50);

  auto other = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.T(other, {{"y", 100}, {"t", 0.5}, {"d", 0.1}, {"comp", [&] { log.push_back("first end"); }}});
  root.ui.T(other, {{"y", 50}, {"t", 0.3}, {"d", 0.5}});
  f.run(1);
  EXPECT_EQ(log.back(), "100");  // the first, left with no property, made no end call
  EXPECT_EQ(other->y, 50);
}

TEST_F(TweenFrontEnd, TrRemovesTheTargetAfterTheCallersEndCall) {
  root.ui.TR(clip, {{"a", 0}, {"t", 0.2}, {"comp", [&] { log.push_back(clip->parent() ? "on" : "off"); }}});
  f.run(0.3);
  EXPECT_EQ(log, std::vector<std::string>{"on"});
  EXPECT_EQ(clip->parent(), nullptr);

  auto rec = std::make_shared<Record>();
  root.ui.TR(rec, {{"d", 0.1}, {"comp", [&] { log.push_back("record"); }}});
  f.run(0.2);
  EXPECT_EQ(log.back(), "record");
}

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
  root.ui.IT(clip, {{"t", 0.1}}, 0, [&] { log.push_back("never"); });
  f.run(0.5);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TweenFrontEnd, ItWithTheDefaultCountRepeatsUntilRt) {
  int passes = 0;
  std::weak_ptr<int> alive;
  {
    auto token = std::make_shared<int>(0);
    alive = token;
    root.ui.IT(clip, {{"t", 0.1}, {"st", [&passes, token] { ++passes; }}});
  }
  f.run(2);
  EXPECT_GE(passes, 15);
  root.ui.RT(clip);
  const int stopped = passes;
  f.run(1);
  EXPECT_EQ(passes, stopped);
  EXPECT_TRUE(alive.expired());  // the repeating record and its calls were freed
}

TEST_F(TweenFrontEnd, RtInsideAStartCallEndsTheTweenMakingTheCall) {
  root.ui.T(clip, {{"x", 50}, {"d", 0.1}, {"t", 0.2}, {"st", [&] { root.ui.RT(clip); }},
                {"comp", [&] { log.push_back("end"); }}});
  f.run(0.5);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clip->x, 0);
}

TEST_F(TweenFrontEnd, PauseHoldsBackOnlyExistingTweensAndRtCancelsDelayedCalls) {
  auto ranking = std::make_shared<Record>();
  root.ui.T(clip, {{"d", 0.5}, {"comp", [&] { log.push_back("old"); }}});
  root.tweens.pauseAll();
  root.ui.T(ranking, {{"d", 2}, {"comp", [&] { log.push_back("ranking"); }}});
  root.ui.T(std::make_shared<Record>(), {{"d", 1}, {"comp", [&] { log.push_back("room"); }}});
  f.run(1.1);
  EXPECT_EQ(log, std::vector<std::string>{"room"});
  root.ui.RT(ranking);
  root.tweens.resumeAll();
  f.run(3);
  EXPECT_EQ(log, (std::vector<std::string>{"room", "old"}));
}

TEST_F(TweenFrontEnd, TimeScaleTenSpeedsDelays) {
  root.tweens.setTimeScale(10);
  root.ui.T(std::make_shared<Record>(), {{"d", 3}, {"comp", [&] { log.push_back("done"); }}});
  f.run(0.25);
  EXPECT_TRUE(log.empty());
  f.run(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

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
  f.frame(170);
  EXPECT_TRUE(log.empty());
  f.frame(10);
  EXPECT_EQ(log, std::vector<std::string>{"button"});
}

}  // namespace
}  // namespace pikorin
