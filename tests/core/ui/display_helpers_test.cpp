/*
 * These tests cover the small helpers of the toolkit: placing and raising objects, switching
 * buttons, random picks, shapes, centred text, bitmap copies, walking the tree and choosing a
 * language frame. Most go through root.ui of a harness whose random draws are listed in advance,
 * so a pick can be worked out by hand. Tests that need other draws, another device language or a
 * capture function build their own harness or Toolkit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/display/shape.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

// A new fixture object is made for each test, so the draws start again at 0.99 each time. The
// harness must be declared before root, which is a reference taken from it.
class DisplayHelpers : public ::testing::Test {
 protected:
  testing::RootHarness f{{.randoms = {0.99, 0.0, 0.5}}};
  GameRoot& root = f.root();
};

TEST_F(DisplayHelpers, AdPlacesOnTopScalesStopsAndCaches) {
  // Indexes below are counted from here, so the test does not depend on how many screens the root
  // holds at the start.
  const int base = root.ui.rootMc->numChildren();  // the screens already on the root
  auto first = root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  auto clip = std::make_shared<Clip>();
  clip->setTotalFrames(3);
  // The arguments after the clip are x, y, scale, the frame to stop on and whether to cache.
  root.ui.AD(root.ui.rootMc, clip, 10, 20, 0.5, 3, true);
  EXPECT_EQ(root.ui.rootMc->getChildIndex(clip.get()), base + 1);
  EXPECT_EQ(clip->x, 10);
  EXPECT_EQ(clip->scaleY, 0.5);
  EXPECT_EQ(clip->currentFrame(), 3);
  EXPECT_TRUE(clip->cacheAsBitmap && clip->cacheWithTransform);
  root.ui.AD(root.ui.rootMc, std::make_shared<Clip>(), {}, 7);  // only y given
  EXPECT_EQ(root.ui.rootMc->getChildAt(base + 2)->x, 0);
  EXPECT_EQ(root.ui.rootMc->getChildAt(base + 2)->y, 7);

  // The three clips stand at base, base + 1 and base + 2. Raising the first moves it to the end
  // and shifts the other two down, so the number of children stays the same.
  root.ui.HD(first);
  EXPECT_EQ(root.ui.rootMc->getChildIndex(first.get()), base + 2);
  first->visible = true;
  root.ui.HD(first, false);  // never hides
  EXPECT_TRUE(first->visible);
  first->visible = false;
  root.ui.HD(first, true);
  EXPECT_TRUE(first->visible);
  root.ui.RM(first);
  root.ui.RM(first);  // no parent: nothing
  root.ui.RM(nullptr);
  EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(DisplayHelpers, BtnOffAndOnSetAllFourSwitches) {
  auto clip = std::make_shared<Clip>();
  root.ui.BtnOn(clip);
  EXPECT_TRUE(clip->mouseEnabled && clip->mouseChildren && clip->buttonMode && clip->useHandCursor);
  root.ui.BtnOff(clip);
  EXPECT_FALSE(clip->mouseEnabled || clip->mouseChildren || clip->buttonMode || clip->useHandCursor);
  // The clip was fully off just before, so the two mouse switches must be set to true here.
  // Leaving them alone would not be enough.
  root.ui.BtnOff(clip, false);
  EXPECT_TRUE(clip->mouseEnabled && clip->mouseChildren);
}

TEST_F(DisplayHelpers, RandomPicks) {
  // Neither of these calls may use up a draw: the next pick needs the 0.99, which gives 0.99 * 3 =
  // 2.97 and so index 2.
  EXPECT_TRUE(root.ui.RadArray(Value::list()).isUndefined());
  EXPECT_TRUE(root.ui.RadArray(Value()).isUndefined());
  EXPECT_EQ(root.ui.RadArray(Value::list({"a", "b", "c"})).toText(), "c");  // 0.99
  auto one = std::make_shared<Clip>();
  // A clip with one frame still takes a draw, the 0.0. That leaves 0.5 for the next clip: 0.5 * 4
  // = 2, and frames count from 1, so frame 3.
  EXPECT_EQ(root.ui.RadFrame(one), 1);  // 0.0
  auto many = std::make_shared<Clip>();
  many->setTotalFrames(4);
  EXPECT_EQ(root.ui.RadFrame(many), 3);  // 0.5 of 4 frames
  EXPECT_EQ(many->currentFrame(), 3);
}

TEST(Shuffle, IsFisherYatesWithTheGameRandomSource) {
  testing::RootHarness f{{.randoms = {0.0, 0.0, 0.0}}};
  std::vector<int> v{1, 2, 3, 4};
  // Traced: 1 2 3 4 becomes 4 2 3 1, then 3 2 4 1, then 2 3 4 1. Four items take three draws, as
  // the last one left has nothing to swap with.
  f.root().ui.Shuffle(v);  // every draw picks index 0: 4 swaps to the front, then 3, then 2
  EXPECT_EQ(v, (std::vector<int>{2, 3, 4, 1}));
  Value list = Value::list({1, 2, 3});
  EXPECT_EQ(f.root().ui.Shuffle(list), list);  // the same list, shuffled in place
  std::vector<int> big(200);
  for (int i = 0; i < 200; ++i) big[i] = i;
  // 200 items need 199 draws, far more than are listed, so only the content is checked and not the
  // order.
  testing::RootHarness seeded{{.randoms = {0.31, 0.77, 0.05, 0.52, 0.93, 0.12}}};
  seeded.root().ui.Shuffle(big);
  std::vector<int> sorted = big;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 200; ++i) EXPECT_EQ(sorted[i], i);  // a permutation: nothing lost or doubled
}

TEST_F(DisplayHelpers, RectAndEdgeSizes) {
  // The position goes into the drawing and not into the clip, whose own x stays 0. The edges are
  // therefore read from the shape: the bottom is -10 + 40 = 30.
  auto r = root.ui.Rect(root.ui.rootMc, 5, -10, 100, 40, 0.5, 0x123456);
  EXPECT_EQ(r->parent(), root.ui.rootMc.get());
  EXPECT_EQ(r->x, 0);
  EXPECT_EQ(root.ui.LeftSize(r), 5);
  EXPECT_EQ(root.ui.TopSize(r), -10);
  EXPECT_EQ(root.ui.BottomSize(r), 30);
  auto shape = as<Shape>(r->getChildAt(0));
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->primitives()[0].fill->color, 0x123456u);
  shape->lineStyle(10);
  shape->drawRect(5, -10, 100, 40);
  EXPECT_EQ(root.ui.TopSize(r), -10);  // lines not counted
}

TEST_F(DisplayHelpers, AddTxtCentresTheTextOnTheClip) {
  // Four letters at size 20 are 40 wide, 44 with gutters, so the field starts at -22 to put its
  // middle on the clip's origin.
  auto clip = root.ui.addTxt(root.ui.rootMc, "<font size='20'>abcd</font>", 320, 100);
  auto txt = clip->child<TextField>("_txt");
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(clip->x, 320);
  EXPECT_EQ(txt->width(), 44);
  EXPECT_EQ(txt->x, -22);
  EXPECT_EQ(txt->y, -txt->height() / 2);
  EXPECT_FALSE(clip->mouseEnabled);
  const double top = txt->y;
  // The box shrinks to 20 + 4 = 24, hence x = -12.
  txt->setHtmlText("<font size='20'>ab</font>");  // later changes stay centred, top in place
  EXPECT_EQ(txt->x, -12);
  EXPECT_EQ(txt->y, top);
}

TEST_F(DisplayHelpers, ConvertToBmpTakesThePlaceOfTheObject) {
  // The capture writes into this list, so it is declared before the toolkit that holds the
  // capture.
  std::vector<std::string> drawn;
  // A toolkit of its own on the root's parts, given the renderer's capture.
  Toolkit ui{{f.clock, root.tweens, f.random, root.save, root.sound, false,
              [&](const DisplayObject& src, BitmapData& into, double ox, double oy) {
                drawn.push_back(src.name + " " + std::to_string(into.width()) + "x" + std::to_string(into.height()) +
                                " " + std::to_string(int(ox)) + "," + std::to_string(int(oy)));
              }}};
  auto holder = ui.AD(ui.rootMc, std::make_shared<Container>());
  auto obj = ui.Rect(holder, -4, -3, 20, 10);
  obj->name = "obj";
  obj->x = 50;
  obj->y = 60;
  // The bitmap is 2 larger than the 20x10 shape each way. The offset 4,3 moves the shape's corner
  // at -4,-3 to the bitmap's origin.
  BitmapCopy copy = ui.convertToBmp(obj);
  EXPECT_EQ(drawn, std::vector<std::string>{"obj 22x12 4,3"});
  EXPECT_FALSE(obj->visible);
  EXPECT_EQ(copy.bmp->parent(), holder.get());
  // The source is only hidden and keeps index 0, so the copy lies directly above it in the same
  // parent.
  EXPECT_EQ(holder->getChildIndex(copy.bmp.get()), 1);
  EXPECT_EQ(copy.bmp->x, 50);
  EXPECT_TRUE(copy.bmp->smoothing);
  // The data is held separately so that its state can be read after the copy has been disposed of.
  auto data = copy.bmp->data;
  copy.dispose();
  copy.dispose();
  EXPECT_TRUE(data->disposed());
  EXPECT_EQ(copy.bmp->parent(), nullptr);
}

TEST_F(DisplayHelpers, ExeChildVisitsDirectChildrenOrEveryDescendantParentsFirst) {
  auto top = std::make_shared<Container>();
  auto a = std::make_shared<Container>();
  a->name = "a";
  auto a1 = std::make_shared<Clip>();
  a1->name = "a1";
  a->addChild(a1);
  auto b = std::make_shared<Clip>();
  b->name = "b";
  top->addChild(a);
  top->addChild(b);
  std::vector<std::string> seen;
  // Depth 0 stops at the direct children. Without a depth the walk goes down to a1 before it
  // reaches b. The top container itself is not visited in either case.
  root.ui.exeChild(top, [&](const DisplayPtr& c) { seen.push_back(c->name); }, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
  seen.clear();
  root.ui.exeChild(top, [&](const DisplayPtr& c) { seen.push_back(c->name); });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a1", "b"}));
}

TEST_F(DisplayHelpers, GetRootXSumsAtMostTenAncestors) {
  DisplayPtr deepest = std::make_shared<Container>();
  DisplayPtr current = deepest;  // ends as the top, which holds the whole chain through its children
  deepest->x = 1;
  for (int i = 0; i < 12; ++i) {
    auto parent = std::make_shared<Container>();
    parent->x = 10;
    parent->y = 2;
    parent->addChild(current);
    current = parent;
  }
  // The chain has 12 ancestors but only the nearest ten count: 1 + 10 * 10 = 101, and 10 * 2 = 20
  // for y. The full chain would give 121 and 24.
  EXPECT_EQ(root.ui.getRootX(deepest), 101);
  EXPECT_EQ(root.ui.getRootY(deepest), 20);
}

TEST_F(DisplayHelpers, UpdateHdRaisesTheChat) {
  // The game's own chat window, under a screen opened after it.
  auto chat = root.ui.rootMc->getChildByName("Chat");
  ASSERT_TRUE(chat);
  // The new clip lands above the chat, so the check below can hold only if updateHD moves the
  // chat.
  root.ui.AD(root.ui.rootMc, std::make_shared<Clip>());
  root.ui.updateHD();
  EXPECT_EQ(root.ui.rootMc->getChildAt(root.ui.rootMc->numChildren() - 1), chat);
}

TEST(SetLang, ShowsTheFrameOfTheRunsLanguage) {
  struct Case {
    const char* deviceLanguage;
    int frame;
  } cases[] = {{"en-US", 2}, {"ja-JP", 1}};
  for (const auto& c : cases) {
    // The language is given when the harness is built, so each case needs a harness of its own.
    testing::RootHarness t{{.randoms = {0.5}, .deviceLanguage = c.deviceLanguage}};
    auto clip = std::make_shared<Clip>();
    clip->setTotalFrames(2);
    t.root().ui.setLang(clip);
    EXPECT_EQ(clip->currentFrame(), c.frame) << c.deviceLanguage;
  }
}

}  // namespace
}  // namespace pikorin
