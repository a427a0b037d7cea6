/*
 * Tests the chain that turns text into sound: note names become numbers and frequencies, tones
 * become samples, and step lines become whole songs. Pitch is checked by counting zero crossings
 * in a window of the result, so no reference recordings are needed. The songs are kept short
 * enough that each window can be placed on a known step.
 */
#include "core/sound/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "core/sound/music_recipes.h"
#include "core/sound/sequencer.h"
#include "core/sound/sound_data.h"

namespace pikorin {
namespace {

// Upward zero crossings per second over [from, to) seconds: the pitch of a plain wave.
double pitchOf(const std::vector<float>& s, double from, double to) {
  const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
  int crossings = 0;
  // Starts one past the window's first sample because each step looks back at the one before, and
  // stops early if the sound is shorter than the window.
  for (std::size_t i = a + 1; i < b && i < s.size(); ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return crossings / (to - from);
}

// Numbers follow MIDI, one per semitone with C4 at 60: F#5 is 60 + 12 + 6 = 78 and Bb3 is 60 - 12
// + 10 = 58. A name needs a capital letter from A to G, an optional sharp or flat, and a one-digit
// octave.
TEST(Synth, NotesAndTheirPitches) {
  EXPECT_EQ(parseNote("C4"), 60);
  EXPECT_EQ(parseNote("A4"), 69);
  EXPECT_EQ(parseNote("F#5"), 78);
  EXPECT_EQ(parseNote("Bb3"), 58);
  for (const char* bad : {"", "H4", "C", "C#", "C44", "c4", "Cx4"}) EXPECT_FALSE(parseNote(bad)) << bad;
  EXPECT_DOUBLE_EQ(noteHz(69), 440);
  EXPECT_NEAR(noteHz(60), 261.63, 0.01);
}

TEST(Synth, EveryWaveSoundsAtItsPitchAndEndsWithItsRelease) {
  for (Wave w : {Wave::Square, Wave::Triangle, Wave::Saw, Wave::Sine}) {
    const auto s = renderTones({{.wave = w, .length = 0.5, .hz = 440, .gain = 0.5, .env = {0.001, 0.01, 1.0, 0.1}}});
    // The release of 0.1 s comes on top of the length of 0.5 s.
    EXPECT_EQ(s.size(), static_cast<std::size_t>(0.6 * kSampleRate));
    EXPECT_NEAR(pitchOf(s, 0.1, 0.5), 440, 6) << static_cast<int>(w);
    EXPECT_NEAR(std::abs(s.back()), 0.0f, 0.01f) << "release ends in silence";
  }
}

// Each figure is an average over a tenth of a second of glide, so it lies a little inside 200 and
// 800 rather than at the ends.
TEST(Synth, AGlideMovesThePitchFromStartToEnd) {
  const auto s = renderTones({{.wave = Wave::Sine, .length = 1.0, .hz = 200, .endHz = 800, .gain = 0.5}});
  EXPECT_NEAR(pitchOf(s, 0.0, 0.1), 215, 20);
  EXPECT_NEAR(pitchOf(s, 0.9, 1.0), 760, 40);
}

// The peak of 0.4 gives a factor of 0.5 / 0.4 = 1.25 for all samples. Silence has a peak of 0 and
// no such factor, so it stays as it is.
TEST(Synth, NormalizeSetsThePeakAndLeavesSilenceAlone) {
  std::vector<float> s{0.1f, -0.4f, 0.2f};
  normalize(s, 0.5f);
  EXPECT_EQ(s, (std::vector<float>{0.125f, -0.5f, 0.25f}));
  std::vector<float> quiet(3, 0.0f);
  normalize(quiet, 0.5f);
  EXPECT_EQ(quiet, std::vector<float>(3, 0.0f));
}

TEST(Sequencer, ReadsStepsAndRefusesUnknownWords) {
  // Bar lines just separate steps, even without spaces around them, and take up no time
  // themselves.
  EXPECT_EQ(splitSteps("C4 - . | k s|h o"), (std::vector<std::string>{"C4", "-", ".", "k", "s", "h", "o"}));
  EXPECT_THROW(splitSteps("C4 X4"), std::invalid_argument);
}

TEST(Sequencer, ChordLinesCountTonesUpFromTheRoot) {
  // A number past the last chord tone goes on an octave up: 3 is C5 in the three-note C, but F5 in
  // G7, which has a fourth tone. Holds and rests pass through unchanged, and flats come out as
  // sharps.
  EXPECT_EQ(chordLine("C Am G7", "0 1 2 3", 4), "C4 E4 G4 C5 A4 C5 E5 A5 G4 B4 D5 F5");
  EXPECT_EQ(chordLine("Bb F#m", "0 - .", 2), "A#2 - . F#2 - .");
  EXPECT_THROW(chordLine("H", "0", 4), std::invalid_argument);
}

TEST(Sequencer, ASongIsOnePassOfItsLongestLineAndLoopsSeamlessly) {
  // One bar of four steps at 120 bpm, 2 steps a beat: 1 s. The last note rings past the end.
  const Song song{.bpm = 120, .stepsPerBeat = 2,
                  .voices = {{{.wave = Wave::Sine, .env = {0.001, 0.01, 1.0, 0.2}, .gain = 0.5, .gate = 1.0}, ". . . A4"},
                             {{}, "C5 . . ."}}};
  EXPECT_EQ(songSteps(song), 4);
  const auto s = renderSong(song);
  ASSERT_EQ(s.size(), static_cast<std::size_t>(kSampleRate));
  // The first step holds only the short C5 and the A4's release brought round from the end.
  float startLoudness = 0;
  // A step lasts 0.25 s, so this window lies inside step 1, after the 0.2 s release brought round
  // to the start has died away.
  for (int i = 0.3 * kSampleRate; i < 0.45 * kSampleRate; ++i) startLoudness = std::max(startLoudness, std::abs(s[i]));
  EXPECT_EQ(startLoudness, 0.0f) << "steps 1 and 2 are silent";
  float wrapped = 0;
  for (int i = 0.05 * kSampleRate; i < 0.15 * kSampleRate; ++i) wrapped = std::max(wrapped, std::abs(s[i]));
  EXPECT_GT(wrapped, 0.05f) << "the last note's release sounds again at the start";
}

// Steps last 0.25 s here. Two holds stretch the A4 to 0.75 s, past the measured window, while the
// unheld note is over long before it.
TEST(Sequencer, HeldStepsLengthenTheNote) {
  const Instrument organ{.wave = Wave::Sine, .env = {0.001, 0.01, 1.0, 0.001}, .gain = 0.5, .gate = 1.0};
  const auto held = renderSong({.bpm = 60, .stepsPerBeat = 4, .voices = {{organ, "A4 - - ."}}});
  const auto shortNote = renderSong({.bpm = 60, .stepsPerBeat = 4, .voices = {{organ, "A4 . . ."}}});
  EXPECT_NEAR(pitchOf(held, 0.55, 0.7), 440, 15);
  EXPECT_EQ(pitchOf(shortNote, 0.55, 0.7), 0);
}

}  // namespace
}  // namespace pikorin
