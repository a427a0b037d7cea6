/*
 * Plays the part of two rewarded-video networks without any real ads. A load is a timer followed
 * by a random draw that succeeds or fails, and a video is a full-screen countdown panel. Each
 * network class keeps its own ready flag, hands the panel two callbacks, one for a finished
 * countdown and one for an early close, and turns them into its own interface's events. A video
 * must be loaded before it can be shown, and showing it uses it up, so each viewing needs a new
 * load.
 */
#include "economy/simulated_video_networks.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "core/ui/style/style_clips.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

// In milliseconds, as startTimer takes it, while the video length below is in seconds.
constexpr double kLoadMs = 1500;
constexpr double kVideoSeconds = 6;
constexpr double kFirstLoadFailRate = 0.2;   // the first network's preloads that fail
constexpr double kSecondLoadFailRate = 0.25;  // the second network's caches that fail
constexpr int kNoFillCode = 204;
const char* const kFailTexts[] = {"INTERNET_UNAVAILABLE", "NETWORK_FAILURE", "NO_AD_FOUND", "VIDEO_UNAVAILABLE"};

// The placeholder video: a full-screen panel over everything, a countdown and a close button.
// ended runs when the countdown reaches 0, closed when the close button is pressed before that.
class PlaceholderVideo {
 public:
  PlaceholderVideo(Toolkit& ui, std::string networkName) : ui_(ui), networkName_(std::move(networkName)) {}

  // The clip is the whole playing state: set by play, cleared by finish before any callback runs.
  bool playing() const { return clip_ != nullptr; }

  // Call this when nothing is playing, as both networks check first. A second start would
  // overwrite the clip and the listener id, and finish could no longer remove the first panel.
  void play(std::function<void()> ended, std::function<void()> closed) {
    ended_ = std::move(ended);
    closed_ = std::move(closed);
    startMs_ = ui_.clock.sinceStartMs();
    clip_ = build();
    ui_.AD(ui_.rootMc, clip_);
    frameId_ = ui_.stage->addFrameListener([this] { step(); });
    ui_.Btn(clip_->getChildByName("BtnClose"), [this] { finish(false); }, true);
    // Run once by hand so that the panel opens showing 6 instead of an empty count until the next
    // frame.
    step();
  }

 private:
  // The names given here are what step and play look up: "Bar", "Count" and the close button's
  // "BtnClose". Labels are moved with += to keep the offset they come with.
  std::shared_ptr<Clip> build() const {
    auto c = std::make_shared<Clip>();
    c->name = "SimulatedVideo";
    auto screen = std::make_shared<Shape>();
    screen->beginFill(0x000000);
    screen->drawRect(0, 0, Toolkit::W, Toolkit::H);
    screen->beginFill(style::kPanel);
    screen->drawRoundRect(40, 300, 560, 320, 24);
    c->addChild(screen);
    auto bar = std::make_shared<Shape>();
    bar->name = "Bar";
    bar->beginFill(style::kHeader);
    // Drawn from its own x of 0 and then moved, so that scaling it in step shrinks it towards its
    // left edge.
    bar->drawRoundRect(0, 0, 480, 14, 7);
    bar->x = 80;
    bar->y = 580;
    c->addChild(bar);
    auto title = style::label(ui_._isEnglish ? "Sample video" : "サンプル動画", style::kTextTitle, style::kText, true);
    title->x += Toolkit::W2;
    title->y += 350;
    c->addChild(title);
    auto from = style::label(networkName_, style::kTextSmall, style::kTextSoft);
    from->x += Toolkit::W2;
    from->y += 395;
    c->addChild(from);
    auto count = style::label("", 96, style::kHeader, true);
    count->name = "Count";
    count->x += Toolkit::W2;
    count->y += 490;
    c->addChild(count);
    style::addCloseButton(*c, Toolkit::W, 0, 50);
    return c;
  }

  void step() {
    if (!clip_) return;
    // Taken from the clock and not from a count of frames, so a slow frame rate does not lengthen
    // the video. After 2500 ms, 3.5 seconds are left: the count shows 4 and the bar is at about
    // 0.58.
    const double left = kVideoSeconds - (ui_.clock.sinceStartMs() - startMs_) / 1000;
    if (left <= 0) {
      finish(true);
      return;
    }
    // Rounded up, so the last second reads 1. A 0 is never shown, because step has already
    // finished the video by then.
    if (auto count = clip_->child<TextField>("Count")) count->setText(std::to_string(static_cast<int>(std::ceil(left))));
    if (auto bar = clip_->getChildByName("Bar")) bar->scaleX = left / kVideoSeconds;
  }

  // The one way out for both endings. The test on clip_ makes a second call do nothing, so one
  // viewing reports one result.
  void finish(bool isEnded) {
    if (!clip_) return;
    ui_.stage->removeFrameListener(frameId_);
    ui_.RM(clip_);
    clip_.reset();
    // The callback is taken out and both members cleared before it is called. It can then start
    // another video, whose new callbacks would otherwise be wiped here.
    auto call = std::exchange(isEnded ? ended_ : closed_, nullptr);
    ended_ = closed_ = nullptr;
    if (call) call();
  }

  Toolkit& ui_;
  const std::string networkName_;
  std::shared_ptr<Clip> clip_;
  ListenerId frameId_ = 0;
  double startMs_ = 0;
  std::function<void()> ended_, closed_;
};

// The first network: it can be asked whether a video is ready, and it reports loading, display and
// reward through separate listeners, each of which may be left unset.
class SimulatedVidorra final : public VidorraNetwork {
 public:
  explicit SimulatedVidorra(Toolkit& ui) : ui_(ui), video_(ui, "Network A") {}

  void setSdkKey(const std::string&) override {}
  void initialize() override {}
  void setListeners(Listeners listeners) override { listeners_ = std::move(listeners); }
  bool isReadyRewardedVideo() override { return isLoaded_; }
  bool showRewardedVideo() override {
    if (!isLoaded_ || video_.playing()) return false;
    // Cleared before the events go out, so a listener that asks during them is told that no video
    // is ready and may preload the next.
    isLoaded_ = false;
    raise(Display::AdDisplayed);
    raise(Display::VideoBegan);
    video_.play(
        [this] {
          // A full viewing reports the end, then the reward, then that the ad is hidden, so the
          // reward is known before the screen returns.
          raise(Display::VideoEnded);
          if (listeners_.reward) listeners_.reward("REWARD_VALIDATED");
          raise(Display::AdHidden);
        },
        [this] {
          // Closing early still calls the reward listener, with a refusal as its text, and sends
          // no VideoEnded.
          if (listeners_.reward) listeners_.reward("USER_DECLINED");
          raise(Display::AdHidden);
        });
    return true;
  }
  void preloadRewardedVideo() override {
    // A call while a load is running or a video is ready does nothing and brings no load event of
    // its own.
    if (isLoading_ || isLoaded_) return;
    isLoading_ = true;
    ui_.startTimer(kLoadMs, [this] {
      isLoading_ = false;
      const bool ok = ui_.random.next() >= kFirstLoadFailRate;
      // Set before the listener is told, so that it can show the video straight from the callback.
      // A draw of 0.1 is below 0.2 and fails; 0.2 itself succeeds.
      isLoaded_ = ok;
      if (listeners_.load) listeners_.load(ok, ok ? 0 : kNoFillCode);
    });
  }

 private:
  void raise(Display event) {
    if (listeners_.display) listeners_.display(event);
  }

  Toolkit& ui_;
  PlaceholderVideo video_;
  Listeners listeners_;
  bool isLoaded_ = false;
  bool isLoading_ = false;
};

// The second network: it has no ready query, so its user learns the state from the didCache and
// didFailToLoad delegates.
class SimulatedReeloxa final : public ReeloxaNetwork {
 public:
  explicit SimulatedReeloxa(Toolkit& ui) : ui_(ui), video_(ui, "Network B") {}

  void start(const std::string&, const std::string&) override {}
  void setDelegates(Delegates delegates) override { delegates_ = std::move(delegates); }
  // Each call starts its own timer and reports its own result. A failure leaves isCached_ as it
  // was, so a video cached earlier can still be shown.
  void cacheRewardedVideo() override {
    ui_.startTimer(kLoadMs, [this] {
      if (ui_.random.next() < kSecondLoadFailRate) {
        // Scales a second draw to an index: 0.6 times 4 texts is 2.4, which picks entry 2,
        // "NO_AD_FOUND". The remainder below keeps the index inside the list even for a draw of 1.
        const auto pick = static_cast<std::size_t>(ui_.random.next() * std::size(kFailTexts));
        if (delegates_.didFailToLoad) delegates_.didFailToLoad(kFailTexts[pick % std::size(kFailTexts)]);
        return;
      }
      isCached_ = true;
      if (delegates_.didCache) delegates_.didCache();
    });
  }
  void showRewardedVideo() override {
    if (!isCached_ || video_.playing()) return;
    // The delegate can refuse the display. This comes before the flag is cleared, so the cached
    // video is kept for another try.
    if (delegates_.shouldDisplay && !delegates_.shouldDisplay()) return;
    isCached_ = false;
    const auto closed = [this] {
      if (delegates_.didClose) delegates_.didClose();
    };
    // Both endings report the same didClose, so this network does not tell a full viewing from an
    // early close.
    video_.play(closed, closed);
  }

 private:
  Toolkit& ui_;
  PlaceholderVideo video_;
  Delegates delegates_;
  bool isCached_ = false;
};

}  // namespace

RewardNetworks makeSimulatedRewardNetworks(Toolkit& ui) {
  // Makes a new pair on each call. Both keep a reference to ui, and so do their panels, so it must
  // outlive them.
  return {std::make_shared<SimulatedVidorra>(ui), std::make_shared<SimulatedReeloxa>(ui)};
}

}  // namespace pikorin
