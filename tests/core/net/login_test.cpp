// The login at boot against the loopback server: the icon row, the news and the cached reply.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/net/news_reply.h"
#include "support/fake_device_services.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

using server::CannedReply;
using testing::RootHarness;

// The end tag is looked for only after the start tag, so the stray closing tag in the second case
// is passed over and "in" is still found. A missing tag, an empty tag argument or an empty text
// gives "", the same answer as an empty section, so a caller can't tell these apart.
TEST(GetBetweenStr, CutsTheFirstTaggedSection) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    const char* expected;
  } cases[] = {
      {"a<x>in</x>b<x>2</x>", "<x>", "</x>", "in"}, {"</x>a<x>in</x>", "<x>", "</x>", "in"},
      {"no start</x>", "<x>", "</x>", ""},          {"<x>no end", "<x>", "</x>", ""},
      {"<x></x>", "<x>", "</x>", ""},               {"<x>a</x>", "", "</x>", ""},
      {"<x>a</x>", "<x>", "", ""},                  {"", "<x>", "</x>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(getBetweenStr(c.text, c.start, c.end), c.expected) << c.text;
}

// A section that the reply lacks, like the picture list here, reads the same as one that is
// present but empty. The spaces around the news text are trimmed, and the line breaks next to the
// tags add no entries to the lists.
TEST(NewsReplyReader, SectionsListsAndTheNewsLink) {
  const NewsReply r = readNewsReply(
      "<ios_off>\r\nother.app\r\nair.zorvant.pikorin\r\n</ios_off>\r\n<news> Hi! http://a.example/x </news>\r\n"
      "<ios>\r\ni1\r\ni2\r\n</ios><android></android>");
  EXPECT_EQ(r.news, "Hi! http://a.example/x");
  EXPECT_EQ(r.ios, (std::vector<std::string>{"i1", "i2"}));
  EXPECT_TRUE(r.android.empty());
  EXPECT_TRUE(r.iconUrl.empty());
  EXPECT_EQ(r.iosOff, (std::vector<std::string>{"other.app", "air.zorvant.pikorin"}));

  // The message is all that stands before the first link, and the link runs up to where the next
  // one starts. The second address is dropped, and the spaces before each cut stay in both parts.
  // Text without a link gives no split at all.
  const auto split = splitNews("Look: http://a.example/one http://b.example/two");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->message, "Look: ");
  EXPECT_EQ(split->link, "http://a.example/one ");
  EXPECT_FALSE(splitNews("no link here"));
}

// Links and pictures pair up by position, so a blank line inside a list is an empty entry in its
// place, never a gap closed up by the entries after it.
TEST(NewsReplyReader, BlankLinesInsideAListKeepTheirPlace) {
  // The Android list keeps two empty entries between a1 and a4, so a4 stays at position 3.
  // Trimming covers only the ends: the blank line before p2 holds no place, and p2 becomes entry
  // 0.
  const NewsReply r = readNewsReply(
      "<ios>\ni1\n\ni3\n</ios><android>\r\na1\r\n\r\n\r\na4\r\n</android><iconUrl>\n\np2\n</iconUrl>");
  EXPECT_EQ(r.ios, (std::vector<std::string>{"i1", "", "i3"}));
  EXPECT_EQ(r.android, (std::vector<std::string>{"a1", "", "", "a4"}));
  EXPECT_EQ(r.iconUrl, (std::vector<std::string>{"p2"})) << "the blank lines at the ends are trimmed";
}

// Each test gets a booted game of its own that talks to a loopback server. A test sets the reply,
// calls login() and then looks at the slots, the save, the dialogs and the requests the server has
// recorded.
class Login : public ::testing::Test {
 protected:
  Login() {
    root.frame();
    // The news dialogs are looked at on a free screen: the first run's intro is answered first.
    EXPECT_TRUE(testing::answerIntroDialog(root, net.clock));
    // Only what the login does is looked at.
    fake.analytics->events.clear();
    // With both lists emptied, a test can count events from zero, as the icon press does when it
    // expects exactly one.
    fake.analytics->pages.clear();
  }

  // A login reply with n icons: iOS links, Android links and pictures from the server.
  std::string iconReply(int n, const std::string& news = "", const char* eol = "\n") {
    // Entries are numbered from 1 while slots count from 0, so slot 2 gets the addresses ending in
    // 3. Every entry ends with eol, which leaves a line break before each closing tag for the
    // reader to trim. With n = 0 the lists are empty and the row has no slots.
    std::string ios, android, pictures;
    for (int i = 1; i <= n; ++i) {
      ios += "https://ios.example/" + std::to_string(i) + eol;
      android += "https://android.example/" + std::to_string(i) + eol;
      pictures += net.domain() + "icons/" + std::to_string(i) + ".png" + eol;
    }
    return std::string("<news>") + news + "</news>" + eol + "<ios>" + ios + "</ios>" + eol + "<android>" + android +
           "</android>" + eol + "<iconUrl>" + pictures + "</iconUrl>" + eol + "<ios_off></ios_off>";
  }
  // The frames run until the network is idle because the pictures are requested only after the
  // reply has been read; checking sooner could find slots without them. Calling this again in one
  // test stands for the next start with the same save.
  void login() {
    root.login.initLogin();
    net.runFramesUntilIdle();
  }
  // rfind with position 0 matches only at the start of the path, and each match adds 1. The
  // server's list is not cleared between logins, so the count covers the whole test so far.
  int requestsTo(const std::string& prefix) const {
    int n = 0;
    for (const auto& r : net.server->requests()) n += r.path.rfind(prefix, 0) == 0;
    return n;
  }

  // This must be declared before root and fake, which are references into it and are bound in
  // declaration order. With this device the login reports its type as "android" and the slots take
  // their links from the Android list.
  RootHarness net{{.randoms = {0.25},
                    .loopbackServer = true,
                    .fakeDevice = DeviceInfo{"Linux", "Linux", "Linux 6", std::nullopt}}};
  GameRoot& root = net.root();
  testing::FakeDevice& fake = net.fake;
  // The dialogs open on the root, and the answers to the top one.
  std::vector<std::string> dialogs() const { return testing::openDialogTexts(root); }
  // Both answers go to the topmost dialog and find the button by its name, so a dialog has to be
  // open when they are called.
  void onOK() { testing::answerTopDialog(root, net.clock, "BtnOK"); }
  void onCancel() { testing::answerTopDialog(root, net.clock, "BtnCancel"); }
};

// A server that keeps changing its icon addresses must not grow the save start after start.
TEST_F(Login, OnlyThePicturesOfTheLatestReplyStayInTheSave) {
  // The first login stores pictures 1 to 3. The second reply names only picture 1, so 2 and 3 have
  // to leave the save while 1 stays as it was.
  net.server->setLoginReply(iconReply(3));
  login();
  const std::string first = net.domain() + "icons/1.png", third = net.domain() + "icons/3.png";
  // Without this the later check that picture 3 is gone would also pass if it had never been
  // stored.
  ASSERT_TRUE(root.save.loadLocal(third).isBytes());
  // The count includes all three pictures, so dropping two of them must lower it by exactly 2. A
  // bigger drop would mean that the clean-up had also taken keys that are not pictures.
  const std::size_t keysBefore = root.save.store().size();

  net.server->setLoginReply(iconReply(1));
  login();
  EXPECT_TRUE(root.save.loadLocal(first).isBytes());
  EXPECT_FALSE(root.save.isExistLocal(third));
  EXPECT_FALSE(root.save.isExistLocal(net.domain() + "icons/2.png"));
  EXPECT_EQ(root.save.store().size(), keysBefore - 2);  // the game's own keys all stay
  EXPECT_EQ(requestsTo("icons/"), 3) << "a kept picture is not fetched again";
}

// The login call must be the first request of all. Fields that differ from run to run, such as uid
// and dev, are compared with what the root itself holds, and the flags arrive as the words "true"
// and "false".
TEST_F(Login, SendsItsFields) {
  login();
  const auto request = net.server->requests().front();
  EXPECT_EQ(request.path, "api/login.php");
  EXPECT_EQ(request.formField("isAmazon"), "false");
  EXPECT_EQ(request.formField("packageName"), root.device.getPackageName());
  EXPECT_EQ(request.formField("uid"), root.save.loadLocal("uid").toText());
  EXPECT_EQ(request.formField("isPopOK"), "true");
  EXPECT_EQ(request.formField("type"), "android");
  EXPECT_EQ(request.formField("isFirstBoot"), "true");
  EXPECT_EQ(request.formField("isEnglish"), "false");
  EXPECT_EQ(request.formField("isSaveServerID"), "true");
  EXPECT_EQ(request.formField("dev"), root.device.getDevID());
}

// The row holds at most six slots. The icons past the sixth are ignored entirely, so their
// pictures are not even requested.
TEST_F(Login, EightIconsGiveSixSlotsWithAndroidLinksAndStoredPictures) {
  net.server->setLoginReply(iconReply(8));
  login();
  const auto& slots = root.login.iconSlots;
  ASSERT_EQ(slots.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    // Slots are 106 apart, which puts slot 5 at 530.
    EXPECT_EQ(slots[i].x, 106.0 * static_cast<double>(i));
    EXPECT_EQ(slots[i].y, 0);
    EXPECT_EQ(slots[i].link, "https://android.example/" + std::to_string(i + 1));
    ASSERT_TRUE(slots[i].picture) << i;
    EXPECT_EQ(slots[i].picture->width, 80);
    EXPECT_TRUE(root.save.loadLocal(slots[i].pictureUrl).isBytes());
  }
  // This reply has no news, so the row stays at its resting height.
  EXPECT_EQ(root.login.iconBannerHeader->y, LoginNews::kRestY);
  EXPECT_EQ(requestsTo("icons/"), 6);
  // Each slot, in the order its picture came: its invisible button box at (x + 11, -1), 22 wider
  // and 2 taller than the picture, then the picture at (x + 22, 0) over it.
  const auto& row = root.login.iconBannerHeader;
  EXPECT_TRUE(row->cacheAsBitmap);
  ASSERT_EQ(row->children().size(), 12u);
  DisplayPtr slot2Box;
  // Pictures can arrive in any order and the row's children follow that order, so k says nothing
  // about the slot. The positions are gathered in a set and compared as a whole at the end.
  std::set<double> slotsSeen;
  for (std::size_t k = 0; k < 6; ++k) {
    const auto& box = row->children()[2 * k];
    const auto& picture = row->children()[2 * k + 1];
    const Box place = box->boundsIn(row.get(), false);
    // The slot is worked out from its box: a box found at 223 belongs to the slot at 212, which is
    // 2 * 106 and so slot 2.
    const double x = place.x - 11;
    slotsSeen.insert(x);
    EXPECT_EQ(place.y, -1) << x;
    EXPECT_EQ(place.width, 80 + 22) << x;
    EXPECT_EQ(picture->x, x + 22) << x;
    EXPECT_EQ(picture->y, 0) << x;
    if (x == 212) slot2Box = box;
  }
  EXPECT_EQ(slotsSeen, (std::set<double>{0, 106, 212, 318, 424, 530}));

  ASSERT_TRUE(slot2Box);
  // The press lands on the invisible box and not on the picture. Slot 2 opens the third Android
  // link, and the event's action is the zero-based slot number, a slash and that link.
  testing::pressDirectly(slot2Box);
  net.run(0.2);
  EXPECT_EQ(fake.opener->opened, std::vector<std::string>{"https://android.example/3"});
  ASSERT_EQ(fake.analytics->events.size(), 1u);
  EXPECT_EQ(fake.analytics->events[0].category, "IconBanner");
  EXPECT_EQ(fake.analytics->events[0].action, "2/https://android.example/3");
}

// The "<ios>" list sets how many slots there are; each slot takes the link and the picture at its
// own position, and an entry that is blank or missing leaves that slot without one.
TEST_F(Login, BlankAndMissingEntriesLeaveTheirSlotEmptyAndTheOthersInPlace) {
  // The "<ios>" list has five entries, one of them blank, and so gives five slots. Its own texts
  // are not used as links on this device.
  const std::string pictures = net.domain() + "icons/";
  net.server->setLoginReply("<ios>\ni1\ni2\n\ni4\ni5\n</ios>"
                            "<android>\nhttps://a.example/1\n\nhttps://a.example/3\n</android>"
                            "<iconUrl>\n" + pictures + "1.png\n\n" + pictures + "3.png\n" + pictures + "4.png\n</iconUrl>");
  login();
  // Slot 1 is blank in both lists. Slot 3 lies past the end of the Android list but still has a
  // picture, so a slot can show a picture without having a link. Slot 4 lies past the end of both.
  struct Slot {
    const char* link;
    std::string pictureUrl;
  } expected[] = {{"https://a.example/1", pictures + "1.png"},
                  {"", ""},
                  {"https://a.example/3", pictures + "3.png"},
                  {"", pictures + "4.png"},
                  {"", ""}};
  const auto& slots = root.login.iconSlots;
  ASSERT_EQ(slots.size(), std::size(expected));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    EXPECT_EQ(slots[i].x, 106.0 * static_cast<double>(i)) << i;
    EXPECT_EQ(slots[i].link, expected[i].link) << i;
    EXPECT_EQ(slots[i].pictureUrl, expected[i].pictureUrl) << i;
    EXPECT_EQ(slots[i].picture.has_value(), !expected[i].pictureUrl.empty()) << i;
  }
  // Only the three picture addresses that are not blank cause a request.
  EXPECT_EQ(requestsTo("icons/"), 3);
}

// A carriage return left at the end of an entry would show up in the link compared here, and would
// spoil the picture's address so that slot 1 had no picture.
TEST_F(Login, CrLfRepliesReadAsLfOnes) {
  net.server->setLoginReply(iconReply(2, "", "\r\n"));
  login();
  ASSERT_EQ(root.login.iconSlots.size(), 2u);
  EXPECT_EQ(root.login.iconSlots[0].link, "https://android.example/1");
  EXPECT_TRUE(root.login.iconSlots[1].picture);
}

// An app listed in the off section gets nothing from the reply, although this run reports itself
// as "android". The stored news also stays "old", so the news that was held back is not recorded
// as seen.
TEST_F(Login, TheAppNamedInIosOffShowsNeitherRowNorNews) {
  root.save.saveLocal("news", "old");
  net.server->setLoginReply("<news>New! http://n.example/</news>\r\n<ios>\r\nhttps://i/\r\n</ios>\r\n"
                           "<ios_off>\r\nair.zorvant.pikorin\r\n</ios_off>");
  login();
  EXPECT_FALSE(root.login._isValidIconBanner);
  EXPECT_TRUE(root.login.iconSlots.empty());
  EXPECT_TRUE(dialogs().empty());
  EXPECT_EQ(root.save.loadLocal("news"), Value("old"));
}

// The dialog shows only the text before the link. The row moves up to kNewsY while the dialog is
// open, and either answer puts it back. News counts as seen when it matches the text stored under
// "news", so the same reply stays quiet at the next start and a different text opens a dialog
// again.
TEST_F(Login, TheNewsIsShownOnceAndItsOkOpensTheLink) {
  net.server->setLoginReply(iconReply(1, "Big event! http://news.example/ev"));
  login();
  ASSERT_EQ(dialogs(), std::vector<std::string>{"Big event! "});
  EXPECT_EQ(root.login.iconBannerHeader->y, LoginNews::kNewsY);
  // The last child is drawn on top.
  EXPECT_EQ(root.ui.rootMc->children().back(), root.login.iconBannerHeader) << "in front of the news dialog";
  EXPECT_EQ(fake.analytics->events.back().category, "newsBannerShowed_http://news.example/ev");
  onOK();
  EXPECT_EQ(fake.opener->opened, std::vector<std::string>{"http://news.example/ev"});
  EXPECT_EQ(fake.analytics->events.back().category, "newsBannerClicked_http://news.example/ev");
  EXPECT_EQ(root.login.iconBannerHeader->y, LoginNews::kRestY);

  EXPECT_TRUE(dialogs().empty());
  login();  // the next start, same news
  EXPECT_TRUE(dialogs().empty());
  net.server->setLoginReply(iconReply(1, "Other news http://news.example/2"));
  login();
  ASSERT_EQ(dialogs().size(), 1u);
  // Cancel closes the dialog without opening its link, so the one address opened earlier is still
  // the only one.
  onCancel();
  EXPECT_EQ(fake.opener->opened.size(), 1u);
  EXPECT_EQ(root.login.iconBannerHeader->y, LoginNews::kRestY);
}

// News is recorded even when there is nothing to show. The second round also proves that an empty
// news text replaces the words stored by the first.
TEST_F(Login, NewsWithoutALinkOrEmptyIsStoredAndNotShown) {
  for (const char* news : {"Just words", ""}) {
    net.server->setLoginReply(iconReply(0, news));
    login();
    EXPECT_EQ(root.save.loadLocal("news"), Value(news));
  }
  EXPECT_TRUE(dialogs().empty());
  EXPECT_TRUE(root.login.iconSlots.empty());
}

// "httpx" is enough for the news to be split and shown, so the dialog does appear, but its OK
// opens nothing. The two icon links use other schemes and are dropped when pressed in the same
// way.
TEST_F(Login, LinksOpenOnlyAsWebPages) {
  net.server->setLoginReply("<ios>\na\nb\n</ios><android>\nmailto:x@example.org\njavascript:alert(1)\n</android><iconUrl>\n" +
                           net.domain() + "icons/1.png\n" + net.domain() + "icons/2.png\n</iconUrl>"
                           "<news>Hi httpx://evil.example/</news>");
  login();
  ASSERT_EQ(dialogs().size(), 1u);
  onOK();
  root.login.pressIconSlot(0);
  root.login.pressIconSlot(1);
  EXPECT_TRUE(fake.opener->opened.empty());
}

// A good reply is kept word for word under "news_cache". When a later login fails, that text is
// read again and builds the same row, and the failed answer must not replace it.
TEST_F(Login, AFailedLoginReplaysTheCachedReplyWithStoredPictures) {
  net.server->setLoginReply(iconReply(3, "News http://news.example/"));
  login();
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(root.save.loadLocal("news_cache"), Value(iconReply(3, "News http://news.example/")));
  const int pictureLoads = requestsTo("icons/");

  // These are three kinds of failure: an error status whose body still holds a news section, a
  // success status with a page that has none of the sections, and a reply that breaks off inside
  // the news. The status alone does not decide whether a reply is usable.
  for (const CannedReply& failure : {CannedReply{500, "<h1>Internal Server Error</h1><news>x http://bad/</news>"},
                                     CannedReply{200, "<html>Sign in to the Wi-Fi</html>"},
                                     CannedReply{200, "<news>cut", "text/plain", 0, true}}) {
    net.server->scriptReply("api/login.php", failure);
    login();
    ASSERT_EQ(root.login.iconSlots.size(), 3u) << failure.body;
    EXPECT_TRUE(root.login.iconSlots[2].picture);
    EXPECT_EQ(root.save.loadLocal("news_cache"), Value(iconReply(3, "News http://news.example/")));
  }
  EXPECT_EQ(requestsTo("icons/"), pictureLoads);  // taken from the store
  // The first login's dialog was never answered, so it is still open. A count of 1 means that no
  // replay put a second one on top of it.
  EXPECT_EQ(dialogs().size(), 1u);                  // its news was seen already
}

// With nothing cached, a failed first login creates neither key, so a later good reply still finds
// its news unseen.
TEST_F(Login, NoReplyAndNoCacheLeaveNothing) {
  net.server->scriptReply("api/login.php", CannedReply{503, "Service Temporarily Unavailable"});
  login();
  EXPECT_TRUE(root.login.iconSlots.empty());
  EXPECT_FALSE(root.save.isExistLocal("news"));
  EXPECT_FALSE(root.save.isExistLocal("news_cache"));
}

}  // namespace
}  // namespace pikorin
