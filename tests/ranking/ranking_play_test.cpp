// A new player's first minutes, played by a replay against the loopback server: they type their
// name on the first run's screen, tap to stage 6 and open the Ranking tab's daily page, where the
// server lists them under that name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/replay/replay_script.h"
#include "core/settings.h"
#include "game_server.h"
#include "support/program_run.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

constexpr const char* kName = "Tabo Run";

void writeReplay(const std::string& path, long& lastFrame) {
  ReplayRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(path, error)) << error;
  const auto tap = [&recorder](long frame, double x, double y) {
    recorder.write({.frame = frame, .kind = ReplayEvent::Kind::Down, .x = x, .y = y});
    recorder.write({.frame = frame + 1, .kind = ReplayEvent::Kind::Up, .x = x, .y = y});
  };
  // The random first-run name is erased and the player's own typed.
  for (long frame = 5; frame < 25; ++frame) recorder.write({.frame = frame, .kind = ReplayEvent::Kind::Key, .key = Key::Backspace});
  recorder.write({.frame = 26, .kind = ReplayEvent::Kind::Text, .text = kName});
  tap(30, 440, 560);  // OK
  tap(60, 320, 560);  // OK on the completion
  recorder.write({.frame = 90, .kind = ReplayEvent::Kind::Key, .key = Key::Enter});  // the intro
  long frame = 100;
  for (; frame < 100 + 60 * 60; frame += 60 / 8) tap(frame, 320, 480);
  recorder.write({.frame = frame + 10, .kind = ReplayEvent::Kind::Key, .key = Key::Enter});  // a hint after a clear
  tap(frame + 30, 594, 900);   // the Ranking tab
  tap(frame + 60, 320, 230);   // the hub's ranking button
  tap(frame + 300, 267, 112);  // the daily tab, once the held best has gone
  lastFrame = frame + 400;
}

TEST(RankingPlay, ANewPlayerNamedOnTheFirstRunIsOnTheDailyPageAtTheirStage) {
  testing::TempDir dir;
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  server::GameServer server(options);
  std::string error;
  ASSERT_TRUE(server.start(error)) << error;
  const std::string settings = dir.file("settings.json");
  std::ofstream(settings) << "{\"serverBase\": \"" << server.baseUrl() << "\"}";
  const std::string replay = dir.file("play.txt");
  long frames = 0;
  writeReplay(replay, frames);
  const std::string data = dir.file("data");
  const std::string command = testing::binDir() + "/pikorin --headless --seed 1 --data-dir '" + data + "' --settings '" +
                              settings + "' --replay '" + replay + "' --frames " + std::to_string(frames) + " 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);

  const auto rows = testing::readWithSqliteTool(data + "/air.zorvant.pikorin.db");
  EXPECT_EQ(rows.at("userName"), std::string("\"") + kName + "\"") << "stored as JSON text";
  ASSERT_GE(std::stoi(rows.at("stageNo")), 6);
  bool listed = false;
  for (const auto& score : server.scores()) listed = listed || (score.name == kName && score.stage >= 5);
  EXPECT_TRUE(listed) << "the server keeps the player's best under their name";
  bool dayPageAsked = false;
  for (const auto& r : server.requests())
    dayPageAsked = dayPageAsked || (r.path == "api/ranking/showRanking.php" && r.queryField("type") == "day");
  EXPECT_TRUE(dayPageAsked);
}

}  // namespace
}  // namespace pikorin
