#pragma once
// Running the game's programs as a player would, and reading their save with the sqlite3 tool.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace pikorin::testing {

// The standard output of a shell command.
inline std::string runCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// key -> JSON text, as `sqlite3 FILE "select key, value from kv"` prints it (one "key|value" a line).
inline std::map<std::string, std::string> readWithSqliteTool(const std::string& file) {
  std::map<std::string, std::string> rows;
  const std::string out = runCommand("sqlite3 '" + file + "' \"select key, value from kv\"");
  std::size_t start = 0;
  while (start < out.size()) {
    const std::size_t end = out.find('\n', start);
    const std::string line = out.substr(start, end - start);
    const std::size_t bar = line.find('|');
    if (bar != std::string::npos) rows[line.substr(0, bar)] = line.substr(bar + 1);
    start = end == std::string::npos ? out.size() : end + 1;
  }
  return rows;
}

// Where the programs were built (set by the test main).
inline std::string binDir() { return std::getenv("PIKORIN_BIN_DIR"); }

}  // namespace pikorin::testing
