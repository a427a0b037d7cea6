// The book shows each character's flavour text under its art: two characters with one text read
// as a copy, the more so on one page.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "characters/zukan_table_file.h"

namespace pikorin {
namespace {

TEST(CharaFlavour, EveryCharacterHasItsOwnText) {
  std::map<std::string, std::string> frames;  // text -> the frames that show it
  for (const auto& page : loadZukanTable(defaultCharacterDataDir() + "/zukan.json"))
    for (const auto& c : *page->a) frames[c->msg] += " " + std::to_string(c->frame);
  std::string shared;
  for (const auto& [msg, users] : frames)
    if (users.find(' ', 1) != std::string::npos) shared += "\n  \"" + msg + "\":" + users;
  EXPECT_TRUE(shared.empty()) << "texts shown by more than one character:" << shared;
}

}  // namespace
}  // namespace pikorin
