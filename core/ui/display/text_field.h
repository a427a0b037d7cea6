#pragma once
// A text field showing marked-up text (see text_markup.h). Lines break at line breaks, and past
// a wrap width when one is set. The layout is computed when the text or style changes, so width(),
// height() and textWidth() are right on the line after the text was set.
//
// Auto-size fits the box to the text, plus a gutter of 2 points on every side: Left keeps the
// left edge, Center keeps the horizontal centre, Right the right edge; the top always stays.
// With AutoSize::None the box keeps the size given by setBoxSize.

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/display/display_object.h"
#include "core/ui/display/text_markup.h"
#include "core/ui/display/text_wrap.h"

namespace pikorin {

enum class AutoSize { None, Left, Center, Right };
enum class TextAlign { Left, Center, Right };

// One run of a laid-out line; x is from the left of the field's box.
struct LaidRun {
  std::string text;
  TextStyle style;
  double x = 0;
  double width = 0;
};

struct LaidLine {
  std::vector<LaidRun> runs;
  double x = 0;         // left of the line in the box
  double top = 0;       // top of the line in the box
  double width = 0;
  double height = 0;
  double baseline = 0;  // from the line's top
};

class TextField : public DisplayObject {
 public:
  static constexpr double kGutter = 2;

  TextField() : DisplayObject(DisplayKind::Text) { relayout(); }

  // --- content ---
  void setHtmlText(std::string html);
  const std::string& htmlText() const { return source_; }
  // Plain text, shown without markup in the default style.
  void setText(std::string plain);
  // The characters without markup, lines joined by "\n"; where a line wraps is no line break.
  const std::string& text() const { return text_; }

  // --- format ---
  // The style of text outside any tag. Changing it lays the text out again.
  void setDefaultStyle(const TextStyle& style);
  const TextStyle& defaultStyle() const { return defaultStyle_; }
  // Also sets the matching alignment (None leaves it).
  void setAutoSize(AutoSize mode);
  AutoSize autoSize() const { return autoSize_; }
  void setAlign(TextAlign align);
  TextAlign align() const { return align_; }
  // The box of a field without auto-size.
  void setBoxSize(double w, double h);
  // A fixed step from the top of one line to the top of the next, as text art needs so that its
  // rows stack the way they were drawn; 0 (the default) makes each line as tall as its tallest run.
  void setLineStep(double step);
  double lineStep() const { return lineStep_; }

  // Lines wider than this break where the line breaker allows; 0 (the default) breaks only at
  // line breaks, as the game's own texts are laid out by hand. For texts that come from elsewhere.
  void setWrapWidth(double width);
  // Lines past this height are left out, so a text of any length shows its beginning; 0: no limit.
  void setMaxTextHeight(double height);

  // --- scrolling by line ---
  // The first line shown, from 1 (the top); kept between 1 and maxScrollV(). The lines above it
  // are left out and the rest move up.
  void setScrollV(int line);
  int scrollV() const { return scrollV_; }
  // The first line from which the rest of the text fits the box: scrolling further shows nothing
  // new. 1 when the whole text fits.
  int maxScrollV() const { return maxScrollV_; }
  // Lines of the whole text, shown or not, after wrapping.
  int numLines() const { return numLines_; }

  bool wordWrap = false;   // kept for the art's settings; lines break as setWrapWidth says
  bool multiline = true;
  bool selectable = false;
  bool editable = false;   // an input field: the platform lets the player type into it

  // A fixed text of the art (what an art editor places as static text, not a text field): shown
  // as drawn and never an input. The book copies a character's art by finding this text.
  bool isStaticText = false;

  // --- layout ---
  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }
  double textWidth() const { return textW_; }
  double textHeight() const { return textH_; }
  const std::vector<LaidLine>& lines() const { return lines_; }
  // Grows with every change of text, style or layout, so the renderer can keep a rasterised copy.
  std::uint64_t revision() const { return revision_; }

  Box contentBounds(bool) const override { return Box::of(0, 0, boxW_, boxH_); }
  bool hitsLocal(Point local) const override { return contentBounds(true).contains(local); }
  bool interactive() const override { return true; }

 private:
  void relayout();

  std::string source_;
  std::string text_;
  bool isHtml_ = true;
  TextStyle defaultStyle_;
  AutoSize autoSize_ = AutoSize::None;
  TextAlign align_ = TextAlign::Left;
  double boxW_ = 100;
  double boxH_ = 100;
  double lineStep_ = 0;
  double wrapWidth_ = 0;
  LineMemo<std::vector<LaidLine>> lineMemo_;
  double memoWidth_ = -1;
  const TextMeasurer* memoMeasurer_ = nullptr;
  TextStyle memoStyle_;
  double maxTextHeight_ = 0;
  int scrollV_ = 1;
  int maxScrollV_ = 1;
  int numLines_ = 1;
  double textW_ = 0;
  double textH_ = 0;
  std::vector<LaidLine> lines_;
  std::uint64_t revision_ = 0;
};

}  // namespace pikorin
