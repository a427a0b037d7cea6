// Every damage to the enemy: the player's taps (and taps made for the player) and the hits of
// the party, gacha characters and helpers; the enemy's tap area and the party's attack cycles.
#include "battle/battle.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/net/daily_checks.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "battle/party_rules.h"
#include "battle/tap_rules.h"
#include "characters/zukan_data.h"
#include "core/rules/evolution_level.h"
#include "core/number_text.h"
#include "core/text/number_format.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// The damage numbers keep at most this many removers; past it only the newest half stays.
constexpr std::size_t kMaxKeptTexts = 100;
// The 101st text sets off the trim, which drops the oldest 51; the next trim comes 51 texts later.
constexpr std::size_t kKeptAfterTrim = 50;
// The slots "pos1" to "pos34" are tried in turn, and numbers without a clip are passed over.
constexpr int kPartyProbes = 34;

// A missing clip counts as not shown.
bool shown(const DisplayPtr& clip) { return clip && clip->visible; }

}  // namespace

// Decides only whether damage numbers are drawn; the damage is dealt either way. "Setting" and an
// open dialog count by merely existing, while "Share" and "NameSetting" must also be visible.
bool Battle::damageTextsHidden() const {
  const auto& root = ui_.rootMc;
  return _isPowerSafe || !_p->visible || shown(root->getChildByName("Share")) ||
         shown(root->getChildByName("NameSetting")) || root->getChildByName("Setting") || ui_.dialogs.dialog ||
         ui_._disposeScroll || _isScrollOn;
}

// One tap, from damage to coins. It returns the damage dealt, or nothing when the enemy is dead or
// the continue state is on, so a caller can tell a lost tap from a hit.
std::optional<double> Battle::attackTap(bool isAuto, double rate) {
  if (_isEnemyDead || _isContinue) return std::nullopt;
  const rules::TapDamage hit =
      rules::attackTapDamage(_tapPow, random_.next(), {_criticalRate, _criticalRate2, _attackDamageRate}, rate);
  auto body = enemyBody();
  if (hit.isCritical) {
    if (_isGameHD) sound_.SndSE("SE_kaisin");
    ui_.FlashCol(body, 0xFF0000, 0.09);
  }
  // One tap in ten draws a voice from the enemy. The number is drawn before `_isGameHD` is tested,
  // so a landed tap uses up two random numbers here whether or not it is heard.
  if (random_.next() < 0.1 && _isGameHD) sound_.SndSE("VO_enemy");
  updateEnemyHP(-hit.dealt);
  if (!damageTextsHidden()) {
    const std::string html = hit.isCritical ? "<font size='44' color='#FFFF00'>" : "<font size='20' color='#FFFFFF'>";
    ui_.animeTxtY(html + numberToText(hit.dealt) + " DMG</font>", Toolkit::W2, 400, 0xFF0000, 1.3, -215, false,
                  hit.isCritical ? 4 : 2);
  }
  if (_isGameHD) sound_.sndSE_rensa({}, isAuto ? 0.5 : 0.8);
  damageEnemy();
  // NaN means that taps bring no gold. The amount is rounded up, so enemy gold of 250 at a rate of
  // 0.01 gives 3 coins, and any positive product pays at least 1.
  if (!std::isnan(_attackGoldRate)) {
    const double balance = saveCoin(std::ceil(getNowEnemyGold() * _attackGoldRate));
    addCoinMc(0, balance, 0);
  }
  return hit.dealt;
}

double Battle::getNowDamage(double damage) const { return rules::getNowDamage(damage, _attackDamageRate); }

// Bends the enemy's holder through the squashed scale and a turn taken between −`angle` and
// `angle`, then springs it back. The end values are absolute, upright at `_scale`, so quick hits
// one after another do not add up to a lasting tilt or shrinkage.
void Battle::damageEnemy(double squash, double angle) {
  auto holder = _p->getChildByName("posEnemy");
  const double turn = Rad3(-angle, angle);
  ui_.T(holder, {{"s", _scale},
                 {"r", 0},
                 {"t", 0.4},
                 {"tr", easeOutBack},
                 {"be", Value::record({{"scaleX", squash * _scale}, {"scaleY", squash * _scale}, {"rotation", turn}})}});
}

// The hit of a companion or helper. `damage` comes without the damage factor, which is applied
// here. A hit during a warning is dropped, and NaN for x or y chooses the default place for the
// text.
void Battle::setDamageTxt(double damage, double x, double y) {
  if (_isEnemyDead || _isWarning || _isContinue) return;
  if (_isGameHD) sound_.sndSE_atk();
  damageEnemy(0.7, 10);
  const double dealt = getNowDamage(damage);
  updateEnemyHP(-dealt);
  if (damageTextsHidden() || shown(sirenPanel())) return;
  _disposeTxts.push_back(ui_.animeTxtY("<font size='22' color='#FFFFFF'>" + addComma(dealt, true, _isEnglish) +
                                           " DMG</font>",
                                       std::isnan(x) ? Toolkit::W2 : x, std::isnan(y) ? Toolkit::H2 : y, 0xFF4400, 1.5,
                                       -280, false));
  // The dropped removers are not called: their texts end by themselves.
  if (_disposeTxts.size() > kMaxKeptTexts)
    _disposeTxts.erase(_disposeTxts.begin(), _disposeTxts.end() - static_cast<std::ptrdiff_t>(kKeptAfterTrim));
}

void Battle::enterFrameEnemy() {
  auto body = enemyBody();
  ui_.cache(body);
  ui_.Rizumu(body, isBoss() ? 0.33 : 1, 6, 999999, 0.25);
}

// Puts the enemy in its holder, then fills the party slots and starts their attack cycles. An
// earlier "Body" is taken out first, so the holder never keeps two enemies.
void Battle::initCharas() {
  auto holder = _p->child<Container>("posEnemy");
  if (auto old = holder->getChildByName("Body")) holder->removeChild(old.get());
  auto body = collection_.getMC_chara_body();
  body->name = "Body";
  ui_.AD(holder, body, 0.0, 0.0);
  nextEnemy(false);
  // The enemy itself takes no presses. They go to the separate "enemyHit" area, which stays still
  // while the enemy is squashed and turned.
  ui_.BtnOff(holder);
  auto hitArea = _p->getChildByName("enemyHit");
  ui_.HD(hitArea);
  hitArea->mouseEnabled = true;
  hitArea->on(PointerEventType::Press, [this](const PointerEvent&) { attackTap(); });

  for (int probe = 1; probe <= kPartyProbes; ++probe) {
    auto slot = _p->child<Clip>("pos" + std::to_string(probe));
    if (!slot) continue;
    // `k` counts the slots found, while `probe` is the number in the name. If "pos3" were missing,
    // "pos4" would get k = 2 and show the third companion, but its timing would still follow from
    // the number 4.
    const std::size_t k = _friendPosMcs.size();
    ui_.BtnOff(slot);
    ui_.InitMat(slot);
    auto chara = collection_.getMC_chara_body();
    chara->gotoAndStop(_friendCharaFrame[k]);
    ui_.AD(slot, chara, 0.0, 0.0);
    // The scale comes first, because the height of the feet below is multiplied by it.
    chara->scaleX = chara->scaleY = 0.45 * _scale;
    // It stands on the slot's origin.
    chara->y = -(chara->scaleY * ui_.BottomSize(chara)) + 2;
    ui_.InitMat(slot);
    ui_.InitMat(chara);
    ui_.cache(slot);
    slot->visible = false;
    // Slots beyond the companion data stay hidden but still get an entry and a cycle. A companion
    // is visible once its level is above 0.
    if (k < _friendDataArray.size()) {
      _friendDataArray[k].pos = slot;
      slot->visible = _friendDataArray[k].lv > 0;
    }
    // Stored before the cycle starts, since `animeFriend` looks the slot up by `k`.
    _friendPosMcs.push_back(slot);
    animeFriend(k, probe - 1, 1);
  }
  setPartyCharaFrame();
}

// One round of a companion's attack, which calls itself again after a rest. The round runs on even
// when the attack is skipped, so a companion hired later or a new enemy needs no restart. It ends
// when the slot no longer exists.
void Battle::animeFriend(std::size_t k, int probe, double r) {
  const std::shared_ptr<Clip> slot = _friendPosMcs[k];
  const rules::AnimeFriendTiming time = rules::animeFriendTiming(probe, r);
  std::weak_ptr<Clip> weak = slot;
  auto start = [this, weak, k, time] {
    auto s = weak.lock();
    // Leaves out this attack alone; the timer outside keeps going.
    if (!s || !s->visible || _isEnemyDead || _isContinue) return;
    ui_.HD(s);
    // The stored pose is where the companion returns. The leap is guided by a point 250 above the
    // higher of home and target: dy = 100 gives −250, dy = −80 gives −330.
    const double dx = s->pose.dx, dy = s->pose.dy;
    ui_.T(s, {{"x", 0},
              {"y", 0},
              {"be", Value::record({{"y", std::min(dy - 250, -250.0)}})},
              {"t", time.moveIn},
              {"tr", easeOutInQuad}});
    // The damage is worked out at the moment of the hit, so a level gained during the leap counts.
    // No value means no hit, and `setDamageTxt` may still drop it if the enemy has died meanwhile.
    ui_.T(s, {{"d", time.hitAt}, {"comp", TweenCall([this, k] {
                if (const auto damage = rules::friendHitDamage(_friendDataArray[k], _evoLvRate)) setDamageTxt(*damage);
              })}});
    ui_.T(s, {{"d", time.moveBackAt}, {"comp", TweenCall([this, weak, dx, dy, time] {
                if (auto back = weak.lock())
                  ui_.T(back, {{"x", dx},
                               {"y", dy},
                               {"be", Value::record({{"y", dy - 250}})},
                               {"t", time.moveBack},
                               {"tr", easeOutInQuad}});
              })}});
  };
  ui_.T(slot, {{"d", time.startDelay},
               {"t", time.stepLength},
               {"st", TweenCall(start)},
               {"comp", TweenCall([this, weak, k, probe, r, time] {
                  if (auto s = weak.lock())
                    ui_.T(s, {{"d", time.restDelay}, {"comp", TweenCall([this, k, probe, r] { animeFriend(k, probe, r); })}});
                })}});
}

// Gives each slot the character that fits the evolution level. The first slot without an index
// ends the loop, and the slots after it keep the frame they had.
void Battle::setPartyCharaFrame() {
  const double evoLv = rules::loadEvoLv(save_);
  for (std::size_t k = 0; k < _friendPosMcs.size(); ++k) {
    const auto index = rules::partyCharaIndex(evoLv, static_cast<int>(k), ZukanData::_allArray.size());
    if (!index) return;
    if (auto chara = as<Clip>(_friendPosMcs[k]->getChildAt(0))) chara->gotoAndStop(ZukanData::_allArray[*index]->frame);
  }
}

// More than a getter: it also refreshes `_evoLvRate`, which the companions' hits use. When the
// rules give no rate, the old one stays.
double Battle::getFriendsPow() {
  const double friendsPow = rules::hiredFriendsPow(_friendDataArray);
  const rules::PartyPower power = rules::getFriendsPow(friendsPow, links.field->getGachaFriendsPow(friendsPow),
                                                       rules::loadEvoLv(save_));
  if (power.evoLvRate) _evoLvRate = *power.evoLvRate;
  return power.total;
}

double Battle::getTotalFriendPow() { return rules::getTotalFriendPow(getFriendsPow()); }

}  // namespace pikorin
