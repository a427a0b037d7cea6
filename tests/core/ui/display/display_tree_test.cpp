/*
 * Checks the display objects without a booted root: how containers stack, own and measure their
 * children, how clips swap children by frame, how the library builds clips by name and how bitmaps
 * free their pixels. The objects are held by shared pointers while a child knows its parent only
 * by a plain pointer, so several tests check that this link follows each move and removal. The
 * expected sizes and points follow from the shapes drawn in the test itself.
 */
#include <gtest/gtest.h>

#include "core/ui/display/bitmap.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"

namespace pikorin {
namespace {

// A filled square with its top left corner at its own origin. The stacking tests use size 1, as
// only the order matters there.
std::shared_ptr<Shape> square(double size, std::string name = "") {
  auto s = std::make_shared<Shape>();
  s->name = std::move(name);
  s->beginFill(0xFF0000);
  s->drawRect(0, 0, size, size);
  return s;
}

TEST(DisplayTree, ChildrenStackAndMove) {
  auto parent = std::make_shared<Container>();
  auto a = parent->addChild(square(1, "a"));
  auto b = parent->addChild(square(1, "b"));
  // Inserted at the bottom, c pushes the others up: the order is now c, a, b.
  auto c = parent->addChildAt(square(1, "c"), 0);
  EXPECT_EQ(parent->getChildAt(0), c);
  EXPECT_EQ(parent->getChildAt(2), b);
  // An index past the end is clamped to the last place, which gives a, b, c.
  parent->setChildIndex(c.get(), 99);
  EXPECT_EQ(parent->getChildAt(2), c);
  EXPECT_EQ(parent->getChildByName("a"), a);

  auto other = std::make_shared<Container>();
  other->addChild(a);  // a child moves from its old parent
  EXPECT_EQ(a->parent(), other.get());
  EXPECT_EQ(parent->numChildren(), 2);
  // -1 means not a child here.
  EXPECT_EQ(parent->getChildIndex(a.get()), -1);
}

TEST(DisplayTree, RefusesToAddAnAncestorIntoItsDescendant) {
  auto outer = std::make_shared<Container>();
  auto inner = std::make_shared<Container>();
  outer->addChild(inner);
  // Accepting this would close a loop in which the two own each other. The call is refused, and
  // both stay as they were.
  inner->addChild(outer);
  EXPECT_EQ(outer->parent(), nullptr);
  EXPECT_EQ(inner->numChildren(), 0);
}

TEST(DisplayTree, OnTreeOnlyBelowAStageAndParentClearedWhenItGoes) {
  auto stage = std::make_shared<Stage>();
  auto box = std::make_shared<Container>();
  auto leaf = box->addChild(square(1));
  // Having a parent is not enough: a Stage has to be at the top.
  EXPECT_FALSE(leaf->onTree());
  stage->addChild(box);
  EXPECT_TRUE(leaf->onTree());
  stage->removeChild(box.get());
  EXPECT_FALSE(leaf->onTree());
  box.reset();  // the leaf outlives its parent
  // The box was last held by the variable just reset. A parent pointer left as it was would now
  // point at freed memory.
  EXPECT_EQ(leaf->parent(), nullptr);
}

TEST(DisplayTree, BoundsWithAndWithoutStrokesAndSizeThroughScale) {
  auto shape = std::make_shared<Shape>();
  // A line of 4 reaches 2 past the edge on each side, so the left edge goes from -10 to -12 and
  // the width from 40 to 44.
  shape->lineStyle(4, 0);
  shape->beginFill(0xFFFFFF);
  shape->drawRect(-10, -20, 40, 30);
  const Box plain = shape->contentBounds(false);
  const Box stroked = shape->contentBounds(true);
  EXPECT_EQ(plain.left(), -10);
  EXPECT_EQ(plain.top(), -20);
  EXPECT_EQ(plain.bottom(), 10);
  EXPECT_EQ(stroked.left(), -12);
  EXPECT_EQ(stroked.width, 44);

  auto holder = std::make_shared<Container>();
  holder->addChild(shape);
  shape->x = 100;
  shape->scaleX = 0.5;
  const Box inHolder = holder->contentBounds(true);
  // 100 + 0.5 * -12 = 94, and the width is 44 * 0.5 = 22.
  EXPECT_EQ(inHolder.left(), 94);
  EXPECT_EQ(inHolder.width, 22);

  holder->setWidth(44);  // through the scale
  // Setting the width changes only the scale: 44 over the natural 22 is 2.
  EXPECT_EQ(holder->scaleX, 2);
  EXPECT_EQ(holder->width(), 44);
  holder->rotation = 90;
  EXPECT_NEAR(holder->width(), 34, 1e-9);  // rotated: the old height
}

TEST(DisplayTree, HitTestFollowsTransformsAndShapes) {
  auto stage = std::make_shared<Stage>();
  auto box = std::make_shared<Container>();
  stage->addChild(box);
  box->x = 100;
  box->y = 100;
  box->scaleX = box->scaleY = 2;
  auto circle = std::make_shared<Shape>();
  // Radius 10 in its own space is 20 on the stage, as the box doubles it.
  circle->beginFill(0);
  circle->drawCircle(0, 0, 10);
  box->addChild(circle);
  EXPECT_TRUE(box->hitTestPoint({115, 100}));    // 7.5 from the centre in the circle's own space
  // In the circle's space this is (8.5, 8.5), about 12 from the centre and so past the radius of
  // 10. With false as the second argument only the bounds count.
  EXPECT_FALSE(box->hitTestPoint({117, 117}));   // inside the bounds, outside the circle
  EXPECT_TRUE(box->hitTestPoint({117, 117}, false));
  EXPECT_FALSE(box->hitTestPoint({125, 100}));
  // Undoes the move and then the scale: (120 - 100) / 2 = 10 and (80 - 100) / 2 = -10.
  const Point local = circle->globalToLocal({120, 80});
  EXPECT_EQ(local.x, 10);
  EXPECT_EQ(local.y, -10);
}

TEST(Clip, NamedChildrenDependOnTheFrame) {
  auto body = std::make_shared<Clip>();
  // The numbers are the first and last frame the child is on. The highest of them, 6, becomes the
  // clip's length.
  body->addFrameChild(square(10, "Base"), 1, 6);
  body->addFrameChild(square(5, "BtnOK2"), 2);
  body->addFrameChild(square(5, "input_txt"), 4, 6);
  EXPECT_EQ(body->totalFrames(), 6);
  EXPECT_EQ(body->currentFrame(), 1);
  EXPECT_EQ(body->getChildByName("BtnOK2"), nullptr);

  body->gotoAndStop(2);
  auto ok2 = body->getChildByName("BtnOK2");
  ASSERT_NE(ok2, nullptr);
  EXPECT_EQ(body->getChildIndex(ok2.get()), 1);  // above Base, as placed
  ok2->x = 33;

  body->gotoAndStop(5);
  EXPECT_EQ(body->getChildByName("BtnOK2"), nullptr);
  EXPECT_NE(body->getChildByName("input_txt"), nullptr);
  body->gotoAndStop(99);  // clamped
  EXPECT_EQ(body->currentFrame(), 6);

  body->gotoAndStop(2);
  // Leaving the frame only takes the child off. It is kept and put back, so pointers to it and
  // changes made by code stay good.
  EXPECT_EQ(body->getChildByName("BtnOK2"), ok2);  // the same child, with its state
  EXPECT_EQ(ok2->x, 33);
}

TEST(Clip, OwnChildrenStayAboveTheTimelineAndMovedChildrenStayPut) {
  auto clip = std::make_shared<Clip>();
  auto back = square(1, "back");
  clip->addFrameChild(back, 1, 2);
  auto label = square(1, "label");
  clip->addFrameChild(label, 2);
  auto mine = clip->addChild(square(1, "mine"));
  clip->gotoAndStop(2);
  // The label comes in above back but below the child added by code: back, label, mine.
  EXPECT_EQ(clip->getChildIndex(label.get()), 1);
  EXPECT_EQ(clip->getChildIndex(mine.get()), 2);
  clip->setChildIndex(back.get(), 2);  // moved to the top by code
  // Going to the frame again must not put back into its timeline place a child that code has
  // moved.
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->getChildIndex(back.get()), 2);
}

TEST(Clip, FrameScriptRunsOnEveryGotoAndStop) {
  auto clip = std::make_shared<Clip>();
  // Gives the clip a length without any frame children, so that frame 12 is not clamped.
  clip->setTotalFrames(700);
  std::vector<int> frames;
  clip->frameScript = [&](Clip&, int f) { frames.push_back(f); };
  clip->gotoAndStop(12);
  clip->gotoAndStop(12);
  // The second call runs the script too, although the frame does not change.
  EXPECT_EQ(frames, (std::vector<int>{12, 12}));
}

TEST(ClipLibrary, BuildsByNameAndUnknownNamesGiveAnEmptyClip) {
  ClipLibrary lib = coreClipLibrary();
  auto txt = lib.make("MC_txt");
  EXPECT_EQ(txt->name, "MC_txt");
  EXPECT_NE(txt->getChildByName("_txt"), nullptr);
  EXPECT_NE(lib.make("MC_txt"), txt);  // a new instance each time
  auto missing = lib.make("MC_Nothing");
  // An unknown name gives a clip without children rather than null, so the caller can use the
  // result without a check.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->numChildren(), 0);
}

TEST(Bitmap, DisposeFreesThePixelsOnce) {
  BitmapData data(3, 2);
  // Four bytes for each pixel: 3 * 2 * 4 = 24.
  EXPECT_EQ(data.pixels().size(), 24u);
  data.dispose();
  // A second call must do no harm, and the size reads 0 afterwards.
  data.dispose();
  EXPECT_TRUE(data.disposed());
  EXPECT_TRUE(data.pixels().empty());
  EXPECT_EQ(data.width(), 0);
}

}  // namespace
}  // namespace pikorin
