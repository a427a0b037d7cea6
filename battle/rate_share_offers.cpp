// Two offers made at chosen moments of the battle: rating the app after some stage clears, and
// coins for a share after a lost boss. The share reward waits in the save until a share has
// really gone out, and is paid then or at the next start.
#include <cmath>
#include <string>

#include "battle/battle.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

// The clears that ask for a rating: 31, 71, and one past every hundred.
bool isRateStage(int stage) { return stage == 31 || stage == 71 || (stage > 100 && stage % 100 == 1); }

constexpr int kFirstRateStage = 10;
constexpr int kFirstShareStage = 20;
constexpr double kShareRewardEnemies = 7;  // the reward, in the current enemy's gold

}  // namespace

void Battle::showRateDialog() {
  if (_stageNo < kFirstRateStage || !isRateStage(_stageNo)) return;
  if (save_.loadLocal("showRateDialog").truthy() || save_.loadLocal("isBossRetire").truthy()) return;
  ui_.dialogs.showDialog2(_isEnglish ? "Would you rate\nthis app 5 stars?" : "もしよければ、★5の評価を\nお願いします！",
                          [this] {
                            save_.addLocal("showRateDialog");
                            device_.getURLRate(server_._DOMAIN, _isEnglish);
                          });
}

void Battle::showTweetBonusDialog() {
  if (_stageNo < kFirstShareStage || !save_.loadLocal("isBossRetire").truthy()) return;
  if (!links.sharing->isHourShareOK("")) return;
  const double reward = std::ceil(getNowEnemyGold() * kShareRewardEnemies);
  save_.saveLocal("notYetRewardCoin", reward);
  const std::string r = addComma(reward, !_isEnglish, _isEnglish);
  ui_.dialogs.showDialog2(
      _isEnglish ? "If you share now,\nyou get\n<font color='#FFFF00'>" + r +
                       "</font>coin!\n<font size='22'>It is not possible to later.</font>"
                 : "今ツイートすると\n<font color='#FFFF00'>" + r + "</font>コイン!\n<font size='22'>※あとからはできません</font>",
      [this] { links.sharing->showShareConfirmHour([this] { checkShareReward(); }); });
}

void Battle::checkShareReward() {
  const double reward = save_.loadLocal("notYetRewardCoin").toNumber();
  if (!save_.loadLocal("isExistShareReward").truthy() || std::isnan(reward) || reward == 0) return;
  updateCoinTxt(saveCoin(reward));
  ui_.animeTxtY(std::string("<font size='42' color='#FFFF00'><font size='26' color='#FFFFFF'>") +
                    (_isEnglish ? "Share reward\n" : "ツイート報酬\n") + "</font>+" + numberToText(reward) +
                    (_isEnglish ? "coin" : "コイン") + "GET!</font>",
                Toolkit::W2, 530, 0xFF0000, 4, -400, false, 2);
  sound_.SndSE("SE_coin2");
  sound_.SndSE("SE_cheer");
  save_.saveLocal("isExistShareReward", false);
  save_.saveLocal("notYetRewardCoin", 0);
}

}  // namespace pikorin
