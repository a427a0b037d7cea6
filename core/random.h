#pragma once
// The one random source of the game, in [0, 1). Injected so draws can be replayed in tests.

#include <cstdint>
#include <random>
#include <vector>

namespace pikorin {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual double next() = 0;
};

// A seeded generator; the game seeds it from the device at start.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937_64 engine_;
};

// Plays back a fixed list of numbers, round and round.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<double> values) : values_(std::move(values)) {}
  double next() override {
    const double v = values_.empty() ? 0.0 : values_[index_ % values_.size()];
    ++index_;
    return v;
  }

 private:
  std::vector<double> values_;
  std::size_t index_ = 0;
};

}  // namespace pikorin
