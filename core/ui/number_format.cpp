/*
 * Measures only the truncated number's text, so a fraction never counts towards the width and a
 * long integer part stays whole.
 */
#include "core/ui/number_format.h"

#include <cmath>

#include "core/number_text.h"

namespace pikorin {

std::string addZero(double number, int width) {
  const std::string text = numberToText(number);
  const int integerDigits = static_cast<int>(numberToText(std::trunc(number)).size());
  return integerDigits < width ? std::string(static_cast<std::size_t>(width - integerDigits), '0') + text : text;
}

}  // namespace pikorin
