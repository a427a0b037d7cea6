// Opening addresses: store pages, the rate link and the support mail.
#include "core/net/device.h"
#include "core/log.h"
#include "core/net/mail_link.h"
#include "core/net/openable_address.h"

namespace pikorin {

namespace {

// The store variant of this build (the Amazon app store for the Android link when on).
constexpr bool _isAmazon = false;

// The mail needs text whatever kind of value the save holds, so each value goes through toText.
std::string storedText(const LocalSave& save, std::string_view key) { return save.loadLocal(key).toText(); }

}  // namespace

// The store, rate and mail methods below all end here, so this one check covers every address they
// build. A refused or failed address leaves only a trace line; the caller is not told.
void Device::GetURL(const std::string& address, const std::string& /*window: the system browser picks*/) {
  if (!isOpenableAddress(address)) {
    trace("GetURL refused an address that is not http, https or mailto");
    return;
  }
  if (!services.opener->open(address)) trace("GetURL: the address could not be opened");
}

void Device::getURL_Google_Store() {
  GetURL(_isAmazon ? settings_.amazonStoreAddress + _PACKAGE_NAME
                   : settings_.androidStoreHost + "/store/apps/details?id=" + _PACKAGE_NAME);
}

void Device::getURL_iOS_Store() {
  GetURL(settings_.iosStoreHost + "/jp/app/" + settings_.iosStorePageName + "/id" + settings_.appleId + "&mt=8");
}

// The platform decides first, so domain is used only when neither store applies. It must end in
// "/" because "api/tweet.php" is joined straight to it.
void Device::getURLRate(const std::string& domain, bool isEnglish) {
  if (isAndroid()) return getURL_Google_Store();
  if (isIOS()) return getURL_iOS_Store();
  GetURL(domain + "api/tweet.php?app=1&isEnglish=" + (isEnglish ? "true" : "false"));
}

void Device::mailTo(const std::string& address, const std::string& subject, const std::string& body) {
  GetURL(mailtoAddress(address, subject, body));
}

void Device::sendOtoiawase(bool isEnglish) {
  const std::string title = isEnglish ? "Pikorin" : "ピコリン";
  // The four empty entries put blank lines above the "----" rule, and the Japanese line asks the
  // player not to delete what follows it.
  const std::string lines[] = {
      "",
      "",
      "",
      "",
      "----",
      "ここから下は消さないでください。",
      "uid:" + storedText(save_, "uid"),
      "dev:" + getDevID() + "_real_" + getDevRealID() + "_" + getDeviceID(),
      "serName:" + storedText(save_, "userName"),
      "lang:" + deviceLanguage_,
      "version:" + getAppVersion(),
      "stageNo:" + storedText(save_, "stageNo"),
      "coin:" + storedText(save_, "coin"),
  };
  std::string body;
  // Puts an LF between entries and none before the first. mailtoAddress has to encode these
  // breaks, because GetURL refuses an address that holds a raw control character.
  for (std::size_t i = 0; i < std::size(lines); ++i) body += (i == 0 ? "" : "\n") + lines[i];
  mailTo(settings_.mail, title + "へのお問い合わせ", body);
  // Sent whether or not a mail program opened, since mailTo reports nothing back.
  analiticsEvent("toiawase_on", getAnalitcsUID());
}

}  // namespace pikorin
