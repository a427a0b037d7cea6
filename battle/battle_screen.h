#pragma once
// The battle screen `Game`: the field the battle plays on. Until the battle is built it shows
// the sky, the ground and the title.

#include <memory>
#include <string>

#include "core/ui/display/clip.h"

namespace pikorin {

// The screen clip, named "Game", sized to the 640 x 960 design space.
std::shared_ptr<Clip> makeBattleScreen(const std::string& title);

}  // namespace pikorin
