// Requests through the real HTTP client to the in-process loopback server.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/fake_device_services.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using server::CannedReply;
using server::Fields;
using server::ReceivedRequest;
using testing::RootHarness;

// What one request ended in.
struct Outcome {
  // Counters instead of flags, so a callback called twice, or both being called, would show.
  int replies = 0;
  int errors = 0;
  std::string text;
  int status = 0;
  std::optional<std::string> error;

  // The callback keeps a pointer to this Outcome, so the object must stay in place until the
  // request has ended.
  TextReplyCallback onReply() {
    return [this](const std::string& t, int s) {
      ++replies;
      text = t;
      status = s;
    };
  }
  RequestErrorCallback onError() {
    return [this](std::optional<std::string> e) {
      ++errors;
      error = std::move(e);
    };
  }
  bool ended() const { return replies + errors > 0; }
};

class LoadTxt : public ::testing::Test {
 protected:
  // The language and the device of a run are fixed when the root is made: a Japanese desktop
  // unless a test says otherwise.
  explicit LoadTxt(std::string deviceLanguage = "ja-JP", std::optional<DeviceInfo> device = std::nullopt)
      : net({.randoms = {0.25},
             .deviceLanguage = std::move(deviceLanguage),
             .loopbackServer = true,
             .fakeDevice = std::move(device)}) {}

  // Declared before root, which is a reference taken from it: members are initialised in this
  // order.
  RootHarness net;
  GameRoot& root = net.root();

  // Gives the save and the battle fixed values, which the expected common fields below repeat,
  // such as stageNo=7 and coin=1500 in userInfo.
  void SetUp() override {
    root.save.saveLocal("uid", "170102-0905-0304");
    root.save.saveLocal("userName", "Piko 07");
    root.save.saveLocal("coin", 1500);
    root.battle._stageNo = 7;
  }

  // Sends one request and runs frames until it has ended.
  Outcome send(const std::string& path, RecordRef form = nullptr, bool common = false) {
    Outcome o;
    root.server.loadTxt(net.domain() + path, o.onReply(), o.onError(), std::move(form), common);
    EXPECT_TRUE(net.runFramesUntil([&] { return o.ended(); })) << path;
    return o;
  }

  // Reports an empty log as a failure but returns an empty request, since back() on an empty
  // vector is undefined.
  ReceivedRequest lastRequest() const {
    const auto all = net.server->requests();
    EXPECT_FALSE(all.empty());
    return all.empty() ? ReceivedRequest{} : all.back();
  }
};

TEST_F(LoadTxt, DecoratesTheAddressOfEveryRequest) {
  // The query keeps what the caller wrote and appends what is missing, with two peculiarities. r
  // is added even when one is there, so r=1 is followed by r=0.25. The check for isIOS finds the
  // text inside a longer name too, so xisIOS=1 counts as having it and no isIOS is added.
  struct Case {
    const char* path;
    Fields query;
  } cases[] = {
      {"api/login.php",
       {{"r", "0.25"}, {"isIOS", "false"}, {"isEnglish", "false"}, {"lang", "ja"}}},
      {"api/login.php?r=1&lang=en",
       {{"r", "1"}, {"lang", "en"}, {"r", "0.25"}, {"isIOS", "false"}, {"isEnglish", "false"}}},
      {"api/login.php?xisIOS=1",
       {{"xisIOS", "1"}, {"r", "0.25"}, {"isEnglish", "false"}, {"lang", "ja"}}},
  };
  for (const auto& c : cases) {
    send(c.path, std::make_shared<Record>());
    const ReceivedRequest r = lastRequest();
    EXPECT_EQ(r.path, "api/login.php");
    EXPECT_EQ(r.query, c.query) << c.path;
  }
}

TEST_F(LoadTxt, FormDefaultsAndCommonFields) {
  const std::string dev = root.device.getDevRealID();
  const std::string userInfo = "stageNo=7 /coin=1500_real_" + dev + " /ver=" PIKORIN_VERSION;
  // Two rules meet here. Defaults only fill gaps, so the caller's ver 0.1 and even an empty
  // isEnglish stay. Common fields win over the caller's, so uid "mine" is replaced, while a field
  // of the caller's own is kept.
  struct Case {
    const char* name;
    // Without a value a null form is sent; the common fields then create one, and the request
    // becomes a POST.
    std::optional<Record> form;
    bool common;
    Fields body;  // names and values; "*" stands for any value
  } cases[] = {
      {"empty form", Record{}, false,
       {{"isIOS", "false"}, {"isEnglish", "false"}, {"lang", "ja"}, {"ver", PIKORIN_VERSION}}},
      {"caller's ver and isEnglish stay", Record{{"ver", "0.1"}, {"isEnglish", ""}}, false,
       {{"ver", "0.1"}, {"isEnglish", ""}, {"isIOS", "false"}, {"lang", "ja"}}},
      {"common fields without a form", std::nullopt, true,
       {{"uid", "170102-0905-0304"},
        {"dev_key", dev},
        {"devType", "android"},
        {"devInfo", "170102-0905-0304_Piko 07_MODEL-none"},
        {"userName", "Piko 07"},
        {"userInfo", userInfo},
        {"lang", "ja"},
        {"isIOS", "false"},
        {"isEnglish", "false"},
        {"ver", PIKORIN_VERSION}}},
      {"common fields replace the caller's", Record{{"uid", "mine"}, {"userName", "me"},
                                                    {"lang", "xx"}, {"own", "1"}},
       true,
       {{"uid", "170102-0905-0304"},
        {"userName", "Piko 07"},
        {"lang", "ja"},
        {"own", "1"},
        {"dev_key", dev},
        {"devType", "android"},
        {"devInfo", "170102-0905-0304_Piko 07_MODEL-none"},
        {"userInfo", userInfo},
        {"isIOS", "false"},
        {"isEnglish", "false"},
        {"ver", PIKORIN_VERSION}}},
  };
  for (const auto& c : cases) {
    // A copy, because the request writes its added fields into the record it is given.
    RecordRef form = c.form ? std::make_shared<Record>(*c.form) : nullptr;
    send("api/helper/helper.php", form, c.common);
    const ReceivedRequest r = lastRequest();
    EXPECT_EQ(r.method, "POST") << c.name;
    EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded") << c.name;
    EXPECT_EQ(r.form, c.body) << c.name;
    if (form) {
      EXPECT_EQ(form->size(), c.body.size()) << c.name << ": completed in place";
    }
  }
}

TEST_F(LoadTxt, FormValuesTravelAsText) {
  // The name holds "&" and "=", which would split the field if they were not escaped on the way.
  auto form = std::make_shared<Record>(Record{
      {"isFirst", true}, {"stage", 12}, {"rate", 1.5}, {"name", "ピコ & co=1"}, {"empty", ""}});
  send("api/helper/helper.php", form);
  const ReceivedRequest r = lastRequest();
  EXPECT_EQ(r.formField("isFirst"), "true");
  EXPECT_EQ(r.formField("stage"), "12");
  EXPECT_EQ(r.formField("rate"), "1.5");
  EXPECT_EQ(r.formField("name"), "ピコ & co=1");
  EXPECT_EQ(r.formField("empty"), "");
}

TEST_F(LoadTxt, WithoutAFormItIsAGetWithoutBody) {
  // No form and no common fields, so nothing is left to post.
  const Outcome o = send("api/tweet.php");
  EXPECT_EQ(o.status, 200);
  EXPECT_NE(o.text.find("<html>"), std::string::npos);
  const ReceivedRequest r = lastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_TRUE(r.body.empty());
}

class EnglishLoadTxt : public LoadTxt {
 protected:
  // Language and device go to the base constructor because SetUp would come too late: the root
  // exists by then.
  EnglishLoadTxt() : LoadTxt("en-US", DeviceInfo{"IOS 17.0", "Apple", "iOS 17.0", std::nullopt}) {}
};

TEST_F(EnglishLoadTxt, TheIosBuildSaysSo) {
  // No form is given, so the fields read below come from the common ones and the defaults.
  send("api/helper/helper.php", nullptr, true);
  const ReceivedRequest r = lastRequest();
  EXPECT_EQ(r.queryField("isIOS"), "true");
  EXPECT_EQ(r.queryField("isEnglish"), "true");
  EXPECT_EQ(r.queryField("lang"), "en");
  EXPECT_EQ(r.formField("isIOS"), "true");
  EXPECT_EQ(r.formField("devType"), "ios");
}

TEST_F(LoadTxt, ReplyReachesTheCallbackOnceWithItsStatus) {
  net.server->scriptReply("api/login.php", CannedReply{200, "<news>hi</news>\r\nline2"});
  const Outcome ok = send("api/login.php", std::make_shared<Record>());
  EXPECT_EQ(ok.replies, 1);
  EXPECT_EQ(ok.errors, 0);
  // Line breaks arrive as sent; CR LF is not turned into LF.
  EXPECT_EQ(ok.text, "<news>hi</news>\r\nline2");
  EXPECT_EQ(ok.status, 200);
}

TEST_F(LoadTxt, ErrorPageIsAReplyWithItsStatus) {
  net.server->scriptReply("api/time.php",
                         CannedReply{500, "<h1>Internal Server Error</h1>", "text/html"});
  const Outcome o = send("api/time.php", std::make_shared<Record>());
  // A 500 with a body is a whole reply, so it goes to the reply callback; a caller has to check
  // the status before using the text.
  EXPECT_EQ(o.replies, 1);
  EXPECT_EQ(o.errors, 0);
  EXPECT_EQ(o.status, 500);
  EXPECT_FALSE(isSuccessStatus(o.status));
  EXPECT_EQ(o.text, "<h1>Internal Server Error</h1>");
}

// A request that gets no whole reply ends in the error callback alone, with a reason to show.
TEST_F(LoadTxt, NoWholeReplyIsAnErrorWithText) {
  CannedReply drop{200, "1700000000\ncoin=100\n"};
  drop.dropConnection = true;
  // Order matters: the second case stops the server, so no case that needs it may follow.
  const struct {
    const char* name;
    std::function<void()> arrange;
  } cases[] = {
      {"dropped connection", [&] { net.server->scriptReply("api/time.php", drop); }},
      {"unreachable server", [&] { net.server->stop(); }},
  };
  for (const auto& c : cases) {
    c.arrange();
    const Outcome o = send("api/time.php", std::make_shared<Record>());
    EXPECT_EQ(o.replies, 0) << c.name;
    EXPECT_EQ(o.errors, 1) << c.name;
    // Fatal, because the next line reads the value.
    ASSERT_TRUE(o.error.has_value()) << c.name;
    EXPECT_FALSE(o.error->empty()) << c.name;
  }
}

TEST_F(LoadTxt, ReplyOverOneMebibyteIsRefused) {
  // One byte over 1,048,576 is refused as an error, without a shortened text; exactly 1,048,576
  // bytes pass in the second half.
  net.server->scriptReply("api/login.php", CannedReply{200, std::string(1024 * 1024 + 1, 'x')});
  const Outcome big = send("api/login.php", std::make_shared<Record>());
  EXPECT_EQ(big.replies, 0);
  EXPECT_EQ(big.errors, 1);

  net.server->scriptReply("api/login.php", CannedReply{200, std::string(1024 * 1024, 'x')});
  const Outcome fits = send("api/login.php", std::make_shared<Record>());
  EXPECT_EQ(fits.replies, 1);
  EXPECT_EQ(fits.text.size(), 1024u * 1024u);
}

TEST_F(LoadTxt, RequestThatCannotStartFailsBeforeReturning) {
  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "not an address", ""}) {
    Outcome o;
    root.server.loadTxt(url, o.onReply(), o.onError(), std::make_shared<Record>());
    // Checked before any frame runs: the callback came from inside the call, and its missing text
    // tells this apart from a request that failed on its way.
    EXPECT_EQ(o.errors, 1) << url;
    EXPECT_FALSE(o.error.has_value()) << url;
    // Runs on to catch a second callback that might come later.
    net.runFramesUntilIdle();
    EXPECT_EQ(o.replies + o.errors, 1) << url;
  }
  root.server.loadTxt("not an address", nullptr);  // no error callback: nothing happens
  EXPECT_TRUE(net.server->requests().empty());
}

// A scripted reply with this delay is held until the server stops: the test, not the machine's
// speed, decides when it arrives.
constexpr int kHeldMs = 600'000;

TEST_F(LoadTxt, AHeldReplyKeepsFramesRunningAndOthersPass) {
  CannedReply held{200, "slow"};
  held.delayMs = kHeldMs;
  net.server->scriptReply("api/time.php", held);
  Outcome late, fast;
  // The held request is started first, so the login reply overtaking it shows that requests do not
  // wait for each other.
  root.server.loadTxt(net.domain() + "api/time.php", late.onReply(), late.onError(),
               std::make_shared<Record>());
  root.server.loadTxt(net.domain() + "api/login.php", fast.onReply(), fast.onError(),
               std::make_shared<Record>());
  ASSERT_TRUE(net.runFramesUntil([&] { return fast.ended(); }));
  EXPECT_EQ(fast.replies, 1);
  // Taken after the fast reply, so exactly the ten frames below are counted.
  const long framesAtFast = root.frameCount;
  for (int i = 0; i < 10; ++i) root.frame();
  EXPECT_FALSE(late.ended()) << "frames went on while it waited";
  EXPECT_EQ(root.frameCount, framesAtFast + 10);
  net.server->stop();  // lets the held reply go
  ASSERT_TRUE(net.runFramesUntil([&] { return late.ended(); }));
  // Stopping the server ends the delay but still delivers the held text, so this is a normal
  // reply.
  EXPECT_EQ(late.replies, 1);
  EXPECT_EQ(late.text, "slow");
}

// The transport's own time-out runs on the machine's clock; the reply is held far past it.
TEST(LoadTxtTimeOut, TooSlowAReplyEndsInTheErrorCallback) {
  CurlOptions options;
  // 200 ms against a reply held for 600 seconds: only the time-out can end this request.
  options.totalTimeoutMs = 200;
  RootHarness net{{.randoms = {0.25}, .loopbackServer = true, .curl = options}};
  CannedReply held{200, "too late"};
  held.delayMs = kHeldMs;
  net.server->scriptReply("api/time.php", held);
  Outcome o;
  net.root().server.loadTxt(net.domain() + "api/time.php", o.onReply(), o.onError(),
                    std::make_shared<Record>());
  ASSERT_TRUE(net.runFramesUntil([&] { return o.ended(); }));
  EXPECT_EQ(o.replies, 0);
  EXPECT_EQ(o.errors, 1);
  ASSERT_TRUE(o.error.has_value());
  // The first letter is left out so that both "Timed out" and "timed out" match.
  EXPECT_NE(o.error->find("imed out"), std::string::npos) << *o.error;
}

}  // namespace
}  // namespace pikorin
