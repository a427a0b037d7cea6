// Placing a bet: the stake of a gem bet, the final confirmation, the bet stored with its stake
// and bonus, the bet cleared after its result, and the server's bet log.
#include <cmath>

#include "battle/battle.h"
#include "core/log.h"
#include "core/net/device.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/date_format.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "ranking/bet_dialog_fit.h"
#include "ranking/betting_items.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

constexpr int kStakeDialogFrame = 6;
// Three characters keep the typed stake at 999 or below, the same ceiling that the text of the
// last refusal names.
constexpr int kStakeChars = 3;
constexpr double kLogY = 100;
constexpr int kBetBurstCoins = 54;

std::string num(double n) { return numberToText(n); }

}  // namespace

// Asks for the stake of a gem bet and stores nothing itself. An accepted stake goes on to
// showLastConfirm, a refused one comes back here through showStakeRefusal, and cancel returns to
// showSelectRank. gem0 is the stake to show again on a return; 0 stands for no earlier stake and
// makes the field start from presetStake.
void Ranking::showSelectGem(const std::string& name, int rank, double rate, int gem0,
                            const std::shared_ptr<RankerItem>& o0) {
  // Two balances are in play: valid_gem limits the stake, while the whole "gem" balance is only
  // shown and logged. With 30 gems of which 10 count as valid, a stake of 20 is refused.
  const int valid_gem = gems_.getGemPre();
  const std::string gem = num(save_.loadNumLocal("gem"));
  const std::string r = std::to_string(rank);
  const std::string msg =
      _isEnglish
          ? "You expected today' event ranking\n<font color='#FFFF00'>" + name + " Rank " + r + "（Rate " + num(rate) +
                "）</font>\n\nPlease bet gem.<font color='#FFFF00' size='24'>\n\n<b>If you bet, you can get betted gem(s) "
                "x 1 hour coin (extra)</b>\n<font color='#00FFFF'>If you bet 5 or more gems, You can buy "
                "win.</font></font><font size='17'>\n\nYou can bet pre-expect-gem only.(You can't bet expect's reward "
                "gem)\n\nSometimes, cheat user delete from ranking..</font>\n<font size='28'>pre-expect-gem x" +
                std::to_string(valid_gem) + "</font>\n<font size='17'>(all gem x" + gem + ")</font>"
          : "本日のイベントランキングで\n<font color='#FFFF00'>" + name + " " + r + "位（" + num(rate) +
                "倍）</font>\nを予想しました。\n賭けるタボー石を指定してください<font color='#FFFF00' "
                "size='24'>\n\n<b>賭けると同時に、賭けたタボー石x1時間分のコインプレゼント★</b>\n<font "
                "color='#00FFFF'>5個以上賭けると、はずれても勝ちを安めに購入できます。</font></font><font "
                "size='17'>\n\n※予想前タボー石（購入したタボー石）のみ賭けられます（予想で増やした後のタボー石は賭けられません）"
                "\n※チートユーザーが削除された場合、受け取りタイミングによって順位が変動する可能性も予想する必要があります。"
                "\n\n<font size='28'>現在の予想前タボー石 " +
                std::to_string(valid_gem) + "個</font>\n<font size='17'>(全タボー石 " + gem + "個)</font>";
  // The OK handler has to read the dialog's input field, yet it must be built before
  // showDialogInput returns the dialog. This shared holder bridges the gap: the handler keeps the
  // holder, and the holder is filled by the assignment further down.
  auto box = std::make_shared<Dialogs::DialogBox>();
  // Builds the callback that a refusal runs to come back with the typed stake still in the field.
  // Everything is captured by value because the callback runs after this method has returned. A
  // refused stake of 0 comes back as the preset, since 0 means no earlier stake.
  const auto reopen = [this, name, rank, rate, o0](int stake) {
    return [this, name, rank, rate, o0, stake] { showSelectGem(name, rank, rate, stake, o0); };
  };
  const auto okF = [this, box, valid_gem, name, rank, rate, o0, reopen] {
    const int stake = readStake(Dialogs::inputTextOf(*box));
    const std::string s = std::to_string(stake);
    // The checks run from the most basic to the most specific, and the first that fails picks the
    // message. Zero and negative numbers stop here, which matters because -1 further on marks a
    // coin bet.
    if (stake < 1)
      return showStakeRefusal(_isEnglish ? "Please input correct value." : "正しい値を入力してください", "OK", true,
                              reopen(stake));
    // A stake equal to valid_gem passes. The limit is the figure read when the dialog was opened,
    // so it matches the one printed in the text.
    if (stake > valid_gem)
      return showStakeRefusal(
          _isEnglish ? "Gem is not enough\nNeeds pre-expect-gem x<font color='#FFFF00'>" + s +
                           "</font>\nNow pre-expect-gem x<font color='#00FFFF'>" + std::to_string(valid_gem) + "</font>"
                     : "予想前タボー石の個数が足りません。\n必要個数：<font color='#FFFF00'>" + s +
                           "</font>個\n現在の予想前タボー石：<font color='#00FFFF'>" + std::to_string(valid_gem) +
                           "</font>個",
          _isEnglish ? "Back" : "戻る", false, reopen(stake));
    // This comes after the balance check, so a stake above both limits is refused for missing
    // gems, not for the maximum.
    if (stake > kMaxStake)
      return showStakeRefusal(_isEnglish ? "Sorry, bet max is 999 gems." : "賭けられるMAXは、最大999個です。", "OK",
                              true, reopen(stake));
    showLastConfirm(name, rank, rate, stake, o0);
  };
  const auto cancelF = [this, name, o0] { showSelectRank(name, o0); };
  *box = ui_.dialogs.showDialogInput(msg, okF, cancelF,
                                     std::string(_isEnglish ? "<font size='30'>Confirm</font>" : "確認"),
                                     std::string(_isEnglish ? "BACK" : "もどる"), kStakeDialogFrame);
  // Both lookups may find nothing; the dialog then still works, but without the character limit,
  // the preset and the focus.
  if (auto body = (*box)->child<Clip>("Body")) {
    if (auto field = body->child<TextField>("input_txt")) {
      field->vars.set(TextEntry::kMaxCharsKey, kStakeChars);
      field->setText(std::to_string(gem0 != 0 ? gem0 : presetStake(valid_gem)));
      ui_.textEntry.focus(field);  // the typing goes on from the preset
    }
  }
  device_.analiticsEvent("Yosou.Confirm.v2", device_.getAnalitcsUID() + "/" + getSimpleDate(clock_.deviceMs(), true) +
                                                 "/name=" + name + "/rank=" + r + "/rate=" + num(rate) + "/gem0=" +
                                                 std::to_string(gem0) + "/haveGem=" + gem +
                                                 "/valid_gem=" + std::to_string(valid_gem));
}

// The button runs reopen in either case. closeReopens decides whether the dialog's second callback
// gets it too; for missing gems it is false and that callback stays null.
void Ranking::showStakeRefusal(const std::string& msg, const std::string& button, bool closeReopens,
                               std::function<void()> reopen) {
  ui_.dialogs.showDialog1(msg, reopen, closeReopens ? reopen : nullptr, 1, true, button);
}

// The last question before a bet is stored, shared by both kinds of bet. gem is the stake of a gem
// bet, or -1 for a coin bet, which has no stake and pays no bonus. The same marker travels on to
// onCompCasino.
void Ranking::showLastConfirm(const std::string& name, int rank, double rate, int gem,
                              const std::shared_ptr<RankerItem>& o0) {
  const bool isGem = gem != -1;
  // The bonus is fixed here: a stage cleared while the dialog is open does not raise it.
  const double reward_coin = isGem ? battle_.getHourCoin(gem) : 0;
  const std::string r = std::to_string(rank);
  // These texts are prepared for both kinds, but the coin wording uses none of them, so the -1
  // marker does not reach the screen.
  const std::string stake = std::to_string(gem);
  const std::string rounded = num(roundHalfUp(gem * rate));
  // Read only for the preview of the balance: with 30 gems and a stake of 5 the text shows 30→25.
  // The gems themselves are taken in onCompCasino.
  const double balance = save_.loadNumLocal("gem");
  const std::string bonus = addComma(Value(reward_coin), true, _isEnglish);
  std::string msg;
  if (isGem && _isEnglish)
    msg = "Are you ok this expectation?\n<font color='#FFFF00'>" + name + " Rank " + r + "\nGem " + stake + " x " +
          num(rate) + "= " + rounded + "</font><font size='17'>\n\n<font size='22'>Completed gem " + num(balance) + "→" +
          num(balance - gem) + "</font></font>\n\n<font size='35'>If you bet, you get " + stake +
          "hour(s) <font color='#FFFF00'><br>" + bonus + "</font><br>extra coin!!</font>";
  else if (isGem)
    msg = "<font size='36'>こちらの予想でよろしいですか？</font><font size='30'>\n\n\n名前：<font color='#FFFF00'>" + name +
          "</font>\n\n順位：<font color='#FFFF00'>" + r + "位\nタボー石" + stake + "個 x " + num(rate) + "倍= " + rounded +
          "個</font><font size='17'>\n\n<font size='22'>予想直後のタボー石 " + num(balance) + "→" + num(balance - gem) +
          "個</font></font>\n\n<font size='35'>賭けると同時に、" + stake + "時間分の<font color='#FFFF00'><br>" + bonus +
          "</font><br>コインプレゼント★</font>";
  else if (_isEnglish)
    msg = "Are you ok this expectation?\n<font color='#FFFF00'>" + name + " Rank " + r +
          "\n\nIf you hit the mark,\nyour coin rate will be x<font color='#FFFF00'>1 hour x" + num(rate) + "</font>";
  else
    msg = "<font size='36'>こちらの予想でよろしいですか？</font><font size='30'>\n\n\n名前：<font color='#FFFF00'>" + name +
          "</font>\n\n順位：<font color='#FFFF00'>" + r + "位</font>\n\n当たったらコイン：<font color='#FFFF00'>1時間分 x " +
          num(rate) + "倍</font>";
  const auto ok = [this, name, rank, rate, gem, o0, reward_coin] {
    // One closing-hour check at a time: a second OK before the answer takes no second stake.
    if (timeCheckPending_) return;
    timeCheckPending_ = true;
    loadCasinoTimeOK([this, name, rank, rate, gem, o0, reward_coin](double serverMs, const std::string& dayKey) {
      timeCheckPending_ = false;
      // A bet stored meanwhile (an earlier answer) leaves no room for a second one.
      if (save_.loadLocal("betGem").truthy() || save_.loadLocal("betCoin").truthy()) return;
      // The bet's date comes from the server's clock in Japan time, not from the device.
      // japanDateText takes seconds while the callback delivers milliseconds, hence the division
      // by 1000.
      onCompCasino(name, rank, rate, gem, o0->uid, japanDateText(serverMs / 1000), dayKey, reward_coin);
    });
  };
  // Goes one step back by kind of bet: a gem bet returns to the stake dialog with its stake filled
  // in, a coin bet to the choice of rank, as it had no stake dialog.
  const auto back = [this, name, rank, rate, gem, o0] {
    if (gem != -1) return showSelectGem(name, rank, rate, gem, o0);
    showSelectRank(name, o0);
  };
  fitDialogToText(ui_.dialogs.showDialog2(msg, ok, back, true, std::string("OK"), std::string(_isEnglish ? "BACK" : "もどる")));
}

// Turns the confirmed choice into the stored bet, takes the stake and pays the bonus, then tells
// the player and the server's log. The bet lives entirely in the local save from here on, and the
// result code reads it back by the same keys. No room for a second bet is checked here; the
// confirmation does that before calling.
void Ranking::onCompCasino(const std::string& name, int rank, double rate, int stake, const std::string& uid,
                           const std::string& betDate, const std::string& dayKey, double bonusCoins) {
  const bool isGem = stake != -1;
  save_.saveLocal("betName", name);
  save_.saveLocal("betRank", rank);
  save_.saveLocal("betRate", rate);
  if (isGem) {
    // A truthy "betGem" marks an open gem bet and is also the amount that a refund or a win is
    // worked out from.
    save_.saveLocal("betGem", stake);
    // The stake leaves the balance now, so a loss needs no further deduction later. "gem2", the
    // count of gems won by betting, is left alone, so the stake comes out of the others.
    save_.addLocal("gem", -stake);
    save_.addLocal("coin", bonusCoins);
    gems_.updateGemTxt();
    battle_.updateCoinTxt(save_.loadLocal("coin").toNumber());
  } else {
    // The -1 is a marker for an open coin bet, not an amount. It has to be truthy, because the
    // checks for an open bet test "betCoin" that way.
    save_.saveLocal("betCoin", -1);
    save_.saveLocal("isCoinHour", true);
  }
  // Two forms of the day are kept: "betDate" is compared with the server's current date and shown
  // in the result text, while "betDateLog" is the key sent back when asking for that day's
  // ranking.
  save_.saveLocal("betDate", betDate);
  save_.saveLocal("betDateLog", dayKey);
  save_.saveLocal("betUid", uid);
  // Flushed once, after the bet and both balances are set, so the save does not get the stake
  // taken without the bet it belongs to.
  save_.flushLocal();
  sound_.SndSE("SE_cheer");
  const std::string bonus = addComma(Value(bonusCoins), true, _isEnglish);
  std::string msg;
  if (_isEnglish) {
    msg = "<font size='30'>Your expectation was accepted!\nYou can check result after next 00:30-01:00\n(in japanese "
          "server time)";
    if (isGem)
      msg += "\n\n<font size='24'>Thakyou for your bet!\nPresent for you \n<font color='#FFFF00'>" + bonus +
             "</font> coin (extra)</font>";
  } else {
    msg = "<font size='30'>予想を受け付けました！\n順位は24時半～25時ごろ\n確定します。</font>";
    if (isGem)
      msg += "\n\n<font size='28'>予想ありがとうございます！\n感謝のおまけで\n<font color='#FFFF00'>" + bonus +
             "</font>コイン\nプレゼント★</font>";
  }
  ui_.dialogs.showDialog1Long(msg);
  setYosouState();
  device_.analiticsEvent("Yosou.Complete.v3_1022",
                         device_.getAnalitcsUID() + "/" + getSimpleDate(clock_.deviceMs(), true) + "/name=" + name +
                             "/rank=" + std::to_string(rank) + "/rate=" + num(rate) + "/gem=" + std::to_string(stake) +
                             "/haveGem=" + num(save_.loadNumLocal("gem")));
  // Runs after the flush, and its outcome is ignored, so a failed log request does not undo the
  // bet. A coin bet is logged with -1 as its gem figure.
  saveYosouLog(true, stake, name, rate);
  sound_.startBGM("BGM_ranking", "BGM_ranking");
  if (isGem) animeCoinFerver(kBetBurstCoins);
}

// Ends the open bet in the save and on the hub. Whatever a caller still needs from the bet must be
// read first; showYosouResult copies it all into locals for that reason. "betDateLog" is not in
// the list and keeps the last day key, which does not count as an open bet by itself.
void Ranking::removeCasinoData() {
  for (const char* key : {"betName", "betRank", "betRate", "betGem", "betCoin", "betDate", "betUid"})
    save_.saveLocal(key, "");
  save_.flushLocal();
  // The hub swaps back from the button for the result to the one for betting.
  casino->getChildByName("BtnRankingYosou")->visible = true;
  casino->getChildByName("BtnYosouResult")->visible = false;
  // Without this reset, loadServerTime would take its early return for the next bet and offer the
  // result without asking the server for the day.
  _isOKResultTime = false;
}

// Writes one tab-separated line: the kind (1 for a placed bet, 2 for a hit), the gems, the
// player's id and name, the ranker, the rate and the coins. A stake of 5 at rate 3 starts with 1
// and 5 and ends with 3 and 0, as the coin column is forced to 0 for a placed bet.
void Ranking::saveYosouLog(bool isStart, double gem, const std::string& targetUser, double rate, double rewardCoin) {
  // At a win the caller hands in the stake times the rate, already rounded.
  const std::string line = std::string(isStart ? "1" : "2") + "\t" + num(gem) + "\t" +
                           save_.loadLocal("uid").toText() + "\t" + save_.loadLocal("userName").toText() + "\t" +
                           targetUser + "\t" + num(rate) + "\t" + num(isStart ? 0 : rewardCoin);
  // Both callbacks are empty on purpose of the call's role: neither an answer nor a failure shows
  // anything to the player.
  postCasino("api/casino/save_yosou_log.php", std::make_shared<Record>(Record{{"line", line}, {"isCoin", true}}),
             [](const std::string&) {}, [] {});
}

void Ranking::showYosouLog() {
  if (auto log = casino->child<TextField>("log_txt")) log->setHtmlText("");
}

void Ranking::updateYosouLogPos() {
  if (auto log = casino->getChildByName("log_txt")) log->y = kLogY;
}

// The coin burst over the screen belongs to the event result's coin shows; until they are
// here, the bet's burst only leaves a trace.
}  // namespace pikorin
