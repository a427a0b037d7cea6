/*
 * Converts doubles to text and back through std::to_chars and std::from_chars, which ignore the
 * locale. numberToText splits the shortest scientific form into digits and exponent, then places
 * the decimal point itself. textToNumber trims white space and tries a radix prefix, a signed
 * "Infinity" and a decimal literal in that order. Unreadable text comes back as NaN, not as an
 * exception.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pikorin {

std::string numberToText(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  if (n == 0) return "0";  // also -0

  // Shortest round-trip digits and decimal exponent, then laid out as the classic rules do:
  // plain digits up to 21 integer places, "0.000ddd" down to 1e-7, exponent form beyond.
  char buf[64];
  // With no precision given, to_chars writes the fewest digits that read back exactly. 1234.5
  // gives "1.2345e+03", so digits is "12345", exponent 3 and point 4.
  auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  std::string out;
  if (sci.front() == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  const auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  std::string_view exp = sci.substr(e + 1);
  // from_chars does not accept a leading "+", but it does read "-".
  if (exp.front() == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), exponent);

  const int k = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point
  // All digits lie before the point: 1500 has digits "15" and point 4, so two zeros are appended.
  if (k <= point && point <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(point - k), '0');
  } else if (0 < point && point <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += digits.substr(static_cast<std::size_t>(point));
  } else if (-6 < point && point <= 0) {
    // 0.00015 has digits "15" and point -3, so three zeros follow "0.".
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits.substr(0, 1);
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += exponent >= 0 ? '+' : '-';
    out += std::to_string(exponent >= 0 ? exponent : -exponent);
  }
  return out;
}

namespace {

// Length of a white-space character (ASCII or the Unicode spaces) at the front of s, else 0.
std::size_t whiteSpaceAt(std::string_view s) {
  if (s.empty()) return 0;
  const auto c = static_cast<unsigned char>(s[0]);
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  static constexpr std::string_view kWide[] = {
      "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
      "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
      "\uFEFF"};
  for (auto w : kWide)
    if (s.starts_with(w)) return w.size();
  return 0;
}

// Finds white space at the end of s by trying tails of one to three bytes, the longest UTF-8 form
// in kWide. The match must fill the whole tail.
std::size_t whiteSpaceBefore(std::string_view s) {
  for (std::size_t len = 1; len <= 3 && len <= s.size(); ++len)
    if (whiteSpaceAt(s.substr(s.size() - len)) == len) return len;
  return 0;
}

// Sums in a double, so a long literal loses precision instead of wrapping. One digit outside the
// radix spoils the whole text: "0b12" is NaN.
double radixInteger(std::string_view digits, int radix) {
  if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  for (char c : digits) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0 || d >= radix) return std::numeric_limits<double>::quiet_NaN();
    value = value * radix + d;
  }
  return value;
}

// Guards from_chars, which would also take "inf" or "nan" and would stop quietly at trailing text.
// "5." and ".5" pass; "." and "1e" do not.
bool isDecimalLiteral(std::string_view s) {
  std::size_t i = 0;
  auto digitsFrom = [&](std::size_t from) {
    std::size_t j = from;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    return j - from;
  };
  const std::size_t intDigits = digitsFrom(i);
  i += intDigits;
  std::size_t fracDigits = 0;
  if (i < s.size() && s[i] == '.') {
    fracDigits = digitsFrom(i + 1);
    i += 1 + fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t expDigits = digitsFrom(i);
    if (expDigits == 0) return false;
    i += expDigits;
  }
  return i == s.size();
}

}  // namespace

double textToNumber(std::string_view text) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  while (std::size_t n = whiteSpaceAt(text)) text.remove_prefix(n);
  while (std::size_t n = whiteSpaceBefore(text)) text.remove_suffix(n);
  if (text.empty()) return 0;

  // Tested before the sign is removed, so "-0x10" is not read as hexadecimal and ends as NaN. A
  // bare "0x" also falls through to NaN.
  if (text.size() > 2 && text[0] == '0') {
    const char kind = text[1];
    if (kind == 'x' || kind == 'X') return radixInteger(text.substr(2), 16);
    if (kind == 'o' || kind == 'O') return radixInteger(text.substr(2), 8);
    if (kind == 'b' || kind == 'B') return radixInteger(text.substr(2), 2);
  }

  // The sign is taken off here because from_chars refuses "+". Multiplying it back in keeps "-0"
  // as negative zero.
  double sign = 1;
  if (text.front() == '+' || text.front() == '-') {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  if (text == "Infinity") return sign * std::numeric_limits<double>::infinity();
  if (!isDecimalLiteral(text)) return kNaN;

  double value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars refuses overflow and underflow; the literal still names infinity or zero.
    const auto e = text.find_first_of("eE");
    const bool negativeExponent = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
    value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return sign * value;
}

std::int32_t toInt32(double n) {
  // Converting NaN or an infinity to an integer is undefined, so both leave before the casts.
  if (!std::isfinite(n)) return 0;
  const double truncated = std::trunc(n);
  const double wrapped = std::fmod(truncated, 4294967296.0);  // exact for doubles
  // The remainder is moved into 0 to 4294967295, then its bits are read as signed: -1 becomes
  // 4294967295 and returns as -1, while 2147483648 returns as -2147483648.
  auto bits = static_cast<std::uint32_t>(static_cast<std::int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
  return static_cast<std::int32_t>(bits);
}

}  // namespace pikorin
