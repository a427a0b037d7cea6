#pragma once
// The keyboard of the desktop build: typed text and the IME's composition go to the focused
// field, Enter and Escape answer the top dialog, Backspace erases, Ctrl+V pastes into a field.

#include <SDL.h>

#include "core/game_root.h"

namespace pikorin {

// Hands a key or text event to the root; false for every other event.
bool feedKeyboardEvent(const SDL_Event& event, GameRoot& root);

// Keeps SDL's text input (and with it the IME) on exactly while a field takes typing, with the
// IME's candidate window placed at the field.
class TextInputSync {
 public:
  void update(const GameRoot& root, SDL_Window* window);

 private:
  bool first_ = true;
  bool on_ = false;
};

}  // namespace pikorin
