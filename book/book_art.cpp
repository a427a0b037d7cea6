#include "book/book_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "core/ui/style/style_clips.h"

namespace pikorin::book_art {

namespace {

using style::ButtonLook;

constexpr double kPi = 3.14159265358979323846;
constexpr double kScreenTop = -kPanelY, kCoveredH = 840;  // the screen above the tab bar
// The cards' places and their scale on the page.
constexpr double kSlotScale = 0.62;
constexpr double kSlotXs[] = {-205, 0, 205};
constexpr double kSlotYs[] = {-160, 110};
constexpr double kBarY = 300;
constexpr double kArrowPad = 140;

// The rim of a card and of its rarity badge, by rarity 1 to 5: soft indigo, green, blue, purple, gold.
constexpr std::uint32_t kRarityRim[] = {0x8E95E0, 0x4CC66A, 0x3FA9F5, 0xB06CFF, 0xFFB020};
constexpr std::uint32_t kCardFace = 0xFFFDF6;
constexpr std::uint32_t kDiplomaFace = 0xFFF6DC;
constexpr std::uint32_t kDiplomaGold = 0xC8962A;

using style::place;

// An auto-size markup field whose text stays centred on x; y is its top.
std::shared_ptr<TextField> centredText(const std::string& name, double x, double y, double size,
                                       std::uint32_t colour = style::kText, double boxW = 200) {
  auto txt = std::make_shared<TextField>();
  txt->name = name;
  txt->mouseEnabled = false;
  txt->setDefaultStyle(style::textStyle(size, colour, false));
  txt->setBoxSize(boxW, size * 1.4);
  txt->x = x - boxW / 2;
  txt->y = y;
  txt->setAutoSize(AutoSize::Center);
  return txt;
}

std::shared_ptr<Shape> roundBox(double w, double h, double corner, std::uint32_t colour, double alpha = 1) {
  auto s = std::make_shared<Shape>();
  s->beginFill(colour, alpha);
  s->drawRoundRect(-w / 2, -h / 2, w, h, corner);
  return s;
}

// The points of a five-pointed star around (cx, cy).
std::vector<Point> starPoints(double cx, double cy, double outer) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 ? outer * 0.45 : outer;
    const double a = -kPi / 2 + i * kPi / 5;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// The card of one rarity: a rim in the rarity's colour around a light face the black art reads on,
// with a band under the art and corner studs that grow with the rarity.
DisplayPtr cardFace(int rarity) {
  const std::uint32_t rim = kRarityRim[rarity - 1];
  auto holder = std::make_shared<Container>();
  auto shadow = roundBox(kCardW, kCardH, 24, style::kInk, 0.45);
  shadow->y = 6;
  holder->addChild(shadow);
  holder->addChild(roundBox(kCardW, kCardH, 24, rim));
  holder->addChild(roundBox(kCardW - 16, kCardH - 16, 18, kCardFace));
  auto band = std::make_shared<Shape>();
  band->beginFill(rim, 0.25);
  band->drawRoundRect(-kCardW / 2 + 14, 130, kCardW - 28, 50, 12);
  holder->addChild(band);
  auto studs = std::make_shared<Shape>();
  studs->beginFill(rim);
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) studs->drawPolygon(starPoints(sx * (kCardW / 2 - 20), sy * (kCardH / 2 - 20), 5 + rarity * 1.6));
  holder->addChild(studs);
  return holder;
}

std::shared_ptr<Clip> cardBackground() {
  auto bg = std::make_shared<Clip>();
  bg->name = "Bg";
  for (int r = 1; r <= 5; ++r) bg->addFrameChild(cardFace(r), r);
  bg->gotoAndStop(1);
  return bg;
}

// The rarity badge: frame n shows n stars on the rarity's colour; its `Body` names it by language.
std::shared_ptr<Clip> rarityBadge() {
  auto badge = std::make_shared<Clip>();
  badge->name = "Rare";
  for (int r = 1; r <= 5; ++r) {
    auto face = std::make_shared<Container>();
    face->addChild(roundBox(112, 52, 26, style::kInk));
    face->addChild(roundBox(104, 44, 22, kRarityRim[r - 1]));
    auto stars = std::make_shared<Shape>();
    stars->beginFill(0xFFFFFF);
    for (int i = 0; i < r; ++i) stars->drawPolygon(starPoints((i - (r - 1) / 2.0) * 18, 8, 8));
    face->addChild(stars);
    badge->addFrameChild(face, r);
  }
  auto body = std::make_shared<Clip>();
  body->name = "Body";
  body->addFrameChild(centredText("_txt", 0, -22, 14, style::kInk), 1);
  body->addFrameChild(centredText("_txt", 0, -22, 14, style::kInk), 2);
  body->gotoAndStop(1);
  for (int f : {1, 2}) {
    body->gotoAndStop(f);
    body->child<TextField>("_txt")->setHtmlText(f == 1 ? "<b>レア</b>" : "<b>RARE</b>");
  }
  badge->addChild(body);
  badge->gotoAndStop(1);
  return badge;
}

// The mark on the avatar button: an empty ring (not the avatar), a gold disc with a tick (the avatar).
std::shared_ptr<Clip> avatarMark() {
  auto mark = std::make_shared<Clip>();
  mark->name = "Body";
  auto ring = std::make_shared<Shape>();
  ring->lineStyle(4, 0xFFFFFF);
  ring->drawCircle(0, 0, 12);
  mark->addFrameChild(ring, 1);
  auto chosen = std::make_shared<Shape>();
  chosen->beginFill(style::kHeader);
  chosen->lineStyle(3, 0xFFFFFF);
  chosen->drawCircle(0, 0, 13);
  chosen->noLine();
  chosen->beginFill(0xFFFFFF);
  chosen->drawPolygon({{-7, -1}, {-3, 4}, {7, -7}, {9, -5}, {-3, 8}, {-9, 1}});
  mark->addFrameChild(chosen, 2);
  mark->x = -62;
  mark->gotoAndStop(1);
  return mark;
}

std::shared_ptr<Clip> slot(int index, bool isEnglish) {
  auto s = std::make_shared<Clip>();
  s->name = "Chara" + std::to_string(index + 1);
  // The slot's content size, which the zoom scales by; never drawn nor hit.
  auto size = std::make_shared<Shape>();
  size->beginFill(0, 0);
  size->drawRect(-kSlotW / 2, -kSlotH / 2, kSlotW, kSlotH);
  size->visible = false;
  s->addChild(size);
  s->addChild(cardBackground());
  s->addChild(place(rarityBadge(), "Rare", -72, -158));
  auto name = centredText("name_txt", 0, -223.35, 30, style::kText, 273);
  s->addChild(name);
  s->addChild(centredText("count_txt", -126.6 + 100, 121.35, 20, style::kTextDark));
  auto skill = centredText("skill_txt", 0, 124.2, 17, style::kTextDark, 300);
  skill->setWrapWidth(300);
  skill->visible = false;
  s->addChild(skill);
  auto question = centredText("Question", 0, -40, 60, style::kTextSoft);
  question->setHtmlText("<b>?</b>");
  question->visible = false;
  s->addChild(question);
  auto copy = place(style::button(ButtonLook::Primary, "コピー", "Copy", isEnglish, 180, 54), "BtnCopy", -100, 268);
  copy->visible = false;
  s->addChild(copy);
  auto avatar = place(style::button(ButtonLook::Accent, "  アバター", "  Avatar", isEnglish, 180, 54), "BtnAvatar", 100, 268);
  avatar->addChild(avatarMark());
  avatar->visible = false;
  s->addChild(avatar);
  s->x = kSlotXs[index % 3];
  s->y = kSlotYs[index / 3];
  s->scaleX = s->scaleY = kSlotScale;
  return s;
}

// A round arrow key; dir -1 points left, 1 right.
std::shared_ptr<Clip> arrow(const std::string& name, double dir, double x) {
  auto a = std::make_shared<Clip>();
  // A wide clear pad around the key: a held arrow nudges itself 40 px with every turn, and the
  // finger holding it must stay on it.
  a->addChild(roundBox(kArrowPad, kArrowPad, kArrowPad / 2, 0, 0));
  auto lip = roundBox(76, 76, 38, style::buttonColours(ButtonLook::Secondary).lip);
  lip->y = style::kButtonLip;
  a->addChild(lip);
  a->addChild(roundBox(76, 76, 38, style::buttonColours(ButtonLook::Secondary).face));
  auto head = std::make_shared<Shape>();
  head->beginFill(0xFFFFFF);
  head->drawPolygon({{dir * 16, 0}, {-dir * 10, -18}, {-dir * 10, 18}});
  a->addChild(head);
  return place(a, name, x, kBarY);
}

std::shared_ptr<Container> pageBar() {
  auto bar = std::make_shared<Container>();
  constexpr double w = 360, h = 16;
  auto base = std::make_shared<Shape>();
  base->name = "Base";
  base->beginFill(style::kInk);
  base->drawRoundRect(-w / 2 - 4, -h / 2 - 4, w + 8, h + 8, 12);
  base->beginFill(style::kPanel);
  base->drawRect(-w / 2, -h / 2, w, h);
  bar->addChild(base);
  // As wide as the bar from its left end: the book scales it to one page's width.
  auto nob = std::make_shared<Shape>();
  nob->name = "Nob";
  nob->beginFill(style::kHeader);
  nob->drawRect(0, -h / 2, w, h);
  nob->x = -w / 2;
  bar->addChild(nob);
  return place(bar, "Bar", 0, kBarY);
}

// The certificate of the complete book: a diploma with a gold border and a red seal.
std::shared_ptr<Clip> certificate() {
  auto c = std::make_shared<Clip>();
  constexpr double w = 560, h = 566;
  c->addChild(roundBox(w, h, 16, kDiplomaGold));
  c->addChild(roundBox(w - 14, h - 14, 10, kDiplomaFace));
  auto lines = std::make_shared<Shape>();
  lines->lineStyle(3, kDiplomaGold);
  lines->drawRoundRect(-w / 2 + 20, -h / 2 + 20, w - 40, h - 40, 8);
  lines->lineStyle(1.5, kDiplomaGold);
  lines->drawRoundRect(-w / 2 + 28, -h / 2 + 28, w - 56, h - 56, 6);
  c->addChild(lines);
  auto seal = std::make_shared<Shape>();
  seal->beginFill(0xD23A3A);
  seal->drawPolygon(starPoints(190, 190, 44));
  seal->beginFill(0xF05A5A);
  seal->drawCircle(190, 190, 26);
  c->addChild(seal);
  c->addChild(centredText("title_txt", 0, -230, 30, style::kTextDark, 480));
  c->addChild(centredText("name_txt", 0, -155, 34, style::kTextDark, 480));
  c->addChild(centredText("body_txt", 0, -80, 22, style::kTextDark, 480));
  c->addChild(centredText("date_txt", -40, 175, 24, style::kTextDark, 300));
  auto gray = roundBox(w, h, 16, 0x7A7A86, 0.72);
  gray->name = "Gray";
  c->addChild(gray);
  return place(c, "Syouzyou", 0, -22);
}

// The second plaque; the book keeps it hidden.
std::shared_ptr<Clip> plaque() {
  auto p = std::make_shared<Clip>();
  p->addChild(roundBox(480, 160, 16, kDiplomaGold));
  p->addChild(roundBox(466, 146, 10, kDiplomaFace));
  auto gray = roundBox(480, 160, 16, 0x7A7A86, 0.72);
  gray->name = "Gray";
  p->addChild(gray);
  p->visible = false;
  return place(p, "ALL_AA", 0, 200);
}

}  // namespace

std::shared_ptr<Clip> zukanPanel(bool isEnglish) {
  auto m = std::make_shared<Clip>();
  m->name = "ZukanPanel";
  m->x = kPanelX;
  m->y = kPanelY;
  m->visible = false;
  auto ground = std::make_shared<Shape>();
  ground->beginFill(style::kPanelInner);
  ground->drawRect(-kPanelX, kScreenTop, 640, kCoveredH);
  ground->beginFill(style::kPanel);
  ground->drawRect(-kPanelX, kScreenTop, 640, 170);
  m->addChild(ground);
  m->addChild(place(style::header(440, "", "", isEnglish), "Header", 0, -440));
  m->addChild(centredText("title_txt", 0, -461, 28, style::kTextDark, 400));
  auto faceRing = std::make_shared<Shape>();
  faceRing->beginFill(kCardFace);
  faceRing->lineStyle(4, style::kPanelRim);
  faceRing->drawCircle(-250, -370, 52);
  m->addChild(faceRing);
  m->addChild(place(std::make_shared<Container>(), "pos_face", -250, -370));
  m->addChild(centredText("page_txt", 0, -398, 28, style::kText, 300));
  m->addChild(centredText("per2_txt", 0, -360, 24, style::kText, 300));
  m->addChild(centredText("per_txt", 0, -328, 20, style::kTextSoft, 400));
  m->addChild(place(style::button(ButtonLook::Accent, "シェア", "Share", isEnglish, 124, 56), "BtnShare", 250, -370));
  for (int i = 0; i < 6; ++i) m->addChild(slot(i, isEnglish));
  m->addChild(arrow("BtnL", -1, -262));
  m->addChild(arrow("BtnR", 1, 262));
  m->addChild(pageBar());
  m->addChild(certificate());
  m->addChild(plaque());
  auto zoom = std::make_shared<Clip>();
  zoom->name = "ZoomPanel";
  zoom->addChild(style::backdrop(-kPanelX, kScreenTop));
  m->addChild(zoom);
  return m;
}

}  // namespace pikorin::book_art
