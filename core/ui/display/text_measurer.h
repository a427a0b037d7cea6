#pragma once
// Text measurement, the one seam between text layout and the font engine. The game installs a
// measurer backed by its font (SDL_ttf with IPA P Gothic, measuring without a window) before it
// builds any text field; until then, and in unit tests, fixed metrics are used.

#include <cstdint>
#include <memory>
#include <string_view>

namespace pikorin {

struct TextStyle {
  double size = 12;  // points
  std::uint32_t color = 0x000000;
  bool bold = false;
  bool operator==(const TextStyle&) const = default;
};

struct LineMetrics {
  double ascent = 0;   // from the top of the line to the baseline
  double descent = 0;  // from the baseline to the bottom of the line
  double height() const { return ascent + descent; }
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The advance width of a run of UTF-8 text without line breaks.
  virtual double advance(std::string_view utf8, const TextStyle& style) const = 0;
  virtual LineMetrics lineMetrics(const TextStyle& style) const = 0;
};

// Predictable metrics: every ASCII character is half the size wide, every other character the full
// size; bold changes nothing; a line is 1.25 sizes high with the baseline at one size.
class FixedTextMetrics final : public TextMeasurer {
 public:
  double advance(std::string_view utf8, const TextStyle& style) const override;
  LineMetrics lineMetrics(const TextStyle& style) const override { return {style.size, style.size / 4}; }
};

// The measurer every text field uses.
const TextMeasurer& textMeasurer();
// Installs a measurer (none: back to the fixed metrics); returns the previous one.
std::shared_ptr<const TextMeasurer> setTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);

}  // namespace pikorin
