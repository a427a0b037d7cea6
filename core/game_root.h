#pragma once
// The one root object of the game: owns the screens and the shared state of every subsystem.
// Its operations live in the files of their subsystem and topic; this declaration groups the
// fields by subsystem.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/random.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/sound/battle_music.h"
#include "core/sound/mixer.h"
#include "core/sound/sound_library.h"
#include "core/value.h"

namespace pikorin {

// What the root needs from the machine it runs on.
struct RootServices {
  Clock& clock;
  RandomSource& random;
  Settings settings;
  std::string dataDir;         // where the save store and per-install files live
  std::string deviceLanguage;  // e.g. "ja-JP", "en-US"
};

class GameRoot {
 public:
  explicit GameRoot(RootServices services);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // One displayed frame.
  void frame();
  // The player leaves the app (window closed, signal, end of a scripted run).
  void leave();

  // --- machine ---
  Clock& clock;
  RandomSource& random;
  const Settings settings;
  const std::string dataDir;
  const std::string deviceLanguage;

  // --- identity and addresses ---
  static constexpr const char* _APP_ID = "pikorin";
  static constexpr const char* _PACKAGE_NAME = "air.zorvant.pikorin";
  const std::string _DOMAIN;

  // --- screen geometry ---
  static constexpr int W = 640;
  static constexpr int H = 960;
  static constexpr int W2 = 320;
  static constexpr int H2 = 480;

  long frameCount = 0;

  // --- save store ---
  SaveStore _so;
  // Stores in memory; reaches the disk at the next flush.
  void saveLocal(std::string_view key, Value value);
  // As saveLocal, but "record.field" sets one field of the stored record.
  void saveLocal2(std::string_view key, Value value);
  // Adds delta (read as a number) to the stored number; a falsy stored value counts as nothing.
  double addLocal(std::string_view key, const Value& delta = 1);
  // Appends to the stored list (a new list when nothing is stored); returns the new index.
  int pushLocal(std::string_view key, Value value);
  bool isExistLocal(std::string_view key) const;
  const Value& loadLocal(std::string_view key) const;
  // The stored value as a 32-bit integer; 0 when it reads as no number.
  std::int32_t loadNumLocal(std::string_view key) const;

  // --- sound ---
  SoundLibrary _sounds;
  Mixer _mixer;  // the platform's audio output pulls from it; headless it is never rendered
  bool _isSE = false;   // effects on ("isSE")
  bool _isBGM = false;  // music on ("isBGM")
  double _volume = 1;   // the global volume to restore
  bool _isGameHD = true;  // a battle tab is the chosen tab
  std::optional<std::string> _nowBgm;
  std::optional<SoundChannel> _bgm_ch;
  const Sound _SE_select = _sounds.get("SE_select");
  const Sound _SE_cancel = _sounds.get("SE_cancel");
  const Sound _SE_soubi = _sounds.get("SE_soubi");
  const Sound _SE_page = _sounds.get("SE_page");
  const Sound _SE_jump = _sounds.get("SE_jump");
  const Sound _VO_enemy = _sounds.get("VO_enemy");
  const std::vector<Sound> _SE_coins = _sounds.series("SE_coin3_", 10);
  const std::vector<Sound> _SE_rensas = _sounds.series("SE_rensa_", 8);
  const std::vector<Sound> _SE_atks = _sounds.series("SE_atk", 8);
  std::int32_t _SE_coin_index = 0;
  std::int32_t _SE_coin_count = 0;
  std::int32_t _SE_rensa_index = 0;
  std::int32_t _SE_rensa_count = 0;
  std::int32_t _SE_atk_index = 0;
  std::int32_t _SE_atk_count = 0;
  // Seams to state and engines other subsystems own. Unset: the battle view counts as shown,
  // the pools never fall back to their start, and startGameBGM plays nothing.
  std::function<bool()> isBattleViewVisibleSeam;  // `_p` is visible
  std::function<void(const void* key)> removeTweensSeam;  // `RT` on the key
  std::function<void(const void* key, double seconds, std::function<void()> call)> delayedCallSeam;
  std::function<BattleMusicState()> battleMusicStateSeam;
  // Plays one effect (from startMs, `plays` times) unless effects are off or the sound is
  // missing; the channel, or none when nothing plays.
  std::optional<SoundChannel> SndSE(const Sound& sound, double startMs = 0, double volume = 1, int plays = 1);
  // The same by library name.
  std::optional<SoundChannel> SndSE(std::string_view soundName, double startMs = 0, double volume = 1, int plays = 1);
  // Scales every channel; does not look at the switches.
  void VolumeAll(double volume);
  // Runs the one music channel under `name`; a name already playing goes on unchanged.
  void startBGM(const Sound& sound, const std::string& name, double startMs = 0, double volume = 1, int plays = 999);
  void stopBGM(bool forget = true);
  // The battle's music for its current state.
  void startGameBGM();
  // The rotating pools: hits in turn, coins and tap chains rising while they come quickly.
  void sndSE_atk(bool force = false);
  void sndSE_coin();
  void sndSE_rensa(const Value& m = {}, double vol = 0.8, bool isForce = false);
};

}  // namespace pikorin
