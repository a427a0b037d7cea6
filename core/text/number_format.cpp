#include "core/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/number_text.h"

namespace pikorin {

namespace {

constexpr std::string_view kUnits[] = {"万", "億", "兆", "京"};

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string groupByThree(std::string_view digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Groups of four from the right, each unit standing left of its group; what is left beyond the
// last unit stands in front of 京.
std::string groupByUnits(std::string_view digits) {
  std::string out;
  std::size_t end = digits.size();
  std::size_t unit = 0;
  std::string tail;
  while (end > 4 && unit < std::size(kUnits)) {
    tail.insert(0, digits.substr(end - 4, 4));
    tail.insert(0, kUnits[unit]);
    end -= 4;
    ++unit;
  }
  out.append(digits.substr(0, end));
  return out + tail;
}

// The exact decimal expansion of a finite double: no rounding happens, since every double has
// a terminating expansion with at most 1074 fraction digits.
std::string exactDecimal(double x) {
  int exponent = 0;
  std::frexp(x, &exponent);
  const int fractionDigits = std::clamp(53 - exponent, 0, 1074);
  std::string buf(static_cast<std::size_t>(fractionDigits) + 32, '\0');
  auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, fractionDigits);
  buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
  return buf;
}

}  // namespace

std::string addZero(double number, int width) {
  const std::string text = numberToText(number);
  const int integerDigits = static_cast<int>(numberToText(std::trunc(number)).size());
  return integerDigits < width ? std::string(static_cast<std::size_t>(width - integerDigits), '0') + text : text;
}

std::string addComma(const Value& number, bool useUnits, bool isEnglish) {
  if (isEnglish) useUnits = false;
  const std::string text = numberToText(number.toNumber());
  std::string_view rest(text);
  std::string out;
  if (rest.starts_with('-')) {
    out += '-';
    rest.remove_prefix(1);
  }
  const auto dot = rest.find('.');
  const std::string_view integerPart = rest.substr(0, dot);
  const std::string_view fractionPart = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot);
  if (!allDigits(integerPart) || fractionPart.find('e') != std::string_view::npos) return text;
  out += useUnits ? groupByUnits(integerPart) : groupByThree(integerPart);
  out += fractionPart;
  return out;
}

std::string toFixed(double number, int digits) {
  digits = std::clamp(digits, 0, 100);
  if (!std::isfinite(number) || std::fabs(number) >= 1e21) return numberToText(number);
  const bool negative = number < 0;
  std::string exact = exactDecimal(std::fabs(number));
  const auto dot = exact.find('.');
  std::string integerPart = exact.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : exact.substr(dot + 1);
  if (fraction.size() < static_cast<std::size_t>(digits) + 1) fraction.resize(static_cast<std::size_t>(digits) + 1, '0');
  // The expansion is exact, so a first dropped digit of 5 or more means the value lies at or past
  // the half-way point, and ties go to the larger magnitude.
  const bool up = fraction[static_cast<std::size_t>(digits)] >= '5';
  std::string kept = integerPart + fraction.substr(0, static_cast<std::size_t>(digits));
  if (up) {
    std::size_t i = kept.size();
    while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
    if (i == 0) kept.insert(kept.begin(), '1');
    else ++kept[i - 1];
  }
  const std::size_t integerDigits = kept.size() - static_cast<std::size_t>(digits);
  std::string out = negative ? "-" : "";
  out += kept.substr(0, integerDigits);
  if (digits > 0) out += "." + kept.substr(integerDigits);
  return out;
}

double roundHalfUp(double number) {
  if (!std::isfinite(number)) return number;
  const double down = std::floor(number);
  return number - down >= 0.5 ? down + 1 : down;  // the difference is exact below 2^52
}

}  // namespace pikorin
