// The root's web page view: opening the ranking pages in it, watching them load, closing them,
// the share screenshot's painter, and the pair dialogs use to take the view off the screen.
#include <cmath>
#include <utility>

#include "core/game_root.h"
#include "core/log.h"
#include "core/ui/pixel_paint.h"
#include "core/ui/web_address.h"

namespace pikorin {

namespace {

// The ranking screen keeps this much of the screen for its pages.
constexpr double kRankingPageHeight = 653;
// The width of the share screenshot's picture of the page.
constexpr int kPagePictureWidth = 640;

}  // namespace

void GameRoot::showNetworkErrorForWebPage() {
  showDialogNetworkError();
}

std::unique_ptr<WebView> GameRoot::makeWebView() {
  auto makePage = [this](WebFetch images) -> std::unique_ptr<WebPage> {
    return webPageFactory ? webPageFactory(std::move(images)) : nullptr;
  };
  auto loadPage = [this](const std::string& address, TextReplyCallback onReply, RequestErrorCallback onError) {
    loadPageText(address, std::move(onReply), std::move(onError));
  };
  // The page's pictures come with loadImg's limits on size and kind.
  auto fetchImage = [this](const std::string& address, std::function<void(std::optional<Bytes>)> done) {
    loadImg(
        address, [done](const Picture& picture) { done(picture.file); },
        [done](std::optional<std::string>) { done(std::nullopt); });
  };
  return std::make_unique<WebView>(std::move(makePage), std::move(loadPage), std::move(fetchImage),
                                   webAddressHost(_DOMAIN));
}

std::string GameRoot::getAppVerUrl(const std::string& url) const {
  if (url.find("app_ver=") != std::string::npos) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "app_ver=" + getAppVersion();
}

void GameRoot::showWebView(const std::string& url, double ty, std::function<void()> callBackComp, double th) {
  // Two sets of watches on the one view would run callBackComp twice for every load.
  if (disposeRanking) disposeRanking();
  const std::string address = getAppVerUrl(url);
  ty *= rootMc->scaleY;
  _view->attach(*stage);
  const DisplayPtr ranking = rootMc->getChildByName("Ranking");
  const bool rankingShown = ranking && ranking->visible;
  const WebViewRect rect{0, ty + dy, W * rootMc->scaleX,
                         (rankingShown ? kRankingPageHeight : H * rootMc->scaleY - ty + 20) + th};

  _isChangeWebView = false;
  addWebViewBmd = [this, rect](BitmapData& bmd) {
    if (!_view->rect()) return;
    BitmapData picture(kPagePictureWidth, static_cast<int>(std::lround(_view->rect()->height)));
    _view->drawViewPortToBitmapData(picture);
    paintOver(picture, bmd, static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)));
  };
  WebViewWatches watches;
  watches.loaded = _view->on(WebViewEvent::Complete, [this, rect, callBackComp = std::move(callBackComp)](
                                                          const std::string&) { onWebPageLoaded(rect, callBackComp); });
  watches.failed = _view->on(WebViewEvent::Error, [this](const std::string& why) {
    trace("web page failed: " + why);
    onWebPageFailed();
  });
  watches.location = _view->on(WebViewEvent::LocationChange, [this](const std::string&) { _isChangeWebView = true; });
  disposeRanking = [this, watches] { closeWebPage(watches); };
  if (!_view->loadURL(address)) {
    trace("web page not started: " + address.substr(0, address.find('?')));
    onWebPageFailed();
  }
}

void GameRoot::onWebPageLoaded(const WebViewRect& rect, const std::function<void()>& callBackComp) {
  if (!disposeRanking) return;
  if (!_view->attached()) {
    // A dialog covers the view: the page shows, and the ranking screen hears of it, once the
    // dialog has put the view back.
    webPageLoadedWhileHidden_ = [this, rect, callBackComp] { onWebPageLoaded(rect, callBackComp); };
    return;
  }
  if (_view->title().find("404 Not Found") != std::string::npos) {
    disposeRanking();
    showNetworkErrorForWebPage();
    return;
  }
  _view->setRect(rect);
  if (callBackComp) callBackComp();
}

// The page will never come: close it and tell the player, as for a missing page, so the ranking
// screen is not left waiting for ever.
void GameRoot::onWebPageFailed() {
  if (!disposeRanking) return;
  disposeRanking();
  showNetworkErrorForWebPage();
}

void GameRoot::closeWebPage(WebViewWatches watches) {
  addWebViewBmd = nullptr;
  _view->off(WebViewEvent::Complete, watches.loaded);
  _view->off(WebViewEvent::Error, watches.failed);
  _view->off(WebViewEvent::LocationChange, watches.location);
  _view->detach();
  _view->setRect(std::nullopt);
  webPageLoadedWhileHidden_ = nullptr;
  disposeRanking = nullptr;  // last: this runs inside that function
}

void GameRoot::endRanking() {
  if (disposeRanking) disposeRanking();
  if (const DisplayPtr ranking = rootMc->getChildByName("Ranking")) ranking->visible = false;
  rankingCallBack = nullptr;
}

void GameRoot::hideWebViewForDialog() { _view->detach(); }

void GameRoot::restoreWebViewAfterDialog() {
  _view->attach(*stage);
  if (auto loaded = std::exchange(webPageLoadedWhileHidden_, nullptr)) loaded();
}

}  // namespace pikorin
