#include "battle/battle_screen.h"

#include <gtest/gtest.h>

#include "core/ui/display/text_field.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

TEST(BattleScreen, TheRootShowsItUnderEverythingWithTheTitleOfTheRunsLanguage) {
  struct Case {
    const char* deviceLanguage;
    const char* title;
  } cases[] = {{"ja-JP", "ピコリン"}, {"en-US", "Pikorin"}};
  for (const auto& c : cases) {
    testing::RootHarness t{{.randoms = {0.5}, .deviceLanguage = c.deviceLanguage}};
    auto game = t.root().ui.rootMc->child<Clip>("Game");
    ASSERT_TRUE(game) << c.deviceLanguage;
    EXPECT_EQ(t.root().ui.rootMc->getChildAt(0), game);
    auto title = game->child<TextField>("_title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), c.title);
    EXPECT_NEAR(title->x + title->width() / 2, Toolkit::W2, 1) << "centred";
  }
}

}  // namespace
}  // namespace pikorin
