/*
 * Sends presses and releases to a stage holding a button in a dialog in a screen, and checks who
 * hears them and in what order. The stage finds the deepest object that takes input, runs its
 * listeners, then those of its ancestors, and last the screen listeners. The shared log records
 * this order, so most tests compare the log or its first entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"

namespace pikorin {
namespace {

// A container with a filled rectangle as its area to hit. The shape has no name and is not a
// target itself, so a hit on it counts for the container.
std::shared_ptr<Container> panel(std::string name, double x, double y, double w, double h) {
  auto c = std::make_shared<Container>();
  c->name = std::move(name);
  c->x = x;
  c->y = y;
  auto s = std::make_shared<Shape>();
  s->beginFill(0);
  s->drawRect(0, 0, w, h);
  c->addChild(s);
  return c;
}

class PointerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    stage->addChild(screen);
    screen->addChild(dialog);
    dialog->addChild(button);
    for (auto obj : {std::static_pointer_cast<DisplayObject>(screen), std::static_pointer_cast<DisplayObject>(dialog),
                     std::static_pointer_cast<DisplayObject>(button)})
      listen(obj);
    // Two listeners of the same kind, to show that they run in the order they were added.
    stage->addScreenListener(PointerEventType::Press, [&](const PointerEvent& e) { log.push_back("screen1:" + e.target->name); });
    stage->addScreenListener(PointerEventType::Press, [&](const PointerEvent& e) { log.push_back("screen2:" + e.target->name); });
  }
  void listen(const DisplayPtr& obj) {
    obj->on(PointerEventType::Press, [this](const PointerEvent& e) {
      // Reads as listener's object, then hit object: "dialog<button" is the dialog hearing a press
      // on the button.
      log.push_back(e.currentTarget->name + "<" + e.target->name);
    });
  }
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Container> screen = panel("screen", 0, 0, 640, 960);
  std::shared_ptr<Container> dialog = panel("dialog", 100, 100, 400, 400);
  // On the stage this covers x 150 to 250 and y 150 to 190, so (160, 160) lies in all three
  // panels.
  std::shared_ptr<Container> button = panel("button", 50, 50, 100, 40);
  std::vector<std::string> log;
};

TEST_F(PointerInput, DeepestObjectFirstThenAncestorsThenScreenListenersInOrder) {
  stage->pointerDown({160, 160});
  EXPECT_EQ(log, (std::vector<std::string>{"button<button", "dialog<button", "screen<button", "screen1:button",
                                           "screen2:button"}));
  // The stage keeps the last pointer position and gives it in the dialog's space: 160 - 100 = 60.
  const Point inRoot = stage->pointerIn(*dialog);
  EXPECT_EQ(inRoot.x, 60);
}

TEST_F(PointerInput, MouseChildrenOffMakesTheContainerTheTarget) {
  // The button is still under the pointer but is passed over, and its own listener does not run.
  dialog->mouseChildren = false;
  stage->pointerDown({160, 160});
  EXPECT_EQ(log.front(), "dialog<dialog");
}

TEST_F(PointerInput, DisabledObjectsLetThePointerThrough) {
  button->mouseEnabled = false;
  stage->pointerDown({160, 160});
  EXPECT_EQ(log.front(), "dialog<dialog");  // the button's drawing now counts for nothing
  log.clear();
  button->mouseEnabled = true;
  // Invisible works like disabled: the press falls through to the dialog's rectangle behind.
  button->visible = false;
  stage->pointerDown({160, 160});
  EXPECT_EQ(log.front(), "dialog<dialog");
}

TEST_F(PointerInput, NothingHitGoesToTheStageAndTheScreenListeners) {
  // With the screen gone the stage itself is the target, and its empty name leaves nothing after
  // the colon.
  stage->removeChild(screen.get());
  stage->pointerDown({5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"screen1:", "screen2:"}));
}

TEST_F(PointerInput, ClickFollowsAReleaseOverThePressedObject) {
  int clicks = 0;
  button->on(PointerEventType::Click, [&](const PointerEvent&) { ++clicks; });
  stage->pointerDown({160, 160});
  stage->pointerUp({165, 165});
  stage->pointerDown({160, 160});
  // This point is still inside the dialog, but a click needs the release over the button that was
  // pressed.
  stage->pointerUp({400, 400});  // released elsewhere
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInput, ListenersMayRemoveThemselvesAndTheirObjectDuringTheEvent) {
  ListenerId self = 0;
  int runs = 0;
  // The id is known only once on() has returned, so the listener has to capture self by reference.
  self = button->on(PointerEventType::Release, [&](const PointerEvent&) {
    ++runs;
    button->off(PointerEventType::Release, self);
    button->on(PointerEventType::Release, [&](const PointerEvent&) { log.push_back("added"); });
    dialog->removeChild(button.get());
    button.reset();  // the path still holds it
  });
  stage->pointerUp({160, 160});
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "added"), 0);  // added during the event: not run now
}

TEST_F(PointerInput, QueuedInputWaitsForTheFrame) {
  stage->queuePointer(PointerEventType::Press, {160, 160});
  // Queuing alone runs no listener; they run when the queue is dispatched.
  EXPECT_TRUE(log.empty());
  stage->dispatchQueuedInput();
  EXPECT_EQ(log.front(), "button<button");
}

TEST_F(PointerInput, TextFieldsAreTargetsShapesAreNot) {
  auto label = std::make_shared<TextField>();
  label->name = "label";
  // The field is hit by its box even though it holds no text: on the stage it covers (150, 150) to
  // (200, 170).
  label->setBoxSize(50, 20);
  button->addChild(label);
  listen(label);
  stage->pointerDown({152, 152});
  EXPECT_EQ(log.front(), "label<label");
}

}  // namespace
}  // namespace pikorin
