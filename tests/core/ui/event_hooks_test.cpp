/*
 * The tests send pointer events through the stage and watch the order in which the object under
 * the pointer, the _isDown flag and the toolkit's four hooks react. An object's own listener comes
 * first, then the flag changes, then the hook runs. The hooks are plain function slots that one
 * owner at a time takes through ownHooks and gives back with the function it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

class EventHooks : public ::testing::Test {
 protected:
  // The order counts: the frame installs the hooks, answering the dialog uncovers the screen, and
  // only then is the target placed on top, where a pointer at 50,50 hits it.
  EventHooks() {
    f.frame();  // boots, which installs the hooks
    EXPECT_TRUE(testing::answerIntroDialog(root, f.clock)) << "the first run's intro covers the screen";
    target = root.ui.Rect(root.ui.rootMc, 0, 0, 100, 100);
  }
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  std::shared_ptr<Clip> target;
  std::vector<std::string> order;
};

TEST_F(EventHooks, TheObjectUnderThePointerHearsEachEventBeforeTheHooks) {
  target->on(PointerEventType::Press, [&](const PointerEvent&) { order.push_back(root.ui._isDown ? "press/down" : "press/up"); });
  target->on(PointerEventType::Release,
             [&](const PointerEvent&) { order.push_back(root.ui._isDown ? "release/down" : "release/up"); });
  root.ui._mouseDown = [&] { order.push_back(root.ui._isDown ? "_mouseDown/down" : "_mouseDown/up"); };
  root.ui._mouseUp = [&] { order.push_back(root.ui._isDown ? "_mouseUp/down" : "_mouseUp/up"); };
  root.ui.stage->pointerDown({50, 50});
  root.ui.stage->pointerUp({50, 50});
  // The flag flips between the object and the hook, so a listener on the object still sees the
  // state from before the event, while the hook sees the new one.
  EXPECT_EQ(order, (std::vector<std::string>{"press/up", "_mouseDown/down", "release/down", "_mouseUp/up"}));
}

TEST_F(EventHooks, IsDownFollowsThePointerWithNoOwner) {
  root.ui.stage->pointerDown({500, 900});  // over nothing at all
  EXPECT_TRUE(root.ui._isDown);
  root.ui.stage->pointerUp({500, 900});
  EXPECT_FALSE(root.ui._isDown);
}

TEST_F(EventHooks, MovesReachTheHookOnlyWhileHeldOverTheRootsContent) {
  int moves = 0;
  root.ui._mouseMove = [&] { ++moves; };
  // Both would otherwise lie under the point 500,900 and make the third move count.
  root.ui.rootMc->child<Clip>("Game")->visible = false;  // the battle screen covers the whole root
  root.ui.rootMc->child<Clip>("Tab")->visible = false;   // and the tab bar its bottom
  root.ui.stage->pointerMove({50, 50});  // not held
  root.ui.stage->pointerDown({50, 50});
  root.ui.stage->pointerMove({60, 60});
  root.ui.stage->pointerMove({500, 900});  // held, but over nothing
  root.ui.stage->pointerUp({50, 50});
  EXPECT_EQ(moves, 1);
}

TEST_F(EventHooks, EnterFrameRunsOncePerFrameAndMayClearItself) {
  int frames = 0;
  root.ui._enterFrame = [&] {
    // This empties the very slot being called. The closure and its captures must outlast the call,
    // so the caller cannot rely on the slot to keep them.
    if (++frames == 3) root.ui._enterFrame = nullptr;  // the running call survives its own removal
  };
  f.run(0.1);
  EXPECT_EQ(frames, 3);
}

TEST_F(EventHooks, OneOwnerAtATimeAndAStaleReleaseLeavesTheNewOwnerAlone) {
  // The slots are given in the order down, up, move, frame, and an empty one clears what the
  // former owner had there.
  auto releaseA = root.ui.ownHooks({[&] { order.push_back("A"); }, {}, {}, [&] { order.push_back("A frame"); }});
  auto releaseB = root.ui.ownHooks({[&] { order.push_back("B"); }, [&] { order.push_back("B up"); }, {}, {}});
  EXPECT_FALSE(root.ui._enterFrame) << "taking the hooks replaces all four";
  // B holds the hooks by now, so this late release must change nothing. Only B's own release
  // empties the four slots.
  releaseA();
  root.ui.stage->pointerDown({50, 50});
  root.ui.stage->pointerUp({50, 50});
  EXPECT_EQ(order, (std::vector<std::string>{"B", "B up"}));
  releaseB();
  EXPECT_FALSE(root.ui._mouseDown || root.ui._mouseUp || root.ui._mouseMove || root.ui._enterFrame);
  root.ui.stage->pointerDown({50, 50});
  EXPECT_EQ(order.size(), 2u);
}

}  // namespace
}  // namespace pikorin
