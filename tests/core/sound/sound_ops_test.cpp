#include <gtest/gtest.h>

#include <vector>

#include "core/game_root.h"

namespace pikorin {
namespace {

class SoundOps : public ::testing::Test {
 protected:
  SoundOps() {
    root.sound._isSE = true;
    root.sound._isBGM = true;
    root.isBattleViewVisibleSeam = [this] { return battleViewVisible; };
  }

  // The left channel of the next `frames` frames of the root's mix.
  std::vector<float> render(int frames) {
    std::vector<float> stereo(2 * frames);
    root.sound._mixer.render(stereo.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) left[i] = stereo[2 * i];
    return left;
  }

  ManualClock clock;
  ScriptedRandom random{{0.5}};
  GameRoot root{{clock, random, Settings{}, "", "en-US"}};
  bool battleViewVisible = true;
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
  EXPECT_FALSE(root.sound.SndSE(root.sound._SE_select));
  EXPECT_FALSE(root.sound.SndSE("SE_cheer"));
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);
}

TEST_F(SoundOps, AnEffectPlaysFromItsOffsetAtItsVolume) {
  const Sound& s = root._SE_soubi;
  root.sound.SndSE(s, 10, 1.5);  // 10 ms = 441 frames
  const auto out = render(64);
  for (int i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(out[i], std::clamp(s->samples[441 + i] * 1.5f, -1.0f, 1.0f)) << i;
}

TEST_F(SoundOps, VolumeAllScalesTheMixWhateverTheSwitches) {
  root.sound._isSE = false;
  root.sound._isBGM = false;
  root.sound.VolumeAll(0);
  EXPECT_EQ(root.sound._mixer.globalVolume(), 0);
  root.sound.VolumeAll(root._volume);
  EXPECT_EQ(root.sound._mixer.globalVolume(), 1);
}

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

TEST_F(SoundOps, TheSameMusicNameGoesOnUntouched) {
  const Sound shop = root.sound._sounds.get("BGM_shop");
  root.sound.startBGM(shop, "BGM_shop");
  const auto channel = root.sound._bgm_ch;
  render(1000);
  root.sound.startBGM(root.sound._sounds.get("BGM_boss"), "BGM_shop", 0, 2.5);  // other sound, other volume
  EXPECT_EQ(root.sound._bgm_ch, channel);
  EXPECT_EQ(root.sound._mixer.playingCount(), 1);
  // Still the shop music at its first volume, carrying on from where it was.
  EXPECT_FLOAT_EQ(render(1)[0], shop->samples[1000]);
}

TEST_F(SoundOps, AnotherMusicNameStopsTheOldChannelAndStartsFromItsOffset) {
  root.sound.startBGM(root.sound._sounds.get("BGM_shop"), "BGM_shop");
  const auto old = *root.sound._bgm_ch;
  const Sound boss = root.sound._sounds.get("BGM_boss");
  root.sound.startBGM(boss, "BGM_boss", 500, 1.25);
  EXPECT_FALSE(old.isPlaying());
  EXPECT_EQ(root.sound._nowBgm, "BGM_boss");
  EXPECT_EQ(root.sound._mixer.playingCount(), 1);
  const auto out = render(32);
  for (int i = 0; i < 32; ++i) ASSERT_FLOAT_EQ(out[i], boss->samples[22050 + i] * 1.25f) << i;
}

TEST_F(SoundOps, StopBGMForgetsTheNameUnlessAskedNotTo) {
  const Sound shop = root.sound._sounds.get("BGM_shop");
  root.sound.startBGM(shop, "BGM_shop");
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

TEST_F(SoundOps, CoinsClimbToTheSeventhEntryAndFallBackAfterAPause) {
  std::vector<int> entries;
  for (int i = 0; i < 12; ++i) {
    root.sound.sndSE_coin();
    entries.push_back(root._SE_coin_index);
    root.tweens.advance(0.05);
  }
  EXPECT_EQ(entries, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 7, 7, 7, 7}));
  root.tweens.advance(0.3);
  EXPECT_EQ(root._SE_coin_index, 0);
  root.sound.sndSE_coin();
  EXPECT_EQ(root._SE_coin_index, 1);
}

TEST_F(SoundOps, EachCoinPutsOffThePendingFallBack) {
  root.sound.sndSE_coin();
  root.tweens.advance(0.25);
  root.sound.sndSE_coin();
  root.tweens.advance(0.25);  // 0.5 s after the first, 0.25 s after the last
  root.sound.sndSE_coin();
  EXPECT_EQ(root._SE_coin_index, 3);
}

TEST_F(SoundOps, PoolsMoveWhileEffectsAreOff) {
  root.sound._isSE = false;
  root.sound.sndSE_coin();
  root.sound.sndSE_rensa();
  root.sound.sndSE_atk();
  EXPECT_EQ(root._SE_coin_index, 1);
  EXPECT_EQ(root._SE_rensa_index, 1);
  EXPECT_EQ(root._SE_atk_index, 1);
  EXPECT_EQ(root.sound._mixer.playingCount(), 0);
}

TEST_F(SoundOps, HitsPlayTheEightSoundsInTurn) {
  std::vector<int> next;
  for (int i = 0; i < 9; ++i) {
    root.sound.sndSE_atk();
    next.push_back(root._SE_atk_index);  // one past the entry played
  }
  EXPECT_EQ(next, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
  EXPECT_EQ(root.sound._mixer.playingCount(), 9);
}

TEST_F(SoundOps, HitsAndTapChainsWaitForTheBattleUnlessForced) {
  root.battle._isGameHD = false;
  root.sound.sndSE_atk();
  EXPECT_EQ(root._SE_atk_index, 0);
  root.sound.sndSE_rensa();  // the tap chain asks only for the battle view
  EXPECT_EQ(root._SE_rensa_index, 1);

  root.battle._isGameHD = true;
  battleViewVisible = false;
  root.sound.sndSE_atk();
  root.sound.sndSE_rensa();
  EXPECT_EQ(root._SE_atk_index, 0);
  EXPECT_EQ(root._SE_rensa_index, 1);

  root.sound.sndSE_atk(true);
  root.sound.sndSE_rensa({}, 0.8, true);
  EXPECT_EQ(root._SE_atk_index, 1);
  EXPECT_EQ(root._SE_rensa_index, 2);
}

TEST_F(SoundOps, PoolSoundsPlayFrom20MsInAtTheirVolume) {
  root.sound.sndSE_rensa({}, 0.5);
  const Sound& s = root._SE_rensas[1];
  const int start = 882;  // 20 ms
  for (int frame = 0; const float v : render(400)) {
    ASSERT_FLOAT_EQ(v, s->samples[start + frame] * 0.5f) << frame;
    ++frame;
  }
}

TEST_F(SoundOps, BattleMusicFollowsTheBattleState) {
  BattleMusicState state{.battleOrSettingsShown = true, .stageNo = 25};
  root.battleMusicStateSeam = [&] { return state; };
  root.battle.startGameBGM();
  EXPECT_EQ(root.sound._nowBgm, "BGM_game");  // the third track, under the first one's name

  state.stageNo = 30;
  root.battle.startGameBGM();
  EXPECT_EQ(root.sound._nowBgm, "BGM_boss");

  root.battle._isGameHD = false;
  state.stageNo = 31;
  root.battle.startGameBGM();
  EXPECT_EQ(root.sound._nowBgm, "BGM_boss");  // not on a battle tab: nothing changes
}

}  // namespace
}  // namespace pikorin
