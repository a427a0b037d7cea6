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

// The folder that holds the shipped character data (table and art) in the source tree.
std::string defaultCharacterDataDir();
// The folder the game reads the character data from: `configured` when not empty; else
// "characters/data" next to the running binary when it holds the table; else the source tree's.
std::string findCharacterDataDir(const std::string& configured);

// Reads the pages of the static table, fresh records on every call. Throws ZukanFileError.
std::vector<PageRef> loadZukanTable(const std::string& path);

}  // namespace pikorin
