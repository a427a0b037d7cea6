/*
 * Builds the battle's effect clips from vector shapes and text. Each factory returns a new clip
 * that stands still: nothing here moves, times or removes it, which is left to the caller. Within
 * a clip, pieces are painted from back to front, so changing the order of fills or children
 * changes what is covered.
 */
#include "battle/battle_effects.h"

#include <string>
#include <tuple>

#include "battle/battle_art.h"
#include "core/ui/style/palette.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

constexpr double kBannerHalfHeight = 110;

struct BannerLook {
  std::uint32_t band;
  std::uint32_t stripe;
  std::uint32_t title;
  const char* ja;
  const char* en;
};

// A band across the screen with striped edges, "WARNING" and the words of one language.
void addBannerFrame(Clip& banner, int frame, const BannerLook& look, bool isEnglish) {
  auto s = std::make_shared<Shape>();
  const double h = kBannerHalfHeight;
  s->beginFill(look.band, 0.9);
  s->drawRect(-320, -h, 640, 2 * h);
  for (double edge : {-h, h - 24}) {
    s->beginFill(style::kInk);
    s->drawRect(-320, edge, 640, 24);
    s->beginFill(look.stripe);
    // Each stripe is 24 wide and leans 24 to the right; one starts every 48, leaving ink gaps of
    // the same width. They run from -340 to 380, past both ends of the band, so the pattern does
    // not stop short inside it.
    for (double x = -340; x < 340; x += 48) s->drawPolygon({{x, edge + 24}, {x + 24, edge}, {x + 48, edge}, {x + 24, edge + 24}});
  }
  banner.addFrameChild(s, frame);
  auto title = battle_art::hudText("Title", 72, look.title, AutoSize::Center, 0, -28, "WARNING");
  title->glow = Glow{style::kInk, 1, 5, 5, 3333, 1};
  banner.addFrameChild(title, frame);
  auto body = battle_art::languageLabel("Body", look.ja, look.en, 34, style::kText, isEnglish);
  body->y = 50;
  banner.addFrameChild(body, frame);
}

}  // namespace

std::shared_ptr<Clip> makeWarningBanner(bool isEnglish) {
  auto w = battle_art::holder("Warning", 0, -80);
  addBannerFrame(*w, 1, {0x3A0A14, 0xFFC23D, 0xFF3B4E, "強いボスが現れた！", "A mighty BOSS appears!"}, isEnglish);
  addBannerFrame(*w, 2, {0x26124A, 0xB89CFF, 0xFFC23D, "試練の城のボスが来る！", "Castle of ordeal: BOSS!"},
                 isEnglish);
  w->gotoAndStop(1);
  w->mouseChildren = false;
  return w;
}

std::shared_ptr<Clip> makeCloneEffect() {
  auto c = battle_art::holder("Bunsin", 0, -20);
  auto art = std::make_shared<TextField>();
  art->setDefaultStyle(style::textStyle(44, 0x2A7FD4, true));
  art->setAutoSize(AutoSize::Center);
  art->setLineStep(50);
  art->setText("  ∧∧\n（｀・ω・）\n（ つ━☆))\n  しＪ");
  art->x = -art->width() / 2;
  art->y = -art->height() / 2;
  art->alpha = 0.8;
  art->glow = Glow{0xFFFFFF, 1, 4, 4, 3333, 1};
  c->addChild(art);
  // Speed lines either side, the clone's after-images.
  auto lines = std::make_shared<Shape>();
  lines->beginFill(0x9CF0FF, 0.6);
  for (int i = 0; i < 4; ++i) {
    // The left lines all start at -230 and the right ones all end at 230, as the start moves in by
    // the 8 each line loses. Lengths go 70, 62, 54, 46 down the clip.
    const double y = -70 + i * 44;
    lines->drawRoundRect(-230, y, 70 - i * 8, 6, 3);
    lines->drawRoundRect(160 + i * 8, y + 20, 70 - i * 8, 6, 3);
  }
  c->addChild(lines);
  return c;
}

std::shared_ptr<Clip> makeSlashEffect(bool second) {
  auto c = battle_art::holder(second ? "Cyougiri2" : "Cyougiri");
  // A crescent from the top right to the bottom left, drawn as a bright core in a golden edge.
  auto crescent = [](double scale) {
    // t runs from -0.5 at the top right tip (230, -230) to 0.5 at the bottom left one. The bulge 1
    // - 4t² is 0 at the tips and 1 in the middle, where scale 1 spans y -60 to -20 and scale 0.6
    // spans -36 to -12. The inner curve goes backwards so the outline closes without crossing
    // itself.
    std::vector<Point> p;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {  // the outer curve
      const double t = static_cast<double>(i) / kSteps - 0.5;
      p.push_back({-t * 2 * 230, t * 2 * 230 - (1 - 4 * t * t) * 60 * scale});
    }
    for (int i = kSteps; i >= 0; --i) {  // the inner curve, meeting it at both tips
      const double t = static_cast<double>(i) / kSteps - 0.5;
      p.push_back({-t * 2 * 230, t * 2 * 230 - (1 - 4 * t * t) * 20 * scale});
    }
    return p;
  };
  auto s = std::make_shared<Shape>();
  s->beginFill(0xFFC23D, 0.85);
  s->drawPolygon(crescent(1.0));
  s->beginFill(0xFFFFFF);
  s->drawPolygon(crescent(0.6));
  c->addChild(s);
  c->glow = Glow{0xFF9A3C, 0.9, 10, 10, 2, 1};
  // Mirrored, the slash runs from the top left to the bottom right.
  if (second) c->scaleX = -1;
  c->mouseEnabled = c->mouseChildren = false;  // a slash never stops a tap on the enemy
  return c;
}

std::shared_ptr<Clip> makeExplosionEffect() {
  auto c = battle_art::holder("Bom");
  auto s = std::make_shared<Shape>();
  s->beginFill(0x6E6A80, 0.55);  // smoke
  for (auto [x, y, r] : {std::tuple{-90.0, -60.0, 60.0}, {95.0, -50.0, 55.0}, {-70.0, 80.0, 50.0}, {80.0, 85.0, 58.0}})
    s->drawCircle(x, y, r);
  // Each smaller star reaches past the notches of the one behind it, 130 over 100 and 88 over 78,
  // and the differing point counts keep most tips from lining up.
  s->beginFill(0xF0587A);
  battle_art::drawStar(*s, 0, 0, 170, 100, 14);
  s->beginFill(0xFF9A3C);
  battle_art::drawStar(*s, 0, 0, 130, 78, 11);
  s->beginFill(0xFFE34D);
  battle_art::drawStar(*s, 0, 0, 88, 54, 9);
  s->beginFill(0xFFFFFF);
  s->drawCircle(0, 0, 36);
  c->addChild(s);
  c->mouseEnabled = c->mouseChildren = false;
  return c;
}

}  // namespace pikorin
