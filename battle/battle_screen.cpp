#include "battle/battle_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "battle/angel_art.h"
#include "battle/battle_art.h"
#include "battle/battle_effects.h"
#include "battle/battle_hud.h"
#include "battle/continue_art.h"
#include "battle/part_timer_art.h"
#include "battle/skill_bar_art.h"
#include "battle/tab_bar.h"
#include "battle/trial_castle_panel.h"

namespace pikorin {

namespace {

constexpr std::uint32_t kSky = 0x8FD3FF;
constexpr std::uint32_t kSkyHigh = 0x6FC0F5;
constexpr std::uint32_t kGround = 0x7BC96F;
constexpr std::uint32_t kGroundEdge = 0x5FAE58;
constexpr double kLeft = -kEnemyX, kTop = -kEnemyY;  // the screen's top-left corner
constexpr double kHorizon = 140;                     // 620 on the screen

std::uint32_t blend(std::uint32_t from, std::uint32_t to, double t) {
  auto channel = [&](int shift) {
    const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
    return static_cast<std::uint32_t>(a + (b - a) * t + 0.5) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

std::shared_ptr<Shape> backdrop() {
  auto field = std::make_shared<Shape>();
  field->name = "Bg";
  // The sky lightens toward the horizon in soft bands.
  constexpr int kBands = 8;
  const double skyHeight = kHorizon - kTop;
  for (int i = 0; i < kBands; ++i) {
    field->beginFill(blend(kSkyHigh, kSky, static_cast<double>(i) / (kBands - 1)));
    field->drawRect(kLeft, kTop + skyHeight * i / kBands, 640, skyHeight / kBands + 1);
  }
  field->beginFill(kGroundEdge);
  field->drawRect(kLeft, kHorizon, 640, 14);
  field->beginFill(kGround);
  field->drawRect(kLeft, kHorizon + 14, 640, -kTop + 480 - kHorizon - 14);
  field->beginFill(0xFFFFFF, 0.8);  // clouds
  for (auto [x, y, r] : {std::tuple{140.0, 260.0, 50.0}, {200.0, 250.0, 60.0}, {260.0, 270.0, 45.0},
                         {470.0, 360.0, 40.0}, {520.0, 350.0, 52.0}})
    field->drawCircle(kLeft + x, kTop + y, r);
  field->beginFill(kGroundEdge, 0.6);  // tufts of grass where the party stands
  for (int i = 0; i < 14; ++i) field->drawRoundRect(kLeft + 18 + 46 * i, kHorizon + 30 + (i % 3) * 18, 16, 5, 2.5);
  return field;
}

// The party's places on the ground: three rows of feet positions, the back row leaving the
// middle to the enemy. Slots are numbered from the middle of the front row outwards, row after
// row, so the first members hired stand closest to the enemy.
struct PartyRow {
  double y;
  std::vector<double> xs;
};
std::vector<PartyRow> partyRowsFrontFirst() {
  PartyRow front{220, {}}, middle{188, {}}, back{156, {}};
  for (int k = 0; k < 12; ++k) front.xs.push_back(-286 + 52.0 * k);
  for (int k = 0; k < 11; ++k) middle.xs.push_back(-290 + 58.0 * k);
  for (int k = 0; k < 5; ++k) {
    back.xs.push_back(-292 + 42.0 * k);
    back.xs.push_back(124 + 42.0 * k);
  }
  for (PartyRow* row : {&front, &middle, &back})
    std::stable_sort(row->xs.begin(), row->xs.end(), [](double a, double b) { return std::abs(a) < std::abs(b); });
  return {front, middle, back};
}

// The slots, back row first so the front rows are drawn over it; the enemy stands between the
// back row and the others.
void addPartyAndEnemy(Clip& game, const std::shared_ptr<Clip>& enemy) {
  std::vector<std::vector<std::shared_ptr<Clip>>> rows;
  int n = 0;
  for (const PartyRow& row : partyRowsFrontFirst()) {
    rows.emplace_back();
    for (double x : row.xs) rows.back().push_back(battle_art::holder("pos" + std::to_string(++n), x, row.y));
  }
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    for (const auto& slot : *row) game.addChild(slot);
    if (row == rows.rbegin()) game.addChild(enemy);
  }
}

std::shared_ptr<Clip> enemyHolder() {
  auto pos = battle_art::holder("posEnemy");
  pos->addChild(battle_art::holder("Body"));
  return pos;
}

std::shared_ptr<Clip> enemyHitArea() {
  auto hit = battle_art::holder("enemyHit");
  auto area = std::make_shared<Shape>();
  area->beginFill(0xFFFFFF, 0);
  area->drawRect(-kEnemyHitSize / 2, -kEnemyHitSize / 2, kEnemyHitSize, kEnemyHitSize);
  hit->addChild(area);
  return hit;
}

}  // namespace

std::shared_ptr<Clip> makeBattleScreen(bool isEnglish) {
  auto game = battle_art::holder("Game", kEnemyX, kEnemyY);
  game->addChild(backdrop());
  addPartyAndEnemy(*game, enemyHolder());
  game->addChild(enemyHitArea());
  addBattleHud(*game, isEnglish);
  game->addChild(makeCloneEffect());
  game->addChild(makeSlashEffect(false));
  game->addChild(makeSlashEffect(true));
  game->addChild(makeExplosionEffect());
  game->addChild(makeWarningBanner(isEnglish));
  // The panel's centre sits at (320, 425) on the screen, clear of the tab bar.
  game->addChild(makeTrialCastlePanel(0, -55, isEnglish));
  return game;
}

void addBattleScreens(Container& root, ClipLibrary& library, bool isEnglish) {
  library.add("Game", [isEnglish] { return makeBattleScreen(isEnglish); });
  library.add("Tab", [isEnglish] { return makeTabBar(isEnglish); });
  library.add("MC_coin3", [] { return makeFlyingCoin(); });
  addContinueArt(library, isEnglish);
  addPartTimerArt(library);
  addAngelArt(library);
  addSkillClips(library, isEnglish);
  root.addChild(library.make("Game"));
  root.addChild(library.make("Tab"));
}

}  // namespace pikorin
