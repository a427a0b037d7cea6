/*
 * Builds the round button that opens the share panel: two stacked circles and a label, placed by
 * the tab bar's values for Home, added to the root clip and then handed to the toolkit with its
 * callback.
 */
#include "battle/tab_bar.h"
#include "core/share.h"
#include "core/ui/display/shape.h"
#include "core/ui/style/palette.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

constexpr double kRadius = 38;

}  // namespace

void Sharing::addShareButton() {
  auto button = std::make_shared<Clip>();
  button->name = "BtnShare";
  // The game starts on the Home tab: the button starts where that tab puts it.
  const SharePlace home = sharePlaceOf("Home");
  button->x = home.x;
  button->y = home.y;
  button->scaleX = button->scaleY = home.scale;
  const style::ButtonColours colours = style::buttonColours(style::ButtonLook::Accent);
  auto lip = std::make_shared<Shape>();
  // The lip sits 3 units lower and is added before the face, so only its lower rim stays visible.
  lip->beginFill(colours.lip);
  lip->drawCircle(0, 3, kRadius);
  auto face = std::make_shared<Shape>();
  face->beginFill(colours.face);
  face->lineStyle(3, 0xFFFFFF);
  face->drawCircle(0, 0, kRadius);
  button->addChild(lip);
  button->addChild(face);
  button->addChild(style::label(c_.isEnglish ? "Share" : "シェア", 20, colours.label, true));
  c_.ui.rootMc->addChild(button);
  c_.ui.Btn(button, [this] { showShareConfirm(); });
  c_.ui.InitMat(button);
}

}  // namespace pikorin
