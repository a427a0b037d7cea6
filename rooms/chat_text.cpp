/*
 * Prepares chat text for showing as markup. A typed line has its markup characters swapped for
 * full-width ones, while a received line keeps its tags but has the sizes in its font tags
 * clamped. The joined log is then cut to a length in characters, not bytes. The functions share no
 * state, and each returns a new string.
 */
#include "rooms/chat_text.h"

#include <algorithm>
#include <cctype>

namespace pikorin {

std::string typedChatText(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  for (char c : typed) {
    if (c == '<') out += "＜";
    else if (c == '>') out += "＞";
    else if (c == '&') out += "＆";
    else out += c;
  }
  return out;
}

namespace {

// Only text is lowered, so word must be given in lower case. The length check keeps the loop
// inside text.
bool sameLetters(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

// One tag body ("font size='99' color='#F00'") with its size value clamped.
std::string clampTag(std::string_view tag) {
  std::string out;
  std::size_t i = 0;
  while (i < tag.size()) {
    const bool wordStart = i == 0 || std::isspace(static_cast<unsigned char>(tag[i - 1]));
    // A match counts only at the start of a word, so "size" inside a longer name is copied as it
    // stands.
    if (!wordStart || !sameLetters(tag, i, "size")) {
      out += tag[i++];
      continue;
    }
    std::size_t j = i + 4;
    while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
    if (j >= tag.size() || tag[j] != '=') {
      out += tag[i++];
      continue;
    }
    ++j;
    while (j < tag.size() && std::isspace(static_cast<unsigned char>(tag[j]))) ++j;
    const char quote = j < tag.size() && (tag[j] == '\'' || tag[j] == '"') ? tag[j] : 0;
    if (quote) ++j;
    std::size_t end = j;
    while (end < tag.size() && (quote ? tag[end] != quote : !std::isspace(static_cast<unsigned char>(tag[end])))) ++end;
    long size = 0;
    bool number = end > j;
    for (std::size_t k = j; k < end && number; ++k) {
      // Capping at 1000 on each digit keeps a very long number from overflowing. For size='99',
      // size goes 9, 99, and the clamp below makes it 40.
      if (!std::isdigit(static_cast<unsigned char>(tag[k]))) number = false;
      else size = std::min(1000L, size * 10 + (tag[k] - '0'));
    }
    // A size that is no whole number reads as the smallest: it cannot grow the text.
    if (!number) size = kChatMinFontSize;
    size = std::clamp<long>(size, kChatMinFontSize, kChatMaxFontSize);
    out += "size='" + std::to_string(size) + "'";
    // Steps over the closing quote too, since the output already has its own.
    i = quote && end < tag.size() ? end + 1 : end;
  }
  return out;
}

}  // namespace

std::string clampChatSizes(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  std::size_t i = 0;
  while (i < line.size()) {
    const std::size_t open = line.find('<', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = line.find('>', open);
    if (close == std::string_view::npos) break;
    out.append(line.substr(i, open - i));
    const std::string_view body = line.substr(open + 1, close - open - 1);
    out += '<';
    out += sameLetters(body, 0, "font") ? clampTag(body) : std::string(body);
    out += '>';
    i = close + 1;
  }
  out.append(line.substr(i));
  return out;
}

std::string cutChatLog(std::string_view log, std::size_t maxChars) {
  std::size_t chars = 0, end = 0;
  while (end < log.size() && chars < maxChars) {
    // Steps over one lead byte and then its UTF-8 continuation bytes (10xxxxxx), so a three-byte
    // kana counts as one character.
    ++end;
    while (end < log.size() && (static_cast<unsigned char>(log[end]) & 0xC0) == 0x80) ++end;
    ++chars;
  }
  if (end >= log.size()) return std::string(log);
  std::string_view kept = log.substr(0, end);
  const std::size_t lastOpen = kept.rfind('<');
  const std::size_t lastClose = kept.rfind('>');
  // A last "<" with no ">" after it means the cut fell inside a tag: "ab<font" becomes "ab".
  if (lastOpen != std::string_view::npos && (lastClose == std::string_view::npos || lastClose < lastOpen))
    kept = kept.substr(0, lastOpen);
  return std::string(kept);
}

}  // namespace pikorin
