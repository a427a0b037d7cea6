/*
 * Opens an SDL audio output on a mixer, once with SDL's dummy driver and once with a driver name
 * that cannot be opened. SDL_AUDIODRIVER is set before the output is constructed, and the mixer is
 * declared outside the output's scope, so that it can still be played on after the output is gone.
 */
#include "platform/sdl_audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/log.h"

namespace pikorin {
namespace {

// The old value is copied into a string because setenv may invalidate the pointer that getenv
// returned.
class Driver {
 public:
  explicit Driver(const char* name) : old_(std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "") {
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~Driver() { setenv("SDL_AUDIODRIVER", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST(SdlAudioOutput, OpensTheDummyDeviceAndGuardsTheMixer) {
  Driver driver("dummy");
  Mixer mixer;
  {
    SdlAudioOutput output(mixer);
    ASSERT_TRUE(output.isOpen());
    // Playing and stopping while the callback runs goes through the device lock.
    const auto channel = mixer.play(makeSound("tone", std::vector<float>(kSampleRate, 0.1f)));
    ASSERT_TRUE(channel);
    channel->stop();
    EXPECT_FALSE(channel->isPlaying());
  }
  // Closed: the mixer no longer takes a lock that is gone.
  EXPECT_TRUE(mixer.play(makeSound("tone", std::vector<float>(10, 0.1f))));
}

TEST(SdlAudioOutput, NoDeviceMeansSilenceAndOneLogLine) {
  Driver driver("no_such_driver");
  std::vector<std::string> lines;
  auto previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  Mixer mixer;
  {
    SdlAudioOutput output(mixer);
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(mixer.play(makeSound("tone", std::vector<float>(10, 0.1f))));
  }
  setLogSink(previous);
  // Counted after a play and after the output's destruction, so neither of them may add a second
  // line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("no sound: ", 0), 0u) << lines[0];
}

}  // namespace
}  // namespace pikorin
