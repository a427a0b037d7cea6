#include "core/ads.h"

#include "core/ui/display/shape.h"

namespace pikorin {

namespace {

// Every this many counted attempts an interstitial is asked for.
constexpr std::int32_t kAttemptsPerInterstitial = 15;

}  // namespace

Ads::Ads(AdsContext context, std::shared_ptr<AdNetwork> network)
    : c_(context), network_(network ? std::move(network) : std::make_shared<UnsupportedAdNetwork>()) {}

void Ads::initBanner(bool isLarge) {
  if (!network_->isSupported()) return;
  const Settings& s = c_.settings;
  _BANNORO_ID = c_.device.isIOS() ? (isLarge ? s.bannerIdIosLarge : s.bannerIdIosFooter)
                                  : (isLarge ? s.bannerIdAndroidLarge : s.bannerIdAndroidFooter);
  network_->setUnit(_BANNORO_ID);
}

void Ads::showFooterBanner() {
  if (!_isBannerOK) return;
  initBanner(false);
  outlineFooter(true);
  if (network_->isSupported()) network_->showBanner();
}

void Ads::hideBanner() {
  outlineFooter(false);
  if (network_->isSupported()) network_->hideBanner();
}

void Ads::showLargeBanner(bool isBoot, bool isForce, double intervalSec, bool isCountForce) {
  if (c_.save.loadLocal("item_banner").toNumber() > 0) return;
  if (!_isBannerOK || c_.isGacya) return;
  const double now = c_.clock.deviceMs();
  if (!isForce && !isBoot && now - lastBannerTime < intervalSec * 1000) return;
  if (!isCountForce && !isBoot && ++_bannerCount % kAttemptsPerInterstitial != 0) return;
  initBanner(true);
  if (!network_->isSupported() || _BANNORO_ID.empty()) return;
  lastBannerTime = now;
  // Only the newest request is listened to.
  auto listening = std::make_shared<bool>(true);
  network_->loadInterstitial([this, listening, now, intervalSec] {
    if (!*listening) return;
    *listening = false;
    interstitialReceived(now, intervalSec);
  });
  if (_removeLargeBannerComp) _removeLargeBannerComp();
  _removeLargeBannerComp = [listening] { *listening = false; };
}

void Ads::interstitialReceived(double attemptMs, double intervalSec) {
  if (c_.save.loadLocal("item_banner").toNumber() > 0) return;
  if (c_.battle.isBoss() || c_.isGacya || c_.battle.tabType == "Shop") {
    // Not now: the next attempt passes the interval and the counter and asks again at once.
    lastBannerTime = attemptMs - intervalSec * 1000;
    _bannerCount = -1;
    return;
  }
  if (c_.device.isIOS()) hideBanner();
  network_->showInterstitial();
  c_.device.analiticsEvent("Banner", "Large", c_.device.getAnalitcsUID());
  _isTempHideFooterBanner = true;
}

// With the setting "showAdSpaces" on, the footer's space is outlined while a banner is up, so a
// player of the desktop build sees where a phone shows its ad.
void Ads::outlineFooter(bool shown) {
  if (c_.settings.showAdSpaces != "on") return;
  if (!footerOutline_) {
    auto s = std::make_shared<Shape>();
    s->lineStyle(2, 0xFFFF00);
    s->drawRect(1, 1, kFooterW - 2, kFooterH - 2);
    s->y = kFooterY;
    s->mouseEnabled = false;
    footerOutline_ = s;
  }
  if (shown) c_.ui.rootMc->addChild(footerOutline_);
  else if (footerOutline_->parent()) c_.ui.rootMc->removeChild(footerOutline_.get());
}

}  // namespace pikorin
