/*
 * Checks that buttons and headers put the right label, centred, over their face on both language
 * frames, and that a button starts on the frame of the run's language.
 */
#include "core/ui/style/style_clips.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

// Labels must be drawn over the face of their piece, on every language frame.
TEST(StyleClips, LabelsLieOverTheFaceAndFollowTheLanguageFrame) {
  struct Case {
    const char* what;
    std::shared_ptr<Clip> piece;
    const char* frame1;
    const char* frame2;
  } cases[] = {
      {"button by language", style::button(style::ButtonLook::Secondary, "あとで", "Later", false), "あとで", "Later"},
      {"button in one language", style::button(style::ButtonLook::Primary, "OK", "OK", true), "OK", "OK"},
      {"header", style::header(400, "ランキング", "Ranking", false), "ランキング", "Ranking"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int frame : {1, 2}) {
      c.piece->gotoAndStop(frame);
      // Looked up after each change of frame, because the label and face on show may belong to
      // that frame alone.
      auto label = c.piece->child<TextField>("_txt");
      auto face = c.piece->getChildByName("Face");
      ASSERT_TRUE(label && face);
      // A higher child index is drawn later, so a label below the face would be covered by it.
      EXPECT_GT(c.piece->getChildIndex(label.get()), c.piece->getChildIndex(face.get()));
      EXPECT_EQ(label->text(), frame == 1 ? c.frame1 : c.frame2);
      EXPECT_NEAR(label->x + label->width() / 2, 0, 1e-9) << "centred on the piece";
      EXPECT_FALSE(label->mouseEnabled);
    }
  }
  EXPECT_EQ(style::button(style::ButtonLook::Secondary, "あとで", "Later", true)->currentFrame(), 2)
      << "starts on the run's language";
}

}  // namespace
}  // namespace pikorin
