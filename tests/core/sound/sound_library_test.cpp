/*
 * Checks the sounds that SoundLibrary makes by name: that the names listed here exist, that their
 * levels leave headroom, and that a name is made once and then reused. It also checks two
 * properties the sound pools rely on, rising coin pitch and a silent lead-in. Everything is
 * measured on the raw samples, without a mixer.
 */
#include "core/sound/sound_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/log.h"

namespace pikorin {
namespace {

// Every sound the game names somewhere.
std::vector<std::string> namesTheGameUses() {
  std::vector<std::string> names = {
      "SE_select", "SE_cancel", "SE_soubi", "SE_page", "SE_jump", "VO_enemy", "VO_warning", "SE_1up", "SE_animal",
      "SE_bird_start", "SE_bom_big", "SE_boyoyon", "SE_cheer", "SE_clear", "SE_coin2", "SE_exp_tame",
      "SE_fall_colony", "SE_fall_fantasy", "SE_fall_missle", "SE_gousei_start", "SE_heart", "SE_itemGet",
      "SE_kaidan", "SE_kaisin", "SE_magic", "SE_oee", "SE_regi", "SE_run", "SE_slot", "SE_stan", "SE_syarara",
      "SE_zinzya", "BGM_staff", "BGM_shop", "BGM_gacha", "BGM_ranking", "BGM_casino", "BGM_monster",
      "BGM_game_over", "BGM_god", "BGM_boss", "BGM_game2", "BGM_game3", "BGM_battle"};
  for (int i = 1; i <= 10; ++i) names.push_back("SE_coin3_" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) names.push_back("SE_rensa_" + std::to_string(i));
  for (int i = 1; i <= 8; ++i) names.push_back("SE_atk" + std::to_string(i));
  return names;
}

TEST(SoundLibrary, EverySoundTheGameNamesIsMadeCleanly) {
  SoundLibrary library;
  for (const auto& name : namesTheGameUses()) {
    const Sound s = library.get(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->name, name);
    // 1000 samples are about 23 ms, so a sound that is nearly empty fails here.
    ASSERT_GT(s->samples.size(), 1000u) << name;
    float peak = 0;
    for (float v : s->samples) {
      ASSERT_TRUE(std::isfinite(v)) << name;
      peak = std::max(peak, std::abs(v));
    }
    // With a peak of 0.5, a volume of 2 just reaches full scale. The small allowance covers float
    // rounding.
    EXPECT_LE(peak, 0.5f + 1e-6f) << name << " leaves room for loud volumes";
    EXPECT_GT(peak, 0.2f) << name << " is audible";
    // Music is exempt because a song carries its last note's release round to its start, so its
    // final sample need not be near zero.
    if (!SoundLibrary::isMusic(name)) {
      EXPECT_LT(std::abs(s->samples.back()), 0.02f) << name << " ends without a click";
    }
  }
}

TEST(SoundLibrary, MakesEachSoundOnceAndKeepsIt) {
  SoundLibrary library;
  EXPECT_EQ(library.get("SE_select"), library.get("SE_select"));
  EXPECT_NE(library.get("SE_select"), library.get("SE_cancel"));
}

TEST(SoundLibrary, AnUnknownNameIsAMissingSoundWithOneTraceLine) {
  std::vector<std::string> lines;
  auto previous = setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  SoundLibrary library;
  EXPECT_FALSE(library.get("SE_nothing"));
  // The second request misses too but adds no line, so a missing sound asked for again and again
  // does not flood the log.
  EXPECT_FALSE(library.get("SE_nothing"));
  // Put back before the check, since the sink writes into this test's own list and must not
  // outlive it.
  setLogSink(previous);
  EXPECT_EQ(lines, (std::vector<std::string>{"sound: no sound named SE_nothing"}));
}

// Upward zero crossings per second in the ringing second note of a coin.
double ringPitch(const Sound& s) {
  int crossings = 0;
  // The window is 0.1 s long, so one crossing counts as 10 per second, and two coins closer in
  // pitch than that could come out equal.
  const int from = 0.1 * kSampleRate, to = 0.2 * kSampleRate;
  for (int i = from + 1; i < to; ++i)
    if (s->samples[i - 1] < 0 && s->samples[i] >= 0) ++crossings;
  return crossings / 0.1;
}

TEST(SoundLibrary, TheCoinPoolRisesInPitch) {
  SoundLibrary library;
  const auto coins = library.series("SE_coin3_", 10);
  // Index 0 is SE_coin3_1, hence k + 1 in the message.
  for (std::size_t k = 1; k < coins.size(); ++k)
    EXPECT_GT(ringPitch(coins[k]), ringPitch(coins[k - 1])) << "SE_coin3_" << k + 1;
}

TEST(SoundLibrary, PoolSoundsLeadInWithTheSilenceThePoolsSkip) {
  SoundLibrary library;
  for (const char* prefix : {"SE_coin3_", "SE_rensa_", "SE_atk"})
    for (const Sound& s : library.series(prefix, 8)) {
      float early = 0;
      // The pools start 20 ms in, which is 882 frames. A sound that began any earlier would lose
      // its attack, so these frames must be exactly zero.
      for (int i = 0; i < 0.02 * kSampleRate; ++i) early = std::max(early, std::abs(s->samples[i]));
      EXPECT_EQ(early, 0.0f) << s->name;
    }
}

}  // namespace
}  // namespace pikorin
