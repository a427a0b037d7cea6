// The boxes, plaques and poles of the character art are drawn with box-drawing signs and bars on
// rows of a proportional font; where a stroke with an arm down stands over a stroke with an arm up,
// the two must meet, as the renderer places them, or the box shows a step at its corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "platform/font_locator.h"
#include "platform/ttf_text.h"

namespace pikorin {
namespace {

constexpr double kSlack = 2;  // px a stroke may stand off its partner
const std::u32string kArmUp = U"┃┗┛┣┫┻╋｜";
const std::u32string kArmDown = U"┃┏┓┣┫┳╋｜";

struct Stroke {
  char32_t sign;
  double middle;   // the middle of its advance, where a box sign's stroke stands
  double advance;
};

class StrokeRows {
 public:
  explicit StrokeRows(TtfText& text, int px) : text_(text), px_(px) {}

  std::vector<Stroke> strokes(const std::string& line) const {
    std::vector<PlacedGlyph> glyphs;
    const int width = text_.layOut(line, px_, FontFace{}, &glyphs);
    std::vector<Stroke> out;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const char32_t c = glyphs[i].code;
      if (kArmUp.find(c) == std::u32string::npos && kArmDown.find(c) == std::u32string::npos) continue;
      const double end = i + 1 < glyphs.size() ? glyphs[i + 1].x : width;
      out.push_back({c, (glyphs[i].x + end) / 2.0, end - glyphs[i].x});
    }
    return out;
  }

  // Strokes of a drawing that stand off their partner in the row above or below: more than the
  // slack, yet within half the wider sign and the slack (farther, they are not meant to meet).
  std::vector<std::string> offStrokes(const ArtLines& lines) const {
    std::vector<std::string> out;
    for (std::size_t r = 0; r + 1 < lines.size(); ++r) {
      const auto upper = strokes(lines[r]), lower = strokes(lines[r + 1]);
      check(upper, kArmDown, lower, kArmUp, r + 1, out);
      check(lower, kArmUp, upper, kArmDown, r + 2, out);
    }
    return out;
  }

 private:
  static void check(const std::vector<Stroke>& here, const std::u32string& armsHere, const std::vector<Stroke>& there,
                    const std::u32string& armsThere, std::size_t row, std::vector<std::string>& out) {
    for (const Stroke& s : here) {
      if (armsHere.find(s.sign) == std::u32string::npos) continue;
      double best = 1e9, reach = 0;
      for (const Stroke& t : there)
        if (armsThere.find(t.sign) != std::u32string::npos && std::abs(s.middle - t.middle) < best) {
          best = std::abs(s.middle - t.middle);
          reach = std::max(s.advance, t.advance) / 2 + kSlack;
        }
      if (best > kSlack && best <= reach)
        out.push_back("row " + std::to_string(row) + " at " + std::to_string(int(s.middle)) + " px is " +
                      std::to_string(best) + " px off");
    }
  }

  TtfText& text_;
  int px_;
};

class CharaArtStrokes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(text.ok()) << "the game font IPA P Gothic is needed to measure the art"; }
  TtfText text{findGameFont()};
  StrokeRows rows{text, 16};
};

TEST_F(CharaArtStrokes, MeetingAndMissedStrokesAreTold) {
  struct Case {
    const char* name;
    ArtLines art;
    bool meets;
  } cases[] = {
      {"a closed box", {"┏━━┓", "┃　　┃", "┗━━┛"}, true},
      {"a side pushed out by an ASCII blank", {"┏━━┓", "┃　　 ┃", "┗━━┛"}, false},
      {"a row shifted by two blanks", {"┏━━┓", "  ┃　　┃"}, false},
      {"bars side by side under one", {"　｜", "　｜｜"}, true},
      {"a pole far from any other stroke", {"┃", "　　　┃"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(rows.offStrokes(c.art).empty(), c.meets) << c.name;
}

TEST_F(CharaArtStrokes, EveryStrokeOfTheShippedArtMeetsItsPartner) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::string faults;
  for (const auto* frames : {&art.chara, &art.face})
    for (const auto& [frame, lines] : *frames)
      if (const auto off = rows.offStrokes(lines); !off.empty())
        faults += "\n  " + std::string(frames == &art.face ? "face " : "frame ") + std::to_string(frame) + ": " +
                  std::to_string(off.size()) + " strokes, first " + off.front();
  EXPECT_TRUE(faults.empty()) << "box strokes that do not meet:" << faults;
}

}  // namespace
}  // namespace pikorin
