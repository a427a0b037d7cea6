/*
 * A stored text such as "en" overrides the device, while "ja-JP" is cut to "ja" and gives false.
 */
#include "core/net/run_language.h"


namespace pikorin {

bool isEnglishRun(const Value& storedLang, std::string_view deviceLanguage) {
  if (storedLang.isText() && !storedLang.asText().empty()) return storedLang.asText() != "ja";
  return deviceLanguage.substr(0, 2) != "ja";
}

}  // namespace pikorin
