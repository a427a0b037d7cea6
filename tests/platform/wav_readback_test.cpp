// Our WAV files must read back in a standard reader (SDL's), sample for sample.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "core/sound/wav_file.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

TEST(WavFile, HasTheRiffHeaderAndReadsBackInSdl) {
  const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768, 7, -7, 12345};
  const auto bytes = encodeWav(samples, 2, 44100);
  // A 44-byte header plus 8 samples of 2 bytes each. With two channels that is 4 frames.
  ASSERT_EQ(bytes.size(), 44u + 16u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0);
  // The data chunk starts after 12 bytes of RIFF header and 24 of format chunk (8 + 16), and its
  // own 8-byte head ends at 44.
  EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);

  testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(writeWav(dir.file("t.wav"), samples, 2, 44100, error)) << error;
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  ASSERT_TRUE(SDL_LoadWAV(dir.file("t.wav").c_str(), &format, &data, &length)) << SDL_GetError();
  EXPECT_EQ(format.freq, 44100);
  EXPECT_EQ(format.channels, 2);
  EXPECT_EQ(format.format, AUDIO_S16LSB);
  // SDL gives the length in bytes. The test must stop here on a mismatch, or the memcmp below
  // could read past the samples.
  ASSERT_EQ(length, samples.size() * 2);
  EXPECT_EQ(std::memcmp(data, samples.data(), length), 0);  // little-endian machine
  SDL_FreeWAV(data);
}

TEST(WavFile, ReportsAFileItCannotWrite) {
  std::string error;
  EXPECT_FALSE(writeWav("/nonexistent-folder/t.wav", {0}, 1, 44100, error));
  EXPECT_NE(error.find("/nonexistent-folder/t.wav"), std::string::npos);
}

TEST(WavFile, FloatSamplesBecomeClipped16Bit) {
  // Full scale is 32767 on both sides, so -2.0 is clamped to -1.0 and gives -32767, not -32768.
  // 0.5 gives 16383.5, which rounds away from zero to 16384.
  EXPECT_EQ(toInt16({0.0f, 0.5f, -0.5f, 1.0f, 1.7f, -2.0f}),
            (std::vector<std::int16_t>{0, 16384, -16384, 32767, 32767, -32767}));
}

}  // namespace
}  // namespace pikorin
