#pragma once
// The game's sound effects, each a recipe for the synthesiser.

#include <string>
#include <string_view>
#include <vector>

#include "core/sound/synth.h"

namespace pikorin {

// Every effect name there is a recipe for.
const std::vector<std::string>& effectNames();
// The tones of the named effect; empty for a name without a recipe.
std::vector<Tone> effectTones(std::string_view name);

}  // namespace pikorin
