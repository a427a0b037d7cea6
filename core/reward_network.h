#pragma once
// The two rewarded-video networks the free-gem videos are mediated between. Each is a platform
// kit: the game calls these operations and hears back through the listeners it registers, always
// later, as platform events in turn with taps and timers.

#include <functional>
#include <memory>
#include <string>

namespace pikorin {

// The first network: set up once with its SDK key; it preloads one video and shows it.
class VidorraNetwork {
 public:
  enum class Display { AdDisplayed, AdHidden, AdClicked, VideoBegan, VideoEnded };
  struct Listeners {
    std::function<void(Display)> display;
    std::function<void(bool isSuccess, int errorCode)> load;
    std::function<void(const std::string& description)> reward;
  };
  virtual ~VidorraNetwork() = default;
  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initialize() = 0;
  virtual void setListeners(Listeners listeners) = 0;
  // A rewarded video is preloaded and can be shown at once.
  virtual bool isReadyRewardedVideo() = 0;
  // Shows the preloaded video; false when the network refuses (an error of the show step).
  virtual bool showRewardedVideo() = 0;
  virtual void preloadRewardedVideo() = 0;
};

// The second network: started once with the app id and signature of the platform; it caches a
// video at its default location and shows it there.
class ReeloxaNetwork {
 public:
  struct Delegates {
    std::function<void()> didCache;
    std::function<void()> didClose;
    std::function<bool()> shouldDisplay;  // the answer allows the display
    std::function<void(const std::string& error)> didFailToLoad;
  };
  virtual ~ReeloxaNetwork() = default;
  virtual void start(const std::string& appId, const std::string& appSignature) = 0;
  virtual void setDelegates(Delegates delegates) = 0;
  virtual void cacheRewardedVideo() = 0;
  virtual void showRewardedVideo() = 0;
};

// The pair a phone has; both absent on the desktop, which pays its videos without a network.
struct RewardNetworks {
  std::shared_ptr<VidorraNetwork> first;
  std::shared_ptr<ReeloxaNetwork> second;
  bool present() const { return first && second; }
};

}  // namespace pikorin
