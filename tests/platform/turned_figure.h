#pragma once
// A small cached figure for the tests of turned copies.

#include <memory>

#include "core/ui/display/clip.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"

namespace pikorin::testing {

// A rocking monster's stand-in: a rounded body with an outline, a half-transparent belly and a
// text, cached with its transform.
inline std::shared_ptr<Clip> cachedFigure() {
  auto figure = std::make_shared<Clip>();
  auto body = std::make_shared<Shape>();
  body->beginFill(0x8040C0);
  body->lineStyle(3, 0x201030);
  body->drawRoundRect(-22, -30, 44, 60, 14);
  figure->addChild(body);
  auto belly = std::make_shared<Shape>();
  belly->beginFill(0xFFE0A0, 0.55);
  belly->drawCircle(0, 8, 13);
  figure->addChild(belly);
  auto label = std::make_shared<TextField>();
  label->setDefaultStyle({14.0, 0xFFFFFF, true});
  label->setAutoSize(AutoSize::Left);
  label->setText("Go");
  label->x = -9, label->y = -26;
  figure->addChild(label);
  figure->cacheAsBitmap = true;
  figure->cacheWithTransform = true;
  return figure;
}

}  // namespace pikorin::testing
