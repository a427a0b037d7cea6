/*
 * Sends SDL events through SDL's own queue into an input object and checks what the stage's screen
 * listeners record. Mouse and finger events wait until dispatchQueuedInput() is called, so a test
 * sends first, dispatches next and reads the recorded list last. Focus, minimise and quit events
 * take effect at once and show in active() or in the result of handle().
 */
#include "platform/sdl_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/ui/display/stage.h"
#include "platform/sdl_screen.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

// A root and a headless window of the design size, drawn into a window half as large, so that
// positions only come out right when they are mapped onto the design space.
class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(screen.ok()) << screen.error();
    // The factor is 2 on both axes: window position (160, 120) must reach the stage as (320, 240).
    SDL_SetWindowSize(screen.window(), 320, 480);
    SDL_PumpEvents();
    // Drops what creating and resizing the window left in the queue; otherwise the first send()
    // would hand those events to the input too. Pumping first brings late ones into the queue.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (auto type : {PointerEventType::Press, PointerEventType::Release, PointerEventType::Move})
      root.ui.stage->addScreenListener(type, [this, type](const PointerEvent& e) { seen.push_back({type, e.stagePoint}); });
  }
  // Sends the event through SDL's queue (where the renderer maps positions), as the loop gets it.
  bool send(SDL_Event e) {
    SDL_PushEvent(&e);
    // handle() stands before the && so that it runs for each queued event, even once one has
    // returned false. A single false is enough to make the result false.
    bool open = true;
    SDL_Event got;
    while (SDL_PollEvent(&got)) open = input.handle(got) && open;
    return open;
  }
  SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data are separate members of SDL's event union, so the fields to fill
    // depend on the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(screen.window());
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(screen.window());
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window: (0.5, 0.25) is design position (320,
  // 240) whatever the window's size.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(screen.window());
    return e;
  }
  SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(screen.window());
    return e;
  }

  struct Seen {
    PointerEventType type;
    Point at;
  };
  // Members are built in this order and destroyed in reverse: the input takes the stage, so the
  // harness and the root must come before it.
  SdlScreen screen{Toolkit::W, Toolkit::H, true};
  testing::RootHarness test{{.deviceLanguage = "en-US"}};
  GameRoot& root = test.start();
  SdlInput input{*root.ui.stage, Toolkit::W, Toolkit::H};
  std::vector<Seen> seen;
};

TEST_F(SdlInputTest, MouseReachesTheStageInDesignCoordinatesAtTheNextFrame) {
  send(mouse(SDL_MOUSEBUTTONDOWN, 160, 120));
  send(mouse(SDL_MOUSEMOTION, 80, 240));
  send(mouse(SDL_MOUSEBUTTONUP, 80, 240));
  send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));  // a touch's copy: the finger counts
  EXPECT_TRUE(seen.empty()) << "input is delivered with the frame, not at once";
  root.ui.stage->dispatchQueuedInput();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, PointerEventType::Press);
  // One window pixel spans two design units, hence the tolerance of 2.
  EXPECT_NEAR(seen[0].at.x, 320, 2);
  EXPECT_NEAR(seen[0].at.y, 240, 2);
  EXPECT_EQ(seen[1].type, PointerEventType::Move);
  EXPECT_NEAR(seen[1].at.x, 160, 2);
  EXPECT_NEAR(seen[1].at.y, 480, 2);
  EXPECT_EQ(seen[2].type, PointerEventType::Release);
}

TEST_F(SdlInputTest, OneFingerDrivesThePointer) {
  send(finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  send(finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));    // a second finger is ignored
  send(finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  send(finger(SDL_FINGERMOTION, 1, 0.25f, 0.5f));
  // Finger 2 lifting must not release the pointer that finger 1 holds; of the six events only
  // finger 1's three arrive.
  send(finger(SDL_FINGERUP, 2, 0.8f, 0.8f));
  send(finger(SDL_FINGERUP, 1, 0.25f, 0.5f));
  root.ui.stage->dispatchQueuedInput();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].type, PointerEventType::Press);
  EXPECT_NEAR(seen[0].at.x, 320, 2);
  EXPECT_NEAR(seen[0].at.y, 240, 2);
  EXPECT_EQ(seen[1].type, PointerEventType::Move);
  EXPECT_NEAR(seen[1].at.x, 160, 2);
  EXPECT_EQ(seen[2].type, PointerEventType::Release);
  EXPECT_NEAR(seen[2].at.y, 480, 2);
}

TEST_F(SdlInputTest, TheAppIsActiveOnlyWhileFocusedAndNotMinimised) {
  EXPECT_TRUE(input.active());
  send(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(input.active());
  send(window(SDL_WINDOWEVENT_MINIMIZED));
  send(window(SDL_WINDOWEVENT_RESTORED));  // still without the focus
  EXPECT_FALSE(input.active());
  send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(input.active());
  // The focus was never lost here, so minimising alone makes the app inactive and restoring alone
  // brings it back.
  send(window(SDL_WINDOWEVENT_MINIMIZED));
  EXPECT_FALSE(input.active());
  send(window(SDL_WINDOWEVENT_RESTORED));
  EXPECT_TRUE(input.active());
  send(window(SDL_WINDOWEVENT_MOVED));  // other window events leave it as it is
  EXPECT_TRUE(input.active());
}

TEST_F(SdlInputTest, ClosingTheWindowEndsTheLoop) {
  // An ordinary event keeps the loop open, which shows that the false below comes from the quit
  // event.
  EXPECT_TRUE(send(window(SDL_WINDOWEVENT_MOVED)));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(send(quit));
}

}  // namespace
}  // namespace pikorin
