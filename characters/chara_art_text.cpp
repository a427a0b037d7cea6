/*
 * Joins the art's lines into one text field and, for a figure, moves that field by half its
 * measured size so its middle lies on the container's origin.
 */
#include "characters/chara_art_text.h"

namespace pikorin {

std::shared_ptr<TextField> makeArtText(const ArtLines& lines, const CharaArt& art, std::uint32_t color) {
  auto field = std::make_shared<TextField>();
  field->setDefaultStyle({static_cast<double>(art.fontPx), color, false});
  field->setLineStep(art.linePx);
  field->setAutoSize(AutoSize::Left);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The break goes before a line, not after it, so no empty row at the end adds to the height
    // makeArtFigure halves.
    if (i) text += '\n';
    text += lines[i];
  }
  field->setText(std::move(text));
  return field;
}

std::shared_ptr<Container> makeArtFigure(const ArtLines& lines, const CharaArt& art, std::uint32_t color) {
  auto figure = std::make_shared<Container>();
  auto field = makeArtText(lines, art, color);
  field->x = -field->width() / 2;
  field->y = -field->height() / 2;
  figure->addChild(field);
  figure->mouseChildren = false;
  return figure;
}

}  // namespace pikorin
