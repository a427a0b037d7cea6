// A bet played by replays against the loopback server with its clock fixed: a player with 10
// gems stakes 3 on today's first demo player for first place; the next day at 01:00 Japan time
// the result button settles it as the server's final ranking says.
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

constexpr long long kBetTime = 1'699'974'000 + 10 * 3600;  // 2023-11-15 10:00 in Japan
constexpr long long kResultTime = kBetTime + 15 * 3600;     // 01:00 the next day

class Replay {
 public:
  explicit Replay(const std::string& path) {
    std::string error;
    EXPECT_TRUE(recorder_.open(path, error)) << error;
  }
  void tap(long frame, double x, double y) {
    recorder_.write({.frame = frame, .kind = ReplayEvent::Kind::Down, .x = x, .y = y});
    recorder_.write({.frame = frame + 1, .kind = ReplayEvent::Kind::Up, .x = x, .y = y});
  }
  void key(long frame, Key key) { recorder_.write({.frame = frame, .kind = ReplayEvent::Kind::Key, .key = key}); }
  void text(long frame, const std::string& text) {
    recorder_.write({.frame = frame, .kind = ReplayEvent::Kind::Text, .text = text});
  }

 private:
  ReplayRecorder recorder_;
};

constexpr double kRankingTab[] = {594, 900};
constexpr double kHubButton[] = {320, 400};  // the bet button, or the result button in its place
constexpr double kFirstRowPick[] = {530, 240};

TEST(BettingPlay, AGemBetOnADemoPlayerIsPaidAsTheServersRankingSays) {
  testing::TempDir dir;
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  options.demoEvents = true;
  server::GameServer server(options);
  std::string error;
  ASSERT_TRUE(server.start(error)) << error;
  server.setFixedTime(kBetTime);
  const std::string settings = dir.file("settings.json");
  std::ofstream(settings) << "{\"serverBase\": \"" << server.baseUrl() << "\"}";
  const std::string data = dir.file("data");
  const std::string db = data + "/air.zorvant.pikorin.db";
  const auto play = [&](const std::string& replay, long frames) {
    const std::string command = testing::binDir() + "/pikorin --headless --seed 1 --data-dir '" + data +
                                "' --settings '" + settings + "' --replay '" + replay + "' --frames " +
                                std::to_string(frames) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  // The first run makes the save; the player has 10 gems when they come back.
  {
    Replay first(dir.file("first.txt"));
    first.tap(20, 320, 480);
  }
  play(dir.file("first.txt"), 30);
  testing::runCommand("sqlite3 '" + db + "' \"replace into kv values('gem', '10'), ('gem2', '0')\"");

  {
    Replay bet(dir.file("bet.txt"));
    bet.tap(60, kRankingTab[0], kRankingTab[1]);
    bet.tap(100, kHubButton[0], kHubButton[1]);
    bet.key(140, Key::Enter);                             // a gem bet
    bet.tap(200, kFirstRowPick[0], kFirstRowPick[1]);     // today's first player
    bet.tap(260, kFirstRowPick[0], kFirstRowPick[1]);     // for first place
    for (long f = 300; f < 303; ++f) bet.key(f, Key::Backspace);
    bet.text(305, "3");
    bet.key(320, Key::Enter);  // the stake
    bet.key(380, Key::Enter);  // OK
    bet.key(440, Key::Enter);  // the accepted dialog
  }
  play(dir.file("bet.txt"), 480);
  auto rows = testing::readWithSqliteTool(db);
  ASSERT_EQ(rows["betGem"], "3");
  EXPECT_EQ(rows["gem"], "7");
  EXPECT_EQ(rows["betUid"], "\"demo-0001\"");
  EXPECT_EQ(rows["betRank"], "1");
  const double rate = std::stod(rows["betRate"]);

  server.setFixedTime(kResultTime);
  {
    Replay result(dir.file("result.txt"));
    result.tap(60, kRankingTab[0], kRankingTab[1]);
    result.tap(120, kHubButton[0], kHubButton[1]);
  }
  play(dir.file("result.txt"), 200);
  rows = testing::readWithSqliteTool(db);
  EXPECT_EQ(rows["betGem"], "\"\"") << "settled";
  // A hit when the demo player finished first in the day's final ranking, as the server keeps it.
  const std::string final = server.finalRanking("20231115");
  ASSERT_FALSE(final.empty());
  const bool hit = final.find("\tdemo-0001\t") < final.find('\n');
  const int won = hit ? static_cast<int>(3 * rate + 0.5) : 0;
  EXPECT_EQ(rows["gem"], std::to_string(7 + won));
  EXPECT_EQ(rows["gem2"], std::to_string(won));
}

}  // namespace
}  // namespace pikorin
