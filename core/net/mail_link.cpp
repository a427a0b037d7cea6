#include "core/net/mail_link.h"

namespace pikorin {

namespace {

bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string encode(std::string_view text, std::string_view keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (isAsciiAlnum(c) || keep.find(c) != std::string_view::npos) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    }
  }
  return out;
}

constexpr std::string_view kUnreserved = "-_.!~*'()";

}  // namespace

std::string urlEncode(std::string_view text) { return encode(text, kUnreserved); }

std::string mailtoAddress(std::string_view address, std::string_view subject, std::string_view body) {
  return "mailto:" + encode(address, "-_.!~*'()@") + "?subject=" + urlEncode(subject) + "&body=" + urlEncode(body);
}

}  // namespace pikorin
