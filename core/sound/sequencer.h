#pragma once
// A tiny step sequencer for the looping music: a few voices, each a line of steps, plus a drum
// line, at one tempo.
//
// A voice's steps are words separated by spaces: a note ("C4", "F#5", "Bb3"), "-" to hold the
// note before, or "." for a rest; "|" marks a bar for the reader and takes no time. Drum steps
// are "k" (kick), "s" (snare), "h" (closed hat), "o" (open hat) or ".". A line shorter than the
// song repeats.

#include <string>
#include <vector>

#include "core/sound/synth.h"

namespace pikorin {

struct Instrument {
  Wave wave = Wave::Square;
  double duty = 0.5;
  Envelope env{};
  double gain = 0.2;
  double gate = 0.85;  // share of the note's steps the key is held
  double vibratoHz = 0;
  double vibratoCents = 0;
  double lowpassHz = 0;
};

struct Voice {
  Instrument instrument;
  std::string steps;
};

struct Song {
  double bpm = 120;
  int stepsPerBeat = 2;
  std::vector<Voice> voices{};
  std::string drums{};
  double drumGain = 0.25;
};

// The steps of one line; throws std::invalid_argument on a word that is none of the above.
std::vector<std::string> splitSteps(const std::string& line);
// Steps in one pass of the song: its longest line.
int songSteps(const Song& song);
// One pass of the song, made to loop: notes that ring past the end sound again at the start.
std::vector<float> renderSong(const Song& song);

}  // namespace pikorin
