#include "battle/part_timer_art.h"

#include <cstdint>
#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/style/palette.h"

namespace pikorin {

namespace {

struct Outfit {
  std::uint32_t cloth;   // the apron or the coat
  std::uint32_t trim;    // the cap or the headband
  bool isCap;
};

// A round-headed worker with a tapping arm raised, inked like the rest of the battle's art.
std::shared_ptr<Clip> makeWorker(const Outfit& o) {
  auto s = std::make_shared<Shape>();
  s->lineStyle(3, style::kInk);
  s->beginFill(0xFFFFFF);  // the shirt
  s->drawRoundRect(-20, -14, 40, 40, 10);
  s->beginFill(o.cloth);
  s->drawRoundRect(-16, -4, 32, 32, 6);
  s->beginFill(0xFFE0C4);  // the raised arm with its fist, and the head
  s->drawRoundRect(16, -40, 10, 30, 5);
  s->drawCircle(21, -42, 7);
  s->drawCircle(0, -34, 20);
  s->beginFill(o.trim);
  if (o.isCap) {
    s->drawPolygon({{-20, -40}, {-14, -54}, {14, -54}, {22, -40}});
    s->drawRect(-26, -42, 52, 5);
  } else {
    s->drawRect(-20, -46, 40, 7);
  }
  s->noLine();
  s->beginFill(style::kInk);  // the eyes and the smile
  s->drawCircle(-7, -32, 2.5);
  s->drawCircle(7, -32, 2.5);
  s->drawRoundRect(-5, -24, 10, 3, 1.5);
  s->beginFill(0xFF9AA8, 0.7);  // cheeks
  s->drawCircle(-13, -26, 3.5);
  s->drawCircle(13, -26, 3.5);
  auto c = std::make_shared<Clip>();
  c->addChild(s);
  c->mouseEnabled = c->mouseChildren = false;
  return c;
}

}  // namespace

void addPartTimerArt(ClipLibrary& library) {
  library.add("MC_bite", [] { return makeWorker({0x3FA7E8, 0x2F6FD0, true}); });
  library.add("MC_bite_6", [] { return makeWorker({0xE85A4F, 0xFFFFFF, false}); });
}

}  // namespace pikorin
