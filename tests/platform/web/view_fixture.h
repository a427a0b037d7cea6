#pragma once
// What the web view tests share: a root on the loopback server with the real page engine, pages
// of a known layout served by the server, and taps and drags on the stage.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/web_view.h"
#include "platform/font_locator.h"
#include "platform/web/html_page_factory.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin::testing {

// Three links stacked in 100-pixel bands from the top of the page: one on the server's host,
// a local file and another host; then a long tail to scroll through.
inline const char* kLinkPage = R"(<html><head><title>Links</title></head>
<body style="margin:0; background-color:#ffffff">
<a href="next.html?tab=week" style="display:block; height:100px; background-color:#ff0000">NEXT</a>
<a href="file:///etc/passwd" style="display:block; height:100px; background-color:#00ff00">FILE</a>
<a href="https://example.com/" style="display:block; height:100px; background-color:#0000ff">OTHER</a>
<div style="height:2700px; background-color:#ffff00">tail</div>
</body></html>)";

class WebViewFixture : public ::testing::Test {
 protected:
  // The page is looked at on a free screen: the first run's intro (a dialog, which takes the view
  // off the screen) is answered first.
  WebViewFixture() {
    root.frame();
    EXPECT_TRUE(answerIntroDialog(root, net.clock));
  }

  RootHarness net{{.randoms = {0.25},
                   .loopbackServer = true,
                   .pageEngine = htmlPageFactory(std::make_shared<TtfText>(findGameFont()))}};
  GameRoot& root = net.root();
  WebView& view = root.web.view();

  std::string page(const std::string& name) const { return net.domain() + "test_pages/" + name; }
  // Serves the link page at test_pages/<name> for the next request to it.
  void serveLinkPage(const std::string& name, int delayMs = 0) {
    server::CannedReply reply;
    reply.body = kLinkPage;
    reply.contentType = "text/html; charset=utf-8";
    reply.delayMs = delayMs;
    net.server->scriptReply("test_pages/" + name, reply);
  }
  // Runs frames until nothing is in flight, then one more, so the view draws what arrived.
  void settle() {
    net.runFramesUntilIdle();
    root.frame();
  }
  void tap(Point p) {
    root.ui.stage->pointerDown(p);
    root.ui.stage->pointerUp(p);
  }
  // The paths the server was asked for, in order.
  std::vector<std::string> requestedPaths() const {
    std::vector<std::string> paths;
    for (const auto& r : net.server->requests()) paths.push_back(r.path);
    return paths;
  }
  // The picture the view shows on the tree; none while it shows nothing.
  std::shared_ptr<BitmapData> shownPicture() const {
    const auto& holder = view.displayObject();
    if (!holder->onTree() || !holder->visible) return nullptr;
    const auto bitmap = as<::pikorin::Bitmap>(holder->getChildAt(0));
    return bitmap ? bitmap->data : nullptr;
  }
};

}  // namespace pikorin::testing
