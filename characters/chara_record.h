#pragma once
// The records of the character master table. Records and page lists are shared by reference
// between the pages, the indexes, the current enemy and the book's slots, never copied, so a
// rename in the language step is seen by every holder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pikorin {

struct CharaRecord {
  int frame = 0;  // art frame of the character clip; the character's key everywhere
  std::string name;
  int rare = 1;  // 1 to 5
  std::string msg;
  bool isAngel = false;
  bool isRobo = false;
  std::optional<double> hp_rate;  // enemy HP factor; none means no factor
  int id = 0;                     // collection number from 1, set by the build
};

using CharaRef = std::shared_ptr<CharaRecord>;
using CharaList = std::vector<CharaRef>;
using CharaListRef = std::shared_ptr<CharaList>;

struct ZukanPage {
  std::string title_jp;
  std::string title_en;
  std::string title;  // in the language of the run, set by the build
  int face = 0;       // frame of the face clip
  CharaListRef a = std::make_shared<CharaList>();
  bool isGod = false;
  bool isAngel = false;
  bool isPuramo = false;
  std::string _this;  // child clip of the book shown with the page ("Syouzyou" on the all-clear page)
};

using PageRef = std::shared_ptr<ZukanPage>;

}  // namespace pikorin
