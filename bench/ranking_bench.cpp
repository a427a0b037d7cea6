// Cost of the ranking pages: the player's own page of 3000 bests made and laid out in the page
// view (under 30 ms), and the server's daily page over 10,000 players (under 20 ms).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "core/clock.h"
#include "core/local_save.h"
#include "platform/font_locator.h"
#include "platform/web/html_page.h"
#include "ranking/ranking.h"
#include "ranking_page.h"
#include "server_database.h"

namespace pikorin {
namespace {

void BM_MyRankPageOf3000LaidOut(benchmark::State& state) {
  ManualClock clock;
  LocalSave save("", clock);
  auto list = Value::list();
  for (int stage = 1; stage <= 3000; ++stage)
    list.asList().push_back(Value::record({{"no", stage}, {"date", "12/27 (Sun) 18:23 47"},
                                           {"stage", std::to_string(stage)}, {"dateKey", "12_27"}}));
  save.saveLocal("myScoreArray", list);
  TtfText text(findGameFont());
  HtmlPage page(text, [](const std::string&, std::function<void(std::optional<Bytes>)> done) { done(std::nullopt); });
  for (auto _ : state) {
    page.load(getMyRankHtml(save), "http://127.0.0.1:8787/pikorin/api/ranking/showRanking.php?type=you");
    page.layout(640, 653);
    benchmark::DoNotOptimize(page.height());
  }
}
BENCHMARK(BM_MyRankPageOf3000LaidOut)->Unit(benchmark::kMillisecond);

void BM_ServerDayPageOf10000Players(benchmark::State& state) {
  server::ServerDatabase db("");
  constexpr long long kToday = 20'000;
  for (int i = 0; i < 10'000; ++i)
    db.putScore({"player-" + std::to_string(i), kToday, 1 + (i * 7919) % 5000, i % 300, 1, "Player " + std::to_string(i), 1, 1});
  for (auto _ : state) {
    // An asker far down the board: the page also counts their place.
    auto page = server::rankingPage(db, "day", true, "player-4321", kToday);
    benchmark::DoNotOptimize(page);
  }
}
BENCHMARK(BM_ServerDayPageOf10000Players)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikorin
