#pragma once
// The tab bar `Tab`, 640 x 120 along the bottom of the screen: seven tabs, each a background
// `Bg` + type (frame 1 chosen, frame 2 not chosen), a button `Btn` + type with its icon and a
// label (frame 1 Japanese, frame 2 English; the Me, Friend and Shop labels are `Txt2`, `Txt3`,
// `Txt4`, the Multi label `TxtMulti`). Home starts chosen.

#include <memory>
#include <string>

#include "core/ui/display/clip.h"

namespace pikorin {

inline constexpr double kTabBarTop = 840;
inline constexpr double kTabBarHeight = 120;

// The tab types in bar order, left to right.
inline constexpr const char* kTabTypes[] = {"Home", "Me", "Friend", "Shop", "Zukan", "Multi", "Ranking"};

std::shared_ptr<Clip> makeTabBar(bool isEnglish);

// Where the share button stands on each tab: the battle's top corner on Home, the ranking
// header's left end on Ranking, a page header's right end elsewhere.
struct SharePlace {
  double x, y, scale;
};
SharePlace sharePlaceOf(const std::string& type);

}  // namespace pikorin
