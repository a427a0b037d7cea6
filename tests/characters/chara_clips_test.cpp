// The character clips drawn from the shipped art, and the copy of a clip's art.
#include "characters/chara_clips.h"

#include <gtest/gtest.h>

#include "characters/zukan_table_file.h"
#include "core/ui/display/text_field.h"
#include "support/root_harness.h"
#include "support/fake_device_services.h"

namespace pikorin {
namespace {

// The file is read on the first call and shared by the tests after that. The art is const, so no
// test can change it for another, and the returned reference stays valid because the pointer is
// static.
const std::shared_ptr<const CharaArt>& shippedArt() {
  static const auto a = std::make_shared<const CharaArt>(loadCharaArt(defaultCharacterDataDir() + "/chara_art.json"));
  return a;
}

// Puts a newline between lines and none at either end, the form in which a clip's static text is
// returned. An empty drawing gives an empty string.
std::string joined(const ArtLines& lines) {
  std::string s;
  for (std::size_t i = 0; i < lines.size(); ++i) s += (i ? "\n" : "") + lines[i];
  return s;
}

// The static text fields among the clip's descendants, in depth-first order.
std::vector<std::shared_ptr<TextField>> staticTexts(const DisplayPtr& obj) {
  std::vector<std::shared_ptr<TextField>> out;
  // The object passed in is not tested itself, only what lies below it. Anything that is not a
  // container gives an empty list, which ends the recursion.
  if (auto c = as<Container>(obj))
    for (const auto& child : c->children()) {
      if (auto t = as<TextField>(child); t && t->isStaticText) out.push_back(t);
      for (auto& t : staticTexts(child)) out.push_back(t);
    }
  return out;
}

class CharaClips : public ::testing::Test {
 protected:
  // Frames 165 and 208 are the ones given evolution looks. Each test gets a fresh library, since
  // GoogleTest builds a new fixture for every test, while the art itself is shared.
  CharaClips() { addCharaClips(library, shippedArt(), {165, 208}); }
  ClipLibrary library;
};

TEST_F(CharaClips, EveryFrameShowsItsOwnArtAndFramesWithoutArtAreEmpty) {
  const CharaArt& art = *shippedArt();
  auto clip = library.make("MC_chara");
  ASSERT_EQ(clip->totalFrames(), art.frameTotal());
  int empty = 0;
  for (int frame = 1; frame <= art.frameTotal(); ++frame) {
    clip->gotoAndStop(frame);
    SCOPED_TRACE("frame " + std::to_string(frame));
    const auto text = staticTextOf(clip);
    if (art.charaLines(frame).empty()) {
      ++empty;
      EXPECT_FALSE(text);
      // The art of the frame before must really be removed; an empty frame may not keep it as a
      // hidden or blank child.
      EXPECT_EQ(clip->numChildren(), 0);
    } else {
      ASSERT_TRUE(text);
      EXPECT_EQ(*text, joined(art.charaLines(frame)));
      EXPECT_EQ(staticTexts(clip).size(), 1u);  // the previous frame's art has gone
    }
  }
  // Pinned to the shipped data: giving art to an empty frame, or taking a frame's art away,
  // changes this number.
  EXPECT_EQ(empty, 28);
}

TEST_F(CharaClips, ArtIsCentredAtTheDataFontSizeAndLineStep) {
  const CharaArt& art = *shippedArt();
  auto clip = library.make("MC_chara");
  clip->gotoAndStop(6);
  const auto texts = staticTexts(clip);
  ASSERT_EQ(texts.size(), 1u);
  const TextField& t = *texts[0];
  EXPECT_EQ(t.defaultStyle().size, art.fontPx);
  EXPECT_EQ(t.defaultStyle().color, kArtColor);
  ASSERT_EQ(t.lines().size(), art.charaLines(6).size());
  // The first line starts at the gutter and each further one a line step lower, so the third
  // stands at the gutter plus twice linePx.
  for (std::size_t i = 0; i < t.lines().size(); ++i) EXPECT_EQ(t.lines()[i].top, TextField::kGutter + art.linePx * i);
  const Box b = clip->contentBounds(true);
  // Centred means that opposite edges lie equally far from the clip's origin, with opposite signs.
  EXPECT_NEAR(b.left(), -b.right(), 1e-9);
  EXPECT_NEAR(b.top(), -b.bottom(), 1e-9);
  // Five lines, for example, would take five line steps plus one gutter above and one below.
  EXPECT_EQ(b.height, art.linePx * static_cast<double>(art.charaLines(6).size()) + 2 * TextField::kGutter);
}

TEST_F(CharaClips, LookFramesHoldABodyWithSixLooksOfTheSameArt) {
  const std::string expected = joined(shippedArt()->charaLines(165));
  auto clip = library.make("MC_chara");
  clip->gotoAndStop(165);
  auto body = clip->child<Clip>("Body");
  ASSERT_TRUE(body);
  ASSERT_EQ(body->totalFrames(), kEvolutionLookCount);
  std::set<std::uint32_t> colours;
  for (int look = 1; look <= kEvolutionLookCount; ++look) {
    body->gotoAndStop(look);
    SCOPED_TRACE("look " + std::to_string(look));
    EXPECT_EQ(staticTextOf(clip), expected);  // the copy takes the art, never the marks
    const auto texts = staticTexts(clip);
    ASSERT_EQ(texts.size(), 1u);
    // A set keeps each colour once, so its size after the loop is the number of different colours
    // among the six looks.
    colours.insert(texts[0]->lines()[0].runs[0].style.color);
  }
  EXPECT_EQ(colours.size(), 5u);  // the hidden look keeps the plain colour under its tint
  body->gotoAndStop(static_cast<int>(EvolutionLook::Hidden));
  EXPECT_TRUE(body->getChildAt(0)->tint);

  clip->gotoAndStop(1);  // a frame without looks
  EXPECT_FALSE(clip->child<Clip>("Body"));
}

// The label is added on frame 1 and two frame changes follow. Each must swap only the art beneath
// it, leaving the art at index 0 and the label at index 1. The label is an ordinary text field, so
// the clip's static text is still the art alone.
TEST_F(CharaClips, ChildrenAddedByScreensStayOnTopAcrossFrames) {
  auto clip = library.make("MC_chara");
  auto label = std::make_shared<TextField>();
  label->setText("Sam");
  clip->addChild(label);
  clip->gotoAndStop(2);
  clip->gotoAndStop(165);
  ASSERT_EQ(clip->numChildren(), 2);
  EXPECT_EQ(clip->getChildAt(1), label);
  EXPECT_EQ(staticTextOf(clip), joined(shippedArt()->charaLines(165)));
}

TEST_F(CharaClips, FaceClipHasTheBookFaces) {
  const CharaArt& art = *shippedArt();
  auto face = library.make("MC_chara_face");
  // At least 39, so further faces can be added to the art without breaking the test.
  ASSERT_GE(face->totalFrames(), 39);
  for (int frame = 1; frame <= 39; ++frame) {
    face->gotoAndStop(frame);
    SCOPED_TRACE("face " + std::to_string(frame));
    ASSERT_FALSE(art.faceLines(frame).empty());
    EXPECT_EQ(staticTextOf(face), joined(art.faceLines(frame)));
  }
}

TEST_F(CharaClips, NoArtGivesEmptyClips) {
  ClipLibrary empty;
  // Without art the clip must still be registered under its name, so that making it and going to a
  // frame work and simply show nothing.
  addCharaClips(empty, nullptr, {});
  auto clip = empty.make("MC_chara");
  clip->gotoAndStop(5);
  EXPECT_EQ(clip->numChildren(), 0);
  EXPECT_FALSE(staticTextOf(clip));
}

// The holder's children are an ordinary field, an inner container with a blank and the art, and a
// second fixed text. The search goes down into the inner container before moving on, so the art is
// found ahead of the later text.
TEST(CopyStaticTxt, CopiesTheFirstFixedTextOnly) {
  testing::RootHarness f{{.onDisk = false, .fakeDevice = DeviceInfo{}}};
  auto holder = std::make_shared<Container>();
  auto field = std::make_shared<TextField>();  // an ordinary text field is no art
  field->setText("label");
  holder->addChild(field);
  auto inner = std::make_shared<Container>();
  holder->addChild(inner);
  auto blank = std::make_shared<TextField>();
  blank->isStaticText = true;  // a fixed text with nothing in it is passed over
  inner->addChild(blank);
  auto art = std::make_shared<TextField>();
  art->isStaticText = true;
  art->setText("（・ω・）\n し Ｊ");
  inner->addChild(art);
  auto later = std::make_shared<TextField>();
  later->isStaticText = true;
  later->setText("second");
  holder->addChild(later);

  EXPECT_EQ(f.root().collection.copyStaticTxt(holder), "（・ω・）\n し Ｊ");
  EXPECT_EQ(f.fake.clipboard->texts, std::vector<std::string>{"（・ω・）\n し Ｊ"});

  f.fake.clipboard->works = false;
  EXPECT_FALSE(f.root().collection.copyStaticTxt(holder)) << "a refused copy is no copy";
  f.fake.clipboard->works = true;

  // Only the ordinary field is left in the holder, so there is no fixed text to copy.
  holder->removeChild(inner.get());
  holder->removeChild(later.get());
  EXPECT_FALSE(f.root().collection.copyStaticTxt(holder));
  // The two entries are the successful copy and the refused one, which the fake also records. With
  // nothing to copy, the clipboard was not called a third time.
  EXPECT_EQ(f.fake.clipboard->texts.size(), 2u);  // unchanged
}

}  // namespace
}  // namespace pikorin
