#pragma once
// The language of a run: the stored choice of the settings screen, else the device language;
// and the title the run names the app by.

#include <string>
#include <string_view>

#include "core/value.h"

namespace pikorin {

// English unless the stored language (when a non-empty text), else the first two characters of
// the device language code, is exactly "ja".
bool isEnglishRun(const Value& storedLang, std::string_view deviceLanguage);

// The app's title as the run's language writes it.
inline std::string appTitle(bool isEnglish) { return isEnglish ? "Pikorin" : "ピコリン"; }

}  // namespace pikorin
