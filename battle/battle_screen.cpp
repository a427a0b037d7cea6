#include "battle/battle_screen.h"

#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "core/ui/style/palette.h"

namespace pikorin {

namespace {
constexpr std::uint32_t kSky = 0x8FD3FF;
constexpr std::uint32_t kSkyHigh = 0x6FC0F5;
constexpr std::uint32_t kGround = 0x7BC96F;
constexpr std::uint32_t kGroundEdge = 0x5FAE58;
constexpr double kHorizon = 620;

std::uint32_t blend(std::uint32_t from, std::uint32_t to, double t) {
  auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return static_cast<std::uint32_t>(a + (b - a) * t + 0.5) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}
}  // namespace

std::shared_ptr<Clip> makeBattleScreen(const std::string& title) {
  auto screen = std::make_shared<Clip>();
  screen->name = "Game";

  auto field = std::make_shared<Shape>();
  // The sky lightens toward the horizon in soft bands.
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {
    field->beginFill(blend(kSkyHigh, kSky, static_cast<double>(i) / (kBands - 1)));
    field->drawRect(0, kHorizon * i / kBands, 640, kHorizon / kBands + 1);
  }
  field->beginFill(kGroundEdge);
  field->drawRect(0, kHorizon, 640, 14);
  field->beginFill(kGround);
  field->drawRect(0, kHorizon + 14, 640, 960 - kHorizon - 14);
  field->beginFill(0xFFFFFF, 0.8);  // clouds
  field->drawCircle(140, 260, 50);
  field->drawCircle(200, 250, 60);
  field->drawCircle(260, 270, 45);
  field->drawCircle(470, 360, 40);
  field->drawCircle(520, 350, 52);
  screen->addFrameChild(field, 1);

  auto name = std::make_shared<TextField>();
  name->name = "_title";
  name->setDefaultStyle({style::kTextTitle * 2, style::kPanel, true});
  name->setAutoSize(AutoSize::Left);
  name->setText(title);
  name->x = 320 - name->width() / 2;
  name->y = 90;
  name->glow = Glow{style::kPanelRim, 1, 8, 8, 4, 2};
  screen->addFrameChild(name, 1);
  return screen;
}

}  // namespace pikorin
