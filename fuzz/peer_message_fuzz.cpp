// What another member of a room sends: any bytes either give a record that goes out and comes
// back the same, or nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rooms/peer_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto m = pikorin::decodePeerMessage(text);
  if (!m) return 0;
  const auto again = pikorin::decodePeerMessage(pikorin::encodePeerMessage(*m));
  if (!again || again->uid != m->uid || again->count != m->count || again->x != m->x || again->msg != m->msg) std::abort();
  return 0;
}
