/*
 * Keeps one sink for the whole process, stderr until setLogSink swaps it; while an empty sink is
 * installed, trace drops its lines.
 */
#include "core/log.h"

#include <cstdio>

namespace pikorin {

namespace {
LogSink& sink() {
  static LogSink current = [](std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  };
  return current;
}
}  // namespace

void trace(std::string_view line) {
  if (sink()) sink()(line);
}

LogSink setLogSink(LogSink next) {
  LogSink previous = std::move(sink());
  sink() = std::move(next);
  return previous;
}

}  // namespace pikorin
