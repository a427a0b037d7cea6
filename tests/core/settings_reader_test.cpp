// The settings read with a rule of their own: the trial castle's stage, a whole number of 0 or
// more, and the choice of the free-gem videos' networks.
#include <gtest/gtest.h>

#include "core/settings.h"

namespace pikorin {
namespace {

TEST(SettingsReader, TheTrialCastleStageIsAWholeNumber) {
  struct Case {
    const char* json;
    int stage;  // -1: refused
  };
  for (const Case& c : {Case{"{}", 61}, {R"({"trialCastleStage": 0})", 0}, {R"({"trialCastleStage": 120})", 120},
                        {R"({"trialCastleStage": "61"})", -1}, {R"({"trialCastleStage": -1})", -1},
                        {R"({"trialCastleStage": 1.5})", -1}, {R"({"trialCastleStage": 3000000000})", -1}}) {
    std::string error;
    const auto settings = readSettings(c.json, "s.json", error);
    if (c.stage < 0) {
      EXPECT_FALSE(settings) << c.json;
      EXPECT_NE(error.find("trialCastleStage"), std::string::npos) << error;
    } else {
      ASSERT_TRUE(settings) << c.json << ": " << error;
      EXPECT_EQ(settings->trialCastleStage, c.stage) << c.json;
    }
  }
}

// The free-gem videos take the desktop path unless the simulated networks are asked for; any
// other word is refused, so a typo never leaves a player without the videos they meant to try.
TEST(SettingsReader, TheRewardVideosAreDesktopOrSimulated) {
  struct Case {
    const char* json;
    const char* videos;  // nullptr: refused
  };
  for (const Case& c : {Case{"{}", "desktop"}, {R"({"rewardVideos": "simulated"})", "simulated"},
                        {R"({"rewardVideos": "desktop"})", "desktop"}, {R"({"rewardVideos": "simulate"})", nullptr},
                        {R"({"rewardVideos": true})", nullptr}}) {
    std::string error;
    const auto settings = readSettings(c.json, "s.json", error);
    if (!c.videos) {
      EXPECT_FALSE(settings) << c.json;
      EXPECT_NE(error.find("rewardVideos"), std::string::npos) << error;
    } else {
      ASSERT_TRUE(settings) << c.json << ": " << error;
      EXPECT_EQ(settings->rewardVideos, c.videos) << c.json;
    }
  }
}

}  // namespace
}  // namespace pikorin
