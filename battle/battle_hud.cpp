#include "battle/battle_hud.h"

#include <cmath>

#include "battle/battle_art.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

using battle_art::hudText;
using style::ButtonLook;

constexpr double kPi = 3.14159265358979323846;

// Places in the coordinates of `Game` (the enemy at the origin, the screen's top at -480).
constexpr double kCoinRowY = -450;
constexpr double kCoinRadius = 17;
constexpr double kBoxTop = -426, kBoxBottom = -320, kBoxHalfWidth = 224;
constexpr double kStageY = -402;
constexpr double kNameY = -372;
constexpr double kGaugeY = -341, kGaugeWidth = 400, kGaugeHeight = 22;
// Below the box the boss countdown is written in black on the sky, at (0, -310): nothing of the
// HUD is drawn there.
constexpr Point kTrialButton{-268, -424};
constexpr Point kSettingButton{-268, -330};
constexpr Box kPowerPlate{-312, -274, 262, 50, false};
constexpr Point kRetryButton{228, -270};
constexpr Point kDrink{306, -162};
constexpr Point kMagicCircle{-256, -150};
constexpr Point kNewBadge{-170, -372};  // at the left end of the name line

// The coin counter: the icon left of the amount, the amount centred as updateCoinTxt keeps it.
void addCoinCounter(Clip& game) {
  auto icon = battle_art::holder("IconCoin");
  auto coin = std::make_shared<Shape>();
  battle_art::drawCoin(*coin, 0, 0, kCoinRadius);
  icon->addChild(coin);
  auto txt = hudText("coin_txt", 36, 0xFFE34D, AutoSize::Center, 0, kCoinRowY, "0");
  txt->x = -txt->width() / 2 + icon->width() / 2;
  icon->x = txt->x - 20;
  icon->y = kCoinRowY;
  game.addChild(icon);
  game.addChild(txt);
}

void addStageBox(Clip& game) {
  auto box = std::make_shared<Shape>();
  box->name = "HudBox";
  const double w = 2 * kBoxHalfWidth, h = kBoxBottom - kBoxTop;
  box->beginFill(style::kInk, 0.35);
  box->drawRoundRect(-kBoxHalfWidth, kBoxTop + 5, w, h, 22);
  box->beginFill(style::kPanelRim, 0.9);
  box->drawRoundRect(-kBoxHalfWidth, kBoxTop, w, h, 22);
  box->beginFill(style::kPanel, 0.88);
  box->drawRoundRect(-kBoxHalfWidth + 4, kBoxTop + 4, w - 8, h - 8, 18);
  game.addChild(box);
  game.addChild(hudText("stage_txt", 28, style::kText, AutoSize::Center, 0, kStageY));
  game.addChild(hudText("enemyCount_txt", 22, 0x9CF0FF, AutoSize::Center, 180, kStageY));
  game.addChild(hudText("enemyName_txt", 22, 0xFFF2C8, AutoSize::Center, 0, kNameY));
}

// The HP gauge: Mask is the bar, scaled across from its left end to the share of HP left;
// Mask2, behind it, trails it down so a hit shows how much it took.
void addGauge(Clip& game) {
  auto gauge = battle_art::holder("Gauge", -kGaugeWidth / 2, kGaugeY);
  const double h = kGaugeHeight, top = -h / 2;
  auto frame = std::make_shared<Shape>();
  frame->beginFill(style::kPanelRim);
  frame->drawRoundRect(-5, top - 5, kGaugeWidth + 10, h + 10, (h + 10) / 2);
  frame->beginFill(style::kInk);
  frame->drawRoundRect(-2, top - 2, kGaugeWidth + 4, h + 4, (h + 4) / 2);
  gauge->addChild(frame);
  auto bar = [&](const char* name, std::uint32_t colour, std::uint32_t shine) {
    auto s = std::make_shared<Shape>();
    s->name = name;
    s->beginFill(colour);
    s->drawRoundRect(0, top, kGaugeWidth, h, h / 2);
    s->beginFill(shine, 0.7);
    s->drawRoundRect(6, top + 3, kGaugeWidth - 12, h * 0.28, h * 0.14);
    gauge->addChild(s);
  };
  bar("Mask2", 0xFFE9A0, 0xFFFFFF);
  bar("Mask", 0xF0587A, 0xFF9CB2);
  game.addChild(gauge);
  game.addChild(hudText("enemyHp_txt", 18, style::kText, AutoSize::Center, 0, kGaugeY));
}

// Tap power and party power, two lines with red numbers: dark letters on a light plate.
void addPowerLine(Clip& game) {
  auto plate = std::make_shared<Shape>();
  plate->name = "PowerPlate";
  plate->beginFill(style::kInk, 0.35);
  plate->drawRoundRect(kPowerPlate.x, kPowerPlate.y + 4, kPowerPlate.width, kPowerPlate.height, 14);
  plate->beginFill(style::kFieldFace, 0.92);
  plate->drawRoundRect(kPowerPlate.x, kPowerPlate.y, kPowerPlate.width, kPowerPlate.height, 14);
  game.addChild(plate);
  auto txt = std::make_shared<TextField>();
  txt->name = "power_txt";
  txt->mouseEnabled = false;
  txt->setDefaultStyle(style::textStyle(16, style::kTextDark, true));
  txt->setAutoSize(AutoSize::Left);
  txt->x = kPowerPlate.x + 8;
  txt->y = kPowerPlate.y + 3;
  game.addChild(txt);
}

// The trial castle button: a castle on a round purple button, its name underneath.
std::shared_ptr<Clip> trialButton(bool isEnglish) {
  auto b = battle_art::holder("BtnSiren", kTrialButton.x, kTrialButton.y);
  auto s = std::make_shared<Shape>();
  battle_art::drawRoundButton(*s, 38, 0x8E6CF0, 0x5B3FB8, 0xC9B8FF);
  s->lineStyle(2, style::kInk);
  s->beginFill(0xFFF2C8);
  s->drawRect(-18, -6, 36, 24);                       // the wall
  for (double x : {-22.0, 10.0}) s->drawRect(x, -20, 12, 38);  // the towers
  s->drawRect(-7, -26, 14, 20);                       // the keep
  s->beginFill(0xF0587A);
  for (double x : {-16.0, 16.0}) s->drawPolygon({{x - 8, -20}, {x + 8, -20}, {x, -32}});
  s->drawPolygon({{-9, -26}, {9, -26}, {0, -38}});
  s->beginFill(style::kInk);
  s->noLine();
  s->drawRoundRect(-6, 6, 12, 12, 5);                 // the gate
  b->addChild(s);
  b->addChild(hudText("_label", 15, style::kText, AutoSize::Center, 0, 48, isEnglish ? "Castle" : "試練の城"));
  return b;
}

// The settings button: a cog on a round grey-blue button.
std::shared_ptr<Clip> settingButton() {
  const auto c = style::buttonColours(ButtonLook::Secondary);
  auto b = battle_art::holder("BtnSetting", kSettingButton.x, kSettingButton.y);
  auto s = std::make_shared<Shape>();
  battle_art::drawRoundButton(*s, 30, c.face, c.lip, c.shine);
  std::vector<Point> cog;
  for (int i = 0; i < 32; ++i) {
    const double a = i * kPi / 16, r = (i / 2) % 2 ? 11.5 : 16;
    cog.push_back({std::sin(a) * r, -std::cos(a) * r});
  }
  s->lineStyle(2, style::kInk);
  s->beginFill(0xFFFFFF);
  s->drawPolygon(std::move(cog));
  s->beginFill(c.lip);
  s->drawCircle(0, 0, 5.5);
  b->addChild(s);
  return b;
}

// The boss button: the rematch face on frames 1 (Japanese) and 2 (English), the give-up face on
// frames 3 and 4.
std::shared_ptr<Clip> retryButton(bool isEnglish) {
  auto b = battle_art::holder("BtnRetryBoss", kRetryButton.x, kRetryButton.y);
  b->visible = false;  // each spawn decides; before the first one there is nothing to retry
  struct Face {
    ButtonLook look;
    const char* text;
  } faces[] = {{ButtonLook::Accent, "BOSS再戦"}, {ButtonLook::Accent, "BOSS rematch"},
               {ButtonLook::Danger, "リタイア"}, {ButtonLook::Danger, "Retire"}};
  int frame = 1;
  for (const Face& f : faces) {
    const std::string html = std::string("<font size='22'>") + f.text + "</font>";
    b->addFrameChild(style::button(f.look, html, html, isEnglish, 170, 56), frame++);
  }
  b->gotoAndStop(isEnglish ? 2 : 1);
  return b;
}

// The drink counter, a button: "x" and the count right-aligned on its origin, the can left of it.
std::shared_ptr<Clip> drinkCounter() {
  auto d = battle_art::holder("Drink", kDrink.x, kDrink.y);
  auto plate = std::make_shared<Shape>();
  plate->beginFill(style::kPanelRim, 0.9);
  plate->drawRoundRect(-118, -25, 130, 50, 25);
  plate->beginFill(style::kPanel, 0.9);
  plate->drawRoundRect(-115, -22, 124, 44, 22);
  d->addChild(plate);
  auto icon = battle_art::holder("Icon");
  auto can = std::make_shared<Shape>();  // drawn left of the icon's origin
  can->lineStyle(2, style::kInk);
  can->beginFill(0xFF9A3C);
  can->drawRoundRect(-24, -15, 22, 34, 5);
  can->beginFill(0xC9C9D6);
  can->drawRoundRect(-22, -19, 18, 6, 2);
  can->noLine();
  can->beginFill(0xFFF2C8);
  can->drawPolygon({{-11, -9}, {-18, 3}, {-13, 3}, {-16, 13}, {-8, -1}, {-13, -1}});
  icon->addChild(can);
  d->addChild(icon);
  auto txt = hudText("_txt", 26, style::kText, AutoSize::Right, 0, 0, "x0");
  icon->x = txt->x - 6;
  d->addChild(txt);
  return d;
}

// The magic circle: a glowing ring with a six-pointed star, its count underneath.
std::shared_ptr<Clip> magicCircle() {
  auto m = battle_art::holder("Mahouzin", kMagicCircle.x, kMagicCircle.y);
  auto s = std::make_shared<Shape>();
  s->beginFill(0x5B3FB8, 0.55);
  s->drawCircle(0, 0, 42);
  s->noLine();
  s->lineStyle(3, 0xE9DEFF);
  s->endFill();
  s->drawCircle(0, 0, 38);
  s->drawCircle(0, 0, 28);
  s->beginFill(0xB89CFF, 0.8);
  s->drawPolygon({{0, -27}, {23.4, 13.5}, {-23.4, 13.5}});
  s->drawPolygon({{0, 27}, {23.4, -13.5}, {-23.4, -13.5}});
  s->noLine();
  s->beginFill(0xFFFFFF, 0.9);
  s->drawCircle(0, 0, 6);
  m->addChild(s);
  m->glow = Glow{0xC9B8FF, 0.8, 8, 8, 2, 1};
  m->addChild(hudText("_txt", 20, style::kText, AutoSize::Center, 0, 44, "x0"));
  return m;
}

// The badge of a character not collected yet.
std::shared_ptr<Clip> newBadge() {
  auto n = battle_art::holder("New", kNewBadge.x, kNewBadge.y);
  auto s = std::make_shared<Shape>();
  s->beginFill(style::kInk);
  battle_art::drawStar(*s, 0, 2, 33, 25, 12);
  s->beginFill(0xF0587A);
  battle_art::drawStar(*s, 0, 0, 30, 22, 12);
  n->addChild(s);
  auto txt = hudText("_txt", 16, 0xFFF2C8, AutoSize::Center, 0, 0, "NEW!");
  txt->glow = Glow{0xB02C4E, 1, 2, 2, 3333, 1};
  n->addChild(txt);
  n->rotation = -12;
  return n;
}

}  // namespace

void addBattleHud(Clip& game, bool isEnglish) {
  addStageBox(game);
  addGauge(game);
  addCoinCounter(game);
  addPowerLine(game);
  game.addChild(magicCircle());
  game.addChild(drinkCounter());
  game.addChild(newBadge());
  game.addChild(trialButton(isEnglish));
  game.addChild(settingButton());
  game.addChild(retryButton(isEnglish));
}

std::shared_ptr<Clip> makeFlyingCoin() {
  auto coin = std::make_shared<Clip>();
  auto face = std::make_shared<Shape>();
  battle_art::drawCoin(*face, 0, 0, 42);
  coin->addChild(face);
  coin->mouseEnabled = coin->mouseChildren = false;
  return coin;
}

}  // namespace pikorin
