#include "core/net/run_language.h"

#include "core/game_root.h"

namespace pikorin {

bool isEnglishRun(const Value& storedLang, std::string_view deviceLanguage) {
  if (storedLang.isText() && !storedLang.asText().empty()) return storedLang.asText() != "ja";
  return deviceLanguage.substr(0, 2) != "ja";
}

bool GameRoot::checkIsEnglish() const { return isEnglishRun(loadLocal("lang"), deviceLanguage); }

}  // namespace pikorin
