#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/root_fixture.h"

namespace pikorin {
namespace {

class EventHooks : public ::testing::Test {
 protected:
  EventHooks() {
    f.frame();  // boots, which installs the hooks
    target = root.Rect(root.rootMc, 0, 0, 100, 100);
  }
  testing::RootFixture f;
  GameRoot& root = *f.root;
  std::shared_ptr<Clip> target;
  std::vector<std::string> order;
};

TEST_F(EventHooks, TheObjectUnderThePointerHearsEachEventBeforeTheHooks) {
  target->on(PointerEventType::Press, [&](const PointerEvent&) { order.push_back(root._isDown ? "press/down" : "press/up"); });
  target->on(PointerEventType::Release,
             [&](const PointerEvent&) { order.push_back(root._isDown ? "release/down" : "release/up"); });
  root._mouseDown = [&] { order.push_back(root._isDown ? "_mouseDown/down" : "_mouseDown/up"); };
  root._mouseUp = [&] { order.push_back(root._isDown ? "_mouseUp/down" : "_mouseUp/up"); };
  root.stage->pointerDown({50, 50});
  root.stage->pointerUp({50, 50});
  EXPECT_EQ(order, (std::vector<std::string>{"press/up", "_mouseDown/down", "release/down", "_mouseUp/up"}));
}

TEST_F(EventHooks, IsDownFollowsThePointerWithNoOwner) {
  root.stage->pointerDown({500, 900});  // over nothing at all
  EXPECT_TRUE(root._isDown);
  root.stage->pointerUp({500, 900});
  EXPECT_FALSE(root._isDown);
}

TEST_F(EventHooks, MovesReachTheHookOnlyWhileHeldOverTheRootsContent) {
  int moves = 0;
  root._mouseMove = [&] { ++moves; };
  root.rootMc->child<Clip>("Game")->visible = false;  // the battle screen covers the whole root
  root.rootMc->child<Clip>("Tab")->visible = false;   // and the tab bar its bottom
  root.stage->pointerMove({50, 50});  // not held
  root.stage->pointerDown({50, 50});
  root.stage->pointerMove({60, 60});
  root.stage->pointerMove({500, 900});  // held, but over nothing
  root.stage->pointerUp({50, 50});
  EXPECT_EQ(moves, 1);
}

TEST_F(EventHooks, EnterFrameRunsOncePerFrameAndMayClearItself) {
  int frames = 0;
  root._enterFrame = [&] {
    if (++frames == 3) root._enterFrame = nullptr;  // the running call survives its own removal
  };
  f.run(0.1);
  EXPECT_EQ(frames, 3);
}

TEST_F(EventHooks, OneOwnerAtATimeAndAStaleReleaseLeavesTheNewOwnerAlone) {
  auto releaseA = root.ownHooks({[&] { order.push_back("A"); }, {}, {}, [&] { order.push_back("A frame"); }});
  auto releaseB = root.ownHooks({[&] { order.push_back("B"); }, [&] { order.push_back("B up"); }, {}, {}});
  EXPECT_FALSE(root._enterFrame) << "taking the hooks replaces all four";
  releaseA();
  root.stage->pointerDown({50, 50});
  root.stage->pointerUp({50, 50});
  EXPECT_EQ(order, (std::vector<std::string>{"B", "B up"}));
  releaseB();
  EXPECT_FALSE(root._mouseDown || root._mouseUp || root._mouseMove || root._enterFrame);
  root.stage->pointerDown({50, 50});
  EXPECT_EQ(order.size(), 2u);
}

}  // namespace
}  // namespace pikorin
