/*
 * Checks how a request's address and form are filled in from the run's flags, how the language
 * flag is chosen and how answers are screened. Both address and form receive isIOS, isEnglish and
 * lang unless these are already there; the address also gets a random r, and the form gets the
 * version. The functions work on plain values, so no server or game is set up here.
 */
#include "core/net/request_fields.h"

#include <gtest/gtest.h>

#include "core/net/run_language.h"
#include "core/net/server_answers.h"

namespace pikorin {
namespace {

TEST(RequestAddress, DecoratesEveryAddress) {
  // The fields are, in order, the iOS flag, the English flag, the language and the version.
  const RunFlags flags{false, true, "ja", "1.0.0"};
  struct Case {
    const char* url;
    const char* decorated;
  } cases[] = {
      {"http://h/p/api/time.php",
       "http://h/p/api/time.php?r=0.25&isIOS=false&isEnglish=true&lang=ja"},
      {"http://h/a.php?x=1", "http://h/a.php?x=1&r=0.25&isIOS=false&isEnglish=true&lang=ja"},
      // An "r" of its own gets a second one.
      {"http://h/a.php?r=9", "http://h/a.php?r=9&r=0.25&isIOS=false&isEnglish=true&lang=ja"},
      // The test is for the text anywhere, even inside a longer field name.
      {"http://h/a.php?applang=x", "http://h/a.php?applang=x&r=0.25&isIOS=false&isEnglish=true"},
      {"http://h/a.php?isIOS=true&isEnglish=false",
       "http://h/a.php?isIOS=true&isEnglish=false&r=0.25&lang=ja"},
  };
  for (const auto& c : cases) EXPECT_EQ(decorateAddress(c.url, 0.25, flags), c.decorated) << c.url;
}

// Unencoded, the "&x=1" inside the language would reach the server as a field of its own.
TEST(RequestAddress, EncodesTheValuesItAppends) {
  const RunFlags flags{true, false, "zh Hant&x=1", "1.0.0"};
  EXPECT_EQ(decorateAddress("http://h/a", 0.5, flags),
            "http://h/a?r=0.5&isIOS=true&isEnglish=false&lang=zh%20Hant%26x%3D1");
}

// A field that is present but empty counts as given, so isEnglish stays empty. Missing ones are
// added after the caller's fields.
TEST(RequestForm, DefaultsFillOnlyMissingFields) {
  const RunFlags flags{false, true, "en-US", "1.2.3"};
  Record form{{"ver", "9.9"}, {"isEnglish", ""}, {"uid", "u1"}};
  addFormDefaults(form, flags);
  EXPECT_EQ(encodeForm(form), "ver=9.9&isEnglish=&uid=u1&isIOS=false&lang=en-US");

  Record empty;
  addFormDefaults(empty, flags);
  EXPECT_EQ(encodeForm(empty), "isIOS=false&isEnglish=true&lang=en-US&ver=1.2.3");
}

// Fields keep the record's order. 1e21 is first written as "1e+21", and its plus sign then becomes
// %2B.
TEST(RequestForm, WritesValuesAsText) {
  const Record form{{"b", true},   {"n", 3},       {"f", 1.5},     {"big", 1e21},
                    {"t", "a b"}, {"amp", "x&y=z"}, {"jp", "万"}, {"na", nullptr}};
  EXPECT_EQ(encodeForm(form),
            "b=true&n=3&f=1.5&big=1e%2B21&t=a%20b&amp=x%26y%3Dz&jp=%E4%B8%87&na=null");
}

// A stored choice decides alone: "" and "ja" mean Japanese, and other texts, even "JA", mean
// English. Without one, a device language that begins with "ja" is Japanese, so "jam" counts and
// "j" does not.
TEST(RunLanguage, StoredChoiceElseDeviceLanguage) {
  struct Case {
    Value stored;
    const char* device;
    bool english;
  } cases[] = {
      {Value(), "ja-JP", false}, {Value(), "ja", false},   {Value(), "en-US", true},
      {Value(), "jam", false},   {Value(), "j", true},     {Value(), "", true},
      {"", "ja-JP", false},      {"ja", "en-US", false},   {"en", "ja-JP", true},
      {"fr", "ja-JP", true},     {"JA", "ja-JP", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isEnglishRun(c.stored, c.device), c.english)
        << c.stored.toText() << " / " << c.device;
}

// The error phrases are found anywhere in the text, but only in this exact letter case.
TEST(ServerAnswers, ErrorPagesAndByteOrderMarks) {
  EXPECT_TRUE(isServerError("<h1>500 Internal Server Error</h1>"));
  EXPECT_TRUE(isServerError("a\nb\nService Temporarily Unavailable\n"));
  EXPECT_FALSE(isServerError("coin=100\ninternal server error"));
  EXPECT_FALSE(isServerError(""));

  EXPECT_EQ(remBOM("\xEF\xBB\xBF" "coin=1"), "coin=1");
  EXPECT_EQ(remBOM("\xEF\xBB\xBF\xEF\xBB\xBF" "x"), "\xEF\xBB\xBF" "x");  // only the first
  EXPECT_EQ(remBOM("coin=1\xEF\xBB\xBF"), "coin=1\xEF\xBB\xBF");
  EXPECT_EQ(remBOM(""), "");
}

}  // namespace
}  // namespace pikorin
