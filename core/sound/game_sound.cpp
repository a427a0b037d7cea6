// The game's sound: effects, the one music channel, the global volume and the
// rotating pools.
#include "core/sound/game_sound.h"

namespace pikorin {

namespace {

// Every pool sound starts 20 ms in (its recipe leads in with that much silence).
constexpr double kPoolStartMs = 20;
constexpr double kPoolVolume = 0.8;
// A pool that rests this long (tween time) starts its climb again.
constexpr double kPoolResetSeconds = 0.3;
// The pools climb to this entry and stay there.
constexpr std::int32_t kRisingTop = 7;

}  // namespace

// One step of a rising pool: cancel its pending fall-back (a delayed call keyed on the pool),
// climb one entry, play it, and arm the fall-back again. The index moves even when effects are off.
void GameSound::playRising(const std::vector<Sound>& pool, const RecordRef& resetKey, std::int32_t& index,
                           double volume) {
  tweens_.removeTweensOf(resetKey);
  if (index < kRisingTop) ++index;
  SndSE(pool[static_cast<std::size_t>(index)], kPoolStartMs, volume);
  TweenOptions reset;
  reset.set(tween_key::delay, kPoolResetSeconds);
  reset.set(tween_key::onComplete, TweenCall([&index] { index = 0; }));
  tweens_.add(resetKey, reset);
}

bool GameSound::battleViewVisible() const { return !gate_ || gate_->isBattleViewVisible(); }
bool GameSound::battleAudible() const { return !gate_ || (gate_->isGameHD() && gate_->isBattleViewVisible()); }

std::optional<SoundChannel> GameSound::SndSE(const Sound& sound, double startMs, double volume, int plays) {
  if (!_isSE || !sound) return std::nullopt;
  return _mixer.play(sound, startMs, volume, plays);
}

std::optional<SoundChannel> GameSound::SndSE(std::string_view soundName, double startMs, double volume, int plays) {
  if (!_isSE) return std::nullopt;
  return SndSE(_sounds.get(soundName), startMs, volume, plays);
}

void GameSound::VolumeAll(double volume) { _mixer.setGlobalVolume(volume); }

void GameSound::startBGM(const Sound& sound, const std::string& name, double startMs, double volume, int plays) {
  if (!_isBGM || _nowBgm == name) return;
  _nowBgm = name;
  stopBGM(false);
  _bgm_ch = _mixer.play(sound, startMs, volume, plays);
}

void GameSound::startBGM(std::string_view soundName, const std::string& name, double startMs, double volume, int plays) {
  if (!_isBGM || _nowBgm == name) return;
  startBGM(_sounds.get(soundName), name, startMs, volume, plays);
}

void GameSound::stopBGM(bool forget) {
  if (_bgm_ch) _bgm_ch->stop();
  _bgm_ch.reset();
  if (forget) _nowBgm.reset();
}

void GameSound::sndSE_atk(bool force) {
  if (!force && !battleAudible()) return;
  if (_SE_atk_index > kRisingTop) _SE_atk_index = 0;
  SndSE(_SE_atks[static_cast<std::size_t>(_SE_atk_index)], kPoolStartMs, kPoolVolume);
  ++_SE_atk_index;
}

void GameSound::sndSE_coin() { playRising(_SE_coins, _SE_coinsResetKey, _SE_coin_index, kPoolVolume); }

void GameSound::sndSE_rensa(const Value& /*m: callers pass none*/, double vol, bool isForce) {
  if (!isForce && !battleViewVisible()) return;
  playRising(_SE_rensas, _SE_rensasResetKey, _SE_rensa_index, vol);
}

}  // namespace pikorin
