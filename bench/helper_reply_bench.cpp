// Reading a helper reply of 1 MiB (far beyond the ten lines the server sends) stays under 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "battle/helper_rules.h"

namespace pikorin {
namespace {

void BM_ReadOneMebibyteHelperReply(benchmark::State& state) {
  std::string reply;
  for (int i = 0; reply.size() < 1024 * 1024; ++i)
    reply += "Player<" + std::to_string(i) + ">\t" + std::to_string(i + 1) + "\t" + std::to_string(1000 + i) + "\tuid-" +
             std::to_string(i) + "\t" + std::to_string(1 + i % 700) + "\t" + std::to_string(1 + i % 5) + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(rules::readHelperReply(reply, 718));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ReadOneMebibyteHelperReply)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pikorin
