/*
 * Checks the character table that ZukanData builds from the loaded pages, the number of art frames
 * and the language. The result lies in static members, so a test calls build first and then reads
 * those members or calls the static lookups. The build numbers the characters in page order, adds
 * a generated page for each whole block of six art frames above 718, and closes with the all-clear
 * page.
 */
#include "characters/zukan_data.h"

#include <gtest/gtest.h>

#include "characters/zukan_table_file.h"
#include "support/root_harness.h"

namespace pikorin {
namespace {

class ZukanBuild : public ::testing::Test {
 protected:
  testing::RootHarness f{{.onDisk = false}};
  void build(int artFrames, bool english) {
    // The file is read again for each build, so a record renamed by one test cannot reach the
    // table of another.
    ZukanData(f.root().save, loadZukanTable(defaultCharacterDataDir() + "/zukan.json"), artFrames, english);
  }
  static const ZukanPage& page(int i) { return *ZukanData::zukanMaster.at(i); }
};

TEST_F(ZukanBuild, ArtOf718FramesMakesNoGeneratedPages) {
  for (bool english : {false, true}) {
    build(718, english);
    EXPECT_EQ(ZukanData::zukan_page_max, 116);
    EXPECT_EQ(ZukanData::zukanMaster.size(), 116u);
    EXPECT_EQ(ZukanData::len, 690u);
    EXPECT_EQ(ZukanData::_len, 690u);
    ASSERT_EQ(ZukanData::_allArray2.size(), 112u);
    // The list leaves out pages 54 to 56, so entry 53 is page 53 but entry 54 is page 57, and the
    // last entry, 111, is page 114. The all-clear page is not in it either.
    for (int i = 0; i < 112; ++i) EXPECT_EQ(ZukanData::_allArray2[i], ZukanData::zukanMaster[i < 54 ? i : i + 3]);
    const ZukanPage& last = page(115);
    // Without characters this page adds to the page count but not to the 690, which is 115 pages
    // of six.
    EXPECT_TRUE(last.a->empty());
    EXPECT_EQ(last._this, "Syouzyou");
    EXPECT_EQ(last.face, 37);
    EXPECT_EQ(last.title, english ? "All chara comp achievement" : "全キャラ達成");
  }
}

TEST_F(ZukanBuild, ArtOf730FramesMakesTwoGeneratedPagesInBothLanguages) {
  for (bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Japanese");
    // 730 - 718 = 12 frames, which fill two pages: 116 + 2 pages and 690 + 12 characters.
    build(730, english);
    EXPECT_EQ(ZukanData::zukan_page_max, 118);
    EXPECT_EQ(ZukanData::len, 702u);
    EXPECT_EQ(ZukanData::_allArray2.size(), 114u);
    // The numbering goes on from the static pages, whose last one, page 114, is number 58.
    EXPECT_EQ(page(115).title, english ? "Chaos59" : "カオス図鑑59");
    EXPECT_EQ(page(116).title, english ? "Chaos60" : "カオス図鑑60");
    EXPECT_EQ(page(117).title, english ? "All chara comp achievement" : "全キャラ達成");
    // The Japanese title stays in its own field in an English run too; only the shown title
    // changes.
    EXPECT_EQ(page(115).title_jp, "カオス図鑑59");
    // Runs on over both pages, from 1 to 12, so the frames are 719 to 730 and the ids 691 to 702.
    int n = 0;
    for (int p : {115, 116}) {
      EXPECT_EQ(page(p).face, 39);
      const std::vector<int> rares = {1, 1, 1, 2, 3, 4};
      const std::vector<double> rates = {1, 1, 1, 2, 3, p == 115 ? 5.0 : 6.0};
      for (int s = 0; s < 6; ++s) {
        ++n;
        const CharaRecord& c = *(*page(p).a)[s];
        EXPECT_EQ(c.frame, 718 + n);
        EXPECT_EQ(c.id, 690 + n);
        EXPECT_EQ(c.rare, rares[s]);
        EXPECT_EQ(c.hp_rate, rates[s]);
        // The two languages count differently: the first generated character is "Chara691" by its
        // id but "新AA1" by its place among the generated ones.
        EXPECT_EQ(c.name, english ? "Chara" + std::to_string(690 + n) : "新AA" + std::to_string(n));
        EXPECT_EQ(c.msg, "");
      }
    }
    EXPECT_EQ(ZukanData::getFrameToData(719), (*page(115).a)[0]);
  }
}

TEST_F(ZukanBuild, SixthSlotHpRateCyclesAndAPartialBlockMakesNoPage) {
  build(718 + 6 * 6 + 4, false);  // six whole blocks and four frames more
  EXPECT_EQ(ZukanData::zukan_page_max, 116 + 6);
  // The rate repeats after five pages, 5, 6, 7, 8, 4, so the sixth generated page is back at 5.
  const std::vector<double> sixth = {5, 6, 7, 8, 4, 5};
  for (int k = 0; k < 6; ++k) EXPECT_EQ((*page(115 + k).a)[5]->hp_rate, sixth[k]);
  for (const PageRef& p : ZukanData::_allArray2) EXPECT_EQ(p->a->size(), 6u);
  // The four frames left over, 755 to 758, get no record, so the last character has frame 754.
  EXPECT_EQ(ZukanData::_allArray.back()->frame, 718 + 36);
}

TEST_F(ZukanBuild, IdsFollowPageOrderAndIndexesShareTheRecords) {
  build(718, false);
  for (std::size_t i = 0; i < ZukanData::_allArray.size(); ++i) EXPECT_EQ(ZukanData::_allArray[i]->id, int(i) + 1);
  EXPECT_EQ(ZukanData::_allArray[0], (*page(0).a)[0]);
  // These compare the lists' handles, not their contents: each index must hold the page's own
  // list, and an equal copy would fail.
  EXPECT_EQ(ZukanData::_godArray, page(56).a);
  EXPECT_EQ(ZukanData::_angelArray, page(55).a);
  EXPECT_EQ(ZukanData::_puramoArray, page(54).a);
  for (const auto& c : *ZukanData::_godArray) EXPECT_EQ(c->rare, 5);
  ASSERT_EQ(ZukanData::_angelArray->size(), 6u);
  ASSERT_EQ(ZukanData::_puramoArray->size(), 6u);
  // A record renamed through one holder is renamed for all.
  const CharaRef seventh = ZukanData::_allArray[6];
  seventh->name = "x";
  EXPECT_EQ((*page(1).a)[0]->name, "x");
}

TEST_F(ZukanBuild, EnglishRunNamesByIdAndEmptiesTexts) {
  build(718, true);
  const CharaRecord& c7 = *ZukanData::_allArray[6];
  // The id is padded to three digits, so 7 becomes "007" while 690 fills the width.
  EXPECT_EQ(c7.name, "Chara007");
  EXPECT_EQ(c7.msg, "");
  EXPECT_EQ(ZukanData::_allArray[689]->name, "Chara690");
  EXPECT_EQ(page(57).title, "Chaos1");
  EXPECT_EQ(page(0).title, page(0).title_en);
  // The battle looks for these words in names, so no English name may contain one.
  for (const auto& c : ZukanData::_allArray)
    for (const char* w : {"天使", "戦車", "プラモ"}) EXPECT_EQ(c->name.find(w), std::string::npos);
}

TEST_F(ZukanBuild, JapaneseRunKeepsNamesAndTexts) {
  build(718, false);
  const auto fresh = loadZukanTable(defaultCharacterDataDir() + "/zukan.json");
  EXPECT_EQ(page(3).title, fresh[3]->title_jp);
  EXPECT_EQ((*page(3).a)[5]->name, (*fresh[3]->a)[5]->name);
  EXPECT_EQ((*page(3).a)[5]->msg, (*fresh[3]->a)[5]->msg);
}

TEST_F(ZukanBuild, FrameLookupFallsBackToTheFirstCharacter) {
  build(718, false);
  const CharaRef first = (*page(0).a)[0];
  // 65 is a gap among the used frames, 0 and -3 lie below them, and 719 is just past the end
  // because 718 art frames generate no page.
  for (int frame : {65, 0, -3, 719, 100000}) EXPECT_EQ(ZukanData::getFrameToData(frame), first) << frame;
  const CharaRef found = ZukanData::getFrameToData(495);
  EXPECT_EQ(found->frame, 495);
  EXPECT_EQ(ZukanData::getFrameToData(ZukanData::_allArray[300]->frame), ZukanData::_allArray[300]);
}

TEST_F(ZukanBuild, AddZukanCountsDefeatsUnderTheFrameKey) {
  build(718, false);
  const CharaRecord& c = *ZukanData::_allArray[10];
  ZukanData::addZukan(c);
  ZukanData::addZukan(c);
  EXPECT_EQ(f.root().save.loadNumLocal("chara" + std::to_string(c.frame)), 2);
  EXPECT_EQ(f.root().collection.loadChara(c.frame), 2);
  // The count must not be stored under the id. Where id and frame are equal both keys are the
  // same, so that case is let through.
  EXPECT_FALSE(f.root().save.isExistLocal("chara" + std::to_string(c.id)) && c.id != c.frame);
}

}  // namespace
}  // namespace pikorin
