// Every sign of the shipped character art must show on screen: a glyph the renderer leaves blank
// or as a faint grey hairline at the art's size turns a halo, a balloon's rim or a box's bottom
// into nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "characters/chara_art.h"
#include "characters/chara_art_text.h"
#include "characters/zukan_table_file.h"
#include "platform/render_fixture.h"

namespace pikorin {
namespace {

// The art's lines cut into their characters (one UTF-8 sequence each).
std::set<std::string> signsOf(const ArtLines& lines) {
  std::set<std::string> out;
  for (const std::string& line : lines)
    for (std::size_t i = 0; i < line.size();) {
      std::size_t n = 1;
      while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80) ++n;
      out.insert(line.substr(i, n));
      i += n;
    }
  return out;
}

int inkedPixels(const BitmapData& b) {
  int n = 0;
  for (std::size_t i = 3; i < b.pixels().size(); i += 4) n += b.pixels()[i] >= 128;
  return n;
}

using CharaArtInk = testing::RenderFixture;

TEST_F(CharaArtInk, EverySignOfTheArtLeavesInkAtItsSize) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::map<std::string, std::string> users;  // sign -> the frames that use it
  const auto collect = [&](const std::map<int, ArtLines>& frames, const char* kind) {
    for (const auto& [frame, lines] : frames)
      for (const std::string& sign : signsOf(lines))
        if (sign != " " && sign != "\u3000" && users[sign].size() < 60)
          users[sign] += std::string(" ") + kind + std::to_string(frame);
  };
  collect(art.chara, "");
  collect(art.face, "face ");
  ASSERT_GT(users.size(), 50u) << "the art file reads as nearly empty";
  std::string faint;
  for (const auto& [sign, frames] : users) {
    auto field = makeArtText({sign}, art, 0x000000);
    BitmapData shot(static_cast<int>(field->width()) + 8, static_cast<int>(field->height()) + 8);
    renderer->capture(*field, shot, 4, 4);
    if (const int ink = inkedPixels(shot); ink < 2)
      faint += "\n  \"" + sign + "\" leaves " + std::to_string(ink) + " px at half alpha or more; used by" + frames;
  }
  EXPECT_TRUE(faint.empty()) << "signs that do not show at " << art.fontPx << " px:" << faint;
}

TEST(CharaArtSigns, NoFootOrMarkLooksLikeAMissingGlyph) {
  // The half-width ro is a small square at the art's size: the box a renderer draws for a sign
  // its font lacks.
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::string users;
  for (const auto* frames : {&art.chara, &art.face})
    for (const auto& [frame, lines] : *frames)
      if (signsOf(lines).count("ﾛ")) users += " " + std::to_string(frame);
  EXPECT_TRUE(users.empty()) << "frames with ﾛ:" << users;
}

}  // namespace
}  // namespace pikorin
