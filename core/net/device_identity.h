#pragma once
// Device ids of the phone builds, composed from what the device-properties service reports.

#include <string>

#include "core/net/device_services.h"

namespace pikorin {

// serial + "_IMSI" + subscriber id, with "_MAC" + the MAC address when serial and subscriber id
// are both blank or the id holds "XD00000000"; every space removed.
std::string androidDeviceId(const DeviceProperties& props);

}  // namespace pikorin
