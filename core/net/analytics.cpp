// The analytics wrappers: events and screen views go out only from a production build on a
// device whose analytics service works (never on the desktop).
#include "core/net/device.h"

namespace pikorin {

namespace {
constexpr bool _isHonban = true;  // production build
}  // namespace

void Device::startAnalytics() {
  services.analytics->start(isAndroid() ? settings_.analyticsIdAndroid : settings_.analyticsIdIos);
}

void Device::analiticsPage(const std::string& name) {
  if (!_isHonban || !services.analytics->isSupported()) return;
  services.analytics->sendPage(name);
}

void Device::analiticsEvent(const std::string& category, const std::string& action, const Value& label,
                              const Value& value) {
  if (!_isHonban || !services.analytics->isSupported()) return;
  AnalyticsEvent event{category, action, std::nullopt, std::nullopt};
  if (!label.isUndefined()) event.label = label.toText();
  if (!value.isUndefined()) event.value = value.toNumber();
  services.analytics->sendEvent(event);
}

std::string Device::getAnalitcsUID() {
  return save_.loadLocal("uid").toText() + "_" + save_.loadLocal("userName").toText() + "_" + getDeviceID();
}

}  // namespace pikorin
