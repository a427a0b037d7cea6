// Opening addresses: store pages, the rate link and the support mail.
#include "core/game_root.h"
#include "core/log.h"
#include "core/net/mail_link.h"
#include "core/net/url_opener.h"

namespace pikorin {

namespace {

// The store variant of this build (the Amazon app store for the Android link when on).
constexpr bool _isAmazon = false;

std::string storedText(const GameRoot& root, std::string_view key) { return root.loadLocal(key).toText(); }

}  // namespace

void GameRoot::GetURL(const std::string& address, const std::string& /*window: the system browser picks*/) {
  if (!isOpenableAddress(address)) {
    trace("GetURL refused an address that is not http, https or mailto");
    return;
  }
  if (!device.opener->open(address)) trace("GetURL: the address could not be opened");
}

void GameRoot::getURL_Google_Store() {
  GetURL(_isAmazon ? settings.amazonStoreAddress + _PACKAGE_NAME
                   : settings.androidStoreHost + "/store/apps/details?id=" + _PACKAGE_NAME);
}

void GameRoot::getURL_iOS_Store() {
  GetURL(settings.iosStoreHost + "/jp/app/" + settings.iosStorePageName + "/id" + settings.appleId + "&mt=8");
}

void GameRoot::getURLRate(bool isEnglish) {
  if (isAndroid()) return getURL_Google_Store();
  if (isIOS()) return getURL_iOS_Store();
  GetURL(_DOMAIN + "api/tweet.php?app=1&isEnglish=" + (isEnglish ? "true" : "false"));
}

void GameRoot::mailTo(const std::string& address, const std::string& subject, const std::string& body) {
  GetURL(mailtoAddress(address, subject, body));
}

void GameRoot::sendOtoiawase(bool isEnglish) {
  const std::string title = isEnglish ? "Pikorin" : "ピコリン";
  const std::string lines[] = {
      "",
      "",
      "",
      "",
      "----",
      "ここから下は消さないでください。",
      "uid:" + storedText(*this, "uid"),
      "dev:" + getDevID() + "_real_" + getDevRealID() + "_" + getDeviceID(),
      "serName:" + storedText(*this, "userName"),
      "lang:" + deviceLanguage,
      "version:" + getAppVersion(),
      "stageNo:" + storedText(*this, "stageNo"),
      "coin:" + storedText(*this, "coin"),
  };
  std::string body;
  for (std::size_t i = 0; i < std::size(lines); ++i) body += (i == 0 ? "" : "\n") + lines[i];
  mailTo(settings.mail, title + "へのお問い合わせ", body);
  analiticsEvent("toiawase_on", getAnalitcsUID());
}

}  // namespace pikorin
