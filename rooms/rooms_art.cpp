/*
 * Builds the display trees of the rooms' screens from the shared style parts, with fixed positions
 * on a 640 wide screen. The builders attach no callbacks and keep no state: each call returns a
 * new hidden clip, and the rooms find its parts by name to fill, show and wire them. The names are
 * therefore the contract with the rooms' code, and a renamed child breaks its lookups. Children
 * are added back to front, so the order of the addChild calls decides what covers what.
 */
#include "rooms/rooms_art.h"

#include <string>

#include "core/ui/style/style_clips.h"
#include "core/ui/text_entry.h"

namespace pikorin::rooms_art {

namespace {

using style::ButtonLook;

constexpr double kScreenW = 640;
constexpr double kCoveredH = 840;  // the screen above the tab bar

using style::place;

// A markup field of the panel, w wide, its lines centred.
std::shared_ptr<TextField> panelText(const std::string& name, double w, double h, double y, double size) {
  // The field ignores the pointer, so it cannot take a press meant for something under it.
  auto txt = std::make_shared<TextField>();
  txt->name = name;
  txt->mouseEnabled = false;
  txt->setDefaultStyle(style::textStyle(size, style::kText, true));
  txt->setAlign(TextAlign::Center);
  txt->setWrapWidth(w);
  txt->setBoxSize(w, h);
  // x is the left edge: a width of 520 gives (640 - 520) / 2 = 60, which leaves 60 on the right
  // too.
  txt->x = (kScreenW - w) / 2;
  txt->y = y;
  return txt;
}

// A small square key of the chat window with one caption on every frame.
std::shared_ptr<Clip> chatKey(const std::string& name, const std::string& caption, double x, double y,
                              ButtonLook look = ButtonLook::Secondary, double w = 64) {
  // The caption is passed for both languages, so the false for English changes nothing. A caption
  // that depends on the language is chosen by the caller, as for BtnOK.
  return place(style::button(look, caption, caption, false, w, 46), name, x, y);
}

}  // namespace

std::shared_ptr<Clip> multiPanel(bool isEnglish) {
  auto m = std::make_shared<Clip>();
  m->name = "Multi";
  m->visible = false;
  auto ground = std::make_shared<Shape>();
  ground->beginFill(style::kPanelInner);
  ground->drawRect(0, 0, kScreenW, kCoveredH);
  m->addChild(ground);
  // The box is placed by its middle: 740 high around 440, it runs from 70 to 810 and stays inside
  // the ground's 840.
  m->addChild(place(style::panel(600, 740), "Box", kScreenW / 2, 440));
  // The header carries no caption of its own; title_txt lies over it and gets its text when the
  // panel is first shown.
  m->addChild(place(style::header(520, "", "", isEnglish), "Header", kScreenW / 2, 110));
  auto title = panelText("title_txt", 500, 50, 88, style::kTextTitle);
  // Replaces the style panelText has just set, as the title needs the dark text colour.
  title->setDefaultStyle(style::textStyle(style::kTextTitle, style::kTextDark, true));
  m->addChild(title);
  auto info = panelText("info_txt", 520, 170, 170, style::kTextSmall + 2);
  info->setDefaultStyle(style::textStyle(style::kTextSmall + 2, style::kTextSoft, false));
  m->addChild(info);
  m->addChild(panelText("header_txt", 520, 50, 350, style::kTextTitle));
  m->addChild(panelText("roomName_txt", 540, 130, 400, style::kTextBody));

  struct Button {
    const char* name;
    ButtonLook look;
    const char* ja;
    const char* en;
    double y;
  };
  // BtnRemove and BtnLeave share one place, and 80 high around 620 they cover 580 to 660, which
  // cuts into BtnEnter (520 to 600) and BtnCall (620 to 700). So just one of the two may show at a
  // time, and the entry buttons must be hidden while it does.
  const Button buttons[] = {
      {"BtnEnter", ButtonLook::Primary, "部屋をさがす", "Find a room", 560},
      {"BtnCall", ButtonLook::Accent, "部屋をつくる", "Make a room", 660},
      {"BtnCall2", ButtonLook::Secondary, "鍵つきの部屋をつくる", "Make a locked room", 760},
      {"BtnRemove", ButtonLook::Danger, "部屋を閉じる", "Close the room", 620},
      {"BtnLeave", ButtonLook::Danger, "部屋を出る", "Leave the room", 620},
  };
  for (const Button& b : buttons) {
    auto btn = style::button(b.look, b.ja, b.en, isEnglish, 400, 80);
    m->addChild(place(btn, b.name, kScreenW / 2, b.y));
  }
  return m;
}

std::shared_ptr<Clip> chatWindow(bool isEnglish) {
  constexpr double kW = 600, kH = 330;
  constexpr double kLogX = 20, kLogY = 54, kLogW = 480, kLogH = 196;
  auto c = std::make_shared<Clip>();
  c->name = "Chat";
  c->visible = false;
  c->x = 20;
  c->y = 20;
  auto face = std::make_shared<Shape>();
  face->name = "Face";
  // Painted back to front: a shadow moved by 4 and 6, the rim at full size, the face inset by 4 so
  // that a 4 wide rim stays visible, and the ground of the log with a small margin around its
  // text.
  face->beginFill(style::kInk, 0.55);
  face->drawRoundRect(4, 6, kW, kH, 22);
  face->beginFill(style::kPanelRim, 0.92);
  face->drawRoundRect(0, 0, kW, kH, 22);
  face->beginFill(style::kPanel);
  face->drawRoundRect(4, 4, kW - 8, kH - 8, 18);
  face->beginFill(style::kFieldFace);
  face->drawRoundRect(kLogX - 6, kLogY - 4, kLogW + 12, kLogH + 8, 10);
  c->addChild(face);

  auto log = std::make_shared<TextField>();
  log->name = "log_txt";
  log->mouseEnabled = false;
  log->setDefaultStyle(style::textStyle(20, style::kTextDark));
  log->setWrapWidth(kLogW);
  log->setBoxSize(kLogW, kLogH);
  // The text may fill the box less the gutter at its top and bottom, so the last line is not cut.
  log->setMaxTextHeight(kLogH - 2 * TextField::kGutter);
  log->x = kLogX;
  log->y = kLogY;
  c->addChild(log);

  constexpr double kInputY = 266, kInputW = 440, kInputH = 48;
  auto inputFace = style::inputFace(kInputW, kInputH);
  inputFace->name = "InputFace";
  inputFace->x = kLogX;
  inputFace->y = kInputY;
  c->addChild(inputFace);
  auto input = std::make_shared<TextField>();
  input->name = "input_txt";
  input->editable = true;
  input->selectable = true;
  input->multiline = false;
  input->setDefaultStyle(style::textStyle(22, style::kTextDark));
  // 16 narrower than its face and moved in by 8, the text keeps the same margin left and right.
  input->setBoxSize(kInputW - 16, kInputH - 8);
  input->setMaxTextHeight(kInputH - 8);
  input->x = kLogX + 8;
  input->y = kInputY + 6;
  // The limit travels as a variable on the field itself, under the key that the text entry
  // defines.
  input->vars.set(TextEntry::kMaxCharsKey, kChatInputChars);
  c->addChild(input);
  // The key is placed by its middle, so 266 + 48 / 2 = 290 lines it up with the input.
  c->addChild(chatKey("BtnOK", isEnglish ? "Send" : "送信", 530, kInputY + kInputH / 2, ButtonLook::Primary, 110));

  // The scale button: a caption by language and the sign of what a press does.
  const auto colours = style::buttonColours(ButtonLook::Accent);
  auto scale = style::button(ButtonLook::Accent, "チャット", "Chat", isEnglish, 150, 40);
  // The sign has two frames of its own, so it can change while the button stays on the frame of
  // its language.
  auto sign = std::make_shared<Clip>();
  sign->name = "Txt";
  sign->mouseEnabled = false;
  sign->addFrameChild(style::label("▼", 18, colours.label, true), 1);
  sign->addFrameChild(style::label("▲", 18, colours.label, true), 2);
  sign->x = 58;
  scale->addChild(sign);
  c->addChild(place(scale, "BtnScale", 100, 26));

  // The handle: the one part besides the scale button that a minimised window keeps.
  auto drag = std::make_shared<Clip>();
  auto grip = std::make_shared<Shape>();
  grip->beginFill(style::kPanelRim);
  grip->drawRoundRect(-40, -16, 80, 32, 14);
  grip->beginFill(style::kPanel);
  // Three bars, 3 high, start at -9, -1 and 7, which centres them on the grip.
  for (int i = 0; i < 3; ++i) grip->drawRect(-22, -9 + i * 8, 44, 3);
  drag->addChild(grip);
  c->addChild(place(drag, "BtnScaleDrag", 230, 26));

  // The four keys are 46 high and 52 apart, which leaves gaps of 6. Together they span 51 to 253,
  // about the height of the log beside them.
  c->addChild(chatKey("BtnTop", "TOP", 552, 74));
  c->addChild(chatKey("BtnUp", "▲", 552, 126));
  c->addChild(chatKey("BtnDown", "▼", 552, 178));
  c->addChild(chatKey("BtnBottom", "END", 552, 230));
  return c;
}

std::shared_ptr<Clip> lockIcon() {
  auto lock = std::make_shared<Clip>();
  lock->name = "Lock";
  auto s = std::make_shared<Shape>();
  s->lineStyle(6, style::kInk);
  s->beginFill(0xFFD23F);
  s->drawRoundRect(-16, -4, 32, 26, 5);
  // The outline is meant for the body alone; without this the keyhole and shackle would be
  // outlined as well.
  s->noLine();
  s->beginFill(style::kInk);
  s->drawCircle(0, 7, 4);
  s->drawRect(-1.5, 8, 3, 8);
  // The shackle: two posts and a bar over them.
  s->drawRect(-12, -18, 5, 16);
  s->drawRect(7, -18, 5, 16);
  s->drawRoundRect(-12, -22, 24, 6, 3);
  lock->addChild(s);
  // A press on the lock must reach the row's button under it.
  lock->mouseEnabled = false;
  lock->visible = false;
  return lock;
}

}  // namespace pikorin::rooms_art
