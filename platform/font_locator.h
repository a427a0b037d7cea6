#pragma once
#include <string>

namespace pikorin {

// The file of IPA P Gothic, the font the game's text art is drawn for: the PIKORIN_FONT
// environment variable when set, else what fontconfig finds for the family "IPAPGothic".
// Empty when neither gives a readable file.
std::string findGameFont();

}  // namespace pikorin
