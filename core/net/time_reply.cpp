/*
 * Splits the reply at its first "\n" into a time line and a patch, so an unreadable time still
 * leaves the patch usable.
 */
#include "core/net/time_reply.h"

#include <cmath>

#include "core/net/scrambled_text.h"
#include "core/number_text.h"

namespace pikorin {

TimeReply readTimeReply(std::string_view text, std::string_view key) {
  TimeReply reply;
  const std::size_t nl = text.find('\n');
  std::string_view first = text.substr(0, nl);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  if (nl != std::string_view::npos) {
    reply.patch = std::string(text.substr(nl + 1));
    reply.hasPatch = !reply.patch.empty();
  }
  // Text that is no number gives NaN, which passes through floor and leaves serverSec empty.
  const double seconds = std::floor(textToNumber(Decrypt(first, key)) + 0.5);
  if (std::isfinite(seconds) && seconds > 0) reply.serverSec = seconds;
  return reply;
}

}  // namespace pikorin
