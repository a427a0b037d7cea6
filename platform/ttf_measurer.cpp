/*
 * Measures text through TtfText at the pixel size and face that drawing uses, and keeps line
 * metrics by size and boldness, the only parts of a style that fontPx and fontFace read.
 */
#include "platform/ttf_measurer.h"

#include <algorithm>
#include <cmath>

namespace pikorin {

// Rounded to the nearest pixel within 1 to 512: 17.5 gives 18, and 0 gives 1.
int fontPx(const TextStyle& style) { return std::clamp(static_cast<int>(std::lround(style.size)), 1, 512); }

FontFace fontFace(const TextStyle& style) { return FontFace{style.bold, false}; }

double TtfMeasurer::advance(std::string_view utf8, const TextStyle& style) const {
  return text_->width(utf8, fontPx(style), fontFace(style));
}

LineMetrics TtfMeasurer::lineMetrics(const TextStyle& style) const {
  const int px = fontPx(style);
  const auto key = std::make_pair(px, style.bold);
  if (auto it = lineCache_.find(key); it != lineCache_.end()) return it->second;
  const FontMetrics m = text_->metrics(px, fontFace(style));
  // The font's own descent is shallower than its g, y and ｜ reach.
  const int inkDescent = text_->height("Agjpqy\uFF5C", px, fontFace(style)) - m.ascent;
  // The deeper descent wins: with ascent 20, descent 5 and a text height of 27, the line gets 7.
  const LineMetrics lm{static_cast<double>(m.ascent), static_cast<double>(std::max(m.descent, inkDescent))};
  lineCache_.emplace(key, lm);
  return lm;
}

}  // namespace pikorin
