#pragma once
// The device services of the desktop build.

#include "core/net/device_services.h"

namespace pikorin {

// The machine as uname and the firmware tables describe it.
DeviceInfo desktopDeviceInfo();
// The desktop build: its own device facts, addresses opened with xdg-open, no clipboard until the
// window layer installs one, and an analytics service that is not supported (nothing is sent).
DeviceServices desktopDeviceServices();

}  // namespace pikorin
