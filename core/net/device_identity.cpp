// Who this device is: platform tests, version, package name, device and model ids.
#include "core/net/device_identity.h"

#include "core/net/device.h"
#include "core/net/install_id.h"
#include "core/text/text_clean.h"

namespace pikorin {

namespace {

bool isBlank(const std::optional<std::string>& text) { return !text || trim(*text).empty(); }

}  // namespace

// A serial "A1" without a subscriber id gives "A1_IMSI"; with both missing and the MAC address
// "02:0F" the id is "_IMSI_MAC02:0F". A serial of spaces alone counts as blank.
std::string androidDeviceId(const DeviceProperties& props) {
  std::string id = props.serial.value_or("") + "_IMSI" + props.subscriberId.value_or("");
  if ((isBlank(props.serial) && isBlank(props.subscriberId)) || id.find("XD00000000") != std::string::npos)
    id += "_MAC" + props.macAddress.value_or("");
  return RemStr(id, {" "});
}

// The class declares services before the other members, so it is filled first and _devID can read
// it after the move. Settings, folder, language, clock and save are held by reference and must
// outlive the Device.
Device::Device(DeviceContext context)
    : services(std::move(context.services)),
      settings_(context.settings),
      dataDir_(context.dataDir),
      deviceLanguage_(context.deviceLanguage),
      clock_(context.clock),
      save_(context.save),
      _devID(services.info.manufacturer + services.info.os) {}

bool Device::isAndroid() const { return services.info.platform.starts_with("AND"); }
bool Device::isIOS() const { return services.info.platform.starts_with("IOS"); }
bool Device::isMobile() const { return isAndroid() || isIOS(); }

std::string Device::getAppVersion() const { return PIKORIN_VERSION; }
std::string Device::getPackageName() const { return _PACKAGE_NAME; }

// Composed once and then kept, except an empty result: Android without properties or a stored uid
// looks again at the next call.
const std::string& Device::getDevRealID() {
  if (!_realID.empty()) return _realID;
  if (!isMobile()) {
    // Every desktop would otherwise share one id, and the first-start restore finds backups by
    // it: each install gets its own.
    _realID = loadOrCreateInstallId(dataDir_);
  } else if (const auto& props = services.info.properties) {
    _realID = isIOS() ? "ios" + props->iosIdentifier : androidDeviceId(*props);
  } else {
    // The stored uid stands in for the missing properties, without line breaks; an undefined one
    // becomes empty text here.
    const std::string uid = RemStr(save_.loadLocal("uid").isUndefined() ? "" : save_.loadLocal("uid").toText(), {"\r", "\n"});
    _realID = isIOS() ? "ios" + uid : uid;
  }
  return _realID;
}

const std::string& Device::getDeviceID() {
  if (_modelName.empty()) {
    const auto& props = services.info.properties;
    _modelName = props && !props->model.empty() ? props->model : "MODEL-none";
  }
  return _modelName;
}

}  // namespace pikorin
