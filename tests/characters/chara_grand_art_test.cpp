// The strongest characters are the book's prizes: a rarity-4 character is drawn at least 12 rows
// tall and 200 px wide, a god at least 16 rows, as the renderer measures the lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "platform/font_locator.h"
#include "platform/ttf_text.h"

namespace pikorin {
namespace {

TEST(CharaGrandArt, RulersAndGodsAreDrawnBig) {
  TtfText text(findGameFont());
  ASSERT_TRUE(text.ok()) << "the game font IPA P Gothic is needed to measure the art";
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::string small;
  for (const auto& page : loadZukanTable(defaultCharacterDataDir() + "/zukan.json"))
    for (const auto& c : *page->a) {
      const ArtLines& lines = art.charaLines(c->frame);
      int width = 0;
      for (const std::string& line : lines) width = std::max(width, text.width(line, art.fontPx, false));
      const int rows = static_cast<int>(lines.size());
      const bool tooSmall = page->isGod ? rows < 16 : c->rare == 4 && (rows < 12 || width < 200);
      if (tooSmall)
        small += "\n  frame " + std::to_string(c->frame) + (page->isGod ? " (a god)" : " (rarity 4)") + ": " +
                 std::to_string(rows) + " rows, " + std::to_string(width) + " px";
    }
  EXPECT_TRUE(small.empty()) << "strong characters drawn small:" << small;
}

}  // namespace
}  // namespace pikorin
