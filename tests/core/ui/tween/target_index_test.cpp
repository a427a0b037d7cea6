#include "core/ui/tween/target_index.h"

#include <gtest/gtest.h>

#include <vector>

namespace pikorin {
namespace {

// Many targets crowd the table so that runs of neighbouring cells form; erasing some of them must
// leave every other target findable (an erased cell must not cut a run short).
TEST(TargetIndex, FindsEveryTargetLeftAfterManyComeAndGo) {
  std::vector<long double> objects(3000);  // stand-ins for targets, at aligned addresses
  TargetIndex index;
  for (std::size_t i = 0; i < objects.size(); ++i) index.at(&objects[i]) = static_cast<std::uint32_t>(i);
  for (std::size_t i = 0; i < objects.size(); i += 3) index.erase(&objects[(i * 7919) % objects.size()]);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const bool erased = [&] {
      for (std::size_t k = 0; k < objects.size(); k += 3)
        if ((k * 7919) % objects.size() == i) return true;
      return false;
    }();
    EXPECT_EQ(index.find(&objects[i]), erased ? TargetIndex::kNone : static_cast<std::uint32_t>(i)) << i;
  }
  index.erase(&objects[0]);  // erasing what is not there changes nothing
  index.at(&objects[1]) = 42;
  EXPECT_EQ(index.find(&objects[1]), 42u);
}

// Targets that come and go far more often than the table has cells: the keys that left are
// dropped as it fills, and those still there keep their values through it.
TEST(TargetIndex, KeysThatComeAndGoNeverCrowdOutTheOthers) {
  std::vector<long double> objects(20000);
  TargetIndex index;
  std::vector<std::uint32_t> expected(objects.size(), TargetIndex::kNone);
  for (std::uint32_t round = 0; round < 40; ++round)
    for (std::size_t i = round % 7; i < objects.size(); i += 7) {
      if (expected[i] != TargetIndex::kNone) {
        index.erase(&objects[i]);
        expected[i] = TargetIndex::kNone;
      } else {
        expected[i] = static_cast<std::uint32_t>(i) + round;
        index.at(&objects[i]) = expected[i];
      }
      if (i % 5 == 0 && expected[i] != TargetIndex::kNone) index.at(&objects[i]) = ++expected[i];  // found again
    }
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(index.find(&objects[i]), expected[i]) << i;
}

}  // namespace
}  // namespace pikorin
