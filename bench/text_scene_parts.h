#pragma once
// What the drawing benchmarks' busy scenes share: twenty characters' text art and the numbers a
// battle frame writes into its counters.

#include <memory>
#include <string>
#include <vector>

#include "characters/chara_art.h"
#include "characters/chara_art_text.h"
#include "characters/zukan_table_file.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"

namespace pikorin::bench {

// The first twenty characters that have art, in a grid of five, on top of the stage; their text
// fields are returned to be changed.
inline std::vector<std::shared_ptr<TextField>> addArtFigures(Stage& stage) {
  const CharaArt art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  std::vector<std::shared_ptr<TextField>> arts;
  int frame = 1;
  for (int i = 0; i < 20; ++i) {
    while (art.charaLines(frame).empty()) ++frame;
    auto figure = makeArtFigure(art.charaLines(frame++), art);
    figure->x = 80 + (i % 5) * 120;
    figure->y = 120 + (i / 5) * 220;
    stage.addChild(figure);
    arts.push_back(std::static_pointer_cast<TextField>(figure->getChildAt(0)));
  }
  return arts;
}

// What a battle frame puts into its counters: a number of 1 to 12 digits, every fifth in a
// markup colour.
inline std::string changingNumber(long frame, std::size_t field) {
  std::string number = std::to_string((frame * 7919 + static_cast<long>(field) * 104729) % 1000000000000L);
  number.resize(field % 12 + 1, '7');
  return field % 5 == 0 ? "<font color='#2AA876'>" + number + "</font>" : number;
}

}  // namespace pikorin::bench
