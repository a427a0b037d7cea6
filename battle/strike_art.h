#pragma once
// The shop skills' falling strikes, each centred on its origin: "MC_missle" (its nose up, so a
// turn points it along its flight), "MC_colony" (a space colony tilted as it falls to the left)
// and "MC_meteo" (a burning rock, its tail up).

#include <memory>

#include "core/ui/display/clip.h"

namespace pikorin {

std::shared_ptr<Clip> makeMissile();
std::shared_ptr<Clip> makeColony();
std::shared_ptr<Clip> makeMeteor();

}  // namespace pikorin
