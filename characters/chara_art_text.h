#pragma once
// A character's text art as a display object: one text field holding the lines as they are
// (plain text, so signs like < and & in the art stay), in the art's font size, stacked at its line
// step so that the rows sit where the art was drawn, left-aligned as the art pads its own lines.

#include <cstdint>
#include <memory>

#include "characters/chara_art.h"
#include "core/ui/display/container.h"
#include "core/ui/display/text_field.h"

namespace pikorin {

// The field with its top-left corner at (0, 0).
std::shared_ptr<TextField> makeArtText(const ArtLines& lines, const CharaArt& art, std::uint32_t color = 0x000000);
// A container holding that field centred on the container's origin, as a character is shown.
std::shared_ptr<Container> makeArtFigure(const ArtLines& lines, const CharaArt& art, std::uint32_t color = 0x000000);

}  // namespace pikorin
