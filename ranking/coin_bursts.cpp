// Coins paid with a show: the rising text and the clips flying to the counter, and the fountain
// of coins or item clips that reward dialogs play.
#include <cmath>
#include <vector>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

constexpr double kBurstStep = 0.08;    // seconds between two clips of a burst
constexpr double kBurstDrop = 50;      // the burst starts this far below the screen's middle
constexpr double kBurstSpread = 300;   // clips land within this either side of the middle
constexpr double kArcExtra = 400;      // the arc's top rises up to this much above ty

}  // namespace

void Ranking::addCoinAnime(double rewardCoin, const std::string& prebStr, int coinCount) {
  const double stored = save_.loadLocal("coin").toNumber();
  const double before = std::isnan(stored) ? 0 : stored;
  battle_.saveCoin(rewardCoin);
  const std::string text = "<font size='40' color='#FFFFFF'>" + prebStr + "<font color='#FFFF00'>+" +
                           addComma(rewardCoin, !_isEnglish, _isEnglish) + (_isEnglish ? "coin" : "コイン") +
                           "</font></font>";
  ui_.delayedCall(0.1, [this, text] { ui_.animeTxtY(text, Toolkit::W2, Toolkit::H2 - 100, 0xFF0000, 4, -380, false); });
  // Each arriving clip shows a larger share of the gain; the last one the whole of it.
  for (int i = 0; i < coinCount; ++i) battle_.addCoinMc(i, before + rewardCoin / (coinCount - i));
}

std::function<void()> Ranking::animeCoinFerver(int len, ClipMaker getMc, double t, double ty, double s,
                                               const std::string& rensaSE) {
  auto clips = std::make_shared<std::vector<std::shared_ptr<Clip>>>();
  const double startY = Toolkit::H2 + kBurstDrop;
  for (int i = 0; i < len; ++i) {
    auto clip = getMc ? getMc() : battle_.getCoinCache();
    if (!clip) continue;
    ui_.RT(clip);  // a pool coin still flying elsewhere is taken over
    ui_.AD(ui_.rootMc, clip, Toolkit::W2, startY, s);
    clip->visible = false;
    clips->push_back(clip);
    std::weak_ptr<Clip> weak = clip;
    ui_.TR(clip, {{"d", i * kBurstStep},
                  {"t", t},
                  {"tr", easeOutInQuad},
                  {"x", Toolkit::W2 + battle_.Rad3(-kBurstSpread, kBurstSpread)},
                  {"y", startY},
                  {"be", Value::record({{"y", startY - ty - battle_.Rad3(0, kArcExtra)}})},
                  {"st", TweenCall([this, weak, rensaSE] {
                     if (auto c = weak.lock()) c->visible = true;
                     if (rensaSE.empty())
                       sound_.sndSE_coin();
                     else
                       sound_.SndSE(rensaSE);
                   })}});
  }
  return [this, clips] {
    for (const auto& clip : *clips) {
      ui_.RT(clip);
      ui_.RM(clip);
    }
    clips->clear();
  };
}

void Ranking::animeMcFerver(int len, ClipMaker getMc, double t, double ty, double s) {
  animeCoinFerver(len, std::move(getMc), t, ty, s);
}

}  // namespace pikorin
