// The hub of the Ranking tab: the way to the ranking pages, to a bet on today's event ranking
// and to the result of a bet placed on an earlier day, with the one pending bet written out.
#include "core/net/device.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

// A zero or absent stake counts as no bet, so clearing both keys is what ends a pending one.
bool isBetPending(const LocalSave& save) { return save.loadLocal("betGem").truthy() || save.loadLocal("betCoin").truthy(); }

}  // namespace

// Handlers are attached on the first opening only, while the pending bet is looked up again on
// each one. Because later arguments other than isShowSelect are not stored, the pages' `BtnReturn`
// can call this with none and the ranking button still passes on the first callback.
void Ranking::showRanking(std::function<void()> callBack0, bool isEdit, double d0, const std::string& type0,
                          bool isShowSelect) {
  sound_.startBGM("BGM_ranking", "BGM_ranking");
  ui_.HD(casino, true);
  ui_.HD(ui_.rootMc->getChildByName("Tab"));
  if (!casinoInit_) {
    // The frames and the ranking button's arguments are those of the run's first opening.
    casinoInit_ = true;
    for (const char* name : {"Title", "BtnRankingShow", "BtnRankingYosou", "BtnYosouResult"})
      ui_.setLang(casino->getChildByName(name));
    // With no gem stake stored, which includes having no bet at all, the pieces show their coin
    // frame.
    const int kind = save_.loadLocal("betGem").truthy() ? 1 : 2;
    auto yosou = casino->child<Clip>("BtnRankingYosou");
    auto result = casino->child<Clip>("BtnYosouResult");
    for (const auto& piece : {yosou->child<Clip>("Txt"), yosou->child<Clip>("Icon"), result->child<Clip>("Icon")})
      piece->gotoAndStop(kind);
    firstCallBack0_ = std::move(callBack0);
    firstIsEdit_ = isEdit;
    firstD0_ = d0;
    firstType0_ = type0;
    ui_.Btn(result, [this] {
      device_.analiticsEvent("Yosou.BtnYosouResult", device_.getAnalitcsUID());
      loadYosouResult();
    });
    ui_.Btn(casino->getChildByName("BtnRankingShow"), [this] {
      device_.analiticsEvent("Yosou.BtnRankingShow", device_.getAnalitcsUID());
      // The stored callback is passed as a copy, not moved, so the button can open the pages again
      // and again.
      showRanking2(firstCallBack0_, firstIsEdit_, firstD0_, firstType0_);
    });
    ui_.Btn(yosou, [this] { onYosou(); });
  }
  // A pending bet puts its text in place of both buttons; `BtnYosouResult` stays hidden until
  // tShowBtns brings it up.
  if (isBetPending(save_)) {
    setYosouState();
    loadServerTime();
  } else {
    // The clip is reused between openings, so all three pieces are set again to undo what an
    // earlier pending bet left.
    casino->getChildByName("BtnRankingYosou")->visible = true;
    casino->getChildByName("state_txt")->visible = false;
    casino->getChildByName("BtnYosouResult")->visible = false;
  }
  showYosouLog();
  // Opens the bet choice as if the button had been pressed, after the hub behind it is set up.
  if (isShowSelect) onYosou();
}

void Ranking::leaveRankingTab() {
  casino->visible = false;
  web_.endRanking();
}

// Writes the pending bet from the local save alone; nothing here asks the server. It hides both
// buttons, since `state_txt` takes their place.
void Ranking::setYosouState() {
  casino->getChildByName("BtnYosouResult")->visible = false;
  casino->getChildByName("BtnRankingYosou")->visible = false;
  const std::string betName = save_.loadLocal("betName").toText();
  const std::string betRank = numberToText(save_.loadNumLocal("betRank"));
  const bool isCoinBet = save_.loadLocal("betCoin").truthy();
  // Only the gem texts show the stake and the rounded return; the coin texts give just the name,
  // rank and rate.
  const double stake = save_.loadLocal("betGem").truthy() ? save_.loadNumLocal("betGem") : save_.loadNumLocal("betCoin");
  const double rate = save_.loadLocal("betRate").toNumber();
  const std::string betRate = numberToText(rate);
  // Matches the rounding the text promises: a stake of 15 at rate 2.5 is 37.5 and shows as 38.
  const std::string rounded = numberToText(roundHalfUp(stake * rate));
  std::string text;
  // One of four texts, by language and kind of stake. The line breaks inside size 12 font tags act
  // as narrow gaps around the red bet line.
  if (_isEnglish && isCoinBet)
    text = "You betted today's event ranking result to <font size='12'>\n</font><font color='#FF0000' size='30'>" +
           betName + " Rank " + betRank + "(Rate x" + betRate +
           "）</font><font size='12'>\n</font>\n\n<font size='22'>You can check result after next 00:30-01:00\n(in "
           "japanese server time)\n(Decimal point will be rounded.)</font>";
  else if (_isEnglish)
    text = "■You betted today's event ranking result to <font size='12'>\n</font><font color='#FF0000' size='30'>" +
           betName + " Rank " + betRank + "\ngem " + numberToText(stake) + " x Rate " + betRate + " (" + rounded +
           "）</font><font size='12'>\n</font>\n<font size='22'>Result announcement after tommorrow 00:30～01:00.\nDecimal "
           "point will be rounded.</font>";
  else if (isCoinBet)
    text = "■本日のイベントランキング結果を<font size='12'>\n</font><font color='#FF0000' size='30'>" + betName + "\n" +
           betRank + "位(" + betRate +
           "倍）</font><font size='12'>\n</font>で予想中！\n\n<font size='22'>※24時半～25時ごろ確定します。\n※小数点は四捨五入されます</font>";
  else
    text = "■本日のイベントランキング結果を<font size='12'>\n</font><font color='#FF0000' size='30'>" + betName + " " +
           betRank + "位\nタボー石" + numberToText(stake) + "個 x " + betRate + "倍（" + rounded +
           "個）</font><font size='12'>\n</font>\nで予想中。\n<font size='22'>※24時半～25時ごろ確定します。\n※小数点は四捨五入されます</font>";
  auto state = casino->child<TextField>("state_txt");
  state->setHtmlText(text);
  state->visible = true;
  // Comes after the new text is set and shown, so the log is placed with the current `state_txt`
  // in view.
  updateYosouLogPos();
}

// The counterpart of setYosouState, swapping the bet text for the result button. The stored bet is
// left alone, so opening the hub again starts from the text.
void Ranking::tShowBtns() {
  casino->getChildByName("state_txt")->visible = false;
  casino->getChildByName("BtnRankingYosou")->visible = false;
  casino->getChildByName("BtnYosouResult")->visible = true;
}

}  // namespace pikorin
