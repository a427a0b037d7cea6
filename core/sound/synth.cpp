/*
 * Turns tone descriptions into samples and adds them to a buffer. addTone() advances a phase
 * sample by sample, shapes the wave from it, then applies the low-pass, the gain and
 * envelopeLevel(). Since it adds and does not overwrite, overlapping tones mix and may pass 1
 * until normalize() scales the whole buffer. Phase, filter and noise state start afresh for each
 * tone.
 */
#include "core/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/sound/sound_data.h"

namespace pikorin {

namespace {

// Smooths the jump of a square or saw wave so high notes do not alias into hiss.
double polyBlep(double t, double dt) {
  // t is the phase and dt the phase per sample, so only the samples next to the jump are
  // corrected: just after it by -1 rising to 0, just before it by 0 rising to 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double envelopeLevel(const Envelope& e, double t, double held) {
  auto heldLevel = [&](double u) {
    if (u < e.attack) return u / e.attack;
    if (u < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (u - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < held) return heldLevel(t);
  if (e.release <= 0) return 0.0;
  // The release starts from the level reached when the key went up: with a 0.004 attack and a key
  // held for 0.002 seconds it falls from 0.5.
  return heldLevel(held) * std::max(0.0, 1.0 - (t - held) / e.release);
}

// A 15-bit shift register, the noise of old sound chips: clocked at the tone's pitch.
class NoiseSource {
 public:
  double step(double phaseWraps) {
    for (int i = 0; i < phaseWraps; ++i) {
      // A register of all zeros would stay zero, so the seed needs a set bit among these 15.
      const std::uint16_t bit = ((state_ >> 0) ^ (state_ >> 1)) & 1u;
      state_ = static_cast<std::uint16_t>((state_ >> 1) | (bit << 14));
    }
    return (state_ & 1u) ? 1.0 : -1.0;
  }

 private:
  std::uint16_t state_ = 0x5A3C;  // a mixed seed: a sparse one starts with a long run of one sign
};

}  // namespace

void addTone(std::vector<float>& buffer, const Tone& tone, bool wrap) {
  const double rate = kSampleRate;
  const auto first = static_cast<std::size_t>(std::max(0.0, tone.at) * rate);
  const auto count = static_cast<std::size_t>((tone.length + tone.env.release) * rate);
  if (count == 0 || (wrap && buffer.empty())) return;
  if (!wrap && buffer.size() < first + count) buffer.resize(first + count, 0.0f);
  const double glide = tone.endHz > 0 ? std::log2(tone.endHz / tone.hz) : 0.0;
  const double lowpass = tone.lowpassHz > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * tone.lowpassHz / rate) : 1.0;
  NoiseSource noise;
  double phase = 0, filtered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = i / rate;
    // The pitch stays at the end of the glide during the release; a zero length goes straight
    // there.
    const double sweep = tone.length > 0 ? std::min(1.0, t / tone.length) : 1.0;
    double hz = tone.hz * std::exp2(glide * sweep);
    if (tone.vibratoHz > 0)
      hz *= std::exp2(tone.vibratoCents / 1200.0 * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t));
    const double dt = std::min(0.5, hz / rate);
    double v = 0;
    switch (tone.wave) {
      case Wave::Square: {
        // The second correction shifts the phase so that the falling edge at duty lands on 0,
        // where polyBlep() expects the jump.
        v = (phase < tone.duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 1.0 - tone.duty, 1.0), dt);
        v -= 2.0 * tone.duty - 1.0;  // a narrow pulse sits off centre; centre it so notes start without a thump
        break;
      }
      case Wave::Saw: v = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
      case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
      case Wave::Sine: v = std::sin(2.0 * std::numbers::pi * phase); break;
      case Wave::Noise: v = noise.step(std::floor(phase + hz / rate)); break;
    }
    phase = std::fmod(phase + hz / rate, 1.0);
    filtered += lowpass * (v - filtered);
    const float s = static_cast<float>(filtered * tone.gain * envelopeLevel(tone.env, t, tone.length));
    const std::size_t at = wrap ? (first + i) % buffer.size() : first + i;
    buffer[at] += s;
  }
}

std::vector<float> renderTones(const std::vector<Tone>& tones) {
  std::vector<float> buffer;
  for (const Tone& t : tones) addTone(buffer, t);
  return buffer;
}

void normalize(std::vector<float>& buffer, float peak) {
  float loudest = 0;
  for (float s : buffer) loudest = std::max(loudest, std::abs(s));
  // Keeps silence or an empty buffer from dividing by zero.
  if (loudest <= 0) return;
  const float k = peak / loudest;
  for (float& s : buffer) s *= k;
}

double noteHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

std::optional<int> parseNote(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSteps[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') ++semitone, ++i;
  else if (name[i] == 'b') --semitone, ++i;
  // Exactly one octave digit must end the name. The length test comes first, so "C#" is refused
  // before anything past its end is read. Bb3 gives 12 * 4 + 10 = 58.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return std::nullopt;
  return 12 * (name[i] - '0' + 1) + semitone;
}

}  // namespace pikorin
