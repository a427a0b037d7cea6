/*
 * Renders a song of step lines into one loop of samples. splitSteps() turns a line into checked
 * words, songSteps() takes the longest line as the length, and renderSong() walks that many steps
 * for the voices and then the drums, repeating shorter lines by modulo. The tones are added in
 * wrap mode, which does not grow the buffer, so it must have its final size before the first one.
 */
#include "core/sound/sequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "core/sound/sound_data.h"

namespace pikorin {

namespace {

bool isDrum(const std::string& w) { return w == "k" || w == "s" || w == "h" || w == "o"; }

std::vector<Tone> drumTones(char kind, double at, double gain) {
  switch (kind) {
    case 'k':
      return {{.wave = Wave::Sine, .at = at, .length = 0.09, .hz = 160, .endHz = 42, .gain = gain * 1.6,
               .env = {0.001, 0.09, 0.0, 0.03}}};
    case 's':
      return {{.wave = Wave::Noise, .at = at, .length = 0.1, .hz = 9000, .gain = gain * 0.7,
               .env = {0.001, 0.1, 0.0, 0.03}, .lowpassHz = 7000},
              {.wave = Wave::Triangle, .at = at, .length = 0.06, .hz = 220, .endHz = 140, .gain = gain * 0.6,
               .env = {0.001, 0.06, 0.0, 0.02}}};
    case 'h':
      return {{.wave = Wave::Noise, .at = at, .length = 0.025, .hz = 22000, .gain = gain * 0.35,
               .env = {0.001, 0.025, 0.0, 0.01}}};
    default:  // 'o'
      return {{.wave = Wave::Noise, .at = at, .length = 0.12, .hz = 22000, .gain = gain * 0.3,
               .env = {0.001, 0.12, 0.2, 0.05}}};
  }
}

}  // namespace

std::vector<std::string> splitSteps(const std::string& line) {
  std::vector<std::string> steps;
  std::string spaced = line;
  std::replace(spaced.begin(), spaced.end(), '|', ' ');
  std::istringstream in(spaced);
  for (std::string w; in >> w;) {
    // Voice and drum words pass the same check, so a drum letter in a voice line is accepted here
    // and later plays as a rest.
    if (w != "-" && w != "." && !isDrum(w) && !parseNote(w)) throw std::invalid_argument("unknown step \"" + w + "\"");
    steps.push_back(w);
  }
  return steps;
}

int songSteps(const Song& song) {
  std::size_t n = splitSteps(song.drums).size();
  for (const Voice& v : song.voices) n = std::max(n, splitSteps(v.steps).size());
  return static_cast<int>(n);
}

std::vector<float> renderSong(const Song& song) {
  const int total = songSteps(song);
  const double step = 60.0 / song.bpm / song.stepsPerBeat;
  std::vector<float> buffer(static_cast<std::size_t>(std::lround(total * step * kSampleRate)), 0.0f);
  if (buffer.empty()) return buffer;
  for (const Voice& voice : song.voices) {
    const auto steps = splitSteps(voice.steps);
    // An empty line would make the modulo below divide by zero.
    if (steps.empty()) continue;
    const Instrument& in = voice.instrument;
    for (int i = 0; i < total; ++i) {
      // A hold has no note of its own, so it is skipped here; the note before it has already
      // counted it.
      const auto note = parseNote(steps[i % steps.size()]);
      if (!note) continue;
      // Counts the holds after the note but stops at the song's end, so a hold that opens the line
      // does not extend the last note. "C5 - -" at 0.2 seconds a step with a gate of 0.9 is held
      // for 0.54 seconds.
      int held = 1;
      while (i + held < total && steps[(i + held) % steps.size()] == "-") ++held;
      addTone(buffer,
              {.wave = in.wave, .at = i * step, .length = held * step * in.gate, .hz = noteHz(*note),
               .duty = in.duty, .gain = in.gain, .env = in.env, .vibratoHz = in.vibratoHz,
               .vibratoCents = in.vibratoCents, .lowpassHz = in.lowpassHz},
              true);
    }
  }
  const auto drums = splitSteps(song.drums);
  for (int i = 0; !drums.empty() && i < total; ++i) {
    const std::string& d = drums[i % drums.size()];
    if (isDrum(d))
      for (const Tone& t : drumTones(d[0], i * step, song.drumGain)) addTone(buffer, t, true);
  }
  return buffer;
}

}  // namespace pikorin
