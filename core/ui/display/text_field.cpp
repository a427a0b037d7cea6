/*
 * Turns a source string and its format settings into positioned lines ready to draw. The setters
 * store a value and run relayout(), which parses the source, wraps and measures its lines, works
 * out the scroll range, keeps the lines to show, resizes an auto-sized box and aligns the lines in
 * it. The getters therefore read finished results as soon as a setter returns. Laid-out source
 * lines stay in lineMemo_ from one layout to the next.
 */
#include "core/ui/display/text_field.h"

#include <algorithm>

#include "core/ui/display/text_wrap.h"

namespace pikorin {

void TextField::setHtmlText(std::string html) {
  source_ = std::move(html);
  isHtml_ = true;
  relayout();
}

void TextField::setText(std::string plain) {
  source_ = std::move(plain);
  isHtml_ = false;
  relayout();
}


void TextField::setDefaultStyle(const TextStyle& style) {
  defaultStyle_ = style;
  relayout();
}

void TextField::setAutoSize(AutoSize mode) {
  autoSize_ = mode;
  if (mode == AutoSize::Left) align_ = TextAlign::Left;
  if (mode == AutoSize::Center) align_ = TextAlign::Center;
  if (mode == AutoSize::Right) align_ = TextAlign::Right;
  relayout();
}

void TextField::setAlign(TextAlign align) {
  align_ = align;
  relayout();
}

void TextField::setBoxSize(double w, double h) {
  boxW_ = std::max(0.0, w);
  boxH_ = std::max(0.0, h);
  relayout();
}

void TextField::setLineStep(double step) {
  lineStep_ = std::max(0.0, step);
  relayout();
}

void TextField::setWrapWidth(double width) {
  wrapWidth_ = std::max(0.0, width);
  relayout();
}

void TextField::setMaxTextHeight(double height) {
  maxTextHeight_ = std::max(0.0, height);
  relayout();
}

void TextField::setScrollV(int line) {
  if (line == scrollV_) return;
  // Stored as requested; relayout() clamps it, since the valid range is known only once the lines
  // are measured.
  scrollV_ = line;
  relayout();
}

void TextField::relayout() {
  const TextMeasurer& m = textMeasurer();
  auto parsed = isHtml_ ? parseTextMarkup(source_, defaultStyle_) : plainTextLines(source_, defaultStyle_);
  text_.clear();
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    if (i) text_ += '\n';
    for (const TextSpan& span : parsed[i]) text_ += span.text;
  }
  // A source line's laid lines depend on it, the wrap width, the measurer and the default style
  // (an empty line takes its height): another of those lays every line out anew.
  if (wrapWidth_ != memoWidth_ || &m != memoMeasurer_ || !(defaultStyle_ == memoStyle_)) {
    lineMemo_.forget();
    memoWidth_ = wrapWidth_;
    memoMeasurer_ = &m;
    memoStyle_ = defaultStyle_;
  }
  const auto layOutLine = [this, &m](TextLine line, std::vector<LaidLine>& into) {
    LaidLine& laid = into.emplace_back();
    LineMetrics lm = m.lineMetrics(defaultStyle_);
    // An empty line keeps the default style's height. Any other starts from zero, so small text is
    // not held apart by a larger default size.
    if (!line.empty()) lm = {};
    for (TextSpan& span : line) {
      const LineMetrics sm = m.lineMetrics(span.style);
      lm.ascent = std::max(lm.ascent, sm.ascent);
      lm.descent = std::max(lm.descent, sm.descent);
      const double w = m.advance(span.text, span.style);
      // The run's x is the width laid so far, counted from the line's start; the alignment pass at
      // the end shifts it into box coordinates.
      laid.runs.push_back({std::move(span.text), span.style, laid.width, w});
      laid.width += w;
    }
    laid.height = lm.height();
    laid.baseline = lm.ascent;
  };
  const auto layOut = [this, &m, &layOutLine](const TextLine& source) {
    std::vector<LaidLine> laidLines;
    if (wrapWidth_ > 0)
      for (TextLine& line : wrapTextLines({source}, wrapWidth_, m)) layOutLine(std::move(line), laidLines);
    else
      layOutLine(source, laidLines);
    return laidLines;
  };
  std::vector<LaidLine> all;
  if (parsed.size() == 1 && wrapWidth_ <= 0) {
    // One line set as it is (a counter, a label): measuring it costs less than remembering it.
    layOutLine(std::move(parsed.front()), all);
  } else {
    all.reserve(parsed.size());
    for (const TextLine& source : parsed) {
      // Copied, not moved: the memo has to keep line-relative x values, and the alignment pass
      // changes the copies in place.
      const std::vector<LaidLine>& laid = lineMemo_.get(source, layOut);
      all.insert(all.end(), laid.begin(), laid.end());
    }
  }
  lineMemo_.endLayout();
  const auto step = [this](const LaidLine& l) { return lineStep_ > 0 ? lineStep_ : l.height; };
  numLines_ = static_cast<int>(all.size());
  // From the end, the lines that fit the box together; a field sized to its text fits them all.
  std::size_t firstFitting = all.size();
  if (autoSize_ != AutoSize::None) {
    firstFitting = 0;
  } else {
    double fitted = 0;
    while (firstFitting > 0 && fitted + step(all[firstFitting - 1]) <= boxH_ - 2 * kGutter)
      fitted += step(all[--firstFitting]);
  }
  maxScrollV_ = std::max(1, std::min(numLines_, static_cast<int>(firstFitting) + 1));
  scrollV_ = std::clamp(scrollV_, 1, maxScrollV_);

  lines_.clear();
  textW_ = textH_ = 0;
  for (std::size_t i = static_cast<std::size_t>(scrollV_ - 1); i < all.size(); ++i) {
    LaidLine& laid = all[i];
    laid.top = kGutter + textH_;
    // The first line is kept whatever its height, so a limit below one line still shows something.
    if (maxTextHeight_ > 0 && !lines_.empty() && textH_ + step(laid) > maxTextHeight_) break;
    textW_ = std::max(textW_, laid.width);
    textH_ += step(laid);
    lines_.push_back(std::move(laid));
  }

  if (autoSize_ != AutoSize::None) {
    const double newW = textW_ + 2 * kGutter;
    const double newH = textH_ + 2 * kGutter;
    // boxW_ must still hold the old width here: going from 100 to 60 at scaleX 1, Center moves x
    // by 20 and Right by 40.
    if (autoSize_ == AutoSize::Center) x += (boxW_ - newW) / 2 * scaleX;
    if (autoSize_ == AutoSize::Right) x += (boxW_ - newW) * scaleX;
    boxW_ = newW;
    boxH_ = newH;
  }
  for (LaidLine& line : lines_) {
    switch (align_) {
      case TextAlign::Left: line.x = kGutter; break;
      case TextAlign::Center: line.x = (boxW_ - line.width) / 2; break;
      case TextAlign::Right: line.x = boxW_ - kGutter - line.width; break;
    }
    for (LaidRun& r : line.runs) r.x += line.x;
  }
  ++revision_;
}

}  // namespace pikorin
