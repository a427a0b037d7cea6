#pragma once
// Developer trace lines. The game writes them to stderr; tests install a recording sink.

#include <functional>
#include <string>
#include <string_view>

namespace pikorin {

using LogSink = std::function<void(std::string_view line)>;

// Writes one trace line through the current sink.
void trace(std::string_view line);
// Replaces the sink; returns the previous one so a test can put it back.
LogSink setLogSink(LogSink sink);

}  // namespace pikorin
