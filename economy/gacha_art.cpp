/*
 * Builds the draws' art in code: the card, the large button, the extra panel buttons and the
 * nine-slot lineup. addGachaClips registers factories with the library, while addGachaPanelButtons
 * reworks a dialog that already exists. Child names are the link to the code that uses these
 * parts, which finds them by name and fills in their texts. For those texts centredText stores a
 * centre point in the field's vars, and setGachaText later reads it to place what it writes.
 */
#include "economy/gacha_art.h"

#include <cmath>
#include <string>

#include "core/ui/display/shape.h"
#include "core/ui/display/text_field.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

constexpr double kCardW = 176, kCardH = 228;
constexpr double kPanelW = 600;

// The card grounds by rarity: plain, silver-blue, gold, rainbow-pink, and two spare looks for the
// weapon rarities above.
struct CardColours {
  // The rim stays visible as a 6-unit edge round the face; the band covers the face's top 50
  // units, behind the name and the stars.
  std::uint32_t rim, face, band;
};
// Row f becomes frame f + 1 of Bg, so a seventh row also needs the loop and the frame total in
// card() raised.
constexpr CardColours kCardColours[] = {
    {0xBFC4E8, 0x4A5199, 0x6B73C2}, {0x9FE3FF, 0x245E9E, 0x3E8BD1}, {0xFFE27A, 0x9A6A10, 0xD39B22},
    {0xFFB3D9, 0x8E2A7A, 0xC94FA8}, {0xC8FFB0, 0x2E7A3A, 0x4FB35E}, {0xFFFFFF, 0x3A3A3A, 0x6A6A6A},
};

std::shared_ptr<Shape> cardGround(const CardColours& c) {
  auto s = std::make_shared<Shape>();
  s->beginFill(style::kInk, 0.9);
  s->drawRoundRect(-kCardW / 2 - 4, -kCardH / 2 - 4, kCardW + 8, kCardH + 8, 20);
  s->beginFill(c.rim);
  s->drawRoundRect(-kCardW / 2, -kCardH / 2, kCardW, kCardH, 16);
  s->beginFill(c.face);
  s->drawRoundRect(-kCardW / 2 + 6, -kCardH / 2 + 6, kCardW - 12, kCardH - 12, 12);
  s->beginFill(c.band, 0.8);
  s->drawRoundRect(-kCardW / 2 + 6, -kCardH / 2 + 6, kCardW - 12, 50, 12);
  // A light well behind the character, so ink art reads on every ground.
  s->beginFill(0xFFFDF6, 0.92);
  // Reaches from y -56 to 50, just under the band's end at -58 and clear of count_txt at 84.
  s->drawRoundRect(-kCardW / 2 + 14, -kCardH / 2 + 58, kCardW - 28, 106, 10);
  return s;
}

// getGachaResult shifts count_txt by writing the key centreY as a plain literal, so renaming that
// key here means changing it there too.
constexpr const char* kCentreX = "centreX";
constexpr const char* kCentreY = "centreY";

// x and y name the centre, not the corner. y is only stored: the field's vertical place comes with
// the first setGachaText.
std::shared_ptr<TextField> centredText(const std::string& name, double size, double x, double y, bool bold = true) {
  auto t = style::label("", size, style::kText, bold);
  t->name = name;
  t->x = x - t->width() / 2;
  t->vars.set(kCentreX, x);
  t->vars.set(kCentreY, y);
  return t;
}

std::shared_ptr<TextField> cardText(const char* name, double size, double y) { return centredText(name, size, 0, y); }

// The mark at the card's corner: "NEW" on frame 1, "EVO" on frame 2.
std::shared_ptr<Clip> cardMark() {
  auto mark = std::make_shared<Clip>();
  mark->name = "New";
  mark->setTotalFrames(2);
  const std::uint32_t colours[] = {0xF0587A, 0xFF8800};
  const char* words[] = {"NEW", "EVO"};
  for (int f = 0; f < 2; ++f) {
    auto s = std::make_shared<Shape>();
    s->beginFill(style::kInk);
    s->drawRoundRect(-34, -15, 68, 30, 15);
    s->beginFill(colours[f]);
    s->drawRoundRect(-32, -13, 64, 26, 13);
    mark->addFrameChild(s, f + 1);
    mark->addFrameChild(style::label(words[f], 18, style::kText, true), f + 1);
  }
  mark->gotoAndStop(1);
  mark->x = -kCardW / 2 + 30;
  mark->y = -kCardH / 2 + 12;
  mark->visible = false;
  return mark;
}

// The order of the children matters: the ground is child 0, and getGachaResult puts the character
// at index 1, over the ground and under the texts and mark.
std::shared_ptr<Clip> card() {
  auto clip = std::make_shared<Clip>();
  auto bg = std::make_shared<Clip>();
  bg->name = "Bg";
  bg->setTotalFrames(6);
  for (int f = 0; f < 6; ++f) bg->addFrameChild(cardGround(kCardColours[f]), f + 1);
  bg->gotoAndStop(1);
  clip->addChild(bg);
  clip->addChild(cardText("name_txt", 17, -kCardH / 2 + 20));
  clip->addChild(cardText("star_txt", 16, -kCardH / 2 + 44));
  clip->addChild(cardText("count_txt", 16, kCardH / 2 - 30));
  clip->addChild(cardMark());
  clip->mouseEnabled = clip->mouseChildren = false;
  return clip;
}

std::shared_ptr<Clip> largeButton() {
  auto b = style::button(style::ButtonLook::Primary, "", "", false, 360, 100);
  if (auto txt = b->child<TextField>("_txt")) txt->setDefaultStyle(style::textStyle(44, style::kText, true));
  return b;
}

std::shared_ptr<Clip> panelButton(const char* name, style::ButtonLook look, double x, double y, double w, double h,
                                  double textSize) {
  auto b = style::button(look, "", "", false, w, h);
  b->name = name;
  b->x = x;
  b->y = y;
  if (auto txt = b->child<TextField>("_txt")) txt->setDefaultStyle(style::textStyle(textSize, style::kText, true));
  return b;
}

void place(const DisplayPtr& obj, double x, double y) {
  if (!obj) return;
  obj->x = x;
  obj->y = y;
}

}  // namespace

void setGachaText(const std::shared_ptr<TextField>& txt, const std::string& html) {
  if (!txt) return;
  const double givenX = txt->vars.get(kCentreX).toNumber();
  // The centre must be worked out before the text changes the width. With no stored centre, an
  // unscaled field at x 10 that is 80 wide has centre 50; a new text 120 wide moves x to -10, and
  // the next call finds 50 again.
  const double centreX = std::isnan(givenX) ? txt->x + txt->width() * txt->scaleX / 2 : givenX;
  txt->setAutoSize(AutoSize::Center);
  txt->setHtmlText(html);
  const double centreY = txt->vars.get(kCentreY).toNumber();
  txt->x = centreX - txt->width() * txt->scaleX / 2;
  txt->y = (std::isnan(centreY) ? 0 : centreY) - txt->height() * txt->scaleY / 2;
}

void addGachaClips(ClipLibrary& library) {
  library.add("MC_card", [] { return card(); });
  library.add("MC_BtnOKLarge", [] { return largeButton(); });
}

void addGachaPanelButtons(Clip& dialog, bool /*isEnglish*/) {
  // The added buttons are put on this frame of the body alone.
  constexpr int kGachaFrame = 2;
  auto body = dialog.child<Clip>("Body");
  if (!body) return;
  if (auto base = body->getChildByName("Base")) base->setHeight(kGachaPanelHeight + 2 * style::kShadowDrop);
  place(dialog.getChildByName("BtnClose"), kPanelW / 2 - 18, -kGachaPanelHeight / 2 + 18);
  place(body->getChildByName("BtnCancel"), -150, kGachaPaidRowY);
  place(body->getChildByName("BtnOK"), 150, kGachaPaidRowY);
  using style::ButtonLook;
  body->addFrameChild(panelButton("Btn12", ButtonLook::Primary, -175, kGachaBatchRowY, 230, 76, 22), kGachaFrame);
  body->addFrameChild(panelButton("BtnShinka", ButtonLook::Secondary, 0, kGachaBatchRowY, 104, 76, 18), kGachaFrame);
  auto mugen = panelButton("BtnMugen", ButtonLook::Accent, 175, kGachaBatchRowY, 230, 76, 20);
  mugen->visible = false;
  body->addFrameChild(mugen, kGachaFrame);
  // The ticket buttons show only while their tickets last. The dialog's own second OK is too wide
  // for the row: the panel's one of the same name takes its place.
  if (auto dialogOk2 = body->getChildByName("BtnOK2")) {
    // Without its name the dialog's button can no longer be found as BtnOK2, so lookups reach the
    // one added below.
    dialogOk2->name = "";
    dialogOk2->visible = false;
  }
  const double ticketX[] = {-195, 0, 195};
  const char* tickets[] = {"BtnPuchi", "BtnOK2", "BtnOK3"};
  // Steps of 195 and a width of 186 leave 9 between neighbours.
  for (int k = 0; k < 3; ++k) {
    auto b = panelButton(tickets[k], ButtonLook::Accent, ticketX[k], kGachaTicketRowY, 186, 90, 14);
    b->visible = false;
    body->addFrameChild(b, kGachaFrame);
  }
}

std::shared_ptr<Clip> makeCharaLineupBody() {
  auto inner = std::make_shared<Clip>();
  inner->name = "Body";
  inner->addChild(centredText("title_txt", 30, 0, -kGachaPanelHeight / 2 + 48));
  constexpr double kColumns[] = {-190, 0, 190};
  constexpr double kRows[] = {-300, -160, -20};
  for (int slot = 1; slot <= 9; ++slot) {
    // Slots fill row by row: slot 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, so (190, -160).
    const double x = kColumns[(slot - 1) % 3], y = kRows[(slot - 1) / 3];
    auto well = std::make_shared<Shape>();
    well->beginFill(0xFFFDF6, 0.9);
    // The well ends at y + 16 and the slot's text is centred at y + 46, before the next row's well
    // begins at y + 78.
    well->drawRoundRect(x - 88, y - 62, 176, 78, 12);
    inner->addChild(well);
    auto pos = std::make_shared<Clip>();
    pos->name = "pos" + std::to_string(slot);
    // The marker shrinks the half-size art into its well.
    pos->x = x;
    pos->y = y - 24;
    pos->scaleX = pos->scaleY = 0.72;
    inner->addChild(pos);
    inner->addChild(centredText("Txt" + std::to_string(slot), 15, x, y + 46));
  }
  auto detail = centredText("Detail", 17, 0, 125, false);
  // Leaves 25 on either side of the 600-wide panel.
  detail->setWrapWidth(kPanelW - 50);
  inner->addChild(detail);
  inner->mouseEnabled = inner->mouseChildren = false;
  return inner;
}

}  // namespace pikorin
