#include "core/ui/display/text_wrap.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/text/line_break.h"

namespace pikorin {

namespace {

std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Collects pieces into lines of at most width.
class LineFiller {
 public:
  LineFiller(double width, const TextMeasurer& measurer) : width_(width), measurer_(measurer) {}

  void add(const std::string& piece, bool isSpace, const TextStyle& style) {
    const double w = measurer_.advance(piece, style);
    if (isSpace) {
      if (!line_.empty()) append(piece, w, style);  // a line never starts with white space
      return;
    }
    if (lineWidth_ + w > width_ && !line_.empty()) endLine();
    if (w <= width_) return append(piece, w, style);
    // Wider than a whole line: one character after another.
    for (std::size_t i = 0; i < piece.size();) {
      const std::size_t n = std::min(utf8Length(static_cast<unsigned char>(piece[i])), piece.size() - i);
      const std::string ch = piece.substr(i, n);
      const double cw = measurer_.advance(ch, style);
      if (lineWidth_ + cw > width_ && !line_.empty()) endLine();
      append(ch, cw, style);
      i += n;
    }
  }

  // Ends the line being filled (at the end of a source line, or where it is full).
  void endLine() {
    dropTrailingSpace();
    lines_.push_back(std::move(line_));
    line_.clear();
    lineWidth_ = 0;
  }
  // Every line made.
  std::vector<TextLine> take() { return std::move(lines_); }

 private:
  void append(const std::string& text, double w, const TextStyle& style) {
    if (line_.empty() || !(line_.back().style == style)) line_.push_back({"", style});
    line_.back().text += text;
    lineWidth_ += w;
  }
  void dropTrailingSpace() {
    while (!line_.empty()) {
      std::string& t = line_.back().text;
      while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
      if (!t.empty()) break;
      line_.pop_back();
    }
  }

  double width_;
  const TextMeasurer& measurer_;
  std::vector<TextLine> lines_;
  TextLine line_;
  double lineWidth_ = 0;
};

}  // namespace

std::vector<TextLine> wrapTextLines(const std::vector<TextLine>& lines, double width, const TextMeasurer& measurer) {
  LineFiller filler(width, measurer);
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line)
      for (const TextPiece& piece : splitForLineBreaks(span.text)) filler.add(piece.text, piece.isSpace, span.style);
    filler.endLine();
  }
  return filler.take();
}

// The style's fields and the text of each span, the text's length first so no two lines meet.
std::string lineKey(const TextLine& line) {
  std::string key;
  for (const TextSpan& span : line) {
    key.append(reinterpret_cast<const char*>(&span.style.size), sizeof span.style.size);
    key.append(reinterpret_cast<const char*>(&span.style.color), sizeof span.style.color);
    key += span.style.bold ? '\1' : '\0';
    key += std::to_string(span.text.size());
    key += ':';
    key += span.text;
  }
  return key;
}

}  // namespace pikorin
