#include <gtest/gtest.h>

#include "core/net/mail_link.h"
#include "core/net/url_encode.h"
#include "support/fake_device_services.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

class Links : public ::testing::Test {
 protected:
  static DeviceInfo desktop() { return {"LNX 6.1", "Linux", "Linux 6.1", std::nullopt}; }
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  testing::FakeDevice& fake = t.fake;
};

TEST(UrlEncode, KeepsOnlyTheUnreservedCharacters) {
  EXPECT_EQ(uriComponentEncode("a-b_c.d!e~f*g'h(i)"), "a-b_c.d!e~f*g'h(i)");
  EXPECT_EQ(uriComponentEncode("a b&c=d?e#f%+/:\n"), "a%20b%26c%3Dd%3Fe%23f%25%2B%2F%3A%0A");
  EXPECT_EQ(uriComponentEncode("ピ"), "%E3%83%94");
}

TEST(MailtoAddress, EncodesEveryField) {
  EXPECT_EQ(mailtoAddress("help@example.com", "Hi & bye", "line 1\nline=2"),
            "mailto:help@example.com?subject=Hi%20%26%20bye&body=line%201%0Aline%3D2");
  // A field cannot smuggle in another field or recipient.
  EXPECT_EQ(mailtoAddress("a@x.com?cc=b@y.com", "s", "b"), "mailto:a@x.com%3Fcc%3Db@y.com?subject=s&body=b");
  EXPECT_EQ(mailtoAddress("", "s", ""), "mailto:?subject=s&body=");
}

TEST_F(Links, GetURLOpensWebAndMailAddressesOnly) {
  t.root().device.GetURL("https://example.com/page", "_blank");
  t.root().device.GetURL("file:///home/player/.ssh/id_rsa");
  t.root().device.GetURL("javascript:alert(document.cookie)");
  t.root().device.GetURL("mailto:a@example.com");
  EXPECT_EQ(fake.opener->opened, (std::vector<std::string>{"https://example.com/page", "mailto:a@example.com"}));
}

TEST_F(Links, RateLinkOnTheDesktopOpensTheSharePageInTheRunsLanguage) {
  t.root().device.getURLRate(t.root().server._DOMAIN, true);
  t.root().device.getURLRate(t.root().server._DOMAIN, false);
  ASSERT_EQ(fake.opener->opened.size(), 2u);
  EXPECT_EQ(fake.opener->opened[0], t.root().server._DOMAIN + "api/tweet.php?app=1&isEnglish=true");
  EXPECT_EQ(fake.opener->opened[1], t.root().server._DOMAIN + "api/tweet.php?app=1&isEnglish=false");
}

TEST_F(Links, StorePages) {
  t.root().device.getURL_Google_Store();
  t.root().device.getURL_iOS_Store();
  // On a phone the rate link is the store page.
  testing::RootHarness phone{{.randoms = {0.5}, .fakeDevice = DeviceInfo{"AND 13", "Linux", "Linux 6.1", std::nullopt}}};
  phone->device.getURLRate(phone->server._DOMAIN, true);
  const Settings& s = t.root().settings;
  const std::string googleStore = s.androidStoreHost + "/store/apps/details?id=air.zorvant.pikorin";
  EXPECT_EQ(fake.opener->opened,
            (std::vector<std::string>{googleStore,
                                      s.iosStoreHost + "/jp/app/" + s.iosStorePageName + "/id" + s.appleId + "&mt=8"}));
  EXPECT_EQ(phone.fake.opener->opened, std::vector<std::string>{googleStore});
}

TEST_F(Links, SupportMailCarriesThePlayersData) {
  t.root().save.saveLocal("uid", "U1");
  t.root().save.saveLocal("userName", "N & M");
  t.root().save.saveLocal("stageNo", 7);
  t.root().save.saveLocal("coin", 1500);
  t.root().device.sendOtoiawase(false);
  ASSERT_EQ(fake.opener->opened.size(), 1u);
  const std::string body = "\n\n\n\n----\nここから下は消さないでください。\nuid:U1\ndev:" + t.root().device.getDevID() +
                           "_real_" + t.root().device.getDevRealID() +
                           "_MODEL-none\nserName:N & M\nlang:ja-JP\nversion:" + PIKORIN_VERSION +
                           "\nstageNo:7\ncoin:1500";
  EXPECT_EQ(fake.opener->opened[0], mailtoAddress(t.root().settings.mail, "ピコリンへのお問い合わせ", body));
  EXPECT_TRUE(body.ends_with("stageNo:7\ncoin:1500"));
  ASSERT_EQ(fake.analytics->events.size(), 1u);
  EXPECT_EQ(fake.analytics->events[0].category, "toiawase_on");
  EXPECT_EQ(fake.analytics->events[0].action, "U1_N & M_MODEL-none");

  t.root().device.sendOtoiawase(true);
  EXPECT_NE(fake.opener->opened[1].find("subject=Pikorin%E3%81%B8"), std::string::npos);
}

TEST_F(Links, CopyTxtGoesToTheClipboard) {
  t.root().device.copyTxt("(´・ω・`)");
  EXPECT_EQ(fake.clipboard->texts, std::vector<std::string>{"(´・ω・`)"});
}

}  // namespace
}  // namespace pikorin
