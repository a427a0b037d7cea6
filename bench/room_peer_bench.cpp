// Five members of a room on a local broker, each moving its pointer every frame at 60 frames a
// second. Drain: how long one member's frame tick takes to take in the four moves that arrived
// during the frame (target: under 0.5 ms). Delivery: how long a move takes from one member's post
// until another member's game has it, when that member looks at once (median under 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "platform/mosquitto_transport.h"
#include "room_broker.h"

namespace {

using Clock = std::chrono::steady_clock;
using pikorin::MosquittoTransport;
using pikorin::PeerMessage;

constexpr int kMembers = 5;
constexpr int kFrames = 300;  // five seconds of play
// A sixtieth of a second rounded to a whole microsecond, so 300 frames last 5.0001 s.
constexpr auto kFrame = std::chrono::microseconds(16'667);

// Sorts its own copy, so the caller's samples keep their order. The index is cut down, not
// interpolated: with 1,500 samples, q = 0.99 gives 1484.01 and so element 1484. No samples give 0.
double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Five members in one room on a broker of their own.
class MovingRoom {
 public:
  MovingRoom() {
    // Without a broker no member is made, so joined_ stays 0 and ready() is false.
    if (!broker_.started()) return;
    for (int i = 0; i < kMembers; ++i) {
      auto t = std::make_unique<MosquittoTransport>(broker_.rendezvous(), "bench", random_, clock_);
      pikorin::PeerEvents events;
      // The raw pointer stays good after the unique_ptr moves into members_, as the transport
      // itself does not move.
      events.connectionUp = [t = t.get()] { t->joinGroup(); };
      events.groupJoined = [this] { ++joined_; };
      // Address and count together name one move. Its entry stays in the map after a match,
      // because the same move arrives at several members and each arrival is a sample.
      events.posted = [this](const PeerMessage& p) {
        const auto sent = sentAt_.find({p.neighborID, p.count});
        if (sent != sentAt_.end()) deliveryMs.push_back(msSince(sent->second));
        ++received;
      };
      t->connect("benchroom", "uid" + std::to_string(i), std::move(events));
      members_.push_back(std::move(t));
    }
    // Joining goes on through the polls. After five seconds the constructor gives up silently, so
    // callers must ask ready() first.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline && !ready()) pollAll();
  }
  // This body runs before the fields are destroyed, so members close while the broker and the
  // state their callbacks use still exist.
  ~MovingRoom() {
    for (auto& m : members_) m->close();
  }

  bool ready() const {
    return joined_ == kMembers &&
           std::all_of(members_.begin(), members_.end(), [](const auto& m) { return m->estimatedMemberCount() == kMembers; });
  }
  // Every member posts one move.
  void moveAll(int frame) {
    ++count_;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      auto& m = members_[i];
      PeerMessage move{.userName = "Player", .uid = "uid" + std::to_string(i), .frame = 12, .x = 100.0 + frame, .y = 200,
                       .isChatVer = true, .count = count_, .neighborID = m->ownAddress()};
      // Stamped before the post, so the time spent in post() counts as delivery time.
      sentAt_[{move.neighborID, count_}] = Clock::now();
      m->post(move);
    }
  }
  void pollAll() {
    for (auto& m : members_) m->poll();
  }
  std::vector<std::unique_ptr<MosquittoTransport>>& members() { return members_; }

  std::vector<double> deliveryMs;
  long received = 0;

 private:
  // Declared before members_ and so destroyed after them, as are the clock and the random source
  // the transports were given.
  pikorin::rooms_broker::RoomBroker broker_;
  pikorin::SystemClock clock_;
  pikorin::SeededRandom random_{3};
  std::vector<std::unique_ptr<MosquittoTransport>> members_;
  int joined_ = 0;
  std::uint32_t count_ = 0;
  std::map<std::pair<std::string, std::uint32_t>, Clock::time_point> sentAt_;
};

void BM_DrainOfAFrame(benchmark::State& state) {
  MovingRoom room;
  if (!room.ready()) return state.SkipWithError("the room did not come together");
  std::vector<double> drainMs;
  for (auto _ : state) {
    auto next = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      room.moveAll(frame);
      // Deadlines step from the last deadline, not from the time now, so a late wake-up does not
      // shift later frames.
      next += kFrame;
      // Nobody polls during this sleep, so the frame's moves wait for the timed polls below.
      std::this_thread::sleep_until(next);
      for (auto& m : room.members()) {
        const auto start = Clock::now();
        m->poll();
        drainMs.push_back(msSince(start));
      }
    }
  }
  state.counters["drain_median_ms"] = quantile(drainMs, 0.5);
  state.counters["drain_p99_ms"] = quantile(drainMs, 0.99);
  state.counters["drain_max_ms"] = quantile(drainMs, 1);
  // If each move reaches the four others, this is 6,000 / 1,500 = 4.
  state.counters["moves_per_drain"] = static_cast<double>(room.received) / static_cast<double>(drainMs.size());
}
BENCHMARK(BM_DrainOfAFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DeliveryOfAMove(benchmark::State& state) {
  MovingRoom room;
  if (!room.ready()) return state.SkipWithError("the room did not come together");
  room.deliveryMs.clear();
  for (auto _ : state) {
    auto next = Clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
      room.moveAll(frame);
      next += kFrame;
      while (Clock::now() < next) {
        room.pollAll();
        // The pause between rounds adds up to about 0.1 ms, or more if the wake-up is late, to a
        // measured delivery.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    }
  }
  state.counters["delivery_median_ms"] = quantile(room.deliveryMs, 0.5);
  state.counters["delivery_p99_ms"] = quantile(room.deliveryMs, 0.99);
  // The divisor, 300 x 5 x 4 = 6,000, covers one iteration, so it relies on Iterations(1) below.
  state.counters["delivered_share"] =
      static_cast<double>(room.deliveryMs.size()) / (kFrames * kMembers * (kMembers - 1));
}
BENCHMARK(BM_DeliveryOfAMove)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
