// The web page view: opening the ranking pages in it, watching them load, closing them,
// the share screenshot's painter, and the pair dialogs use to take the view off the screen.
#include <cmath>
#include <utility>

#include "core/ui/web_view_host.h"
#include "core/ui/toolkit.h"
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

WebViewHost::WebViewHost(Toolkit& ui, PageFetcher& fetcher, WebPageFactory pageEngine, const std::string& serverDomain)
    : ui_(ui),
      _view(std::make_unique<WebView>(
          [pageEngine = std::move(pageEngine)](WebFetch images) -> std::unique_ptr<WebPage> {
            return pageEngine ? pageEngine(std::move(images)) : nullptr;
          },
          [&fetcher](const std::string& address, TextReplyCallback onReply, RequestErrorCallback onError) {
            fetcher.loadPageText(address, std::move(onReply), std::move(onError));
          },
          // The page's pictures come with the picture loader's limits on size and kind.
          [&fetcher](const std::string& address, std::function<void(std::optional<Bytes>)> done) {
            fetcher.loadImg(
                address, [done](const Picture& picture) { done(picture.file); },
                [done](std::optional<std::string>) { done(std::nullopt); });
          },
          webAddressHost(serverDomain))) {}

std::string WebViewHost::getAppVerUrl(const std::string& url) {
  if (url.find("app_ver=") != std::string::npos) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "app_ver=" + PIKORIN_VERSION;
}

void WebViewHost::showWebView(const std::string& url, double ty, std::function<void()> callBackComp, double th,
                              const std::string& loadStr) {
  // Two sets of watches on the one view would run callBackComp twice for every load.
  if (disposeRanking) disposeRanking();
  const std::string address = getAppVerUrl(url);
  ty *= ui_.rootMc->scaleY;
  _view->attach(*ui_.stage);
  const DisplayPtr ranking = ui_.rootMc->getChildByName("Ranking");
  const bool rankingShown = ranking && ranking->visible;
  const WebViewRect rect{0, ty, ui_.W * ui_.rootMc->scaleX,
                         (rankingShown ? kRankingPageHeight : ui_.H * ui_.rootMc->scaleY - ty + 20) + th};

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
  if (!(loadStr.empty() ? _view->loadURL(address) : _view->loadText(loadStr, address))) {
    trace("web page not started: " + address.substr(0, address.find('?')));
    onWebPageFailed();
  }
}

void WebViewHost::onWebPageLoaded(const WebViewRect& rect, const std::function<void()>& callBackComp) {
  if (!disposeRanking) return;
  if (!_view->attached()) {
    // A dialog covers the view: the page shows, and the ranking screen hears of it, once the
    // dialog has put the view back.
    webPageLoadedWhileHidden_ = [this, rect, callBackComp] { onWebPageLoaded(rect, callBackComp); };
    return;
  }
  if (_view->title().find("404 Not Found") != std::string::npos) {
    disposeRanking();
    ui_.dialogs.showDialogNetworkError();
    return;
  }
  _view->setRect(rect);
  if (callBackComp) callBackComp();
}

// The page will never come: close it and tell the player, as for a missing page, so the ranking
// screen is not left waiting for ever.
void WebViewHost::onWebPageFailed() {
  if (!disposeRanking) return;
  disposeRanking();
  ui_.dialogs.showDialogNetworkError();
}

void WebViewHost::closeWebPage(WebViewWatches watches) {
  addWebViewBmd = nullptr;
  _view->off(WebViewEvent::Complete, watches.loaded);
  _view->off(WebViewEvent::Error, watches.failed);
  _view->off(WebViewEvent::LocationChange, watches.location);
  _view->detach();
  _view->setRect(std::nullopt);
  webPageLoadedWhileHidden_ = nullptr;
  disposeRanking = nullptr;  // last: this runs inside that function
}

void WebViewHost::endRanking() {
  if (disposeRanking) disposeRanking();
  if (const DisplayPtr ranking = ui_.rootMc->getChildByName("Ranking")) ranking->visible = false;
  rankingCallBack = nullptr;
}

void WebViewHost::hideWebViewForDialog() { _view->detach(); }

void WebViewHost::restoreWebViewAfterDialog() {
  _view->attach(*ui_.stage);
  if (auto loaded = std::exchange(webPageLoadedWhileHidden_, nullptr)) loaded();
}

}  // namespace pikorin
