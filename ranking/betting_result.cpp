// The result of a bet: the final ranking of the bet's day asked for, the bet settled and a hit
// paid, the cheater refund, and the rescue offer after a lost gem bet of 5 or more.
#include "battle/battle.h"
#include "core/net/device.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/date_format.h"
#include "core/text/number_format.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "ranking/bet_dialog_fit.h"
#include "ranking/ranker_line.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

// A lost gem bet of this many gems or more gets the rescue offer.
constexpr int kRescueStake = 5;
constexpr int kHitBurstCoins = 24;

std::string num(double n) { return numberToText(n); }

}  // namespace

// Starts the settling of a stored bet. The day key and ranker id are copied before the request,
// sent with it, and compared with the save when the answer arrives. A failed request leaves the
// bet stored, so it can be asked about again.
void Ranking::loadYosouResult() {
  if (resultPending_) return;  // one question at a time: the answer settles the bet once
  const std::string dayKey = save_.loadLocal("betDateLog").toText();
  const std::string uid = save_.loadLocal("betUid").toText();
  // This exit comes before resultPending_ is set and the loader shown, so it has neither to undo.
  if (uid.empty()) return refundUncheckableBet();
  resultPending_ = true;
  ui_.dialogs.showLoader();
  postCasino(
      "api/casino/load_yosou_result.php", std::make_shared<Record>(Record{{"yosouStr", dayKey}, {"bet_uid", uid}}),
      [this, dayKey, uid](const std::string& reply) {
        // Released before the answer is judged, so the early exits of the settling, such as a
        // ranking not fixed yet, leave the way open for the next question.
        resultPending_ = false;
        ui_.dialogs.endLoader();
        // An answer about a bet that has since been settled or replaced settles nothing.
        const bool sameBet = (save_.loadLocal("betGem").truthy() || save_.loadLocal("betCoin").truthy()) &&
                             save_.loadLocal("betDateLog").toText() == dayKey &&
                             save_.loadLocal("betUid").toText() == uid;
        if (sameBet) settleResult(reply);
      },
      [this] {
        resultPending_ = false;
        casinoFailed();
      });
}

// Sorts the answer into three cases. "CHEAT" refunds a gem stake and clears the bet, a blank
// answer keeps the bet untouched for a later try, and anything else is taken as ranking lines in
// which the ranker's place is looked up.
void Ranking::settleResult(const std::string& reply) {
  if (trim(reply) == "CHEAT") {
    // A coin bet has no "betGem" and took nothing from the player, so its refund is 0 and only the
    // bet itself is cleared.
    const int refund = save_.loadLocal("betGem").truthy() ? save_.loadNumLocal("betGem") : 0;
    showDialogYosouTeat(refund);
    if (refund > 0) {
      // Only "gem" grows. Adding to "gem2" as well would turn the returned stake into gems won by
      // betting, which cannot be staked again.
      save_.addLocal("gem", refund);
      gems_.updateGemTxt();
    }
    // Its flush also writes the refund added above, so the returned gems and the cleared bet reach
    // the save together.
    return removeCasinoData();
  }
  // The day's ranking is fixed some time after midnight: until then the bet waits.
  if (RemBlank(reply).empty()) {
    ui_.dialogs.showDialog1(_isEnglish ? "The result is not fixed yet.\nPlease check again after 01:00 (Japan time)."
                                       : "結果はまだ確定していません。\n日本時間1時以降にもう一度ご確認ください。");
    return;
  }
  showYosouResult(placeInEveryLine(splitReplyLines(reply), save_.loadLocal("betUid").toText()));
}

// A bet restored from a backup that did not carry the ranker's id cannot be asked about: its
// stake goes back as for a cheater.
void Ranking::refundUncheckableBet() {
  const int refund = save_.loadLocal("betGem").truthy() ? save_.loadNumLocal("betGem") : 0;
  const std::string first =
      _isEnglish ? "The bet could not be checked after the restore." : "復元されたため予想を確認できませんでした。";
  const std::string more = _isEnglish ? "\nWe refunded you gem x" + std::to_string(refund) + "."
                                      : "\n賭けていたタボー石" + std::to_string(refund) + "個をお返ししました。";
  if (refund > 0) {
    save_.addLocal("gem", refund);
    gems_.updateGemTxt();
  }
  // Clears and flushes before the dialog appears. The refund was read into a local beforehand,
  // since "betGem" is emptied here.
  removeCasinoData();
  ui_.dialogs.showDialog1(refund > 0 ? first + more : first);
}

// Only tells the player; settleResult adds the gems. A refund of 0 drops the sentence about
// returned gems, as after a coin bet.
void Ranking::showDialogYosouTeat(int refund) {
  const std::string r = std::to_string(refund);
  std::string msg;
  if (refund > 0)
    msg = _isEnglish ? "Your expected user is cheat player..\nWe refunded you gem x" + r + "."
                     : "予想していたユーザーがチートプレイヤーでした。。\n賭けていたタボー石" + r + "個をお返ししました。";
  else
    msg = _isEnglish ? "Your expected user is cheat player.." : "予想していたユーザーがチートプレイヤーでした。。";
  ui_.dialogs.showDialog1(msg);
  device_.analiticsEvent("Yosou.Cheat", device_.getAnalitcsUID());
}

// Settles the bet against the final place, where 0 means not in the ranking. The order matters:
// the bet and the old balances are read first, a hit is paid, the text is built from old and new
// figures, the dialog is shown, and then the bet is cleared.
void Ranking::showYosouResult(int result_rank) {
  const std::string date = save_.loadLocal("betDate").toText();
  const std::string name = save_.loadLocal("betName").toText();
  const int rank = save_.loadNumLocal("betRank");
  const bool isGem = save_.loadLocal("betGem").truthy();
  // For a coin bet this is the -1 marker, which also keeps such a bet below the rescue threshold.
  const int stake = isGem ? save_.loadNumLocal("betGem") : save_.loadNumLocal("betCoin");
  const double rate = save_.loadLocal("betRate").toNumber();
  // Taken before the payment, so the text can show both sides of it. The stake is already gone at
  // this point: 30 gems with 5 staked at rate 3 read 25→40 here.
  const int start_gem = save_.loadNumLocal("gem");
  const double start_coin = save_.loadLocal("coin").toNumber();
  // The full stake times the rate, with no stake to subtract because it was taken when the bet was
  // placed. After a miss the same figure becomes the prize of the rescue offer.
  const double gem_reward = roundHalfUp(stake * rate);
  double coin_reward = roundHalfUp(start_coin * (rate - 1));
  // A ranker missing from the ranking (place 0) never matches, whatever the stored rank reads as.
  const bool hit = result_rank >= 1 && result_rank == rank;
  if (hit && isGem) {
    save_.addLocal("gem", gem_reward);
    // Raising "gem2" by the same amount as "gem" records the prize as won by betting, so it does
    // not add to the gems that can be staked.
    save_.addLocal("gem2", gem_reward);
    gems_.updateGemTxt();
  } else if (hit) {
    // The rate serves as a number of hours: a hit at rate 3 pays three hours of coins, whatever
    // the player's current balance is.
    coin_reward = roundHalfUp(battle_.getHourCoin(rate));
    save_.addLocal("coin", coin_reward);
    battle_.updateCoinTxt();
    device_.analiticsEvent("Yosou.CoinComp1022", "coin_reward=" + num(coin_reward) + "/" + device_.getAnalitcsUID());
  }
  if (hit) {
    save_.flushLocal();
    sound_.SndSE("SE_cheer");
    sound_.SndSE("SE_clear");
  }

  const std::string r = std::to_string(rank);
  // Read again after the payment; together with start_gem it gives the before and after of the
  // text.
  const std::string gemNow = num(save_.loadNumLocal("gem"));
  const std::string pre = std::to_string(gems_.getGemPre());
  const auto coins = [this](double n) { return addComma(Value(n), true, _isEnglish); };
  const std::string coinNow = coins(save_.loadLocal("coin").toNumber());
  std::string msg;
  if (hit && isGem && _isEnglish)
    msg = "<font size='35'>Congratulations!</font><font size='10'>\n\n</font>You hit the mark " + date +
          "'s event ranking.\n<font color='#FFFF00'  size='30'>" + name + " Rank " + r +
          "</font>\n\nYou betted gem \n<font color='#FFFF00'>" + std::to_string(stake) + " x " + num(rate) + " = " +
          num(gem_reward) + "</font> gem(s) GET!\n\nResult gem " + std::to_string(start_gem) + "→" + gemNow +
          "<font size='18'>\n(Among them, pre-expect-gem " + pre +
          ")\nIf shopping, reward gem consume earlier than pre-expect-gem.</font>";
  else if (hit && isGem)
    msg = "<font size='40'>おめでとうございます！</font><font size='10'>\n\n</font>見事" + date +
          "日の\nイベントランキングで\n<font color='#FFFF00' size='30'>" + name + " " + r +
          "位</font>\nを的中させました！\n\n賭けたタボー石\n<font color='#FFFF00'>" + std::to_string(stake) + "個 x 倍率" +
          num(rate) + "倍 = " + num(gem_reward) + "</font>タボー石GET!\n\nタボー石 " + std::to_string(start_gem) + "→" +
          gemNow + "個<font size='18'>\n(そのうち予想前タボー石 " + pre +
          "個)\n※ご安心のため、お買い物では予想後のタボー石から消費されます。</font>";
  else if (hit && _isEnglish)
    msg = "\n<font size='38'>Congratulations!</font><font size='10'>\n\n</font>You hit the mark " + date +
          "'s event ranking.\n<font color='#FFFF00'  size='30'>" + name + " Rank " + r + "(Rate 1hour x" + num(rate) +
          ")</font>\n\n<font color='#FFFF00'>" + coins(coin_reward) + "</font></font>\ncoin GET!\n\n\n" +
          coins(start_coin) + "\n↓\n<font color='#FFFF00'>" + coinNow + "</font>coin";
  else if (hit)
    msg = "\n<font size='45'>おめでとうございます！</font><font size='10'>\n\n</font>見事" + date +
          "日のイベントランキングで\n<font color='#FFFF00' size='30'>" + name + " " + r + "位（1時間分x" + num(rate) +
          "倍）</font>\nを的中させました！\n<font color='#FFFF00'>" + coins(coin_reward) + "</font></font>\nコインGET!\n\n\n" +
          coins(start_coin) + "\n↓\n<font color='#FFFF00'>" + coinNow + "</font>コイン";
  else if (_isEnglish)
    msg = "Expectation is out..\n\nYou expected 20" + date + "'s event ranking, " + name + " is Rank " + r +
          "\n but result is Rank " + (result_rank == 0 ? std::string("out of rank") : std::to_string(result_rank)) +
          "..";
  else
    msg = "予想がはずれてしまいました。。\n\n20" + date + "日のイベントランキング\n<font color='#FFFF00'>" + name + " " + r +
          "位</font>\nで予想していましたが、\n結果は" +
          (result_rank == 0 ? std::string("ランク外") : std::to_string(result_rank) + "位") + "でした。。";

  const auto flush = [this] { save_.flushLocal(); };
  const auto retry = [this] {
    onYosou();
    save_.flushLocal();
  };
  // A missed gem bet of 5 gems leads to the offer, one of 4 to the ordinary retry dialog. Hits and
  // coin bets take the second branch too.
  if (isGem && !hit && stake >= kRescueStake) {
    // The lost prize is captured by value, because the stored stake and rate are cleared right
    // after this dialog is set up.
    const auto rescue = [this, gem_reward] {
      save_.flushLocal();
      showYosouKyuusai(static_cast<int>(gem_reward));
    };
    // The offer is passed as both callbacks, so the dialog leads to it by either.
    fitDialogToText(ui_.dialogs.showDialog1(
        msg, rescue, rescue, 1, true,
        std::string(_isEnglish ? "<font size='24'>Miracle!</font>" : "<font size='24'>ワンチャン！</font>")));
  } else {
    const std::string retryName = _isEnglish ? "Retry" : (hit && !isGem ? "再挑戦" : "再挑戦!");
    fitDialogToText(ui_.dialogs.showDialog2(msg, retry, flush, true, retryName, std::string(_isEnglish ? "Back" : "もどる")));
    if (hit && !isGem) animeCoinFerver(kHitBurstCoins);
  }
  // The values used below are locals, so the tracking and the log still work with the bet gone
  // from the save.
  removeCasinoData();
  device_.analiticsEvent(hit ? "Yosou.Result.OK.v2" : "Yosou.Result.NG.v2",
                         device_.getAnalitcsUID() + "/" + getSimpleDate(clock_.deviceMs(), true) + "/gem=" +
                             std::to_string(stake) + "/rate=" + num(rate) + "/name=" + name + "/rank=" + r);
  // Only hits are logged as results; the gem column then holds the prize and not the stake.
  if (hit) saveYosouLog(false, gem_reward, name, rate, coin_reward);
}

// Offers the missed prize for gems that were not won by betting. gem_pre_need0 carries the price
// when the offer comes back from the error dialog; 0 means a first showing, where the price is
// worked out here.
void Ranking::showYosouKyuusai(int gem_reward, int gem_pre_need0) {
  device_.analiticsEvent("Yosou.YosouKyuusai", device_.getAnalitcsUID());
  // The test asks whether a state is already kept, not whether it is true. A second showing before
  // endRescue would otherwise record the hidden state and leave the battle screen hidden.
  if (!battleShownBeforeRescue_) battleShownBeforeRescue_ = battle_._p->visible;
  battle_._p->visible = false;
  // The price is half the prize, rounded: a stake of 5 at rate 3 missed 15 gems, half is 7.5, and
  // the offer costs 8.
  const int need = gem_pre_need0 != 0 ? gem_pre_need0 : static_cast<int>(roundHalfUp(gem_reward / 2.0));
  const int reward = gem_reward;
  const std::string n = std::to_string(need), rw = std::to_string(reward);
  const std::string pre = std::to_string(gems_.getGemPre()), gem = num(save_.loadNumLocal("gem"));
  const std::string text =
      _isEnglish ? "Now only, you can get\n<font color='#FFFF00'>" + rw +
                       "</font> reward gem(s). \nIf you consume <font color='#00FFFF'>" + n +
                       "</font> pre-expect-gem(s)\n<font size='20'>\nNow pre-expect-gem " + pre + "(All gem " + gem +
                       ")</font>"
                 : "今なら予想前タボー石<font color='#00FFFF'>" + n + "</font>個で、\nはずれてしまった\n予想後のタボー石<font color='#FFFF00'>" +
                       rw + "</font>個\nをゲットできます!<font size='2'>\n\n</font><font color='#FFFF00' "
                            "size='24'>※あとからはできません</font><font size='20'>\n現在の予想前タボー石 " +
                       pre + "個(全タボー石" + gem + "個)</font>";
  const auto cancel = [this] {
    device_.analiticsEvent("Yosou.YosouKyuusai.GiveUP", device_.getAnalitcsUID());
    endRescue();
  };
  // Takes the offer. The battle screen is given back first, whichever dialog follows, and the gems
  // are counted again at the moment of the click. Having exactly the price is enough.
  const auto get = [this, need, reward] {
    endRescue();
    if (gems_.getGemPre() < need) return showYosouKyuusaiError(reward, need);
    const int gem_start1 = save_.loadNumLocal("gem");
    save_.addLocal("gem", -need);  // from the gems not won by betting: "gem2" stays
    // The middle step of the text. Starting from 25 gems with a price of 8 and a prize of 15, the
    // three figures read 25→17→32.
    const int gem_start2 = save_.loadNumLocal("gem");
    save_.addLocal("gem", reward);
    // The prize counts as won by betting, just as for a real hit, so buying it lowers the gems
    // that can be staked by the full price.
    save_.addLocal("gem2", reward);
    // One flush after the price and the prize, so the save does not get the payment alone.
    save_.flushLocal();
    gems_.updateGemTxt();
    showYosouKyuusaiComp(reward, gem_start1, gem_start2);
  };
  // endRescue is also handed over as the dialog's last callback. Running it again after cancel or
  // get changes nothing, because the kept state is gone by then.
  auto box = ui_.dialogs.showDialog3("<font size='28'>" + text + "</font>", _isEnglish ? "Cancel" : "あきらめる",
                                     _isEnglish ? "GET!" : "ゲットする", "", cancel, get, 0.2, {},
                                     [this] { endRescue(); });
  // The offer has two answers; the third button stays out of sight.
  if (auto body = box->child<Clip>("Body"))
    if (auto third = body->getChildByName("Btn3")) third->visible = false;
  fitDialogToText(box);
}

// Leaving the offer gives the battle screen back as it was when the offer hid it.
void Ranking::endRescue() {
  // The exchange empties the kept state while restoring it, so the next offer records the screen
  // afresh.
  if (battleShownBeforeRescue_) battle_._p->visible = *std::exchange(battleShownBeforeRescue_, std::nullopt);
}

// Shows the purchase in three figures: the balance before, after the price, and now. The last is
// read from the save, so the prize must have been added before this is called.
void Ranking::showYosouKyuusaiComp(int gem_reward, int gem_start1, int gem_start2) {
  const std::string rw = std::to_string(gem_reward), s1 = std::to_string(gem_start1), s2 = std::to_string(gem_start2);
  const std::string now = num(save_.loadNumLocal("gem")), pre = std::to_string(gems_.getGemPre());
  const std::string msg =
      _isEnglish ? "You get x <font color='#FFFF00'>" + rw + "</font>reward gem(s)!\n\nResult gem " + s1 + "→" + s2 +
                       "→<font color='#FFFF00'>" + now + "</font><font size='18'>\n(Among them, pre-expect-gem " + pre +
                       ")\nIf shopping, reward gem consume earlier than pre-expect-gem."
                 : "<font size='34'>タボー石を<font color='#FFFF00'>" + rw + "</font>個ゲットしました！\n</font><font "
                       "size='24'>タボー石 " + s1 + "→" + s2 + "→<font color='#FFFF00'>" + now +
                       "</font>個</font><font size='18'>\n(そのうち予想前タボー石 " + pre +
                       "個)\n※ご安心のため、お買い物では予想後のタボー石から消費されます。</font>";
  auto box = ui_.dialogs.showDialog2(
      msg,
      [this] {
        device_.analiticsEvent("Yosou.YosouKyuusaiComp.Retry", device_.getAnalitcsUID());
        showRanking(nullptr, false, 0, "", true);
      },
      [this] { showRanking(); }, true, std::string(_isEnglish ? "Select bet" : "予想する"),
      std::string(_isEnglish ? "Back" : "もどる"));
  fitDialogToText(box);
}

// Reached when the stakeable gems fall short of the price; nothing has been taken. Both callbacks
// reopen the offer with the same prize and price, so a failed try does not lose the chance.
void Ranking::showYosouKyuusaiError(int gem_reward, int gem_pre_need) {
  device_.analiticsEvent("Yosou.showYosouKyuusaiError", device_.getAnalitcsUID());
  const std::string n = std::to_string(gem_pre_need), pre = std::to_string(gems_.getGemPre());
  const std::string msg = _isEnglish ? "Pre-expect-gem is not enough.\n\nNeeds pre-expect-gem x<font color='#FFFF00'>" +
                                           n + "</font>\nNow pre-expect-gem x<font color='#00FFFF'>" + pre + "</font>"
                                     : "予想前タボー石が足りません\n\n必要な予想前タボー石 <font color='#FFFF00'>" + n +
                                           "</font>個\n現在の予想前タボー石 <font color='#00FFFF'>" + pre + "</font>個";
  const auto back = [this, gem_reward, gem_pre_need] {
    device_.analiticsEvent("Yosou.YosouKyuusaiError.Back", device_.getAnalitcsUID());
    showYosouKyuusai(gem_reward, gem_pre_need);
  };
  ui_.dialogs.showDialog1(msg, back, back, 1, true, std::string(_isEnglish ? "Back" : "もどる"));
}

}  // namespace pikorin
