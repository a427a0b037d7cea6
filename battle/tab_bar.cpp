/*
 * Draws the tab bar in code and returns it as one tree of clips. `makeTabBar` puts down the strip,
 * then all the backgrounds, then each tab's button and label, so no tile can cover an icon or a
 * text. The looks come from `kArt` and the names from `kTabTypes`, joined by index. Those names
 * are how the battle code later finds a button to wire or a background to switch, so renaming a
 * part here breaks it there. Only the look and the starting state are set here; `Battle::initTab`
 * adds the presses.
 */
#include "battle/tab_bar.h"

#include <cmath>
#include <string>

#include "battle/battle_art.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

constexpr int kTabs = 7;
// About 91.43 wide, which puts the tab centres at 45.7, 137.1 and so on up to 594.3.
constexpr double kCell = 640.0 / kTabs;
// Both are offsets from the middle of the bar, at 60: the icon's origin lies at 46 and the label
// at 96.
constexpr double kIconY = -14, kLabelY = 36;
constexpr double kPi = 3.14159265358979323846;

// What differs from tab to tab. The texts are literals and the icon is a plain function pointer,
// so the whole table can be a constant.
struct TabArt {
  const char* label;  // the label clip's name
  const char* ja;
  const char* en;
  void (*icon)(Shape&);
};

// --- icons, about 44 points across, centred on the origin, white with an ink outline ---

void pen(Shape& s) {
  // Sets both line and fill, so an icon that has changed either calls this again to get back to
  // white with an ink outline.
  s.lineStyle(2.5, style::kInk);
  s.beginFill(0xFFFFFF);
}

// Draws with whatever line and fill are current. Around y, the head reaches from −16k to −2k and
// the body from 1k to 16k, leaving a gap of 3k as the neck.
void person(Shape& s, double x, double y, double k) {
  s.drawCircle(x, y - 9 * k, 7 * k);
  s.drawRoundRect(x - 11 * k, y + 1 * k, 22 * k, 15 * k, 8 * k);
}

void swordIcon(Shape& s) {
  pen(s);
  // A sword leaning to the right: blade, guard and grip, turned by 45 degrees.
  const double c = std::cos(kPi / 4), n = std::sin(kPi / 4);
  // Takes its points by copy and turns them about the origin. The braces build the new point from
  // the old x and y before either is overwritten. The tip (0, −25) becomes about (17.7, −17.7), up
  // and to the right.
  const auto turn = [&](std::vector<Point> p) {
    for (Point& q : p) q = {q.x * c - q.y * n, q.x * n + q.y * c};
    return p;
  };
  s.drawPolygon(turn({{-4, 6}, {-4, -18}, {0, -25}, {4, -18}, {4, 6}}));
  s.beginFill(0xFFC23D);
  s.drawPolygon(turn({{-12, 6}, {12, 6}, {12, 11}, {-12, 11}}));
  s.drawPolygon(turn({{-3, 11}, {3, 11}, {3, 22}, {-3, 22}}));
}

void meIcon(Shape& s) {
  pen(s);
  // Moved left of the centre to leave room for the arrow, which starts at x = 12.
  person(s, -4, 2, 1.15);
  s.beginFill(0x4CC66A);  // an arrow up: growing stronger
  s.drawPolygon({{12, -2}, {21, -14}, {30, -2}, {24, -2}, {24, 10}, {18, 10}, {18, -2}});
}

void friendIcon(Shape& s) {
  pen(s);
  // The smaller figure is drawn first, so that the larger one on the left stands in front of it.
  person(s, 9, 0, 0.95);
  person(s, -9, 3, 1.05);
}

void shopIcon(Shape& s) {
  s.lineStyle(3, style::kInk);
  // Without a fill the handle is an open ring. It is drawn before the bag, whose body then covers
  // the part of it below y = −6.
  s.endFill();
  s.drawCircle(0, -10, 8);  // the handle
  pen(s);
  s.drawRoundRect(-16, -6, 32, 26, 6);
  s.noLine();
  s.beginFill(0xFFC23D);
  s.drawCircle(0, 7, 6);
}

void bookIcon(Shape& s) {
  pen(s);
  s.drawPolygon({{-20, -14}, {-2, -10}, {-2, 18}, {-20, 14}});
  s.drawPolygon({{20, -14}, {2, -10}, {2, 18}, {20, 14}});
  // The spine is drawn without an outline and exactly fills the gap between the pages, from x = −2
  // to 2.
  s.noLine();
  s.beginFill(0xF0587A);
  s.drawRect(-2, -10, 4, 28);
}

void globeIcon(Shape& s) {
  pen(s);
  s.drawCircle(0, 0, 18);
  // The fill ends here, so the meridian is an outline and leaves the white disc visible inside it.
  s.endFill();
  s.lineStyle(2, 0x2A7FD4);
  std::vector<Point> meridian;
  // Points 15 degrees apart trace an ellipse 16 wide and 34 high, just inside the disc: i = 0
  // gives (0, 17) and i = 6 gives (8, 0).
  for (int i = 0; i < 24; ++i) {
    const double a = i * kPi / 12;
    meridian.push_back({std::sin(a) * 8, std::cos(a) * 17});
  }
  s.drawPolygon(std::move(meridian));
  s.drawRect(-17, -1, 34, 2);
  s.drawRect(-14, -9, 28, 1.5);
  s.drawRect(-14, 8, 28, 1.5);
}

void crownIcon(Shape& s) {
  s.lineStyle(2.5, style::kInk);
  s.beginFill(0xFFC23D);
  s.drawPolygon({{-20, 14}, {-22, -10}, {-10, 0}, {0, -16}, {10, 0}, {22, -10}, {20, 14}});
  s.beginFill(0xFFFFFF);
  // Each ball is centred 2 above its point of the crown: −18 over the middle point at −16, −12
  // over the outer ones at −10.
  for (double x : {-22.0, 0.0, 22.0}) s.drawCircle(x, x == 0 ? -18 : -12, 3.5);
  s.beginFill(0xF0587A);
  s.drawCircle(0, 5, 4);
}

// The rows must stand in the order of `kTabTypes`; moving a row in one table alone would give a
// button another tab's icon and text.
constexpr TabArt kArt[kTabs] = {
    {"TxtHome", "バトル", "Battle", swordIcon},   {"Txt2", "強化", "Power", meIcon},
    {"Txt3", "仲間", "Party", friendIcon},        {"Txt4", "ショップ", "Shop", shopIcon},
    {"TxtZukan", "図鑑", "Book", bookIcon},       {"TxtMulti", "マルチ", "Multi", globeIcon},
    {"TxtRanking", "ランキング", "Ranking", crownIcon},
};

// A tab's background: a bright raised tile when chosen (frame 1), a dim sunken one otherwise.
std::shared_ptr<Clip> background(const std::string& type, double cx) {
  auto bg = battle_art::holder("Bg" + type, cx, kTabBarHeight / 2);
  // The tile is about 85.4 by 104, which leaves 3 free on each side of the cell; its top lies at
  // −50 from the middle of the bar.
  const double w = kCell - 6, h = kTabBarHeight - 16, l = -w / 2, t = -h / 2 + 2;
  auto chosen = std::make_shared<Shape>();
  // The layers go from back to front: an ink rim, a lip 4 lower that shows under the face as an
  // edge, the face, and a pale shine along its top.
  chosen->beginFill(style::kInk, 0.8);
  chosen->drawRoundRect(l - 2, t - 2, w + 4, h + 8, 18);
  chosen->beginFill(style::kHeaderLip);
  chosen->drawRoundRect(l, t + 4, w, h, 16);
  chosen->beginFill(style::kHeader);
  chosen->drawRoundRect(l, t, w, h, 16);
  chosen->beginFill(0xFFFFFF, 0.35);
  chosen->drawRoundRect(l + 8, t + 5, w - 16, h * 0.22, 8);
  auto idle = std::make_shared<Shape>();
  idle->beginFill(style::kPanelInner);
  idle->drawRoundRect(l, t + 4, w, h - 4, 16);
  bg->addFrameChild(chosen, 1);
  bg->addFrameChild(idle, 2);
  bg->gotoAndStop(2);
  // The tile takes no pointer events, so presses are left to the tab's button.
  bg->mouseEnabled = false;
  bg->mouseChildren = false;
  return bg;
}

// A tab's button: its icon over a clear area that takes presses on the whole cell.
std::shared_ptr<Clip> tabButton(const std::string& type, double cx, void (*drawIcon)(Shape&)) {
  auto btn = battle_art::holder("Btn" + type, cx, kTabBarHeight / 2);
  auto area = std::make_shared<Shape>();
  area->beginFill(0xFFFFFF, 0);
  area->drawRect(-kCell / 2, -kTabBarHeight / 2, kCell, kTabBarHeight);
  btn->addChild(area);
  auto icon = std::make_shared<Shape>();
  icon->name = "Icon";
  drawIcon(*icon);
  icon->y = kIconY;
  btn->addChild(icon);
  return btn;
}

}  // namespace

std::shared_ptr<Clip> makeTabBar(bool isEnglish) {
  auto tab = battle_art::holder("Tab", 0, kTabBarTop);
  auto strip = std::make_shared<Shape>();
  strip->name = "Strip";
  strip->beginFill(style::kInk);
  strip->drawRect(0, 0, 640, kTabBarHeight);
  strip->beginFill(style::kPanelRim);
  strip->drawRect(0, 0, 640, 4);
  strip->beginFill(style::kPanel);
  strip->drawRect(0, 6, 640, kTabBarHeight - 6);
  tab->addChild(strip);
  for (int i = 0; i < kTabs; ++i) {
    const double cx = kCell * (i + 0.5);
    tab->addChild(background(kTabTypes[i], cx));
  }
  for (int i = 0; i < kTabs; ++i) {
    const double cx = kCell * (i + 0.5);
    tab->addChild(tabButton(kTabTypes[i], cx, kArt[i].icon));
    auto label = battle_art::languageLabel(kArt[i].label, kArt[i].ja, kArt[i].en, 17, style::kText, isEnglish);
    label->x = cx;
    label->y = kTabBarHeight / 2 + kLabelY;
    tab->addChild(label);
  }
  // Each background was left at frame 2, so one has to be switched. This changes the look alone;
  // the chosen tab is remembered in `Battle::tabType`.
  tab->child<Clip>("BgHome")->gotoAndStop(1);
  return tab;
}

}  // namespace pikorin
