#pragma once
// The text art of the character clip and the face clip, as shipped in
// characters/data/chara_art.json: for every frame the lines of its text art.

#include <map>
#include <string>
#include <vector>

namespace pikorin {

using ArtLines = std::vector<std::string>;

struct CharaArt {
  int fontPx = 16;  // the size the art is drawn for (IPA P Gothic)
  int linePx = 18;  // the step from one line to the next
  std::map<int, ArtLines> chara;
  std::map<int, ArtLines> face;

  // The character clip's frame total: its highest frame.
  int frameTotal() const { return chara.empty() ? 0 : chara.rbegin()->first; }
  // The art of a frame; empty when the frame has none.
  const ArtLines& charaLines(int frame) const;
  const ArtLines& faceLines(int frame) const;
};

// Reads an art file. Throws ZukanFileError (characters/zukan_table_file.h).
CharaArt loadCharaArt(const std::string& path);

}  // namespace pikorin
