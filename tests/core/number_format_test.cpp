/*
 * Checks the number-to-text helpers and the rounding against tables of inputs and exact expected
 * results. The tables concentrate on the edges: negative zero, halves that binary cannot store
 * exactly, numbers too large for plain digits, NaN and the infinities. The addComma tests share
 * CommaCase and run most tables through a particular pair of flags, the first for Japanese units
 * and the second for English.
 */
#include "core/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pikorin {
namespace {

TEST(AddZero, PadsTheIntegerPartToTheWidth) {
  struct Case {
    double n;
    int width;
    const char* out;
  } cases[] = {{5, 2, "05"}, {12, 2, "12"}, {123, 2, "123"}, {5.5, 2, "05.5"}, {0, 2, "00"},
               {7, 3, "007"}, {690, 3, "690"}, {1000, 3, "1000"}, {9, 0, "9"}};
  for (const auto& c : cases) EXPECT_EQ(addZero(c.n, c.width), c.out) << c.n << " width " << c.width;
}

}  // namespace
}  // namespace pikorin

namespace pikorin {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The input is a Value so that one table can mix numbers, texts and the empty Value.
struct CommaCase {
  Value n;
  const char* out;
};

TEST(AddComma, GroupsOfThreeWithoutUnits) {
  // Negative zero loses its sign, the fraction gets no commas, and a text is first read as a
  // number, blanks and exponent included: " 1e4 " gives 10,000.
  const CommaCase cases[] = {{0, "0"},
                             {999, "999"},
                             {1000, "1,000"},
                             {-123, "-123"},
                             {-1234567, "-1,234,567"},
                             {1234.5, "1,234.5"},
                             {0.5, "0.5"},
                             {-0.0, "0"},
                             {12345678901234560.0, "12,345,678,901,234,560"},
                             {1e20, "100,000,000,000,000,000,000"},
                             {999999999999999900000.0, "999,999,999,999,999,900,000"},
                             {"12345", "12,345"},
                             {" 1e4 ", "10,000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(addComma(c.n, false, true), c.out) << c.n.toText();
    EXPECT_EQ(addComma(c.n, false, false), c.out) << c.n.toText() << " (Japanese without units)";
  }
}

TEST(AddComma, JapaneseUnitsBetweenGroupsOfFour) {
  // With units there are no commas, and zero groups are written in full. 京 (10^16) is the highest
  // unit, so what lies above stays in its group: 1e20 is 10000 times 10^16 and gives 10000京.
  const CommaCase cases[] = {{1234, "1234"},
                             {12345, "1万2345"},
                             {-12345, "-1万2345"},
                             {12345.67, "1万2345.67"},
                             {100000000, "1億0000万0000"},
                             {12345678901234560.0, "1京2345兆6789億0123万4560"},
                             {1e20, "10000京0000兆0000億0000万0000"},
                             {999999999999999900000.0, "99999京9999兆9999億9990万0000"}};
  for (const auto& c : cases) EXPECT_EQ(addComma(c.n, true, false), c.out) << c.n.toText();
}

TEST(AddComma, UnitsFlagIsIgnoredInEnglish) {
  EXPECT_EQ(addComma(123456789, true, true), "123,456,789");
  EXPECT_EQ(addComma(1e20, true, true), "100,000,000,000,000,000,000");
}

TEST(AddComma, TextsThatAreNoPlainDigitsStayAsTheyAre) {
  // From 1e21 up, and for 1e-7, the number's text has an exponent, which grouping would garble. A
  // text that is no number and the empty Value both come out as NaN.
  const CommaCase cases[] = {{1e21, "1e+21"},       {1.5e21, "1.5e+21"}, {-2.5e300, "-2.5e+300"}, {1e-7, "1e-7"},
                             {kNaN, "NaN"},         {kInf, "Infinity"},  {-kInf, "-Infinity"},   {"abc", "NaN"},
                             {Value(), "NaN"},      {"Infinity", "Infinity"}};
  for (const auto& c : cases) {
    EXPECT_EQ(addComma(c.n, false, true), c.out) << c.n.toText();
    EXPECT_EQ(addComma(c.n, true, false), c.out) << c.n.toText() << " (units)";
  }
}

// The stored binary value decides, not the decimal as typed. An exact half moves away from zero,
// so -2.5 gives -3, where roundHalfUp gives -2. A negative number that rounds to zero keeps its
// sign (-0.001 gives -0.00), but negative zero itself does not, and from 1e21 the digits argument
// has no effect.
TEST(ToFixed, RoundsTheExactValueWithHalvesUp) {
  struct Case {
    double n;
    int digits;
    const char* out;
  } cases[] = {
      {3.125, 2, "3.13"},   // exactly half way: up
      {1.005, 2, "1.00"},   // stored just below 1.005
      {8.345, 2, "8.35"},   // stored just above 8.345
      {1.255, 2, "1.25"},   {0.125, 2, "0.13"},  {2.5, 0, "3"},         {0.5, 0, "1"},
      {-2.5, 0, "-3"},      {1.45, 1, "1.4"},    {123.456, 1, "123.5"}, {999.995, 2, "1000.00"},
      {9.995, 2, "9.99"},   {0, 2, "0.00"},      {-0.0, 2, "0.00"},     {-0.001, 2, "-0.00"},
      {7, 1, "7.0"},        {1e-6, 7, "0.0000010"}, {5e-324, 2, "0.00"},
      {1.23e20, 2, "123000000000000000000.00"},  {0.1 + 0.2, 17, "0.30000000000000004"},
      {1e21, 2, "1e+21"},   {kNaN, 2, "NaN"},    {kInf, 1, "Infinity"}, {-kInf, 1, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(toFixed(c.n, c.digits), c.out) << c.n << " to " << c.digits;
}

// Guards against computing floor(n + 0.5) directly: 0.49999999999999994 + 0.5 rounds to 1 in a
// double, and 4503599627370497 (2^52 + 1) + 0.5 rounds to the next even integer, so both would
// come out one too high.
TEST(RoundHalfUp, HalvesGoTowardPositiveInfinity) {
  struct Case {
    double n, out;
  } cases[] = {{2.5, 3}, {-2.5, -2}, {2.4999999999999996, 2}, {0.49999999999999994, 0}, {-0.5, 0},
               {4.5, 5}, {1e300, 1e300}, {4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfUp(c.n), c.out) << c.n;
  // NaN equals nothing, itself included, so it needs isnan in place of a table row.
  EXPECT_TRUE(std::isnan(roundHalfUp(kNaN)));
  EXPECT_EQ(roundHalfUp(-kInf), -kInf);
}

}  // namespace
}  // namespace pikorin
