// Yesterday's event result: asked once a day after a trusted server time; when the player is
// listed, a congratulation with their rank and the prize of their line.
#include <cmath>

#include "battle/battle.h"
#include "core/net/request_types.h"
#include "core/net/server_answers.h"
#include "core/net/server_client.h"
#include "core/number_text.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "ranking/event_result.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

// The number of coin clips that fly to the counter for a coin prize, in place of addCoinAnime's
// default of 5.
constexpr int kEventCoinClips = 10;

}  // namespace

void Ranking::checkEventResult(double serverTime) {
  const std::string name = getEventLogFileName(serverTime);
  // The saved mark is the log file name itself, so the next day's name differs from it and opens
  // the check again without any reset.
  if (save_.loadLocal("checkedEventResultDate").toText() == name) return;
  // One request per day at a time: a second server time during a slow reply waits for it.
  if (!eventAsking_.insert(name).second) return;
  auto form = std::make_shared<Record>(Record{{"logFileName", name}, {"uid", save_.loadLocal("uid").toText()}});
  server_.loadTxt(
      server_._DOMAIN + "api/ranking/getEventRanker.php",
      [this, name](const std::string& text, int status) {
        // The name is released before the reply is read, and on a failed request too. A reply that
        // readEventResult turns down therefore leaves the day free to be asked again.
        eventAsking_.erase(name);
        readEventResult(name, text, status);
      },
      [this, name](std::optional<std::string>) { eventAsking_.erase(name); }, form);
}

void Ranking::readEventResult(const std::string& name, const std::string& text, int status) {
  // An error page is no ranking: the day is asked again at the next server time.
  if (!isSuccessStatus(status) || isServerError(text) || !hasRankerLine(text)) return;
  // The mark is read again after the wait for the reply, so a day marked in the meantime is not
  // paid twice.
  if (save_.loadLocal("checkedEventResultDate").toText() == name) return;
  const EventPlace place = findEventPlace(text, save_.loadLocal("uid").toText());
  if (place.rank > 0) showEventPrize(place.rank, readEventPrize(place.prizeField));
  // A player who is not listed (rank 0) gets the mark as well, which ends the daily asking. Gems
  // and tickets were added to the save just before, so this one flush covers both them and the
  // mark.
  save_.saveLocal("checkedEventResultDate", name);
  save_.flushLocal();
}

// Builds the prize text and pays by type: gems and tickets go into the save at once, while coins
// and drinks wait in payOnClose until the dialog closes. A prize without a readable number counts
// as 0 and pays nothing.
void Ranking::showEventPrize(int rank, const EventPrize& prize) {
  const double n = prize.whole.value_or(0);
  const std::string count = numberToText(n);
  std::string prizeText;
  std::function<void()> payOnClose;
  // The number of a coin prize counts enemies, not coins: "coin:30" pays whatever
  // getAverageEnemyCoin(30) returns.
  if (prize.type == "coin") {
    prizeText = _isEnglish ? count + " enemy's coin" : "敵" + count + "匹分のコイン";
    if (n > 0)
      payOnClose = [this, n] {
        addCoinAnime(battle_.getAverageEnemyCoin(n), _isEnglish ? "Event reward\n" : "イベント報酬\n", kEventCoinClips);
      };
  } else if (prize.type == "drink") {
    prizeText = (_isEnglish ? "Super Drink" : "タボビタンD") + std::string(" x") + count;
    if (n > 0)
      payOnClose = [this, n] {
        if (drinks) drinks->addedDrinkReward(static_cast<int>(n));
      };
  } else if (prize.type == "gem") {
    prizeText = (_isEnglish ? "Gem" : "タボー石") + std::string(" x") + count;
    if (n > 0) save_.addLocal("gem", n);
  } else if (prize.type == "rGacha") {
    prizeText = (_isEnglish ? "Rare Lottery ticket(not puchi)" : "レアガチャ券(プチではなくレア券)") + std::string(" x") + count;
    if (n > 0) save_.addLocal("item_freeGacya", n);
  } else {
    // A type outside the four above is only shown, with its number as the line wrote it, and
    // leaves payOnClose empty.
    prizeText = prize.type + " x" + prize.written;
  }
  const std::string r = std::to_string(rank);
  const std::string text =
      _isEnglish ? "<font size='34'>Congratulations!<font color='#FFFF00'>\nRank" + r +
                       "!!</font></font>\nYou ranked in yesterday's\nevent ranking\nYou get <font color='#FFFF00'>" +
                       prizeText + "</font>!!</font>"
                 : "<font size='34'>おめでとう<font color='#FFFF00'>" + r +
                       "位</font>入賞！\nイベントランキングにランクインしたので</font>\n\n<font color='#FFFF00'>" +
                       prizeText + "</font>進呈★</font>";
  const auto closed = [this, payOnClose] {
    if (payOnClose) payOnClose();
    battle_.links.gems->updateGemTxt();
  };
  ui_.dialogs.showDialog1(text, closed, closed);
  sound_.SndSE("SE_clear");
}

}  // namespace pikorin
