// Entering the book from its tab: made once, the texts of its pages in both languages, the
// orange silhouettes of characters not yet defeated (all art with the setting that shows every
// character), the certificate and its date, and the music.
#include <gtest/gtest.h>

#include "book_fixture.h"
#include "core/text/date_format.h"

namespace pikorin {
namespace {

using testing::BookRun;
using testing::RootOptions;

// An art with no tint compares unequal to this value, so the tally over all cards counts it as
// plain art.
constexpr std::uint32_t kSilhouette = 0xFF8800;

// The book's address is kept from the first entry and compared after leaving for Home and coming
// back. The page index, moved to 1 before leaving, shows in the same way that the state lasted,
// since a new book would start at page 0.
TEST(BookEntry, TheTabMakesTheBookOnceAndKeepsItsPage) {
  BookRun b;
  Zukan* first = b.h->book._Zukan.get();
  ASSERT_TRUE(first);
  EXPECT_TRUE(b.panel()->visible);
  EXPECT_FALSE(b.h->ui.rootMc->getChildByName("Game")->visible);
  EXPECT_EQ(b.h->sound._nowBgm, "BGM_staff");
  const auto& root = *b.h->ui.rootMc;
  EXPECT_GT(root.getChildIndex(b.h->battle._tab.get()), root.getChildIndex(b.panel().get())) << "the tab bar stays on top";

  b.tap(b.at("BtnR"));
  b.settle();
  b.run.pressTab("Home");
  EXPECT_FALSE(b.panel()->visible);
  EXPECT_TRUE(b.h->ui.rootMc->getChildByName("Game")->visible);

  b.open();
  // Shows the book again although it is already open, so a repeated entry is covered as well as a
  // return from another tab.
  b.h->book.showZukan();
  b.settle();
  EXPECT_EQ(b.h->book._Zukan.get(), first);
  EXPECT_EQ(b.book().pageIndex, 1) << "the page is kept for the run";
  for (int i = 0; i < 6; ++i) {
    int arts = 0;
    // The comparison adds 1 for each child named Body. A set-up that added its art without taking
    // the former one away would leave 2.
    for (const auto& c : b.slot(i)->children()) arts += c->name == "Body";
    EXPECT_EQ(arts, 1) << "slot " << i << " was set up again";
  }
}

TEST(BookEntry, TheShareButtonOpensTheSharePanelOverTheBook) {
  BookRun b;
  b.tap(b.at("BtnShare"));
  b.settle();
  const auto& share = b.h->share.panel();
  EXPECT_TRUE(share->visible);
  const auto& root = *b.h->ui.rootMc;
  EXPECT_GT(root.getChildIndex(share.get()), root.getChildIndex(b.panel().get()));
}

TEST(BookEntry, JapaneseTextsOfAPageAndAnUnownedCard) {
  BookRun b;
  EXPECT_EQ(b.text("page_txt")->htmlText(), "<b><font color='#0000FF'>1</font>/116ページ</b>");
  EXPECT_EQ(b.text("per2_txt")->htmlText(), "<b><font color='#0000FF'>0</font>/6匹</b>");
  EXPECT_EQ(b.text("title_txt")->htmlText(), "<b>" + ZukanData::zukanMaster[0]->title + "</b>");
  EXPECT_EQ(b.text("per_txt")->htmlText(), "全体:" + b.h->collection.getZukanPerTxt());

  // Page and slot both count from 0, so this is the first card of the second page. With six cards
  // to a page its number is 1 * 6 + 0 + 1 = 7, the one expected in its name below.
  const CharaRecord& owned = BookRun::chara(1, 0);
  b.own({owned.frame});
  b.tap(b.at("BtnR"));
  b.settle();
  EXPECT_EQ(b.text("per2_txt")->htmlText(), "<b><font color='#0000FF'>1</font>/6匹</b>");
  // Pins the number written into the next expectation: 1 * 6 + 5 + 1 = 12. If the table changed,
  // the test would stop here and not at a puzzling text mismatch.
  ASSERT_EQ(BookRun::chara(1, 5).id, 12);
  EXPECT_EQ(b.slotText(5, "name_txt")->htmlText(), "<b>12.????");
  EXPECT_EQ(b.art(5)->tint, kSilhouette);
  EXPECT_EQ(b.slotText(0, "name_txt")->htmlText(), "<b>7." + owned.name);
  EXPECT_FALSE(b.art(0)->tint);
  EXPECT_EQ(b.art(0)->currentFrame(), owned.frame);
  // The background and the rarity mark both take the rarity as their frame number, while the art
  // takes the character's frame. The mark's inner Body goes by language: frame 1 here, frame 2 on
  // the English device.
  EXPECT_EQ(b.slot(0)->child<Clip>("Bg")->currentFrame(), owned.rare);
  EXPECT_EQ(b.slot(0)->child<Clip>("Rare")->currentFrame(), owned.rare);
  EXPECT_EQ(b.slot(0)->child<Clip>("Rare")->child<Clip>("Body")->currentFrame(), 1);

  // The zoomed unowned card shows its flavour text.
  b.tap(b.at(b.slot(5)));
  b.settle();
  EXPECT_EQ(b.slotText(5, "skill_txt")->htmlText(), "<font size='17'>" + BookRun::chara(1, 5).msg + "</font>");
  // With an empty message the check above would pass on a bare font tag, which is just what the
  // English book shows.
  EXPECT_FALSE(BookRun::chara(1, 5).msg.empty());
}

TEST(BookEntry, EnglishTextsHaveNumberedNamesAndNoFlavourText) {
  BookRun b({}, {.deviceLanguage = "en-US"});
  EXPECT_EQ(b.text("page_txt")->htmlText(), "<b><font color='#0000FF'>1</font>/116</b>");
  EXPECT_EQ(b.text("per2_txt")->htmlText(), "<b><font color='#0000FF'>0</font>/6</b>");
  EXPECT_EQ(b.text("per_txt")->htmlText(), "TOTAL" + b.h->collection.getZukanPerTxt());
  // No page turn follows, so the card on show must take its name and rarity mark from the change
  // of ownership itself.
  b.own({BookRun::chara(0, 0).frame});
  EXPECT_EQ(b.slotText(0, "name_txt")->htmlText(), "<b>1.Chara001");
  EXPECT_EQ(b.slot(0)->child<Clip>("Rare")->child<Clip>("Body")->currentFrame(), 2);
  b.tap(b.at(b.slot(0)));
  b.settle();
  EXPECT_EQ(b.slotText(0, "skill_txt")->htmlText(), "<font size='17'></font>");
  EXPECT_EQ(b.slot(0)->child<Clip>("BtnCopy")->currentFrame(), 2);
}

// Every page in turn: an arrow press draws the page shown before it turns.
template <class Each>
void forEveryCard(BookRun& b, Each each) {
  // As many presses as there are pages bring the book back to page 0, where the caller goes on.
  // The certificate is among the pages passed, but its six slots are hidden and the visibility
  // check skips them.
  for (int page = 0; page < ZukanData::zukan_page_max; ++page) {
    b.tap(b.at("BtnR"));
    for (int i = 0; i < 6; ++i)
      if (b.slot(i)->visible) each(b, i);
  }
}

TEST(BookEntry, AFreshSaveShowsSilhouettesUnlessTheSettingShowsAll) {
  for (const bool showsAll : {false, true}) {
    RootOptions options;
    options.settings.bookShowsAll = showsAll;
    BookRun b({}, options);
    int silhouettes = 0, arts = 0;
    forEveryCard(b, [&](BookRun& r, int i) {
      (r.art(i)->tint == kSilhouette ? silhouettes : arts) += 1;
      // Comparing with the negated setting checks both ways: the question marks must be there
      // without it and must be gone with it.
      EXPECT_EQ(r.slotText(i, "name_txt")->htmlText().ends_with("????"), !showsAll);
    });
    // 115 character pages of six cards make 690. Both tallies are checked, so a card that was left
    // out or counted on the wrong side shows up.
    EXPECT_EQ(silhouettes, showsAll ? 0 : 690) << showsAll;
    EXPECT_EQ(arts, showsAll ? 690 : 0) << showsAll;

    // The last press of the walk is still turning its page, so the book has to come to rest before
    // a card can be tapped.
    b.settle();
    b.tap(b.at(b.slot(3)));
    b.settle();
    // Nothing is owned in either run, so the avatar button here depends on the setting alone.
    EXPECT_EQ(b.slot(3)->getChildByName("BtnAvatar")->visible, showsAll) << showsAll;
  }
}

TEST(BookEntry, TheCertificateIsDatedOnceWhenEveryCharacterIsOwned) {
  BookRun b;
  auto syouzyou = b.certificate();
  EXPECT_TRUE(syouzyou->getChildByName("Gray")->visible);
  EXPECT_EQ(syouzyou->child<TextField>("date_txt")->htmlText(), "<b></b>");
  EXPECT_FALSE(b.h->save.isExistLocal("syouzyouDate"));

  std::vector<int> all;
  for (const auto& o : ZukanData::_allArray) all.push_back(o->frame);
  // Leaves exactly one character out, to test the edge: all but one must not date the certificate.
  all.pop_back();
  b.own(all);
  EXPECT_FALSE(b.h->save.isExistLocal("syouzyouDate")) << "one character is still missing";

  b.own({ZukanData::_allArray.back()->frame});
  ASSERT_TRUE(b.h->save.isExistLocal("syouzyouDate"));
  const std::string date = b.h->save.loadLocal("syouzyouDate").toText();
  EXPECT_EQ(date, getDateYMD(b.h.clock, false));
  // The same clip was read before anything was owned, so the certificate has to update in place,
  // without the book being opened again.
  EXPECT_FALSE(syouzyou->getChildByName("Gray")->visible);
  EXPECT_EQ(syouzyou->child<TextField>("date_txt")->htmlText(), "<b>" + date + "</b>");

  // Three days in milliseconds. The clock's own date now differs from the stored one, so a second
  // dating on reopening would change the saved text.
  b.h.clock.advance(3 * 86'400'000.0);
  b.reopen();
  EXPECT_EQ(b.h->save.loadLocal("syouzyouDate").toText(), date);
}

TEST(BookEntry, TheCertificateNamesThePlayerByLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* name;
    const char* bodyStart;
  };
  // The first entry spells out Case so that the list's element type can be deduced; the next one
  // then needs only braces.
  for (const Case& c : {Case{"ja-JP", "～ピコリン認定証～", "<b><font color='#FF0000'>Sam 殿</font></b>", "あなたは、ゲームアプリ\n「ピコリン」"},
                        {"en-US", " - PikorinCertification - ", "<b><font color='#FF0000'>Dear Sam</font></b>",
                         "You, in the game application \n\"Pikorin\"\n"}}) {
    BookRun b({{"userName", "Sam"}}, {.deviceLanguage = c.language});
    auto syouzyou = b.certificate();
    EXPECT_EQ(syouzyou->child<TextField>("title_txt")->htmlText(), c.title);
    EXPECT_EQ(syouzyou->child<TextField>("name_txt")->htmlText(), c.name);
    EXPECT_TRUE(syouzyou->child<TextField>("body_txt")->htmlText().starts_with(c.bodyStart)) << c.language;
  }
}

}  // namespace
}  // namespace pikorin
