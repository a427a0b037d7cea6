/*
 * Checks where lines break when litehtml lays text out through our container and its font. A
 * snippet is laid out, its text elements are collected with their boxes and grouped by top edge
 * into lines, and the tests then look at line starts, right edges and whole words. Spaces are
 * dropped on the way, so joined lines read without them.
 */
#include <litehtml/litehtml.h>
#include <litehtml/el_text.h>

#include <gtest/gtest.h>

#include <map>

#include "page_fixture.h"
#include "platform/web/html_container.h"
#include "platform/web/master_stylesheet.h"

namespace pikorin {
namespace {

// One piece of text as laid out: its text and its box on the page.
struct LaidRun {
  std::string text;
  litehtml::position box;
};

// Walks the tree depth first, so runs come out in document order. A leaf that is not text, such as
// an empty element, adds nothing.
void collectRuns(const litehtml::element::ptr& el, std::vector<LaidRun>& out) {
  if (el->get_children_count() == 0) {
    if (dynamic_cast<litehtml::el_text*>(el.get()) && !el->is_white_space()) {
      std::string text;
      el->get_text(text);
      out.push_back({text, el->get_placement()});
    }
    return;
  }
  for (std::size_t i = 0; i < el->get_children_count(); ++i) collectRuns(el->get_child(static_cast<int>(i)), out);
}

class LineWrap : public ::testing::Test {
 protected:
  // The pages here hold no pictures, so the image store gets no fetch hook. The master stylesheet
  // has to be in the context before a document is created from it.
  LineWrap() : text(findGameFont()), images(nullptr), container(text, images) {
    context.load_master_stylesheet(masterStylesheet());
    container.reset("http://127.0.0.1/");
    container.setViewport(640, 480);
  }
  // The runs of `html` laid out 640 wide, grouped into lines by their top.
  std::map<int, std::vector<LaidRun>> lines(const std::string& html) {
    // The document lives just for this call. The runs are copies of text and box, so they stay
    // valid after it is gone.
    auto doc = litehtml::document::createFromUTF8(html.c_str(), &container, &context);
    doc->render(640);
    std::vector<LaidRun> runs;
    collectRuns(doc->root(), runs);
    std::map<int, std::vector<LaidRun>> byTop;
    // The map is ordered by top edge, so walking it goes down the page, while runs within a line
    // keep document order.
    for (LaidRun& r : runs) byTop[r.box.y].push_back(std::move(r));
    return byTop;
  }

  // The order matters: the container is built from the text and the images, so both must be
  // declared before it.
  TtfText text;
  WebImages images;
  HtmlContainer container;
  litehtml::context context;
};

TEST_F(LineWrap, JapaneseWrapsBetweenCharactersWithoutSplittingLatinWords) {
  ASSERT_TRUE(text.ok());
  const std::string sentence = "たくさんの敵をタップで倒しましょう!Pikorin Worldで遊ぼう。プレイヤー";
  const auto byTop = lines("<body style='margin:0'><div style='width:64px'>" + sentence + "</div></body>");
  ASSERT_GT(byTop.size(), 6u);
  std::string joined;
  for (const auto& [top, runs] : byTop) {
    std::string line;
    for (const LaidRun& r : runs) {
      line += r.text;
      EXPECT_LE(r.box.right(), 64) << "run \"" << r.text << "\" sticks out of its box";
    }
    for (const char* start : {"!", "。", "ー", "ょ", "ゃ"})
      EXPECT_FALSE(line.starts_with(start)) << "line starts with a mark that must not: " << line;
    joined += line;
  }
  // The joined lines must give the sentence back, less the space in the Latin name, so wrapping
  // has lost, doubled or moved nothing.
  EXPECT_EQ(joined, "たくさんの敵をタップで倒しましょう!PikorinWorldで遊ぼう。プレイヤー");
  bool pikorin = false, world = false;
  for (const auto& [top, runs] : byTop)
    for (const LaidRun& r : runs) pikorin |= r.text == "Pikorin", world |= r.text == "World";
  EXPECT_TRUE(pikorin && world) << "Latin words stay in one piece";
}

TEST_F(LineWrap, LatinTextWrapsOnlyAtSpaces) {
  const auto byTop = lines("<body style='margin:0'><p style='width:90px'>Tap the enemy to win a crown</p></body>");
  ASSERT_GT(byTop.size(), 2u);
  std::vector<std::string> words;
  for (const auto& [top, runs] : byTop)
    for (const LaidRun& r : runs) words.push_back(r.text);
  // A word broken across lines would show up as two runs and make this list differ.
  EXPECT_EQ(words, (std::vector<std::string>{"Tap", "the", "enemy", "to", "win", "a", "crown"}));
}

}  // namespace
}  // namespace pikorin
