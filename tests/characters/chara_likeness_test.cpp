// No two characters of the book may look nearly the same: the likeness of two arts is
// 2 * LCS / (|a| + |b|) over their characters, lines joined by "\n", blanks left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"

namespace pikorin {
namespace {

constexpr double kLimit = 0.85;

// The art as its code points, blanks (U+0020, U+3000) left out.
std::u32string squeeze(const ArtLines& lines) {
  std::u32string out;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l) out += U'\n';
    const std::string& s = lines[l];
    for (std::size_t i = 0; i < s.size();) {
      const unsigned char lead = static_cast<unsigned char>(s[i]);
      const int n = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xE ? 3 : 4;
      char32_t c = n == 1 ? lead : lead & (0x3F >> (n - 1));
      for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k) c = c << 6 | (s[i + k] & 0x3F);
      i += static_cast<std::size_t>(n);
      if (c != U' ' && c != U'\u3000') out += c;
    }
  }
  return out;
}

std::size_t lcs(const std::u32string& a, const std::u32string& b) {
  std::vector<std::size_t> row(b.size() + 1, 0);
  for (char32_t ca : a) {
    std::size_t diagonal = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      const std::size_t up = row[j + 1];
      row[j + 1] = ca == b[j] ? diagonal + 1 : std::max(up, row[j]);
      diagonal = up;
    }
  }
  return row.back();
}

double likeness(const std::u32string& a, const std::u32string& b) {
  return a.empty() && b.empty() ? 1.0 : 2.0 * static_cast<double>(lcs(a, b)) / static_cast<double>(a.size() + b.size());
}

TEST(CharaLikeness, MeasureTable) {
  struct Case {
    ArtLines a, b;
    double expected;
  } cases[] = {
      {{"（・ω・）"}, {"（・ω・）"}, 1.0},
      {{"（・ω・）"}, {"　（ ・ω・ ）"}, 1.0},       // blanks do not count
      {{"ab", "cd"}, {"abcd"}, 8.0 / 9},              // the line break is a character
      {{"abcd"}, {"abdc"}, 0.75},
      {{"ＡＢ"}, {"ＣＤ"}, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(likeness(squeeze(c.a), squeeze(c.b)), c.expected) << c.a[0];
}

TEST(CharaLikeness, NoTwoShippedArtsAreAlikeToTheLimit) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::vector<std::pair<int, std::u32string>> flat;
  for (const auto& [frame, lines] : art.chara) flat.emplace_back(frame, squeeze(lines));
  std::sort(flat.begin(), flat.end(), [](const auto& x, const auto& y) { return x.second.size() < y.second.size(); });
  std::string alike;
  for (std::size_t i = 0; i < flat.size(); ++i)
    for (std::size_t j = i + 1; j < flat.size(); ++j) {
      const double n = static_cast<double>(flat[i].second.size()), m = static_cast<double>(flat[j].second.size());
      if (2 * n / (n + m) < kLimit) break;  // the LCS is at most the shorter art: longer ones only fall further
      if (const double l = likeness(flat[i].second, flat[j].second); l >= kLimit)
        alike += "\n  frames " + std::to_string(flat[i].first) + " and " + std::to_string(flat[j].first) + ": " +
                 std::to_string(int(l * 100)) + " %";
    }
  EXPECT_TRUE(alike.empty()) << "arts alike to 85 % or more:" << alike;
}

}  // namespace
}  // namespace pikorin
