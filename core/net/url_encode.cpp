/*
 * Both named encoders run one byte loop and differ only in the punctuation they keep.
 */
#include "core/net/url_encode.h"

namespace pikorin {

std::string percentEncode(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Without the cast, a byte from 0x80 up could be negative and index outside kHex. A space,
    // 0x20, becomes "%20".
    const auto c = static_cast<unsigned char>(ch);
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alnum || keep.find(ch) != std::string_view::npos) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string urlEncode(std::string_view text) { return percentEncode(text, "-._~"); }

std::string uriComponentEncode(std::string_view text) { return percentEncode(text, "-_.!~*'()"); }

}  // namespace pikorin
