#pragma once
// The chat's texts: what a typed line may carry, what a received line may look like, and the
// log's length limit.

#include <cstddef>
#include <string>
#include <string_view>

namespace pikorin {

// The log keeps this many characters (code points), newest first.
inline constexpr std::size_t kChatLogChars = 20000;
// Sizes of received markup are kept within these, so no member can fill another's window.
inline constexpr int kChatMinFontSize = 12;
inline constexpr int kChatMaxFontSize = 40;

// A typed text as the player's own line carries it: "<", ">" and "&" in their full-width forms,
// so what was typed shows as typed and never as markup.
std::string typedChatText(std::string_view typed);
// A received line with every font size brought within the chat's sizes.
std::string clampChatSizes(std::string_view line);
// The log's first maxChars characters, never cutting a character; a tag the cut leaves open goes
// too, so the end shows nothing half-made.
std::string cutChatLog(std::string_view log, std::size_t maxChars = kChatLogChars);

}  // namespace pikorin
