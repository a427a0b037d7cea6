#pragma once
// The named easings of the tween engine: functions from linear progress in [0, 1] to eased
// progress, 0 at 0 and 1 at 1 (the Back and Elastic curves overshoot in between).

#include <string_view>

namespace pikorin {

using EasingFn = double (*)(double);

namespace easing {
double easeNone(double t);
double easeInQuad(double t);
double easeOutQuad(double t);
double easeInOutQuad(double t);
double easeOutInQuad(double t);
double easeOutExpo(double t);
double easeInOutExpo(double t);
double easeInBack(double t);
double easeOutBack(double t);
double easeInOutBack(double t);
double easeOutBounce(double t);
double easeOutElastic(double t);
}  // namespace easing

// The easing of a name ("easeOutBack"), or none for an unknown name.
EasingFn easingByName(std::string_view name);
// The easing of a tween that names none.
inline constexpr EasingFn kDefaultEasing = &easing::easeOutQuad;

}  // namespace pikorin
