/*
 * Reads two separate clocks, so a change of the device's time shifts the wall time but not the
 * running time.
 */
#include "core/clock.h"

#include <chrono>

namespace pikorin {

namespace {
std::int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

SystemClock::SystemClock() : startNs_(steadyNs()) {}

double SystemClock::deviceMs() const {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Dividing as double keeps fractions: 1,500,000 ns gives 1.5 ms.
double SystemClock::sinceStartMs() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

}  // namespace pikorin
