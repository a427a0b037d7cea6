#pragma once
// Breaking styled lines so that none is wider than a box: at the places the line breaker allows,
// and inside a word only when the word alone is wider than the box (a long file name).

#include <string>
#include <unordered_map>
#include <vector>

#include "core/ui/display/text_markup.h"
#include "core/ui/display/text_measurer.h"

namespace pikorin {

// The lines, each broken into as many lines as it takes to fit width. White space where a line
// is broken is dropped.
std::vector<TextLine> wrapTextLines(const std::vector<TextLine>& lines, double width, const TextMeasurer& measurer);

// wrapTextLines that keeps each source line's wrapped form from one call to the next, so a long
// text that changes by a line (a chat log) breaks only that line again. Lines a call does not
// use are forgotten; another width or measurer forgets them all.
class WrapCache {
 public:
  std::vector<TextLine> wrap(const std::vector<TextLine>& lines, double width, const TextMeasurer& measurer);

 private:
  std::unordered_map<std::string, std::vector<TextLine>> wrapped_;
  double width_ = -1;
  const TextMeasurer* measurer_ = nullptr;
};

}  // namespace pikorin
