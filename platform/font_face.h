#pragma once

namespace pikorin {

// How a run is set; SDL_ttf makes the bold and slanted faces from the one regular face.
struct FontFace {
  bool bold = false;
  bool italic = false;
  auto operator<=>(const FontFace&) const = default;
};

}  // namespace pikorin
