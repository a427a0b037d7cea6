#pragma once
// A game against the loopback server with the battle standing still (its enemy cannot fall, so
// only the test offers stages), on a device clock at a chosen hour of a UTC day, and the score
// sends the server received.

#include <string>
#include <vector>

#include "core/net/scrambled_text.h"
#include "platform/font_locator.h"
#include "platform/web/html_page_factory.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"
#include "support/time_zone.h"

namespace pikorin::testing {

inline constexpr const char* kSavePath = "api/ranking/saveRanking.php";
inline constexpr const char* kPagePath = "api/ranking/showRanking.php";
// 2023-11-15 00:00 UTC.
inline constexpr double kMidnightMs = 1'700'006'400'000.0;

class RankingRun {
 public:
  explicit RankingRun(int hour = 12, RootOptions options = {.deviceLanguage = "en-US"})
      : h(withServer(std::move(options))) {
    h.clock.setDeviceMs(kMidnightMs + hour * 3'600'000.0);
    h->battle._enemyHP = h->battle._enemyHpMax = 1e300;
    answerIntroDialog(h.root(), h.clock);
  }

  ScopedTimeZone utc{"UTC0"};
  RootHarness h;
  GameRoot& root() { return h.root(); }
  Ranking& ranking() { return h->ranking; }

  // The requests that reached a path, oldest first.
  std::vector<server::ReceivedRequest> requestsTo(const std::string& path) const {
    std::vector<server::ReceivedRequest> found;
    for (const auto& r : h.server->requests())
      if (r.path == path) found.push_back(r);
    return found;
  }
  std::vector<server::ReceivedRequest> sends() const { return requestsTo(kSavePath); }
  // The stage each send carried, unscrambled.
  std::vector<std::string> sentScores() {
    std::vector<std::string> scores;
    for (const auto& r : sends()) scores.push_back(Decrypt(r.formField("score").value_or(""), h.root().settings.encryptKey));
    return scores;
  }
  // Seconds of frames, then the replies that came meanwhile.
  void run(double seconds) {
    h.run(seconds);
    h.runFramesUntilIdle();
  }
  // A press on a clip the way a player makes it, and the frames until its action ran.
  void press(const DisplayPtr& clip) {
    pressDirectly(clip);
    run(0.25);
  }
  void pressTab(const std::string& type) { press(h->battle._tab->getChildByName("Btn" + type)); }
  // The Ranking tab, then the hub's ranking button: the ranking pages, their first page loaded.
  void openRankingPages() {
    pressTab("Ranking");
    press(ranking().casino->getChildByName("BtnRankingShow"));
    settlePage();
  }
  // Frames until the page has come and shows.
  void settlePage() {
    for (int i = 0; i < 20; ++i) run(0.05);
  }

 private:
  static RootOptions withServer(RootOptions options) {
    options.loopbackServer = true;
    options.pageEngine = htmlPageFactory(std::make_shared<TtfText>(findGameFont()));
    return options;
  }
};

}  // namespace pikorin::testing
