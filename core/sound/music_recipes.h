#pragma once
// The game's music: each piece a short song for the sequencer that loops seamlessly.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sound/sequencer.h"

namespace pikorin {

const std::vector<std::string>& musicNames();
// The song of the named piece; none for a name without one.
std::optional<Song> musicSong(std::string_view name);

// A line of steps that plays the chords, one per bar ("C", "Am", "G7", "F#m", "Bb"), by a
// pattern of steps per bar: a digit picks a chord tone counted up from the root (0 the root,
// 1 the third, 2 the fifth, then the seventh when the chord has one, then on an octave up),
// "-" holds and "." rests.
std::string chordLine(std::string_view chords, std::string_view pattern, int octave);

}  // namespace pikorin
