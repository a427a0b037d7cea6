// The game played by a replay from a fresh save, then read back with the sqlite3 tool: a new
// player closes the name screen and the intro and taps eight times a second for 100 seconds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "battle/stage_rules.h"
#include "core/replay/replay_script.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

constexpr long kFrames = 6000;

// Eight taps a second on the enemy, a press and a release each, after the name screen's close
// button and the intro's Enter.
void writeTapReplay(const std::string& path) {
  ReplayRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  recorder.write({.frame = 2, .kind = ReplayEvent::Kind::Down, .x = 590, .y = 240});
  recorder.write({.frame = 3, .kind = ReplayEvent::Kind::Up, .x = 590, .y = 240});
  recorder.write({.frame = 30, .kind = ReplayEvent::Kind::Key, .key = Key::Enter});
  for (long tap = 0;; ++tap) {
    const long frame = 40 + tap * 60 / 8;
    if (frame + 1 >= kFrames) break;
    recorder.write({.frame = frame, .kind = ReplayEvent::Kind::Down, .x = 320, .y = 480});
    recorder.write({.frame = frame + 1, .kind = ReplayEvent::Kind::Up, .x = 320, .y = 480});
  }
}

double number(const std::map<std::string, std::string>& rows, const std::string& key) {
  const auto it = rows.find(key);
  return it == rows.end() ? 0 : std::stod(it->second);
}

TEST(ReplayRun, ANewPlayerTappingClearsTheFirstBossAndIsPaidForEveryStage) {
  testing::TempDir dir;
  const std::string replay = dir.file("taps.txt");
  writeTapReplay(replay);
  const std::string data = dir.file("data");
  const std::string command = testing::binDir() + "/pikorin --headless --seed 1 --data-dir '" + data +
                              "' --replay '" + replay + "' --frames " + std::to_string(kFrames) + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto rows = testing::readWithSqliteTool(data + "/air.zorvant.pikorin.db");
  const int stage = static_cast<int>(number(rows, "stageNo"));
  ASSERT_GE(stage, 11) << "the boss of stage 10 fell";

  double gold = 0, firstTen = 0;
  for (int s = 1; s < stage; ++s) {
    gold += rules::getNowEnemyGold({.stageNo = s}, 0);
    if (s == 10) firstTen = gold;
  }
  EXPECT_EQ(number(rows, "coin"), gold);
  EXPECT_EQ(firstTen, 389);

  double kills = 0;
  for (const auto& [key, value] : rows)
    if (key.starts_with("chara") && key.size() > 5 && std::isdigit(static_cast<unsigned char>(key[5])))
      kills += std::stod(value);
  EXPECT_EQ(kills, stage - 1);
  // Stages 1 to 10 bring the first page's characters 1, 2, 3, 4, 5, 2, 3, 4, 5 and its boss.
  for (const auto& [frame, defeats] : {std::pair{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 1}})
    EXPECT_GE(number(rows, "chara" + std::to_string(frame)), defeats) << "chara" << frame;
}

TEST(ReplayRun, ABadReplayLineStopsTheGameBeforeTheSaveIsOpened) {
  testing::TempDir dir;
  const std::string replay = dir.file("bad.txt");
  std::ofstream(replay) << "1 key Enter\n3 jump 1 2\n";
  const std::string data = dir.file("data");
  const std::string out = testing::runCommand(testing::binDir() + "/pikorin --headless --data-dir '" + data +
                                              "' --replay '" + replay + "' 2>&1; echo \"status=$?\"");
  EXPECT_NE(out.find("pikorin: " + replay + ":2:"), std::string::npos) << out;
  EXPECT_NE(out.find("status=2"), std::string::npos) << out;
  std::ifstream save(data + "/air.zorvant.pikorin.db");
  EXPECT_FALSE(save.good()) << "no save was made";
}

}  // namespace
}  // namespace pikorin
