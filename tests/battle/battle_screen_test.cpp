#include "battle/battle_screen.h"

#include <gtest/gtest.h>

#include "core/ui/display/text_field.h"
#include "support/scripted_root.h"

namespace pikorin {
namespace {

TEST(BattleScreen, TheRootShowsItUnderEverythingWithTheTitleOfTheRunsLanguage) {
  struct Case {
    const char* deviceLanguage;
    const char* title;
  } cases[] = {{"ja-JP", "ピコリン"}, {"en-US", "Pikorin"}};
  for (const auto& c : cases) {
    testing::ScriptedRoot t({0.5}, c.deviceLanguage);
    auto game = t.root.rootMc->child<Clip>("Game");
    ASSERT_TRUE(game) << c.deviceLanguage;
    EXPECT_EQ(t.root.rootMc->getChildAt(0), game);
    auto title = game->child<TextField>("_title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), c.title);
    EXPECT_NEAR(title->x + title->width() / 2, GameRoot::W2, 1) << "centred";
  }
}

}  // namespace
}  // namespace pikorin
