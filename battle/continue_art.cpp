/*
 * Builds the continue offer as one clip of named children, stacked in drawing order: dim, box,
 * texts, ring, buttons. It holds no behaviour and leaves the texts empty. Battle::showContinue
 * makes the clip from the library, finds the children by name, writes their texts and wires the
 * buttons, so a name changed here must change there too.
 */
#include "battle/continue_art.h"

#include <string>

#include "battle/battle_art.h"
#include "battle/battle_screen.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

using style::ButtonLook;

// Measures in the offer's coordinates (the ring's middle at the origin, the screen's middle at
// (0, 40)).
constexpr double kBoxW = 580, kBoxH = 740, kBoxMiddleY = -25;
constexpr double kTitleY = -345;
constexpr double kMessageTop = -305;
constexpr double kRingInner = 100, kRingOuter = 120;  // as the ring gauge draws it
// The row's buttons are 166 wide, so a step of 182 leaves gaps of 16 and the row takes 530 of the
// box's 580.
constexpr double kOkY = 182, kRowY = 288, kRowStep = 182;

// The well the gauge fills: a dark ring with a light edge, the count's face inside.
std::shared_ptr<Shape> ringWell() {
  // Each smaller disc covers the middle of the one before, so the order matters. Radii 125, 121,
  // 99 and 96 leave a dark band from 99 to 121, one unit wider on each side than the gauge's 100
  // to 120.
  auto s = std::make_shared<Shape>();
  s->name = "RingWell";
  s->beginFill(style::kPanelRim, 0.9);
  s->drawCircle(0, 0, kRingOuter + 5);
  s->beginFill(style::kInk);
  s->drawCircle(0, 0, kRingOuter + 1);
  s->beginFill(style::kPanelRim, 0.9);
  s->drawCircle(0, 0, kRingInner - 1);
  s->beginFill(style::kPanel);
  s->drawCircle(0, 0, kRingInner - 4);
  return s;
}

std::shared_ptr<TextField> field(const std::string& name, double size, std::uint32_t colour) {
  auto txt = style::label("", size, colour, true);
  txt->name = name;
  txt->glow = Glow{style::kInk, 1, 3, 3, 3333, 1};
  return txt;
}

// A button whose label the offer writes: one `_txt` on every frame.
std::shared_ptr<Clip> offerButton(const std::string& name, ButtonLook look, double x, double y, double w, double h,
                                  bool isEnglish) {
  auto b = style::button(look, "", "", isEnglish, w, h);
  b->name = name;
  b->x = x;
  b->y = y;
  return b;
}

}  // namespace

std::shared_ptr<Clip> makeContinueScreen(bool isEnglish) {
  auto mc = battle_art::holder("MC_continue");
  // The screen's top-left corner in the offer's coordinates: (-320 - 0, -480 + 40) = (-320, -440).
  mc->addChild(style::backdrop(-kEnemyX - kContinueX, -kEnemyY - kContinueY));
  auto box = style::panel(kBoxW, kBoxH);
  box->y = kBoxMiddleY;
  mc->addChild(box);

  auto title = field("title_txt", 46, 0xFFE34D);
  title->y = kTitleY - title->height() / 2;
  mc->addChild(title);
  auto msg = field("msg_txt", 22, style::kText);
  // Only the line alignment is set here; showContinue sets x from the width once the text is
  // written.
  msg->setAlign(TextAlign::Center);
  msg->y = kMessageTop;
  mc->addChild(msg);

  mc->addChild(ringWell());
  // Added between the well and the count, so the gauge covers the dark band but not the digits.
  mc->addChild(battle_art::holder("Gauge"));
  mc->addChild(field("count_txt", 76, style::kText));

  mc->addChild(offerButton("BtnOK", ButtonLook::Primary, 0, kOkY, 360, 92, isEnglish));
  mc->addChild(offerButton("BtnCancel", ButtonLook::Secondary, -kRowStep, kRowY, 166, 72, isEnglish));
  mc->addChild(offerButton("BtnRetire", ButtonLook::Secondary, 0, kRowY, 166, 72, isEnglish));
  mc->addChild(offerButton("BtnRetire2", ButtonLook::Accent, kRowStep, kRowY, 166, 72, isEnglish));
  style::addCloseButton(*mc, kBoxW / 2, kBoxMiddleY - kBoxH / 2, 26);
  return mc;
}

void addContinueArt(ClipLibrary& library, bool isEnglish) {
  library.add("MC_continue", [isEnglish] { return makeContinueScreen(isEnglish); });
}

}  // namespace pikorin
