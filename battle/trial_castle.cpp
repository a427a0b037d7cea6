// The trial castle: `BtnSiren` opens the panel of eight trials, each a fight against the boss of a
// stage far ahead; the player picks a helper, a warning announces the trial boss, and the boss
// must fall within the boss time limit. The panel also rewinds to today's first stage.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/trial_rules.h"
#include "characters/collection.h"
#include "core/local_save.h"
#include "core/local_time.h"
#include "core/net/device.h"
#include "core/net/server_client.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// A refused press counts again after this long; an accepted one opens the panel after kOpenDelay.
constexpr double kRefusedPressSec = 0.3;
constexpr double kOpenDelaySec = 0.2;
// The helper list is asked again when it is older than this on the game clock.
constexpr double kHelperListLifeMs = 600 * 1000;
constexpr double kFirstPlaceholderRankLow = 30, kFirstPlaceholderRankHigh = 130;
// Kept as text because it goes straight into the input field, where the player may change it
// before it is read.
constexpr const char* kUnlimitedStartEntry = "100000";

std::string typedInRun(bool isEnglish, const std::string& en, const std::string& ja) { return isEnglish ? en : ja; }

}  // namespace

// The row's character stands in its holder, made the first time the panel opens.
void Battle::showRowArt(Clip& holder, int frame) {
  auto art = holder.child<Clip>("Art");
  if (!art) {
    art = collection_.getMC_chara_body();
    art->name = "Art";
    holder.addChild(art);
  }
  art->gotoAndStop(frame);
}

// Looked up under `_p` once and then kept, because `initSirenPanel` moves the panel to `rootMc`,
// where that lookup would no longer find it. The result may be null, which callers such as
// `BtnTab` test for.
std::shared_ptr<Clip> Battle::sirenPanel() {
  if (!siren_) siren_ = _p->child<Clip>("Siren");
  return siren_;
}

// Runs each time Home is shown, so the earlier listener is taken off first; otherwise one press
// would be handled several times.
void Battle::initShiren() {
  if (remSirenPress_) remSirenPress_();
  auto button = child("BtnSiren");
  const ListenerId id = button->on(PointerEventType::Press, [this](const PointerEvent&) { onSirenPress(); });
  remSirenPress_ = [this, weak = std::weak_ptr<Clip>(button), id] {
    if (auto b = weak.lock()) b->off(PointerEventType::Press, id);
    remSirenPress_ = nullptr;
  };
}

// The busy flag covers the time from a press to its outcome, so quick presses cannot open the
// panel twice. A `trialCastleStage_` of 0 means no entry limit; with a limit of 50, stage 49 is
// refused and stage 50 admitted.
void Battle::onSirenPress() {
  if (sirenPressBusy_) return;
  sirenPressBusy_ = true;
  auto button = child("BtnSiren");
  // A new player would meet bosses far beyond reach: the castle opens at a stage of its own.
  if (trialCastleStage_ > 0 && _stageNo < trialCastleStage_) {
    sound_.SndSE(sound_._SE_cancel);
    ui_.Flash(button, -1, kRefusedPressSec);
    const std::string stage = std::to_string(trialCastleStage_);
    ui_.animeTxtY("<font size='22' color='#FFFF00'>" +
                      typedInRun(_isEnglish, "You can enter Castle of ordeal\n over stage " + stage,
                                 "試練の城は\nステージ" + stage + "から入れます") +
                      "</font>",
                  180, 50, 0, 2, -50, false, 2);
    // A refused press never reaches `showSiren`, which clears the flag for an accepted one, so it
    // is cleared here.
    ui_.delayedCall(kRefusedPressSec, [this] { sirenPressBusy_ = false; });
    return;
  }
  sound_.SndSE("SE_kaidan");
  ui_.Flash(button);
  ui_.delayedCall(kOpenDelaySec, [this] { showSiren(); });
}

// Opens the panel with what is at hand and asks for helpers if needed. The rows are filled on
// every opening, while the presses are wired once, on the first.
void Battle::showSiren() {
  device_.analiticsEvent("Siren.showSiren", device_.getAnalitcsUID());
  sirenPressBusy_ = false;
  links.around->showLargeBanner();

  bool placeholdersMade = false;
  if (_helperArray.empty()) {
    const double firstRank = roundHalfUp(Rad3(kFirstPlaceholderRankLow, kFirstPlaceholderRankHigh));
    _helperArray = rules::placeholderHelpers(static_cast<int>(firstRank), _isEnglish);
    ui_.Shuffle(_helperArray);
    addHelperNoneBtn();
    placeholdersMade = true;
  }
  // Milliseconds of the device clock pass 32 bits: read as a double, not as a stored int.
  const double lastAsk = save_.loadLocal("shirenLoadlastMsec").toNumber();
  const double now = server_.getNowTime();
  // The negated test also takes a NaN as never asked. With helpers in the list, an age of 600000
  // ms does not yet ask again, while 600001 ms does.
  if (!(lastAsk > 0) || placeholdersMade || now - lastAsk > kHelperListLifeMs) {
    // The time is that of the request, not of its answer, so reopening the panel while one is
    // under way does not send another.
    save_.saveLocal("shirenLoadlastMsec", now);
    loadHelper();
  }

  auto panel = sirenPanel();
  panel->visible = true;
  ui_.HD(panel);
  ui_.updateHD();
  for (const rules::TrialRow& row : rules::kTrialRows) {
    auto item = panel->child<Clip>(row.clip);
    showRowArt(*item->child<Clip>("Chara"), row.art);
    item->child<TextField>("_txt")->setHtmlText(rules::trialRowText(row, _isEnglish));
    auto ok = item->child<Clip>("BtnOK");
    // The button's own text and coin icon are not used here; its caption is the "SirenTxt" label
    // that `initSirenPanel` turns on.
    ok->child<TextField>("_txt")->setText("");
    ok->getChildByName("IconCoin")->visible = false;
  }
  if (!sirenIsInit_) initSirenPanel();
}

// Must run once. The text is moved by 5 from where it stands, so a second run would shift it
// again; `sirenIsInit_` guards against that.
void Battle::initSirenPanel() {
  auto panel = sirenPanel();
  for (const rules::TrialRow& row : rules::kTrialRows) {
    auto ok = panel->child<Clip>(row.clip)->child<Clip>("BtnOK");
    ok->child<TextField>("_txt")->y -= 5;
    auto label = ok->child<Clip>("SirenTxt");
    ui_.setLang(label);
    label->visible = true;
    // The callback keeps a reference to its row. It stays valid because the loop variable refers
    // to an element of the constant table, not to a copy that ends with the loop.
    ui_.Btn(
        ok,
        [this, &row] {
          if (sirenRowsAsleep()) return;
          // Stored at the press, before any fee or helper is settled, so it names the last row
          // chosen even if the player then backs out.
          save_.saveLocal("sirenStageID", row.stageCount);
          startSirenRow(row);
        },
        false, nullptr, true);
  }
  // Above the tab bar and the lists, where it stood on the battle screen.
  const Point at = panel->localToGlobal({0, 0});
  // The place was measured while the panel still hung under `_p` and is set again under the new
  // parent. From here on, hiding `_p` no longer hides the panel, so `BtnTab` does that itself.
  ui_.rootMc->addChild(panel);
  panel->x = at.x;
  panel->y = at.y;
  ui_.setLang(panel->getChildByName("BtnRewind"));
  ui_.Btn(panel->getChildByName("BtnRewind"), [this] { onRewind(); });
  ui_.Btn(
      panel->getChildByName("BtnClose"),
      [this] {
        sirenPanel()->visible = false;
        links.around->showLargeBanner();
      },
      true);
  panel->child<TextField>("title_txt")->setText(_isEnglish ? "Castle of ordeal" : "試練の城");
  panel->child<TextField>("info_txt")
      ->setHtmlText(_isEnglish ? "※Reward coin x2. If you clear, you can stage leap but stage enemy is not skip!"
                               : "<font color='#FF0000'>※運が悪いとリタイヤもできなくなるのでご注意ください。</font>"
                                 "獲得コイン2倍。ステージ飛躍を再開しました！クリア後はそのステージまで飛び、かつ未クリアキャラが"
                                 "飛ばされることはありません。\n<font color='#FF0000'>クリア後大変なので要注意…!</font>");
  sirenIsInit_ = true;
}

// Three ways into a trial: the unlimited row asks for a stage count, the god row asks for a fee,
// and the others go straight to the choice of a helper. All of them end in `startSirenBattle`.
void Battle::startSirenRow(const rules::TrialRow& row) {
  device_.analiticsEvent("Siren.add_lv=" + std::to_string(row.stageCount), device_.getAnalitcsUID());
  if (row.isUnlimited()) {
    showStageInput(kUnlimitedStartEntry);
    return;
  }
  if (row.stageCount != rules::kGodRowStageCount) {
    showParty([this, ahead = row.stageCount] { startSirenBattle(ahead, 0); });
    return;
  }
  // Worked out once and carried through the dialogs, so the fee charged is the one shown even if
  // the enemy's gold changes meanwhile. A balance equal to the fee is enough.
  const double fee = getNowEnemyGold() * rules::kGodRowFeeFactor;
  const double balance = save_.loadNumLocal("coin");
  const std::string feeText = addComma(fee, !_isEnglish, _isEnglish);
  const std::string balanceText = addComma(balance, !_isEnglish, _isEnglish);
  if (balance < fee) {
    ui_.dialogs.showDialog1(_isEnglish ? "Money is not enoughe..\nFee:<font color='#FFFF00'>" + feeText +
                                             "</font>\nNow coin:<font color='#00FFFF'>" + balanceText + "</font>"
                                       : "入場料が足りません。。\n必要コイン：<font color='#FFFF00'>" + feeText +
                                             "</font>\n現在：<font color='#00FFFF'>" + balanceText + "</font>");
    return;
  }
  ui_.dialogs.showDialog2(
      _isEnglish ? "Admission fee is required.\n<font color='#FFFF00'>" + feeText +
                       "</font> coin\nDo you want to admission?\n<font size='18'>Now:" + balanceText + "coin</font>"
                 : "入場料\n<font color='#FFFF00'>" + feeText + "</font>コイン\n必要です。入場しますか？\n<font size='18'>現在:" +
                       balanceText + "コイン</font>",
      [this, fee, ahead = row.stageCount] {
        // The fee is taken in the party callback, after the battle has been started, so leaving
        // the fee dialog costs nothing.
        showParty([this, fee, ahead] {
          startSirenBattle(ahead, 0);
          saveCoin(-fee);
          updateCoinTxt();
        });
      });
}

// `typed` is the text to start with: the preset at first, and the player's own entry when the
// dialog comes back after an error. `_p` is shown again because `onConfirmInput` hides it for its
// error dialogs.
void Battle::showStageInput(const std::string& typed) {
  _p->visible = true;
  // OK reads the field after its dialog has closed, so it keeps hold of that dialog.
  auto input = std::make_shared<std::weak_ptr<Clip>>();
  // The OK callback has to exist before the dialog does, so it gets a shared holder that is filled
  // with the box right after the call.
  auto box = ui_.dialogs.showDialog2(
      "", [this, input] { onConfirmInput(Dialogs::inputTextOf(input->lock())); }, {}, true,
      _isEnglish ? "Confirm" : "確認", _isEnglish ? "Back" : "もどる", 7);
  *input = box;
  auto body = box->child<Clip>("Body");
  ui_.setLang(body->getChildByName("Txt"));
  const int gem = links.gems->gemBalance();
  body->child<TextField>("gem_txt")->setText(_isEnglish ? "Now gem： x" + std::to_string(gem)
                                                        : "現在のタボー石：" + std::to_string(gem) + "個");
  body->child<TextField>("stage_txt")->setText(typed);
}

// Reads the entry against the present gem balance and stage. A bad number or too few gems leads
// back to the input; a good entry is shown once more for confirmation before the helper is chosen.
void Battle::onConfirmInput(const std::string& typed) {
  const int gem = links.gems->gemBalance();
  const rules::StageEntry entry = rules::readStageEntry(typed, gem, _stageNo);
  // Also serves as the Back action of the confirmation, so the typed text survives each way back.
  const auto reopen = [this, typed] { showStageInput(typed); };
  switch (entry.verdict) {
    case rules::StageEntry::Verdict::Invalid:
      _p->visible = false;
      ui_.dialogs.showDialog1(_isEnglish ? "Please input valid stage value.\n" : "ステージ数に正しい値を\nご入力ください。\n",
                              reopen, reopen);
      return;
    case rules::StageEntry::Verdict::ShortOfGems:
      _p->visible = false;
      ui_.dialogs.showDialogNotEnoughGem(entry.gems, "Catsle.MugenErr.StageCount", reopen);
      return;
    case rules::StageEntry::Verdict::Confirm: break;
  }
  const std::string stages = addComma(static_cast<double>(entry.stages), !_isEnglish, _isEnglish);
  // With 12 gems and a cost of 3 this reads "12→9". It is a preview; the gems are spent in
  // `beginTrial`.
  const std::string gems = std::to_string(gem) + "→" + std::to_string(gem - entry.gems);
  ui_.dialogs.showDialog2(
      _isEnglish ? "Please confirm.\n+" + stages + "stage\ngem " + gems
                 : "こちらでよろしいですか？\n約" + stages + "ステージ先に挑戦\nタボー石 " + gems + "個",
      [this, entry] { showParty([this, entry] { startSirenBattle(entry.stages, entry.gems); }); }, reopen, true, "OK",
      _isEnglish ? "Back" : "もどる");
}

// Clears the field and shows the warning. The stage, the saved state and the gems stay untouched
// until `beginTrial`, which runs when the warning is over.
void Battle::startSirenBattle(long long stagesAhead, int gems) {
  // The limit is applied before the cast, while the value is still of the wider type, so a very
  // long leap is cut to the limit rather than wrapped round.
  const int target = static_cast<int>(std::min(rules::trialTarget(_stageNo, stagesAhead), rules::kMaxTrialTarget));
  // A boss fight under way ends here: its limit must not run out during the trial warning and
  // send the player back from the trial before it began.
  removeBossCountDown();
  sirenPanel()->visible = false;
  for (const char* name : {"BtnSiren", "BtnRetryBoss", "posEnemy"})
    if (auto clip = _p->getChildByName(name)) clip->visible = false;
  // Marks the enemy as dead for the length of the warning: taps and party hits then return without
  // effect and the companions skip their attacks. `beginTrial` takes the mark off again.
  _isEnemyDead = true;
  auto gauge = _p->child<Container>("Gauge");
  // The HP bars run back to full for the boss to come.
  for (const char* bar : {"Mask", "Mask2"})
    ui_.T(gauge->getChildByName(bar), {{"sx", 1}, {"d", 0.5}, {"t", 0.5}, {"tr", easeOutExpo}});
  showWarning(2, [this, target, gems] { beginTrial(target, gems); });
}

// Makes the trial real once the warning has ended. The gem check comes before anything is saved,
// so a trial that fails it leaves the stage as it was.
void Battle::beginTrial(int target, int gems) {
  _isEnemyDead = false;
  _p->getChildByName("posEnemy")->visible = true;
  // The gems were counted at the pick; a purchase during the warning may have spent them.
  if (gems > 0 && gems > links.gems->gemBalance()) {
    // `_stageNo` has not changed yet, so this brings back an enemy of the player's own stage. The
    // castle button returns too, unless that stage has a boss.
    nextEnemy(false);
    if (auto siren = _p->getChildByName("BtnSiren")) siren->visible = !isBoss();
    ui_.dialogs.showDialogNotEnoughGem(gems, "Catsle.MugenErr.StageCount");
    return;
  }
  save_.saveLocal("isBossRetire", false);
  // The stage to go back to must be saved before `_stageNo` is overwritten below.
  save_.saveLocal("stageNoBeforeSiren", _stageNo);
  save_.saveLocal("isSiren", true);
  // Also taken before the change of stage, to keep the gold of the stage the player came from.
  _orgStageEnemyGold = getNowEnemyGold(_stageNo);
  _stageNo = target;
  save_.saveLocal("stageNo", target);
  // Drops the start time of an earlier boss fight, so that it is not carried over to the trial.
  save_.saveLocal("bossStartTime", 0);
  // The gems are spent here and nowhere earlier, so backing out of the dialogs costs none. Rows
  // with a fixed stage count pass 0 and skip this.
  if (gems > 0) {
    links.gems->consumeGemOnly(gems);
    device_.analiticsEvent("Siren.Mugen.Consume", "input_gem=" + std::to_string(gems) + "/" + device_.getAnalitcsUID());
    links.gems->updateGemTxt();
  }
  // Flushed when the stage, the trial marks and the gems have all been set, and before the boss is
  // brought in.
  save_.flushLocal();
  nextEnemy(false, target);
}

// The day's key has no leading zeros: month 3 and day 7 make "3_7". The stage found is carried
// into the confirmation, so the player goes to the stage that was shown.
void Battle::onRewind() {
  if (sirenRowsAsleep()) return;
  const LocalTime today = localTimeOf(ui_.clock.deviceMs());
  const int first = rules::todaysFirstStage(save_.loadLocal("myScoreArray"),
                                            std::to_string(today.month) + "_" + std::to_string(today.day));
  ui_.dialogs.showDialog2(_isEnglish ? "Back to today 's first stage " + std::to_string(first) + "?"
                                     : "本日最初の\nステージ" + std::to_string(first) + "\nに戻りますか？",
                          [this, first] { rewindTo(first); });
}

// The sleep test is repeated because time has passed in the dialog since `onRewind` made it.
void Battle::rewindTo(int stage) {
  if (sirenRowsAsleep()) return;
  device_.analiticsEvent("Siren.BtnRewind.Comp", device_.getAnalitcsUID());
  _stageNo = stage;
  save_.saveLocal("forceStage", stage);
  save_.saveLocal("stageNo", stage);
  save_.saveLocal("isBossRetire", false);
  save_.saveLocal("stageDiff", 0);
  // Together with "isSiren" this wipes out a trial under way, so no stage from before it is left
  // to go back to.
  save_.saveLocal("stageNoBeforeSiren", 0);
  save_.saveLocal("isSiren", false);
  save_.saveLocal("bossStartTime", 0);
  auto gauge = _p->child<Container>("Gauge");
  // Here the bars are filled at once, not over half a second as in `startSirenBattle`, because the
  // next enemy comes without a warning in between.
  for (const char* bar : {"Mask", "Mask2"})
    if (auto mask = gauge->getChildByName(bar)) {
      ui_.RT(mask);
      mask->scaleX = 1;
    }
  nextEnemy(true, stage);
  sirenPanel()->visible = false;
}

}  // namespace pikorin
