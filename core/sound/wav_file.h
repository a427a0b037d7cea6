#pragma once
// 16-bit PCM WAV files, so a person can listen to what the synthesiser makes.

#include <cstdint>
#include <string>
#include <vector>

namespace pikorin {

// The bytes of a WAV file: the 44-byte RIFF header, then the samples (interleaved when stereo).
std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int channels, int sampleRate);
// Writes the file; false (and error set) when it cannot be written.
bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int sampleRate,
              std::string& error);
// Mono -1..1 samples as 16-bit ones, clipped.
std::vector<std::int16_t> toInt16(const std::vector<float>& samples);

}  // namespace pikorin
