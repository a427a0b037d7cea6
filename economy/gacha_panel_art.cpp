/*
 * Builds in code the bodies of the weapon, coin and evolution gacha panels and three clips used on
 * the draws' cards. makeGachaLayout returns a fresh holder named Body whose texts and slots are
 * found by child name, so renaming a child breaks whoever fills it. addGachaPanelClips registers
 * makers by name and has to run before a card asks the library for one of them. Nothing is shared
 * between calls: each builds its own shapes and texts.
 */
#include "economy/gacha_panel_art.h"

#include <string>

#include "battle/battle_art.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

using battle_art::holder;

// The origin is the panel's centre, so x runs from -300 to 300 and y from kTop, -450, to 450. A
// title at kTop + 44 stands at -406.
constexpr double kWidth = 600, kHeight = 900;
constexpr double kTop = -kHeight / 2;

// A wrapped text block the draws rewrite, its top-left corner at (x, y).
std::shared_ptr<TextField> block(const std::string& name, double x, double y, double w, double size,
                                 std::uint32_t colour = style::kText) {
  auto t = std::make_shared<TextField>();
  t->name = name;
  t->mouseEnabled = false;
  t->setDefaultStyle(style::textStyle(size, colour));
  t->setAutoSize(AutoSize::Left);
  // The width is fixed and the text wraps, so a longer text grows downwards only.
  t->setWrapWidth(w);
  t->x = x;
  t->y = y;
  return t;
}

// A centred text under a lineup slot.
std::shared_ptr<TextField> centred(const std::string& name, double x, double y, double size) {
  auto t = std::make_shared<TextField>();
  t->name = name;
  t->mouseEnabled = false;
  t->setDefaultStyle(style::textStyle(size));
  // Size and alignment both work from the centre, as callers pass the slot's middle for x.
  t->setAutoSize(AutoSize::Center);
  t->setAlign(TextAlign::Center);
  t->x = x;
  t->y = y;
  return t;
}

// A soft well behind a lineup slot, so each weapon stands on its own plate.
std::shared_ptr<Shape> plate(double x, double y) {
  // Plates are 132 wide and the slots 142 apart, which leaves 10 between neighbours. The second,
  // faint white shape lies over the upper part as a sheen.
  auto s = std::make_shared<Shape>();
  s->beginFill(style::kPanelInner);
  s->drawRoundRect(x - 66, y - 62, 132, 124, 18);
  s->beginFill(0xFFFFFF, 0.08);
  s->drawRoundRect(x - 60, y - 56, 120, 48, 14);
  return s;
}

std::shared_ptr<Clip> weaponLayout() {
  auto body = holder("Body");
  body->addChild(battle_art::hudText("title_txt", 30, style::kHeader, AutoSize::Center, 0, kTop + 44));
  constexpr double slotY = kTop + 150;
  const double slotX[4] = {-213, -71, 71, 213};  // N, R, SR, UR
  // The plates go in first so that the art and texts added later lie over them.
  for (double x : slotX) body->addChild(plate(x, slotY));
  auto finger = holder("Item1", slotX[0], slotY + 2);
  finger->scaleX = finger->scaleY = 0.8;
  body->addChild(finger);
  // The art clips are drawn large: their holders shrink them to the plates.
  for (int k = 1; k <= 3; ++k) {
    // The holders start at the second slot while the texts start at the first: pos1 shares its
    // slot with Txt2, and Item1 with Txt1.
    auto pos = holder("pos" + std::to_string(k), slotX[k], slotY - 4);
    pos->scaleX = pos->scaleY = 0.62;
    body->addChild(pos);
  }
  for (int k = 1; k <= 4; ++k)
    body->addChild(centred("Txt" + std::to_string(k), slotX[k - 1], slotY + 68, 15));
  body->addChild(block("info_txt", -kWidth / 2 + 30, kTop + 300, kWidth - 60, 20));
  // Starts 300 below info_txt, which is all the height that text has before the two overlap.
  body->addChild(block("old_info_txt", -kWidth / 2 + 30, kTop + 600, kWidth - 60, 16, style::kTextSoft));
  return body;
}

std::shared_ptr<Clip> coinLayout() {
  auto body = holder("Body");
  body->addChild(battle_art::hudText("title_txt", 34, style::kHeader, AutoSize::Center, 0, kTop + 44));
  body->addChild(block("info_txt", -kWidth / 2 + 30, kTop + 150, kWidth - 60, 22));
  body->addChild(block("info2_txt", -kWidth / 2 + 30, kTop + 560, kWidth - 60, 18));
  return body;
}

std::shared_ptr<Clip> evolutionLayout() {
  auto body = holder("Body");
  auto well = std::make_shared<Shape>();
  well->beginFill(style::kPanelInner);
  well->drawRoundRect(-130, kTop + 126, 260, 150, 24);
  body->addChild(well);
  // The middle of the well: its top at kTop + 126 plus half its height of 150.
  body->addChild(holder("pos", 0, kTop + 201));
  body->addChild(battle_art::hudText("title_txt", 34, style::kHeader, AutoSize::Center, 0, kTop + 44));
  body->addChild(block("info_txt", -kWidth / 2 + 30, kTop + 284, kWidth - 60, 18));
  return body;
}

// The finger: a fist with its pointing finger up, its look (1 to 5) tinting the glove.
std::shared_ptr<Clip> fingerLook(std::uint32_t glove, std::uint32_t rim) {
  auto c = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  // The rim is drawn first and the glove over it, 3 further in on the fist. The glove's finger
  // reaches into its fist, which covers the rim where they join.
  s->beginFill(rim);
  s->drawRoundRect(-17, -52, 22, 60, 11);
  s->drawRoundRect(-30, -8, 60, 50, 18);
  s->beginFill(glove);
  s->drawRoundRect(-14, -49, 16, 56, 8);
  s->drawRoundRect(-27, -5, 54, 44, 15);
  s->beginFill(0xFFFFFF, 0.45);
  s->drawRoundRect(-11, -45, 5, 30, 3);
  s->drawRoundRect(-22, 0, 30, 6, 3);
  c->addChild(s);
  return c;
}

std::shared_ptr<Clip> weaponFinger() {
  auto clip = std::make_shared<Clip>();
  auto body = holder("Body");
  const std::uint32_t gloves[5][2] = {
      {0xFFE0C2, 0x8A5A3C}, {0xFFD23F, 0x9A6A00}, {0xB8F2FF, 0x3C7FA0}, {0xE6E9F5, 0x50587A}, {0xFF8FD0, 0x8A2A66}};
  // The looks are frames of Body, not of the outer clip, because setGachaKyaraFrame looks for a
  // child of that name and steps it to the look.
  for (int look = 1; look <= 5; ++look) body->addFrameChild(fingerLook(gloves[look - 1][0], gloves[look - 1][1]), look);
  body->gotoAndStop(1);
  clip->addChild(body);
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

std::shared_ptr<Clip> powerUp() {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  s->beginFill(0x8A2A00);
  // The dark arrow lies under a smaller orange one and shows around it as an outline; negative y
  // points up.
  s->drawPolygon({{0, -20}, {17, 0}, {7, 0}, {7, 18}, {-7, 18}, {-7, 0}, {-17, 0}});
  s->beginFill(0xFFB13B);
  s->drawPolygon({{0, -16}, {13, -2}, {4, -2}, {4, 15}, {-4, 15}, {-4, -2}, {-13, -2}});
  clip->addChild(s);
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

// A heap of gold coins, the coin gacha's prize picture.
std::shared_ptr<Clip> coinHeap() {
  auto clip = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  // Listed from the bottom row of three to the single top coin, so that each higher row overlaps
  // the one below.
  const double coins[][3] = {{-44, 30, 26}, {0, 34, 28}, {44, 30, 26}, {-22, 0, 28}, {22, 0, 28}, {0, -32, 30}};
  for (const auto& c : coins) battle_art::drawCoin(*s, c[0], c[1], c[2]);
  clip->addChild(s);
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

}  // namespace

// A value other than Weapon or Coin gets the evolution layout.
std::shared_ptr<Clip> makeGachaLayout(GachaLayout layout) {
  return layout == GachaLayout::Weapon ? weaponLayout() : layout == GachaLayout::Coin ? coinLayout() : evolutionLayout();
}

void addGachaPanelClips(ClipLibrary& library) {
  library.add("MC_WeponFinger", [] { return weaponFinger(); });
  library.add("MC_PowUP", [] { return powerUp(); });
  library.add("MC_coin_item", [] { return coinHeap(); });
}

}  // namespace pikorin
