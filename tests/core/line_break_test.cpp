/*
 * Checks how splitForLineBreaks cuts a text into the pieces between which a line may be broken.
 * The two tables pair a text with its expected pieces in the notation made by pieces(), first for
 * plain cutting, then for marks that hold their neighbours. The last test reads the pieces
 * directly, since that notation hides which white-space character a piece held.
 */
#include "core/text/line_break.h"

#include <gtest/gtest.h>

namespace pikorin {
namespace {

// The pieces joined by "|", each white-space piece written as "_".
std::string pieces(std::string_view text) {
  std::string out;
  for (const TextPiece& p : splitForLineBreaks(text)) {
    if (!out.empty()) out += "|";
    out += p.isSpace ? "_" : p.text;
  }
  return out;
}

TEST(LineBreak, KeepsLatinWordsWholeAndBreaksBetweenJapaneseCharacters) {
  struct Case {
    const char* text;
    const char* pieces;
  } cases[] = {
      {"Tap the enemy", "Tap|_|the|_|enemy"},
      {"ランキング", "ラ|ン|キ|ン|グ"},
      {"敵を倒す", "敵|を|倒|す"},
      {"Pikorin Worldで遊ぶ", "Pikorin|_|World|で|遊|ぶ"},
      {"スコア1234点", "ス|コ|ア|1234|点"},
      {"e-mail:foo@bar.jp", "e-mail:foo@bar.jp"},
      {"\xef\xbc\xa1\xef\xbc\xa2", "Ａ|Ｂ"},  // full-width letters break like kana
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces(c.text), c.pieces) << c.text;
}

// A closing mark, small kana or long-vowel mark joins the piece before it, and an opening bracket
// joins the piece after it: "「ピコ」です" gives "「ピ", "コ」", "で", "す".
TEST(LineBreak, FollowsTheLineStartAndLineEndRules) {
  struct Case {
    const char* text;
    const char* pieces;
  } cases[] = {
      {"更新されます。", "更|新|さ|れ|ま|す。"},
      {"はい、そうです", "は|い、|そ|う|で|す"},
      {"プレイヤー", "プ|レ|イ|ヤー"},
      {"ちょっと", "ちょっ|と"},
      {"「ピコ」です", "「ピ|コ」|で|す"},
      {"（Pikorin）", "（Pikorin）"},
      {"Pikorin。", "Pikorin。"},
      {"人々", "人々"},
      {"ｶﾞｰﾄﾞ", "ｶﾞｰ|ﾄﾞ"},
      {"100%の力", "100%|の|力"},
      {"しょう!Pikorin", "しょ|う!|Pikorin"},
      {"です。」Next", "で|す。」|Next"},
      {"e.g.Next", "e.g.Next"},
      {"か\xe3\x82\x99", "か\xe3\x82\x99"},  // a combining voiced mark stays with its letter
  };
  for (const auto& c : cases) EXPECT_EQ(pieces(c.text), c.pieces) << c.text;
}

TEST(LineBreak, EveryWhiteSpaceCharacterIsItsOwnPieceAndNothingIsLost) {
  const std::string text = "a  b\tc\n\xe6\x97\xa5\xe6\x9c\xac \xff\xfe x";  // holds two malformed bytes
  std::string joined;
  int spaces = 0;
  for (const TextPiece& p : splitForLineBreaks(text)) {
    joined += p.text;
    if (p.isSpace) {
      EXPECT_EQ(p.text.size(), 1u);
      ++spaces;
    }
  }
  EXPECT_EQ(joined, text);
  // Two blanks after "a", the tab, the line feed, and the blanks before and after the malformed
  // bytes make six.
  EXPECT_EQ(spaces, 6);
}

}  // namespace
}  // namespace pikorin
