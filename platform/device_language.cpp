/*
 * Turns the first non-empty locale variable into a language tag, such as de_DE.UTF-8 into de-DE.
 */
#include "platform/device_language.h"

#include <cstdlib>
#include <string_view>

namespace pikorin {

std::string deviceLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string_view locale(v);
    // A C or POSIX locale ends the search, so later variables are not consulted.
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) break;
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string out(locale);
    for (char& c : out)
      if (c == '_') c = '-';
    return out;
  }
  return "en-US";
}

}  // namespace pikorin
