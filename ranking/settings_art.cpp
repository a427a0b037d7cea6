#include "ranking/settings_art.h"

#include <string>

#include "battle/battle_art.h"
#include "core/ui/style/style_clips.h"

namespace pikorin::settings_art {

namespace {

using style::ButtonLook;

// The panel's own coordinates: the screen's centre is the origin, the panel stands above the row
// of app icons the opening moves to y 777.
constexpr double kCentreY = 480;
constexpr double kBoxW = 604, kBoxH = 724, kBoxMidY = 400;

double local(double screenY) { return screenY - kCentreY; }
double localX(double screenX) { return screenX - 320; }

template <class Piece>
std::shared_ptr<Piece> place(std::shared_ptr<Piece> piece, const std::string& name, double x, double y) {
  return style::place(std::move(piece), name, localX(x), local(y));  // (x, y) on the screen
}

// A language label named `Txt`, starting on frame 1.
std::shared_ptr<Clip> txt(const std::string& ja, const std::string& en, double size) {
  return battle_art::languageLabel("Txt", ja, en, size, style::kText, false);
}

// The state pill of a switch: "ON" in the default colour, "OFF" in the muted one.
std::shared_ptr<Clip> statePill(bool on) {
  auto pill = style::button(on ? ButtonLook::Primary : ButtonLook::Secondary, on ? "ON" : "OFF", on ? "ON" : "OFF",
                            false, 92, 44);
  pill->mouseEnabled = false;
  pill->mouseChildren = false;
  return pill;
}

// A switch row: its label on the left, the state pill on the right; frame 1 on, frame 2 off.
std::shared_ptr<Clip> switchRow(const std::string& ja, const std::string& en) {
  constexpr double kW = 286, kH = 66;
  auto row = std::make_shared<Clip>();
  auto face = std::make_shared<Shape>();
  face->beginFill(style::kInk, 0.55);
  face->drawRoundRect(-kW / 2, -kH / 2 + 3, kW, kH, 18);
  face->beginFill(style::kPanelInner);
  face->drawRoundRect(-kW / 2, -kH / 2, kW, kH, 18);
  // The timeline is drawn under the clip's own children: the face goes on it, under the pills.
  row->addFrameChild(face, 1, 2);
  auto label = txt(ja, en, style::kTextSmall + 2);
  label->x = -46;
  row->addChild(label);
  for (int frame : {1, 2}) {
    auto pill = statePill(frame == 1);
    pill->x = kW / 2 - 56;
    row->addFrameChild(pill, frame);
  }
  row->gotoAndStop(1);
  return row;
}

// A labelled pill button, its label in both languages on frames 1 and 2.
std::shared_ptr<Clip> labelled(ButtonLook look, const std::string& ja, const std::string& en, double w, double h = 58) {
  auto b = style::button(look, ja, en, false, w, h);
  b->gotoAndStop(1);
  return b;
}

constexpr const char* kCentreXKey = "centreX";
constexpr const char* kCentreYKey = "centreY";

// A text field of the panel that keeps its centre at (x, y) of the screen.
std::shared_ptr<TextField> text(const std::string& name, double size, std::uint32_t colour, double x, double y) {
  auto t = style::label("", size, colour, true);
  t->name = name;
  t->vars.set(kCentreXKey, localX(x));
  t->vars.set(kCentreYKey, local(y));
  writeCentred(*t, "");
  return t;
}

}  // namespace

std::shared_ptr<Clip> settingPanel() {
  auto s = std::make_shared<Clip>();
  s->name = "MC_Setting";
  s->addChild(style::backdrop(-320, -kCentreY));
  auto box = style::panel(kBoxW, kBoxH);
  box->y = local(kBoxMidY);
  s->addChild(box);

  s->addChild(place(battle_art::languageLabel("Title", "設定", "Settings", style::kTextTitle + 6, style::kHeader, false),
                    "Title", 320, 82));
  s->addChild(text("userID_txt", style::kTextSmall + 2, style::kTextSoft, 320, 126));
  auto info = text("info_txt", style::kTextSmall, style::kText, 320, 176);
  info->multiline = true;
  info->wordWrap = true;
  info->setWrapWidth(kBoxW - 60);
  s->addChild(info);

  struct Switch {
    const char* name;
    const char* ja;
    const char* en;
    double x, y;
  };
  constexpr Switch kSwitches[] = {
      {"BtnBGM", "BGM", "Music", 170, 254},           {"BtnSE", "効果音", "Sound", 170, 330},
      {"BtnNotice", "通知", "Notice", 170, 406},      {"BtnPowerSafe", "ダメージ\n非表示", "Hide\nDMG text", 470, 254},
      {"BtnPowerSafe2", "キャラ\n小さく", "Tiny\nchara", 470, 330}, {"BtnContinue", "コンティ\nニュー", "Continue\nscreen", 470, 406},
  };
  for (const Switch& sw : kSwitches) s->addChild(place(switchRow(sw.ja, sw.en), sw.name, sw.x, sw.y));

  auto lang = labelled(ButtonLook::Accent, "", "", 420);
  lang->addChild(txt("言語: 日本語 → English", "Language: English → 日本語", style::kTextButton - 4));
  s->addChild(place(lang, "BtnLang", 320, 486));

  s->addChild(place(labelled(ButtonLook::Primary, "招待コード", "Invite code", 286), "BtnInvitation", 170, 562));
  s->addChild(place(labelled(ButtonLook::Primary, "機種変更", "Model change", 286), "BtnKisyuHen", 470, 562));
  s->addChild(place(labelled(ButtonLook::Secondary, "データ復旧", "Restore data", 286), "BtnRepairAll", 170, 632));
  s->addChild(place(labelled(ButtonLook::Secondary, "データ補填", "Compensation", 286), "BtnHoten", 470, 632));

  constexpr double kLinkW = 138;
  s->addChild(place(labelled(ButtonLook::Accent, "シェア", "Share", kLinkW, 52), "BtnShare", 92, 706));
  s->addChild(place(labelled(ButtonLook::Accent, "評価", "Rate", kLinkW, 52), "BtnRate", 244, 706));
  s->addChild(place(labelled(ButtonLook::Accent, "ヘルプ", "Help", kLinkW, 52), "BtnHelp", 396, 706));
  s->addChild(place(labelled(ButtonLook::Accent, "お問合せ", "Mail", kLinkW, 52), "BtnMail", 548, 706));
  s->addChild(place(style::closeButton(), "BtnClose", 596, 60));
  return s;
}

void writeCentred(TextField& field, const std::string& html) {
  field.setHtmlText(html);
  field.x = field.vars.get(kCentreXKey).toNumber() - field.width() / 2;
  field.y = field.vars.get(kCentreYKey).toNumber() - field.height() / 2;
}

}  // namespace pikorin::settings_art
