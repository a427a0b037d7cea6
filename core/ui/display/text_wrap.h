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

// A key that tells two styled lines apart: each span's style and text.
std::string lineKey(const TextLine& line);

// Keeps what was made of each source line (its wrapped and measured form) from one layout to the
// next, so a long text that changes by a line (a chat log) lays out only that line again. Lines a
// layout does not use are forgotten; forget() drops them all (another width or style).
template <class Made>
class LineMemo {
 public:
  template <class Make>
  const Made& get(const TextLine& line, const Make& make) {
    std::string key = lineKey(line);
    if (auto it = used_.find(key); it != used_.end()) return it->second;
    auto old = last_.find(key);
    Made made = old != last_.end() ? std::move(old->second) : make(line);
    return used_.emplace(std::move(key), std::move(made)).first->second;
  }
  // Ends a layout: what it did not use goes.
  void endLayout() {
    last_ = std::move(used_);
    used_.clear();
  }
  void forget() { last_.clear(); }

 private:
  std::unordered_map<std::string, Made> last_;
  std::unordered_map<std::string, Made> used_;
};

}  // namespace pikorin
