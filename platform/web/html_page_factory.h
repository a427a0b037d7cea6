#pragma once
// The page engine of the game's web view: HtmlPage over the game font.

#include <memory>

#include "core/ui/web_view.h"
#include "platform/ttf_text.h"

namespace pikorin {

// Pages made by the factory draw with the game's own opening of its font, kept while any lives.
WebPageFactory htmlPageFactory(std::shared_ptr<TtfText> font);

}  // namespace pikorin
