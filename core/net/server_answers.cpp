/*
 * Plain, case-sensitive searches over the raw text, so either phrase counts wherever it stands.
 */
#include "core/net/server_answers.h"

namespace pikorin {

bool isServerError(std::string_view text) {
  return text.find("Internal Server Error") != std::string_view::npos ||
         text.find("Service Temporarily Unavailable") != std::string_view::npos;
}

std::string remBOM(std::string_view text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  // substr shortens itself at the end, so texts under three bytes compare unequal and stay whole.
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  return std::string(text);
}

}  // namespace pikorin
