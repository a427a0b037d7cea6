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

// Closed boxes of an art: a ┏ and the ┓ after it (or a ring's ╋ and ╋) down to the ┗, ┻ or ╋
// under the first. A box must not hold only blanks, and each row between must have a side under
// both corners.
class BoxScan {
 public:
  explicit BoxScan(TtfText& text, int px) : text_(text), px_(px) {}

  std::vector<std::string> faults(const ArtLines& lines) const {
    std::vector<std::vector<Cell>> rows;
    for (const std::string& line : lines) rows.push_back(cells(line));
    std::vector<std::string> out;
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (const Cell& corner : rows[r]) {
        const char32_t closing = corner.sign == U'┏' ? U'┓' : corner.sign == U'╋' ? U'╋' : 0;
        if (!closing) continue;
        const Cell* right = nullptr;
        for (const Cell& c : rows[r])
          if (c.sign == closing && c.left > corner.left) {
            right = &c;
            break;
          }
        if (!right || right->left - corner.left < 32) continue;  // a pillar, no room inside
        std::size_t bottom = r + 1;
        while (bottom < rows.size() && !has(rows[bottom], U"┗┻╋", corner.left)) ++bottom;
        if (bottom == rows.size()) continue;
        bool filled = false;
        for (std::size_t b = r + 1; b < bottom; ++b) {
          if (!has(rows[b], kSides, corner.left) || !has(rows[b], kSides, right->left))
            out.push_back("row " + std::to_string(b + 1) + ": a side is not under its corner");
          for (const Cell& c : rows[b])
            filled |= c.left >= corner.left + 8 && c.right <= right->left + 8 && kSides.find(c.sign) == std::u32string::npos &&
                      c.sign != U' ' && c.sign != U'\u3000';
        }
        if (bottom > r + 1 && !filled) out.push_back("the box of row " + std::to_string(r + 1) + " holds only blanks");
      }
    return out;
  }

 private:
  struct Cell {
    char32_t sign;
    int left, right;
  };
  inline static const std::u32string kSides = U"┃┣┫╋";

  std::vector<Cell> cells(const std::string& line) const {
    std::vector<PlacedGlyph> glyphs;
    const int width = text_.layOut(line, px_, FontFace{}, &glyphs);
    std::vector<Cell> out;
    for (std::size_t i = 0; i < glyphs.size(); ++i)
      out.push_back({glyphs[i].code, glyphs[i].x, i + 1 < glyphs.size() ? glyphs[i + 1].x : width});
    return out;
  }
  static bool has(const std::vector<Cell>& row, const std::u32string& signs, int left) {
    for (const Cell& c : row)
      if (signs.find(c.sign) != std::u32string::npos && std::abs(c.left - left) <= 2) return true;
    return false;
  }

  TtfText& text_;
  int px_;
};

class CharaArtStrokes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(text.ok()) << "the game font IPA P Gothic is needed to measure the art"; }
  TtfText text{findGameFont()};
  StrokeRows rows{text, 16};
  BoxScan boxes{text, 16};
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

TEST_F(CharaArtStrokes, BoxesWithAFaultAreTold) {
  struct Case {
    const char* name;
    ArtLines art;
    bool sound;
  } cases[] = {
      {"a box with a mark inside", {"┏━━┓", "┃◆　┃", "┗━━┛"}, true},
      {"an empty box", {"┏━━┓", "┃　　┃", "┗━━┛"}, false},
      {"an empty ring", {"╋━━━╋", "┃　　　┃", "┻━━━┻"}, false},
      {"a side a whole sign out", {"┏━━┓", "┃◆　　┃", "┗━━┛"}, false},
      {"a pillar with no room inside", {"┏┓", "┃┃", "┗┛"}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(boxes.faults(c.art).empty(), c.sound) << c.name;
}

TEST_F(CharaArtStrokes, EveryBoxOfTheShippedArtIsClosedAndHoldsSomething) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::string faults;
  for (const auto& [frame, lines] : art.chara)
    if (const auto found = boxes.faults(lines); !found.empty())
      faults += "\n  frame " + std::to_string(frame) + ": " + found.front();
  EXPECT_TRUE(faults.empty()) << "boxes with a fault:" << faults;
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
