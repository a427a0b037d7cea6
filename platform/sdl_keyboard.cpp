/*
 * Routes SDL text and key events into the toolkit and keeps SDL's text input in step with the text
 * entry. Events are acted on as they come, while TextInputSync compares the entry's state with
 * what it last set, so its update has to be called again and again.
 */
#include "platform/sdl_keyboard.h"

#include <algorithm>
#include <cmath>

namespace pikorin {

namespace {

void paste(TextEntry& entry) {
  if (!entry.active() || !SDL_HasClipboardText()) return;
  // SDL allocates the returned text, so it goes back through SDL_free after the commit.
  if (char* text = SDL_GetClipboardText()) {
    entry.commit(text);
    SDL_free(text);
  }
}

}  // namespace

bool feedKeyboardEvent(const SDL_Event& event, Toolkit& ui) {
  switch (event.type) {
    case SDL_TEXTINPUT: ui.textEntry.commit(event.text.text); return true;
    case SDL_TEXTEDITING: ui.textEntry.compose(event.edit.text); return true;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      // Repeats are dropped for Enter and Escape so one held key gives one answer, while Backspace
      // keeps erasing.
      const bool repeat = event.key.repeat != 0;
      if (key.sym == SDLK_BACKSPACE) ui.keyDown(Key::Backspace);
      else if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && !repeat) ui.keyDown(Key::Enter);
      else if (key.sym == SDLK_ESCAPE && !repeat) ui.keyDown(Key::Escape);
      else if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) paste(ui.textEntry);
      return true;
    }
    default: return false;
  }
}

void TextInputSync::update(const TextEntry& entry, SDL_Window* window) {
  const bool want = entry.active();
  if (first_ || want != on_) {
    if (want)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();  // desktop SDL starts with text input on
    first_ = false;
    on_ = want;
  }
  if (!want || !window) return;
  // The design space is shown letterboxed in the window: map the field's box into it.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  // A 1280 x 960 window over a 640 x 960 design space gives scale 1 and side bars of 320.
  const double scale = std::min(ww / double(Toolkit::W), wh / double(Toolkit::H));
  const double ox = (ww - Toolkit::W * scale) / 2, oy = (wh - Toolkit::H * scale) / 2;
  const Box b = entry.focusRect();
  SDL_Rect r{static_cast<int>(std::lround(ox + b.x * scale)), static_cast<int>(std::lround(oy + b.y * scale)),
             static_cast<int>(std::lround(b.width * scale)), static_cast<int>(std::lround(b.height * scale))};
  SDL_SetTextInputRect(&r);
}

}  // namespace pikorin
