#pragma once
// Where a line of page text may wrap. Latin words stay whole; Japanese and Chinese text may
// wrap between any two characters, except before closing marks, small kana and the long vowel
// mark, and after opening brackets (the usual Japanese line-start and line-end rules).

#include <string>
#include <string_view>
#include <vector>

namespace pikorin {

struct TextPiece {
  std::string text;
  bool isSpace = false;  // one white-space character
};

// The text cut into pieces that never break inside, with each white-space character a piece
// of its own. Joining the pieces gives the text back.
std::vector<TextPiece> splitForLineBreaks(std::string_view utf8);

}  // namespace pikorin
