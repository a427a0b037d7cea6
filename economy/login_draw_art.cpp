/*
 * Builds the pictures, labels and buttons of the login draw from vector shapes and hangs them on
 * one body frame of the dialog. addLoginDrawPieces is the entry: it calls the small builders,
 * names their clips and places them by the shared layout constants. The names are the contract
 * with the draw's logic, which finds the pieces by them, moves and hides them, and fills in the
 * button texts. Icons, labels and the machine ignore the mouse, so only the buttons take presses.
 */
#include "economy/login_draw_art.h"

#include <cmath>
#include <string>

#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

using namespace login_draw_layout;
// Must equal the frame on which the login draw opens its dialog.
constexpr int kFrame = 3;
constexpr double kPi = 3.14159265358979323846;

// A clip with a Japanese frame 1 and an English frame 2, on the run's language.
std::shared_ptr<Clip> languageLabel(const char* name, const std::string& ja, const std::string& en, double size,
                                    bool isEnglish) {
  // Both languages are built and the frame picks one, so the label can be switched later without
  // making it again.
  auto c = std::make_shared<Clip>();
  c->name = name;
  c->setTotalFrames(2);
  c->addFrameChild(style::label(ja, size, style::kText, true), 1);
  c->addFrameChild(style::label(en, size, style::kText, true), 2);
  c->gotoAndStop(isEnglish ? 2 : 1);
  c->mouseEnabled = c->mouseChildren = false;
  return c;
}

// Ten points, 36 degrees apart, alternate between the outer and the inner radius. The first lies
// at -90 degrees, which is straight up since y grows downwards.
void star(Shape& s, double cx, double cy, double outer, double inner) {
  std::vector<Point> points;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + i * kPi / 5;
    const double r = i % 2 == 0 ? outer : inner;
    points.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  s.drawPolygon(points);
}

// A ticket with notched ends: gold for the rare ticket, pink for the petit one.
std::shared_ptr<Shape> ticket(std::uint32_t face, std::uint32_t band, double w) {
  auto s = std::make_shared<Shape>();
  // The other sizes follow from the width: 96 gives a height of 57.6 and a star of radius about
  // 18.4 with inner points at about 8.1.
  const double h = w * 0.6;
  s->lineStyle(3, style::kInk);
  s->beginFill(face);
  s->drawRoundRect(-w / 2, -h / 2, w, h, 10);
  s->noLine();
  s->beginFill(band);
  // The band starts 16 in from the left end and leaves 3 at the top and bottom, so the outline
  // stays uncovered.
  s->drawRect(-w / 2 + 16, -h / 2 + 3, 8, h - 6);
  s->beginFill(0xFFFFFF, 0.95);
  star(*s, 8, 0, h * 0.32, h * 0.14);
  // The notches are discs in the panel's colour painted over the ends, not holes; on a background
  // of another colour they would show as discs.
  s->beginFill(style::kPanel);
  s->drawCircle(-w / 2, 0, 7);
  s->drawCircle(w / 2, 0, 7);
  return s;
}

std::shared_ptr<Shape> drinkCan() {
  auto s = std::make_shared<Shape>();
  s->lineStyle(3, style::kInk);
  s->beginFill(0xFF9A3C);
  s->drawRoundRect(-22, -32, 44, 66, 10);
  s->beginFill(0xC9C9D6);
  // The lid spans y -40 to -30 and the can starts at -32, so they overlap by 2 and no gap shows.
  s->drawRoundRect(-18, -40, 36, 10, 4);
  s->noLine();
  s->beginFill(0xFFF2C8);
  s->drawPolygon({{4, -20}, {-10, 4}, {-1, 4}, {-6, 24}, {10, -4}, {1, -4}});
  return s;
}

std::shared_ptr<Shape> magicCircleIcon() {
  auto s = std::make_shared<Shape>();
  s->beginFill(0x5B3FB8, 0.8);
  s->drawCircle(0, 0, 38);
  s->lineStyle(3, 0xE9DEFF);
  // Ends the fill so the next two circles are drawn as rings and do not cover the disc.
  s->endFill();
  s->drawCircle(0, 0, 34);
  s->drawCircle(0, 0, 24);
  s->beginFill(0xB89CFF, 0.9);
  // The corners lie on the inner ring of radius 24, since 24 times the sine of 60 degrees is about
  // 20.8. The second triangle is the first turned over, and together they form a six-pointed star.
  s->drawPolygon({{0, -24}, {20.8, 12}, {-20.8, 12}});
  s->drawPolygon({{0, 24}, {20.8, -12}, {-20.8, -12}});
  return s;
}

// The art is drawn around the clip's origin, so the icon grows and shrinks about its middle when
// the show scales it.
std::shared_ptr<Clip> icon(int k, std::shared_ptr<Shape> art, double x) {
  auto c = std::make_shared<Clip>();
  c->name = "Icon" + std::to_string(k);
  c->addChild(std::move(art));
  c->x = x;
  c->y = kIconRowY;
  c->mouseEnabled = c->mouseChildren = false;
  return c;
}

// The capsule machine: a glass dome full of capsules on a red body with its handle and chute.
std::shared_ptr<Clip> machine() {
  auto c = std::make_shared<Clip>();
  c->name = "Gacha";
  c->y = kMachineY;
  auto s = std::make_shared<Shape>();
  s->lineStyle(4, style::kInk);
  s->beginFill(0xE9F6FF, 0.9);
  s->drawCircle(0, -50, 78);
  s->noLine();
  const std::uint32_t capsules[] = {0xFF6F91, 0xFFC23D, 0x4CC66A, 0x5AA9FF, 0xB89CFF, 0xFF9A3C};
  const Point places[] = {{-38, -20}, {-4, -8}, {32, -18}, {-22, -52}, {16, -56}, {-2, -88}};
  // Colours and places are read by the same index and must stay equally long. Each capsule gets a
  // small highlight up and to the left of its centre.
  for (int i = 0; i < 6; ++i) {
    s->beginFill(capsules[i]);
    s->drawCircle(places[i].x, places[i].y, 17);
    s->beginFill(0xFFFFFF, 0.7);
    s->drawCircle(places[i].x - 5, places[i].y - 6, 5);
  }
  s->beginFill(0xFFFFFF, 0.6);
  s->drawRoundRect(-52, -104, 20, 40, 10);
  s->lineStyle(4, style::kInk);
  s->beginFill(0xE8434F);
  // Drawn after the dome, which reaches down to y 28, so the body starting at y 12 covers the
  // dome's lower edge.
  s->drawRoundRect(-80, 12, 160, 110, 18);
  s->beginFill(0xFFC23D);
  s->drawCircle(0, 52, 24);
  s->beginFill(0xFFFFFF);
  s->drawRoundRect(-6, 32, 12, 40, 6);
  s->beginFill(style::kInk);
  s->drawRoundRect(30, 88, 40, 24, 8);
  c->addChild(s);
  c->mouseEnabled = c->mouseChildren = false;
  return c;
}

// The text is left empty because the login draw writes it for each stage. Button 2, the one used
// for the draw itself, gets the accent look.
std::shared_ptr<Clip> drawButton(int k, double x, double y, bool isEnglish) {
  auto b = style::button(style::ButtonLook::Primary, "", "", isEnglish, 260, 92);
  if (k == 2) b = style::button(style::ButtonLook::Accent, "", "", isEnglish, 260, 92);
  b->name = "Btn" + std::to_string(k);
  b->x = x;
  b->y = y;
  return b;
}

}  // namespace

void addLoginDrawPieces(Clip& body, bool isEnglish) {
  auto title = languageLabel("Title", "<font color='#FFC23D'>★</font> 今日のログインガチャ <font color='#FFC23D'>★</font>",
                             "<font color='#FFC23D'>★</font> Today's Login Lottery <font color='#FFC23D'>★</font>", 34,
                             isEnglish);
  title->y = -372;
  body.addFrameChild(title, kFrame);
  auto note = languageLabel("Note", "1日1回、無料で1つ当たります！", "One free prize every day!", 22, isEnglish);
  note->y = -322;
  body.addFrameChild(note, kFrame);
  struct Prize {
    const char* ja;
    const char* en;
  };
  // The order follows the prize numbers 1 to 4 of the login draw, as does the list of pictures
  // below; swapping entries in one place would show the wrong prize.
  const Prize prizes[] = {{"レア\nチケット", "Rare\nticket"},
                          {"タボビタンD", "Super\nDrink"},
                          {"魔方陣", "Magic\ncircle"},
                          {"プチ\nチケット", "Petit\nticket"}};
  const std::shared_ptr<Shape> arts[] = {ticket(0xFFD23F, 0xE8434F, 96), drinkCan(), magicCircleIcon(),
                                         ticket(0xFF8FB4, 0xFFFFFF, 80)};
  for (int k = 1; k <= 4; ++k) {
    // Centres the four columns on the origin: x is -210, -70, 70 and 210.
    const double x = (k - 2.5) * kIconStepX;
    body.addFrameChild(icon(k, arts[k - 1], x), kFrame);
    auto txt = languageLabel(("Txt" + std::to_string(k)).c_str(), prizes[k - 1].ja, prizes[k - 1].en, 22, isEnglish);
    txt->x = x;
    txt->y = kIconRowY + kPrizeTextDrop;
    body.addFrameChild(txt, kFrame);
  }
  body.addFrameChild(machine(), kFrame);
  const double row1 = kButtonRowY, row2 = kButtonRowY + kButtonStepY;
  // Button 2 stands left of button 1 in the upper row at y 262; buttons 3 and 4 share the lower
  // row at y 366.
  body.addFrameChild(drawButton(2, -kButtonPairX, row1, isEnglish), kFrame);
  body.addFrameChild(drawButton(1, kButtonPairX, row1, isEnglish), kFrame);
  body.addFrameChild(drawButton(3, -kButtonPairX, row2, isEnglish), kFrame);
  body.addFrameChild(drawButton(4, kButtonPairX, row2, isEnglish), kFrame);
}

}  // namespace pikorin
