#pragma once
// Scenes that show what the renderer can draw: the full test scene (640 x 960, viewable with
// tools/test_scene) and the small scene of the golden-image test (320 x 240).

#include <memory>

#include "characters/chara_art.h"
#include "core/ui/display/container.h"

namespace pikorin {

// Japanese and English markup text, a text-art character, a flash, a tint, a glow, a button
// at rest and pressed, rotation, a mask and a cached clip.
std::shared_ptr<Container> buildTestScene(const CharaArt& art);
// The same kinds of drawing, small, for a pixel comparison.
std::shared_ptr<Container> buildGoldenScene(const CharaArt& art);

}  // namespace pikorin
