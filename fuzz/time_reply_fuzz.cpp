// Any text as a server-time reply: never a crash; a time read is a whole positive number of
// seconds, and the patch is exactly what follows the first line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/net/time_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const pikorin::TimeReply reply = pikorin::readTimeReply(input, "pikorinLocalKey0019");
  if (reply.serverSec && !(*reply.serverSec > 0 && std::isfinite(*reply.serverSec) &&
                           *reply.serverSec == std::floor(*reply.serverSec)))
    std::abort();
  const std::size_t nl = input.find('\n');
  const std::string rest = nl == std::string::npos ? "" : input.substr(nl + 1);
  if (reply.patch != rest || reply.hasPatch != !rest.empty()) std::abort();
  return 0;
}
