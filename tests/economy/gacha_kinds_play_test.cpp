// The coin visit and the six-card evolution draw played by their replays, as a player with 10
// gems would: the store shows what the draws paid and won, and the coin day is used up.
#include <gtest/gtest.h>

#include <string>

#include "core/replay/replay_script.h"
#include "core/text/date_format.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

class GachaKindsPlay : public ::testing::Test {
 protected:
  // A first run, then 10 gems written, then the replay played.
  std::map<std::string, std::string> play(const char* replay, long frames) {
    const auto run = [&](const std::string& script, long n) {
      const std::string command = testing::binDir() + "/pikorin --headless --seed 1 --data-dir '" + data +
                                  "' --replay '" + script + "' --frames " + std::to_string(n) + " 2>/dev/null";
      EXPECT_EQ(std::system(command.c_str()), 0);
    };
    {
      ReplayRecorder first;
      std::string error;
      EXPECT_TRUE(first.open(dir.file("first.txt"), error)) << error;
      first.write({.frame = 20, .kind = ReplayEvent::Kind::Down, .x = 320, .y = 480});
      first.write({.frame = 21, .kind = ReplayEvent::Kind::Up, .x = 320, .y = 480});
    }
    run(dir.file("first.txt"), 30);
    testing::runCommand("sqlite3 '" + db + "' \"replace into kv values('gem', '10'), ('gem2', '0')\"");
    run(std::string(PIKORIN_SOURCE_DIR) + "/tools/replays/" + replay, frames);
    return testing::readWithSqliteTool(db);
  }
  static double number(const std::map<std::string, std::string>& kv, const char* key) {
    return kv.count(key) ? std::stod(kv.at(key)) : 0;
  }

  testing::TempDir dir;
  const std::string data = dir.file("data");
  const std::string db = data + "/air.zorvant.pikorin.db";
};

TEST_F(GachaKindsPlay, ACoinVisitOfTwoDrawsAndItsClose) {
  const auto kv = play("coin_gacha_visit.txt", 1750);
  EXPECT_EQ(number(kv, "gem"), 4) << "one gem and five";
  double wins = 0;
  for (const char* key : {"item_coin_gacha1", "item_coin_gacha2", "item_coin_gacha3", "item_coin_gacha4",
                          "item_coin_gacha5", "item_coin_gacha6"})
    wins += number(kv, key);
  EXPECT_EQ(wins, 7);
  EXPECT_GT(number(kv, "coin"), 0);
  ASSERT_TRUE(kv.count("coinGachaDate"));
  EXPECT_NE(kv.at("coinGachaDate"), "\"\"");
}

TEST_F(GachaKindsPlay, ASixCardEvolutionDraw) {
  const auto kv = play("evo_gacha_six.txt", 1060);
  EXPECT_EQ(number(kv, "gem"), 5);
  EXPECT_GE(number(kv, "evoLv"), 6 * 20);
}

}  // namespace
}  // namespace pikorin
