#pragma once
// Free gems from rewarded videos: the offer, the daily cap of gem bits, one request at a time
// mediated between the two video networks (alternating which is tried first, falling back once to
// the other), the loading overlay with its time-out, the silence and stillness while a video
// plays, and the payment of bits and of a gem for every five. The desktop has no network: its
// GET pays a bit a second later.

#include <functional>
#include <string>

#include "core/reward_network.h"
#include "economy/economy_seams.h"

namespace pikorin {

class Battle;
class Device;
class Gems;
class LocalSave;
class ServerClient;
class Toolkit;
struct Settings;

struct RewardVideoContext {
  LocalSave& save;
  Toolkit& ui;  // dialogs, the overlay, tweens, sound and the running clock
  Device& device;  // analytics and the platform
  const Settings& settings;  // the networks' identifiers
  const ServerClient& server;  // the game clock that decides the day
  Battle& battle;  // the battle screen the offer hides
  Gems& gems;  // the gem line of the open list
  const bool& isActivate;  // the app is in front
  const double& volume;  // the volume restored after a video
  std::function<void()> hideBanner;
  std::function<void()> showFooterBanner;
  bool isEnglish;
  RewardNetworks networks;  // none: the desktop path
};

class RewardVideoOffer final : public RewardVideos {
 public:
  static constexpr int _MAX_DAILY_GEM_BIT_COUNT = 9;

  explicit RewardVideoOffer(RewardVideoContext context);
  RewardVideoOffer(const RewardVideoOffer&) = delete;
  RewardVideoOffer& operator=(const RewardVideoOffer&) = delete;

  // The offer dialog; GET hides the battle screen and starts a request.
  void showDialogRewardMovie() override;
  // True while a bit may still be earned today; a new day starts the count again. At the cap it
  // shows the finished-for-today dialog.
  bool checkGemKakeraDay();
  // One request behind the loading overlay (on the desktop: a bit a second later).
  void showRewardVideo();
  // The overlay of a request; its time-out ends the request with the error dialog.
  void showMovieLoader(int d0 = 45);
  // The mediation: the request's parity picks the network tried first.
  void showRewardMovie(std::function<void()> callBackOK, std::function<void()> callBackNG);

  // The first network.
  void initVidorra();
  bool isReadyRewardMovie();
  void showVidorrae(std::function<void()> callBackOK, std::function<void()> callBackNG);
  void initVidorraEvent();
  // The second network.
  void initReeloxa();
  void showReeloxa(std::function<void()> callBackOK, std::function<void()> callBackNG);

  // A video has started: silence, tweens paused, the overlay and banner gone.
  void onStartRewardMovie();
  // A request has ended: sound and tweens back (when in front), the footer banner.
  void disposeRewardMovie();
  // A watched video: one bit (none for a video that ended too soon or past the day's cap).
  void callBackMovieGem();
  // No video: the error dialog and the battle screen back.
  void callBackRewardMoieError();
  void showRewardCheatError();

  // The state of the one request.
  std::function<void()> _callBack_rewardMovie_OK;
  std::function<void()> _callBack_rewardMovie_NG;
  bool _isCheckedVidorrae = false;
  bool _isCheckedReeloxa = false;
  bool _isNowRewardMovie = false;
  bool _isNotCacheReeloxa = false;
  double _startTimeMovieStart = 0;
  bool _isEndInitVidorra = false;
  bool _isEndInitReeloxa = false;
  bool is_p_visible = false;

 private:
  bool isPhonePath() const { return c_.networks.present(); }
  bool isOnlySecondNetwork() const;
  // The request failed: the pending calls go, and the error call runs once.
  void failPending();
  // Takes the pending success call out (clearing both), to run it once.
  std::function<void()> takePendingOK();
  void showBattleAgain();
  void checkBits();
  void onVidorraDisplay(VidorraNetwork::Display event);
  void onVidorraLoad(bool isSuccess, int errorCode);
  void onReeloxaCached();
  void onReeloxaFailed(const std::string& error);
  void trackSeeComp(const std::string& action);

  RewardVideoContext c_;
};

}  // namespace pikorin
