/*
 * Pins down the dynamic value type: truthiness, conversion to number and text, sharing of
 * containers, and equality. Scalars are checked through conversion tables, while lists and records
 * are changed through one handle and read through another. The expected results follow
 * JavaScript's rules for the same conversions.
 */
#include "core/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace pikorin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Seven inputs make six values because 0 and -0.0 count as one; the others are undefined, null,
// NaN, false and empty text.
TEST(ValueTruthiness, FalsyValuesAreExactlyTheSix) {
  for (const Value& v : {Value(), Value(nullptr), Value(0), Value(-0.0), Value(kNaN), Value(false), Value("")})
    EXPECT_FALSE(v.truthy()) << v.toText();
  // Truthiness does not go through the number: "0" and " " both read as 0 yet are truthy, and so
  // are empty containers.
  for (const Value& v : {Value(1), Value(-1), Value(kInf), Value(true), Value("0"), Value(" "), Value::list(),
                         Value::record(), Value::bytes()})
    EXPECT_TRUE(v.truthy()) << v.toText();
}

// Outer blanks, including the wide space U+3000, are trimmed, and then the whole rest must be a
// number: "12px" is NaN, not 12. Blank text is 0, and too large an exponent gives infinity.
TEST(ValueNumbers, TextReadsAsNumberLikeTheGameExpects) {
  struct Case {
    const char* text;
    double expected;
  } cases[] = {
      {"5", 5},          {" 12 ", 12},  {"", 0},          {"  ", 0},        {"\u3000 7\u3000", 7},
      {"-3.5", -3.5},    {"+4", 4},     {"1e3", 1000},    {".5", 0.5},      {"5.", 5},
      {"0x1F", 31},      {"0b101", 5},  {"Infinity", kInf}, {"-Infinity", -kInf}, {"1e400", kInf},
      {"1e-400", 0},     {"abc", kNaN}, {"12px", kNaN},   {"1e", kNaN},     {"0x", kNaN},
      {"--1", kNaN},     {"1 2", kNaN}, {"inf", kNaN},    {".", kNaN},
  };
  for (const auto& c : cases) {
    const double got = Value(c.text).toNumber();
    // NaN is unequal to itself, so EXPECT_EQ could not match it.
    if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(got)) << '"' << c.text << '"';
    else EXPECT_EQ(got, c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(Value(true).toNumber(), 1);
  EXPECT_EQ(Value(nullptr).toNumber(), 0);
  EXPECT_TRUE(std::isnan(Value().toNumber()));
  EXPECT_TRUE(std::isnan(Value::record().toNumber()));
}

// The fraction is cut first, then the result wraps modulo 2^32 into the signed range: 3000000000 -
// 4294967296 = -1294967296. NaN and infinity become 0.
TEST(ValueNumbers, Int32CutsTowardZeroAndWraps) {
  struct Case {
    double in;
    std::int32_t out;
  } cases[] = {{3.7, 3},          {-3.7, -3},       {3e9, -1294967296}, {4294967296.0 + 5, 5},
               {-2147483649.0, 2147483647}, {kNaN, 0}, {kInf, 0},        {1e300, 0}};
  for (const auto& c : cases) EXPECT_EQ(toInt32(c.in), c.out) << c.in;
}

// Plain digits are used below 1e21 and down to 0.000001; beyond either limit the exponent form
// takes over. Negative zero loses its sign.
TEST(ValueText, NumbersPrintInShortestRoundTripForm) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{0, "0"},           {-0.0, "0"},          {3, "3"},           {-42, "-42"},
               {0.1, "0.1"},       {0.1 + 0.2, "0.30000000000000004"},     {1.5, "1.5"},
               {123456789012345680000.0, "123456789012345680000"},        {1e21, "1e+21"},
               {1.5e21, "1.5e+21"}, {1e-6, "0.000001"},   {1e-7, "1e-7"},     {1.25e-7, "1.25e-7"},
               {kNaN, "NaN"},      {kInf, "Infinity"},   {-kInf, "-Infinity"}, {2147483648.0, "2147483648"}};
  for (const auto& c : cases) EXPECT_EQ(numberToText(c.in), c.out);
  // Null inside a list prints as nothing, which leaves two commas side by side.
  EXPECT_EQ(Value::list({1, "a", nullptr, true}).toText(), "1,a,,true");
  EXPECT_EQ(Value::record().toText(), "[object Object]");
}

// Copying a container value copies the handle, not the contents. So == asks whether both are the
// same container, and deepEquals compares what is inside.
TEST(ValueSharing, ContainersAreSharedByReference) {
  Value a = Value::list({1, 2});
  Value b = a;
  b.asList().push_back(3);
  EXPECT_EQ(a.asList().size(), 3u);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == Value::list({1, 2, 3}));
  EXPECT_TRUE(Value::deepEquals(a, Value::list({1, 2, 3})));

  Value r = Value::record({{"x", 1}});
  Value alias = r;
  alias.asRecord().set("y", "two");
  EXPECT_EQ(r["y"].asText(), "two");
  EXPECT_TRUE(r["missing"].isUndefined());
  // Indexing something that is not a record gives undefined instead of failing.
  EXPECT_TRUE(Value(5)["x"].isUndefined());
}

// The two comparisons differ on NaN, which only deepEquals treats as equal to itself. Field order
// in records does not matter to it.
TEST(ValueEquality, StrictForScalarsStructuralOnRequest) {
  EXPECT_TRUE(Value(1) == Value(1.0));
  EXPECT_FALSE(Value(1) == Value("1"));
  EXPECT_FALSE(Value(kNaN) == Value(kNaN));
  EXPECT_TRUE(Value::deepEquals(Value(kNaN), Value(kNaN)));
  EXPECT_TRUE(Value() == Value());
  EXPECT_FALSE(Value() == Value(nullptr));
  EXPECT_TRUE(Value::deepEquals(Value::record({{"a", 1}, {"b", 2}}), Value::record({{"b", 2}, {"a", 1}})));
  EXPECT_TRUE(Value::deepEquals(Value::bytes({1, 2}), Value::bytes({1, 2})));
}

// Setting an existing key replaces its value without moving it, so b stays first, while a new key
// goes to the end.
TEST(RecordFields, KeepInsertionOrderAndSetInPlace) {
  Record r{{"b", 1}, {"a", 2}};
  r.set("b", 3);
  r.set("c", 4);
  std::string order;
  for (const auto& [k, v] : r) order += k + "=" + v.toText() + ";";
  EXPECT_EQ(order, "b=3;a=2;c=4;");
  EXPECT_TRUE(r.erase("a"));
  EXPECT_FALSE(r.has("a"));
}

}  // namespace
}  // namespace pikorin
