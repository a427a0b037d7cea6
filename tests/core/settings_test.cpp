// The settings file's list of player ids whose betting rates are capped, and the switch that shows
// every character in the collection book.
#include <gtest/gtest.h>

#include "core/settings.h"

namespace pikorin {
namespace {

// A missing key is no error and reads as an empty list. One entry of the wrong type refuses the
// whole file: `["a-1", 2]` gives no settings at all, not a list holding just "a-1".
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
    // Settles which branch below applies: an accepted file has a value to compare, a refused one
    // has just its message, which quotes the name passed as the second argument.
    ASSERT_EQ(settings.has_value(), c.ok) << c.json << " " << error;
    if (settings) {
      EXPECT_EQ(settings->rateCapUids, c.ids) << c.json;
    } else {
      EXPECT_EQ(error, "settings file s.json: \"rateCapUids\" must be a list of texts");
    }
  }
}

// Nothing is coerced: 1 and "on" are refused rather than taken as true, while a missing key means
// false.
TEST(Settings, TheBookShowsAllOnlyWhenSwitchedOn) {
  const struct Case {
    const char* json;
    bool ok;
    bool showsAll;
  } cases[] = {{R"({})", true, false},
               {R"({"bookShowsAll": true})", true, true},
               {R"({"bookShowsAll": false})", true, false},
               {R"({"bookShowsAll": "on"})", false, false},
               {R"({"bookShowsAll": 1})", false, false}};
  for (const Case& c : cases) {
    std::string error;
    const auto settings = readSettings(c.json, "s.json", error);
    ASSERT_EQ(settings.has_value(), c.ok) << c.json << " " << error;
    if (settings) {
      EXPECT_EQ(settings->bookShowsAll, c.showsAll) << c.json;
    } else {
      EXPECT_EQ(error, "settings file s.json: \"bookShowsAll\" must be true or false");
    }
  }
}

}  // namespace
}  // namespace pikorin
