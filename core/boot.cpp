// The boot of the root: the first frame's script and the common boot step with its first-run
// and later-run branches, as far as the store and the shared fields go.
#include <cmath>

#include "core/game_root.h"
#include "core/log.h"
#include "core/number_text.h"
#include "core/save_problem_text.h"
#include "core/save_keys.h"

namespace pikorin {

namespace {

// The enemy gold of a stage as the battle pays it (a boss every tenth stage pays double).
double plainEnemyGold(double stage) {
  return std::floor(std::pow(stage, 1.1) * (std::fmod(stage, 10) == 0 ? 10 : 5));
}

}  // namespace

void GameRoot::firstFrame() {
  _tapPowStr = _isEnglish ? "Tap POW" : "タップ力";
  _friendPowStr = _isEnglish ? "Party POW" : "仲間力";
  const std::string ranking = _DOMAIN + "api/ranking" + _api_hosei;
  _RANKING_SAVE_API = ranking + "/saveRanking" + _api_hosei + ".php?r=1";
  _RANKING_WEBVIEW_API = ranking + "/showRanking" + _api_hosei + ".php?r=" + numberToText(random.next()) +
                         "&_so_data.devID=abc&ver=" + PIKORIN_VERSION + "&isEnglish=" + (_isEnglish ? "true" : "false");
  tellSaveOpenProblem();
  initCom();
}

void GameRoot::tellSaveOpenProblem() {
  if (const std::string text = saveProblemText(_so.openReport(), _isEnglish); !text.empty()) showDialog1(text);
}

void GameRoot::initCom() {
  initEventCom();
  initZukanData();
  const double t = clock.deviceMs();
  if (!loadLocal("bootCount").truthy()) {
    _isFirstBoot = true;
    _isFirstBoot2 = true;
    writeFirstRunDefaults(t);
  }
  // The first ordinary interstitial attempt may ask for an ad 60 s after boot.
  lastBannerTime = t - 90'000;
  addEveryStartDefaults();

  if (loadLocal("stageNoBeforeSiren").truthy())
    _orgStageEnemyGold = plainEnemyGold(loadLocal("stageNoBeforeSiren").toNumber());

  _stageNo = loadNumLocal("stageNo");
  if (_stageNo <= 0) {  // absent, 0, no number or negative
    _stageNo = 1;
    saveLocal("stageNo", 1);
  }

  addLocal("bootCount");
  _RANKING_WEBVIEW_API += "&myID=" + loadLocal("uid").toText();
  flushLocal();

  const Value& storedUid = loadLocal("uid");
  if (storedUid.isText()) {
    std::string uid;
    for (char c : storedUid.asText())
      if (c != '\n' && c != '\r') uid += c;
    _uid = uid;
    saveLocal("uid", uid);
  } else {
    // A later run whose id was lost (a server patch or restore without one): give the player a new one.
    _uid = generateUserID();
    saveLocal("uid", _uid);
    trace("boot: the stored player id was missing; made " + _uid);
  }

  initLogin();  // answers later; the boot never waits for the server

  _isBGM = loadLocal("isBGM").truthy();
  _isSE = loadLocal("isSE").truthy();
  _isPowerSafe = loadLocal("isPowerSafe").truthy();
}

void GameRoot::writeFirstRunDefaults(double bootTime) {
  for (const SaveKeyInfo& row : saveKeyTable()) {
    if (row.when != SaveDefault::FirstRun) continue;
    switch (row.made) {
      case MadeAtFirstRun::UserId: saveLocal(row.key, generateUserID()); break;
      case MadeAtFirstRun::UserName: saveLocal(row.key, getRandomUserName()); break;
      case MadeAtFirstRun::BootTime: saveLocal(row.key, bootTime); break;
      case MadeAtFirstRun::No:
        saveLocal(row.key, row.type == SaveType::List ? Value::list() : row.value);  // lists: a new one each time
        break;
    }
  }
}

void GameRoot::addEveryStartDefaults() {
  for (const SaveKeyInfo& row : saveKeyTable())
    if (row.when == SaveDefault::EveryStart && !isExistLocal(row.key)) saveLocal(row.key, row.value);
}

}  // namespace pikorin
