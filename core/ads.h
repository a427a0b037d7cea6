#pragma once
// The two kinds of advertising: the footer banner at the bottom of the screen, and the
// full-screen interstitial, asked for now and then (every fifteenth attempt, at most every
// 150 s) and never over a boss, a gacha or the shop.

#include <functional>
#include <memory>
#include <string>

#include "battle/battle.h"
#include "core/ad_network.h"
#include "core/clock.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/settings.h"
#include "core/ui/toolkit.h"
#include "ranking/settings_panel.h"

namespace pikorin {

struct AdsContext {
  LocalSave& save;
  const Settings& settings;
  Device& device;
  const Clock& clock;
  Toolkit& ui;
  const Battle& battle;   // a boss stage, the chosen tab
  const bool& isGacya;    // a gacha screen is open
  SettingsScreen& settingsScreen;  // the settings screen the battle opens
};

class Ads final : public BattleSurroundings {
 public:
  // The footer's place: a standard 320 x 50 point banner at the bottom of the 640 x 960 design.
  static constexpr double kFooterY = 860, kFooterW = 640, kFooterH = 100;

  Ads(AdsContext context, std::shared_ptr<AdNetwork> network);

  // Hands the network this platform's unit: the interstitial (isLarge) or the footer.
  void initBanner(bool isLarge);
  void showFooterBanner() override;
  void hideBanner();
  // One interstitial attempt. Boot attempts and forced ones skip the interval; boot and
  // count-forced ones neither raise nor test the counter.
  void showLargeBanner(bool isBoot, bool isForce = false, double intervalSec = 150,
                       bool isCountForce = false) override;
  void showLargeBanner() override { showLargeBanner(false); }
  // Both ends on the device clock, whatever offset the server time carries.
  double msSinceLastBanner() const override { return c_.clock.deviceMs() - lastBannerTime; }
  bool isGacya() const override { return c_.isGacya; }
  void showSetting() override { c_.settingsScreen.showSetting(); }

  AdNetwork& network() { return *network_; }

  std::int32_t _bannerCount = 3;
  double lastBannerTime = 0;  // device ms of the last interstitial request
  bool _isBannerOK = true;
  bool _isTempHideFooterBanner = false;
  std::function<void()> _removeLargeBannerComp;
  std::string _BANNORO_ID;

 private:
  void interstitialReceived(double attemptMs, double intervalSec);
  void outlineFooter(bool shown);

  AdsContext c_;
  std::shared_ptr<AdNetwork> network_;
  DisplayPtr footerOutline_;
};

}  // namespace pikorin
