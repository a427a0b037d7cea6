// Leaving the game and coming back: the steps of leaving, the return reminders, and the
// interstitial's timing through a network that serves the device.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/zukan_data.h"
#include "core/save_store.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::RootHarness;

// A network that serves the device and answers when the test says so.
class RecordingAdNetwork final : public AdNetwork {
 public:
  bool isSupported() const override { return true; }
  void setUnit(const std::string& unitId) override { unit = unitId; }
  void showBanner() override { ++banners; }
  void hideBanner() override {}
  // Nothing arrives by itself: the callback is kept until deliver(), so a test can change the game
  // between the request and the ad's arrival.
  void loadInterstitial(std::function<void()> received) override {
    ++requests;
    pending = std::move(received);
  }
  void showInterstitial() override { ++shown; }
  void deliver() {
    // The callback is moved to a local before it runs, so a request made from inside it can store
    // a new one without replacing the one at work. With nothing requested yet, this does nothing.
    if (auto received = std::move(pending)) received();
  }
  std::string unit;
  int banners = 0, requests = 0, shown = 0;
  std::function<void()> pending;
};

struct Played {
  explicit Played(const std::string& language = "en-US")
      : h({.deviceLanguage = language, .adNetwork = ads, .notifications = reminders}) {
    h.boot();
    testing::answerIntroDialog(h.root(), h.clock);
  }
  // ads and reminders must stay above h: members are built in the order they are declared, and the
  // harness is given both pointers.
  std::shared_ptr<RecordingAdNetwork> ads = std::make_shared<RecordingAdNetwork>();
  std::shared_ptr<RecordedReminders> reminders = std::make_shared<RecordedReminders>();
  RootHarness h;
  GameRoot& root() { return h.root(); }
};

TEST(Leaving, PausesStoresTheTimeAwayOnDiskLeavesRemindersAndSendsTheHeldScoreLater) {
  Played p;
  GameRoot& root = p.root();
  ASSERT_TRUE(root._isFirstBoot);
  bool heldScoreSent = false;
  // The timer's own action is replaced, so the test sees when it fires without a score being sent.
  root.ranking._scoreSendTimer->comp = [&] { heldScoreSent = true; };
  const double leftAt = p.h.clock.deviceMs();
  root.Deactivate();

  EXPECT_FALSE(root._isActivate);
  EXPECT_FALSE(root._isFirstBoot);
  SaveStore onDisk(p.h.savePath(), p.h.clock);
  EXPECT_EQ(onDisk.load("resumeStartTime").toNumber(), root.save.loadLocal("resumeStartTime").toNumber());
  EXPECT_GE(onDisk.load("resumeStartTime").toNumber(), leftAt) << "the time away is on the disk";
  ASSERT_EQ(p.reminders->pending().size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(p.reminders->pending()[i].id, i + 1);
  // The first reminder is due 600 s, or 10 minutes, after leaving and the last 8640000 s, or 100
  // days.
  EXPECT_DOUBLE_EQ(p.reminders->pending()[0].atSec, leftAt / 1000 + 600);
  EXPECT_EQ(p.reminders->pending()[14].atSec, leftAt / 1000 + 8640000);

  p.h.run(1.9);
  EXPECT_FALSE(heldScoreSent);
  p.h.run(0.2);
  EXPECT_TRUE(heldScoreSent) << "2 s after leaving, while everything else is paused";

  root.Activate();
  EXPECT_TRUE(root._isActivate);
  EXPECT_TRUE(p.reminders->pending().empty());

  root.save.saveLocal("isNotice", false);
  root.Deactivate();
  EXPECT_TRUE(p.reminders->pending().empty()) << "reminders switched off";
}

// Each case starts a game of its own, so coins and collection begin alike. Storing 69 of the 690
// characters gives 69 / 690 = 10.00 percent. The resume item shows as x2 behind the amount and
// leaves the 5 itself unchanged.
TEST(Reminders, TellTheCoinsOfTheTimeAwayAndTheCollection) {
  struct Case {
    const char* language;
    bool resumeItem;
    std::size_t entry;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{
           {"en-US", false, 0, "Your party earned 5coin!"},
           {"ja-JP", false, 0, "パーティーがバトルで5コイン稼ぎました！"},
           {"en-US", true, 0, "Your party earned 5x2coin!"},
           {"en-US", false, 1, "Your party earned 30coin!"},
           {"en-US", false, 3, "Now your collection is 10.00 percent (69/690)"},
           {"ja-JP", false, 7, "現在の図鑑10.00％ (69/690匹)"},
       }) {
    Played p(c.language);
    GameRoot& root = p.root();
    // The expected percentages rest on this total, so a change of the table is reported here
    // first.
    ASSERT_EQ(ZukanData::_len, 690u);
    for (std::size_t i = 0; i < 69; ++i) root.save.saveLocal("chara" + std::to_string(ZukanData::_allArray[i]->frame), 1);
    if (c.resumeItem) root.save.saveLocal("item_resume", 1);
    EXPECT_EQ(root.reminders.updateLoginBonusArray().at(c.entry).notice_msg, c.text) << c.language << " " << c.entry;
  }
}

class Interstitial : public ::testing::Test {
 protected:
  Played p;
  // Both references stay with the root of the first start; a test that starts again has to ask the
  // harness for the new one.
  GameRoot& root = p.root();
  Ads& ads = root.ads;

  void attemptAfter(double seconds) {
    // Moves the clock without running frames, so timers do not fire in between.
    p.h.clock.advance(seconds * 1000);
    ads.showLargeBanner(false);
  }
};

// The attempt at 100 s is held back and the count stays 3. The one at 150 s counts as 4, ten more
// bring it to 14, and the twelfth makes it 15 and sends the request.
TEST_F(Interstitial, FromThreeTheTwelfthCountedAttemptAsksAndHeldAttemptsDoNotCount) {
  ads.lastBannerTime = p.h.clock.deviceMs();
  ads._bannerCount = 3;
  attemptAfter(100);  // within the interval of the last request: held back, not counted
  EXPECT_EQ(ads._bannerCount, 3);
  attemptAfter(50);
  for (int i = 0; i < 10; ++i) attemptAfter(1);
  EXPECT_EQ(p.ads->requests, 0);
  EXPECT_EQ(ads._bannerCount, 14);
  attemptAfter(1);
  EXPECT_EQ(p.ads->requests, 1);
  EXPECT_EQ(p.ads->unit, root.settings.bannerIdAndroidLarge);
  p.ads->deliver();
  EXPECT_EQ(p.ads->shown, 1);
  EXPECT_TRUE(ads._isTempHideFooterBanner);
  attemptAfter(100);
  EXPECT_EQ(ads._bannerCount, 15) << "held back by the new request's interval";
}

TEST_F(Interstitial, OneArrivingOnABossStageWaitsAndTheNextAttemptAsksAtOnce) {
  // One below 15, so the next attempt that counts sends a request.
  ads._bannerCount = 14;
  attemptAfter(150);
  ASSERT_EQ(p.ads->requests, 1);
  // The stage changes while the ad is on its way, so it arrives at a moment when it may not be
  // shown.
  root.battle._stageNo = 10;
  p.ads->deliver();
  EXPECT_EQ(p.ads->shown, 0);
  attemptAfter(0);
  EXPECT_EQ(p.ads->requests, 2) << "the interval and the counter let it through";
}

TEST_F(Interstitial, TheAdRemovalItemStopsEveryInterstitialButNotTheFooter) {
  root.save.saveLocal("item_banner", 1);
  ads._bannerCount = 14;
  attemptAfter(150);
  // The other ways of asking are tried too, as they might pass by the interval or the counter; the
  // item has to stop them all.
  ads.showLargeBanner(true);
  ads.showLargeBanner(false, true, 1, true);
  EXPECT_EQ(p.ads->requests, 0);
  const int banners = p.ads->banners;
  ads.showFooterBanner();
  EXPECT_EQ(p.ads->banners, banners + 1);
}

TEST_F(Interstitial, AnEvenBootAsksAtOnceAndLeavesTheCounter) {
  // Puts the first boot's count of 1 on the disk, so that the next start reads it and makes it 2.
  root.save.flushLocal();
  const int before = p.ads->requests;
  p.h.start().frame();  // the second start: "bootCount" 2
  EXPECT_EQ(p.ads->requests, before + 1);
  EXPECT_EQ(p.h.root().ads._bannerCount, 3);
}

}  // namespace
}  // namespace pikorin
