/*
 * Plays small made-up sounds through a Mixer and compares the rendered samples with values worked
 * out by hand. Level sounds show how volumes add up, and ramps show which frame is being read.
 * Playing returns a handle that can later stop its sound or ask about it, while rendering is what
 * moves channels forward and frees them at their end. The last test swaps in a counting lock to
 * see that calls from the game side are guarded.
 */
#include "core/sound/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pikorin {
namespace {

Sound constant(float value, int frames) { return makeSound("const", std::vector<float>(frames, value)); }

// 0, 0.01, 0.02, ...: every frame tells where in the sound it came from.
Sound ramp(int frames) {
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = i / 100.0f;
  return makeSound("ramp", s);
}

// The left channel of `frames` rendered frames; checks that right equals left.
std::vector<float> renderMono(Mixer& mixer, int frames) {
  // The channels are interleaved, with frame i at 2i and 2i + 1, so the buffer holds twice as many
  // floats as frames.
  std::vector<float> stereo(2 * frames);
  mixer.render(stereo.data(), frames);
  std::vector<float> left(frames);
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "frame " << i;
    left[i] = stereo[2 * i];
  }
  return left;
}

TEST(Mixer, AddsChannelsAtTheirVolumesAndEndsEachWithItsSound) {
  Mixer mixer;
  mixer.play(constant(0.25f, 4));
  mixer.play(constant(0.5f, 8), 0, 0.25);
  const auto out = renderMono(mixer, 10);
  EXPECT_EQ(out, (std::vector<float>{0.375f, 0.375f, 0.375f, 0.375f, 0.125f, 0.125f, 0.125f, 0.125f, 0, 0}));
  EXPECT_EQ(mixer.playingCount(), 0);
}

TEST(Mixer, StartsAtTheOffsetAndEveryRepeatStartsThereAgain) {
  Mixer mixer;
  const auto channel = mixer.play(ramp(100), 1.0, 1, 2);  // 1 ms = 44.1 frames: frame 44
  ASSERT_TRUE(channel);
  const auto out = renderMono(mixer, 120);
  // Starting at frame 44 leaves 56 of the 100 frames, so two passes fill 112 and the last 8 of the
  // 120 are silent. The count of 2 includes the first pass.
  for (int i = 0; i < 56; ++i) {
    EXPECT_FLOAT_EQ(out[i], (44 + i) / 100.0f) << i;
    EXPECT_FLOAT_EQ(out[56 + i], (44 + i) / 100.0f) << 56 + i;
  }
  for (int i = 112; i < 120; ++i) EXPECT_EQ(out[i], 0.0f) << i;
  EXPECT_FALSE(channel->isPlaying());
}

TEST(Mixer, LoopsAcrossRenderCallsWithoutLosingItsPlace) {
  Mixer mixer;
  mixer.play(ramp(10), 0, 1, 3);
  std::vector<float> joined;
  // Each ten-frame pass spans two calls of five, so the position has to survive between calls.
  // Three passes end at frame 30, and the seventh call is silent.
  for (int call = 0; call < 7; ++call) {
    const auto part = renderMono(mixer, 5);
    joined.insert(joined.end(), part.begin(), part.end());
  }
  for (int i = 0; i < 30; ++i) EXPECT_FLOAT_EQ(joined[i], (i % 10) / 100.0f) << i;
  for (int i = 30; i < 35; ++i) EXPECT_EQ(joined[i], 0.0f) << i;
}

// Both signs scale by 32767, so full negative is -32767 and not -32768. 0.625 x 32767 is 20479.4,
// which rounds to 20479.
TEST(Mixer, LoudVolumesClipAtFullScale) {
  struct Case {
    float sample;
    double volume;
    float expected;
    std::int16_t expected16;
  } cases[] = {
      {0.5f, 2.5, 1.0f, 32767},    // 1.25 clipped
      {-0.6f, 2.5, -1.0f, -32767},  // -1.5 clipped
      {0.25f, 2.5, 0.625f, 20479},  // loud but within range
      {0.5f, 2.0, 1.0f, 32767},     // exactly full scale
  };
  for (const auto& c : cases) {
    // Rendering moves a channel on, so each output format gets its own mixer.
    Mixer floats, ints;
    floats.play(constant(c.sample, 4), 0, c.volume);
    ints.play(constant(c.sample, 4), 0, c.volume);
    EXPECT_FLOAT_EQ(renderMono(floats, 1)[0], c.expected) << c.sample << " x " << c.volume;
    std::int16_t s16[2];
    ints.renderInt16(s16, 1);
    EXPECT_EQ(s16[0], c.expected16) << c.sample << " x " << c.volume;
  }
}

// Clipping each channel first would give 1.0 - 0.5 = 0.5 instead of 0.9.
TEST(Mixer, ClipsTheSumNotEachChannel) {
  Mixer mixer;
  mixer.play(constant(0.7f, 2), 0, 2.0);   // 1.4 alone
  mixer.play(constant(-0.5f, 2), 0, 1.0);  // brings the sum back to 0.9
  EXPECT_FLOAT_EQ(renderMono(mixer, 1)[0], 0.9f);
}

TEST(Mixer, GlobalVolumeScalesEveryChannel) {
  Mixer mixer;
  mixer.setGlobalVolume(0.5);
  mixer.play(constant(0.4f, 4), 0, 2.0);
  mixer.play(constant(0.2f, 4));
  // (0.4 x 2.0 + 0.2) x 0.5 = 0.5.
  EXPECT_FLOAT_EQ(renderMono(mixer, 1)[0], 0.5f);
  mixer.setGlobalVolume(0);
  EXPECT_EQ(renderMono(mixer, 1)[0], 0.0f);
  EXPECT_EQ(mixer.playingCount(), 2);  // silenced, still playing
}

TEST(Mixer, StopSilencesAtOnceAndAnOldHandleLeavesANewSoundAlone) {
  Mixer mixer;
  const auto first = mixer.play(constant(0.25f, 100));
  ASSERT_TRUE(first);
  renderMono(mixer, 10);
  first->stop();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(renderMono(mixer, 5), std::vector<float>(5, 0.0f));

  // The next play takes the freed channel; the first handle must not reach it.
  const auto second = mixer.play(constant(0.5f, 100));
  // A handle whose sound has ended must do nothing, even though its channel is in use again.
  first->stop();
  EXPECT_TRUE(second->isPlaying());
  EXPECT_FLOAT_EQ(renderMono(mixer, 1)[0], 0.5f);
}

// An offset must leave at least one frame to play. 10 ms is frame 441, one past the last, while
// 9.9 ms is frame 436 and leaves five.
TEST(Mixer, RefusesWhatCannotPlay) {
  Mixer mixer;
  EXPECT_FALSE(mixer.play(nullptr));
  EXPECT_FALSE(mixer.play(makeSound("empty", {})));
  EXPECT_FALSE(mixer.play(constant(0.1f, 441), 10.0));  // 10 ms is the end of a 441-frame sound
  EXPECT_TRUE(mixer.play(constant(0.1f, 441), 9.9));
  // Counts from 1 because the 9.9 ms play already holds a channel.
  for (int i = 1; i < Mixer::kChannels; ++i) ASSERT_TRUE(mixer.play(constant(0.01f, 10)));
  EXPECT_FALSE(mixer.play(constant(0.01f, 10)));  // every channel busy
  // Ten frames are enough to finish the ten-frame sounds as well as the five frames left of the
  // first one.
  renderMono(mixer, 10);
  EXPECT_TRUE(mixer.play(constant(0.01f, 10)));  // the finished ones are free again
}

TEST(Mixer, Int16MatchesTheFloatMixAcrossItsInnerChunks) {
  Mixer floats, ints;
  // Twenty passes of 100 frames outlast the 1500 rendered, so the comparison never runs into
  // silence.
  floats.play(ramp(100), 0, 0.7, 20);
  ints.play(ramp(100), 0, 0.7, 20);
  const int frames = 1500;  // longer than one inner chunk
  std::vector<float> f(2 * frames);
  std::vector<std::int16_t> s(2 * frames);
  floats.render(f.data(), frames);
  ints.renderInt16(s.data(), frames);
  for (int i = 0; i < 2 * frames; ++i) ASSERT_EQ(s[i], static_cast<std::int16_t>(std::lround(f[i] * 32767.0f))) << i;
}

// Counts how often the lock is taken; a depth of 0 afterwards shows that each taking was matched
// by a release.
class CountingLock final : public AudioLock {
 public:
  void lock() override { ++depth, ++locks; }
  void unlock() override { --depth; }
  int depth = 0;
  int locks = 0;
};

TEST(Mixer, ChangesChannelsOnlyUnderTheAudioLock) {
  Mixer mixer;
  CountingLock lock;
  mixer.setLock(&lock);
  const auto channel = mixer.play(constant(0.1f, 10));
  channel->isPlaying();
  channel->stop();
  mixer.setGlobalVolume(0.3);
  // One each for play, isPlaying, stop and setGlobalVolume.
  EXPECT_EQ(lock.locks, 4);
  EXPECT_EQ(lock.depth, 0);
}

}  // namespace
}  // namespace pikorin
