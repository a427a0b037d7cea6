#include "battle/angel_art.h"

#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/style/palette.h"

namespace pikorin {

namespace {

constexpr std::uint32_t kWood = 0xB8652E;
constexpr std::uint32_t kWoodDark = 0x7E3F1A;
constexpr std::uint32_t kGold = 0xFFC83D;
constexpr std::uint32_t kSkin = 0xFFE0C4;

// A chest of dark wood with gold bands and a lock, centred on its origin, 64 wide.
std::shared_ptr<Clip> makeChest() {
  auto s = std::make_shared<Shape>();
  s->lineStyle(3, style::kInk);
  s->beginFill(kWoodDark);  // the lid
  s->drawRoundRect(-32, -26, 64, 22, 10);
  s->beginFill(kWood);  // the body
  s->drawRoundRect(-32, -6, 64, 32, 4);
  s->beginFill(kGold);  // the bands and the lock
  s->drawRect(-24, -26, 8, 52);
  s->drawRect(16, -26, 8, 52);
  s->drawRoundRect(-8, -12, 16, 18, 4);
  s->noLine();
  s->beginFill(style::kInk);
  s->drawCircle(0, -4, 2.5);
  s->beginFill(0xFFFFFF, 0.6);  // the shine on the lid
  s->drawRoundRect(-12, -22, 20, 4, 2);
  auto c = std::make_shared<Clip>();
  c->addChild(s);
  return c;
}

// A small angel with a halo, spread wings and a white robe, arms reaching down to the chest.
std::shared_ptr<Clip> makeAngelFigure() {
  auto s = std::make_shared<Shape>();
  s->lineStyle(3, style::kInk);
  s->beginFill(0xFFFFFF);  // the wings, behind everything
  s->drawPolygon({{-14, -6}, {-56, -40}, {-64, -18}, {-54, -2}, {-60, 10}, {-36, 14}, {-14, 10}});
  s->drawPolygon({{14, -6}, {56, -40}, {64, -18}, {54, -2}, {60, 10}, {36, 14}, {14, 10}});
  s->beginFill(0xF4F1FF);  // the robe
  s->drawPolygon({{-12, -8}, {12, -8}, {22, 34}, {-22, 34}});
  s->beginFill(kSkin);  // the arms and the head
  s->drawRoundRect(-26, 8, 10, 28, 5);
  s->drawRoundRect(16, 8, 10, 28, 5);
  s->drawCircle(0, -28, 20);
  s->beginFill(0xFFE38A);  // the hair
  s->drawPolygon({{-20, -32}, {-14, -46}, {0, -50}, {14, -46}, {20, -32}, {8, -40}, {-8, -40}});
  s->noLine();
  s->beginFill(style::kInk);  // the eyes and the smile
  s->drawCircle(-7, -26, 2.5);
  s->drawCircle(7, -26, 2.5);
  s->drawRoundRect(-5, -18, 10, 3, 1.5);
  s->beginFill(0xFF9AA8, 0.7);  // cheeks
  s->drawCircle(-13, -20, 3.5);
  s->drawCircle(13, -20, 3.5);
  s->endFill();  // the halo, a ring floating over the head
  s->lineStyle(5, kGold);
  s->drawPolygon({{-18, -62}, {-10, -67}, {10, -67}, {18, -62}, {10, -57}, {-10, -57}});
  auto c = std::make_shared<Clip>();
  c->name = "Chara";
  c->addChild(s);
  return c;
}

std::shared_ptr<Clip> makeAngel() {
  auto angel = std::make_shared<Clip>();
  angel->addChild(makeAngelFigure());
  auto chest = makeChest();
  chest->name = "Takara";
  chest->y = 58;
  angel->addChild(chest);
  return angel;
}

}  // namespace

void addAngelArt(ClipLibrary& library) {
  library.add("MC_angel", [] { return makeAngel(); });
  library.add("MC_takara", [] { return makeChest(); });
}

}  // namespace pikorin
