#include "core/text/line_break.h"

#include <string_view>

namespace pikorin {
namespace {

// One code point and the length of its bytes; a malformed byte stands for itself.
struct Decoded {
  char32_t cp;
  std::size_t length;
};

Decoded decode(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return {b, 1};
  char32_t cp = n == 1 ? b : b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) return {b, 1};
    cp = (cp << 6) | (c & 0x3F);
  }
  return {cp, n};
}

bool isWhiteSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Scripts written without spaces between words.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0x200D || (c >= 0xE0100 && c <= 0xE01EF);
}

// Marks that must not start a line.
bool mayNotStartLine(char32_t c) {
  static constexpr std::u32string_view closers =
      U"、。，．・：；？！）〕］｝〉》」』】〙〗〟’”｡｣､･ーｰゝゞヽヾ々〻ぁぃぅぇぉっゃゅょゎゕゖ"
      U"ァィゥェォッャュョヮヵヶｧｨｩｪｫｯｬｭｮﾞﾟ゛゜〜～…‥)]},.:;!?%'\"";
  return closers.find(c) != std::u32string_view::npos || (c >= 0x31F0 && c <= 0x31FF) || isCombining(c);
}

// Marks that must not end a line.
bool mayNotEndLine(char32_t c) {
  static constexpr std::u32string_view openers = U"（〔［｛〈《「『【〘〖〝‘“｢([{＄￥";
  return openers.find(c) != std::u32string_view::npos || c == 0x200D;
}

// `afterCjk`: the last character before `before` that is not a closing mark was Japanese or
// Chinese, so "です!Next" may wrap after the "!" although neither side of it is.
bool mayBreakBetween(char32_t before, char32_t after, bool afterCjk) {
  const bool cjkSide = isCjk(before) || isCjk(after) || (afterCjk && mayNotStartLine(before));
  return cjkSide && !mayNotStartLine(after) && !mayNotEndLine(before);
}

}  // namespace

std::vector<TextPiece> splitForLineBreaks(std::string_view s) {
  std::vector<TextPiece> pieces;
  std::string word;
  char32_t previous = 0;
  bool afterCjk = false;
  auto endWord = [&] {
    if (!word.empty()) pieces.push_back({std::move(word), false});
    word.clear();
  };
  for (std::size_t i = 0; i < s.size();) {
    const Decoded d = decode(s, i);
    const std::string_view bytes = s.substr(i, d.length);
    i += d.length;
    if (isWhiteSpace(d.cp)) {
      endWord();
      pieces.push_back({std::string(bytes), true});
      previous = 0;
      afterCjk = false;
      continue;
    }
    if (!word.empty() && mayBreakBetween(previous, d.cp, afterCjk)) endWord();
    word += bytes;
    if (!mayNotStartLine(d.cp)) afterCjk = isCjk(d.cp);
    previous = d.cp;
  }
  endWord();
  return pieces;
}

}  // namespace pikorin
