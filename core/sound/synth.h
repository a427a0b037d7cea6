#pragma once
// The chiptune synthesiser every game sound is made with: band-limited square and saw waves,
// triangle, sine and pitched noise, each shaped by an envelope, with pitch glides, vibrato and a
// gentle low-pass.

#include <optional>
#include <string_view>
#include <vector>

namespace pikorin {

enum class Wave { Square, Triangle, Saw, Sine, Noise };

// Attack, decay to the sustain level while the key is held, then release after it.
struct Envelope {
  double attack = 0.004;
  double decay = 0.08;
  double sustain = 0.6;
  double release = 0.06;
};

struct Tone {
  Wave wave = Wave::Square;
  double at = 0;        // seconds from the start of the sound
  double length = 0.1;  // seconds the key is held; the release follows
  double hz = 440;
  double endHz = 0;     // when set, the pitch glides (evenly in semitones) to it over the length
  double duty = 0.5;    // square waves: the high part of each cycle
  double gain = 0.3;
  Envelope env{};
  double vibratoHz = 0;
  double vibratoCents = 0;
  double lowpassHz = 0;  // 0: no filter
};

// Adds the tone into the buffer. It grows to fit, unless `wrap` is set: then what runs past the
// end comes in again at the start (seamless loops).
void addTone(std::vector<float>& buffer, const Tone& tone, bool wrap = false);
// All tones summed into one new buffer that ends when the last release does.
std::vector<float> renderTones(const std::vector<Tone>& tones);
// Scales the buffer so its loudest sample is `peak` (silence stays silence).
void normalize(std::vector<float>& buffer, float peak);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double noteHz(double midi);
// "C4", "F#5", "Bb3" as a MIDI note number (C4 = 60); none for anything else.
std::optional<int> parseNote(std::string_view name);

}  // namespace pikorin
