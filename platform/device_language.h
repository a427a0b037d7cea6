#pragma once
#include <string>

namespace pikorin {
// The system language as "ja-JP" / "en-US", from the locale variables; "en-US" when none is set.
std::string deviceLanguage();
}  // namespace pikorin
