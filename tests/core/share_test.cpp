// Sharing on the desktop: the picture written under shares/, the text on the clipboard, and
// what a share counts towards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop_device.h"
#include "platform/image_codec.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"
#include "support/time_zone.h"

namespace pikorin {
namespace {

using testing::RootHarness;

// A booted game on the desktop device with its intro dialog already answered, so a test can go
// straight to the share panel.
struct SharePlay {
  // The device is a fake, but it gets the real JPEG writer, so a share leaves a file that
  // loadBitmap can read back.
  explicit SharePlay(const std::string& language = "en-US")
      : h({.deviceLanguage = language, .fakeDevice = desktopDeviceInfo(), .writeJpeg = saveJpeg}) {
    h.boot();
    testing::answerIntroDialog(h.root(), h.clock);
  }
  RootHarness h;
  GameRoot& root() { return h.root(); }
  Sharing& share() { return h.root().share; }
  // Presses the button node itself, then runs the game for a moment so that the share's effects
  // are there to check.
  void pressShare() {
    testing::pressDirectly(share().panel()->getChildByName("BtnNext"));
    h.run(0.3);
  }
  void closePanel() {
    testing::pressDirectly(share().panel()->getChildByName("BtnClose"));
    h.run(0.3);
  }
};

// The zone is pinned because the name uses local time; elsewhere the hour, and perhaps the day,
// would differ. 18:05:09 becomes 18_5_9, and the year keeps two digits.
TEST(ShareFile, IsNamedByTheLocalTimeWithUnpaddedNumbers) {
  testing::ScopedTimeZone tz("UTC");
  // 2026-12-20 18:05:09 UTC
  EXPECT_EQ(Sharing::shareFileName(1797789909000.0), "image_for_share26_12_20_18_5_9.jpg");
}

TEST(ShareText, NamesStageAndCollectionAndInJapaneseTheEnemy) {
  for (const char* language : {"en-US", "ja-JP"}) {
    SharePlay p(language);
    const std::string text = p.share().getTweetMsg();
    // The page with its trailing " #" marks where the fixed wording stops. What follows the mark
    // is not compared.
    const std::string page = " " + p.root().settings.tweetPage + " #";
    if (std::string(language) == "en-US") {
      EXPECT_EQ(text.substr(0, text.find(page) + page.size()),
                "I played \"Pikorin\" until stage 1! (collection " + p.root().collection.getZukanPer() + " percent!" + page);
    } else {
      EXPECT_EQ(text.substr(0, text.find(page)), "ピコリンで、現在ステージ1、図鑑" + p.root().collection.getZukanPer() + "％、" +
                                                     p.root().battle._enemyO->name + "とバトル中！");
    }
  }
}

TEST(Share, APanelShareWritesThePictureCopiesTheTextAndCountsOnce) {
  SharePlay p;
  bool reported = false, result = false;
  p.share().showShareConfirm([&](bool shared) { reported = true, result = shared; });
  EXPECT_FALSE(p.share().panel()->getChildByName("BtnTwitter")->visible);
  EXPECT_TRUE(p.share().panel()->getChildByName("BtnNext")->visible);
  p.pressShare();
  // The name carries whole seconds, so the time read after the press gives the same file as long
  // as no second has turned in between.
  const std::string file = p.h.dir.path() + "/shares/" + Sharing::shareFileName(p.h.clock.deviceMs());
  std::string error;
  const auto picture = loadBitmap(file, error);
  ASSERT_TRUE(picture) << error;
  EXPECT_EQ(picture->width(), 640);
  EXPECT_EQ(picture->height(), 880);
  ASSERT_EQ(p.h.fake.clipboard->texts.size(), 1u);
  EXPECT_TRUE(p.h.fake.clipboard->texts[0].starts_with("I played"));
  EXPECT_NE(p.h.dialogs().back().find(file), std::string::npos) << "the notice names the file";
  EXPECT_EQ(p.share()._tweetCompCount, 1);
  EXPECT_EQ(p.root().save.loadLocal("isExistShareReward"), Value(true));
  EXPECT_EQ(p.root().save.loadNumLocal("captureSendCount"), 1);
  // The notice lies over the panel and is answered first; the callback's outcome is looked at
  // after the panel has closed.
  testing::answerTopDialog(p.root(), p.h.clock, "BtnOK");
  p.closePanel();
  EXPECT_TRUE(reported);
  EXPECT_TRUE(result);
}

// The text must reach the clipboard before anything is counted, so a failed copy leaves both the
// counter and the reward flag untouched.
TEST(Share, AFailedClipboardCountsNothingAndSaysSo) {
  SharePlay p;
  p.h.fake.clipboard->works = false;
  p.share().showShareConfirm();
  p.pressShare();
  EXPECT_EQ(p.h.dialogs().back(), "Could not share: the text could not be copied.");
  EXPECT_EQ(p.share()._tweetCompCount, 0);
  EXPECT_FALSE(p.root().save.loadLocal("isExistShareReward").truthy());
}

TEST(Share, AnInviteTextWaitsThroughAClosedPanelForTheNextShare) {
  SharePlay p;
  p.share()._inviteTweetMsg = "My code: ABC123";
  p.share()._isInviteTweet = true;
  // Starts as true so that the false expected below proves the callback really ran.
  bool result = true;
  p.share().showShareConfirm([&](bool shared) { result = shared; });
  p.closePanel();
  EXPECT_FALSE(result);
  p.share().showShareConfirm();
  p.pressShare();
  EXPECT_EQ(p.h.fake.clipboard->texts.back(), "My code: ABC123");
  // A completed share uses the invite up and clears the flag; closing the panel unshared, as
  // above, had left it set.
  EXPECT_FALSE(p.share()._isInviteTweet);
}

TEST(Share, OneRewardedShareAnHour) {
  SharePlay p;
  int rewards = 0;
  ASSERT_TRUE(p.share().isHourShareOK());
  p.share().showShareConfirmHour([&] { ++rewards; });
  p.pressShare();
  testing::answerTopDialog(p.root(), p.h.clock, "BtnOK");
  p.closePanel();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(p.share().isHourShareOK()) << "a second one in the same hour is refused";
  // One full hour in milliseconds is already enough to open the next rewarded share.
  p.h.clock.advance(3600 * 1000);
  EXPECT_TRUE(p.share().isHourShareOK());
}

}  // namespace
}  // namespace pikorin
