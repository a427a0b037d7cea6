#include "platform/font_locator.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>

namespace pikorin {

namespace {
bool readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }
}  // namespace

std::string findGameFont() {
  if (const char* env = std::getenv("PIKORIN_FONT"); env && readable(env)) return env;

  std::string found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAPGothic"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // fontconfig always answers with something; accept only the family we asked for. Under a
    // Japanese locale the family's Japanese name comes first, so look at every name it has.
    bool isIpaP = false;
    for (int i = 0; !isIpaP && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
      isIpaP = std::string(reinterpret_cast<char*>(family)) == "IPAPGothic";
    if (isIpaP && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return readable(found) ? found : std::string();
}

}  // namespace pikorin
