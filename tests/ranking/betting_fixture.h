#pragma once
// A game against the loopback server for the betting game: the server's clock set to a Japan
// time, ranker lines written as the server writes them, a pending bet written into the save, and
// the dialogs and bet lists reached the way a player reaches them.

#include <string>
#include <vector>

#include "core/ui/scroll_list.h"
#include "ranking_fixture.h"

namespace pikorin::testing {

// 2023-11-15 00:00 in Japan; its day key, and the "yy/m/d" text the game stores.
inline constexpr long long kJapanMidnight = 1'699'974'000;
inline constexpr const char* kDayKey = "20231115";
inline constexpr const char* kDayText = "23/11/15";
inline constexpr const char* kOwnUid = "own-player";

// A line of an event ranking reply: name, place, day, id, five empty fields, progress, avatar.
inline std::string rankerLine(const std::string& name, const std::string& uid, int progress = 10, int avatar = 2) {
  return name + "\t0\t" + kDayKey + "\t" + uid + "\t\t\t\t\t\t" + std::to_string(progress) + "\t" +
         std::to_string(avatar) + "\t1";
}
// count lines "P1" ... named and identified by their place.
inline std::string rankerReply(int count) {
  std::string reply;
  for (int i = 1; i <= count; ++i) reply += rankerLine("P" + std::to_string(i), "u" + std::to_string(i)) + "\n";
  return reply;
}

class BetRun : public RankingRun {
 public:
  explicit BetRun(const char* language = "en-US", Settings settings = {})
      : RankingRun(12, {.deviceLanguage = language, .settings = std::move(settings)}) {
    h->save.saveLocal("uid", kOwnUid);
    serverAt(10);
  }

  // The server's clock at a Japan time of the bet's day (hours past 24 are the next day).
  void serverAt(double japanHours) {
    h.server->setFixedTime(kJapanMidnight + static_cast<long long>(japanHours * 3600));
  }
  // The next answer to a betting request ("api/casino/NAME.php").
  void answer(const std::string& name, std::string body, int status = 200, int delayMs = 0, bool held = false) {
    h.server->scriptReply("api/casino/" + name + ".php",
                          server::CannedReply{.status = status, .body = std::move(body), .delayMs = delayMs, .held = held});
  }
  // A bet waiting for its result, as a bet placed on the day of kDayKey leaves it.
  void pendingBet(int gem, double rate, int rank = 3, const std::string& uid = "u3") {
    auto& s = h->save;
    if (gem > 0)
      s.saveLocal("betGem", gem);
    else
      s.saveLocal("betCoin", -1);
    for (const auto& [k, v] : std::vector<std::pair<const char*, Value>>{
             {"betName", "P3"}, {"betRank", rank}, {"betRate", rate}, {"betDate", kDayText}, {"betDateLog", kDayKey},
             {"betUid", uid}})
      s.saveLocal(k, v);
  }

  // --- dialogs ---
  std::shared_ptr<Clip> top() { return root().ui.dialogs.dialog; }
  std::string topText() {
    auto box = top();
    auto body = box ? box->child<Clip>("Body") : nullptr;
    auto txt = body ? body->child<TextField>("_txt") : nullptr;
    return txt ? txt->htmlText() : "";
  }
  std::string buttonLabel(const std::string& button) {
    auto part = as<Clip>(dialogPart(top(), button));
    auto txt = part ? part->child<TextField>("_txt") : nullptr;
    return txt ? txt->htmlText() : "";
  }
  void answerTop(const std::string& button) {
    answerTopDialog(root(), h.clock, button);
    h.runFramesUntilIdle();
    run(0.1);
  }
  // Types into the stake dialog's field (after clearing its preset) and confirms.
  void stake(const std::string& typed) {
    auto field = as<TextField>(dialogPart(top(), "input_txt"));
    for (int i = 0; i < 3; ++i) root().ui.textEntry.backspace();
    root().ui.textEntry.commit(typed);
    ASSERT_EQ(field->text(), typed);
    answerTop("BtnOK");
  }
  std::string stakeField() { return as<TextField>(dialogPart(top(), "input_txt"))->text(); }

  // --- the bet lists ---
  std::shared_ptr<ScrollList> openList() {
    for (const auto& c : root().ui.rootMc->children())
      if (auto list = std::dynamic_pointer_cast<ScrollList>(c)) return list;
    return nullptr;
  }
  // The rows' texts, top first.
  std::vector<std::string> rowTexts() {
    std::vector<std::string> texts;
    auto list = openList();
    for (const auto& c : list ? list->children() : std::vector<DisplayPtr>{}) {
      auto clip = std::dynamic_pointer_cast<Clip>(c);
      if (clip && list->itemOf(*clip)) texts.push_back(clip->child<TextField>("_txt")->htmlText());
    }
    return texts;
  }
  void pickRow(int i) {
    pickRowIn(i);
    run(0.25);
  }
  // The press on row i only, with no frames after it.
  void pickRowIn(int i) {
    auto list = openList();
    for (const auto& c : list->children()) {
      auto clip = std::dynamic_pointer_cast<Clip>(c);
      const ScrollListItem* item = clip ? list->itemOf(*clip) : nullptr;
      if (item && item->i == i) {
        auto ok = clip->getChildByName("BtnOK");
        pressDirectly(ok ? ok : clip);
        return;
      }
    }
    FAIL() << "no row " << i;
  }
  // The hub's bet button, the bet kind ("BtnOK" gems, "BtnCancel" coins), today's list.
  void openRankers(const std::string& kind) {
    pressTab("Ranking");
    press(ranking().casino->getChildByName("BtnRankingYosou"));
    answerTop(kind);
  }
  // From today's list: the ranker in row, then the rank in row rankRow.
  void pick(int row, int rankRow) {
    pickRow(row);
    pickRow(rankRow);
  }
  int gem() { return h->save.loadNumLocal("gem"); }
  double coin() { return h->save.loadLocal("coin").toNumber(); }
  bool betPending() { return h->save.loadLocal("betGem").truthy() || h->save.loadLocal("betCoin").truthy(); }
};

}  // namespace pikorin::testing
