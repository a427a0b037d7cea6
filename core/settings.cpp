#include "core/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

namespace pikorin {

namespace {
using Field = std::pair<const char*, std::string Settings::*>;
constexpr Field kFields[] = {
    {"serverBase", &Settings::serverBase},
    {"tweetPage", &Settings::tweetPage},
    {"appleId", &Settings::appleId},
    {"analyticsIdIos", &Settings::analyticsIdIos},
    {"analyticsIdAndroid", &Settings::analyticsIdAndroid},
    {"bannerIdIosLarge", &Settings::bannerIdIosLarge},
    {"bannerIdIosFooter", &Settings::bannerIdIosFooter},
    {"bannerIdAndroidLarge", &Settings::bannerIdAndroidLarge},
    {"bannerIdAndroidFooter", &Settings::bannerIdAndroidFooter},
    {"mail", &Settings::mail},
    {"encryptKey", &Settings::encryptKey},
    {"peerDevKey", &Settings::peerDevKey},
    {"peerRendezvous", &Settings::peerRendezvous},
    {"androidStoreHost", &Settings::androidStoreHost},
    {"amazonStoreAddress", &Settings::amazonStoreAddress},
    {"iosStoreHost", &Settings::iosStoreHost},
    {"iosStorePageName", &Settings::iosStorePageName},
    {"characterDataDir", &Settings::characterDataDir},
};
}  // namespace

std::optional<Settings> loadSettingsFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open settings file " + path;
    return std::nullopt;
  }
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "settings file " + path + " is not a JSON object";
    return std::nullopt;
  }
  Settings settings;
  for (const auto& [key, value] : json.items()) {
    const Field* field = nullptr;
    for (const Field& f : kFields)
      if (key == f.first) field = &f;
    if (!field) {
      error = "settings file " + path + ": unknown setting \"" + key + "\"";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = "settings file " + path + ": \"" + key + "\" must be a text";
      return std::nullopt;
    }
    settings.*(field->second) = value.get<std::string>();
  }
  if (settings.serverBase.empty() || settings.serverBase.back() != '/') settings.serverBase += '/';
  if (settings.encryptKey.size() != 19) {
    error = "settings file " + path + ": encryptKey must have 19 characters";
    return std::nullopt;
  }
  return settings;
}

}  // namespace pikorin
