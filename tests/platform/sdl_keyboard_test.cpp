/*
 * Passes hand-made SDL text and key events straight to feedKeyboardEvent, without SDL's queue,
 * while one input dialog is open. The events build on each other: committed text, then a
 * composition, then Enter, Backspace and a final Enter, with the dialog's text and its OK count
 * checked along the way.
 */
#include "platform/sdl_keyboard.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

SDL_Event textEvent(Uint32 type, const char* utf8) {
  SDL_Event e{};
  e.type = type;
  // The copy stops one byte short of the buffer and the event starts zeroed, so even a cut text
  // stays terminated.
  if (type == SDL_TEXTINPUT)
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  else
    std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
  return e;
}

SDL_Event keyEvent(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

TEST(SdlKeyboard, TypingComposingAndEnterReachTheInputDialog) {
  testing::RootHarness f{{.randoms = {0.5}}};
  GameRoot& root = f.root();
  f.frame();
  int oks = 0;
  auto d = root.ui.dialogs.showDialogInput("name?", [&] { ++oks; }, {});
  EXPECT_TRUE(feedKeyboardEvent(textEvent(SDL_TEXTINPUT, "ぴこ"), root.ui));
  EXPECT_TRUE(feedKeyboardEvent(textEvent(SDL_TEXTEDITING, "りん"), root.ui));
  EXPECT_EQ(Dialogs::inputTextOf(d), "ぴこりん");
  feedKeyboardEvent(keyEvent(SDLK_RETURN), root.ui);  // the IME's own Enter
  // The committed text replaces the pending composition, giving "ぴこリン"; Backspace then removes one
  // whole character, not one byte.
  feedKeyboardEvent(textEvent(SDL_TEXTINPUT, "リン"), root.ui);
  feedKeyboardEvent(keyEvent(SDLK_BACKSPACE), root.ui);
  feedKeyboardEvent(keyEvent(SDLK_RETURN, true), root.ui);  // a held key's repeats press nothing
  f.run(0.3);
  EXPECT_EQ(oks, 0);
  feedKeyboardEvent(keyEvent(SDLK_KP_ENTER), root.ui);
  f.run(0.3);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(Dialogs::inputTextOf(d), "ぴこリ");
  SDL_Event other{};
  other.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(feedKeyboardEvent(other, root.ui));
}

}  // namespace
}  // namespace pikorin
