// The text clipboard and the developer trace of the root.
#include <cmath>

#include "core/net/device.h"
#include "core/log.h"
#include "core/number_text.h"

namespace pikorin {

bool Device::copyTxt(const std::string& text) { return services.clipboard->setText(text); }

void Device::log(const std::vector<Value>& values) {
  const std::string suffix = "  " + numberToText(std::floor(clock_.sinceStartMs())) + "ms";
  if (values.empty()) {
    trace("LOG : " + Value().toText() + suffix);
    return;
  }
  for (const Value& v : values) trace("LOG : " + v.toText() + suffix);
}

}  // namespace pikorin
