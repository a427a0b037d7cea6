/*
 * Builds the three screens as trees of clips, shapes and text fields and hands each back with no
 * handlers attached to its buttons. Children are added from back to front, since later ones draw
 * over earlier ones. The names given here are the keys by which the ranking code finds the pieces,
 * so renaming one means changing its lookups too. Code that adjusts button captions steps through
 * both language frames and then returns to the frame for isEnglish. Nothing is kept between calls.
 */
#include "ranking/ranking_art.h"

#include <cmath>
#include <string>

#include "battle/battle_art.h"
#include "core/ui/style/style_clips.h"
#include "core/ui/text_entry.h"

namespace pikorin::ranking_art {

namespace {

using style::ButtonLook;

constexpr double kScreenW = 640;
constexpr double kCoveredH = 840;  // the screen above the tab bar
// The web page view is placed by a separate kPageTop in ranking_pages.cpp, also 154; change both
// together or the page no longer lines up with its well.
constexpr double kPageTop = 154;
constexpr double kPageHeight = 653;

std::shared_ptr<Shape> ground(std::uint32_t colour) {
  auto s = std::make_shared<Shape>();
  s->name = "Ground";
  s->beginFill(colour);
  s->drawRect(0, 0, kScreenW, kCoveredH);
  return s;
}

using style::place;

// A gem: a cut stone in cyan with its facets.
void drawGem(Shape& s, double r) {
  // The dark stone reaches about 3 units past the cyan one drawn over it, which leaves an outline:
  // for r = 30 the top edges are at -33 and -30.
  s.beginFill(style::kInk, 0.85);
  s.drawPolygon({{-r - 3, -r * 0.35}, {-r * 0.5, -r - 3}, {r * 0.5, -r - 3}, {r + 3, -r * 0.35}, {0, r + 4}});
  s.beginFill(0x3FD3F0);
  s.drawPolygon({{-r, -r * 0.35}, {-r * 0.5, -r}, {r * 0.5, -r}, {r, -r * 0.35}, {0, r}});
  s.beginFill(0xA8F1FF);
  s.drawPolygon({{-r * 0.5, -r}, {r * 0.5, -r}, {r * 0.25, -r * 0.35}, {-r * 0.25, -r * 0.35}});
  s.beginFill(0x1E9BC4);
  s.drawPolygon({{r * 0.25, -r * 0.35}, {r, -r * 0.35}, {0, r}});
}

// Frame 1 a gem, frame 2 a coin.
std::shared_ptr<Clip> betIcon(double r) {
  auto icon = std::make_shared<Clip>();
  auto gem = std::make_shared<Shape>();
  drawGem(*gem, r);
  // The frame numbers follow the hub's choice of kind: it stops the icon at 1 for a gem bet and at
  // 2 otherwise.
  icon->addFrameChild(gem, 1);
  auto coin = std::make_shared<Shape>();
  battle_art::drawCoin(*coin, 0, 0, r);
  icon->addFrameChild(coin, 2);
  icon->mouseEnabled = false;
  return icon;
}

// A wide button whose caption differs by language, with room for an icon on its left.
std::shared_ptr<Clip> wideButton(ButtonLook look, const std::string& ja, const std::string& en, bool isEnglish,
                                 double h, double captionY) {
  auto b = style::button(look, ja, en, isEnglish, 480, h);
  // Both frames are visited so that either language's caption gets moved. A caption 40 high with
  // captionY -22 gets y = -20 - 22 = -42, so its middle lies 22 above the button's.
  for (int frame : {1, 2}) {
    b->gotoAndStop(frame);
    for (const DisplayPtr& c : b->children())
      if (c->name == "_txt") c->y = -c->height() / 2 + captionY;
  }
  b->gotoAndStop(isEnglish ? 2 : 1);
  return b;
}

// The field starts empty; the hub fills `state_txt` through setHtmlText. With width 540 the column
// begins at x = (640 - 540) / 2 = 50.
std::shared_ptr<TextField> markupText(const std::string& name, double width, double y) {
  auto txt = std::make_shared<TextField>();
  txt->name = name;
  txt->mouseEnabled = false;
  txt->selectable = false;
  txt->setDefaultStyle(style::textStyle(style::kTextBody, style::kText, true));
  txt->setAlign(TextAlign::Center);
  txt->setWrapWidth(width);
  txt->setBoxSize(width, 300);
  txt->x = (kScreenW - width) / 2;
  txt->y = y;
  return txt;
}

// Eight dots round a ring, fading from the lead one; the clip turns while a page loads.
std::shared_ptr<Clip> loadingRing() {
  auto ring = std::make_shared<Clip>();
  auto s = std::make_shared<Shape>();
  constexpr int kDots = 8;
  for (int i = 0; i < kDots; ++i) {
    // Sine for x and minus cosine for y start the ring at the top and go clockwise: dot 0 is at
    // (0, -34), dot 2 at (34, 0).
    const double a = 2 * 3.14159265358979323846 * i / kDots;
    // Opacity falls from 1 for dot 0 to 0.25 + 0.75 / 8, about 0.34, for dot 7, while the radius
    // shrinks from 9 to 4.8.
    s->beginFill(0xFFFFFF, 0.25 + 0.75 * (kDots - i) / kDots);
    s->drawCircle(std::sin(a) * 34, -std::cos(a) * 34, 9 - i * 0.6);
  }
  ring->addChild(s);
  ring->mouseEnabled = false;
  return ring;
}

}  // namespace

std::shared_ptr<Clip> casino(bool isEnglish) {
  auto c = std::make_shared<Clip>();
  c->name = "Casino";
  c->visible = false;
  c->addChild(ground(style::kPanelInner));
  auto box = style::panel(600, 700);
  box->x = kScreenW / 2;
  box->y = 430;
  c->addChild(box);
  c->addChild(place(style::header(520, "ランキング", "Ranking", isEnglish), "Title", kScreenW / 2, 110));
  c->addChild(place(wideButton(ButtonLook::Primary, "ランキングを見る", "See the ranking", isEnglish, 96, 0),
                    "BtnRankingShow", kScreenW / 2, 230));

  // The caption is raised by 22 to leave the lower part of the button for the `Txt` line at y =
  // 26.
  auto yosou = wideButton(ButtonLook::Accent, "今日の順位を予想！", "Guess today's rank!", isEnglish, 130, -22);
  auto kind = std::make_shared<Clip>();
  kind->name = "Txt";
  kind->mouseEnabled = false;
  // `Txt` spends its frames on the kind of stake, so the language is settled once, when the label
  // is made.
  const auto kindLabel = [&](const char* ja, const char* en) {
    return style::label(isEnglish ? en : ja, style::kTextSmall + 2, style::kText, true);
  };
  kind->addFrameChild(kindLabel("タボー石を賭ける", "Stake gems"), 1);
  kind->addFrameChild(kindLabel("コインで予想（無料）", "Free coin bet"), 2);
  kind->x = 20;
  kind->y = 26;
  yosou->addChild(kind);
  yosou->addChild(place(betIcon(30), "Icon", -180, 0));
  c->addChild(place(yosou, "BtnRankingYosou", kScreenW / 2, 400));

  auto result = wideButton(ButtonLook::Primary, "予想の結果を見る", "See your bet's result", isEnglish, 110, 0);
  for (int frame : {1, 2}) {
    result->gotoAndStop(frame);
    for (const DisplayPtr& ch : result->children())
      if (ch->name == "_txt") ch->x += 30;
  }
  result->gotoAndStop(isEnglish ? 2 : 1);
  result->addChild(place(betIcon(28), "Icon", -180, 0));
  // Same spot as `BtnRankingYosou`: the hub shows at most one of the two, and hides both while
  // `state_txt`, which starts at 320, describes a pending bet.
  c->addChild(place(result, "BtnYosouResult", kScreenW / 2, 400));

  c->addChild(markupText("state_txt", 540, 320));
  c->addChild(markupText("log_txt", 540, 640));
  return c;
}

std::shared_ptr<Clip> rankingPages(bool isEnglish) {
  auto r = std::make_shared<Clip>();
  r->name = "Ranking";
  r->visible = false;
  r->addChild(ground(style::kPanel));
  auto well = std::make_shared<Shape>();
  well->beginFill(style::kPanelRim);
  // The rim runs from 150 to 811 and the page area painted over it from 154 to 807, so 4 units of
  // rim stay visible above and below.
  well->drawRect(0, kPageTop - 4, kScreenW, kPageHeight + 8);
  well->beginFill(0x037B00);
  well->drawRect(0, kPageTop, kScreenW, kPageHeight);
  r->addChild(well);

  auto title = battle_art::hudText("title_txt", style::kTextTitle, style::kHeader, AutoSize::Center, kScreenW / 2, 40);
  r->addChild(title);
  r->addChild(place(style::button(ButtonLook::Secondary, "もどる", "Back", isEnglish, 120, 56), "BtnReturn", 80, 40));
  r->addChild(place(style::button(ButtonLook::Accent, "名前", "Name", isEnglish, 120, 56), "BtnNameSetting", 560, 40));

  struct Tab {
    const char* name;
    const char* ja;
    const char* en;
  };
  // These names must match kRankingTabs in ranking_pages.cpp, which attaches the handlers and dims
  // the tabs that are not selected.
  constexpr Tab kTabs[] = {{"BtnEvent", "イベント", "Event"}, {"BtnYou", "自分", "You"},
                           {"BtnDaily", "日間", "Daily"},     {"BtnWeekly", "週間", "Weekly"},
                           {"BtnTotal", "総合", "Total"},     {"BtnDendou", "殿堂", "Fame"}};
  constexpr double kTabW = 100;
  for (int i = 0; i < 6; ++i) {
    auto tab = style::button(ButtonLook::Primary, kTabs[i].ja, kTabs[i].en, isEnglish, kTabW, 52);
    for (int frame : {1, 2}) {
      tab->gotoAndStop(frame);
      for (const DisplayPtr& c : tab->children())
        if (auto t = std::dynamic_pointer_cast<TextField>(c); t && t->name == "_txt") {
          // Centring uses the scaled size: a caption measured at 80 wide shows at 60, so its x is
          // -30.
          t->scaleX = t->scaleY = 0.75;
          t->x = -t->width() * 0.75 / 2;
          t->y = -t->height() * 0.75 / 2;
        }
    }
    tab->gotoAndStop(isEnglish ? 2 : 1);
    // Subtracting 2.5 centres the six tabs: their middles run from 57.5 to 582.5 in steps of 105,
    // which keeps the row between 7.5 and 632.5.
    r->addChild(place(tab, kTabs[i].name, kScreenW / 2 + (i - 2.5) * (kTabW + 5), 112));
  }
  // The ring is drawn round its own origin, so changing the clip's rotation spins it in place, at
  // y = 480.5.
  r->addChild(place(loadingRing(), "Loading", kScreenW / 2, kPageTop + kPageHeight / 2));
  return r;
}

std::shared_ptr<Clip> nameSetting(bool isEnglish) {
  auto n = std::make_shared<Clip>();
  n->name = "NameSetting";
  n->visible = false;
  n->addChild(style::backdrop(0, 0));
  auto box = style::panel(580, 440);
  box->x = kScreenW / 2;
  box->y = 440;
  n->addChild(box);
  n->addChild(place(battle_art::languageLabel("Title", "ニックネームを決めてね", "Choose your nickname", style::kTextTitle,
                                              style::kHeader, isEnglish),
                    "Title", kScreenW / 2, 300));

  constexpr double kFieldW = 460, kFieldH = 110;
  auto face = style::inputFace(kFieldW, kFieldH);
  face->x = (kScreenW - kFieldW) / 2;
  face->y = 350;
  n->addChild(face);  // named "InputFace": it comes and goes with the field
  auto field = std::make_shared<TextField>();
  field->name = "input_txt";
  field->editable = true;
  field->selectable = true;
  field->multiline = true;
  field->setDefaultStyle(style::textStyle(style::kTextInput, style::kTextDark));
  // The field sits 12 in from the sides of its face and wraps at its own box width, 436.
  field->setBoxSize(kFieldW - 24, kFieldH - 8);
  field->setWrapWidth(kFieldW - 24);
  field->x = face->x + 12;
  field->y = face->y + 6;
  field->vars.set(TextEntry::kMaxCharsKey, 20);
  n->addChild(field);

  // `Comp` lies over the input face, which spans 350 to 460, and is not hidden here; showing one
  // or the other is left to the code that runs the screen.
  n->addChild(place(battle_art::languageLabel("Comp", "登録しました！\nランキングで会おうね", "Your name is set!\nSee you in the ranking",
                                              style::kTextTitle, style::kText, isEnglish),
                    "Comp", kScreenW / 2, 400));
  n->addChild(place(style::button(ButtonLook::Primary, "決定", "OK", isEnglish, 200), "BtnOK", 440, 560));
  n->addChild(place(style::button(ButtonLook::Secondary, "あとで", "あとで", isEnglish, 200), "BtnCancel", 200, 560));
  n->addChild(place(style::closeButton(), "BtnClose", 590, 240));
  return n;
}

}  // namespace pikorin::ranking_art
