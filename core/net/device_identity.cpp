// Who this device is: platform tests, version, package name, device and model ids.
#include "core/net/device_identity.h"

#include "core/game_root.h"
#include "core/net/install_id.h"
#include "core/ui/text_clean.h"

namespace pikorin {

namespace {

bool isBlank(const std::optional<std::string>& text) { return !text || trim(*text).empty(); }

}  // namespace

std::string androidDeviceId(const DeviceProperties& props) {
  std::string id = props.serial.value_or("") + "_IMSI" + props.subscriberId.value_or("");
  if ((isBlank(props.serial) && isBlank(props.subscriberId)) || id.find("XD00000000") != std::string::npos)
    id += "_MAC" + props.macAddress.value_or("");
  return RemStr(id, {" "});
}

bool GameRoot::isAndroid() const { return device.info.platform.starts_with("AND"); }
bool GameRoot::isIOS() const { return device.info.platform.starts_with("IOS"); }
bool GameRoot::isMobile() const { return isAndroid() || isIOS(); }

std::string GameRoot::getAppVersion() const { return PIKORIN_VERSION; }
std::string GameRoot::getPackageName() const { return _PACKAGE_NAME; }
const std::string& GameRoot::getDevID() const { return _devID; }

const std::string& GameRoot::getDevRealID() {
  if (!_realID.empty()) return _realID;
  if (!isMobile()) {
    // Every desktop would otherwise share one id, and the first-start restore finds backups by
    // it: each install gets its own.
    _realID = loadOrCreateInstallId(dataDir);
  } else if (const auto& props = device.info.properties) {
    _realID = isIOS() ? "ios" + props->iosIdentifier : androidDeviceId(*props);
  } else {
    const std::string uid = RemStr(loadLocal("uid").isUndefined() ? "" : loadLocal("uid").toText(), {"\r", "\n"});
    _realID = isIOS() ? "ios" + uid : uid;
  }
  return _realID;
}

const std::string& GameRoot::getDeviceID() {
  if (_modelName.empty()) {
    const auto& props = device.info.properties;
    _modelName = props && !props->model.empty() ? props->model : "MODEL-none";
  }
  return _modelName;
}

}  // namespace pikorin
