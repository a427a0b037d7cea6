#pragma once
// The skill bar's rules without the screen: the eleven skills, their cooldowns, the state a
// button shows, and the numbers of the skill effects.

#include <array>
#include <optional>
#include <string>

namespace pikorin::rules {

inline constexpr int kSkillCount = 11;

// Seconds from firing a skill until it is ready again, by id − 1.
inline constexpr std::array<int, kSkillCount> kWazaCooldownSec = {600,  1800, 3600, 5400, 7200, 10800,
                                                                  2700, 3600, 4800, 6000, 10800};
// The bar's item names, by id − 1 (the art frame of skill id is id + 1).
inline constexpr std::array<const char*, kSkillCount> kWazaNames = {
    "超斬り",       "タボ分身",     "ボコボコにしてやんよ", "加速装置", "マウントポジション", "ゴールドラッシュ",
    "スーパーミサイル", "コロニー落とし", "スーパーメテオ",       "百鬼夜行", "オエー鳥"};

// Every timed skill lasts this long, whatever its level.
inline constexpr double kTimedSkillSeconds = 20;
inline constexpr double kTimedSkillMs = kTimedSkillSeconds * 1000;

// The stored goal time of skill id fired at nowMs (plus offsetMs).
double wazaGoalTime(int id, double nowMs, double offsetMs = 0);
// Ready once the goal time is not later than now.
bool isWazaReady(double goalMs, double nowMs);

enum class WazaLabel { Unowned, Ready, Running, Cooling };
// What a button shows: the ready test comes before the running one, so a skill healed or fired by
// the magic circle while its effect runs can be fired again at once.
WazaLabel wazaLabel(int level, bool ready, bool isDoing);
// The label markup of a state; the cooling label is the time left, "d:h:m:s" without the
// leading zero parts. The running label is the effect's own.
std::string wazaLabelHtml(WazaLabel state, double msLeft, bool isEnglish);

// A skill's power at a level (getWazaPower read as a number).
double wazaPower(int i, int level);

// The Super Slash damage at tap power tapPow and slash level lv: tapPow × the slash's multiple,
// times the damage factor when set, rounded up; doubled when isDouble.
double cyougiriDamage(double tapPow, int lv, double attackDamageRate, bool isDouble);

// The damage factor of each auto tap: taps per second above countPerSec make each of the
// countPerSec taps stronger so the damage per second matches.
double bunsinTapRate(double tapsPerSecond, double countPerSec);

// The bird's strike: a share of the enemy's spawn HP, or in the unlimited castle (oeeSlush set) a
// random multiple factor (in [3, oeeSlush)) of the slash damage D.
double birdDamage(double hpMax, double oeeRate, double oeeSlush, double slashDamage, double factor);

// The strikes of the shop skills: the multiple of the slash damage each blow deals.
struct StrikeSkill {
  int id;
  double multiple;
  const char* ja;
  const char* en;
};
inline constexpr std::array<StrikeSkill, 3> kFallingStrikes = {
    StrikeSkill{7, 1.5, "ミサイル直撃！", "Missle!!"},
    StrikeSkill{8, 2, "コロニー落とし！", "Space Colony!!"},
    StrikeSkill{9, 3, "隕石直撃！", "Meteo!!"},
};

}  // namespace pikorin::rules
