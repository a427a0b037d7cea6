// Any text as a helper reply: never a crash; every helper read has its frames in range, and its
// name and score hold no markup that could break out of the picker's row text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "battle/helper_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr int kMaxFrame = 718;
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const pikorin::rules::HelperLine& h : pikorin::rules::readHelperReply(input, kMaxFrame)) {
    if (h.frame < 1 || h.frame > kMaxFrame || h.bodyFrame < 1 || h.bodyFrame > 5) std::abort();
    for (const std::string* text : {&h.name, &h.score})
      if (text->find_first_of("<>") != std::string::npos) std::abort();
    const double rate = pikorin::rules::powRate(h.rank);
    if (!(rate >= 0.1 && rate <= 10)) std::abort();
  }
  return 0;
}
