/*
 * Builds a PCM WAV image in memory and can save it to disk. encodeWav lays down the header fields
 * in their fixed order and then the samples, with the helpers appending each number low byte
 * first. writeWav stores that result in one write. toInt16 stands apart and turns float samples
 * into the integers the other two take.
 */
#include "core/sound/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace pikorin {

namespace {
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
}  // namespace

std::vector<std::uint8_t> encodeWav(const std::vector<std::int16_t>& samples, int channels, int sampleRate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // Counts the bytes after this field: the 44-byte header less the 8 taken by the tag and the size
  // itself, plus the data.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);  // size of the PCM format block
  put16(out, 1);   // PCM
  put16(out, static_cast<std::uint16_t>(channels));
  put32(out, static_cast<std::uint32_t>(sampleRate));
  // Must agree with the rate and the frame size beside it: 44100 Hz stereo gives 44100 * 2 * 2 =
  // 176400.
  put32(out, static_cast<std::uint32_t>(sampleRate * channels * 2));  // bytes per second
  put16(out, static_cast<std::uint16_t>(channels * 2));               // bytes per frame
  put16(out, 16);                                                     // bits per sample
  putTag(out, "data");
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

bool writeWav(const std::string& path, const std::vector<std::int16_t>& samples, int channels, int sampleRate,
              std::string& error) {
  const auto bytes = encodeWav(samples, channels, sampleRate);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::vector<std::int16_t> toInt16(const std::vector<float>& samples) {
  std::vector<std::int16_t> out(samples.size());
  // Clamping comes first, since 1.5 would scale past the 16-bit range. 0.5 scales to 16383.5 and
  // rounds away from zero to 16384; -1 gives -32767, one short of the type's minimum.
  std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  return out;
}

}  // namespace pikorin
