/*
 * Runs the two loaders, loadZukanTable and loadCharaArt, on small JSON files written into a
 * temporary folder. Bad files must raise a ZukanFileError whose text tells what is wrong, and for
 * tables also the path; good files must give back their fields, their order and their art lines.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "support/test_dir.h"

namespace pikorin {
namespace {

std::string write(const testing::TempDir& dir, const std::string& name, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a loader opens it.
  std::ofstream(dir.file(name)) << text;
  return dir.file(name);
}

// An empty result means that the load raised no ZukanFileError, and a search for the expected
// words in it then fails. Another kind of exception passes through and fails the test.
std::string errorOf(const std::function<void()>& load) {
  try {
    load();
  } catch (const ZukanFileError& e) {
    return e.what();
  }
  return "";
}

TEST(ZukanFiles, BadTablesAreRefusedWithThePlaceOfTheFault) {
  testing::TempDir dir;
  struct Case {
    const char* text;
    // Pages are counted from 0 but characters from 1, so the first character of the first page is
    // "page 0 character 1".
    const char* expected;
  } cases[] = {
      {"{", "not valid JSON"},
      {"[]", "expected a record with the list \"pages\""},
      {R"({"pages":[{"title_jp":"a","title_en":"b","face":1,"a":[{"frame":1,"rare":1,"msg":"m"}]}]})",
       "page 0 character 1: missing \"name\""},
      {R"({"pages":[{"title_jp":"a","title_en":"b","face":"1","a":[]}]})", "page 0: \"face\" is not a whole number"},
      {R"({"pages":[{"title_jp":"a","title_en":"b","face":1,"a":[{"frame":1,"name":"n","rare":1,"msg":"m","hp_rate":"2"}]}]})",
       "\"hp_rate\" is not a number"},
  };
  for (const auto& c : cases) {
    // Each row overwrites the same file, so the path alone does not tell the rows apart; the
    // message prints the text as well.
    const std::string path = write(dir, "t.json", c.text);
    const std::string error = errorOf([&] { loadZukanTable(path); });
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_NE(errorOf([&] { loadZukanTable(dir.file("absent.json")); }).find("cannot be opened"), std::string::npos);
}

TEST(ZukanFiles, TableKeepsOptionalFieldsAndOrder) {
  testing::TempDir dir;
  const std::string path = write(dir, "t.json", R"({"pages":[{"title_jp":"あ","title_en":"A","face":3,"isGod":true,"a":[
    {"frame":5,"name":"n1","rare":5,"msg":"m1","isAngel":true,"hp_rate":2.5},
    {"frame":4,"name":"n2","rare":1,"msg":"m2","isRobo":true}]}]})");
  const auto pages = loadZukanTable(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0]->isGod);
  EXPECT_FALSE(pages[0]->isAngel);
  const auto& a = *pages[0]->a;
  ASSERT_EQ(a.size(), 2u);
  // Frame 5 stands before frame 4 in the file and must stay there: the order is not sorted by
  // frame.
  EXPECT_EQ(a[0]->frame, 5);
  EXPECT_TRUE(a[0]->isAngel);
  EXPECT_EQ(a[0]->hp_rate, 2.5);
  EXPECT_EQ(a[1]->name, "n2");
  EXPECT_TRUE(a[1]->isRobo);
  // A missing rate stays empty instead of becoming 0, so a reader can tell the two apart.
  EXPECT_FALSE(a[1]->hp_rate.has_value());
}

TEST(ZukanFiles, ArtFileGivesFramesAndItsTotal) {
  testing::TempDir dir;
  const std::string path =
      write(dir, "a.json", R"({"font_px":16,"line_px":18,"chara":{"2":["x","y"],"730":["z"]},"face":{"1":["f"]}})");
  const CharaArt art = loadCharaArt(path);
  // The total is the highest frame number, 730, not the two entries listed.
  EXPECT_EQ(art.frameTotal(), 730);
  EXPECT_EQ(art.charaLines(2), (ArtLines{"x", "y"}));
  // A frame without art gives no lines and raises no error.
  EXPECT_TRUE(art.charaLines(3).empty());
  EXPECT_EQ(art.faceLines(1), ArtLines{"f"});
  const std::string bad = write(dir, "b.json", R"({"chara":{"two":["x"]},"face":{}})");
  EXPECT_NE(errorOf([&] { loadCharaArt(bad); }).find("\"two\" is not a frame number"), std::string::npos);
}

}  // namespace
}  // namespace pikorin
