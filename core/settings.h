#pragma once
// Deployment values: the game server, share page, store, ad and analytics ids, the support mail
// and the keys shared with the server and the room service. None is built into the code paths;
// the defaults point at the local game server (tools/pikorin-server). Secrets (the text key, the developer key
// and the video networks' identifiers) are never written to the log.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

namespace pikorin {

struct Settings {
  std::string serverBase = "http://127.0.0.1:8787/";  // ends with a slash
  std::string tweetPage = "http://127.0.0.1:8787/pikorin/share.html";
  std::string appleId = "000000000";
  std::string analyticsIdIos = "UA-00000000-1";
  std::string analyticsIdAndroid = "UA-00000000-2";
  std::string bannerIdIosLarge = "ios-large";
  std::string bannerIdIosFooter = "ios-footer";
  std::string bannerIdAndroidLarge = "android-large";
  std::string bannerIdAndroidFooter = "android-footer";
  std::string mail = "support@pikorin.invalid";
  std::string encryptKey = "pikorinLocalKey0019";  // 19 characters, shared with the game server
  std::string peerDevKey = "000000000000000000000000-000000000000";
  std::string peerRendezvous = "127.0.0.1:18830";  // the room service's broker, host:port
  // Store pages: Android "<host>/store/apps/details?id=<package>", the Amazon variant
  // "<address><package>", iOS "<host>/jp/app/<page name>/id<appleId>&mt=8".
  std::string androidStoreHost = "https://play.google.com";
  std::string amazonStoreAddress = "https://www.amazon.co.jp/gp/mas/dl/android?p=";
  std::string iosStoreHost = "https://itunes.apple.com";
  std::string iosStorePageName = "pikorin";
  // The folder of the character table and art (zukan.json, chara_art.json); empty: the folder
  // "characters/data" next to the game's binary, else the one in the source tree.
  std::string characterDataDir;
  // The stage from which the trial castle opens (a whole number; 0: from the start).
  int trialCastleStage = 61;
  // The player ids whose betting rates are capped (a list of texts in the file).
  std::vector<std::string> rateCapUids;
  // "on": the space of the footer banner is outlined while one is up (no ads show on the desktop).
  std::string showAdSpaces = "off";
  // true: the collection book shows every character as owned, with the avatar button on every
  // zoomed card (for looking the art over); false: it shows what the player has defeated.
  bool bookShowsAll = false;
  // The free-gem videos: "desktop" pays a bit a second after the offer's GET, without a network;
  // "simulated" mediates between two stand-in networks that play a placeholder video.
  std::string rewardVideos = "desktop";
  // The video networks' identifiers (secrets, like the keys above): the first network's SDK key,
  // the second network's app id and app signature for each phone platform.
  std::string rewardSdkKey = std::string(86, '0');
  std::string rewardAppIdAndroid = std::string(24, '0');
  std::string rewardSignatureAndroid = std::string(40, '0');
  std::string rewardAppIdIos = std::string(24, '0');
  std::string rewardSignatureIos = std::string(40, '0');
};

// Reads a settings file (a JSON object; unknown keys are refused, missing keys keep their defaults).
// On failure (no such file, a folder or pipe in its place, unreadable, too long, no valid
// settings) returns nothing and puts a one-line reason naming the file in error.
std::optional<Settings> loadSettingsFile(const std::string& path, std::string& error);
// The same for the text of a settings file; path names it in the messages.
std::optional<Settings> readSettings(std::string_view text, const std::string& path, std::string& error);

// Far beyond any real settings file, which is a few hundred bytes.
constexpr std::size_t kMaxSettingsBytes = 1024 * 1024;

}  // namespace pikorin
