#pragma once
// The game's embedded web page view: one page of the game server shown over a rectangle of the
// screen. It fetches pages through the request layer, lays them out and draws them with an
// injected page engine, scrolls them by vertical drags with inertia and follows links tapped
// inside them, but only to the game server's own host.
//
// On the screen the view is a container on top of the stage holding one bitmap at the view's
// rectangle. Detached, or attached without a rectangle, it shows nothing and takes no input.
// Its events arrive from the frame loop (the request layer's replies), never from inside one of
// its own calls.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/net/request_types.h"
#include "core/ui/display/bitmap.h"
#include "core/ui/display/container.h"
#include "core/ui/display/listener_list.h"
#include "core/ui/display/stage.h"
#include "core/ui/web_page.h"

namespace pikorin {

// Where the view lies, in stage coordinates; one stage point is one pixel of the page.
struct WebViewRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Makes the page engine; images of the page come through the fetch hook it is given.
using WebPageFactory = std::function<std::unique_ptr<WebPage>(WebFetch images)>;
// Brings the text of a page as the request layer does: the reply of any status, or the failure;
// a failure with no text means it could not even be started (and then it comes at once).
using WebPageLoader = std::function<void(const std::string& address, TextReplyCallback onReply,
                                         RequestErrorCallback onError)>;

enum class WebViewEvent {
  Complete,        // a page arrived and is laid out; detail: its address
  Error,           // a page could not be fetched; detail: why
  LocationChange,  // a tap on a link inside the page started loading it; detail: its address
};

class WebView {
 public:
  WebView(WebPageFactory makePage, WebPageLoader loadPage, WebFetch fetchImage, std::string serverHost);
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // --- pages ---
  // Starts loading the address in place of what loads or shows now (a reply still on its way for
  // an earlier address is dropped). False, and no event, when it cannot start: not an http or
  // https address, no page engine, or the request layer refused it.
  bool loadURL(const std::string& address);
  // Shows a page the game wrote itself, as though it came from address: the same events follow,
  // from the next frame. False when there is no page engine.
  bool loadText(const std::string& html, const std::string& address);
  // The address last loaded or loading.
  const std::string& location() const { return location_; }
  // The title of the page shown; empty before the first page arrives.
  const std::string& title() const;

  using Listener = std::function<void(const std::string& detail)>;
  ListenerId on(WebViewEvent event, Listener fn);
  void off(WebViewEvent event, ListenerId id);

  // --- screen ---
  // Puts the view on top of the stage's children (again on top when it is already attached).
  void attach(Stage& stage);
  void detach();
  bool attached() const { return stage_ != nullptr; }
  // None: the view shows nothing. A new size lays the page out again at its width.
  void setRect(std::optional<WebViewRect> rect);
  const std::optional<WebViewRect>& rect() const { return rect_; }
  // The container on the tree while attached (its bitmap is the picture of the view).
  const std::shared_ptr<Container>& displayObject() const { return holder_; }

  // --- the picture ---
  // How far the page is scrolled, in whole pixels.
  int scrollY() const { return static_cast<int>(std::lround(scrollY_)); }
  // Draws the current picture, the rectangle's size at the current scroll, into bmd with its
  // top-left corner at bmd's; nothing without a rectangle or a page.
  void drawViewPortToBitmapData(BitmapData& bmd);
  // Steps the inertia of a drag that was let go and redraws what changed; runs on every frame
  // while attached.
  void step();

 private:
  struct Alive {};

  void startDrag(Point p);
  void moveDrag(Point p);
  void endDrag(Point p);
  void scrollTo(double y);
  void followLink(Point stagePoint);
  bool makePage();
  void pageArrived(std::uint64_t load, const std::string& address, const std::string& html);
  void pageFailed(std::uint64_t load, std::optional<std::string> error);
  void layoutPage();
  void redraw();
  int pageWidth() const;
  int viewportHeight() const;
  void raise(WebViewEvent event, const std::string& detail);

  WebPageFactory makePage_;
  WebPageLoader loadPage_;
  WebFetch fetchImage_;
  const std::string serverHost_;
  std::unique_ptr<WebPage> page_;
  bool hasPage_ = false;
  std::string location_;
  std::uint64_t loadCount_ = 0;  // the load a reply belongs to; later loads supersede it
  bool refused_ = false;         // the load being started was refused at once
  struct TextPage {
    std::uint64_t load;
    std::string address;
    std::string html;
  };
  std::optional<TextPage> textPage_;  // a page of the game's own, shown at the next frame
  ListenerList<const std::string&> listeners_[3];

  Stage* stage_ = nullptr;
  ListenerId moveId_ = 0;
  ListenerId releaseId_ = 0;
  ListenerId frameId_ = 0;
  std::optional<WebViewRect> rect_;
  const std::shared_ptr<Container> holder_ = std::make_shared<Container>();
  const std::shared_ptr<Bitmap> bitmap_ = std::make_shared<Bitmap>();
  bool dirty_ = false;

  double scrollY_ = 0;
  bool dragging_ = false;
  double lastPointerY_ = 0;
  double dragDistance_ = 0;
  double frameDelta_ = 0;  // how far the pointer moved since the last frame
  double velocity_ = 0;    // page pixels a frame, positive upwards

  // Replies hold this weakly: one that lands after the view is gone is dropped.
  std::shared_ptr<Alive> alive_ = std::make_shared<Alive>();
};

}  // namespace pikorin
