// The ranking pages: the server's event, daily, weekly, total and hall-of-fame pages and the
// player's own bests in the web page view under six tabs, with the way back to the hub and to
// the name screen.
#include "battle/battle.h"
#include "core/net/device.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"
#include "ranking/ranking.h"

namespace pikorin {

namespace {

constexpr double kPageTop = 154;

struct RankingTabButton {
  const char* button;
  const char* type;
};
constexpr RankingTabButton kRankingTabs[] = {{"BtnEvent", "event"}, {"BtnYou", "you"},     {"BtnDaily", "day"},
                                             {"BtnWeekly", "week"}, {"BtnTotal", "total"}, {"BtnDendou", "dendou"}};

}  // namespace

void Ranking::showRanking2(std::function<void()> callBack0, bool, double d0, const std::string&) {
  // The server's pages should hold the latest best: a held send goes out soon.
  ui_.delayedCall(3, [this] { sendDelayRanking(); });
  casino->visible = false;
  if (auto game = ui_.rootMc->getChildByName("Game")) game->visible = false;
  battle_.links.around->showLargeBanner();
  sound_.startBGM("BGM_ranking", "BGM_ranking");
  url_parent = WebViewHost::getAppVerUrl(rankingPageUrl_);
  device_.analiticsEvent("Ranking", save_.loadLocal("playCount").toText(), device_.getAnalitcsUID(),
                         save_.loadLocal("bootCount"));
  web_.rankingCallBack = std::move(callBack0);
  rankingMc->child<TextField>("title_txt")->setHtmlText(std::string("<b>") + (_isEnglish ? "Ranking" : "ランキング") + "</b>");
  playLoading(true);
  if (!rankingInit_) {
    rankingInit_ = true;
    initRankingButtons();
  }
  ui_.HD(rankingMc, true);
  device_.analiticsPage("Ranking");
  setRankingTab("BtnEvent");
  if (d0 > 0)
    ui_.delayedCall(d0, [this] { loadMyRanking(); });
  else
    loadMyRanking();
  ui_.HD(ui_.rootMc->getChildByName("Tab"));
  showMovedSaveNotice();
}

void Ranking::initRankingButtons() {
  for (const RankingTabButton& tab : kRankingTabs)
    ui_.Btn(rankingMc->getChildByName(tab.button),
            [this, button = std::string(tab.button), type = std::string(tab.type)] { onRankingTab(button, type); });
  ui_.Btn(
      rankingMc->getChildByName("BtnReturn"),
      [this] {
        web_.endRanking();
        showRanking();
        battle_.links.around->showLargeBanner();
      },
      true);
  ui_.Btn(rankingMc->getChildByName("BtnNameSetting"), [this] {
    web_.hideWebViewForDialog();
    nameCoversPage_ = true;
    showNameSetting(false, [this] {
      nameCoversPage_ = false;
      web_.restoreWebViewAfterDialog();
    });
  });
}

void Ranking::loadMyRanking() { openRankingPage(url_parent + "&type=event"); }

void Ranking::openRankingPage(const std::string& url, const std::string& loadStr) {
  playLoading(true);
  web_.showWebView(url, kPageTop, [this] { playLoading(false); }, 0, loadStr);
}

void Ranking::onRankingTab(const std::string& button, const std::string& type) {
  device_.analiticsPage("Ranking_" + button);
  if (_tabState != button || web_._isChangeWebView) {
    setRankingTab(button);
    const std::string url = url_parent + "&type=" + type;
    if (type == "you")
      openRankingPage(url, getMyRankHtml(save_));
    else
      openRankingPage(url);
  }
  web_._isChangeWebView = false;
}

void Ranking::setRankingTab(const std::string& button) {
  for (const RankingTabButton& tab : kRankingTabs)
    if (auto b = rankingMc->getChildByName(tab.button)) b->brightness = tab.button == button ? 0 : -0.7;
  _tabState = button;
}

// The turning ring over the page while it loads.
void Ranking::playLoading(bool on) {
  auto loading = rankingMc->getChildByName("Loading");
  ui_.RT(loading);
  loading->visible = on;
  if (!on) return;
  loading->rotation = 0;
  ui_.IT(loading, TweenOptions{{"t", 1.0}, {"r", 360}, {"tr", "easeNone"}}, -1, [loading] { loading->rotation = 0; });
}

void Ranking::showMovedSaveNotice() {
  const char* message = nullptr;
  if (save_.loadLocal("isCheatSend").truthy())
    message = _isEnglish ? "Cheating has been detected. Therefore, don't send such as your score."
                         : "チート行為が検出されたため、この端末からはランキング送信されません。";
  else if (save_.loadLocal("isModelChanged").truthy())
    message = _isEnglish ? "This phone data is model changed. Therefore, don't send such as your score."
                         : "機種変更されているため、この端末からはランキング送信されません。";
  // The dialog takes the page off the screen while it is open and puts it back when it closes.
  if (message) ui_.dialogs.showDialog1(message);
}

}  // namespace pikorin
