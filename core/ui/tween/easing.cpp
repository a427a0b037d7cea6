/*
 * Computes the curves that shape a tween's progress and finds one by its text name. The curves are
 * pure functions with no shared state, so a tween can keep a plain pointer and call it at each
 * step. Progress is not clamped here.
 */
#include "core/ui/tween/easing.h"

#include <cmath>
#include <utility>

namespace pikorin {

namespace easing {

namespace {
constexpr double kBack = 1.70158;   // about 10 % overshoot
constexpr double kBackInOut = kBack * 1.525;
constexpr double kPi = 3.14159265358979323846;
}  // namespace

double easeNone(double t) { return t; }
double easeInQuad(double t) { return t * t; }
double easeOutQuad(double t) { return t * (2 - t); }
double easeInOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }
double easeOutInQuad(double t) { return t < 0.5 ? easeOutQuad(2 * t) / 2 : 0.5 + easeInQuad(2 * t - 1) / 2; }

double easeOutExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double easeInOutExpo(double t) {
  // The exponential never reaches its ends: at 0 it would give 2^-10 / 2, about 0.0005, so both
  // ends are set exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}

double easeInBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double easeOutBack(double t) {
  const double u = t - 1;
  return u * u * ((kBack + 1) * u + kBack) + 1;
}
double easeInOutBack(double t) {
  if (t < 0.5) {
    const double u = 2 * t;
    return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
  }
  const double u = 2 * t - 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

double easeOutBounce(double t) {
  constexpr double k = 7.5625;
  // Since k is 2.75 squared, each arc meets its neighbour at 1; the second dips to 0.75 between
  // them.
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}

double easeOutElastic(double t) {
  if (t <= 0) return 0;
  // Without this the decaying sine would end near 1.0005.
  if (t >= 1) return 1;
  constexpr double period = 0.3;
  return std::pow(2, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

}  // namespace easing

EasingFn easingByName(std::string_view name) {
  static constexpr std::pair<std::string_view, EasingFn> kTable[] = {
      {"easeNone", easing::easeNone},           {"easeInQuad", easing::easeInQuad},
      {"easeOutQuad", easing::easeOutQuad},     {"easeInOutQuad", easing::easeInOutQuad},
      {"easeOutInQuad", easing::easeOutInQuad}, {"easeOutExpo", easing::easeOutExpo},
      {"easeInOutExpo", easing::easeInOutExpo}, {"easeInBack", easing::easeInBack},
      {"easeOutBack", easing::easeOutBack},     {"easeInOutBack", easing::easeInOutBack},
      {"easeOutBounce", easing::easeOutBounce}, {"easeOutElastic", easing::easeOutElastic},
  };
  // Matching is exact and case-sensitive; on nullptr, readOptions falls back to kDefaultEasing.
  for (const auto& [n, fn] : kTable)
    if (n == name) return fn;
  return nullptr;
}

}  // namespace pikorin
