// The twelve-card character draw played by its replay, as a new player with 10 gems would: the
// Shop tab, the character draw, 12 cards with SKIP, then OK. The store shows the 12 copies and
// no gems left.
#include <gtest/gtest.h>

#include <string>

#include "core/replay/replay_script.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

TEST(GachaPlay, TwelveCardsWithSkipSpendTenGems) {
  testing::TempDir dir;
  const std::string data = dir.file("data");
  const std::string db = data + "/air.zorvant.pikorin.db";
  const auto play = [&](const std::string& replay, long frames) {
    const std::string command = testing::binDir() + "/pikorin --headless --seed 1 --data-dir '" + data +
                                "' --replay '" + replay + "' --frames " + std::to_string(frames) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  {
    ReplayRecorder first;
    std::string error;
    ASSERT_TRUE(first.open(dir.file("first.txt"), error)) << error;
    first.write({.frame = 20, .kind = ReplayEvent::Kind::Down, .x = 320, .y = 480});
    first.write({.frame = 21, .kind = ReplayEvent::Kind::Up, .x = 320, .y = 480});
  }
  play(dir.file("first.txt"), 30);
  testing::runCommand("sqlite3 '" + db + "' \"replace into kv values('gem', '10'), ('gem2', '0')\"");

  play(std::string(PIKORIN_SOURCE_DIR) + "/tools/replays/chara_gacha_twelve.txt", 400);
  const auto kv = testing::readWithSqliteTool(db);
  int copies = 0;
  for (const char* key : {"item_giko_tensi", "item_giko_devil", "item_taboeru", "item_gikoeru", "item_moraraeru",
                          "item_bekko_tank", "item_airship_syobon", "item_bekko_robo", "item_fusagikoel"})
    if (kv.count(key)) copies += std::stoi(kv.at(key));
  EXPECT_EQ(copies, 12);
  EXPECT_EQ(kv.count("gem") ? std::stod(kv.at("gem")) : -1, 0);
}

}  // namespace
}  // namespace pikorin
