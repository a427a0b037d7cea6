// The betting game's server time: the hub's result-day check and the closing hour at the final
// OK, and the requests of the betting game with their common failure.
#include <cmath>

#include "core/net/device.h"
#include "core/number_text.h"
#include "core/net/server_answers.h"
#include "core/net/server_client.h"
#include "core/text/text_clean.h"
#include "core/ui/toolkit.h"
#include "ranking/ranker_line.h"
#include "ranking/ranking.h"

namespace pikorin {

// The shared path of the betting requests. It folds three kinds of failure into one callback: a
// failed transfer, a status that is no success, and an error reported in the body. reply therefore
// sees only text that passed both checks. form may be null, as in the time request.
void Ranking::postCasino(const std::string& path, RecordRef form, std::function<void(const std::string&)> reply,
                         std::function<void()> failed) {
  server_.loadTxt(
      server_._DOMAIN + path,
      [reply = std::move(reply), failed](const std::string& text, int status) {
        if (!isSuccessStatus(status) || isServerError(text)) return failed();
        reply(text);
      },
      [failed](std::optional<std::string>) { failed(); }, std::move(form), true);
}

// The loader goes first, so the error dialog does not appear beneath or beside it.
void Ranking::casinoFailed() {
  ui_.dialogs.endLoader();
  ui_.dialogs.showDialogNetworkError();
}

void Ranking::loadYosouTime(std::function<void(std::optional<YosouTime>)> callBack) {
  postCasino(
      "api/casino/load_yosou_time.php", nullptr,
      [this, callBack](const std::string& text) {
        // The first line holds the encrypted time in seconds, the second the day key. An answer
        // without a second line still counts and gives an empty key.
        const std::vector<std::string> lines = splitReplyLines(remBOM(text));
        const double seconds = textToNumber(server_.Decrypt(trim(lines[0])));
        // A time that is no number can tell neither the hour nor the day.
        if (!std::isfinite(seconds)) return callBack(std::nullopt);
        callBack(YosouTime{seconds, lines.size() > 1 ? trim(lines[1]) : ""});
      },
      [callBack] { callBack(std::nullopt); });
}

// Shows the result buttons once the server's Japan date differs from the bet's date. That finding
// is remembered until the bet is cleared, so later calls skip the request. A failed request stays
// silent and leaves the buttons as they are.
void Ranking::loadServerTime() {
  if (_isOKResultTime) return tShowBtns();
  loadYosouTime([this](std::optional<YosouTime> time) {
    if (!time) return;
    if (japanDateText(time->seconds) != save_.loadLocal("betDate").toText()) {
      tShowBtns();
      _isOKResultTime = true;
    }
  });
}

void Ranking::loadCasinoTimeOK(std::function<void(double serverMs, const std::string& dayKey)> callBack) {
  ui_.dialogs.showLoader();
  loadYosouTime([this, callBack](std::optional<YosouTime> time) {
    ui_.dialogs.endLoader();
    if (!time) return ui_.dialogs.showDialogNetworkError();
    // The closing hour itself is already too late: the hour must be below kBetClosingHour. The
    // time is passed on in milliseconds, so 1000 seconds arrive as 1000000.
    if (japanHour(time->seconds) < kBetClosingHour) return callBack(time->seconds * 1000, time->dayKey);
    showDialogYosouTimeOut();
  });
}

void Ranking::showDialogYosouTimeOut() {
  ui_.dialogs.showDialog1(_isEnglish ? "Out of service time..\nYou can bet until 22PM(in Japan time)\nSee you tommorow."
                                     : "予想は22時まで可能です。\nまた明日チャレンジしてください。",
                          {}, {}, 1, true, std::string("OK"));
  device_.analiticsEvent("Yosou.TimeOut", device_.getAnalitcsUID());
}

}  // namespace pikorin
