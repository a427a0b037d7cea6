/*
 * Replaces the text measurer only when the font opened; the returned pointer is never null, so
 * callers test ok() instead.
 */
#include "platform/game_font.h"

#include "core/log.h"
#include "platform/font_locator.h"
#include "platform/ttf_measurer.h"

namespace pikorin {

std::shared_ptr<TtfText> installGameFont() {
  auto font = std::make_shared<TtfText>(findGameFont());
  if (font->ok()) setTextMeasurer(std::make_shared<TtfMeasurer>(font));
  else trace("The game font IPA P Gothic was not found: texts are not drawn");
  return font;
}

}  // namespace pikorin
