/*
 * Builds two fixed display trees out of shapes, texts and text-art figures for the renderer to
 * draw. Small helpers make a rectangle, a centred text, a star outline, a button and a captioned
 * card, and the two builders place them by fixed coordinates. Children are added from back to
 * front, so the order of the addChild calls decides what covers what.
 */
#include "platform/test_scene.h"

#include <cmath>

#include "characters/chara_art_text.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"

namespace pikorin {
namespace {

std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t color, double radius = 0) {
  auto s = std::make_shared<Shape>();
  s->beginFill(color);
  if (radius > 0) s->drawRoundRect(x, y, w, h, radius);
  else s->drawRect(x, y, w, h);
  return s;
}

// A centred text on (x, y), the way the game's text clips sit.
std::shared_ptr<TextField> label(const std::string& html, double x, double y, double size, std::uint32_t color = 0x333333) {
  auto t = std::make_shared<TextField>();
  t->setDefaultStyle({size, color, false});
  t->setAutoSize(AutoSize::Center);
  t->setHtmlText(html);
  // The size is read only after style, auto size and text are set, since it depends on them. A
  // text 100 wide centred on x = 320 starts at 270.
  t->x = x - t->width() / 2;
  t->y = y - t->height() / 2;
  return t;
}

// Corners alternate between the outer and the inner radius and start straight up, as y grows
// downward. With 5 points there are 10 corners, 36 degrees apart: i = 0 lies on the outer radius
// at -90 degrees, i = 1 on the inner one at -54.
std::vector<Point> star(double cx, double cy, double outer, double inner, int points) {
  std::vector<Point> out;
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 ? inner : outer, t = -3.14159265358979 / 2 + i * 3.14159265358979 / points;
    out.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
  }
  return out;
}

// A rounded button with a drop edge; pressed, it sits down on its edge and darkens a little.
std::shared_ptr<Container> button(const std::string& html, double w, double h, bool pressed) {
  auto b = std::make_shared<Container>();
  const double sink = pressed ? 4 : 0;
  // The edge stays in place, 6 below the resting face. A pressed face sinks by 4, so 2 of the edge
  // still show.
  b->addChild(box(-w / 2, -h / 2 + 6, w, h, 0xB34A12, h / 2));
  auto face = std::make_shared<Container>();
  face->y = sink;
  face->addChild(box(-w / 2, -h / 2, w, h, 0xFF8A3D, h / 2));
  // The highlight ends just above the middle of the face: at h = 64 it starts at -27 and is 26
  // high, so it reaches -1.
  face->addChild(box(-w / 2 + 10, -h / 2 + 5, w - 20, h / 2 - 6, 0xFFB27A, h / 4));
  face->addChild(label(html, 0, 0, h * 0.42, 0xFFFFFF));
  b->addChild(face);
  // Set on the whole button, so the edge and the text darken along with the face.
  if (pressed) b->brightness = -0.15;
  return b;
}

std::shared_ptr<Container> card(double x, double y, double w, double h, const std::string& caption) {
  auto c = std::make_shared<Container>();
  c->x = x;
  c->y = y;
  auto frame = std::make_shared<Shape>();
  frame->beginFill(0xFFFFFF);
  frame->lineStyle(3, 0xE3C9A8);
  frame->drawRoundRect(0, 0, w, h, 18);
  c->addChild(frame);
  c->addChild(label(caption, w / 2, h - 18, 16, 0x8A6A4A));
  return c;
}

}  // namespace

std::shared_ptr<Container> buildTestScene(const CharaArt& art) {
  auto scene = std::make_shared<Container>();
  scene->addChild(box(0, 0, 640, 960, 0xFFF6E8));
  scene->addChild(box(0, 0, 640, 96, 0xFF9F5A));
  auto title = label("<font size='34'><b>ピコリン</b></font> <font color='#FFF3B0'>Pikorin</font>", 320, 40, 30, 0xFFFFFF);
  title->glow = Glow{0x8A3A0A, 1, 4, 4, 3333, 2};
  scene->addChild(title);
  scene->addChild(label("描画テスト / Renderer test", 320, 80, 16, 0xFFFFFF));

  // Markup text in both languages.
  auto texts = card(20, 116, 600, 150, "markup text");
  texts->addChild(label("<b>タップで敵をたおそう！</b>\n<font color='#E0407A'>コイン</font>を集めて"
                        "<font size='26' color='#2A7FD4'>パワーアップ</font>",
                        300, 52, 20));
  texts->addChild(label("<font size='22'><b>Tap to defeat the enemy!</b></font>\nGem: "
                        "<font color='#2AA876'><b>1,234</b></font>  Stage <font color='#E0407A'>42</font>",
                        300, 100, 18));
  scene->addChild(texts);

  // The same character: as drawn, flashing, tinted, glowing.
  const int frame = art.chara.count(5) ? 5 : (art.chara.empty() ? 0 : art.chara.begin()->first);
  const ArtLines& lines = art.charaLines(frame);
  const char* captions[4] = {"text art", "flash (brightness 0.6)", "tint", "glow"};
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the quotient the row: i = 3 gives x = 325 and y = 536.
    const double cx = 20 + (i % 2) * 305, cy = 286 + (i / 2) * 250;
    auto c = card(cx, cy, 295, 235, captions[i]);
    auto figure = makeArtFigure(lines, art);
    figure->x = 147;
    figure->y = 102;
    if (i == 1) figure->brightness = 0.6;
    if (i == 2) figure->tint = 0xE03030;
    if (i == 3) figure->glow = Glow{0x33C4FF, 1, 4, 4, 3333, 2};
    c->addChild(figure);
    scene->addChild(c);
  }

  // Buttons at rest and pressed.
  auto buttons = card(20, 786, 600, 154, "button / pressed button");
  auto rest = button("<b>OK</b>", 220, 64, false);
  rest->x = 160;
  rest->y = 60;
  buttons->addChild(rest);
  auto down = button("<b>けってい</b>", 220, 64, true);
  down->x = 440;
  down->y = 60;
  buttons->addChild(down);
  scene->addChild(buttons);

  // A turned, cached star badge over the corner of the cards, and a masked stripe.
  auto badge = std::make_shared<Container>();
  auto s = std::make_shared<Shape>();
  s->beginFill(0xFFD23F);
  s->lineStyle(3, 0xC78A00);
  // The star is drawn around 0, 0, so the badge turns about its own middle.
  s->drawPolygon(star(0, 0, 44, 22, 5));
  badge->addChild(s);
  badge->addChild(label("<b>NEW</b>", 0, 2, 16, 0x8A4A00));
  badge->x = 590;
  badge->y = 300;
  badge->rotation = 15;
  // With both cache flags set, this covers a cached clip that is also turned; the cached clip of
  // the golden scene stands upright and sets only cacheAsBitmap.
  badge->cacheAsBitmap = true;
  badge->cacheWithTransform = true;
  scene->addChild(badge);
  return scene;
}

// The scene is compared by pixels, so a changed number, text or order of children here changes the
// expected picture as well.
std::shared_ptr<Container> buildGoldenScene(const CharaArt& art) {
  auto scene = std::make_shared<Container>();
  scene->addChild(box(0, 0, 320, 240, 0xFFF6E8));
  scene->addChild(box(8, 8, 96, 40, 0x2A7FD4, 10));
  auto circle = std::make_shared<Shape>();
  circle->beginFill(0xE0407A, 0.8);
  circle->lineStyle(2, 0x602040);
  circle->drawCircle(150, 30, 22);
  scene->addChild(circle);
  auto turned = std::make_shared<Shape>();
  turned->beginFill(0x2AA876);
  turned->drawPolygon(star(0, 0, 26, 12, 5));
  turned->x = 220;
  turned->y = 32;
  turned->rotation = 20;
  // Stretched in x only, so the star tests a transform that is more than a plain rotation.
  turned->scaleX = 1.3;
  scene->addChild(turned);
  scene->addChild(label("<b>ピコリン</b> <font color='#E0407A'>Pikorin</font>", 160, 72, 18));

  const ArtLines& lines = art.charaLines(art.chara.count(1) ? 1 : art.chara.begin()->first);
  // Here 0 means no tint: the first figure is drawn as it is, the second only brightened, the
  // third tinted.
  const std::uint32_t tints[3] = {0, 0, 0xE03030};
  for (int i = 0; i < 3; ++i) {
    auto figure = makeArtFigure(lines, art);
    // Gives x = 56, 160 and 264, a row even on both sides of the scene's middle.
    figure->x = 56 + 104 * i;
    figure->y = 140;
    if (i == 1) figure->brightness = 0.5;
    if (tints[i]) figure->tint = tints[i];
    scene->addChild(figure);
  }
  auto glowing = label("<b>+1,234</b>", 70, 210, 20, 0xFFE040);
  glowing->glow = Glow{0x330000, 1, 2, 2, 3333, 2};
  scene->addChild(glowing);

  // A stripe shown only inside its mask, and a half-transparent cached clip.
  auto stripe = box(150, 196, 160, 30, 0x7A5AF0);
  auto window = box(180, 190, 60, 40, 0);
  scene->addChild(window);
  // Stripe and window share the scene as parent, so their coordinates compare directly: 150 to 310
  // by 196 to 226 against 180 to 240 by 190 to 230 leaves 60 x 30 pixels showing at 180, 196.
  stripe->mask = window;
  scene->addChild(stripe);
  auto cached = std::make_shared<Container>();
  cached->addChild(box(0, 0, 40, 24, 0x333333, 6));
  cached->addChild(label("OK", 20, 12, 14, 0xFFFFFF));
  cached->x = 262;
  cached->y = 200;
  // The alpha sits on the container and not on its children, so box and text fade as one picture
  // and the box doesn't show through the letters.
  cached->alpha = 0.6;
  cached->cacheAsBitmap = true;
  scene->addChild(cached);
  return scene;
}

}  // namespace pikorin
