// The game binary run as a player would, twice on one data folder, read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "core/nicknames.h"
#include "core/save_keys.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

using testing::readWithSqliteTool;
using testing::runCommand;

TEST(PikorinBinary, TwoHeadlessRunsLeaveTheFirstRunKeysReadableWithSqlite) {
  const std::string binDir = std::getenv("PIKORIN_BIN_DIR");  // set by the test main
  testing::TempDir dir;
  const std::string data = dir.file("data");
  const std::string command = binDir + "/pikorin --headless --data-dir '" + data + "' --frames 10";
  const std::string file = data + "/air.zorvant.pikorin.db";

  ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0);
  auto rows = readWithSqliteTool(file);
  EXPECT_EQ(rows["bootCount"], "1");
  for (const SaveKeyInfo& key : saveKeyTable()) {
    if (key.when == SaveDefault::Absent) continue;
    EXPECT_TRUE(rows.count(key.key)) << key.key;
  }
  const std::string uid = rows["uid"];
  EXPECT_TRUE(std::regex_match(uid, std::regex(R"("\d{6}-\d{4}-\d{4}")"))) << uid;
  const std::string name = rows["userName"];
  ASSERT_GE(name.size(), 4u);
  const std::string base = name.substr(1, name.size() - 4);
  const std::string digits = name.substr(name.size() - 3, 2);
  EXPECT_NE(std::find(kNicknames.begin(), kNicknames.end(), base), kNicknames.end()) << name;
  EXPECT_TRUE(std::regex_match(digits, std::regex(R"(0[1-9]|[1-9]\d)"))) << name;
  EXPECT_EQ(rows["isSE"], "true");
  EXPECT_EQ(rows["friendLv1"], "1");
  EXPECT_EQ(rows["myScoreArray"], "[]");

  ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0);
  rows = readWithSqliteTool(file);
  EXPECT_EQ(rows["bootCount"], "2");
  EXPECT_EQ(rows["uid"], uid);
  EXPECT_EQ(rows["userName"], name);
}

}  // namespace
}  // namespace pikorin
