#pragma once
// The game's sound: effects, the one music channel, the global volume and the rotating pools of
// hit, coin and chain sounds. The switches are the player's settings "isSE" and "isBGM".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sound/battle_sound_gate.h"
#include "core/sound/mixer.h"
#include "core/sound/sound_library.h"
#include "core/ui/tween/tween_engine.h"
#include "core/value.h"

namespace pikorin {

class GameSound {
 public:
  // The pools' fall-back calls are delayed calls of the tween engine.
  explicit GameSound(TweenEngine& tweens) : tweens_(tweens) {}
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  void setBattleSoundGate(const BattleSoundGate* gate) { gate_ = gate; }

  SoundLibrary _sounds;
  Mixer _mixer;  // the platform's audio output pulls from it; headless it is never rendered
  bool _isSE = false;   // effects on ("isSE")
  bool _isBGM = false;  // music on ("isBGM")
  std::optional<std::string> _nowBgm;
  std::optional<SoundChannel> _bgm_ch;
  const Sound _SE_select = _sounds.get("SE_select");
  const Sound _SE_cancel = _sounds.get("SE_cancel");

  // Plays one effect (from startMs, `plays` times) unless effects are off or the sound is
  // missing; the channel, or none when nothing plays.
  std::optional<SoundChannel> SndSE(const Sound& sound, double startMs = 0, double volume = 1, int plays = 1);
  // The same by library name.
  std::optional<SoundChannel> SndSE(std::string_view soundName, double startMs = 0, double volume = 1, int plays = 1);
  // Scales every channel; does not look at the switches.
  void VolumeAll(double volume);
  // Runs the one music channel under `name`; a name already playing goes on unchanged.
  void startBGM(const Sound& sound, const std::string& name, double startMs = 0, double volume = 1, int plays = 999);
  // The same by library name: the music is made only when it is about to play.
  void startBGM(std::string_view soundName, const std::string& name, double startMs = 0, double volume = 1,
                int plays = 999);
  void stopBGM(bool forget = true);
  // The rotating pools: hits in turn, coins and tap chains rising while they come quickly.
  void sndSE_atk(bool force = false);
  void sndSE_coin();
  void sndSE_rensa(const Value& m = {}, double vol = 0.8, bool isForce = false);

 private:
  bool battleAudible() const;
  bool battleViewVisible() const;
  void playRising(const std::vector<Sound>& pool, const RecordRef& resetKey, std::int32_t& index, double volume);

  TweenEngine& tweens_;
  const BattleSoundGate* gate_ = nullptr;
  const std::vector<Sound> _SE_coins = _sounds.series("SE_coin3_", 10);
  const std::vector<Sound> _SE_rensas = _sounds.series("SE_rensa_", 8);
  const std::vector<Sound> _SE_atks = _sounds.series("SE_atk", 8);
  // The keys of the rising pools' fall-back calls.
  const RecordRef _SE_coinsResetKey = std::make_shared<Record>();
  const RecordRef _SE_rensasResetKey = std::make_shared<Record>();
  std::int32_t _SE_coin_index = 0;
  std::int32_t _SE_rensa_index = 0;
  std::int32_t _SE_atk_index = 0;
};

}  // namespace pikorin
