// The sound operations of the root: effects, the one music channel, the global volume and the
// rotating pools.
#include "core/game_root.h"

namespace pikorin {

namespace {

// Every pool sound starts 20 ms in (its recipe leads in with that much silence).
constexpr double kPoolStartMs = 20;
constexpr double kPoolVolume = 0.8;
// A pool that rests this long (tween time) starts its climb again.
constexpr double kPoolResetSeconds = 0.3;
// The pools climb to this entry and stay there.
constexpr std::int32_t kRisingTop = 7;

bool battleViewVisible(const GameRoot& root) {
  return !root.isBattleViewVisibleSeam || root.isBattleViewVisibleSeam();
}

// One step of a rising pool: cancel its pending fall-back (a delayed call keyed on the pool),
// climb one entry, play it, and arm the fall-back again. The index moves even when effects are off.
void playRising(GameRoot& root, const std::vector<Sound>& pool, const RecordRef& resetKey, std::int32_t& index,
                double volume) {
  root.RT(resetKey);
  if (index < kRisingTop) ++index;
  root.SndSE(pool[static_cast<std::size_t>(index)], kPoolStartMs, volume);
  root.T(resetKey, TweenOptions{{"d", kPoolResetSeconds}, {"comp", TweenCall([&index] { index = 0; })}});
}

}  // namespace

std::optional<SoundChannel> GameRoot::SndSE(const Sound& sound, double startMs, double volume, int plays) {
  if (!_isSE || !sound) return std::nullopt;
  return _mixer.play(sound, startMs, volume, plays);
}

std::optional<SoundChannel> GameRoot::SndSE(std::string_view soundName, double startMs, double volume, int plays) {
  if (!_isSE) return std::nullopt;
  return SndSE(_sounds.get(soundName), startMs, volume, plays);
}

void GameRoot::VolumeAll(double volume) { _mixer.setGlobalVolume(volume); }

void GameRoot::startBGM(const Sound& sound, const std::string& name, double startMs, double volume, int plays) {
  if (!_isBGM || _nowBgm == name) return;
  _nowBgm = name;
  stopBGM(false);
  _bgm_ch = _mixer.play(sound, startMs, volume, plays);
}

void GameRoot::stopBGM(bool forget) {
  if (_bgm_ch) _bgm_ch->stop();
  _bgm_ch.reset();
  if (forget) _nowBgm.reset();
}

void GameRoot::startGameBGM() {
  if (!_isGameHD || !battleMusicStateSeam) return;
  if (const auto choice = chooseBattleMusic(battleMusicStateSeam()))
    startBGM(_sounds.get(choice->sound), choice->name, 0, choice->volume);
}

void GameRoot::sndSE_atk(bool force) {
  if (!force && !(_isGameHD && battleViewVisible(*this))) return;
  if (_SE_atk_index > kRisingTop) _SE_atk_index = 0;
  SndSE(_SE_atks[static_cast<std::size_t>(_SE_atk_index)], kPoolStartMs, kPoolVolume);
  ++_SE_atk_index;
}

void GameRoot::sndSE_coin() { playRising(*this, _SE_coins, _SE_coinsResetKey, _SE_coin_index, kPoolVolume); }

void GameRoot::sndSE_rensa(const Value& /*m: callers pass none*/, double vol, bool isForce) {
  if (!isForce && !battleViewVisible(*this)) return;
  playRising(*this, _SE_rensas, _SE_rensasResetKey, _SE_rensa_index, vol);
}

}  // namespace pikorin
