#pragma once
// PNG contact sheets of the character art: 30 characters a sheet, each fitted into a box of
// 255 x 300 as the collection book fits it, with its number, frame and name under it.

#include <string>
#include <vector>

#include "characters/chara_art.h"
#include "characters/chara_record.h"

namespace pikorin {

// Writes OUT_DIR/chara_contact_sheet_NN.png; returns the number of sheets, or -1 with error set.
int writeContactSheets(const std::vector<CharaRef>& characters, const CharaArt& art,
                       const std::string& outDir, std::string& error);

}  // namespace pikorin
