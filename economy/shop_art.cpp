#include "economy/shop_art.h"

#include "core/ui/display/shape.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

// A warm light ground with soft diagonal bands, so the dimmed list reads as a shop and not as
// the battle.
std::shared_ptr<Clip> shopGround() {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  constexpr double w = Toolkit::W, h = Toolkit::H;
  s->beginFill(0xFFF6E6);
  s->drawRect(-w / 2, -h / 2, w, h);
  s->beginFill(0xFFE7C2, 0.7);
  for (double x = -w; x < w; x += 120)
    s->drawPolygon({{x, -h / 2}, {x + 50, -h / 2}, {x + 50 + h / 2, h / 2}, {x + h / 2, h / 2}});
  clip->addChild(s);
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

// A small bottle of the skill drink: cap, glass and label, about 24 x 44 points.
std::shared_ptr<Clip> drinkBottle() {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->beginFill(0x1B1D3A);
  s->drawRoundRect(-13, -23, 26, 48, 8);
  s->beginFill(0xD3304A);
  s->drawRoundRect(-6, -22, 12, 8, 2);
  s->beginFill(0x8B4A12);
  s->drawRoundRect(-11, -14, 22, 37, 7);
  s->beginFill(0xFFD23F);
  s->drawRect(-11, -2, 22, 12);
  s->beginFill(0xFFFFFF, 0.5);
  s->drawRoundRect(-8, -12, 4, 30, 2);
  clip->addChild(s);
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

}  // namespace

void addShopClips(ClipLibrary& library) {
  library.add("MC_white", [] { return shopGround(); });
  library.add("MC_coinDrink", [] { return drinkBottle(); });
}

}  // namespace pikorin
