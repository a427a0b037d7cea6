// The boot of the root: the first frame's script, the common boot step with its first-run and
// later-run branches, and the start of the battle once the boot is done.
#include <cmath>

#include "core/game_root.h"
#include "core/log.h"
#include "core/net/url_encode.h"
#include "core/number_text.h"
#include "core/save_keys.h"
#include "core/save_problem_text.h"

namespace pikorin {

void GameRoot::firstFrame() {
  battle.initRuleTables();
  const std::string ranking = server._DOMAIN + "api/ranking";
  _RANKING_SAVE_API = ranking + "/saveRanking.php?r=1";
  _RANKING_WEBVIEW_API = ranking + "/showRanking.php?r=" + numberToText(random.next()) +
                         "&_so_data.devID=abc&ver=" + PIKORIN_VERSION + "&isEnglish=" + (_isEnglish ? "true" : "false");
  tellSaveOpenProblem();
  initCom();
  battle.preInit();
  startBattle();
}

// The battle starts once the boot is done: on a first run when the name screen closes, whichever
// button closes it, with the intro over the finished battle; on later runs a moment after the boot.
void GameRoot::startBattle() {
  if (!_isFirstBoot) {
    ui.delayedCall(0.01, [this] { battle.init2(); });
    return;
  }
  ranking.showNameSetting(false, [this] { startFirstBattle(); }, true);
  // A player who played on this device before is offered the server's backup beside the name
  // screen (iOS keeps its save through a reinstall).
  if (!device.isIOS()) backup.checkRepairAllData();
}

void GameRoot::startFirstBattle() {
  battle.init2();
  ui.dialogs.showDialog1(_isEnglish ? "If you tap and get party,\nYou can defeat big monster!\nAim <font "
                                      "color='#FFFF00'>stage 100!</font>"
                                    : "タップと仲間の力で\n巨大な敵を倒してね！\n目指せ、<font "
                                      "color='#FFFF00'>ステージ100！</font>");
}

void GameRoot::tellSaveOpenProblem() {
  if (const std::string text = saveProblemText(save.openReport(), _isEnglish); !text.empty())
    ui.dialogs.showDialog1(text);
}

void GameRoot::initCom() {
  reminders.initNotificationService();
  device.startAnalytics();
  ui.initComTxt();
  // Screens of 0.608 (720 x 1184, 1080 x 1776) keep their system bar inside the picture: the
  // whole game moves 40 points down.
  if (screenHeight > 0 && std::lround(static_cast<double>(screenWidth) / screenHeight * 1000) == 608) ui.rootMc->y += 40;
  dx = ui.rootMc->x;
  dy = ui.rootMc->y;
  initNative();
  ui.initEventCom();
  collection.initZukanData();
  const double t = clock.deviceMs();
  share.addShareButton();
  if (!save.loadLocal("bootCount").truthy()) {
    _isFirstBoot = true;
    _isFirstBoot2 = true;
    writeFirstRunDefaults(t);
  }
  // The first ordinary interstitial may come 60 s after the start.
  ads.lastBannerTime = t - 90000;
  addEveryStartDefaults();

  battle._stageNo = save.loadNumLocal("stageNo");
  if (battle._stageNo <= 0) {  // absent, 0, no number or negative
    battle._stageNo = 1;
    save.saveLocal("stageNo", 1);
  }
  economy.updateAvatarBodyFrame();

  save.addLocal("bootCount");
  save.flushLocal();
  // Every second start opens with an interstitial; the others show the footer.
  if (save.loadNumLocal("bootCount") % 2 == 0) ads.showLargeBanner(true);
  else ads.showFooterBanner();

  const Value& storedUid = save.loadLocal("uid");
  if (storedUid.isText()) {
    std::string uid;
    for (char c : storedUid.asText())
      if (c != '\n' && c != '\r') uid += c;
    _uid = uid;
    save.saveLocal("uid", uid);
  } else {
    // A later run whose id was lost (a server patch or restore without one): give the player a new one.
    _uid = generateUserID();
    save.saveLocal("uid", _uid);
    trace("boot: the stored player id was missing; made " + _uid);
  }

  // The ranking pages know the player by the id as it stands now, cleaned or made anew.
  _RANKING_WEBVIEW_API += "&myID=" + urlEncode(_uid);
  device.analiticsEvent("Boot", save.loadLocal("playCount").toText(), device.getAnalitcsUID(), save.loadLocal("bootCount"));
  reminders.removeAllLocalNotification();  // the player is back: what was left for them goes

  login.initLogin();  // answers later; the boot never waits for the server

  sound._isBGM = save.loadLocal("isBGM").truthy();
  sound._isSE = save.loadLocal("isSE").truthy();
}

void GameRoot::writeFirstRunDefaults(double bootTime) {
  for (const SaveKeyInfo& row : saveKeyTable()) {
    if (row.when != SaveDefault::FirstRun) continue;
    switch (row.made) {
      case MadeAtFirstRun::UserId: save.saveLocal(row.key, generateUserID()); break;
      case MadeAtFirstRun::UserName: save.saveLocal(row.key, getRandomUserName()); break;
      case MadeAtFirstRun::BootTime: save.saveLocal(row.key, bootTime); break;
      case MadeAtFirstRun::No:
        save.saveLocal(row.key, row.type == SaveType::List ? Value::list() : row.value);  // lists: a new one each time
        break;
    }
  }
}

void GameRoot::addEveryStartDefaults() {
  for (const SaveKeyInfo& row : saveKeyTable())
    if (row.when == SaveDefault::EveryStart && !save.isExistLocal(row.key)) save.saveLocal(row.key, row.value);
}

}  // namespace pikorin
