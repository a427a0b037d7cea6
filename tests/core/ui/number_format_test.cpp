/*
 * Checks addZero, which pads the integer part with zeros up to a width: 5.5 at width 2 gives 05.5,
 * while 123 at width 2 stays whole.
 */
#include "core/ui/number_format.h"

#include <gtest/gtest.h>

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
