/*
 * Turns a watched reward video into gem bits and every five bits into a gem. The offer dialog
 * leads through showRewardVideo to one of the two networks, whose show method parks the success
 * and failure calls in two members. The network listeners later take or clear these, so an empty
 * success call means that no request is waiting. Each show method marks its network as tried,
 * which limits a request to one fallback. The bit total and the day's count live in the local
 * save, and the day check runs both before the offer and before the payment.
 */
#include "economy/reward_videos.h"

#include <utility>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/settings.h"
#include "core/text/date_format.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

constexpr double kDesktopPaySeconds = 1;
constexpr int kFallbackLoaderSeconds = 35;
constexpr double kTooSoonMs = 2000;  // a success this soon after the start was no watched video
constexpr double kCacheRetrySeconds = 1;
// The dialog texts spell out the five themselves, so a new value here needs them changed too.
constexpr int kBitsPerGem = 5;

}  // namespace

RewardVideoOffer::RewardVideoOffer(RewardVideoContext context) : c_(std::move(context)) {}

void RewardVideoOffer::showDialogRewardMovie() {
  // At the cap the check has already shown its own dialog. On a new day it resets the count before
  // the text below reads it.
  if (!checkGemKakeraDay()) return;
  const std::string bits = std::to_string(c_.save.loadNumLocal("gemKakera"));
  const std::string today = std::to_string(c_.save.loadNumLocal("gemKakeraDayCount"));
  const std::string max = std::to_string(_MAX_DAILY_GEM_BIT_COUNT);
  const std::string text =
      c_.isEnglish
          ? "Grateful for a lot of your support, in just a little bit one day.It is now possible to GET the gem for "
            "free!\n\n<font size='20'>①When finished watching the video, you can get a bit of the gem. ②If you "
            "collect 5 gem bits, you can get 1 gem! ③You can collect max " +
                max + " bits in one day.\n\n<font size='26'>Now gem bits：<font color='#FFFF00'>" + bits +
                "</font>/5\n(Today：" + today +
                ")\n</font></font><font size='16'>\n(Infrequently, You can not load the movie.)</font>"
          : "<font size='21'>★たくさんのご声援に感謝して、1日に少しだけ\n無料でタボー石をGETできるようになりました！</font>\n\n"
            "<font size='20'>①動画を見終えると、タボー石のカケラをGETできます。②タボー石のカケラ5つで、タボー石1個GETできます。③"
            "1日最大" +
                max + "個まで、カケラを集めることができます。\n\n<font size='26'>現在のタボー石のカケラ数：<font color='#FFFF00'>" +
                bits + "</font>/5個\n(本日：" + today +
                "個目)\n</font></font><font size='16'>\n※動画は見れない場合もあります。\n"
                "※数回連続で見れなかったら、少々時間を開けることをお勧めします。</font>";
  // The tall box of the two-button dialog (its second frame) holds the long text.
  constexpr int kTallBox = 2;
  c_.ui.dialogs.showDialog2(
      text,
      [this] {
        // Remembers whether the battle screen was showing, so that showBattleAgain does not reveal
        // one that was already hidden.
        is_p_visible = c_.battle._p->visible;
        c_.battle._p->visible = false;
        showRewardVideo();
      },
      {}, true, c_.isEnglish ? "See" : "GET", c_.isEnglish ? "Back" : "もどる", kTallBox);
}

// Compares the server clock's date, as text, with the saved one. A missing or non-text entry
// counts as a new day.
bool RewardVideoOffer::checkGemKakeraDay() {
  const std::string today = getSimpleDate(c_.server.getNowTime());
  const Value& stored = c_.save.loadLocal("gemKakeraDay");
  if (!(stored.isText() && stored.asText() == today)) {
    c_.save.saveLocal("gemKakeraDay", today);
    // Only the day's count restarts; bits collected towards the next gem carry over.
    c_.save.saveLocal("gemKakeraDayCount", 0);
    c_.save.flushLocal();
    return true;
  }
  // With a cap of 9, a count of 8 still allows the ninth bit and a count of 9 stops.
  if (c_.save.loadNumLocal("gemKakeraDayCount") >= _MAX_DAILY_GEM_BIT_COUNT) {
    c_.ui.dialogs.showDialog1(c_.isEnglish ? "I am always grateful for your help! Today's gem bit collection is ended. "
                                             "You can get again tomorrow!!"
                                           : "いつもありがとうございます！本日のタボー石のカケラ集めは終了しました。また明日ゲットできます★",
                              {}, {}, 1, true, c_.isEnglish ? "Back" : "もどる");
    return false;
  }
  return true;
}

void RewardVideoOffer::showRewardVideo() {
  showMovieLoader();
  if (isPhonePath()) {
    showRewardMovie([this] { callBackMovieGem(); }, [this] { callBackRewardMoieError(); });
    return;
  }
  // The desktop path records no video start, so the too-soon test in callBackMovieGem then
  // measures from whatever _startTimeMovieStart holds, 0 by default.
  c_.ui.delayedCall(kDesktopPaySeconds, [this] {
    c_.ui.dialogs.endLoader();
    callBackMovieGem();
  });
}

// The time-out ends the request for good: a video that still arrives afterwards would play and
// pay behind the error dialog, so the pending calls go first.
void RewardVideoOffer::showMovieLoader(int d0) {
  c_.ui.dialogs.showLoader(
      d0,
      [this] {
        // The error call is run directly instead of through failPending, so the dialog appears
        // once even if no failure call is pending.
        _callBack_rewardMovie_OK = nullptr;
        _callBack_rewardMovie_NG = nullptr;
        callBackRewardMoieError();
      },
      {}, c_.isEnglish ? "(Load might take a long time.)" : "※ロードは時間がかかる場合があります。");
}

// With this setting the second network goes first on every request, and onReeloxaFailed ends the
// request instead of trying the first.
bool RewardVideoOffer::isOnlySecondNetwork() const { return c_.save.loadNumLocal("videoType") == 1; }

void RewardVideoOffer::showRewardMovie(std::function<void()> callBackOK, std::function<void()> callBackNG) {
  // The count is kept in the save, so the alternation continues across sessions: request 1 is odd
  // and starts with the second network, request 2 with the first.
  const int n = toInt32(c_.save.addLocal("rewardMovieCount", 1));
  _isCheckedVidorrae = false;
  _isCheckedReeloxa = false;
  if (isOnlySecondNetwork() || n % 2 != 0)
    showReeloxa(std::move(callBackOK), std::move(callBackNG));
  else
    showVidorrae(std::move(callBackOK), std::move(callBackNG));
}

// --- the first network ---

void RewardVideoOffer::initVidorra() {
  // Called before each show, but the setup runs once; later calls return here.
  if (!isPhonePath() || _isEndInitVidorra) return;
  _isEndInitVidorra = true;
  c_.networks.first->setSdkKey(c_.settings.rewardSdkKey);
  c_.networks.first->initialize();
  initVidorraEvent();
}

// The presence test comes first, so the network pointer is not followed on the desktop.
bool RewardVideoOffer::isReadyRewardMovie() { return isPhonePath() && c_.networks.first->isReadyRewardedVideo(); }

void RewardVideoOffer::showVidorrae(std::function<void()> callBackOK, std::function<void()> callBackNG) {
  if (!isPhonePath()) return;
  initVidorra();
  _isCheckedVidorrae = true;
  // Stored before the network is asked for anything, because the listeners decide by these members
  // whether to show, pay or fail.
  _callBack_rewardMovie_OK = std::move(callBackOK);
  _callBack_rewardMovie_NG = std::move(callBackNG);
  VidorraNetwork& network = *c_.networks.first;
  const bool isShownAtOnce = isReadyRewardMovie();
  if (isShownAtOnce) {
    if (!network.showRewardedVideo()) {
      // Clearing the request before preloading matters: when that load arrives, onVidorraLoad
      // finds nothing pending and leaves the video ready for a later request.
      failPending();
      network.preloadRewardedVideo();
    }
  } else {
    network.preloadRewardedVideo();
  }
  // The event's OK or NG tells whether a video was ready when asked for, not whether it was
  // watched.
  const double count = c_.save.addLocal("showVidorrae_Count", 1);
  c_.device.analiticsEvent(std::string("showVidorrae_") + (isShownAtOnce ? "OK" : "NG"), std::to_string(toInt32(count)),
                           c_.device.getAnalitcsUID());
}

void RewardVideoOffer::initVidorraEvent() {
  // The listeners capture this object, so it must outlive the network's use of them.
  c_.networks.first->setListeners(VidorraNetwork::Listeners{
      [this](VidorraNetwork::Display event) { onVidorraDisplay(event); },
      [this](bool isSuccess, int errorCode) { onVidorraLoad(isSuccess, errorCode); },
      [this](const std::string& description) { trackSeeComp("rewardEvent" + description); }});
}

void RewardVideoOffer::onVidorraDisplay(VidorraNetwork::Display event) {
  using Display = VidorraNetwork::Display;
  switch (event) {
    case Display::AdDisplayed:
      onStartRewardMovie();
      // onStartRewardMovie has just raised this flag; it is lowered again until VideoBegan reports
      // that the video itself runs.
      _isNowRewardMovie = false;
      break;
    case Display::AdHidden:
      _isNowRewardMovie = false;
      // Hidden before "video ended": the request is over unpaid, and the battle screen the offer
      // hid comes back instead of waiting for the next tab change.
      if (_callBack_rewardMovie_OK) {
        _callBack_rewardMovie_OK = nullptr;
        _callBack_rewardMovie_NG = nullptr;
        c_.ui.dialogs.endLoader();
        showBattleAgain();
      }
      // Also reached after a paid video, since VideoEnded leaves sound, tweens and banner for this
      // event to restore.
      disposeRewardMovie();
      break;
    case Display::AdClicked: break;
    case Display::VideoBegan:
      _isNowRewardMovie = true;
      c_.ui.dialogs.endLoader();
      break;
    case Display::VideoEnded: {
      _isNowRewardMovie = false;
      // Taking the call out before running it keeps a repeated event from paying twice, and lets
      // the later AdHidden see a finished request.
      if (auto ok = takePendingOK()) ok();
      c_.device.analiticsEvent("rewardMovieSeeComp", std::to_string(toInt32(c_.save.addLocal("rewardMovieSeeComp", 1))));
      break;
    }
  }
}

void RewardVideoOffer::onVidorraLoad(bool isSuccess, int errorCode) {
  if (isSuccess) {
    // Without a pending call this was a preload for later, so the video is not shown.
    if (_callBack_rewardMovie_OK && !c_.networks.first->showRewardedVideo()) failPending();
    return;
  }
  trackSeeComp("rewardMovieLoadError" + std::to_string(errorCode));
  // Falls back only if the second network has not been tried in this request. The calls are passed
  // as copies, because showReeloxa overwrites the same two members.
  if (!_isCheckedReeloxa && _callBack_rewardMovie_OK)
    showReeloxa(_callBack_rewardMovie_OK, _callBack_rewardMovie_NG);
  else if (_callBack_rewardMovie_NG)
    failPending();
}

void RewardVideoOffer::trackSeeComp(const std::string& action) {
  c_.device.analiticsEvent(action, std::to_string(c_.save.loadNumLocal("rewardMovieSeeComp")));
}

// --- the second network ---

void RewardVideoOffer::initReeloxa() {
  if (!isPhonePath() || _isEndInitReeloxa) return;
  _isEndInitReeloxa = true;
  ReeloxaNetwork& network = *c_.networks.second;
  if (c_.device.isAndroid())
    network.start(c_.settings.rewardAppIdAndroid, c_.settings.rewardSignatureAndroid);
  else if (c_.device.isIOS())
    network.start(c_.settings.rewardAppIdIos, c_.settings.rewardSignatureIos);
  network.setDelegates(ReeloxaNetwork::Delegates{
      [this] { onReeloxaCached(); },
      [this] {
        // Payment and clean-up happen together here, unlike on the first network, where the
        // clean-up waits for the ad to be hidden.
        if (auto ok = takePendingOK()) {
          ok();
          disposeRewardMovie();
        }
      },
      [this] {
        _isNowRewardMovie = true;
        onStartRewardMovie();
        return true;
      },
      [this](const std::string& error) { onReeloxaFailed(error); }});
}

void RewardVideoOffer::showReeloxa(std::function<void()> callBackOK, std::function<void()> callBackNG) {
  if (!isPhonePath()) return;
  _isCheckedReeloxa = true;
  initReeloxa();
  _callBack_rewardMovie_OK = std::move(callBackOK);
  _callBack_rewardMovie_NG = std::move(callBackNG);
  // Raised before caching starts, so that the next cached event shows the video at once.
  _isNotCacheReeloxa = true;
  c_.networks.second->cacheRewardedVideo();
}

void RewardVideoOffer::onReeloxaCached() {
  if (!_callBack_rewardMovie_OK) return;
  if (_isNotCacheReeloxa) {
    _isNotCacheReeloxa = false;
    c_.networks.second->showRewardedVideo();
    return;
  }
  // A further cached event during the same request tries again after a pause, provided no video is
  // running by then and the first network has been tried too.
  c_.ui.delayedCall(kCacheRetrySeconds, [this] {
    if (!_isNowRewardMovie && _isCheckedVidorrae) c_.networks.second->showRewardedVideo();
  });
}

void RewardVideoOffer::onReeloxaFailed(const std::string& error) {
  const bool isNoAd = error == "NO_AD_FOUND";
  // Errors outside this list are ignored, as is NO_AD_FOUND while a video is playing; the request
  // then stays pending.
  const bool isHandled = error == "INTERNET_UNAVAILABLE" || error == "NETWORK_FAILURE" ||
                         error == "VIDEO_UNAVAILABLE" || (isNoAd && !_isNowRewardMovie);
  if (!isHandled) return;
  // NETWORK_FAILURE is missing here on purpose of the flow below: it ends the request without
  // trying the first network.
  const bool mayFallBack = error == "INTERNET_UNAVAILABLE" || isNoAd || error == "VIDEO_UNAVAILABLE";
  if (!_isNowRewardMovie && !_isCheckedVidorrae && mayFallBack && _callBack_rewardMovie_OK) {
    if (isOnlySecondNetwork()) {
      if (_callBack_rewardMovie_NG) failPending();
      return;
    }
    // Sound and tweens are restored directly, because disposeRewardMovie would also bring back the
    // footer banner while the request is still going on.
    c_.ui.sound.VolumeAll(c_.volume);
    c_.ui.tweens.resumeAll();
    // The second attempt gets its own, shorter time-out in place of the default 45 seconds.
    showMovieLoader(kFallbackLoaderSeconds);
    showVidorrae(_callBack_rewardMovie_OK, _callBack_rewardMovie_NG);
    return;
  }
  if (_callBack_rewardMovie_NG) failPending();
}

// --- the start and the end of a video ---

void RewardVideoOffer::onStartRewardMovie() {
  c_.hideBanner();
  _isNowRewardMovie = true;
  // The base for the too-soon test when the success call arrives.
  _startTimeMovieStart = c_.ui.clock.sinceStartMs();
  c_.ui.sound.VolumeAll(0);
  c_.ui.dialogs.endLoader();
  c_.ui.tweens.pauseAll();
  c_.save.flushLocal();
}

void RewardVideoOffer::disposeRewardMovie() {
  _isNowRewardMovie = false;
  // isActivate and volume are references, so this uses their values at the end of the video, not
  // those from when the offer was built.
  if (c_.isActivate) {
    c_.ui.sound.VolumeAll(c_.volume);
    c_.ui.tweens.resumeAll();
  }
  c_.showFooterBanner();
}

// A failed request ends for good: with its success call gone, a video that still arrives later
// can neither play nor pay behind the error dialog.
void RewardVideoOffer::failPending() {
  // Emptied before the call runs, so a failure triggered from inside it finds nothing left to run.
  auto ng = std::exchange(_callBack_rewardMovie_NG, nullptr);
  _callBack_rewardMovie_OK = nullptr;
  if (ng) ng();
  disposeRewardMovie();
}

// Returns an empty function when nothing is pending, so callers must test the result before
// calling it.
std::function<void()> RewardVideoOffer::takePendingOK() {
  _callBack_rewardMovie_NG = nullptr;
  return std::exchange(_callBack_rewardMovie_OK, nullptr);
}

void RewardVideoOffer::showBattleAgain() {
  if (!is_p_visible) return;
  // Used up on the first call, so the several paths that end a request can all call this without
  // showing the screen again later.
  is_p_visible = false;
  c_.battle._p->visible = true;
}

// --- paying ---

void RewardVideoOffer::callBackMovieGem() {
  showBattleAgain();
  c_.ui.dialogs.endLoader();
  // A start at 50,000 ms with success at 51,500 gives 1,500 and is refused; success at 52,000
  // gives exactly 2,000 and pays.
  if (c_.ui.clock.sinceStartMs() - _startTimeMovieStart < kTooSoonMs) {
    showRewardCheatError();
    return;
  }
  // A payment can come long after the offer: the day and its cap are asked again, so a late
  // video never pays past the day's last bit.
  if (!checkGemKakeraDay()) return;
  // addLocal returns the new total, so the old one in the dialog is one less: a total of 3 reads 2
  // → 3.
  const int bits = toInt32(c_.save.addLocal("gemKakera", 1));
  c_.save.addLocal("gemKakeraDayCount", 1);
  c_.save.flushLocal();
  c_.ui.sound.SndSE("SE_syarara", 0, 1.5);
  const std::string arrow = "\n\n" + std::to_string(bits - 1) + " → <font color='#FFFF00'>" + std::to_string(bits) +
                            "</font>" + (c_.isEnglish ? "" : "個");
  // Both callbacks lead to the exchange; if both ran, the second would find the five bits already
  // spent.
  c_.ui.dialogs.showDialog1((c_.isEnglish ? "You get 1 gem bit!" : "タボー石のカケラを\n１つゲットしました！") + arrow,
                            [this] { checkBits(); }, [this] { checkBits(); });
  c_.gems.updateGemTxt();
}

void RewardVideoOffer::checkBits() {
  if (c_.save.loadNumLocal("gemKakera") < kBitsPerGem) return;
  // Subtracts five instead of clearing: if the app closed at 5 bits before the exchange, the next
  // video makes 6, which gives one gem and leaves 1.
  c_.save.addLocal("gemKakera", -kBitsPerGem);
  const int gems = toInt32(c_.save.addLocal("gem", 1));
  // One flush after both changes, so the spent bits and the new gem are written out together.
  c_.save.flushLocal();
  const std::string change =
      std::to_string(gems - 1) + "→<font color='#FFFF00'>" + std::to_string(gems) + "</font>";
  c_.ui.dialogs.showDialog1(c_.isEnglish ? "Congratulations!!\nYou get 1 gem!!\n" + change
                                         : "タボー石のカケラが5つ貯まったので、タボー石1個をGETしました！！\n" + change + "個");
  c_.ui.sound.SndSE("SE_cheer");
  c_.gems.updateGemTxt();
}

// The time-out and failPending both clear the pending calls before coming here, so no success can
// follow this dialog.
void RewardVideoOffer::callBackRewardMoieError() {
  c_.ui.dialogs.endLoader();
  c_.ui.dialogs.showDialog1Long(
      c_.isEnglish ? "Movie reward is not enogh.. Please access later."
                   : "動画が取得できませんでした。。数回アクセス後に見れる場合もありますが、何回も再生されない場合は、少し時間をおいてから、"
                     "ごアクセスください。\n\n※初回ロードは結構長い場合があります。");
  disposeRewardMovie();
  showBattleAgain();
}

// Shows the message only: callBackMovieGem has already closed the overlay and restored the battle
// screen, and neither bits nor the day's count change.
void RewardVideoOffer::showRewardCheatError() {
  c_.ui.dialogs.showDialog1Long(
      c_.isEnglish ? "Sorry, Network error or invalid manipulation error..\n\nPlease don't push HOME btn or power btn "
                     "during reward movie."
                   : "動画が再生されなかったか、何らかの操作などで途中で通信が遮断され、正常視聴完了が判定できず、タボー石が入手できませんでした。。\n\n"
                     "大変お手数ですが、再生中にHOMEボタンや電源ボタンを押すと（サスペンド状態になると）取得できない可能性がございますので、"
                     "ご注意ご了承くださいませ。。");
}

}  // namespace pikorin
