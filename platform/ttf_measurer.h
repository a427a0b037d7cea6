#pragma once
// Text measurement with the game font, installed at start so that every text field is laid out
// with the metrics it is drawn with (text art lines up only then).

#include <map>
#include <memory>
#include <utility>

#include "core/ui/display/text_measurer.h"
#include "platform/ttf_text.h"

namespace pikorin {

// The pixel size a text style is set at.
int fontPx(const TextStyle& style);
FontFace fontFace(const TextStyle& style);

class TtfMeasurer final : public TextMeasurer {
 public:
  explicit TtfMeasurer(std::shared_ptr<TtfText> text) : text_(std::move(text)) {}
  double advance(std::string_view utf8, const TextStyle& style) const override;
  // The font's ascent, and a descent deep enough for the descenders SDL_ttf draws below it.
  LineMetrics lineMetrics(const TextStyle& style) const override;

 private:
  std::shared_ptr<TtfText> text_;
  mutable std::map<std::pair<int, bool>, LineMetrics> lineCache_;
};

}  // namespace pikorin
