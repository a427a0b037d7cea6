#pragma once
// The character clips of the library, drawn from the shipped text art:
// - "MC_chara": one frame per character art frame. A frame shows its art as a fixed text of the
//   art (a static text field), in the art's font size and line step, centred on the clip's
//   origin, at scale 1 (the book fits it into its 255 x 300 box). A frame without art is empty.
//   The frames of the gacha characters and tap weapons hold an inner clip "Body" whose frames
//   are the looks of their evolution (see EvolutionLook).
// - "MC_chara_face": one frame per face of the book's pages, drawn the same way.
// A frame's art is built when the clip goes to it, so an instance costs one text field, not 718.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "characters/chara_art.h"
#include "core/ui/display/clip_library.h"

namespace pikorin {

// The frames of "Body" in a character clip with looks.
enum class EvolutionLook { Plain = 1, Golden, Prism, Sword, Emblem, Hidden };
inline constexpr int kEvolutionLookCount = 6;

// The colour of plain text art.
inline constexpr std::uint32_t kArtColor = 0x000000;

// Registers "MC_chara" and "MC_chara_face" (replacing earlier ones). lookFrames: the character
// frames whose art has the evolution looks.
void addCharaClips(ClipLibrary& library, std::shared_ptr<const CharaArt> art, std::set<int> lookFrames);

// The text of the first fixed text of the art among obj's descendants (depth-first, in child
// order) whose text is not empty; none when there is no such text.
std::optional<std::string> staticTextOf(const DisplayPtr& obj);

}  // namespace pikorin
