/*
 * Checks how the game hands web addresses, mail addresses and copied text to the device. A fake
 * device records what would have been opened, copied or reported, and the tests call the device
 * object and then compare those records. Percent-encoding is tested first by itself, then inside a
 * mail address, and later in the full support mail, where saved game data and device properties
 * come together. A desktop and a phone open different pages for the same rate link, chosen by the
 * DeviceInfo given when the harness is made.
 */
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
  // The fake reference below is bound to a member of this harness, so the harness must be declared
  // first.
  testing::RootHarness t{{.randoms = {0.5}, .fakeDevice = desktop()}};
  testing::FakeDevice& fake = t.fake;
};

TEST(UrlEncode, KeepsOnlyTheUnreservedCharacters) {
  EXPECT_EQ(uriComponentEncode("a-b_c.d!e~f*g'h(i)"), "a-b_c.d!e~f*g'h(i)");
  // A space becomes %20, not the "+" of form encoding, and a line break becomes %0A.
  EXPECT_EQ(uriComponentEncode("a b&c=d?e#f%+/:\n"), "a%20b%26c%3Dd%3Fe%23f%25%2B%2F%3A%0A");
  // Encoding works byte by byte on UTF-8, so this one character gives three escapes.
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
  // Comparing the whole list also proves that the file and javascript addresses never reached the
  // opener.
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
  // The phone has its own harness and opener, so its page is not mixed into the list of t.
  phone->device.getURLRate(phone->server._DOMAIN, true);
  const Settings& s = t.root().settings;
  const std::string googleStore = s.androidStoreHost + "/store/apps/details?id=air.zorvant.pikorin";
  EXPECT_EQ(fake.opener->opened,
            (std::vector<std::string>{googleStore,
                                      s.iosStoreHost + "/jp/app/" + s.iosStorePageName + "/id" + s.appleId + "&mt=8"}));
  EXPECT_EQ(phone.fake.opener->opened, std::vector<std::string>{googleStore});
}

// On a phone every part of the device line is known, so the whole mail address is written out.
TEST(SupportMail, CarriesThePlayersData) {
  testing::RootHarness phone{{.randoms = {0.5},
                              .fakeDevice = DeviceInfo{"AND 13", "Google", "Android 13",
                                                       DeviceProperties{"Pixel 8", "", "SER1", "IMSI7", std::nullopt}}}};
  // The mail is built from the saved values, so they must be in place before the call.
  phone->save.saveLocal("uid", "U1");
  phone->save.saveLocal("userName", "N & M");
  phone->save.saveLocal("stageNo", 7);
  phone->save.saveLocal("coin", 1500);
  phone->device.sendOtoiawase(false);
  ASSERT_EQ(phone.fake.opener->opened.size(), 1u);
  // Subject "ピコリンへのお問い合わせ"; the body is four blank lines, then "----", "ここから下は消さない
  // でください。" and the lines uid:U1, dev:GoogleAndroid 13_real_SER1_IMSIIMSI7_Pixel 8,
  // serName:N & M, lang:ja-JP, version:..., stageNo:7, coin:1500.
  EXPECT_EQ(phone.fake.opener->opened[0],
            "mailto:support@pikorin.invalid"
            "?subject=%E3%83%94%E3%82%B3%E3%83%AA%E3%83%B3%E3%81%B8%E3%81%AE%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B"
            "&body=%0A%0A%0A%0A----%0A"
            "%E3%81%93%E3%81%93%E3%81%8B%E3%82%89%E4%B8%8B%E3%81%AF%E6%B6%88%E3%81%95%E3%81%AA%E3%81%84%E3%81%A7%E3%81%8F"
            "%E3%81%A0%E3%81%95%E3%81%84%E3%80%82"
            "%0Auid%3AU1%0Adev%3AGoogleAndroid%2013_real_SER1_IMSIIMSI7_Pixel%208%0AserName%3AN%20%26%20M"
            "%0Alang%3Aja-JP%0Aversion%3A" PIKORIN_VERSION "%0AstageNo%3A7%0Acoin%3A1500");
  ASSERT_EQ(phone.fake.analytics->events.size(), 1u);
  EXPECT_EQ(phone.fake.analytics->events[0].category, "toiawase_on");
  // The event takes the name as it is, while the mail carries the same "N & M" as N%20%26%20M.
  EXPECT_EQ(phone.fake.analytics->events[0].action, "U1_N & M_Pixel 8");

  phone->device.sendOtoiawase(true);
  // The opener keeps the first mail at index 0, so this one is at index 1. With true the subject
  // starts with Latin letters instead of katakana.
  ASSERT_EQ(phone.fake.opener->opened.size(), 2u);
  EXPECT_TRUE(phone.fake.opener->opened[1].starts_with(
      "mailto:support@pikorin.invalid?subject=Pikorin%E3%81%B8%E3%81%AE%E3%81%8A%E5%95%8F%E3%81%84%E5%90%88%E3%82%8F%E3%81%9B&body="))
      << phone.fake.opener->opened[1];
}

TEST_F(Links, CopyTxtGoesToTheClipboard) {
  t.root().device.copyTxt("(´・ω・`)");
  EXPECT_EQ(fake.clipboard->texts, std::vector<std::string>{"(´・ω・`)"});
}

}  // namespace
}  // namespace pikorin
