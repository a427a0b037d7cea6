#pragma once
// The static character table as shipped in characters/data/zukan.json.

#include <stdexcept>
#include <string>
#include <vector>

#include "characters/chara_record.h"

namespace pikorin {

// A table file that cannot be read or does not have the expected shape; what() names the file,
// the place and the problem.
class ZukanFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The folder that holds the shipped character data (table and art).
std::string defaultCharacterDataDir();

// Reads the pages of the static table, fresh records on every call. Throws ZukanFileError.
std::vector<PageRef> loadZukanTable(const std::string& path);

}  // namespace pikorin
