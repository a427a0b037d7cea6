/*
 * Checks that renaming option keys is all or nothing. A callback gives each key a rank and a new
 * name, and the table compares the resulting key order and the return value; a last check looks
 * the values up under their new names.
 */
#include "core/ui/tween/tween_options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pikorin {
namespace {

// Keeps the stored order, so comparing the result checks positions as well as names.
std::vector<std::string> keysOf(const TweenOptions& o) {
  std::vector<std::string> keys;
  for (const auto& [key, arg] : o) keys.push_back(key);
  return keys;
}

// "t" → "time" (rank 2), "a" → "alpha" (rank 1), "bad" refuses the one-pass rename.
std::pair<int, std::string_view> renameOf(std::string_view key, const TweenArg&) {
  if (key == "a") return {1, "alpha"};
  if (key == "t") return {2, "time"};
  if (key == "bad") return {-1, {}};
  // Rank 0 keeps the key under its own name, in its place among the kept ones.
  return {0, {}};
}

TEST(TweenOptionsRenameAll, RenamedKeysMoveBehindTheKeptOnesInRankOrderOrNothingChanges) {
  const struct {
    const char* what;
    TweenOptions record;
    // True means that no key refused or clashed, even if there was nothing to rename.
    bool renamed;
    std::vector<std::string> keys;
  } cases[] = {
      {"renamed in rank order", {{"t", 1}, {"x", 2}, {"a", 3}, {"y", 4}}, true, {"x", "y", "alpha", "time"}},
      {"nothing to rename", {{"x", 2}, {"y", 4}}, true, {"x", "y"}},
      {"a new name is a key already", {{"t", 1}, {"time", 5}, {"x", 2}}, false, {"t", "time", "x"}},
      {"a key refuses", {{"t", 1}, {"bad", 5}}, false, {"t", "bad"}},
  };
  for (const auto& c : cases) {
    TweenOptions o = c.record;
    EXPECT_EQ(o.renameAll(renameOf), c.renamed) << c.what;
    EXPECT_EQ(keysOf(o), c.keys) << c.what;
  }
  // Key lists alone would not show a value that ended up under the wrong name when the entries
  // moved.
  TweenOptions values{{"t", 1}, {"x", 2}, {"a", 3}};
  values.renameAll(renameOf);
  EXPECT_EQ(values.find("time")->value().toNumber(), 1);
  EXPECT_EQ(values.find("alpha")->value().toNumber(), 3);
  EXPECT_EQ(values.find("x")->value().toNumber(), 2);
}

}  // namespace
}  // namespace pikorin
