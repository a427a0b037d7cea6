/*
 * Reads a whole file into memory, parses it and puts the path in front of either failure's
 * message.
 */
#include "characters/json_file.h"

#include <fstream>
#include <sstream>

#include "characters/zukan_table_file.h"

namespace pikorin::detail {

nlohmann::json readJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ZukanFileError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  try {
    // Only the syntax is checked here; loadZukanTable checks the shape.
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ZukanFileError(path + ": not valid JSON (" + e.what() + ")");
  }
}

}  // namespace pikorin::detail
