// The one number among the settings: the trial castle's stage, a whole number of 0 or more.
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

}  // namespace
}  // namespace pikorin
