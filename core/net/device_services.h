#pragma once
// What the game asks of the device beyond the window: facts about the machine, opening
// addresses, the clipboard and the analytics service. Each is an interface so that tests can
// record what the game asked for; the desktop versions are made by the platform layer.

#include <memory>
#include <optional>
#include <string>

namespace pikorin {

// The device-properties service of a phone (or what the desktop knows of itself).
struct DeviceProperties {
  std::string model;                                            // empty when unknown
  std::string iosIdentifier;                                    // iOS
  std::optional<std::string> serial, subscriberId, macAddress;  // Android
};

struct DeviceInfo {
  std::string platform;                        // the runtime's platform text: "AND ..." on Android, "IOS ..." on iOS
  std::string manufacturer;                    // e.g. "Linux"
  std::string os;                              // e.g. "Linux 6.1.0-18-amd64"
  std::optional<DeviceProperties> properties;  // none when the device has no such service
};

// Opens an address in the system's handler (browser, mail composer).
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False when the address was refused or no handler could be started.
  virtual bool open(const std::string& address) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // False when the text could not be put there.
  virtual bool setText(const std::string& text) = 0;
};

struct AnalyticsEvent {
  std::string category;
  std::string action;
  std::optional<std::string> label;
  std::optional<double> value;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual bool isSupported() const = 0;
  // The boot starts the service under the build's tracking id.
  virtual void start(const std::string& trackingId) = 0;
  virtual void sendEvent(const AnalyticsEvent& event) = 0;
  virtual void sendPage(const std::string& name) = 0;
};

struct DeviceServices {
  DeviceInfo info;
  std::shared_ptr<UrlOpener> opener;
  std::shared_ptr<Clipboard> clipboard;
  std::shared_ptr<AnalyticsService> analytics;
};


}  // namespace pikorin
