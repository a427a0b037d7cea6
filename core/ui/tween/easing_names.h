/*
 * Supplies string constants for the easing names, which readOptions passes to easingByName to get
 * the curve's function.
 */
#pragma once
// The easing names tween options pass as "tr".

namespace pikorin {

// Each text must equal a key in easingByName's table; a mismatch still compiles, but the tween
// then runs with kDefaultEasing.
inline constexpr const char* easeNone = "easeNone";
inline constexpr const char* easeOutBack = "easeOutBack";
inline constexpr const char* easeOutQuad = "easeOutQuad";
inline constexpr const char* easeOutExpo = "easeOutExpo";
inline constexpr const char* easeOutBounce = "easeOutBounce";
inline constexpr const char* easeOutElastic = "easeOutElastic";
inline constexpr const char* easeOutInQuad = "easeOutInQuad";
inline constexpr const char* easeInBack = "easeInBack";
inline constexpr const char* easeInQuad = "easeInQuad";
inline constexpr const char* easeInOutExpo = "easeInOutExpo";
inline constexpr const char* easeInOutQuad = "easeInOutQuad";
inline constexpr const char* easeInOutBack = "easeInOutBack";

}  // namespace pikorin
