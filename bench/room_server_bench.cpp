// The loopback server under a crowd of room screens: 64 clients at once, each asking for the room
// list (200 rooms open) and reporting its room's count in turn. Targets: at least 3,000 requests
// a second, 99 % answered within 20 ms. The argument is each client's pace in requests a second
// (64 x 50 = 3,200 a second); 0 sends each request as soon as the last was answered, which shows
// the most the server can take.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kClients = 64;
constexpr int kRequestsPerClient = 100;
constexpr int kRooms = 200;

void BM_RoomListsAndCountReports(benchmark::State& state) {
  const int pace = static_cast<int>(state.range(0));
  pikorin::server::ServerOptions options;
  options.encryptKey = "pikorinLocalKey0019";
  options.keepRequests = false;
  pikorin::server::GameServer server(options);
  std::string error;
  if (!server.start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<pikorin::server::ServerRoom> rooms;
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  for (int i = 0; i < kRooms; ++i)
    rooms.push_back({.uid = "owner" + std::to_string(i), .name = "Player " + std::to_string(i), .frame = "12",
                     .userCount = 1 + i % 5, .bodyFrame = 2, .password = i % 7 == 0 ? "pass%3Cword" : "",
                     .created = now - i, .touched = now});
  server.setRooms(rooms);

  std::vector<double> latenciesMs;
  std::atomic<long> failed = 0;
  double seconds = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> perClient(kClients);
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        httplib::Client http("127.0.0.1", server.port());
        http.set_tcp_nodelay(true);
        const std::string uid = "owner" + std::to_string(c);
        // Clients start spread over one interval, as players do not all press at once.
        const auto interval = pace > 0 ? std::chrono::microseconds(1'000'000 / pace) : std::chrono::microseconds(0);
        auto due = start + interval * c / kClients;
        for (int i = 0; i < kRequestsPerClient; ++i) {
          std::this_thread::sleep_until(due);
          due += interval;
          const bool list = i % 2 == 0;
          const httplib::Params form =
              list ? httplib::Params{{"isSupportLock", "true"}, {"uid", uid}}
                   : httplib::Params{{"uid", uid}, {"groupName", uid}, {"userCount", "3"}, {"isLogin", "false"}};
          const auto sent = Clock::now();
          const auto res = http.Post(list ? "/pikorin/api/P2P/loadP2pRoom.php" : "/pikorin/api/P2P/updateP2pRoom.php",
                                     form);
          perClient[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          if (!res || res->status != 200) ++failed;
        }
      });
    for (auto& t : clients) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    seconds += elapsed;
    for (auto& l : perClient) latenciesMs.insert(latenciesMs.end(), l.begin(), l.end());
  }
  server.stop();
  std::sort(latenciesMs.begin(), latenciesMs.end());
  const auto at = [&](double q) { return latenciesMs[static_cast<std::size_t>(q * (latenciesMs.size() - 1))]; };
  state.counters["requests_per_s"] = static_cast<double>(latenciesMs.size()) / seconds;
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = latenciesMs.back();
  state.counters["failed"] = static_cast<double>(failed.load());
}
BENCHMARK(BM_RoomListsAndCountReports)->Arg(50)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
