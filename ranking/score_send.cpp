// The best stage sent to the server's daily ranking: each new best recorded in the local score
// list and sent, sends spaced by an interval (a best that comes too soon is held, the latest one
// only), three retries after a network error, and a send the server never confirmed made good by
// the next one.
#include <cmath>

#include "core/local_time.h"
#include "core/log.h"
#include "core/net/device.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/text/date_format.h"
#include "core/text/number_format.h"
#include "core/ui/toolkit.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

// The server is spared a send more often than this; late at night, when the day's race is
// closing, the spacing is shorter.
constexpr double kSendIntervalMs = 18000;
constexpr double kLateSendIntervalMs = 8000;
constexpr int kMaxRetries = 3;
constexpr const char* kConfirmation = "success_ruvo";

// A stored count as the form sends it: 0 before the game has counted anything.
Value countOrZero(const Value& stored) { return stored.isUndefined() || stored.isNull() ? Value(0) : stored; }

}  // namespace

void Ranking::sendRanking(int stage, bool isForce, int sendCount0, bool isNow) {
  sendRanking(numberToText(stage), isForce, sendCount0, isNow);
}

void Ranking::sendRanking(const std::string& score, bool isForce, int sendCount0, bool isNow) {
  const double d = clock_.deviceMs();
  const std::string date = getDateStr3(clock_, _isEnglish, false);
  if (!(Value(score).toNumber() > save_.loadLocal("highScore").toNumber())) return;
  save_.saveLocal("highScore", score);
  const Value& list = save_.loadLocal("myScoreArray");
  const std::size_t count = list.isList() ? list.asList().size() : 0;
  const LocalTime local = localTimeOf(d);
  save_.pushLocal("myScoreArray", Value::record({{"no", static_cast<double>(count + 1)},
                                                 {"date", date},
                                                 {"stage", score},
                                                 {"dateKey", std::to_string(local.month) + "_" + std::to_string(local.day)}}));
  save_.saveLocal("lastSendTime", d);
  std::string sent = score;
  // A send that never arrived is made good by the larger of the two.
  const Value& missed = save_.loadLocal("sendMissScore");
  if (save_.isExistLocal("sendMissScore") && missed.toNumber() > Value(score).toNumber()) sent = missed.toText();
  sendScore(sent, isForce, sendCount0, isNow, SendKind::Offer);
}

void Ranking::sendScore(const std::string& score, bool isForce, int sendCount0, bool isNow, SendKind kind) {
  const ProgressAndStartScore today = getTodaysProgressAndStartScore(save_, clock_);
  // A cheating or moved save keeps its bests at home; the ranking pages say why.
  if (save_.loadLocal("isCheatSend").truthy() || save_.loadLocal("isModelChanged").truthy()) return;
  // A retry carries an older score and leaves a held, newer best waiting for its own send.
  if (kind != SendKind::Retry) {
    ui_.RT(_scoreSendTimer);
    if (kind == SendKind::Offer && !isNow && !checkSendInterval(clock_.sinceStartMs(), score, isForce)) return;
    _scoreSendTimer->comp = nullptr;
    _scoreLastSendMSec = clock_.sinceStartMs();
  }
  RecordRef form = scoreForm(score, today);
  save_.saveLocal("sendMissScore", Value(score).toNumber());
  server_.loadTxt(
      server_._DOMAIN + "api/ranking/saveRanking.php?r=1",
      [this, score, isForce, sendCount0, isNow](const std::string& text, int status) {
        if (!isSuccessStatus(status)) return sendFailed(score, isForce, sendCount0, isNow);
        if (text.find(kConfirmation) != std::string::npos) save_.saveLocal("sendMissScore", -1);
      },
      [this, score, isForce, sendCount0, isNow](std::optional<std::string>) {
        sendFailed(score, isForce, sendCount0, isNow);
      },
      form);
}

void Ranking::sendFailed(const std::string& score, bool isForce, int sendCount0, bool isNow) {
  Toast("send IO ERROR");
  if (sendCount0 >= kMaxRetries) return;
  ui_.delayedCall(5 + 4 * (sendCount0 + 1), [this, score, isForce, sendCount0, isNow] {
    sendScore(score, isForce, sendCount0 + 1, isNow, SendKind::Retry);
  });
}

bool Ranking::checkSendInterval(double now, const std::string& score, bool isForce) {
  const int hour = localTimeOf(clock_.deviceMs()).hour;
  const double interval = hour == 0 || hour == 23 ? kLateSendIntervalMs : kSendIntervalMs;
  const double diff = now - _scoreLastSendMSec;
  if (diff > interval) return true;
  _scoreSendTimer->comp = [this, score, isForce] { sendScore(score, isForce, 0, false, SendKind::Held); };
  ui_.T(_scoreSendTimer, TweenOptions{{"d", (interval - diff) / 1000 + 1}, {"comp", TweenCall([this] {
                                         if (auto held = std::exchange(_scoreSendTimer->comp, nullptr)) held();
                                       })}});
  return false;
}

void Ranking::sendDelayRanking() {
  if (!_scoreSendTimer->comp) return;
  ui_.RT(_scoreSendTimer);
  std::exchange(_scoreSendTimer->comp, nullptr)();
  _scoreLastSendMSec = clock_.sinceStartMs();
}

RecordRef Ranking::scoreForm(const std::string& score, const ProgressAndStartScore& today) {
  const int avatar = save_.loadNumLocal("avatar");
  return std::make_shared<Record>(Record{
      {"todayStartScore", today.startScore},
      {"todaysProgress", server_.Encrypt(today.progress)},
      {"avatar", avatar == 0 ? 1 : avatar},
      {"avatarBodyFrame", _avatarBodyFrame},
      {"isAmazon", false},
      {"isCheat", countOrZero(save_.loadLocal("cheatCount"))},
      {"save", 1},
      {"localTime", std::round(clock_.deviceMs() / 60000)},
      {"score2", server_.Encrypt(addComma(Value(score), true, _isEnglish))},
      {"score", server_.Encrypt(score)},
      {"userHash", save_.loadLocal("uid")},
      {"userName", save_.loadLocal("userName")},
      {"dev", device_.getDevID()},
      {"playCount", countOrZero(save_.loadLocal("playCount"))},
  });
}

// Developer notices stay off the screen in the game as shipped; the trace keeps them.
void Ranking::Toast(const std::string& s) { trace("toast: " + s); }

}  // namespace pikorin
