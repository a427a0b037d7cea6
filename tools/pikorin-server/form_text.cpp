/*
 * Splits the text at "&" and each part at its first "=", and only then decodes names and values,
 * so an encoded "%26" or "%3D" stays inside its field.
 */
#include "form_text.h"

#include <string_view>

namespace pikorin::server {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      // "%4a" gives 4 * 16 + 10 = 74, the letter J.
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

Fields parseFormText(const std::string& text) {
  Fields fields;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part(text.data() + start, end - start);
    if (!part.empty()) {
      // Without a "=", the whole part becomes the name and the value is empty.
      const std::size_t eq = part.find('=');
      fields.emplace_back(percentDecode(part.substr(0, eq)),
                          eq == std::string_view::npos ? "" : percentDecode(part.substr(eq + 1)));
    }
    // After the last part this is size + 1, which ends the loop.
    start = end + 1;
  }
  return fields;
}

}  // namespace pikorin::server
