#pragma once
// The text markup the game writes: <font size='22' color='#FFFF00'>, <b>, their closing tags,
// <br> and line breaks ("\n", "\r", "\r\n"), and the entities &lt; &gt; &amp; &quot; &apos; &nbsp;.
// Other tags are dropped; their text stays.

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/display/text_measurer.h"

namespace pikorin {

struct TextSpan {
  std::string text;  // no line breaks
  TextStyle style;
};
using TextLine = std::vector<TextSpan>;

// Splits marked-up text into lines of styled spans; there is always at least one line.
std::vector<TextLine> parseTextMarkup(std::string_view html, const TextStyle& base);
// Plain text split at its line breaks, all in one style.
std::vector<TextLine> plainTextLines(std::string_view text, const TextStyle& base);

}  // namespace pikorin
