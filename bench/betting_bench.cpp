// Cost of the betting lists: today's 150-line ranker reply read and its list opened in a booted
// game (under 30 ms), and the server's ranker answer over 10,000 players of today (under 20 ms).
#include <benchmark/benchmark.h>

#include "core/game_root.h"
#include "game_server.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"

namespace pikorin {
namespace {

void BM_RankerReplyOf150ReadAndListed(benchmark::State& state) {
  const auto font = installGameFont();  // the rows measure their texts with it
  ManualClock clock{1'700'000'000'000.0};
  SeededRandom random{7};
  GameRoot root({clock, random, Settings{}, "", "ja-JP", nullptr, desktopDeviceServices(), {}, {}});
  root.frame();
  std::string reply;
  for (int i = 1; i <= 150; ++i)
    reply += "Player " + std::to_string(i) + "\t" + std::to_string(i) + "\t20231115\tuid-" + std::to_string(i) +
             "\t\t\t\t\t\t" + std::to_string(5000 - i) + "\t" + std::to_string(1 + i % 30) + "\t1\n";
  for (auto _ : state) {
    root.ranking.onLoadRanker(reply);
    benchmark::DoNotOptimize(root.ui._disposeScroll);
    state.PauseTiming();
    root.ui._disposeScroll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RankerReplyOf150ReadAndListed)->Unit(benchmark::kMillisecond);

void BM_ServerRankerAnswerOf10000Players(benchmark::State& state) {
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  server::GameServer server(options);
  const long long today = server.today();
  for (int i = 0; i < 10'000; ++i)
    server.setScore({"player-" + std::to_string(i), today, 1 + (i * 7919) % 5000, (i * 7919) % 5000, 1,
                     "Player " + std::to_string(i), 1, 1});
  for (auto _ : state) benchmark::DoNotOptimize(server.casinoRanking());
}
BENCHMARK(BM_ServerRankerAnswerOf10000Players)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikorin
