// The turning halo behind a draw: two ray layers turning in opposite directions. The layers are
// drawn as they are, not cached: a bitmap of a layer larger than the screen, turned every frame,
// costs more than its few rays and lands off its place.
#include "core/ui/toolkit.h"

namespace pikorin {

std::function<void()> Toolkit::showGokou(ParentRef p, double x, double y, int frame) {
  auto halo = library.make("MC_Gokou");
  BtnOff(halo);
  halo->x = x;
  halo->y = y;
  auto left = halo->child<Container>("GokouL");
  auto right = halo->child<Container>("GokouR");
  for (const auto& layer : {left, right})
    if (layer)
      for (const auto& ray : layer->children())
        if (auto c = as<Clip>(ray)) c->gotoAndStop(frame);
  AD(p, halo);
  std::weak_ptr<Container> weakLeft = left, weakRight = right;
  T(halo, {{"t", 9999999}, {"up", [weakLeft, weakRight] {
              if (auto l = weakLeft.lock()) l->rotation += 0.4;
              if (auto r = weakRight.lock()) r->rotation -= 0.4;
            }}});
  std::weak_ptr<Clip> weakHalo = halo;
  return [this, weakHalo] {
    if (auto h = weakHalo.lock()) {
      RT(h);
      RM(h);
    }
  };
}

}  // namespace pikorin
