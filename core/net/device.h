#pragma once
// The device the game runs on, as the game asks about it: platform and identity, version,
// opening addresses and the support mail, analytics, the clipboard and the developer trace.

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/local_save.h"
#include "core/net/device_services.h"
#include "core/settings.h"
#include "core/value.h"

namespace pikorin {

struct DeviceContext {
  DeviceServices services;
  const Settings& settings;
  const std::string& dataDir;
  const std::string& deviceLanguage;
  Clock& clock;
  LocalSave& save;
};

class Device {
 public:
  static constexpr const char* _PACKAGE_NAME = "air.zorvant.pikorin";

  explicit Device(DeviceContext context);
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool isAndroid() const;
  bool isIOS() const;
  bool isMobile() const;
  std::string getAppVersion() const;
  std::string getPackageName() const;
  const std::string& getDevID() const { return _devID; }
  // The device id sent with the player's data: on the desktop the install's own
  // "ruvo_" + 32 hex digits (kept in the data folder).
  const std::string& getDevRealID();
  // The model name, "MODEL-none" when the device does not tell.
  const std::string& getDeviceID();
  // Opens an http, https or mailto address with the system; anything else is refused.
  void GetURL(const std::string& address, const std::string& window = "");
  void getURL_Google_Store();
  void getURL_iOS_Store();
  // The rate link: the store page on phones, the server's share page (under domain) on the desktop.
  void getURLRate(const std::string& domain, bool isEnglish);
  // Starts the analytics service under this platform's tracking id (Android's, else iOS's).
  void startAnalytics();
  void analiticsPage(const std::string& name);
  // A label (a number is sent as its text) and a value are sent only when given.
  void analiticsEvent(const std::string& category, const std::string& action, const Value& label = Value(),
                      const Value& value = Value());
  // Stored "uid" + "_" + stored "userName" + "_" + the model name.
  std::string getAnalitcsUID();
  // Opens the support mail with the player's data.
  void sendOtoiawase(bool isEnglish);
  void mailTo(const std::string& address, const std::string& subject, const std::string& body);
  bool copyTxt(const std::string& text);
  // One trace line per value: "LOG : " + value + "  " + the running timer + "ms".
  void log(const std::vector<Value>& values);

  const DeviceServices services;

 private:
  const Settings& settings_;
  const std::string& dataDir_;
  const std::string& deviceLanguage_;
  Clock& clock_;
  LocalSave& save_;
  const std::string _devID;
  std::string _realID;     // filled by the first getDevRealID()
  std::string _modelName;  // filled by the first getDeviceID()
};

}  // namespace pikorin
