/*
 * Turns a JSON settings file into a Settings value or a one-line error. loadSettingsFile checks
 * the path, reads a bounded number of bytes and hands them to readSettings, which starts from the
 * defaults, overwrites them key by key and then checks the finished values. The first problem ends
 * the work, so a half-read Settings is never returned. Text settings go through one table, while
 * the number, the switch and the list have branches of their own.
 */
#include "core/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <utility>

namespace pikorin {

namespace {
using Field = std::pair<const char*, std::string Settings::*>;
// Pairs each JSON key with the member it fills. A new text setting needs a row here, or its key is
// refused as unknown; a setting of another type needs its own branch in readSettings.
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
    {"showAdSpaces", &Settings::showAdSpaces},
    {"rewardVideos", &Settings::rewardVideos},
    {"rewardSdkKey", &Settings::rewardSdkKey},
    {"rewardAppIdAndroid", &Settings::rewardAppIdAndroid},
    {"rewardSignatureAndroid", &Settings::rewardSignatureAndroid},
    {"rewardAppIdIos", &Settings::rewardAppIdIos},
    {"rewardSignatureIos", &Settings::rewardSignatureIos},
};
// The stage is a 32-bit number in the save.
constexpr long long kMaxStage = 2'147'483'647;
}  // namespace

std::optional<Settings> loadSettingsFile(const std::string& path, std::string& error) {
  // Returns nullopt, which converts to the empty result, so each check below can report and leave
  // in one statement.
  const auto fail = [&](const std::string& why) {
    error = "cannot read settings file " + path + ": " + why;
    return std::nullopt;
  };
  // Looked at before it is opened: a folder reads as an error only midway, and a pipe would
  // wait for a writer for ever.
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file is accepted.
  if (::stat(path.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file");
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxSettingsBytes) return fail("it is too long");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return fail(std::strerror(errno));
  // One byte more than the limit: a file that grew after the stat call fills 1048577 bytes and is
  // refused below instead of being cut off unnoticed.
  std::string text(kMaxSettingsBytes + 1, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), file));
  // A short read can mean the end of the file or an error, and only ferror tells which. It has to
  // be asked before fclose ends the stream.
  const bool broken = std::ferror(file) != 0;
  std::fclose(file);
  if (broken) return fail("read error");
  if (text.size() > kMaxSettingsBytes) return fail("it is too long");
  return readSettings(text, path, error);
}

std::optional<Settings> readSettings(std::string_view text, const std::string& path, std::string& error) {
  // The last argument turns exceptions off; bad JSON comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "settings file " + path + " is not a JSON object";
    return std::nullopt;
  }
  Settings settings;
  for (const auto& [key, value] : json.items()) {
    if (key == "trialCastleStage") {
      // 61 passes, 61.0 and "61" do not. The range is checked in 64 bits before the value is
      // narrowed to int. An unsigned number too large for long long turns negative in the
      // conversion and is refused by the first comparison.
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > kMaxStage) {
        error = "settings file " + path + ": \"" + key + "\" must be a whole number from 0 to " + std::to_string(kMaxStage);
        return std::nullopt;
      }
      settings.trialCastleStage = value.get<int>();
      continue;
    }
    if (key == "bookShowsAll") {
      if (!value.is_boolean()) {
        error = "settings file " + path + ": \"bookShowsAll\" must be true or false";
        return std::nullopt;
      }
      settings.bookShowsAll = value.get<bool>();
      continue;
    }
    if (key == "rateCapUids") {
      // An empty list passes too, since all_of holds for no elements. The array test comes first
      // so that only a list is walked.
      const bool texts = value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& v) { return v.is_string(); });
      if (!texts) {
        error = "settings file " + path + ": \"rateCapUids\" must be a list of texts";
        return std::nullopt;
      }
      settings.rateCapUids = value.get<std::vector<std::string>>();
      continue;
    }
    // Stays null when no row has this key, which is how an unknown setting is recognised.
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
  // These checks run after the loop, so they cover defaults as well as values from the file,
  // whatever the order of its keys.
  if (settings.rewardVideos != "desktop" && settings.rewardVideos != "simulated") {
    error = "settings file " + path + ": rewardVideos must be \"desktop\" or \"simulated\"";
    return std::nullopt;
  }
  // size() counts bytes, so a character outside ASCII counts more than once in UTF-8 text.
  if (settings.encryptKey.size() != 19) {
    error = "settings file " + path + ": encryptKey must have 19 characters";
    return std::nullopt;
  }
  return settings;
}

}  // namespace pikorin
