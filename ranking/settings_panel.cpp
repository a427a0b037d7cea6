// The settings panel: a new panel at each opening, its switches, the language change and the
// links. The account services behind its buttons are in invitation.cpp, model_change.cpp and
// repair.cpp.
#include "ranking/settings_panel.h"

#include "battle/battle.h"
#include "core/net/daily_checks.h"
#include "core/net/device.h"
#include "core/net/login_news.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "ranking/settings_art.h"

namespace pikorin {

namespace {

// The row of app icons stands under the panel while it is open.
constexpr double kIconRowY = 777;

// The labels and the title, on frame 1 in Japanese and 2 in English.
constexpr const char* kLanguageClips[] = {"Title", "BtnInvitation", "BtnKisyuHen", "BtnShare", "BtnRate",
                                          "BtnMail", "BtnRepairAll", "BtnHoten", "BtnHelp"};
constexpr const char* kSwitchLabels[] = {"BtnBGM", "BtnSE", "BtnNotice", "BtnPowerSafe", "BtnPowerSafe2",
                                         "BtnContinue", "BtnLang"};

}  // namespace

void SettingsPanel::showSetting() {
  c_.battle._p->visible = false;
  c_.services.showFooterBanner();
  c_.services.showLargeBanner();
  const auto& row = c_.login.iconBannerHeader;
  // A panel that replaces one still open finds the row already moved: its rest was kept then.
  if (Setting)
    c_.ui.RM(Setting);
  else if (row)
    c_.ui.InitMat(row);
  Setting = settings_art::settingPanel();
  Setting->name = "Setting";  // the battle hides its damage numbers while this is on the root
  c_.ui.AD(c_.ui.rootMc, Setting, Toolkit::W2, Toolkit::H2);
  initSetting();
  c_.ui.HD(Setting, true);
  _isUI = true;
  c_.device.analiticsEvent("Setting", c_.save.loadLocal("playCount").toText(), c_.device.getAnalitcsUID(),
                           c_.save.loadLocal("bootCount"));
  settings_art::writeCentred(*Setting->child<TextField>("userID_txt"), (c_.isEnglish ? "User ID " : "ユーザーID ") + c_.uid);
  if (row) {
    row->y = kIconRowY;
    c_.ui.HD(row);
  }
  c_.daily.checkLoginGacha();
  c_.ui.updateHD();
}

void SettingsPanel::initSetting() {
  const auto part = [this](const char* name) { return Setting->getChildByName(name); };
  if (c_.device.isIOS()) {
    part("info_txt")->visible = false;
    part("BtnInvitation")->visible = false;
  }
  for (const char* name : kLanguageClips) c_.ui.setLang(part(name));
  for (const char* name : kSwitchLabels) c_.ui.setLang(as<Clip>(part(name))->getChildByName("Txt"));
  showSwitches();
  settings_art::writeCentred(
      *Setting->child<TextField>("info_txt"),
      std::string("<font color='#FFFF00'>[NEW!] </font>") +
          (c_.isEnglish ? "If you invite friend, You get <font color='#FFFF00'>10 puchi lottery tickets!</font> (also your friend)"
                        : "招待コードでお友達を招待すると\nお互いに<font color='#FFFF00'>プチガチャ券10枚プレゼント★</font>"));

  // Music, effects and reminders answer at once, so a player hears the change as they press.
  c_.ui.BtnChange(part("BtnBGM"), [this] { onBGM(); });
  c_.ui.BtnChange(part("BtnSE"), [this] { onSE(); });
  c_.ui.BtnChange(part("BtnNotice"), [this] { onNotice(); });
  c_.ui.Btn(part("BtnPowerSafe"), [this] { onPowerSafe(); });
  c_.ui.Btn(part("BtnPowerSafe2"), [this] { onPowerSafe2(); });
  c_.ui.Btn(part("BtnContinue"), [this] { onContinue(); });
  c_.ui.Btn(part("BtnLang"), [this] { onLang(); });
  c_.ui.Btn(part("BtnInvitation"), [this] { onInvitaion(); });
  c_.ui.Btn(part("BtnKisyuHen"), [this] { onKisyuHen(); });
  c_.ui.Btn(part("BtnRepairAll"), [this] { onRepairAll(); });
  c_.ui.Btn(part("BtnHoten"), [this] { onRepair(); });
  c_.ui.Btn(part("BtnShare"), [this] { onShare(); });
  c_.ui.Btn(part("BtnRate"), [this] {
    c_.device.getURLRate(c_.server._DOMAIN, c_.isEnglish);
    c_.device.analiticsEvent("rate_on", c_.device.getAnalitcsUID());
  });
  c_.ui.Btn(part("BtnHelp"), [this] { c_.device.getURLRate(c_.server._DOMAIN, c_.isEnglish); });
  c_.ui.Btn(part("BtnMail"), [this] { c_.device.sendOtoiawase(c_.isEnglish); });
  c_.ui.Btn(part("BtnClose"), [this] { onClose(); }, true);
}

void SettingsPanel::showSwitches() {
  const auto show = [this](const char* name, bool on) { Setting->child<Clip>(name)->gotoAndStop(on ? 1 : 2); };
  for (const char* key : {"isBGM", "isSE", "isNotice", "isPowerSafe", "isPowerSafe2"})
    show((std::string("Btn") + (key + 2)).c_str(), c_.save.loadLocal(key).truthy());
  show("BtnContinue", !c_.save.loadLocal("isHideContinue").truthy());
}

bool SettingsPanel::toggle(const char* key, const char* button, bool withSound) {
  c_.ui.changeLocal(key, [this, button](int frame) { Setting->child<Clip>(button)->gotoAndStop(frame); }, withSound);
  return c_.save.loadLocal(key).truthy();
}

void SettingsPanel::onBGM() {
  c_.sound._isBGM = toggle("isBGM", "BtnBGM");
  if (c_.sound._isBGM) {
    c_.sound.VolumeAll(c_.volume);
    c_.battle.startGameBGM();
  } else {
    c_.sound.stopBGM();
  }
}

void SettingsPanel::onSE() {
  c_.sound._isSE = toggle("isSE", "BtnSE", false);
  // Heard only when effects are now on: turning them off is silent.
  c_.sound.SndSE(c_.sound._isSE ? c_.sound._SE_select : c_.sound._SE_cancel);
  if (c_.sound._isSE) c_.sound.VolumeAll(c_.volume);
}

void SettingsPanel::onNotice() {
  if (toggle("isNotice", "BtnNotice"))
    c_.services.initLocalNotification();
  else
    c_.services.removeAllLocalNotification();
}

void SettingsPanel::onPowerSafe() {
  c_.battle._isPowerSafe = toggle("isPowerSafe", "BtnPowerSafe");
  if (c_.battle._isPowerSafe)
    tell("DMG text is<font color='#FFFF00'>nunvisibled</font>!", "ダメージテキストを\n<font color='#FFFF00'>非表示</font>にしました！");
  else
    tell("DMG text is<font color='#FFFF00'>nvisibled</font> again!", "ダメージテキストを\n<font color='#FFFF00'>表示</font>しました！");
}

void SettingsPanel::onPowerSafe2() {
  c_.battle._isPowerSafe2 = toggle("isPowerSafe2", "BtnPowerSafe2");
  if (c_.battle._isPowerSafe2)
    tell("Chara size to be <font color='#FFFF00'>tiny size!</font>!", "キャラサイズを\n<font color='#FFFF00'>小さく</font>しました！");
  else
    tell("Chara size to be <font color='#FFFF00'>normal size!</font> again!", "キャラサイズを\n<font color='#FFFF00'>通常</font>にしました！");
  c_.battle.updateCharaSize();
}

void SettingsPanel::onContinue() {
  const bool hidden = c_.save.toggleLocal("isHideContinue");
  Setting->child<Clip>("BtnContinue")->gotoAndStop(hidden ? 2 : 1);
}

// The language is read once at the start: the app ends so that the next start runs in the other.
void SettingsPanel::onLang() {
  c_.ui.dialogs.showDialog2(
      c_.isEnglish ? "Do you want to change language\nEnglish to Japanese?\n<font size='20'>(Restart of the application is required.)</font>"
                   : "<font size='24'>言語を日本語から英語に切り替えますか？</font><font size='20'>\n\n※アプリの再起動が必要です。</font>",
      [this] {
        c_.save.saveLocal("lang", c_.isEnglish ? "ja" : "en");
        c_.save.flushLocal();
        c_.ui.delayedCall(0.5, [this] { c_.services.reboot(); });
      });
}

// The share panel takes its picture of the battle screen, so the panel and the row step aside
// for the capture and come back at once.
void SettingsPanel::onShare() {
  const auto& row = c_.login.iconBannerHeader;
  if (row) row->visible = false;
  Setting->visible = false;
  c_.battle._p->visible = true;
  c_.services.showShareConfirm();
  c_.battle._p->visible = false;
  if (row) row->visible = true;
  Setting->visible = true;
}

void SettingsPanel::onClose() {
  c_.ui.RM(Setting);
  Setting = nullptr;
  _isUI = false;
  c_.services.showFooterBanner();
  c_.services.showLargeBanner();
  c_.battle._p->visible = true;
  if (c_.login.iconBannerHeader) c_.ui.ResetMat(c_.login.iconBannerHeader);
}

void SettingsPanel::tell(const std::string& en, const std::string& ja, Dialogs::DialogCall then) {
  c_.ui.dialogs.showDialog1(c_.isEnglish ? en : ja, then, then);
}

}  // namespace pikorin
