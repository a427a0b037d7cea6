// The text clipboard and the developer trace of the root.
#include <cmath>

#include "core/game_root.h"
#include "core/log.h"
#include "core/number_text.h"

namespace pikorin {

void GameRoot::copyTxt(const std::string& text) { device.clipboard->setText(text); }

void GameRoot::log(const std::vector<Value>& values) {
  const std::string suffix = "  " + numberToText(std::floor(clock.sinceStartMs())) + "ms";
  if (values.empty()) {
    trace("LOG : " + Value().toText() + suffix);
    return;
  }
  for (const Value& v : values) trace("LOG : " + v.toText() + suffix);
}

}  // namespace pikorin
