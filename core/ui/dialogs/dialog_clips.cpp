#include "core/ui/dialogs/dialog_clips.h"

#include <cmath>

#include "core/ui/style/style_clips.h"
#include "core/ui/text_entry.h"

namespace pikorin {

namespace {

using style::ButtonLook;

// Box sizes and places of the body frames. Buttons sit on the box's bottom rim, 25 above its
// edge (where the one-button dialog's own layout puts its OK).
struct BoxLayout {
  double w, h, centreY;
  double bottomRow() const { return centreY + h / 2 - 25; }
};
constexpr BoxLayout kStandard1{560, 360, 0};
constexpr BoxLayout kStandard2{560, 400, 0};
constexpr BoxLayout kGacha{600, 720, 0};
constexpr BoxLayout kLoginDraw{600, 860, 0};
constexpr BoxLayout kInput4{560, 480, 40};
constexpr BoxLayout kInput5{580, 640, 60};
constexpr BoxLayout kInput6{600, 860, 40};
constexpr BoxLayout kStageInput{560, 460, 0};
constexpr double kPairX = 135;  // the two buttons of a row, either side of the middle
constexpr double kInputWidth = 460;
constexpr double kInputHeight = 58;

std::shared_ptr<Clip> base(const BoxLayout& box) {
  auto b = style::panel(box.w, box.h);
  b->name = "Base";
  b->y = box.centreY;
  return b;
}

std::shared_ptr<Clip> button(const char* name, ButtonLook look, const std::string& ja, const std::string& en,
                             bool isEnglish, double x, double y, double w = style::kButtonWidth) {
  auto b = style::button(look, ja, en, isEnglish, w);
  b->name = name;
  b->x = x;
  b->y = y;
  return b;
}

constexpr double kMessageMargin = 30;  // between the box's rim and its message, either side
// No message shows taller than the screen: a longer one (a news text of any length from the
// server) shows its beginning.
constexpr double kMaxMessageHeight = 860;

// The message of a box: messages from the server or with a file name run longer than any box, so
// they wrap inside it.
std::shared_ptr<TextField> message(const BoxLayout& box) {
  auto txt = style::label("", style::kTextBody);
  txt->mouseEnabled = false;
  txt->setWrapWidth(box.w - 2 * kMessageMargin);
  txt->setMaxTextHeight(kMaxMessageHeight);
  return txt;
}

// The editable field of an input frame; its face and caret follow it (GameRoot places them).
void addInput(Clip& body, int frame, double y, const char* name = "input_txt") {
  auto face = style::inputFace(kInputWidth, kInputHeight);
  face->x = -kInputWidth / 2;
  face->y = y;
  body.addFrameChild(face, frame);
  auto field = std::make_shared<TextField>();
  field->name = name;
  field->editable = true;
  field->selectable = true;
  field->multiline = false;
  field->setDefaultStyle(style::textStyle(style::kTextInput, style::kTextDark));
  field->setBoxSize(kInputWidth - 24, kInputHeight - 8);
  field->x = -kInputWidth / 2 + 12;
  field->y = y + 6;
  field->vars.set(TextEntry::kMaxCharsKey, 24);
  body.addFrameChild(field, frame);
  auto caret = std::make_shared<Shape>();
  caret->name = "Caret";
  caret->beginFill(style::kCaret);
  caret->drawRoundRect(0, 0, 4, style::kTextInput + 4, 2);
  caret->visible = false;
  body.addFrameChild(caret, frame);
}

// A dialog clip: the dim, the body and the close button at the top right of the first frame's box.
std::shared_ptr<Clip> dialogShell(const std::shared_ptr<Clip>& body, const BoxLayout& first) {
  auto d = std::make_shared<Clip>();
  d->addChild(style::backdrop(-320, -480));
  body->name = "Body";
  d->addChild(body);
  style::addCloseButton(*d, first.w / 2, first.centreY - first.h / 2);
  return d;
}

std::shared_ptr<Clip> dialog1(bool isEnglish) {
  auto body = std::make_shared<Clip>();
  body->addFrameChild(base(kStandard1), 1);
  body->addFrameChild(message(kStandard1), 1);
  body->addFrameChild(button("BtnOK", ButtonLook::Primary, "OK", "OK", isEnglish, 0, kStandard1.bottomRow()), 1);
  return dialogShell(body, kStandard1);
}

// One body frame of the two-button dialog: its box, message and the OK / cancel pair.
void twoButtonFrame(Clip& body, int frame, const BoxLayout& box, bool isEnglish) {
  body.addFrameChild(base(box), frame);
  body.addFrameChild(message(box), frame);
  const double y = box.bottomRow();
  body.addFrameChild(button("BtnCancel", ButtonLook::Secondary, "キャンセル", "Cancel", isEnglish, -kPairX, y), frame);
  body.addFrameChild(button("BtnOK", ButtonLook::Primary, "OK", "OK", isEnglish, kPairX, y), frame);
}

// Frame 7: a stage count typed in (stage_txt) under the label art Txt and the gem balance gem_txt.
void stageInputFrame(Clip& body, bool isEnglish) {
  constexpr int kFrame = 7;
  twoButtonFrame(body, kFrame, kStageInput, isEnglish);
  auto title = std::make_shared<Clip>();
  title->name = "Txt";
  title->setTotalFrames(2);
  title->addFrameChild(style::label("何ステージ先に挑戦しますか？", 26, style::kTextTitle), 1);
  title->addFrameChild(style::label("How many stages ahead?", 26, style::kTextTitle), 2);
  title->gotoAndStop(isEnglish ? 2 : 1);
  title->y = kStageInput.centreY - kStageInput.h / 2 + 60;
  title->mouseEnabled = title->mouseChildren = false;
  body.addFrameChild(title, kFrame);
  auto gem = style::label("", style::kTextBody);
  gem->name = "gem_txt";
  gem->mouseEnabled = false;
  gem->y = title->y + 50;
  body.addFrameChild(gem, kFrame);
  addInput(body, kFrame, kStageInput.centreY + 10, "stage_txt");
}

std::shared_ptr<Clip> dialog2(bool isEnglish) {
  auto body = std::make_shared<Clip>();
  body->setTotalFrames(7);
  twoButtonFrame(*body, 1, kStandard2, isEnglish);
  twoButtonFrame(*body, 2, kGacha, isEnglish);
  body->addFrameChild(button("BtnOK2", ButtonLook::Accent, "", "", isEnglish, 0, kGacha.bottomRow() - 100, 320), 2);
  twoButtonFrame(*body, 4, kInput4, isEnglish);
  addInput(*body, 4, 70);
  twoButtonFrame(*body, 5, kInput5, isEnglish);
  addInput(*body, 5, 220);
  twoButtonFrame(*body, 6, kInput6, isEnglish);
  addInput(*body, 6, 300);
  stageInputFrame(*body, isEnglish);
  // Frame 3 is the login draw's tall box; the economy puts the draw's pieces on it.
  body->addFrameChild(base(kLoginDraw), 3);
  body->gotoAndStop(1);
  return dialogShell(body, kStandard2);
}

std::shared_ptr<Clip> dialog3(bool isEnglish) {
  constexpr BoxLayout box{560, 580, 30};
  auto body = std::make_shared<Clip>();
  body->addFrameChild(base(box), 1);
  body->addFrameChild(message(box), 1);
  const double w = 400, step = 88, last = box.bottomRow();
  body->addFrameChild(button("Btn1", ButtonLook::Primary, "", "", isEnglish, 0, last - 2 * step, w), 1);
  body->addFrameChild(button("Btn2", ButtonLook::Accent, "", "", isEnglish, 0, last - step, w), 1);
  body->addFrameChild(button("Btn3", ButtonLook::Secondary, "", "", isEnglish, 0, last, w), 1);
  return dialogShell(body, box);
}

std::shared_ptr<Clip> loader() {
  constexpr double cx = 320, cy = 470, w = 300, h = 250;
  auto l = std::make_shared<Clip>();
  auto dim = style::backdrop(0, 0);
  l->addChild(dim);
  auto card = style::panel(w, h);
  card->name = "Card";
  card->x = cx;
  card->y = cy;
  l->addChild(card);
  // Eight dots fading round a ring; the overlay turns it a dot further every tenth of a second.
  auto spinner = std::make_shared<Clip>();
  spinner->name = "Spinner";
  spinner->x = cx;
  spinner->y = cy - 30;
  auto dots = std::make_shared<Shape>();
  for (int i = 0; i < 8; ++i) {
    const double a = i * 3.14159265358979323846 / 4;
    dots->beginFill(i == 0 ? style::kHeader : style::kPanelRim, 1.0 - i * 0.1);
    dots->drawCircle(std::sin(a) * 38, -std::cos(a) * 38, 10 - i * 0.6);
  }
  spinner->addChild(dots);
  l->addChild(spinner);
  auto txt = style::label("", style::kTextSmall, style::kText);
  txt->x += cx;
  txt->y = cy + 70 - txt->height() / 2;
  l->addChild(txt);
  style::addCloseButton(*l, cx + w / 2, cy - h / 2, 16);
  return l;
}

}  // namespace

void addDialogClips(ClipLibrary& library, bool isEnglish) {
  library.add("MC_Dialog1", [isEnglish] { return dialog1(isEnglish); });
  library.add("MC_Dialog2", [isEnglish] { return dialog2(isEnglish); });
  library.add("MC_Dialog3", [isEnglish] { return dialog3(isEnglish); });
  library.add("MC_Loader", [] { return loader(); });
}

}  // namespace pikorin
