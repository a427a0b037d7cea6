/*
 * Draws the skill bar's buttons in code and registers them, with the clips of three skill effects,
 * in the clip library. Each button is one clip with a frame for the unowned look and one per
 * skill; makeSkillButton stacks its layers from back to front, and the icon functions each paint
 * into a fresh shape around kIconY. The child names "Bg", "Body", "Title" and "Mask" are how the
 * battle finds the parts it changes later, so they must match on both sides.
 */
#include "battle/skill_bar_art.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_art.h"
#include "battle/skill_rules.h"
#include "battle/strike_art.h"
#include "core/ui/style/palette.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalfW = kSkillFaceWidth / 2, kHalfH = kSkillFaceHeight / 2;
constexpr double kIconY = -18;  // the middle of the icon
constexpr double kTitleY = 13;
constexpr double kPlateTop = 22, kPlateHeight = 20;

// The names under the icons, by id − 1: short enough for the face.
constexpr std::array<std::pair<const char*, const char*>, rules::kSkillCount> kTitles = {{
    {"超斬り", "Slash"},
    {"タボ分身", "Auto Tap"},
    {"ボコボコ", "Critical"},
    {"加速装置", "Speed UP"},
    {"マウント", "Damage"},
    {"ゴールド", "Gold"},
    {"ミサイル", "Missile"},
    {"コロニー", "Colony"},
    {"メテオ", "Meteor"},
    {"百鬼夜行", "Monsters"},
    {"オエー鳥", "Bird"},
}};

using Points = std::vector<Point>;

// Turns the points about their own origin and then moves that origin to (cx, cy), so callers give
// them relative to the centre. With y pointing down, positive degrees turn clockwise: (0, -22) by
// 90 around (0, -18) lands at (22, -18).
Points turned(Points p, double degrees, double cx = 0, double cy = 0) {
  const double a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  for (Point& q : p) q = {cx + q.x * c - q.y * s, cy + q.x * s + q.y * c};
  return p;
}

// Outline and fill stay in force for the shapes that follow, so an icon calls noLine before its
// unlined details and pen again for the next inked part.
void pen(Shape& s, std::uint32_t fill) {
  s.lineStyle(2, style::kInk);
  s.beginFill(fill);
}

// A sword standing up, its tip at (0, -22), turned by degrees around (0, kIconY).
void sword(Shape& s, double degrees) {
  // The points count from (0, kIconY), so an upright blade has its tip at y = -40 on the face.
  pen(s, 0xE9EEFF);
  s.drawPolygon(turned({{-4, 8}, {-4, -14}, {0, -22}, {4, -14}, {4, 8}}, degrees, 0, kIconY));
  pen(s, 0xFFC23D);
  s.drawPolygon(turned({{-11, 8}, {11, 8}, {11, 12}, {-11, 12}}, degrees, 0, kIconY));
  pen(s, 0x8A5A2B);
  s.drawPolygon(turned({{-3, 12}, {3, 12}, {3, 21}, {-3, 21}}, degrees, 0, kIconY));
}

// The Super Slash's own art: one sword (frame 1) or two crossed (frame 2, the double sword).
std::shared_ptr<Clip> slashBody() {
  auto body = battle_art::holder("Body");
  auto one = std::make_shared<Shape>();
  one->beginFill(0xFFE34D, 0.8);  // the slash's trail behind the blade
  one->drawPolygon({{-22, kIconY + 14}, {20, kIconY - 20}, {-14, kIconY + 20}});
  sword(*one, 30);
  body->addFrameChild(one, 1);
  auto two = std::make_shared<Shape>();
  sword(*two, -32);
  sword(*two, 32);
  body->addFrameChild(two, 2);
  // One sword is only the starting look; updateFirstButtonLook moves this clip to frame 2 when the
  // double sword is owned.
  body->gotoAndStop(1);
  body->mouseEnabled = body->mouseChildren = false;
  return body;
}

void cloneIcon(Shape& s) {
  // A tapping finger with two after-images.
  for (auto [dx, alpha] : {std::pair{-12.0, 0.35}, {-6.0, 0.6}, {0.0, 1.0}}) {
    // The faintest copy is drawn first and the solid finger last, so the after-images stay behind
    // it.
    s.lineStyle(2, style::kInk, alpha);
    s.beginFill(0xFFE0C8, alpha);
    s.drawRoundRect(dx - 5, kIconY - 22, 10, 26, 5);
    s.drawRoundRect(dx - 11, kIconY, 22, 20, 8);
  }
  s.noLine();
  s.beginFill(0x9CF0FF);
  for (double a : {-40.0, 0.0, 40.0}) s.drawPolygon(turned({{-2, -30}, {2, -30}, {1, -22}, {-1, -22}}, a, 12, kIconY + 6));
}

void criticalIcon(Shape& s) {
  pen(s, 0xF0587A);
  battle_art::drawStar(s, 0, kIconY, 24, 12, 8);
  s.noLine();
  s.beginFill(0xFFFFFF);
  s.drawRoundRect(-3.5, kIconY - 12, 7, 15, 3);
  s.drawCircle(0, kIconY + 8, 3.5);
}

void speedIcon(Shape& s) {
  pen(s, 0xFFE34D);
  s.drawPolygon({{4, kIconY - 24}, {-12, kIconY + 2}, {-1, kIconY + 2}, {-6, kIconY + 22}, {12, kIconY - 5},
                 {1, kIconY - 5}});
  s.noLine();
  s.beginFill(0x9CF0FF);
  // The streaks shrink downwards, 10, 8 and 6 long, at y = -30, -20 and -10.
  for (int i = 0; i < 3; ++i) s.drawRoundRect(-26, kIconY - 12 + i * 10, 10 - i * 2, 4, 2);
}

void damageIcon(Shape& s) {
  // A fist with an arrow up.
  pen(s, 0xFFE0C8);
  s.drawRoundRect(-16, kIconY - 8, 26, 24, 8);
  // Each finger is 9 wide but set 8.5 from the last, so their outlines overlap; the third ends at
  // x = 10, level with the right edge of the hand.
  for (int k = 0; k < 3; ++k) s.drawRoundRect(-16 + k * 8.5, kIconY - 16, 9, 12, 4);
  pen(s, 0xF0587A);
  s.drawPolygon({{14, kIconY - 6}, {21, kIconY - 22}, {28, kIconY - 6}, {24, kIconY - 6}, {24, kIconY + 8},
                 {18, kIconY + 8}, {18, kIconY - 6}});
}

void goldIcon(Shape& s) {
  // The upper coin comes last so that it lies over the two below.
  for (auto [x, y] : {std::pair{-9.0, 6.0}, {9.0, 6.0}, {0.0, -6.0}}) battle_art::drawCoin(s, x, kIconY + y, 12);
}

void missileIcon(Shape& s) {
  // The parts are written for a missile standing upright and turned together by 45 degrees, which
  // takes the nose from (0, -24) to about (17, -35) on the face. The flame goes first, so the hull
  // covers its root.
  const auto r = [](Points p) { return turned(std::move(p), 45, 0, kIconY); };
  pen(s, 0xFF9A3C);
  s.drawPolygon(r({{-6, 18}, {0, 26}, {6, 18}}));
  pen(s, 0xE9EEFF);
  s.drawPolygon(r({{-6, 16}, {-6, -12}, {0, -24}, {6, -12}, {6, 16}}));
  pen(s, 0xF0587A);
  s.drawPolygon(r({{-6, 6}, {-13, 16}, {-6, 16}}));
  s.drawPolygon(r({{6, 6}, {13, 16}, {6, 16}}));
  s.drawPolygon(r({{-6, -12}, {0, -24}, {6, -12}}));
}

void colonyIcon(Shape& s) {
  pen(s, 0xC9CCF2);
  s.drawPolygon(turned({{-22, -8}, {22, -8}, {22, 8}, {-22, 8}}, -20, 0, kIconY));
  pen(s, 0x8E95E0);
  // This is the point (-20, 0) put through the same -20 degree turn as the hull, π / 9 being 20
  // degrees, so the round end stays on the hull's axis. A new tilt has to be changed here too.
  s.drawCircle(-20 * std::cos(kPi / 9), kIconY + 20 * std::sin(kPi / 9), 9);
  s.noLine();
  s.beginFill(0xFFE34D, 0.8);
  for (int i = 0; i < 3; ++i) s.drawPolygon(turned({{-8 + i * 10.0, -3}, {-2 + i * 10.0, -3}, {-2 + i * 10.0, 3},
                                                    {-8 + i * 10.0, 3}}, -20, 0, kIconY));
}

void meteorIcon(Shape& s) {
  // The tail has no outline because the shape is new and no line style is set yet; it is drawn
  // before the rock, which covers its lower end.
  s.beginFill(0xFF9A3C, 0.85);
  s.drawPolygon({{-4, kIconY + 10}, {-24, kIconY - 24}, {10, kIconY - 4}});
  s.beginFill(0xFFE34D, 0.9);
  s.drawPolygon({{-2, kIconY + 6}, {-16, kIconY - 18}, {6, kIconY - 4}});
  pen(s, 0x8A5A2B);
  s.drawCircle(6, kIconY + 8, 13);
  s.noLine();
  s.beginFill(0x5E3A1A);
  s.drawCircle(2, kIconY + 5, 3.5);
  s.drawCircle(11, kIconY + 12, 2.5);
}

void monstersIcon(Shape& s) {
  // Two little ghosts running.
  for (auto [x, fill] : {std::pair{-9.0, 0xB89CFFu}, {9.0, 0xFFFFFFu}}) {
    // The pen is set inside the loop because the eyes of the ghost before have switched the
    // outline off.
    pen(s, fill);
    s.drawPolygon({{x - 11, kIconY + 16}, {x - 11, kIconY - 4}, {x - 6, kIconY - 16}, {x + 6, kIconY - 16},
                   {x + 11, kIconY - 4}, {x + 11, kIconY + 16}, {x + 5, kIconY + 10}, {x, kIconY + 16},
                   {x - 5, kIconY + 10}});
    s.noLine();
    s.beginFill(style::kInk);
    s.drawCircle(x - 4, kIconY - 4, 2.2);
    s.drawCircle(x + 4, kIconY - 4, 2.2);
  }
}

void birdIcon(Shape& s) {
  pen(s, 0xFFFFFF);
  s.drawCircle(-2, kIconY + 4, 15);
  s.drawCircle(10, kIconY - 10, 9);
  pen(s, 0xFFC23D);
  s.drawPolygon({{17, kIconY - 12}, {27, kIconY - 8}, {17, kIconY - 5}});
  s.noLine();
  s.beginFill(style::kInk);
  s.drawCircle(12, kIconY - 12, 2);
  s.beginFill(0x9CF0FF);  // what it brings up
  s.drawRoundRect(20, kIconY - 2, 5, 14, 2.5);
}

void unownedIcon(Shape& s) {
  pen(s, 0xA9A6B8);
  s.drawCircle(0, kIconY, 20);
  s.noLine();
  s.beginFill(0x6E6A80);
  s.drawRoundRect(-9, kIconY - 13, 18, 7, 3.5);  // a "?" in blocks
  s.drawRoundRect(2, kIconY - 13, 7, 14, 3.5);
  s.drawRoundRect(-3.5, kIconY - 2, 7, 8, 3);
  s.drawCircle(0, kIconY + 12, 3.5);
}

// Each call makes a new shape, so no line style or fill carries over from one icon to the next.
std::shared_ptr<Shape> faceArt(void (*draw)(Shape&)) {
  auto s = std::make_shared<Shape>();
  draw(*s);
  return s;
}

// The background, dim while the skill cools (frame 1) and bright when it is ready (frame 2).
std::shared_ptr<Clip> background() {
  auto bg = battle_art::holder("Bg");
  const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> looks[] = {
      {style::kPanelRim, style::kPanel, style::kPanelInner}, {0xFFF2C8, 0xFF9A3C, 0xFFC23D}};
  int frame = 1;
  for (auto [rim, face, inner] : looks) {
    auto s = std::make_shared<Shape>();
    s->beginFill(style::kInk, 0.45);
    // The shadow is the full face moved down by 4, so only its lower edge shows once the rim
    // covers it. The face and inner panel are then inset by 3 and 7, leaving each layer visible as
    // a border.
    s->drawRoundRect(-kHalfW, -kHalfH + 4, kSkillFaceWidth, kSkillFaceHeight, 14);
    s->beginFill(rim);
    s->drawRoundRect(-kHalfW, -kHalfH, kSkillFaceWidth, kSkillFaceHeight, 14);
    s->beginFill(face);
    s->drawRoundRect(-kHalfW + 3, -kHalfH + 3, kSkillFaceWidth - 6, kSkillFaceHeight - 6, 11);
    s->beginFill(inner);
    s->drawRoundRect(-kHalfW + 7, -kHalfH + 7, kSkillFaceWidth - 14, 46, 9);
    bg->addFrameChild(s, frame++);
  }
  bg->gotoAndStop(1);
  bg->mouseEnabled = bg->mouseChildren = false;
  return bg;
}

std::shared_ptr<Clip> title(int index, bool isEnglish) {
  const auto [ja, en] = kTitles[static_cast<std::size_t>(index)];
  auto t = battle_art::languageLabel("Title", ja, en, 12, style::kText, isEnglish);
  t->y = kTitleY;
  return t;
}

}  // namespace

std::shared_ptr<SkillButton> makeSkillButton(bool isEnglish) {
  auto b = std::make_shared<SkillButton>();
  // The unowned look takes one frame and the skills the rest, so eleven skills make twelve frames.
  constexpr int kFrames = rules::kSkillCount + 1;
  // Neighbours overlap by 22: the clear margin on each side keeps their faces apart.
  auto area = std::make_shared<Shape>();
  area->beginFill(0xFFFFFF, 0);
  area->drawRect(-kSkillButtonWidth / 2, -kHalfH, kSkillButtonWidth, kSkillFaceHeight);
  b->addChild(area);

  b->addFrameChild(background(), 1, kFrames);
  auto veil = std::make_shared<Shape>();  // an unowned skill's face is greyed, whatever its Bg
  veil->beginFill(0x6E6A80, 0.85);
  veil->drawRoundRect(-kHalfW, -kHalfH, kSkillFaceWidth, kSkillFaceHeight, 14);
  b->addFrameChild(veil, 1);
  b->addFrameChild(faceArt(unownedIcon), 1);
  // The entries follow the skill ids and must number kSkillCount, as the loop below reads that
  // many. The first is null because the slash needs a clip with two looks of its own, not a single
  // shape.
  void (*icons[])(Shape&) = {nullptr,      cloneIcon,   criticalIcon, speedIcon,    damageIcon, goldIcon,
                             missileIcon, colonyIcon, meteorIcon,   monstersIcon, birdIcon};
  for (int i = 0; i < rules::kSkillCount; ++i) {
    // Here i is id − 1, so this is the frame id + 1 that the skill bar asks for: skill 11 has i =
    // 10 and frame 12.
    const int frame = i + 2;
    if (icons[i])
      b->addFrameChild(faceArt(icons[i]), frame);
    else
      b->addFrameChild(slashBody(), frame);
    b->addFrameChild(title(i, isEnglish), frame);
  }
  // The running cover, drawn only over the face.
  auto window = std::make_shared<Shape>();
  window->beginFill(0xFFFFFF);
  window->drawRoundRect(-kHalfW, -kHalfH, kSkillFaceWidth, kSkillFaceHeight, 14);
  b->addChild(window);
  auto cover = battle_art::holder("Mask");
  auto tint = std::make_shared<Shape>();
  tint->beginFill(0xFF3B4E, 0.45);
  tint->drawRect(-kHalfW, -kHalfH, kSkillFaceWidth, kSkillFaceHeight);
  tint->beginFill(0xFFFFFF, 0.6);
  tint->drawRect(-kHalfW, kHalfH - 4, kSkillFaceWidth, 4);  // its lower edge shows the time left
  cover->addChild(tint);
  // The window has the face's rounded outline, so whatever part of the cover is slid above the
  // face is cut off and the square tint never shows past the corners.
  cover->mask = window;
  cover->mouseEnabled = cover->mouseChildren = false;
  b->addFrameChild(cover, 1, kFrames);

  // The plate and label are added after the cover, so the red tint passes behind them and the text
  // stays readable while a skill runs.
  auto plate = std::make_shared<Shape>();
  plate->beginFill(style::kFieldFace, 0.95);
  plate->drawRoundRect(-kHalfW + 5, kPlateTop, kSkillFaceWidth - 10, kPlateHeight, 8);
  b->addChild(plate);
  auto txt = battle_art::hudText("_txt", 14, style::kTextDark, AutoSize::Center, 0, kPlateTop + kPlateHeight / 2);
  txt->glow.reset();  // dark letters on the light plate
  // The label is 4 narrower than the plate, which leaves 2 free on each side, and its middle is 22
  // + 10 = 32. Both follow the plate's size and must change with it.
  b->labelWidth = kSkillFaceWidth - 14;
  b->labelMiddleY = kPlateTop + kPlateHeight / 2;
  b->addChild(txt);
  b->gotoAndStop(1);
  return b;
}

void addSkillClips(ClipLibrary& library, bool isEnglish) {
  // The language is captured by value because the library keeps this function and may call it
  // after addSkillClips has returned.
  library.add("MC_charaBtn", [isEnglish] { return makeSkillButton(isEnglish); });
  library.add("MC_missle", [] { return makeMissile(); });
  library.add("MC_colony", [] { return makeColony(); });
  library.add("MC_meteo", [] { return makeMeteor(); });
}

}  // namespace pikorin
