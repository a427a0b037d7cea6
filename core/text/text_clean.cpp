/*
 * Cleans, converts and escapes UTF-8 text. The Rem functions and getValidName work through
 * replaceAll, one pattern after another over the whole text. The number readers form a chain:
 * getValidNum trims, replaceNumZenToHan maps the digits and has textToNumber parse them, and
 * rounding comes last.
 */
#include "core/text/text_clean.h"

#include "core/number_text.h"
#include "core/text/number_format.h"

namespace pikorin {

namespace {

bool isTrimmed(char c) { return c == ' ' || c == '\r' || c == '\n'; }

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty pattern would match without moving pos forward, so the loop would not end.
  if (from.empty()) return;
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
    out.append(text, pos, hit - pos);
    out += to;
  }
  out.append(text, pos);
  text = std::move(out);
}

// Full-width digits are U+FF10 to U+FF19: EF BC 90 to EF BC 99 in UTF-8.
std::string zenDigitsToHan(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The length test comes first so that a text cut off mid-character is not read past its end.
    // EF BC 95 gives '0' + 5, which is '5'; full-width signs and points pass through unchanged.
    if (i + 2 < text.size() && b(i) == 0xEF && b(i + 1) == 0xBC && b(i + 2) >= 0x90 && b(i + 2) <= 0x99) {
      out += static_cast<char>('0' + (b(i + 2) - 0x90));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string trim(std::string_view text) {
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string RemStr(std::string_view text, const std::vector<std::string>& remove) {
  std::string out(text);
  for (const auto& r : remove) replaceAll(out, r, "");
  return out;
}

std::string RemBlank(std::string_view text) { return RemStr(text, {"\t", "\n", "\r", " ", "\u3000"}); }

std::string getValidName(std::string_view name) {
  std::string out = RemStr(name, {"\n", "\r", "\t"});
  replaceAll(out, "<", "＜");
  replaceAll(out, ">", "＞");
  replaceAll(out, ":", "：");
  return out;
}

double replaceNumZenToHan(std::string_view text) { return textToNumber(zenDigitsToHan(text)); }

double getValidNum(std::string_view text, bool round) {
  const double n = replaceNumZenToHan(trim(text));
  return round ? roundHalfUp(n) : n;
}

void appendHtmlEscaped(std::string& out, std::string_view text) {
  // A single pass over the input, so the & of an entity just written is not escaped again. Bytes
  // of multi-byte characters are 0x80 or above and fall to the default.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
}

}  // namespace pikorin
