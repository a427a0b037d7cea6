// The root's rule-table operations; the tables themselves live beside this file.
#include "core/game_root.h"

namespace pikorin {

void GameRoot::initRuleTables(bool isEnglish, std::function<double(int n)> tapPow) {
  _meDataArray = makeSkillTable(*this, isEnglish, std::move(tapPow));
  _friendDataArray = makeFriendTable(isEnglish);
}

std::string GameRoot::getSkillTxt(int i) const {
  // Rows 1 to 6 show exactly this text on their buy button.
  if (i < 1 || i >= static_cast<int>(_meDataArray.size())) return {};
  return _meDataArray[static_cast<std::size_t>(i)].getBtnTxt();
}

}  // namespace pikorin
