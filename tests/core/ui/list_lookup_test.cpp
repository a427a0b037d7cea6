/*
 * Checks the lookup of the first record in a list whose field loosely equals a value, with null
 * for no match or no list, and the loose comparison it goes by.
 */
#include "core/ui/list_lookup.h"

#include <gtest/gtest.h>

#include <limits>

namespace pikorin {
namespace {

TEST(GetArrayData, FindsTheFirstLooselyEqualField) {
  const Value a = Value::record({{"id", 7}, {"name", "seven"}});
  // This id is text while the next record has the number 8. Both match a search for 8, so the
  // earlier one wins.
  const Value b = Value::record({{"id", "8"}, {"name", "eight"}});
  const Value c = Value::record({{"id", 8}, {"name", "eight again"}});
  const Value list = Value::list({a, b, c});
  EXPECT_EQ(getArrayData(list, "id", 7), a);
  EXPECT_EQ(getArrayData(list, "id", "7"), a);
  EXPECT_EQ(getArrayData(list, "id", 8), b);
  EXPECT_EQ(getArrayData(list, "name", "eight again"), c);
  EXPECT_TRUE(getArrayData(list, "id", 9).isNull());
  EXPECT_TRUE(getArrayData(list, "id", "seven").isNull());
  EXPECT_TRUE(getArrayData(Value(), "id", 7).isNull());
}

TEST(LooseEquals, FollowsTheLooseRules) {
  EXPECT_TRUE(looseEquals(1, "1.0"));
  EXPECT_TRUE(looseEquals(true, 1));
  EXPECT_TRUE(looseEquals("1", true));
  EXPECT_TRUE(looseEquals(Value(), nullptr));
  EXPECT_FALSE(looseEquals(Value(), 0));
  EXPECT_FALSE(looseEquals("a", "A"));
  // The text turns into a NaN, which equals nothing, itself included. Two separate lists differ
  // even with equal contents.
  EXPECT_FALSE(looseEquals(std::numeric_limits<double>::quiet_NaN(), "NaN"));
  EXPECT_FALSE(looseEquals(Value::list({1}), Value::list({1})));
}

}  // namespace
}  // namespace pikorin
