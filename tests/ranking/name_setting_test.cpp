// The name screen as a new player meets it on the first run, and as the ranking's name button
// opens it: what it stores, what it refuses, and the callback that runs once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "core/ui/text_entry.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using testing::RootHarness;

// Runs frames until a pressed button's action has run.
void settle(RootHarness& h) { h.run(0.25); }

void press(RootHarness& h, const char* button) {
  testing::pressDirectly(h->ranking.nameSetting->getChildByName(button));
  settle(h);
}

// Erases what the field holds and types text, as the player does.
void type(RootHarness& h, const std::string& text) {
  TextEntry& entry = h->ui.textEntry;
  while (!entry.focused()->text().empty()) entry.backspace();
  entry.commit(text);
}

TEST(NameSetting, ANameIsStoredCleanedAndABlankOneIsRefused) {
  struct Case {
    const char* typed;
    const char* stored;  // none: refused
  };
  for (const Case c : {Case{"  \u3000", nullptr}, {"a<b>:c", "a\uFF1Cb\uFF1E\uFF1Ac"}, {"ab\ncd", "abcd"},
                       {" Tabo 1 ", " Tabo 1 "}}) {
    SCOPED_TRACE(c.typed);
    RootHarness h{{.deviceLanguage = "en-US"}};
    h.boot();
    const Value before = h->save.loadLocal("userName");
    EXPECT_EQ(h->ranking.nameSetting->child<TextField>("input_txt")->text(), before.asText()) << "the random name";
    type(h, c.typed);
    press(h, "BtnOK");
    if (!c.stored) {
      EXPECT_EQ(h.dialogs(), std::vector<std::string>{"Please input your name"});
      EXPECT_EQ(h->save.loadLocal("userName"), before);
      EXPECT_FALSE(h->ranking.nameSetting->getChildByName("Comp")->visible);
      continue;
    }
    EXPECT_EQ(h->save.loadLocal("userName"), Value(c.stored));
    EXPECT_TRUE(h->ranking.nameSetting->getChildByName("Comp")->visible);
    EXPECT_FALSE(h->ranking.nameSetting->getChildByName("input_txt")->visible);
    EXPECT_EQ(h->ranking.nameSetting->getChildByName("BtnOK")->x, 320) << "OK moves to the middle";
    EXPECT_FALSE(h->battle._isInitOK) << "the screen is still up";
    h.start();
    EXPECT_EQ(h->save.loadLocal("userName"), Value(c.stored)) << "flushed";
  }
}

// Whichever button ends the first run's screen, the battle starts once with its intro; closing
// without OK keeps the random name.
TEST(NameSetting, EveryWayOutOfTheFirstRunsScreenStartsTheBattleOnce) {
  struct Case {
    std::vector<const char*> presses;
    bool named;
  };
  for (const Case& c : {Case{{"BtnClose"}, false}, {{"BtnCancel"}, false}, {{"BtnOK", "BtnOK"}, true}}) {
    SCOPED_TRACE(c.presses.back());
    RootHarness h{{.deviceLanguage = "ja-JP"}};
    h.boot();
    const Value random = h->save.loadLocal("userName");
    if (c.named) type(h, "タボ");
    for (const char* button : c.presses) press(h, button);
    EXPECT_FALSE(h->ranking.nameSetting->visible);
    EXPECT_TRUE(h->battle._isInitOK);
    EXPECT_EQ(h.dialogs(), std::vector{testing::introDialogText(false)});
    EXPECT_EQ(h->save.loadLocal("userName"), c.named ? Value("タボ") : random);
    // A second end, or a press on the hidden screen, starts nothing more.
    press(h, "BtnClose");
    EXPECT_EQ(h.dialogs().size(), 1u) << "one intro";
  }
}

TEST(NameSetting, TheCallbackOfAnOpeningRunsOnceAndTheScreenOpensOnTheStoredName) {
  RootHarness h{{.deviceLanguage = "en-US"}};
  h.boot();
  testing::closeFirstRunNameScreen(h.root(), h.clock);
  h->save.saveLocal("userName", "Stored");
  int ended = 0;
  h->ranking.showNameSetting(false, [&ended] { ++ended; });
  EXPECT_EQ(h->ranking.nameSetting->child<TextField>("input_txt")->text(), "Stored");
  EXPECT_EQ(h->ranking.nameSetting->child<Clip>("BtnCancel")->child<TextField>("_txt")->text(), "Later");
  EXPECT_EQ(h->ranking.nameSetting->child<Clip>("Title")->currentFrame(), 2);
  press(h, "BtnCancel");
  press(h, "BtnClose");
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(h->save.loadLocal("userName"), Value("Stored"));
}

// A word from the boot (here the damaged save) stays above the name screen until answered.
TEST(NameSetting, ADialogOfTheBootStaysAboveTheScreen) {
  RootHarness h{{.deviceLanguage = "en-US"}};
  h.start().save.flushLocal();
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((h.savePath() + suffix).c_str());
  { std::ofstream(h.savePath()) << "not a save"; }
  GameRoot& root = h.boot();
  ASSERT_TRUE(root.ui.dialogs.dialog);
  EXPECT_LT(root.ui.rootMc->getChildIndex(root.ranking.nameSetting.get()),
            root.ui.rootMc->getChildIndex(root.ui.dialogs.dialog.get()));
}

}  // namespace
}  // namespace pikorin
