/*
 * Lays characters out in a grid of captioned boxes and saves each full or partly filled grid as a
 * numbered PNG. For each page it builds a display tree, fits each figure to its box around the
 * figure's origin, and has one shared renderer draw the tree into a bitmap.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "characters/chara_art_text.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "platform/game_loop.h"
#include "platform/image_codec.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"

namespace pikorin {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr double kBoxW = 255;
constexpr double kBoxH = 300;
constexpr double kCaption = 36;
constexpr double kGap = 10;

// The collection book's fit: the art's half extents around its origin decide; too wide shrinks it
// to the width (then to the height when still too tall), too tall alone shrinks it to the height.
void fitIntoBox(DisplayObject& figure) {
  const Box b = figure.contentBounds(true);
  // The figure is placed by its origin, so the farther edge on each axis counts twice. Edges at
  // -50 and 150 need 300, not 200, which shrinks the figure to 0.85.
  const double w = std::max(b.right(), -b.left()), h = std::max(b.bottom(), -b.top());
  double scale = 1;
  if (2 * w > kBoxW) {
    scale = kBoxW / (2 * w);
    // This replaces the width's scale and may be the larger one, hence the width check below. Half
    // extents of 200 and 160 give 0.6375, then 0.9375; a figure 400 wide would then be 375 and is
    // cut to 255.
    if (2 * h > kBoxH) scale = kBoxH / (2 * h);
    figure.scaleX = figure.scaleY = scale;
    if (figure.width() > kBoxW) {
      figure.setWidth(kBoxW);
      figure.scaleY = figure.scaleX;
    }
    return;
  }
  // Small art keeps a scale of 1 and is never enlarged.
  if (2 * h > kBoxH) scale = kBoxH / (2 * h);
  figure.scaleX = figure.scaleY = scale;
}

std::shared_ptr<TextField> caption(const std::string& text, double x, double y) {
  auto t = std::make_shared<TextField>();
  t->setDefaultStyle({13, 0x555555, false});
  t->setAutoSize(AutoSize::Center);
  t->setText(text);
  t->x = x - t->width() / 2;
  t->y = y;
  return t;
}

}  // namespace

// Returns the number of sheets written, 0 for an empty list, or -1 with error set; sheets saved
// before a failure stay on disk.
int writeContactSheets(const std::vector<CharaRef>& characters, const CharaArt& art, const std::string& outDir,
                       std::string& error) {
  // The screen can be tiny because the pages are captured into their own bitmaps.
  SdlScreen screen(64, 64, true);
  if (!screen.ok()) {
    error = screen.error();
    return -1;
  }
  SceneRenderer renderer(screen, installGameFont());
  const int perSheet = kColumns * kRows;
  const int cellW = static_cast<int>(kBoxW + kGap), cellH = static_cast<int>(kBoxH + kCaption + kGap);
  int sheets = 0;
  for (std::size_t first = 0; first < characters.size(); first += perSheet) {
    auto sheet = std::make_shared<Container>();
    auto paper = std::make_shared<Shape>();
    paper->beginFill(0xFFFFFF);
    paper->drawRect(0, 0, kColumns * cellW + kGap, kRows * cellH + kGap);
    sheet->addChild(paper);
    for (std::size_t i = first; i < std::min(characters.size(), first + perSheet); ++i) {
      const CharaRecord& c = *characters[i];
      const int slot = static_cast<int>(i - first);
      // Slots fill row by row in cells of 265 by 346: slot 7 is column 1, row 1, at x 275 and y
      // 356.
      const double x = kGap + (slot % kColumns) * cellW, y = kGap + (slot / kColumns) * cellH;
      auto box = std::make_shared<Shape>();
      box->beginFill(0xF7F2EA);
      box->lineStyle(1, 0xD8CCB8);
      box->drawRect(x, y, kBoxW, kBoxH);
      sheet->addChild(box);
      auto figure = makeArtFigure(art.charaLines(c.frame), art);
      fitIntoBox(*figure);
      figure->x = x + kBoxW / 2;
      figure->y = y + kBoxH / 2;
      sheet->addChild(figure);
      char label[64];
      std::snprintf(label, sizeof label, "#%d  frame %d  rare %d", c.id, c.frame, c.rare);
      sheet->addChild(caption(label, x + kBoxW / 2, y + kBoxH + 2));
      sheet->addChild(caption(c.name, x + kBoxW / 2, y + kBoxH + 18));
    }
    BitmapData page(static_cast<int>(kColumns * cellW + kGap), static_cast<int>(kRows * cellH + kGap));
    renderer.capture(*sheet, page, 0, 0);
    char name[64];
    // Counts up before formatting, so file numbers start at 01.
    std::snprintf(name, sizeof name, "/chara_contact_sheet_%02d.png", ++sheets);
    if (!savePng(page, outDir + name, error)) return -1;
  }
  return sheets;
}

}  // namespace pikorin
