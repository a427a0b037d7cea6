// Checks the shipped character table and art against the rules the battle and the book rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"

namespace pikorin {
namespace {

// The file is read on the first call and then shared by the tests of this program. The vector is
// const but the records behind it are not, so a test must not change them.
const std::vector<PageRef>& table() {
  static const std::vector<PageRef> pages = loadZukanTable(defaultCharacterDataDir() + "/zukan.json");
  return pages;
}

const CharaArt& art() {
  // If the load throws, the static stays unset and the next call tries again, so each test that
  // needs the art reports the failure itself.
  static const CharaArt a = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  return a;
}

// These 28 frames are the gap between the 718 frame numbers and the 690 characters. One test wants
// them missing from the table, another wants them without art.
const std::set<int> kUnused = {65,  75,  87,  88,  91,  104, 105, 106, 107, 108, 109, 116, 120, 144,
                               148, 151, 212, 213, 215, 222, 250, 251, 252, 253, 255, 368, 670, 688};

bool contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

TEST(ZukanTable, PageKindsRaritiesAndFaces) {
  const auto& pages = table();
  // The loop below indexes all 115 pages, so a shorter table has to stop the test here.
  ASSERT_EQ(pages.size(), 115u);
  std::map<int, int> byRare;
  for (int p = 0; p < 115; ++p) {
    const ZukanPage& page = *pages[p];
    SCOPED_TRACE("page " + std::to_string(p));
    ASSERT_EQ(page.a->size(), 6u);
    EXPECT_EQ(page.isPuramo, p == 54);
    EXPECT_EQ(page.isAngel, p == 55);
    EXPECT_EQ(page.isGod, p == 56);
    std::vector<int> rares;
    // The comma keeps both steps in the loop body: the list holds the order within this page, the
    // map the totals over the whole table.
    for (const auto& c : *page.a) rares.push_back(c->rare), ++byRare[c->rare];
    // The order counts, not just the mix: page 54 rises from 3 to 4 while page 55 falls from 4 to
    // 3. An ordinary page has three characters of rarity 1 and one each of 2, 3 and 4.
    const std::vector<int> expected = p == 54   ? std::vector<int>{3, 3, 3, 4, 4, 4}
                                      : p == 55 ? std::vector<int>{4, 4, 4, 3, 3, 3}
                                      : p == 56 ? std::vector<int>{5, 5, 5, 5, 5, 5}
                                                : std::vector<int>{1, 1, 1, 2, 3, 4};
    EXPECT_EQ(rares, expected);
    if (p >= 57) EXPECT_EQ(page.face, 39);
    else if (p >= 36 && p <= 53) EXPECT_EQ(page.face, 38);
    else {
      // This branch takes pages 0 to 35 and the three special pages 54 to 56.
      EXPECT_GE(page.face, 1);
      EXPECT_LE(page.face, 35);
    }
  }
  // The totals follow from the 112 ordinary pages: 3 x 112 = 336 of rarity 1 and 112 of rarity 2.
  // Rarities 3 and 4 get 112 plus three from each of pages 54 and 55, so 118, and page 56 gives
  // the six of rarity 5.
  EXPECT_EQ(byRare, (std::map<int, int>{{1, 336}, {2, 112}, {3, 118}, {4, 118}, {5, 6}}));
}

TEST(ZukanTable, FramesAreUniqueInTheirRangesAndSkipTheUnusedOnes) {
  std::set<int> seen;
  for (int p = 0; p < 115; ++p)
    for (const auto& c : *table()[p]->a) {
      SCOPED_TRACE("page " + std::to_string(p) + " frame " + std::to_string(c->frame));
      EXPECT_TRUE(seen.insert(c->frame).second) << "frame used twice";
      // Frame 368 lies in neither range, so it may not be used on either side of page 57.
      if (p < 57) EXPECT_TRUE(c->frame >= 1 && c->frame <= 367);
      else EXPECT_TRUE(c->frame >= 369 && c->frame <= 718);
    }
  EXPECT_EQ(seen.size(), 690u);
  std::set<int> missing;
  for (int f = 1; f <= 718; ++f)
    if (!seen.count(f)) missing.insert(f);
  // Equality works both ways: a new gap fails, and so does a listed frame that has come into use.
  EXPECT_EQ(missing, kUnused);
}

TEST(ZukanTable, MarksAndFlagsExactlyWhereListed) {
  // (page, slot) -> the mark the battle looks for.
  const std::map<std::pair<int, int>, std::string> marks = {
      {{3, 6}, "天使"},    {{5, 6}, "戦車"},    {{6, 6}, "天使"},    {{12, 6}, "天使"},  {{14, 6}, "isAngel"},
      {{18, 5}, "戦車"},   {{18, 6}, "isRobo"}, {{22, 6}, "isRobo"}, {{28, 5}, "isAngel"}, {{28, 6}, "isAngel"},
      {{37, 6}, "天使"},   {{54, 1}, "プラモ"}, {{54, 2}, "プラモ"}, {{54, 3}, "プラモ"}, {{54, 4}, "プラモ"},
      {{54, 5}, "プラモ"}, {{54, 6}, "プラモ"}, {{55, 1}, "isAngel"}, {{55, 2}, "isAngel"}, {{55, 3}, "isAngel"},
      {{55, 4}, "isAngel"}, {{55, 5}, "天使"},  {{55, 6}, "天使"},   {{91, 5}, "戦車"},  {{93, 5}, "戦車"},
      {{97, 3}, "戦車"},   {{97, 5}, "戦車"},   {{97, 6}, "天使"},   {{98, 6}, "天使"},  {{104, 2}, "プラモ"}};
  for (int p = 0; p < 115; ++p)
    for (int s = 1; s <= 6; ++s) {
      // Slots count from 1 in the marks but from 0 in the list, hence the minus one.
      const CharaRecord& c = *(*table()[p]->a)[s - 1];
      SCOPED_TRACE("page " + std::to_string(p) + " slot " + std::to_string(s) + " " + c.name);
      // Words in the name and flags go into one set, so a character with two marks fails as well:
      // the expected set never holds more than one.
      std::set<std::string> found;
      for (const char* w : {"天使", "戦車", "プラモ"})
        if (contains(c.name, w)) found.insert(w);
      if (c.isAngel) found.insert("isAngel");
      if (c.isRobo) found.insert("isRobo");
      const auto it = marks.find({p, s});
      // A character that is not listed must carry no mark at all, so a name that gains one of the
      // words by chance is caught here.
      EXPECT_EQ(found, it == marks.end() ? std::set<std::string>{} : std::set<std::string>{it->second});
    }
}

TEST(ZukanTable, HpRatesExactlyAsTabled) {
  // Page -> the rates of its six slots, where 0 stands for a record without the field. On page 84
  // only the fourth and fifth characters have one, both 2.
  const std::map<int, std::vector<double>> rates = {
      {57, {0, 0, 0, 0, 0, 3}},   {72, {0, 0, 0, 0, 0, 3}},   {73, {0, 0, 0, 0, 2, 3}},   {74, {0, 0, 0, 0, 2, 5}},
      {75, {0, 0, 2, 0, 2, 5}},   {76, {0, 2, 0, 0, 0, 5}},   {77, {0, 2, 3, 8, 12, 16}}, {78, {0, 0, 0, 0, 0, 2}},
      {79, {0, 0, 0, 0, 0, 2}},   {80, {0, 0, 0, 0, 0, 2}},   {81, {0, 0, 0, 2, 0, 2}},   {82, {0, 0, 0, 0, 2, 2}},
      {83, {2, 2, 2, 2, 2, 6}},   {84, {0, 0, 0, 2, 2, 0}},   {90, {0, 0, 0, 0, 0, 5}},   {91, {0, 0, 0, 2, 4, 6}},
      {92, {0, 0, 0, 2, 3, 8}},   {93, {0, 0, 1, 1, 6, 12}},  {94, {0, 1, 2, 2, 7, 12}},  {95, {1, 1, 1, 3, 4, 16}},
      {96, {0, 0, 1, 1, 1, 0}},   {97, {0, 1, 4, 8, 10, 12}}, {98, {1, 0, 1, 4, 6, 8}},   {99, {0, 1, 1, 1, 0, 0}},
      {100, {0, 0, 3, 3, 4, 16}}, {101, {0, 0, 2, 4, 8, 16}}, {102, {1, 1, 0, 0, 4, 10}}, {103, {1, 0, 1, 6, 8, 10}},
      {104, {0, 1, 1, 3, 0, 4}},  {105, {0, 0, 3, 4, 5, 6}},  {106, {0, 0, 0, 4, 1, 10}}, {107, {0, 0, 0, 2, 3, 12}},
      {108, {0, 0, 0, 0, 6, 8}},  {109, {0, 1, 0, 0, 2, 8}},  {110, {0, 0, 0, 0, 3, 2}},  {111, {0, 0, 0, 0, 2, 3}},
      {112, {0, 0, 0, 0, 2, 3}},  {113, {0, 0, 0, 0, 2, 3}},  {114, {0, 0, 0, 0, 2, 3}}};
  std::map<double, int> histogram;
  for (int p = 0; p < 115; ++p)
    for (int s = 0; s < 6; ++s) {
      const CharaRecord& c = *(*table()[p]->a)[s];
      const auto it = rates.find(p);
      // On a page that is not listed, none of the six may have a rate.
      const double want = it == rates.end() ? 0 : it->second[s];
      SCOPED_TRACE("page " + std::to_string(p) + " slot " + std::to_string(s + 1));
      // A rate written as 0 in the file fails here too, since the field must be absent.
      if (want == 0) EXPECT_FALSE(c.hp_rate.has_value());
      else {
        // Reading an empty optional is undefined, so the test stops before the lines that
        // dereference it.
        ASSERT_TRUE(c.hp_rate.has_value());
        EXPECT_EQ(*c.hp_rate, want);
        ++histogram[*c.hp_rate];
      }
    }
  // The counts add up to 115 rates. They guard the table above as well: a value changed there and
  // in the data alike would pass the loop but shift a count here.
  EXPECT_EQ(histogram, (std::map<double, int>{{1, 23}, {2, 32}, {3, 16}, {4, 10}, {5, 5}, {6, 7},
                                              {7, 1}, {8, 8}, {10, 4}, {12, 5}, {16, 4}}));
}

TEST(ZukanTable, TitlesNamesAndTextsAreFilledIn) {
  // Kept outside the page loop, so a name repeated on another page is found too.
  std::set<std::string> names;
  for (int p = 0; p < 115; ++p) {
    const ZukanPage& page = *table()[p];
    SCOPED_TRACE("page " + std::to_string(p));
    if (p >= 57) {
      // Page 57 is number 1 and page 114 is number 58.
      EXPECT_EQ(page.title_jp, "カオス図鑑" + std::to_string(p - 56));
      EXPECT_EQ(page.title_en, "Chaos" + std::to_string(p - 56));
    } else {
      EXPECT_FALSE(page.title_jp.empty());
      EXPECT_FALSE(page.title_en.empty());
    }
    for (const auto& c : *page.a) {
      EXPECT_FALSE(c->name.empty());
      EXPECT_FALSE(c->msg.empty()) << c->name;
      EXPECT_LE(std::count(c->msg.begin(), c->msg.end(), '\n'), 1) << c->name << ": one or two lines";
      EXPECT_TRUE(names.insert(c->name).second) << c->name << " named twice";
    }
  }
}

TEST(ZukanTable, EveryCharacterAndPageFaceHasArt) {
  const CharaArt& a = art();
  for (const auto& page : table()) {
    EXPECT_FALSE(a.faceLines(page->face).empty()) << "face " << page->face;
    for (const auto& c : *page->a) {
      const ArtLines& lines = a.charaLines(c->frame);
      // A frame missing from the art file yields no lines and so fails here as well.
      EXPECT_GE(lines.size(), 3u) << "frame " << c->frame;
    }
  }
  // The loop above only reaches faces used by pages of the file. Face 37 belongs to the all-clear
  // page, which is added when the table is built.
  for (int f : {37, 38, 39}) EXPECT_FALSE(a.faceLines(f).empty()) << "face " << f;
  for (int f : kUnused) EXPECT_TRUE(a.charaLines(f).empty()) << "unused frame " << f << " has art";
  // The total must be exact: six frames more would make the build add a generated page.
  EXPECT_EQ(a.frameTotal(), 718);
}

TEST(ZukanTable, ArtIsDistinctAndGrowsWithRarity) {
  std::map<std::string, int> seen;
  std::map<int, std::pair<double, int>> linesByRare;  // rarity -> (sum of lines, count)
  for (const auto& page : table())
    for (const auto& c : *page->a) {
      std::string joined;
      // A break after each line keeps the line structure in the key, so "ab", "c" and "a", "bc" do
      // not pass for the same art.
      for (const auto& l : art().charaLines(c->frame)) joined += l + "\n";
      // On a repeat the map keeps the first frame, which lets the message name both.
      const auto [it, fresh] = seen.emplace(joined, c->frame);
      EXPECT_TRUE(fresh) << "frames " << it->second << " and " << c->frame << " share their art";
      // A rarity met for the first time starts at a sum of 0 and a count of 0.
      auto& [sum, n] = linesByRare[c->rare];
      sum += static_cast<double>(art().charaLines(c->frame).size());
      ++n;
    }
  double previous = 0;
  // The map runs from the lowest rarity up, so each mean is compared with the one just below it
  // and must be strictly larger. An entry exists only once a character was counted, so the
  // division never meets a zero.
  for (const auto& [rare, acc] : linesByRare) {
    const double mean = acc.first / acc.second;
    EXPECT_GT(mean, previous) << "rarity " << rare << " art is not bigger than the rarity below";
    previous = mean;
  }
}

}  // namespace
}  // namespace pikorin
