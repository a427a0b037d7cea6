#pragma once
// The page engine of the game's web view: HtmlPage over the game font.

#include "core/ui/web_view.h"

namespace pikorin {

// Pages made by the factory share one opening of the game font, kept while any of them lives.
WebPageFactory htmlPageFactory();

}  // namespace pikorin
