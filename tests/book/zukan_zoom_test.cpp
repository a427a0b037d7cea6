// Zooming a card of the book, ending the zoom, and the zoomed card's copy and avatar buttons.
#include <gtest/gtest.h>

#include "book_fixture.h"
#include "characters/chara_art.h"

namespace pikorin {
namespace {

using testing::BookRun;

// A tap on a card whose press and release are apart by these moves.
TEST(BookZoom, ATapZoomsOnlyWithLessThan10PxOfTravel) {
  // Travel is the sum of the steps' sizes, not the distance between press and release. Steps 5 and
  // -4 make 9 and zoom; 5 and -5 make 10 and do not, though the pointer is back where it started;
  // -3, 4 and -3 also make 10.
  struct Case {
    std::vector<double> moves;
    bool zooms;
  };
  for (const Case& c : {Case{{}, true}, {{5, -4}, true}, {{5, -5}, false}, {{-3, 4, -3}, false}}) {
    BookRun b;
    Point p = b.at(b.slot(1));
    b.press(p);
    for (double dx : c.moves) {
      p.x += dx;
      b.move(p);
    }
    b.release(p);
    // The zoom starts on the release itself, so the flag is read before any time passes. Once
    // settled, isZoom has taken over from it.
    EXPECT_EQ(b.book().isZooming, c.zooms) << c.moves.size() << " moves";
    b.settle();
    EXPECT_EQ(b.book().isZoom, c.zooms) << c.moves.size() << " moves";
    EXPECT_EQ(b.book().pageIndex, 0) << "a tap turns no page";
  }
}

TEST(BookZoom, TheZoomingReleaseNeitherTurnsNorUnzoomsAndTheAvatarPlaceKeepsTheZoom) {
  BookRun b;
  const auto card = b.slot(4);
  b.tap(b.at(card));
  EXPECT_TRUE(b.book().isZooming);
  EXPECT_EQ(card->parent(), b.panel().get()) << "the card leaves the sliding page";
  // Long enough for the zoom to finish: isZooming must have dropped and isZoom must be set.
  b.h.run(0.45);
  EXPECT_TRUE(b.book().isZoom);
  EXPECT_FALSE(b.book().isZooming);
  EXPECT_EQ(b.book().pageIndex, 0);
  EXPECT_NEAR(card->width(), 598.4, 0.5);
  EXPECT_NEAR(card->height(), 788.8, 0.5);
  EXPECT_TRUE(card->getChildByName("skill_txt")->visible);
  EXPECT_TRUE(b.panel()->getChildByName("ZoomPanel")->visible);

  // Not owned: no buttons, but the avatar button's place still keeps the zoom.
  const auto avatar = card->getChildByName("BtnAvatar");
  EXPECT_FALSE(avatar->visible);
  EXPECT_FALSE(card->getChildByName("BtnCopy")->visible);
  b.tap(b.at(avatar));
  b.settle();
  EXPECT_TRUE(b.book().isZoom);

  // Anywhere else ends it, and that release starts no other zoom.
  b.tap(b.at(b.slot(0)));
  // Both flags are read right after the release and isZoom again after settling, so a zoom of the
  // tapped slot that started late would be caught too.
  EXPECT_FALSE(b.book().isZoom);
  EXPECT_FALSE(b.book().isZooming);
  b.settle();
  EXPECT_FALSE(b.book().isZoom);
  EXPECT_FALSE(b.panel()->getChildByName("ZoomPanel")->visible);
  // Zooming took the card out of the sliding page, so ending it has to restore the parent, the
  // position and the scale together.
  EXPECT_EQ(card->parent(), b.book().panel.get());
  EXPECT_NEAR(card->x, 0, 0.01);
  EXPECT_NEAR(card->y, 110, 0.01);
  EXPECT_NEAR(card->scaleX, 0.62, 0.001);
  EXPECT_FALSE(card->getChildByName("skill_txt")->visible);
  EXPECT_EQ(b.book().pageIndex, 0);
}

TEST(BookZoom, NoSwipeWhileZoomed) {
  BookRun b;
  b.tap(b.at(b.slot(0)));
  b.settle();
  b.press({100, 780});
  // Steps of 50 px are far beyond the 9 px that the last two moves must exceed to turn a page.
  // Only the zoom keeps the page still here.
  for (double x : {150.0, 200.0, 250.0}) b.move({x, 780});
  EXPECT_EQ(b.book().panel->x, 0);
  b.release({250, 780});
  b.settle();
  EXPECT_EQ(b.book().pageIndex, 0);
  EXPECT_FALSE(b.book().isZoom) << "the release ended the zoom instead";
}

// The parameter is the device language, so the whole copy and send path runs once in Japanese and
// once in English.
class BookCopy : public ::testing::TestWithParam<const char*> {};

// The copy puts the art's lines on the clipboard; Send shares them with the title and the page.
TEST_P(BookCopy, CopiesTheArtAndSendSharesItAlone) {
  const bool english = std::string(GetParam()) == "en-US";
  BookRun b({}, {.deviceLanguage = GetParam(), .fakeDevice = DeviceInfo{}});
  const CharaRecord& o = BookRun::chara(0, 2);
  b.own({o.frame});
  b.tap(b.at(b.slot(2)));
  b.settle();
  const auto copy = b.slot(2)->getChildByName("BtnCopy");
  ASSERT_TRUE(copy->visible);
  b.tap(b.at(copy));
  b.settle();
  // The expected text is built from the art file itself and not read back from the card, so a
  // wrong frame on the card would show as a difference.
  const CharaArt art = loadCharaArt(b.h->collection.characterDataDir() + "/chara_art.json");
  std::string lines;
  for (const auto& line : art.charaLines(o.frame)) lines += (lines.empty() ? "" : "\n") + line;
  ASSERT_FALSE(b.h.fake.clipboard->texts.empty());
  EXPECT_EQ(b.h.fake.clipboard->texts.back(), lines);
  const auto dialog = b.h->ui.dialogs.dialog;
  ASSERT_TRUE(dialog);
  const auto label = [&](const char* button) {
    return as<Container>(testing::dialogPart(dialog, button))->child<TextField>("_txt")->text();
  };
  EXPECT_EQ(label("BtnOK"), english ? "Send" : "みせる");
  EXPECT_EQ(label("BtnCancel"), english ? "Back" : "もどる");
  EXPECT_FALSE(b.book().isZoom) << "the copy's tap also ends the zoom";

  testing::answerTopDialog(b.h.root(), b.h.clock, "BtnOK");
  // Sending writes to the clipboard a second time: the art, an empty line, the title in the
  // device's language, then the page from the settings on its own line.
  EXPECT_EQ(b.h.fake.clipboard->texts.back(),
            lines + "\n\n" + (english ? "Pikorin" : "ピコリン") + "\n" + b.h->settings.tweetPage);
  EXPECT_FALSE(b.h->share._isInviteTweet) << "the share took the text";
}

INSTANTIATE_TEST_SUITE_P(Languages, BookCopy, ::testing::Values("ja-JP", "en-US"));

TEST(BookCopy, ARefusedCopySaysSoAndOffersNoSend) {
  BookRun b({}, {.deviceLanguage = "en-US", .fakeDevice = DeviceInfo{}});
  b.own({BookRun::chara(0, 2).frame});
  b.tap(b.at(b.slot(2)));
  b.settle();
  // Switched off only now, with the card already zoomed, so that the tap on the copy button is
  // what meets the refusal.
  b.h.fake.clipboard->works = false;
  b.tap(b.at(b.slot(2)->getChildByName("BtnCopy")));
  b.settle();
  const auto dialog = b.h->ui.dialogs.dialog;
  ASSERT_TRUE(dialog);
  EXPECT_EQ(as<TextField>(testing::dialogPart(dialog, "_txt"))->text(), "The art could not be copied.");
  // The fake clipboard lists refused texts too, so the count is taken after the refusal. Any
  // growth past it would come from the dialog's OK.
  const std::size_t tries = b.h.fake.clipboard->texts.size();
  testing::answerTopDialog(b.h.root(), b.h.clock, "BtnOK");
  EXPECT_EQ(b.h.fake.clipboard->texts.size(), tries) << "its OK shares nothing";
}

TEST(BookZoom, TheAvatarButtonStoresTheAvatarAndKeepsTheZoom) {
  BookRun b;
  const CharaRecord& o = BookRun::chara(0, 5);
  b.own({o.frame});
  b.tap(b.at(b.slot(5)));
  b.settle();
  const auto avatar = b.slot(5)->child<Clip>("BtnAvatar");
  ASSERT_TRUE(avatar->visible);
  // Frame 1 of the button's Body stands for a character that is not the current avatar, frame 2
  // for the chosen one.
  EXPECT_EQ(avatar->child<Clip>("Body")->currentFrame(), 1);
  b.tap(b.at(avatar));
  b.settle();
  EXPECT_EQ(b.h->save.loadLocal("avatar").toNumber(), o.frame);
  EXPECT_EQ(avatar->child<Clip>("Body")->currentFrame(), 2);
  EXPECT_TRUE(b.book().isZoom);

  // Zoomed again later, the chosen character's button says so.
  b.tap({320, 100});
  b.settle();
  b.tap(b.at(b.slot(5)));
  b.settle();
  EXPECT_EQ(avatar->child<Clip>("Body")->currentFrame(), 2);
}

}  // namespace
}  // namespace pikorin
