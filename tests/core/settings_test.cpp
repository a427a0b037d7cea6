// The settings file's list of player ids whose betting rates are capped.
#include <gtest/gtest.h>

#include "core/settings.h"

namespace pikorin {
namespace {

TEST(Settings, RateCapIdsAreAListOfTexts) {
  const struct Case {
    const char* json;
    bool ok;
    std::vector<std::string> ids;
  } cases[] = {{R"({})", true, {}},
               {R"({"rateCapUids": ["a-1", "b-2"]})", true, {"a-1", "b-2"}},
               {R"({"rateCapUids": "a-1"})", false, {}},
               {R"({"rateCapUids": ["a-1", 2]})", false, {}}};
  for (const Case& c : cases) {
    std::string error;
    const auto settings = readSettings(c.json, "s.json", error);
    ASSERT_EQ(settings.has_value(), c.ok) << c.json << " " << error;
    if (settings) {
      EXPECT_EQ(settings->rateCapUids, c.ids) << c.json;
    } else {
      EXPECT_EQ(error, "settings file s.json: \"rateCapUids\" must be a list of texts");
    }
  }
}

}  // namespace
}  // namespace pikorin
