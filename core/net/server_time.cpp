// The game clock_ and the server time, with the watch on a moved device clock_.
#include <cmath>
#include <limits>
#include <memory>

#include "core/net/server_client.h"
#include "core/log.h"
#include "core/net/time_reply.h"
#include "core/text/date_format.h"

namespace pikorin {

namespace {

constexpr double kThrottleMs = 10'000;
constexpr double kSetBackMs = -82'800'000;  // the device clock_ reads more than 23 h earlier
constexpr double kTimeOutSeconds = 5;
constexpr double kShiftEnglishSec = 79'200;  // 22 h: English players span every time zone
constexpr double kShiftJapaneseSec = 1'200;  // 20 minutes
constexpr double kCheatDialogCount = 10;
constexpr double kCheatSendCount = 100;
constexpr double kCheatSendProgress = 700'000;

double roundHalfUp(double x) { return std::floor(x + 0.5); }

// One ask of the server time: the first of answer, error and time-out ends it. The time-out is
// a delayed call on the ask's own empty record.
struct TimeAsk {
  bool done = false;
  RecordRef timeOut = std::make_shared<Record>();
};

}  // namespace

double ServerClient::getNowTime() const { return clock_.deviceMs() + (_isE ? 0 : _timeDiffMSec); }

void ServerClient::loadTime(std::function<void(double sec)> callBack) {
  const double now = clock_.deviceMs();
  const Value& last = save_.loadLocal("lastLoadTime");
  const double diff = last.isUndefined() ? std::numeric_limits<double>::quiet_NaN() : now - last.toNumber();
  if (diff < kSetBackMs) save_.addLocal("cheatCount");
  save_.saveLocal("lastLoadTime", now);
  if (diff < kThrottleMs) return;  // also every call at which the clock_ went back

  auto ask = std::make_shared<TimeAsk>();
  // True for the first outcome only; it also cancels the time-out.
  auto first = [this, ask] {
    if (ask->done) return false;
    ask->done = true;
    ui_.RT(ask->timeOut);
    return true;
  };
  ui_.T(ask->timeOut, TweenOptions{{"d", kTimeOutSeconds}, {"st", TweenCall([this, ask, callBack] {
                                  if (ask->done) return;
                                  ask->done = true;
                                  failTime(callBack);
                                })}});
  auto form = std::make_shared<Record>(Record{{"uid", save_.loadLocal("uid")}, {"check_hoten", "true"}, {"isEnd", "true"}});
  loadTxt(
      _DOMAIN + "api/time.php",
      [this, first, callBack](const std::string& text, int status) {
        if (first()) answerTime(text, status, callBack);
      },
      [this, first, callBack](std::optional<std::string>) {
        if (first()) failTime(callBack);
      },
      std::move(form));
}

void ServerClient::answerTime(const std::string& text, int status, const std::function<void(double)>& callBack) {
  // An error page or a captive portal is no answer of the server.
  if (!isSuccessStatus(status)) return failTime(callBack);
  const TimeReply reply = readTimeReply(text, settings_.encryptKey);
  // A patch rides only on a reply that proves itself with a valid scrambled time.
  if (reply.serverSec && reply.hasPatch) {
    const std::string message = saveHotenStr(reply.patch);
    if (!message.empty()) {
      ui_.dialogs.showDialog1Long(message);
      save_.saveLocal("hotenID", getDateStr3(clock_, _isE, false));  // before the flush, so it is kept with the patch
      save_.flushLocal();
      if (game_) game_->afterSavePatch();
      ui_.sound.SndSE("SE_cheer");
    }
  }
  const double deviceSec = roundHalfUp(clock_.deviceMs() / 1000);
  double serverSec = deviceSec;
  if (reply.serverSec) {
    serverSec = *reply.serverSec;
    if (game_) game_->onTrustedServerTime(serverSec);
  }
  save_.saveLocal("lastServerTime", serverSec);
  double offset = serverSec - deviceSec;
  if (_isE && !save_.loadLocal("commonTimeDiff_sec").truthy()) save_.saveLocal("commonTimeDiff_sec", offset);
  const double stored = save_.loadLocal("commonTimeDiff_sec").toNumber();
  const double base = std::isnan(stored) ? 0 : stored;
  offset -= base;
  _timeDiffMSec = offset * 1000;
  if (std::abs(offset) >= (_isE ? kShiftEnglishSec : kShiftJapaneseSec)) save_.addLocal("cheatCount");
  if (callBack) callBack(serverSec - base);
}

void ServerClient::failTime(const std::function<void(double)>& callBack) {
  const double count = save_.loadLocal("cheatCount").toNumber();
  if (count > kCheatDialogCount) {
    ui_.dialogs.showDialog1(_isE ? "Clock shift cheat has been detected in your play. Therefore you can't get reward coin.."
                         : "以前プレイ中に時計ズラしチートが検出されました。そのため、報酬コインが貰えない可能性があります。");
    if (count > kCheatSendCount && getTodaysProgressAndStartScore(save_, clock_).progress > kCheatSendProgress)
      save_.saveLocal("isCheatSend", true);
    return;
  }
  if (callBack) callBack(roundHalfUp(clock_.deviceMs() / 1000));
}

}  // namespace pikorin
