// The analytics wrappers: events and screen views go out only from a production build on a
// device whose analytics service works (never on the desktop).
#include "core/game_root.h"

namespace pikorin {

namespace {
constexpr bool _isHonban = true;  // production build
}  // namespace

void GameRoot::analiticsPage(const std::string& name) {
  if (!_isHonban || !device.analytics->isSupported()) return;
  device.analytics->sendPage(name);
}

void GameRoot::analiticsEvent(const std::string& category, const std::string& action, const Value& label,
                              const Value& value) {
  if (!_isHonban || !device.analytics->isSupported()) return;
  AnalyticsEvent event{category, action, std::nullopt, std::nullopt};
  if (!label.isUndefined()) event.label = label.toText();
  if (!value.isUndefined()) event.value = value.toNumber();
  device.analytics->sendEvent(event);
}

std::string GameRoot::getAnalitcsUID() {
  return loadLocal("uid").toText() + "_" + loadLocal("userName").toText() + "_" + getDeviceID();
}

}  // namespace pikorin
