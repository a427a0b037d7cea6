// The settings panel as the battle's settings button opens it: its switches, the language
// change, the links and the close.
#include <gtest/gtest.h>

#include "settings_fixture.h"

namespace pikorin {
namespace {

using testing::SettingsRun;

// Drives the settings panel by pressing its clips in a running game, then compares what a press
// leaves in different places: the saved key, the switch's frame, the mixer's playing names and the
// live state of battle and sound. The constructor opens the panel, so a test body starts with it
// up, and a test that closes it must call run.open() before the next pressPanel. Presses that
// raise a dialog are followed by run.answer, which clears it before the test goes on.
class SettingsPanelTest : public ::testing::Test {
 protected:
  SettingsPanelTest() { run.open(); }
  // A press on a part of the panel with every sound stopped before, so only its own are heard.
  void pressQuietly(const std::string& name) {
    // The mixer is emptied before the press because playing() only looks for a name among the
    // sounds still running, and a select sound left from an earlier press would pass for this one.
    root.sound._mixer.stopAll();
    run.pressPanel(name);
  }
  // A tap on the enemy puts its damage number on the screen.
  bool tapShowsANumber() {
    // No frame runs between the two counts, so a child added to rootMc can only come from the tap
    // itself.
    const int before = root.ui.rootMc->numChildren();
    root.battle.attackTap();
    return root.ui.rootMc->numChildren() > before;
  }
  // The name must be a direct child of an open panel, since the result is dereferenced unchecked.
  // Fetch the part anew after a reopening, which builds another Setting clip.
  Clip& part(const std::string& name) { return *run.panel().Setting->child<Clip>(name); }
  // Declared before root, which is bound to the game inside it: members are initialised in the
  // order of their declaration.
  SettingsRun run;
  GameRoot& root = run.root();
};

TEST_F(SettingsPanelTest, EachSwitchTogglesItsKeyWithItsFrameAndSound) {
  struct Case {
    const char* button;
    const char* key;
    int frameWhenSet;       // the switch's frame while the key is true
    bool ownSound;          // the toggle's select (now set) or cancel (now cleared) sound
    const char* dialogSet;  // the dialog after setting the key, "" for none
    const char* dialogCleared;
  };
  const Case cases[] = {
      {"BtnBGM", "isBGM", 1, true, "", ""},
      {"BtnNotice", "isNotice", 1, true, "", ""},
      {"BtnPowerSafe", "isPowerSafe", 1, true, "DMG text is<font color='#FFFF00'>nunvisibled</font>!",
       "DMG text is<font color='#FFFF00'>nvisibled</font> again!"},
      {"BtnPowerSafe2", "isPowerSafe2", 1, true, "Chara size to be <font color='#FFFF00'>tiny size!</font>!",
       "Chara size to be <font color='#FFFF00'>normal size!</font> again!"},
      {"BtnContinue", "isHideContinue", 2, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Two rounds take the switch there and back, so both directions are checked whatever the key
    // held at first, and the save is as before when the next row starts.
    for (int round = 0; round < 2; ++round) {
      const bool was = root.save.loadLocal(c.key).truthy();
      pressQuietly(c.button);
      const bool now = root.save.loadLocal(c.key).truthy();
      EXPECT_NE(now, was);
      // The switches have frames 1 and 2, so 3 minus one gives the other: BtnContinue shows 2
      // while its key is true and 3 - 2 = 1 once it is cleared.
      EXPECT_EQ(part(c.button).currentFrame(), now ? c.frameWhenSet : 3 - c.frameWhenSet);
      if (c.ownSound) {
        EXPECT_TRUE(run.playing(now ? "SE_select" : "SE_cancel"));
      }
      const std::string dialog = now ? c.dialogSet : c.dialogCleared;
      // A plain text check: the dialog shows the markup as text runs.
      if (!dialog.empty()) {
        ASSERT_TRUE(root.ui.dialogs.dialog);
        EXPECT_EQ(as<TextField>(testing::dialogPart(root.ui.dialogs.dialog, "_txt"))->htmlText(), dialog);
        // Left open, this dialog would still be there for a later row that expects none.
        run.answer("BtnOK");
      } else {
        EXPECT_FALSE(root.ui.dialogs.dialog);
      }
    }
  }
}

TEST_F(SettingsPanelTest, EffectsOffAreSilentAndBackOnPlayTheSelectSound) {
  ASSERT_TRUE(root.sound._isSE);
  pressQuietly("BtnSE");
  EXPECT_FALSE(root.save.loadLocal("isSE").truthy());
  EXPECT_FALSE(root.sound._isSE);
  EXPECT_EQ(part("BtnSE").currentFrame(), 2);
  const auto noEffect = [&] { return !run.playing("SE_select") && !run.playing("SE_cancel"); };
  EXPECT_TRUE(noEffect());
  // Any press that normally makes a sound would do here; it shows that the setting silences the
  // whole panel and not just its own switch.
  pressQuietly("BtnContinue");  // an ordinary button is silent too now
  EXPECT_TRUE(noEffect());
  pressQuietly("BtnSE");
  EXPECT_TRUE(root.sound._isSE);
  EXPECT_EQ(part("BtnSE").currentFrame(), 1);
  EXPECT_TRUE(run.playing("SE_select"));
}

TEST_F(SettingsPanelTest, MusicOffStopsItAndBackOnRestartsTheBattleMusicAtTheVolume) {
  // The stored volume and the mixer's are set apart on purpose: 0.8 at the end can then only come
  // from the restart applying _volume, not from a mixer left untouched.
  root._volume = 0.8;
  root.sound._mixer.setGlobalVolume(0.1);
  run.pressPanel("BtnBGM");
  EXPECT_FALSE(root.sound._isBGM);
  EXPECT_FALSE(root.sound._bgm_ch);
  run.pressPanel("BtnBGM");
  EXPECT_TRUE(root.sound._isBGM);
  EXPECT_TRUE(root.sound._bgm_ch);
  EXPECT_FLOAT_EQ(root.sound._mixer.globalVolume(), 0.8);
}

TEST_F(SettingsPanelTest, SmallCharactersRescaleTheFieldAtOnceAndHiddenNumbersHideTheNextTap) {
  run.pressPanel("BtnPowerSafe2");
  EXPECT_DOUBLE_EQ(root.battle._scale, 0.65);
  for (const auto& slot : root.battle._friendPosMcs) EXPECT_DOUBLE_EQ(slot->scaleX, 0.65);
  run.answer("BtnOK");
  run.pressPanel("BtnPowerSafe");
  run.answer("BtnOK");
  run.pressPanel("BtnClose");
  EXPECT_TRUE(root.battle._isPowerSafe);
  EXPECT_FALSE(tapShowsANumber()) << "with the panel closed, the switch alone hides them";
  run.open();
  run.pressPanel("BtnPowerSafe");
  run.answer("BtnOK");
  run.pressPanel("BtnClose");
  EXPECT_TRUE(tapShowsANumber());
}

TEST_F(SettingsPanelTest, RemindersTurnedOnAreScheduledFromNowAndOffCancelled) {
  run.pressPanel("BtnNotice");  // on at first: off
  EXPECT_TRUE(run.reminders->pending().empty());
  // A minute passes between off and on, so reminders counted from the start of the game would miss
  // the expected time by far more than the tolerance.
  run.h.run(60);
  // Read before the press, because pressPanel runs the game for another quarter second afterwards.
  const double pressedSec = root.clock.deviceMs() / 1000;  // the switch acts on the press itself
  run.pressPanel("BtnNotice");
  const auto& pending = run.reminders->pending();
  ASSERT_EQ(pending.size(), 15u);
  EXPECT_NEAR(pending.front().atSec, pressedSec + 600, 1e-6) << "ten minutes from the press";
}

TEST_F(SettingsPanelTest, OpeningTwiceLeavesOnePanelAndClosingPutsTheBattleBack) {
  const auto first = run.panel().Setting;
  run.open();  // the battle's button, pressed again under the panel
  // A third opening, this time by the direct call, so neither way in may stack a second panel.
  run.panel().showSetting();
  int panels = 0;
  for (const auto& child : root.ui.rootMc->children()) panels += child->name == "Setting";
  EXPECT_EQ(panels, 1);
  EXPECT_NE(run.panel().Setting, first);
  EXPECT_FALSE(root.battle._p->visible);
  run.pressPanel("BtnClose");
  EXPECT_FALSE(run.panel().Setting);
  EXPECT_FALSE(run.panel()._isUI);
  EXPECT_TRUE(root.battle._p->visible);
  EXPECT_EQ(root.ui.rootMc->getChildByName("Setting"), nullptr);
  ASSERT_TRUE(root.login.iconBannerHeader);
  // An open panel holds the banner at 777, so this shows that closing moves it back.
  EXPECT_EQ(root.login.iconBannerHeader->y, LoginNews::kRestY);
}

TEST_F(SettingsPanelTest, ShowsTheIdAndTheInviteNoticeAndLinksToTheSharePageAndMail) {
  EXPECT_EQ(run.panel().Setting->child<TextField>("userID_txt")->text(), "User ID " + root._uid);
  EXPECT_TRUE(part("BtnInvitation").visible);
  EXPECT_EQ(part("Title").currentFrame(), 2);
  ASSERT_TRUE(root.login.iconBannerHeader);
  EXPECT_EQ(root.login.iconBannerHeader->y, 777);
  // A higher child index is drawn later, hence on top.
  EXPECT_GT(root.ui.rootMc->getChildIndex(root.login.iconBannerHeader.get()),
            root.ui.rootMc->getChildIndex(run.panel().Setting.get()))
      << "in front of the panel";
  run.pressPanel("BtnRate");
  run.pressPanel("BtnMail");
  // The opener only records the addresses it is given, in the order of the presses.
  const auto& opened = run.h.fake.opener->opened;
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], run.h.domain() + "api/tweet.php?app=1&isEnglish=true");
  EXPECT_TRUE(opened[1].starts_with("mailto:"));
}

TEST_F(SettingsPanelTest, TheLanguageOkStoresTheOtherLanguageFlushesAndEndsHalfASecondLater) {
  run.pressPanel("BtnLang");
  // Pressed directly instead of through run.answer, which would run further frames and blur the
  // moment from which the half second is counted.
  testing::pressDirectly(testing::dialogPart(root.ui.dialogs.dialog, "BtnOK"));
  while (root.save.loadLocal("lang").isUndefined()) run.h.frame();  // the OK acts
  EXPECT_EQ(root.save.loadLocal("lang").toText(), "ja");
  EXPECT_EQ(run.onDisk("lang").toText(), "ja") << "flushed";
  // 0.45 s and then 0.1 s more put the two checks on either side of the half second, at about 0.45
  // and 0.55.
  run.h.run(0.45);
  EXPECT_FALSE(root.backup.rebooted());
  run.h.run(0.1);
  EXPECT_TRUE(root.backup.rebooted());
}

TEST_F(SettingsPanelTest, TheLanguageCancelChangesNothing) {
  run.pressPanel("BtnLang");
  run.answer("BtnCancel");
  // Twice the delay of the OK, so a restart that was wrongly scheduled would have shown by now.
  run.h.run(1);
  EXPECT_TRUE(root.save.loadLocal("lang").isUndefined() || root.save.loadLocal("lang").isNull());
  EXPECT_FALSE(root.backup.rebooted());
}

}  // namespace
}  // namespace pikorin
