// The ranking pages as the player reaches them: from the Ranking tab through the hub, the tabs
// over the web page view, the player's own bests, the notices, the name button and the way back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ui/web_view_host.h"
#include "ranking_fixture.h"

namespace pikorin {
namespace {

using ::testing::HasSubstr;
using testing::RankingRun;

// The first stage goes out at once; the second, offered a second later, is held, and opening the
// ranking pages is what releases it.
TEST(RankingPages, OpeningSendsAHeldBestThreeSecondsLater) {
  RankingRun run;
  run.ranking().sendRanking("5");
  run.run(1);
  run.ranking().sendRanking("6");
  run.pressTab("Ranking");
  run.press(run.ranking().casino->getChildByName("BtnRankingShow"));
  // The button's action runs somewhere within the 0.25 s of the press. At 2.85 s after the press
  // the delay cannot be over yet, and at 3.35 s at least 3.1 s have passed since the action, so
  // both checks hold whichever frame ran it.
  run.run(2.6);
  EXPECT_EQ(run.sends().size(), 1u);
  run.run(0.5);
  EXPECT_EQ(run.sentScores().back(), "6");
  run.run(30);
  EXPECT_EQ(run.sends().size(), 2u) << "the held send went once";
}

TEST(RankingPages, TheEventPageOpensUnderTheTabsWithTheLoadingRingUntilItShows) {
  RankingRun run;
  run.h.server->scriptReply(testing::kPagePath, {.body = "<html><head><title>Ranking</title></head></html>",
                                                 .contentType = "text/html", .delayMs = 300});
  run.pressTab("Ranking");
  EXPECT_TRUE(run.ranking().casino->visible);
  // The fixture's press would also run frames until the replies are in, and the loading state
  // would be gone before it could be checked. Pressing directly and running bare frames leaves the
  // delayed reply outstanding.
  testing::pressDirectly(run.ranking().casino->getChildByName("BtnRankingShow"));
  run.h.run(0.25);  // the page is still on its way
  EXPECT_FALSE(run.ranking().casino->visible);
  EXPECT_TRUE(run.ranking().rankingMc->visible);
  EXPECT_TRUE(run.ranking().rankingMc->getChildByName("Loading")->visible);
  EXPECT_FALSE(run.h->web.view().rect()) << "nothing shows while the page loads";
  run.settlePage();
  WebView& view = run.h->web.view();
  EXPECT_EQ(view.title(), "Ranking");
  EXPECT_THAT(view.location(), HasSubstr("&type=event"));
  EXPECT_THAT(view.location(), HasSubstr("app_ver="));
  // The assert guards the dereferences below: the rectangle is empty while nothing shows.
  ASSERT_TRUE(view.rect());
  EXPECT_EQ(view.rect()->y, 154);
  EXPECT_EQ(view.rect()->height, 653);
  EXPECT_FALSE(run.ranking().rankingMc->getChildByName("Loading")->visible);
  EXPECT_EQ(run.ranking()._tabState, "BtnEvent");
  EXPECT_EQ(run.ranking().rankingMc->getChildByName("BtnEvent")->brightness, 0);
  EXPECT_EQ(run.ranking().rankingMc->getChildByName("BtnDaily")->brightness, -0.7);

  // Back goes to the hub; another tab of the tab bar closes it all.
  run.press(run.ranking().rankingMc->getChildByName("BtnReturn"));
  EXPECT_FALSE(run.ranking().rankingMc->visible);
  EXPECT_FALSE(view.attached());
  EXPECT_TRUE(run.ranking().casino->visible);
  run.pressTab("Home");
  EXPECT_FALSE(run.ranking().casino->visible);
}

TEST(RankingPages, YouShowsTheBestThreeThousandAsTextAndKeepsThem) {
  RankingRun run;
  auto list = Value::list();
  // Stages are stored in ascending order, so the page has to sort them as well as cut them. The
  // markup sits in the date of stage 3005, the highest, which keeps it among the rows that survive
  // the cut.
  for (int stage = 1; stage <= 3005; ++stage)
    list.asList().push_back(Value::record({{"no", stage}, {"date", stage == 3005 ? "<b>x" : "3/1 (Mon) 9:5 7"},
                                           {"stage", std::to_string(stage)}, {"dateKey", "3_1"}}));
  run.h->save.saveLocal("myScoreArray", list);
  run.openRankingPages();
  run.press(run.ranking().rankingMc->getChildByName("BtnYou"));
  run.settlePage();
  EXPECT_EQ(run.h->web.view().title(), "My Ranking");
  const Value& stored = run.h->save.loadLocal("myScoreArray");
  ASSERT_EQ(stored.asList().size(), 3000u);
  // Of 3005 entries the five lowest, stages 1 to 5, are dropped, and the list is written back
  // highest first: 3005 down to 6.
  EXPECT_EQ(stored.asList().front()["stage"], Value("3005"));
  EXPECT_EQ(stored.asList().back()["stage"], Value("6"));

  const std::string html = getMyRankHtml(run.h->save);
  std::size_t rows = 0;
  // Each search starts one past the last match, or it would find the same tag forever. Only a bare
  // tag without attributes is counted.
  for (std::size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1)) ++rows;
  EXPECT_EQ(rows, 3001u) << "the header and 3000 bests";
  EXPECT_THAT(html, HasSubstr("&lt;b&gt;x"));
  EXPECT_EQ(html.find("<b>x"), std::string::npos);
}

TEST(RankingPages, TheOwnPageSortsStagesThatAreNoNumberLastAndShowsNothingForABrokenList) {
  RankingRun run;
  // The entry that is no number is stored first, so finding it last shows that it was moved rather
  // than left where it stood.
  run.h->save.saveLocal("myScoreArray", Value::list({Value::record({{"stage", "abc"}, {"date", "d1"}}),
                                                     Value::record({{"stage", "2"}, {"date", "d2'&\""}})}));
  const std::string html = getMyRankHtml(run.h->save);
  ASSERT_NE(html.find("d2"), std::string::npos);
  EXPECT_LT(html.find("d2"), html.find("d1"));
  EXPECT_THAT(html, HasSubstr("d2&#39;&amp;&quot;"));
  // Text in place of the list must not break the page: the table closes straight after its header
  // row.
  run.h->save.saveLocal("myScoreArray", "patched");
  EXPECT_THAT(getMyRankHtml(run.h->save), HasSubstr("Stage</th></tr></table>"));
}

TEST(RankingPages, TheLitTabReloadsOnlyAfterALinkInsideThePageWasFollowed) {
  RankingRun run;
  // The event page holds one link, a full-width block at its top.
  run.h.server->scriptReply(testing::kPagePath,
                            {.body = "<html><head><title>Links</title></head><body style=\"margin:0\"><a href=\"" +
                                     run.h.domain() + "test_pages/ranking.html\" style=\"display:block;height:200px\">GO</a></body></html>",
                             .contentType = "text/html; charset=utf-8"});
  run.openRankingPages();
  // Counts afresh at each call. The link leads to another path, so following it adds nothing here
  // and a rise means that a tab loaded its page again.
  const auto pages = [&run] { return run.requestsTo(testing::kPagePath).size(); };
  EXPECT_EQ(pages(), 1u);
  run.press(run.ranking().rankingMc->getChildByName("BtnEvent"));
  run.settlePage();
  EXPECT_EQ(pages(), 1u) << "the lit tab, page unchanged";

  // The view's top edge is at 154, so y 254 lands 100 below it, within the link's block.
  run.h->ui.stage->pointerDown({320, 254});
  run.h->ui.stage->pointerUp({320, 254});
  run.settlePage();
  EXPECT_TRUE(run.h->web._isChangeWebView);
  run.press(run.ranking().rankingMc->getChildByName("BtnEvent"));
  run.settlePage();
  EXPECT_EQ(pages(), 2u);
  // Loading from the tab clears the flag, which is why the next press on the lit tab sends no
  // further request.
  EXPECT_FALSE(run.h->web._isChangeWebView);
  run.press(run.ranking().rankingMc->getChildByName("BtnEvent"));
  run.settlePage();
  EXPECT_EQ(pages(), 2u);
}

TEST(RankingPages, AMovedSaveIsToldAtEachOpeningAndACheatInsteadOfIt) {
  struct Case {
    bool cheat;
    const char* notice;
  };
  for (const Case c : {Case{false, "This phone data is model changed. Therefore, don't send such as your score."},
                       {true, "Cheating has been detected. Therefore, don't send such as your score."}}) {
    RankingRun run;
    run.h->save.saveLocal("isModelChanged", true);
    // The moved-save flag stays set in this case too, so the single notice expected below shows
    // that cheating takes precedence over it.
    if (c.cheat) run.h->save.saveLocal("isCheatSend", true);
    for (int opening = 0; opening < 2; ++opening) {
      run.openRankingPages();
      EXPECT_EQ(run.h.dialogs(), std::vector<std::string>{c.notice}) << opening;
      EXPECT_FALSE(run.h->web.view().attached()) << "the notice covers the page";
      testing::answerTopDialog(run.root(), run.h.clock, "BtnOK");
      EXPECT_TRUE(run.h->web.view().attached());
      run.press(run.ranking().rankingMc->getChildByName("BtnReturn"));
      // The Ranking tab does nothing while it is already the chosen one, so another tab must be
      // chosen before the second opening.
      run.pressTab("Home");
    }
  }
}

TEST(RankingPages, TheNameButtonComesBackToTheSameTabAndPage) {
  RankingRun run;
  run.openRankingPages();
  run.press(run.ranking().rankingMc->getChildByName("BtnDaily"));
  run.settlePage();
  // Held as a copy, to compare the whole address, query included, after the detour through the
  // name screen.
  const std::string page = run.h->web.view().location();
  EXPECT_THAT(page, HasSubstr("&type=day"));
  run.press(run.ranking().rankingMc->getChildByName("BtnNameSetting"));
  EXPECT_TRUE(run.ranking().nameSetting->visible);
  EXPECT_FALSE(run.h->web.view().attached());
  run.press(run.ranking().nameSetting->getChildByName("BtnClose"));
  EXPECT_FALSE(run.ranking().nameSetting->visible);
  EXPECT_TRUE(run.h->web.view().attached());
  EXPECT_EQ(run.h->web.view().location(), page);
  EXPECT_EQ(run.ranking()._tabState, "BtnDaily");
}

TEST(RankingPages, AnUnknownPageClosesTheViewWithTheNetworkDialog) {
  RankingRun run;
  run.openRankingPages();
  // No tab leads to this type, so the view is asked directly; the server answers it with 404.
  run.h->web.showWebView(run.h->_RANKING_WEBVIEW_API + "&type=month", 154);
  run.settlePage();
  EXPECT_FALSE(run.h->web.disposeRanking);
  EXPECT_FALSE(run.h->web.view().attached());
  ASSERT_EQ(run.h.dialogs().size(), 1u);
}

// The server's pages: a day's best stages, the week's, the asker marked or told their place,
// every player's text escaped, the language asked for, and 404 for a board it does not have.
TEST(RankingPages, TheServersPagesRankTheBestsAndMarkTheAsker) {
  RankingRun run;
  const long long today = run.h.server->today();
  // Stages run from 200 down to 81, one player each, so the place of an added player can be worked
  // out from their stage.
  for (int i = 0; i < 120; ++i)
    run.h.server->setScore({"p" + std::to_string(1000 + i), today, 200 - i, 120 - i, 1, "P<" + std::to_string(i) + ">", 1, 1});
  // Stage 999 would head the day's page if its date, three days back, were not taken into account.
  run.h.server->setScore({"old", today - 3, 999, 999, 1, "Yesterday", 1, 1});
  run.h.server->setScore({"me", today, 150, 0, 1, "Me", 1, 1});
  run.h.server->setScore({"low", today, 5, 0, 1, "Low", 1, 1});
  const auto fetch = [&run](const std::string& query, int* status = nullptr) {
    std::string text;
    run.h->server.loadPageText(run.h.domain() + testing::kPagePath + "?" + query, [&](const std::string& t, int s) {
      text = t;
      if (status) *status = s;
    });
    // No time needs to pass, but this also runs frames until the reply is in. The callback writes
    // to locals of this call through references, so it has to run before the return.
    run.run(0);
    return text;
  };
  const std::string day = fetch("type=day&isEnglish=true&myID=me");
  EXPECT_THAT(day, HasSubstr("<title>Ranking</title>"));
  EXPECT_THAT(day, HasSubstr("P&lt;0&gt;"));
  EXPECT_EQ(day.find("Yesterday"), std::string::npos) << "not of today";
  EXPECT_LT(day.find("P&lt;0&gt;"), day.find("P&lt;1&gt;"));
  // Fifty players, stages 200 to 151, are above Me. P<50> has the same stage 150 but does not push
  // Me down to 52.
  EXPECT_THAT(day, HasSubstr("<tr style=\"background-color:#ff6f91\"><td style=\"border:1px solid #8e95e0;text-align:center;width:20%\">51</td>"));
  // Low's stage 5 is below the 120 players and Me, 121 in all, hence place 122.
  EXPECT_THAT(fetch("type=day&isEnglish=false&myID=low"), HasSubstr("あなたの順位: 122位"));
  EXPECT_THAT(fetch("type=day&isEnglish=false&myID=low"), HasSubstr("<title>ランキング</title>"));
  EXPECT_THAT(fetch("type=week&isEnglish=true&myID=me"), HasSubstr("Yesterday"));
  EXPECT_THAT(fetch("type=dendou&isEnglish=true&myID=me"), HasSubstr("Yesterday"));
  int status = 0;
  // The callback receives the error page's text along with its status, so both can be checked.
  EXPECT_THAT(fetch("type=month&isEnglish=true&myID=me", &status), HasSubstr("404 Not Found"));
  EXPECT_EQ(status, 404);
}

}  // namespace
}  // namespace pikorin
