/*
 * Checks the helpers that tidy typed text: trimming, removing pieces, making names fit for markup,
 * and reading numbers. Each takes a text and returns a result without keeping state, so the cases
 * are independent.
 */
#include "core/text/text_clean.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pikorin {
namespace {

// Tabs and the full-width space are not trimmed, unlike in RemBlank below.
TEST(Trim, RemovesSpacesAndLineBreaksAtTheEndsOnly) {
  EXPECT_EQ(trim("  \r\n abc def \n\r "), "abc def");
  EXPECT_EQ(trim("\tabc\t"), "\tabc\t");
  EXPECT_EQ(trim("\u3000abc"), "\u3000abc");
  EXPECT_EQ(trim(" \r\n"), "");
}

// Entries are applied one after another in list order, and text joined by a later removal is not
// searched again for an earlier entry.
TEST(RemStr, RemovesEachEntryInOnePassFromTheLeft) {
  EXPECT_EQ(RemStr("a-b_c-d", {"-", "_"}), "abcd");
  EXPECT_EQ(RemStr("aaaa", {"aa"}), "");
  EXPECT_EQ(RemStr("aaa", {"aa"}), "a");
  // "ab" only appears once "x" is gone: it stays.
  EXPECT_EQ(RemStr("axb", {"ab", "x"}), "ab");
  EXPECT_EQ(RemStr("abc", {""}), "abc");
}

TEST(RemBlank, RemovesEveryBlankWhereverItStands) {
  EXPECT_EQ(RemBlank(" \u3000 \u3000"), "");
  EXPECT_EQ(RemBlank("a b\tc\nd\re\u3000f"), "abcdef");
  EXPECT_EQ(RemBlank("ａ\u00A0b"), "ａ\u00A0b");
}

TEST(GetValidName, MakesATypedNameSafeForMarkup) {
  EXPECT_EQ(getValidName("<font color='#FF0000'>x</font>"), "＜font color='#FF0000'＞x＜/font＞");
  EXPECT_EQ(getValidName("tabo\r\nkun\t"), "tabokun");
  EXPECT_EQ(getValidName("a:b"), "a：b");
}

// Halves go towards positive infinity, so -2.5 gives -2. Blank text reads as 0, but trailing
// letters make the whole text NaN.
TEST(ValidNumbers, ReadFullWidthDigitsAndRoundHalvesUp) {
  struct Case {
    const char* text;
    bool round;
    double out;
  } cases[] = {{"１２３", false, 123}, {" 4.5 ", true, 5},   {"-2.5", true, -2}, {"\r\n２．５", false, NAN},
               {"２.５", true, 3},     {"0x1F", false, 31},  {"", false, 0},     {" \n", false, 0},
               {"1e3", false, 1000},   {"12ab", false, NAN}, {"abc", true, NAN}, {"\t7\t", false, 7}};
  for (const auto& c : cases) {
    const double got = getValidNum(c.text, c.round);
    // NaN never equals itself, so it needs its own check.
    if (std::isnan(c.out))
      EXPECT_TRUE(std::isnan(got)) << c.text;
    else
      EXPECT_EQ(got, c.out) << c.text;
  }
  EXPECT_EQ(replaceNumZenToHan(" ９８ "), 98);
  EXPECT_TRUE(std::isnan(replaceNumZenToHan("９８円")));
}

}  // namespace
}  // namespace pikorin
