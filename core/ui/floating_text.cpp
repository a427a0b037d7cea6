// Floating texts: typeset once in the shared field, drawn into a bitmap, then flown and faded.
#include <cmath>

#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

void Toolkit::initComTxt() {
  _com_txt->wordWrap = false;
  _com_txt->multiline = true;
  _com_txt->setAutoSize(AutoSize::Center);
  _com_txt->selectable = false;
}

std::function<void()> Toolkit::animeTxtY(const std::string& s, double x, double y, std::uint32_t col, double t,
                                          double ty, bool isAlpha, double edge) {
  _com_txt->setHtmlText(s);
  _com_txt->x = x - _com_txt->width() / 2;
  _com_txt->y = y;
  T(_com_txt, {{"gl", std::trunc(edge)}, {"glc", col}, {"_Glow_quality", 2}});

  BitmapCopy copy = convertToBmp(_com_txt, rootMc);
  cache(copy.bmp);
  std::weak_ptr<Bitmap> weak = copy.bmp;
  auto dispose = [this, weak, free = copy.dispose] {
    if (auto b = weak.lock()) RT(b);
    free();
  };
  TweenOptions flight{{"y", copy.bmp->y + ty}, {"t", t}, {"tr", easeNone}, {"comp", dispose}};
  if (isAlpha) {
    // Alpha through a control value of 3: it stays at 1 or above for four fifths of the flight.
    flight.set("a", 0);
    flight.set("be", Value::record({{"alpha", 3}}));
  }
  T(copy.bmp, flight);
  return dispose;
}

}  // namespace pikorin
