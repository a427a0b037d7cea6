#pragma once
// Breaking styled lines so that none is wider than a box: at the places the line breaker allows,
// and inside a word only when the word alone is wider than the box (a long file name).

#include <vector>

#include "core/ui/display/text_markup.h"
#include "core/ui/display/text_measurer.h"

namespace pikorin {

// The lines, each broken into as many lines as it takes to fit width. White space where a line
// is broken is dropped.
std::vector<TextLine> wrapTextLines(const std::vector<TextLine>& lines, double width, const TextMeasurer& measurer);

}  // namespace pikorin
