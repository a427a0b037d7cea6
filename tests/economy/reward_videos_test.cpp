// Free gems from videos as a player meets them: the offer, which network a request tries, the
// fallback, the error, the too-soon and daily-cap rules, five bits into a gem, the time-out, a
// video hidden before its end, the stillness while it plays, and the desktop's own path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/battle_fixture.h"
#include "core/text/date_format.h"

namespace pikorin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::answerTopDialog;
using testing::BattleRun;
using testing::RootOptions;

// The first network, scripted by the test: it raises whatever the test tells it to.
class FakeVidorra final : public VidorraNetwork {
 public:
  // Filled by setListeners, so a test can raise events only after the game has registered its
  // callbacks.
  Listeners raise;
  // Decides the path of a request to this network: when true the video is shown at once, when
  // false it is preloaded first and the test reports the outcome through raise.load.
  bool ready = false;
  int preloads = 0, shows = 0;
  std::string sdkKey;
  void setSdkKey(const std::string& key) override { sdkKey = key; }
  void initialize() override {}
  void setListeners(Listeners listeners) override { raise = std::move(listeners); }
  bool isReadyRewardedVideo() override { return ready; }
  // Reports a successful start but raises no event, so the test has to send the display events
  // itself.
  bool showRewardedVideo() override {
    ++shows;
    return true;
  }
  void preloadRewardedVideo() override { ++preloads; }
  // Raises the events in the order given with no time between them; a test that needs a video to
  // last runs the clock between two calls.
  void play(std::initializer_list<Display> events) {
    for (Display e : events) raise.display(e);
  }
};

// The second network, which only counts the calls it gets. Nothing follows a cache request until
// the test raises didCache or didFailToLoad.
class FakeReeloxa final : public ReeloxaNetwork {
 public:
  Delegates raise;
  int caches = 0, shows = 0;
  void start(const std::string&, const std::string&) override {}
  void setDelegates(Delegates delegates) override { raise = std::move(delegates); }
  void cacheRewardedVideo() override { ++caches; }
  void showRewardedVideo() override { ++shows; }
};

// A booted game with both scripted networks plugged in and the intro answered. The fixture keeps
// its own pointers to the networks, so tests can raise their events and read the counts the game
// causes.
class RewardVideo : public ::testing::Test {
 protected:
  RewardVideo() : run(RootOptions{.rewardNetworks = {first, second}}) {
    run.firstRun();
    answerTopDialog(run.root(), run.h.clock, "BtnOK");  // the intro
  }
  LocalSave& save() { return run.h->save; }
  RewardVideoOffer& offer() { return run.root().videos; }
  // The offer and its GET, as the shop's video row opens it.
  void request() {
    offer().showDialogRewardMovie();
    answerTopDialog(run.root(), run.h.clock, "BtnOK");
  }
  // The second network caches, asks to display and closes its video seconds later.
  void watchOnSecond(double seconds = 10) {
    second->raise.didCache();
    ASSERT_TRUE(second->raise.shouldDisplay());
    run.h.run(seconds);
    second->raise.didClose();
  }
  std::string topDialog() {
    const auto texts = run.h.dialogs();
    return texts.empty() ? "" : texts.back();
  }
  // Loops because closing one dialog can open another, as the fifth bit's dialog does with the
  // gem's.
  void closeDialogs() {
    while (run.root().ui.dialogs.dialog) answerTopDialog(run.root(), run.h.clock, "BtnClose");
  }
  bool battleShown() { return run.battle()._p->visible; }

  // Both networks must be declared above run: members are built in declaration order, and the
  // constructor hands these pointers to run.
  std::shared_ptr<FakeVidorra> first = std::make_shared<FakeVidorra>();
  std::shared_ptr<FakeReeloxa> second = std::make_shared<FakeReeloxa>();
  BattleRun run;
};

// Requests alternate between the networks, beginning with the second. Each video watched to its
// end adds one bit and brings the battle back.
TEST_F(RewardVideo, RequestsStartOnTheSecondNetworkThenTheFirstAndAWatchedVideoPaysABit) {
  request();
  EXPECT_EQ(second->caches, 1);
  EXPECT_EQ(first->preloads + first->shows, 0);
  EXPECT_FALSE(battleShown()) << "the offer hides the battle for the video";
  watchOnSecond();
  EXPECT_EQ(second->shows, 1);
  EXPECT_TRUE(battleShown());
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 1);
  EXPECT_EQ(save().loadNumLocal("gemKakeraDayCount"), 1);
  EXPECT_THAT(topDialog(), HasSubstr("0 → 1"));
  closeDialogs();

  // With a video ready, the first network shows it without a preload.
  first->ready = true;
  request();
  EXPECT_EQ(second->caches, 1) << "the second request starts on the first network";
  EXPECT_EQ(first->shows, 1);
  EXPECT_EQ(first->sdkKey, run.root().settings.rewardSdkKey);
  // The end must be reported before the video is hidden for the bit to be paid, and the clock runs
  // in between so that the video is not taken as too short.
  first->play({VidorraNetwork::Display::AdDisplayed, VidorraNetwork::Display::VideoBegan});
  run.h.run(3);
  first->play({VidorraNetwork::Display::VideoEnded, VidorraNetwork::Display::AdHidden});
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 2);
}

TEST_F(RewardVideo, VideoTypeOneUsesOnlyTheSecondNetworkWithoutFallback) {
  save().saveLocal("videoType", 1);
  // Two rounds are needed: by the usual alternation the second request would go to the first
  // network, and here it must not.
  for (int i = 0; i < 2; ++i) {
    request();
    EXPECT_EQ(second->caches, i + 1);
    second->raise.didFailToLoad("NO_AD_FOUND");
    EXPECT_THAT(topDialog(), HasSubstr("動画が取得できませんでした"));
    closeDialogs();
  }
  EXPECT_EQ(first->preloads + first->shows, 0);
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
}

// A failed load moves the request to the other network once. Only when that one fails too does the
// error appear, so the player sees a single dialog and the battle returns.
TEST_F(RewardVideo, BothNetworksFailingShowOneErrorAndPayNothing) {
  request();
  second->raise.didFailToLoad("NO_AD_FOUND");
  EXPECT_EQ(first->preloads, 1) << "the fallback to the first network";
  EXPECT_TRUE(run.root().ui.dialogs._MC_Loader) << "a new overlay for the fallback";
  first->raise.load(false, 204);
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("動画が取得できませんでした")));
  EXPECT_TRUE(battleShown());
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
  second->raise.didCache();  // late: the request is over
  EXPECT_EQ(second->shows, 0);
}

// A video closed after 1.5 seconds counts as not watched. Neither the bits nor the day's count may
// move, so the failed try uses up none of the daily allowance.
TEST_F(RewardVideo, AVideoEndedTooSoonPaysNothing) {
  save().saveLocal("gemKakera", 2);
  request();
  watchOnSecond(1.5);
  EXPECT_THAT(topDialog(), HasSubstr("動画が再生されなかったか"));
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 2);
  EXPECT_EQ(save().loadNumLocal("gemKakeraDayCount"), 0);
}

TEST_F(RewardVideo, TheNinthBitOfADayIsTheLastUntilTheNextDay) {
  // The count is valid only together with its day, so the day is stored as the server's today;
  // with another day the 8 would not be carried over and the cap would not be reached.
  save().saveLocal("gemKakeraDay", getSimpleDate(run.root().server.getNowTime()));
  save().saveLocal("gemKakeraDayCount", 8);
  request();
  watchOnSecond();
  EXPECT_EQ(save().loadNumLocal("gemKakeraDayCount"), 9);
  closeDialogs();
  offer().showDialogRewardMovie();
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("本日のタボー石のカケラ集めは終了しました")));
  closeDialogs();
  // One full day later the stored day no longer matches, and the offer opens again with a count of
  // 0.
  run.h.clock.advance(24.0 * 60 * 60 * 1000);
  offer().showDialogRewardMovie();
  EXPECT_THAT(topDialog(), HasSubstr("(本日：0個目)"));
}

// A late payment (the offer opened before the day's last bit was paid elsewhere) never goes past
// the cap.
TEST_F(RewardVideo, APaymentChecksTheDailyCapAgain) {
  save().saveLocal("gemKakeraDay", getSimpleDate(run.root().server.getNowTime()));
  save().saveLocal("gemKakeraDayCount", 8);
  request();
  // The offer was opened at 8, below the cap of 9. The count is raised while the request is
  // running, so only a second check at payment can stop the bit.
  save().saveLocal("gemKakeraDayCount", 9);
  watchOnSecond();
  EXPECT_EQ(save().loadNumLocal("gemKakeraDayCount"), 9);
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
}

// Reaching five bits does not change the gems yet. The exchange happens when the bit dialog
// closes, by either button: 4 bits become 5, then 10 gems become 11 and the bits return to 0.
TEST_F(RewardVideo, TheFifthBitTurnsIntoAGemWhicheverButtonClosesTheBitDialog) {
  for (const char* button : {"BtnOK", "BtnClose"}) {
    SCOPED_TRACE(button);
    // Sets bits and gems again for each button, because the first round ends with 0 bits and 11
    // gems.
    save().saveLocal("gemKakera", 4);
    save().saveLocal("gem", 10);
    request();
    watchOnSecond();
    EXPECT_THAT(topDialog(), HasSubstr("4 → 5個"));
    answerTopDialog(run.root(), run.h.clock, button);
    EXPECT_EQ(save().loadNumLocal("gem"), 11);
    EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
    EXPECT_THAT(topDialog(), HasSubstr("10→11個"));
    closeDialogs();
  }
}

// After the overlay's time-out a video that still arrives neither plays nor pays.
TEST_F(RewardVideo, AfterTheTimeOutALateVideoNeitherPlaysNorPays) {
  // The wait is 45 seconds for a request's first network and 35 for the fallback, counted anew
  // from the failure. Each case looks one second before the limit and again 0.1 seconds after it.
  struct Case {
    bool fallback;
    double timeOut;
  };
  for (const Case c : {Case{false, 45}, Case{true, 35}}) {
    SCOPED_TRACE(c.timeOut);
    // Restarts the alternation, so that the second case also asks the second network first.
    save().saveLocal("rewardMovieCount", 0);
    request();
    if (c.fallback) second->raise.didFailToLoad("VIDEO_UNAVAILABLE");
    run.h.run(c.timeOut - 1);
    EXPECT_TRUE(run.h.dialogs().empty()) << "still waiting";
    run.h.run(1.1);
    EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("動画が取得できませんでした")));
    EXPECT_TRUE(battleShown());
    if (c.fallback) {
      first->raise.load(true, 0);
      EXPECT_EQ(first->shows, 0);
    } else {
      second->raise.didCache();
      EXPECT_EQ(second->shows, 0);
    }
    EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
    closeDialogs();
  }
}

// Hiding alone ends the request without payment: the battle and the sound return, but no bit is
// added because no end was reported. Once the request is over, an end that arrives late has
// nothing left to pay.
TEST_F(RewardVideo, AVideoHiddenBeforeItsEndBringsTheBattleBackUnpaid) {
  save().saveLocal("rewardMovieCount", 1);  // the next request starts on the first network
  first->ready = true;
  request();
  first->play({VidorraNetwork::Display::AdDisplayed, VidorraNetwork::Display::VideoBegan});
  run.h.run(5);
  first->play({VidorraNetwork::Display::AdHidden});
  EXPECT_TRUE(battleShown());
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
  EXPECT_EQ(run.root().sound._mixer.globalVolume(), 1);
  first->play({VidorraNetwork::Display::VideoEnded});  // a stray end afterwards pays nothing either
  EXPECT_EQ(save().loadNumLocal("gemKakera"), 0);
}

TEST_F(RewardVideo, TweensStandStillAndSoundIsMutedFromTheVideosStartToTheRequestsEnd) {
  request();
  bool fired = false;
  // Scheduled before the video starts, so it shows whether running tweens are held. Five seconds
  // of video pass its 0.5 second delay many times over without firing it.
  run.root().ui.delayedCall(0.5, [&] { fired = true; });
  second->raise.didCache();
  ASSERT_TRUE(second->raise.shouldDisplay());
  EXPECT_EQ(run.root().sound._mixer.globalVolume(), 0);
  run.h.run(5);
  EXPECT_FALSE(fired) << "the tweens are paused while the video plays";
  second->raise.didClose();
  EXPECT_EQ(run.root().sound._mixer.globalVolume(), 1);
  // The delay goes on once the video closes, and 0.6 seconds is enough for its 0.5.
  run.h.run(0.6);
  EXPECT_TRUE(fired);
}

// The simulated networks play their placeholder video for 6 s while the game stands still, and a
// video watched to its end pays like a real one.
TEST(RewardVideoSimulated, APlaceholderVideoWatchedToItsEndPaysABit) {
  Settings settings;
  settings.rewardVideos = "simulated";
  BattleRun run(RootOptions{.randoms = {0.5}, .settings = settings});
  run.firstRun();
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  run.root().videos.showDialogRewardMovie();
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  // The placeholder is found by its name on the root clip, so its presence there stands for a
  // video being played.
  const auto playing = [&] { return run.root().ui.rootMc->getChildByName("SimulatedVideo") != nullptr; };
  ASSERT_GE(run.runUntil(playing, 5), 0) << "the video starts after its load";
  // Stops half a second short of the 6 seconds, where the video must still be up and nothing paid;
  // the next wait then covers its end.
  run.h.run(5.5);
  EXPECT_TRUE(playing());
  EXPECT_EQ(run.h->save.loadNumLocal("gemKakera"), 0);
  ASSERT_GE(run.runUntil([&] { return !playing(); }, 2), 0);
  EXPECT_EQ(run.h->save.loadNumLocal("gemKakera"), 1);
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("１つゲットしました")));
}

// With no networks given, GET shows no video and the bit comes from a one second delay.
TEST(RewardVideoDesktop, GetPaysOneBitASecondLater) {
  BattleRun run;
  run.firstRun();
  answerTopDialog(run.root(), run.h.clock, "BtnOK");
  run.h.run(3);
  run.root().videos.showDialogRewardMovie();
  ASSERT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("無料でタボー石をGET")));
  answerTopDialog(run.root(), run.h.clock, "BtnOK");  // GET acts 0.18 s into these 0.2 s
  ASSERT_TRUE(run.h.dialogs().empty());
  // About 0.02 seconds have passed since GET acted, so this reaches 0.92 seconds, just before the
  // payment; the next 0.15 lead to 1.07, just past it.
  run.h.run(0.9);
  EXPECT_EQ(run.h->save.loadNumLocal("gemKakera"), 0);
  run.h.run(0.15);
  EXPECT_EQ(run.h->save.loadNumLocal("gemKakera"), 1);
  EXPECT_THAT(run.h.dialogs(), ElementsAre(HasSubstr("タボー石のカケラを\n１つゲットしました！")));
  EXPECT_TRUE(run.battle()._p->visible);
}

}  // namespace
}  // namespace pikorin
