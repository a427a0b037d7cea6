// The gacha characters on the battle field: their clips, the attack passes they fly through the
// enemy, their share of the party power and the rates behind it.
#include "economy/gacha_field.h"

#include "battle/battle.h"
#include "battle/round_up.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "economy/economy.h"

namespace pikorin {

namespace {

// The characters' size on the field, times the battle scale.
constexpr double kFieldScale = 0.45;

}  // namespace

int Economy::copies(const GachaCharaRecord& o) const { return save_.loadNumLocal(o.key); }

void Economy::initGachaKyara() {
  for (std::size_t i = 0; i < _rareAllArray.size(); ++i) {
    const auto& o = _rareAllArray[i];
    if (_isE) o->name = o->en;
    _rareArray.push_back(FieldChara{.o = o, .i = static_cast<int>(i), .pos = rules::kFieldCharaPoints.at(i), .m = nullptr});
  }
  _rareArray_length = _rareArray.size();
  // The list is complete before the clips' calls refer to its entries.
  for (FieldChara& c : _rareArray) addGachaKyara(c);
  updateGachaKyara();
}

void Economy::addGachaKyara(FieldChara& c) {
  auto clip = collection_.getMC_chara_body();
  clip->gotoAndStop(c.o->frame);
  ui_.AD(battle_._p, clip, c.pos.start.x, c.pos.start.y);
  clip->scaleX = clip->scaleY = kFieldScale * battle_._scale;
  ui_.BtnOff(clip);
  ui_.HD(clip);
  ui_.InitMat(clip);
  ui_.cache(clip);
  clip->visible = c.o->nowAtk > 0;
  c.m = clip;
  const int k = c.i;
  ui_.T(clip, {{"d", rules::fieldStartDelay(k, 1)}, {"comp", TweenCall([this, k] { setGacyaKyara(_rareArray[k]); })}});
}

void Economy::setGacyaKyara(FieldChara& c, int dCount) {
  const double rate = c.animeRate;
  // Back to a slower pace (a speed-up ended): the characters take their turns again.
  if (c.prebRate < rate) dCount = c.i;
  c.prebRate = rate;
  const rules::FieldPassTiming time = rules::fieldPassTiming(c.i, rate);
  const int k = c.i;
  // A restart replaces the cycle under way, a pending first start included.
  ui_.RT(c.m);
  ui_.T(c.m, {{"d", rules::fieldStartDelay(dCount, rate)},
              {"t", time.dive},
              {"x", c.pos.start.x},
              {"y", c.pos.start.y},
              {"be", Value::record({{"x", 0}, {"y", 0}})},
              {"tr", easeInOutExpo},
              {"st", TweenCall([this, k, time] { startPass(_rareArray[k], time); })},
              {"comp", TweenCall([this, k, time] { endPass(_rareArray[k], time); })}});
}

// A hidden character or one diving while the continue offer is up deals nothing on this pass.
void Economy::startPass(FieldChara& c, const rules::FieldPassTiming& time) {
  if (!c.m->visible || battle_._isContinue) return;
  ui_.HD(c.m);
  const int k = c.i;
  ui_.T(c.m, {{"d", time.dive / 2}, {"comp", TweenCall([this, k] {
                const FieldChara& hit = _rareArray[k];
                battle_.setDamageTxt(rules::roundUp(hit.o->nowAtk * battle_._evoLvRate), Toolkit::W2 + hit.m->x,
                                     Toolkit::H2 + hit.m->y);
              })}});
}

// A character not owned ends its cycle after the pass; the others wait, fly back and go again.
void Economy::endPass(FieldChara& c, const rules::FieldPassTiming& time) {
  if (!c.m->visible) return;
  if (!battle_._isContinue) ui_.HD(c.m);
  const int k = c.i;
  ui_.T(c.m, {{"d", time.wait},
              {"t", time.back},
              {"x", c.pos.end.x},
              {"y", c.pos.end.y},
              {"tr", easeInBack},
              {"comp", TweenCall([this, k] { setGacyaKyara(_rareArray[k]); })}});
}

void Economy::updateGachaKyara() {
  int k = 0;
  for (FieldChara& c : _rareArray) {
    const int n = copies(*c.o);
    if (n == 0) continue;
    c.m->visible = true;
    setGacyaKyara(c, k++);
    setGachaKyaraFrame(c.m, n);
  }
  battle_.getFriendsPow();
}

double Economy::getGachaFriendsPow(double friendsPow) {
  double sum = 0;
  for (const auto& o : _rareAllArray) sum += getGachaKyaraAtk(*o, friendsPow);
  return sum;
}

void Economy::updateGachaKyaraSpeed(double speedRate) {
  for (std::size_t k = 0; k < _rareArray_length; ++k) {
    _rareArray[k].animeRate = speedRate;
    setGacyaKyara(_rareArray[k]);
  }
}

void Economy::updateGachaKyaraSize(double scale) {
  for (const FieldChara& c : _rareArray) c.m->scaleX = c.m->scaleY = kFieldScale * scale;
}

double Economy::getGachaKyaraAtk(GachaCharaRecord& o, double base) {
  o.nowAtk = gachaCharaAttack(o.baseRate, copies(o), base);
  return o.nowAtk;
}

double Economy::getSinkaRate(const GachaCharaRecord& o, int n, int count, double rate) const {
  const ShinkaRow& golden = _shinkaArray[1];
  const ShinkaRow row{count != 0 ? count : golden.count, rate != 0 ? rate : golden.rate, 0, 0};
  return evolutionRowRate(o.baseRate, row, n != 0 ? n : copies(o));
}

double Economy::getSinka2Rate(const GachaCharaRecord& o, int n) const {
  return getSinkaRate(o, n, _shinkaArray[2].count, _shinkaArray[2].rate);
}

double Economy::getSinka3Rate(const GachaCharaRecord& o, int n) const {
  return getSinkaRate(o, n, _shinkaArray[3].count, _shinkaArray[3].rate);
}

double Economy::getSinka4Rate(const GachaCharaRecord& o, int n) const {
  return getSinkaRate(o, n, _shinkaArray[4].count, _shinkaArray[4].rate);
}

double Economy::getTotalSinkaRate(const GachaCharaRecord& o, int n) const {
  return getSinkaRate(o, n) + getSinka2Rate(o, n) + getSinka3Rate(o, n) + getSinka4Rate(o, n);
}

double Economy::getKyoukaRate(const GachaCharaRecord& o, int n) const {
  return strengtheningRate(o.baseRate, n != 0 ? n : copies(o));
}

}  // namespace pikorin
