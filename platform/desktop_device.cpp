/*
 * Gathers the machine's facts from uname and two firmware entries under /sys, and bundles them
 * with a clipboard and an analytics service that do no real work. Either source may fail without
 * stopping the run: fixed Linux names replace uname's answer, and the properties are left unset
 * when there is no product name.
 */
#include <sys/utsname.h>

#include <fstream>

#include "core/log.h"
#include "platform/desktop_device.h"
#include "platform/url_opener.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

// The first line of a firmware table entry, or empty.
std::string readFirmwareText(const char* path) {
  // A file that cannot be opened leaves the line empty, so callers only test for empty text.
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return trim(line);
}

class NoClipboard final : public Clipboard {
 public:
  bool setText(const std::string&) override {
    trace("copyTxt: no clipboard on this run");
    return false;
  }
};

// The desktop build sends no analytics.
class NoAnalytics final : public AnalyticsService {
 public:
  bool isSupported() const override { return false; }
  void start(const std::string&) override {}
  void sendEvent(const AnalyticsEvent&) override {}
  void sendPage(const std::string&) override {}
};

}  // namespace

DeviceInfo desktopDeviceInfo() {
  DeviceInfo info;
  utsname u{};
  if (uname(&u) == 0) {
    info.manufacturer = u.sysname;
    info.os = std::string(u.sysname) + " " + u.release;
    info.platform = "LNX " + std::string(u.release);
  } else {
    info.manufacturer = "Linux";
    info.os = "Linux";
    info.platform = "LNX";
  }
  const std::string vendor = readFirmwareText("/sys/class/dmi/id/sys_vendor");
  const std::string product = readFirmwareText("/sys/class/dmi/id/product_name");
  if (!product.empty()) {
    DeviceProperties props;
    // The vendor goes in front unless the product already starts with it: "Foo" with "Foo 5" stays
    // "Foo 5", while "Foo" with "X5" becomes "Foo X5".
    props.model = vendor.empty() || product.starts_with(vendor) ? product : vendor + " " + product;
    info.properties = props;
  }
  return info;
}

DeviceServices desktopDeviceServices() {
  return {desktopDeviceInfo(), std::make_shared<XdgOpener>(), std::make_shared<NoClipboard>(),
          std::make_shared<NoAnalytics>()};
}

}  // namespace pikorin
