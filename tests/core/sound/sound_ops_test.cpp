/*
 * Drives the game's sound calls on a booted-in-memory root and looks at what reaches its mixer.
 * Effects go through SndSE directly or through the coin, tap chain and hit pools, which keep a
 * position between calls. Music goes through startBGM and stopBGM, where the held name decides
 * whether a call does anything. The coin pool's fall back runs on the root's tweens, so tests move
 * time with tweens.advance, while rendering moves the sounds themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/root_harness.h"

namespace pikorin {
namespace {

class SoundOps : public ::testing::Test {
 protected:
  SoundOps() {
    // Both switches start on, so a test that needs silence turns one off itself.
    root.sound._isSE = true;
    root.sound._isBGM = true;
  }

  // The sound the call starts (none: ""), on a mixer cleared first; the pools keep their place.
  std::string played(const std::function<void()>& call) {
    // With the mixer emptied first, the last name in it can only come from the call.
    root.sound._mixer.stopAll();
    call();
    const auto names = root.sound._mixer.playingNames();
    return names.empty() ? "" : names.back();
  }

  // The left channel of the next `frames` frames of the root's mix.
  std::vector<float> render(int frames) {
    std::vector<float> stereo(2 * frames);
    root.sound._mixer.render(stereo.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
  }

  // Declared before root, which is a reference into it; members are built in this order, and
  // swapping them would use the harness before it exists.
  testing::RootHarness h{{.randoms = {0.5}, .deviceLanguage = "en-US", .onDisk = false}};
  GameRoot& root = h.root();
};

TEST_F(SoundOps, EffectsPlayOnlyWhileSwitchedOnAndASoundExists) {
  auto channel = root.sound.SndSE(root.sound._SE_select);
  ASSERT_TRUE(channel);
  EXPECT_TRUE(channel->isPlaying());
  EXPECT_TRUE(root.sound.SndSE("SE_cheer"));
  EXPECT_FALSE(root.sound.SndSE(Sound{}));
  EXPECT_FALSE(root.sound.SndSE("SE_no_such_sound"));

  root.sound._mixer.stopAll();
  root.sound._isSE = false;
  // The very sound that played a moment ago is refused now, by handle and by name, and takes no
  // channel.
  EXPECT_FALSE(root.sound.SndSE(root.sound._SE_select));
  EXPECT_FALSE(root.sound.SndSE("SE_cheer"));
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);
}

TEST_F(SoundOps, AnEffectPlaysFromItsOffsetAtItsVolume) {
  const Sound s = root.sound._sounds.get("SE_soubi");
  root.sound.SndSE(s, 10, 1.5);  // 10 ms = 441 frames
  const auto out = render(64);
  // The clamp mirrors the mixer's clipping at full scale.
  for (int i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(out[i], std::clamp(s->samples[441 + i] * 1.5f, -1.0f, 1.0f)) << i;
}

TEST_F(SoundOps, VolumeAllScalesTheMixWhateverTheSwitches) {
  root.sound._isSE = false;
  root.sound._isBGM = false;
  root.sound.VolumeAll(0);
  EXPECT_EQ(root.sound._mixer.globalVolume(), 0);
  root.sound.VolumeAll(1);
  EXPECT_EQ(root.sound._mixer.globalVolume(), 1);
}

// If the name were kept while music is off, the later call would count as the same music and stay
// silent.
TEST_F(SoundOps, MusicSwitchedOffPlaysNothingAndForgetsTheName) {
  root.sound._isBGM = false;
  root.sound.startBGM(root.sound._sounds.get("BGM_shop"), "BGM_shop");
  EXPECT_FALSE(root.sound._nowBgm);
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);

  root.sound._isBGM = true;  // the same call after the switch is turned on plays
  root.sound.startBGM(root.sound._sounds.get("BGM_shop"), "BGM_shop");
  EXPECT_EQ(root.sound._nowBgm, "BGM_shop");
  ASSERT_TRUE(root.sound._bgm_ch);
  EXPECT_TRUE(root.sound._bgm_ch->isPlaying());
}

// The name alone decides: a different sound and volume under the held name are ignored.
TEST_F(SoundOps, TheSameMusicNameGoesOnUntouched) {
  const Sound shop = root.sound._sounds.get("BGM_shop");
  root.sound.startBGM(shop, "BGM_shop");
  const auto channel = root.sound._bgm_ch;
  // Moves the music on by 1000 frames, so the next one tells the two cases apart: sample 1000 if
  // it carried on, sample 0 if it restarted.
  render(1000);
  root.sound.startBGM(root.sound._sounds.get("BGM_boss"), "BGM_shop", 0, 2.5);  // other sound, other volume
  EXPECT_EQ(root.sound._bgm_ch, channel);
  EXPECT_EQ(root.sound._mixer.playingCount(), 1);
  // Still the shop music at its first volume, carrying on from where it was.
  EXPECT_FLOAT_EQ(render(1)[0], shop->samples[1000]);
}

TEST_F(SoundOps, AnotherMusicNameStopsTheOldChannelAndStartsFromItsOffset) {
  root.sound.startBGM(root.sound._sounds.get("BGM_shop"), "BGM_shop");
  // Copied by value, because starting the next music replaces the handle the root holds.
  const auto old = *root.sound._bgm_ch;
  const Sound boss = root.sound._sounds.get("BGM_boss");
  root.sound.startBGM(boss, "BGM_boss", 500, 1.25);
  EXPECT_FALSE(old.isPlaying());
  EXPECT_EQ(root.sound._nowBgm, "BGM_boss");
  EXPECT_EQ(root.sound._mixer.playingCount(), 1);
  const auto out = render(32);
  // 500 ms is 22050 frames at 44.1 kHz.
  for (int i = 0; i < 32; ++i) ASSERT_FLOAT_EQ(out[i], boss->samples[22050 + i] * 1.25f) << i;
}

TEST_F(SoundOps, StopBGMForgetsTheNameUnlessAskedNotTo) {
  const Sound shop = root.sound._sounds.get("BGM_shop");
  root.sound.startBGM(shop, "BGM_shop");
  // Passing false silences the music but keeps its name, so a later start under that name is taken
  // as already playing.
  root.sound.stopBGM(false);
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);
  root.sound.startBGM(shop, "BGM_shop");  // the name is still held: nothing starts
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);

  root.sound.stopBGM();
  EXPECT_FALSE(root.sound._nowBgm);
  root.sound.startBGM(shop, "BGM_shop");
  EXPECT_EQ(root.sound._mixer.playingCount(), 1);
  root.sound.stopBGM();
  root.sound.stopBGM();  // nothing playing: harmless
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);
}

// The pool steps before it plays, so the first coin gives the second sound. It stops climbing at
// index 7 counted from 0, which is SE_coin3_8, and stays there while coins keep coming.
TEST_F(SoundOps, CoinsClimbToTheSeventhEntryAndFallBackAfterAPause) {
  std::vector<std::string> sounds;
  for (int i = 0; i < 12; ++i) {
    sounds.push_back(played([&] { root.sound.sndSE_coin(); }));
    root.tweens.advance(0.05);
  }
  EXPECT_EQ(sounds, (std::vector<std::string>{"SE_coin3_2", "SE_coin3_3", "SE_coin3_4", "SE_coin3_5", "SE_coin3_6",
                                              "SE_coin3_7", "SE_coin3_8", "SE_coin3_8", "SE_coin3_8", "SE_coin3_8",
                                              "SE_coin3_8", "SE_coin3_8"}));
  // Together with the last 0.05 s in the loop, that is 0.35 s without a coin.
  root.tweens.advance(0.3);
  EXPECT_EQ(played([&] { root.sound.sndSE_coin(); }), "SE_coin3_2");
}

// The two coins brought the pool to SE_coin3_3, so a third gives SE_coin3_4. Had the fall back
// been timed from the first coin, it would have been SE_coin3_2 again.
TEST_F(SoundOps, EachCoinPutsOffThePendingFallBack) {
  root.sound.sndSE_coin();
  root.tweens.advance(0.25);
  root.sound.sndSE_coin();
  root.tweens.advance(0.25);  // 0.5 s after the first, 0.25 s after the last
  EXPECT_EQ(played([&] { root.sound.sndSE_coin(); }), "SE_coin3_4");
}

// The switch silences the sound after the pool has moved. Coins and tap chains step before
// playing, so they are at 3 next; hits play first and step afterwards, so they are at 2.
TEST_F(SoundOps, PoolsMoveWhileEffectsAreOff) {
  root.sound._isSE = false;
  root.sound.sndSE_coin();
  root.sound.sndSE_rensa();
  root.sound.sndSE_atk();
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);

  root.sound._isSE = true;  // each pool goes on one past the entry it skipped
  EXPECT_EQ(played([&] { root.sound.sndSE_coin(); }), "SE_coin3_3");
  EXPECT_EQ(played([&] { root.sound.sndSE_rensa(); }), "SE_rensa_3");
  EXPECT_EQ(played([&] { root.sound.sndSE_atk(); }), "SE_atk2");
}

TEST_F(SoundOps, HitsPlayTheEightSoundsInTurn) {
  std::vector<std::string> sounds;
  // Does not use played(), which would stop the earlier hits; here they overlap on nine channels,
  // and the ninth hit wraps round to the first sound.
  for (int i = 0; i < 9; ++i) {
    root.sound.sndSE_atk();
    sounds.push_back(root.sound._mixer.playingNames().back());  // nothing ends unrendered: the newest is last
  }
  EXPECT_EQ(sounds, (std::vector<std::string>{"SE_atk1", "SE_atk2", "SE_atk3", "SE_atk4", "SE_atk5", "SE_atk6",
                                              "SE_atk7", "SE_atk8", "SE_atk1"}));
  EXPECT_EQ(root.sound._mixer.playingCount(), 9);
}

// Hits need both _isGameHD and a visible battle view, while tap chains need just the view. Unlike
// the effects switch, this check comes before the pool moves, so a refused call costs no entry.
TEST_F(SoundOps, HitsAndTapChainsWaitForTheBattleUnlessForced) {
  root.battle._isGameHD = false;
  EXPECT_EQ(played([&] { root.sound.sndSE_atk(); }), "");
  // The tap chain asks only for the battle view.
  EXPECT_EQ(played([&] { root.sound.sndSE_rensa(); }), "SE_rensa_2");

  root.battle._isGameHD = true;
  root.battle._p->visible = false;
  EXPECT_EQ(played([&] { root.sound.sndSE_atk(); }), "");
  EXPECT_EQ(played([&] { root.sound.sndSE_rensa(); }), "");

  // Forced, they play, and the waiting ones did not move their pools.
  EXPECT_EQ(played([&] { root.sound.sndSE_atk(true); }), "SE_atk1");
  // The one chain sound that played left the pool at 2, and the refused call did not change that,
  // so the next is 3.
  EXPECT_EQ(played([&] { root.sound.sndSE_rensa({}, 0.8, true); }), "SE_rensa_3");
}

TEST_F(SoundOps, PoolSoundsPlayFrom20MsInAtTheirVolume) {
  root.sound.sndSE_rensa({}, 0.5);
  const Sound s = root.sound._sounds.get("SE_rensa_2");
  const int start = 882;  // 20 ms
  // The loop starts at frame 882 of the sound, where the silent lead-in ends, and expects no gap
  // before it.
  for (int frame = 0; const float v : render(400)) {
    ASSERT_FLOAT_EQ(v, s->samples[start + frame] * 0.5f) << frame;
    ++frame;
  }
}

TEST_F(SoundOps, BattleMusicFollowsTheBattleState) {
  root.battle._stageNo = 25;
  root.battle.startGameBGM();
  EXPECT_EQ(root.sound._nowBgm, "BGM_game");  // the third track, under the first one's name

  root.battle._stageNo = 30;
  root.battle.startGameBGM();
  EXPECT_EQ(root.sound._nowBgm, "BGM_boss");

  root.battle._isGameHD = false;
  // An ordinary enemy on stage 31 would call for BGM_battle, so the boss name staying put shows
  // that the call did nothing.
  root.battle._stageNo = 31;
  root.battle.startGameBGM();
  EXPECT_EQ(root.sound._nowBgm, "BGM_boss");  // not on a battle tab: nothing changes
}

}  // namespace
}  // namespace pikorin
