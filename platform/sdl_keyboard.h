#pragma once
// The keyboard of the desktop build: typed text and the IME's composition go to the focused
// field, Enter and Escape answer the top dialog, Backspace erases, Ctrl+V pastes into a field.

#include <SDL.h>

#include "core/ui/text_entry.h"
#include "core/ui/toolkit.h"

namespace pikorin {

// Hands a key or text event to the toolkit; false for every other event.
bool feedKeyboardEvent(const SDL_Event& event, Toolkit& ui);

// Keeps SDL's text input (and with it the IME) on exactly while a field takes typing, with the
// IME's candidate window placed at the field.
class TextInputSync {
 public:
  void update(const TextEntry& entry, SDL_Window* window);

 private:
  bool first_ = true;
  bool on_ = false;
};

}  // namespace pikorin
