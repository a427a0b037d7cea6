/*
 * Builds the castle's panel as a tree of named clips laid out around the panel's own centre,
 * leaving the title, the notes and the row texts blank. Control runs from makeTrialCastlePanel
 * through row to rowButton, once for each name in kRows. Children are added back to front, so the
 * backing goes in first and whatever follows is drawn over it. The names set here are the handles
 * for finding the parts later, so renaming a clip breaks its lookup.
 */
#include "battle/trial_castle_panel.h"

#include "battle/battle_art.h"
#include "core/ui/style/style_clips.h"

namespace pikorin {

namespace {

using style::ButtonLook;

constexpr double kWidth = 600, kHeight = 780;
// Rows of 68 at a step of 72 leave a gap of 4. The eighth is centred at -250 + 7 * 72 = 254, so
// its face ends at 288, above the rewind button centred on y 332.
constexpr double kRowWidth = 560, kRowHeight = 68, kFirstRowY = -250, kRowStep = 72;
// Same names and order as the clip fields of kTrialRows; the two lists are separate and have to be
// changed together.
constexpr const char* kRows[] = {"ItemMugen", "Item10000", "Item2500", "Item0", "Item1", "Item2", "Item3", "Item4"};

std::shared_ptr<Clip> rowButton(bool isEnglish) {
  auto b = style::button(ButtonLook::Accent, "", "", isEnglish, 140, 52);
  b->name = "BtnOK";
  b->x = kRowWidth / 2 - 84;
  auto icon = battle_art::holder("IconCoin", -44, -12);
  auto coin = std::make_shared<Shape>();
  battle_art::drawCoin(*coin, 0, 0, 9);
  icon->addChild(coin);
  // Hidden until the code that fills the row turns it on.
  icon->visible = false;
  b->addChild(icon);
  auto label = battle_art::languageLabel("SirenTxt", "挑戦する", "Challenge", 22, style::kText, isEnglish);
  label->y = 4;
  b->addChild(label);
  return b;
}

std::shared_ptr<Clip> row(const char* name, double y, bool isEnglish) {
  auto r = battle_art::holder(name, 0, y);
  auto face = std::make_shared<Shape>();
  // Drawn first and 3 lower than the face, so only a thin strip shows below it as a shadow.
  face->beginFill(style::kInk, 0.5);
  face->drawRoundRect(-kRowWidth / 2, -kRowHeight / 2 + 3, kRowWidth, kRowHeight, 14);
  face->beginFill(style::kFieldFace);
  face->drawRoundRect(-kRowWidth / 2, -kRowHeight / 2, kRowWidth, kRowHeight, 14);
  face->beginFill(0xE7E4F5);
  face->drawCircle(-kRowWidth / 2 + 40, 0, 28);  // the well the art stands in
  r->addChild(face);
  auto chara = battle_art::holder("Chara", -kRowWidth / 2 + 40, 0);
  // The scale sits on the holder, so art put in later is shrunk to 40% without a scale of its own.
  chara->scaleX = chara->scaleY = 0.4;
  r->addChild(chara);
  auto txt = std::make_shared<TextField>();
  txt->name = "_txt";
  txt->mouseEnabled = false;
  txt->setDefaultStyle(style::textStyle(14, style::kTextDark));
  txt->setAutoSize(AutoSize::Left);
  // 560 - 78 - 160 = 322, so lines run from x -202 to 120 at most.
  txt->setWrapWidth(kRowWidth - 78 - 160);  // clear of the button
  txt->x = -kRowWidth / 2 + 78;
  txt->y = -kRowHeight / 2 + 2;
  r->addChild(txt);
  r->addChild(rowButton(isEnglish));
  return r;
}

}  // namespace

std::shared_ptr<Clip> makeTrialCastlePanel(double x, double y, bool isEnglish) {
  auto p = battle_art::holder("Siren", x, y);
  auto box = style::panel(kWidth, kHeight);
  box->name = "Base";
  p->addChild(box);
  auto header = style::header(440, "", "", isEnglish);
  header->name = "Header";
  header->y = -kHeight / 2 + 10;
  p->addChild(header);
  auto title = battle_art::hudText("title_txt", 30, style::kTextDark, AutoSize::Center, 0, header->y);
  title->glow.reset();  // dark letters on the bright ribbon need no rim
  p->addChild(title);
  auto info = std::make_shared<TextField>();
  info->name = "info_txt";
  info->mouseEnabled = false;
  info->setDefaultStyle(style::textStyle(14, style::kTextSoft));
  info->setAutoSize(AutoSize::Left);
  info->setWrapWidth(kWidth - 48);
  info->x = -kWidth / 2 + 24;
  info->y = -kHeight / 2 + 52;
  p->addChild(info);
  double rowY = kFirstRowY;
  for (const char* name : kRows) {
    p->addChild(row(name, rowY, isEnglish));
    rowY += kRowStep;
  }
  auto rewind = style::button(ButtonLook::Secondary, "<font size='22'>今日の最初のステージに戻る</font>",
                              "<font size='22'>Back to today's first stage</font>", isEnglish, 420, 56);
  rewind->name = "BtnRewind";
  rewind->y = kHeight / 2 - 58;
  p->addChild(rewind);
  style::addCloseButton(*p, kWidth / 2, -kHeight / 2);
  return p;
}

}  // namespace pikorin
