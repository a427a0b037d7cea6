#pragma once
// The advertising network the game places its footer banner and interstitials through.

#include <functional>
#include <string>

namespace pikorin {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // The network serves this device; when not, every other call does nothing.
  virtual bool isSupported() const = 0;
  virtual void setUnit(const std::string& unitId) = 0;
  // A banner of the network's standard size at the bottom centre of the screen.
  virtual void showBanner() = 0;
  virtual void hideBanner() = 0;
  // Asks for an interstitial; received runs when one has arrived and may be shown.
  virtual void loadInterstitial(std::function<void()> received) = 0;
  virtual void showInterstitial() = 0;
};

// No network serves the desktop: the calls are only counted.
class UnsupportedAdNetwork final : public AdNetwork {
 public:
  struct Calls {
    int setUnit = 0, showBanner = 0, hideBanner = 0, loadInterstitial = 0, showInterstitial = 0;
  };
  bool isSupported() const override { return false; }
  void setUnit(const std::string&) override { ++calls.setUnit; }
  void showBanner() override { ++calls.showBanner; }
  void hideBanner() override { ++calls.hideBanner; }
  void loadInterstitial(std::function<void()>) override { ++calls.loadInterstitial; }
  void showInterstitial() override { ++calls.showInterstitial; }
  Calls calls;
};

}  // namespace pikorin
