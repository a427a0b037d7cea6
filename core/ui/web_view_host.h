#pragma once
// The one web page view of the run: the ranking pages shown in it, their loads watched, the
// share screenshot's painter of the page, and the view stepping off the screen under dialogs.

#include <functional>
#include <memory>
#include <string>

#include "core/net/request_types.h"
#include "core/ui/dialogs/dialogs.h"
#include "core/ui/web_view.h"

namespace pikorin {

class Toolkit;

// Where the view's pages and pictures come from (the server client, with its limits).
class PageFetcher {
 public:
  virtual ~PageFetcher() = default;
  virtual void loadPageText(const std::string& url, TextReplyCallback callBack, RequestErrorCallback callBackIO) = 0;
  virtual void loadImg(const std::string& url, PictureCallback callBack, RequestErrorCallback callBackIO) = 0;
};

class WebViewHost final : public DialogCoverListener {
 public:
  // serverDomain: the game server's address, whose pages may use the game's own links.
  WebViewHost(Toolkit& ui, PageFetcher& fetcher, WebPageFactory pageEngine, const std::string& serverDomain);
  WebViewHost(const WebViewHost&) = delete;
  WebViewHost& operator=(const WebViewHost&) = delete;

  // A link inside the page was followed since the page was opened.
  bool _isChangeWebView = false;
  // The close function of the open page and its painter into a bitmap; none while no page is open.
  std::function<void()> disposeRanking;
  std::function<void(BitmapData& bmd)> addWebViewBmd;
  // The ranking screen `Ranking` is the clip of that name on the root clip; until it is built,
  // its return call `callBack` is kept here.
  std::function<void()> rankingCallBack;
  // Opens the page of url (the app version added) in the view, ty points below the top of the
  // root and th points taller than the rule gives; callBackComp runs each time a page of the
  // open view has loaded and shows. A page already open is closed first. With loadStr the view
  // shows that text as the page of url instead of fetching it.
  void showWebView(const std::string& url, double ty, std::function<void()> callBackComp = nullptr, double th = 0,
                   const std::string& loadStr = "");
  // Closes the open page, if any, hides the ranking screen and clears its callBack.
  void endRanking();
  // Dialogs and panels that cover the view take it off the screen and put it back when they
  // close; the view keeps its page and rectangle meanwhile.
  void hideWebViewForDialog() override;
  void restoreWebViewAfterDialog() override;
  // The address with "app_ver=" and the app version added as a query field, unless it has one.
  static std::string getAppVerUrl(const std::string& url);

  WebView& view() { return *_view; }

 private:
  struct WebViewWatches {
    ListenerId loaded = 0;
    ListenerId failed = 0;
    ListenerId location = 0;
  };
  void closeWebPage(WebViewWatches watches);
  void onWebPageLoaded(const WebViewRect& rect, const std::function<void()>& callBackComp);
  void onWebPageFailed();

  Toolkit& ui_;
  const std::unique_ptr<WebView> _view;
  // A page that loaded while a dialog had the view off the screen, shown when the view returns.
  std::function<void()> webPageLoadedWhileHidden_;
};

}  // namespace pikorin
