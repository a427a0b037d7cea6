/*
 * These tests drive two layers. The markup parser turns a string into lines of styled runs, and
 * TextField measures such runs and places them in a box with a gutter. The early tests check
 * parsing alone. The later ones set text, style, wrap width or line step in varying order and read
 * sizes back straight away, with no separate layout call. The last two compare a field that is
 * kept and changed with a new one given the same input, since a kept field may reuse earlier
 * breaks.
 */
#include "core/ui/display/text_field.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

TEST(TextMarkup, FontBoldLineBreaksAndEntities) {
  const TextStyle base{16, 0x000000, false};
  const auto lines = parseTextMarkup(
      "Gem：<font size='22' color='#FFFF00'>5<b>0</b></font>\nNow<br>a &amp; b &lt;c&gt;\r\nend", base);
  ASSERT_EQ(lines.size(), 4u);
  // An ASSERT stops the test here, so the indexing below cannot run past a list that is too short.
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_EQ(lines[0][0].text, "Gem：");
  EXPECT_EQ(lines[0][0].style, base);
  EXPECT_EQ(lines[0][1].text, "5");
  EXPECT_EQ(lines[0][1].style, (TextStyle{22, 0xFFFF00, false}));
  EXPECT_EQ(lines[0][2].style, (TextStyle{22, 0xFFFF00, true}));
  EXPECT_EQ(lines[1][0].text, "Now");
  EXPECT_EQ(lines[2][0].text, "a & b <c>");
  EXPECT_EQ(lines[3][0].text, "end");
}

TEST(TextMarkup, UnknownTagsDropAndStrayClosersKeepTheBaseStyle) {
  const TextStyle base{12, 0x112233, false};
  // The closer comes before any opener, so there is nothing to return to but the base style. The
  // last font tag is never closed and must still colour the text up to the end.
  const auto lines = parseTextMarkup("</font><i>x</i> <font color=\"#00ffff\">y", base);
  ASSERT_EQ(lines.size(), 1u);
  // The i tag goes but its content stays. Since it changes no style, "x" and the space after it
  // join into one run.
  EXPECT_EQ(lines[0][0].text, "x ");
  EXPECT_EQ(lines[0][0].style, base);
  EXPECT_EQ(lines[0][1].style.color, 0x00FFFFu);
}

TEST(TextMarkup, AttributesAreFoundInAnyCaseAndOnlyAsWholeNames) {
  const TextStyle base{12, 0x112233, false};
  // The second tag starts from the base again, because the first was closed. Its size therefore
  // stays 12 rather than 20, and its colour value is read without quotes.
  const auto lines = parseTextMarkup("<FONT Size='20' COLOR='#00FF00'>a</FONT><font xsize='30' color=#123456>b</font>", base);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 2u);
  EXPECT_EQ(lines[0][0].style, (TextStyle{20, 0x00FF00, false}));
  EXPECT_EQ(lines[0][1].style, (TextStyle{12, 0x123456, false})) << "xsize is no size";
}

TEST(TextField, SizeIsReadableRightAfterTheTextIsSet) {
  TextField f;
  f.setDefaultStyle({20, 0, false});
  f.setAutoSize(AutoSize::Left);
  // At size 20 the four ASCII letters are 10 wide each, 40 in total. The one wide character at
  // size 40 is also 40, so both lines give the same width.
  f.setHtmlText("abcd\n<font size='40'>あ</font>");
  // Fixed metrics: ASCII half the size, others the full size; lines 1.25 sizes high.
  EXPECT_EQ(f.textWidth(), 40);
  EXPECT_EQ(f.textHeight(), 25 + 50);
  // The box adds a gutter of 2 on each side: 40 + 4 = 44 wide and 75 + 4 = 79 high.
  EXPECT_EQ(f.width(), 44);
  EXPECT_EQ(f.height(), 79);
  EXPECT_EQ(f.text(), "abcd\nあ");
  ASSERT_EQ(f.lines().size(), 2u);
  EXPECT_EQ(f.lines()[1].baseline, 40);
}

TEST(TextField, CentredAutoSizeKeepsTheCentreAndTheTop) {
  TextField f;
  f.setDefaultStyle({10, 0, false});
  f.setAutoSize(AutoSize::Center);
  f.setText("ab");  // 10 wide + gutters = 14
  // With a width of 14 this puts the centre of the box at 0. The next text is 34 wide, so x must
  // become 0 - 17 = -17 to keep that centre.
  f.x = -7;
  f.y = 30;
  f.setText("abcdef");  // 30 + 4
  EXPECT_EQ(f.width(), 34);
  EXPECT_EQ(f.x, -17);
  EXPECT_EQ(f.y, 30);
  f.setText("ab\nabcdef");
  EXPECT_EQ(f.lines()[0].x, 12);  // the short line centred in the box
}

TEST(TextField, AFixedLineStepStacksEveryLineAtThatStep) {
  TextField f;
  f.setDefaultStyle({16, 0, false});  // fixed metrics: lines 20 high
  f.setAutoSize(AutoSize::Left);
  f.setText("a\n<b>\n\nc");  // plain text: the tag is shown, and an empty line keeps its row
  // The step is set after the text, so it must lay out again what is already there. The tops
  // become 2, 20, 38 and 56, and the last line also counts as 18 rather than its natural 20.
  f.setLineStep(18);
  ASSERT_EQ(f.lines().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.lines()[i].top, TextField::kGutter + 18 * i) << i;
  EXPECT_EQ(f.textHeight(), 4 * 18);
  EXPECT_EQ(f.height(), 4 * 18 + 2 * TextField::kGutter);
  // Zero means no fixed step: the lines go back to their measured height of 20.
  f.setLineStep(0);
  EXPECT_EQ(f.lines()[3].top, TextField::kGutter + 20 * 3);
}

TEST(TextField, MeasurementGoesThroughTheInstalledMeasurer) {
  struct Wide : TextMeasurer {
    double advance(std::string_view s, const TextStyle&) const override { return 100.0 * static_cast<double>(s.size()); }
    LineMetrics lineMetrics(const TextStyle&) const override { return {8, 2}; }
  };
  // The measurer is shared by the whole process, so the earlier one is kept and put back before
  // the checks. The sizes read afterwards must still be those measured by Wide: 2 bytes at 100
  // each, and 8 + 2 high.
  auto previous = setTextMeasurer(std::make_shared<Wide>());
  TextField f;
  f.setAutoSize(AutoSize::Left);
  f.setText("ab");
  setTextMeasurer(previous);
  EXPECT_EQ(f.textWidth(), 200);
  EXPECT_EQ(f.textHeight(), 10);
}

// A long wrapped text that keeps changing (a chat log) reuses the breaks of its unchanged lines;
// what shows must be what a field laid out afresh shows.
// The runs of each laid line with their places, and the box.
std::vector<std::string> layoutOf(const TextField& f) {
  // A row reads top:text@x|text@x|, so a failed comparison prints where the two layouts part.
  std::vector<std::string> rows;
  for (const LaidLine& line : f.lines()) {
    std::string row = std::to_string(line.top) + ":";
    for (const LaidRun& run : line.runs) row += run.text + "@" + std::to_string(run.x) + "|";
    rows.push_back(row);
  }
  // The box goes last, so a wrong size shows even when the runs agree.
  rows.push_back(std::to_string(f.boxWidth()) + "x" + std::to_string(f.boxHeight()));
  return rows;
}

TEST(TextField, ATextThatTurnsFromOneLineToSeveralAndBackShowsAsAFreshField) {
  // The order matters, as each text meets what the one before it left in the reused field: one
  // line, two runs on a line, several lines, then an empty text and back.
  const char* texts[] = {"7",
                         "12<font color='#2AA876'>345</font>",
                         "first<br>second line",
                         "",
                         "<b>one</b> line again",
                         "a\nb\nc",
                         "<font size='20'>99</font>"};
  for (const AutoSize mode : {AutoSize::Left, AutoSize::Center}) {
    // This field lives through both sizes and the whole list, while its counterpart is built anew
    // for each text.
    TextField reused;
    reused.setAutoSize(mode);
    // The second pass in another default style: nothing laid out in the first may be kept.
    for (const double size : {16.0, 20.0}) {
      reused.setDefaultStyle({size, 0x222222, false});
      for (const char* html : texts) {
        reused.setHtmlText(html);
        TextField fresh;
        fresh.setDefaultStyle({size, 0x222222, false});
        fresh.setAutoSize(mode);
        fresh.setHtmlText(html);
        EXPECT_EQ(layoutOf(reused), layoutOf(fresh)) << html << " at " << size;
      }
    }
  }
}

TEST(TextField, AWrappedTextThatChangesLineByLineShowsAsAFreshField) {
  // The reference field gets its width before its text and never sees an earlier text, so it has
  // no breaks to reuse.
  const auto fresh = [](const std::string& html, double width) {
    TextField f;
    f.setDefaultStyle({16, 0, false});
    f.setAutoSize(AutoSize::Left);
    f.setWrapWidth(width);
    f.setHtmlText(html);
    return layoutOf(f);
  };
  TextField log;
  log.setDefaultStyle({16, 0, false});
  log.setAutoSize(AutoSize::Left);
  log.setWrapWidth(120);
  std::string html;
  // At size 16 an ASCII letter is 8 wide, so the 40 letters of the first text need 320 and must
  // wrap at 120, while "short" needs 40 and stays whole. The last entry repeats the first, so
  // equal lines stand at the top and the bottom.
  const char* said[] = {"hello there, how is the boss going today", "<font color='#FF0000'>red words wrap too</font>",
                        "short", "hello there, how is the boss going today"};
  for (const char* line : said) {
    html = std::string(line) + (html.empty() ? "" : "<br>" + html);  // newest first
    log.setHtmlText(html);
    EXPECT_EQ(layoutOf(log), fresh(html, 120)) << html;
  }
  log.setWrapWidth(60);
  EXPECT_EQ(layoutOf(log), fresh(html, 60)) << "another width breaks every line anew";
}

}  // namespace
}  // namespace pikorin
