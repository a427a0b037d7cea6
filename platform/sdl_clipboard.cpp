/*
 * Puts text, up to its first null byte, on the clipboard; failures are logged.
 */
#include "platform/sdl_clipboard.h"

#include <SDL.h>

#include "core/log.h"

namespace pikorin {

bool SdlClipboard::setText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  trace(std::string("copyTxt: ") + SDL_GetError());
  return false;
}

}  // namespace pikorin
