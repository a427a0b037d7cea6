/*
 * Holds the one measurer that text layout reads, created as FixedTextMetrics on first use, and
 * estimates widths by counting characters instead of bytes.
 */
#include "core/ui/display/text_measurer.h"

namespace pikorin {

namespace {

std::shared_ptr<const TextMeasurer>& current() {
  static std::shared_ptr<const TextMeasurer> measurer = std::make_shared<FixedTextMetrics>();
  return measurer;
}

}  // namespace

double FixedTextMetrics::advance(std::string_view utf8, const TextStyle& style) const {
  double w = 0;
  // At size 12, an ASCII letter and a three-byte character give 6 + 12 = 18; continuation bytes
  // add nothing.
  for (unsigned char c : utf8) {
    if (c < 0x80)
      w += style.size / 2;
    else if ((c & 0xC0) != 0x80)  // the lead byte of a multi-byte character
      w += style.size;
  }
  return w;
}

const TextMeasurer& textMeasurer() { return *current(); }

std::shared_ptr<const TextMeasurer> setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) {
  auto previous = current();
  current() = measurer ? std::move(measurer) : std::make_shared<FixedTextMetrics>();
  return previous;
}

}  // namespace pikorin
