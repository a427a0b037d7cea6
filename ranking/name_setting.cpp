// The name screen: the player types the name the server's rankings list them under; a name of
// blanks only is refused, and the characters the game's marked-up texts would misread are
// replaced by their full-width forms.
#include "battle/battle.h"
#include "core/sound/game_sound.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"
#include "ranking/ranking.h"

namespace pikorin {

void Ranking::showNameSetting(bool, std::function<void()> callBack, bool isBGM) {
  if (isBGM) ui_.delayedCall(0.01, [this] { battle_.startGameBGM(); });
  nameCallBack_ = std::move(callBack);
  auto ok = nameSetting->getChildByName("BtnOK");
  if (!nameInit_) {
    okX_ = ok->x;
    okY_ = ok->y;
    initNameSetting();
  }
  ok->x = okX_;
  ok->y = okY_;
  // In front of every screen, but under a dialog already open (a word from the boot), which the
  // player answers first.
  ui_.HD(nameSetting, true);
  if (const auto& dialog = ui_.dialogs.dialog; dialog && dialog->parent() == ui_.rootMc.get())
    ui_.rootMc->setChildIndex(nameSetting.get(), ui_.rootMc->getChildIndex(dialog.get()));
  nameSetting->getChildByName("Comp")->visible = false;
  for (const char* name : {"Title", "input_txt", "InputFace", "BtnCancel"}) nameSetting->getChildByName(name)->visible = true;
  auto input = nameSetting->child<TextField>("input_txt");
  input->setText(save_.loadLocal("userName").toText());
  ui_.textEntry.focus(input);
}

void Ranking::initNameSetting() {
  nameInit_ = true;
  if (_isEnglish) {
    for (const char* name : {"Title", "Comp", "BtnOK"}) nameSetting->child<Clip>(name)->gotoAndStop(2);
    Dialogs::CenteringTxt(nameSetting->child<Clip>("BtnCancel")->child<TextField>("_txt"), "Later");
  }
  auto input = nameSetting->child<TextField>("input_txt");
  input->on(PointerEventType::Press, [this, weak = std::weak_ptr<TextField>(input)](const PointerEvent&) {
    ui_.textEntry.focus(weak.lock());
  });
  ui_.Btn(nameSetting->getChildByName("BtnOK"), [this] { onNameOK(); });
  for (const char* name : {"BtnCancel", "BtnClose"})
    ui_.Btn(nameSetting->getChildByName(name), [this] { endNameSetting(); }, true);
}

void Ranking::onNameOK() {
  if (nameSetting->getChildByName("Comp")->visible) return endNameSetting();
  const std::string name = getValidName(nameSetting->child<TextField>("input_txt")->text());
  if (RemBlank(name).empty()) {
    // The dialog puts the ranking page back when it closes; the name screen still covers it.
    const auto coverAgain = [this] {
      if (nameCoversPage_) web_.hideWebViewForDialog();
    };
    ui_.dialogs.showDialog1(_isEnglish ? "Please input your name" : "名前を入力してください。", coverAgain, coverAgain);
    return;
  }
  save_.saveLocal("userName", name);
  ui_.textEntry.blur();
  nameSetting->getChildByName("Comp")->visible = true;
  for (const char* hidden : {"Title", "input_txt", "InputFace", "BtnCancel"})
    nameSetting->getChildByName(hidden)->visible = false;
  nameSetting->getChildByName("BtnOK")->x = Toolkit::W2;
  sound_.SndSE("SE_cheer");
  save_.flushLocal();
}

void Ranking::endNameSetting() {
  ui_.textEntry.blur();
  nameSetting->visible = false;
  if (auto callBack = std::exchange(nameCallBack_, nullptr)) callBack();
  battle_.links.around->showLargeBanner();
}

}  // namespace pikorin
