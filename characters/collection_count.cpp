// How far the collection has come: read from the defeat counts on every call, nothing cached.
#include <cstdio>
#include <string>

#include "characters/zukan_data.h"
#include "characters/collection.h"

namespace pikorin {
namespace {

std::string charaKey(int frame) { return "chara" + std::to_string(frame); }

// The number in fixed-point notation with `decimals` digits, a half rounded away from zero on
// the exact binary value (12.5 with 0 decimals is "13", as the book's percentage expects).
std::string fixedPoint(double value, int decimals) {
  char exact[400];
  std::snprintf(exact, sizeof exact, "%.*f", decimals + 40, value);
  std::string s(exact);
  const std::size_t dot = s.find('.');
  std::string kept = s.substr(0, dot + 1 + decimals);
  if (decimals == 0) kept.pop_back();
  if (s[dot + 1 + decimals] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '.' || kept[i] == '-') continue;
      if (kept[i] == '9') {
        kept[i] = '0';
        continue;
      }
      ++kept[i];
      break;
    }
    if (i < 0) kept.insert(kept[0] == '-' ? 1 : 0, "1");
  }
  return kept;
}

}  // namespace

std::int32_t Collection::loadChara(int frame) const { return save_.loadNumLocal(charaKey(frame)); }

int Collection::getGetCharaCount() const {
  int count = 0;
  for (std::uint32_t i = 0; i < ZukanData::len && i < ZukanData::_allArray.size(); ++i)
    if (save_.loadLocal(charaKey(ZukanData::_allArray[i]->frame)).toNumber() > 0) ++count;
  return count;
}

std::string Collection::getZukanPer(int decimals) const {
  // An empty table has collected nothing (and would otherwise divide by zero).
  const double per = ZukanData::len == 0 ? 0.0 : static_cast<double>(getGetCharaCount()) / ZukanData::len * 100;
  return fixedPoint(per, decimals);
}

std::string Collection::getZukanPerTxt() const {
  return "<b><font color='#FF0000'>" + getZukanPer() + "</font>% (<font color='#FF0000'>" +
         std::to_string(getGetCharaCount()) + "</font>/" + std::to_string(ZukanData::len) + "）</b>";
}

}  // namespace pikorin
