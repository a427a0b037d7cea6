#include "core/ui/style/quest_list_clip.h"

#include "core/ui/style/style_clips.h"

namespace pikorin::style {

namespace {

constexpr double kRowWidth = 600;   // the rows stop short of the list's bar at x 624 on the screen
constexpr double kLeft = -kRowWidth / 2;
constexpr double kFaceDrop = 6;     // the shadow below a row's face
constexpr double kTextLeft = -168;  // where the row texts start, right of the character well
constexpr double kCharaX = -228;
constexpr double kCharaScale = 0.34;  // text art of about 255 x 300 fits the 110-point well
constexpr int kFrameCount = 14;
constexpr double kShortHeaderHeight = 76;  // a header with neither coin nor gem line

struct RowColours {
  std::uint32_t rim, face, well;
};

// The face of a row or header: a shadow, the rim, the face and the lighter well the texts sit on.
std::shared_ptr<Shape> rowFace(double h, const RowColours& c) {
  auto s = std::make_shared<Shape>();
  s->name = "Face";
  const double faceH = h - kFaceDrop;
  s->beginFill(kInk, 0.5);
  s->drawRoundRect(kLeft, kFaceDrop, kRowWidth, faceH, 22);
  s->beginFill(c.rim);
  s->drawRoundRect(kLeft, 0, kRowWidth, faceH, 22);
  s->beginFill(c.face);
  s->drawRoundRect(kLeft + 4, 4, kRowWidth - 8, faceH - 8, 18);
  s->beginFill(c.well);
  s->drawRoundRect(kTextLeft - 6, 10, 232, faceH - 20, 12);
  // The round well behind the character art.
  s->beginFill(kFieldFace);
  s->drawCircle(kCharaX, faceH / 2, 50);
  s->beginFill(0xE7E4F5);
  s->drawCircle(kCharaX, faceH / 2 + 4, 44);
  s->beginFill(kFieldFace);
  s->drawCircle(kCharaX, faceH / 2, 43);
  return s;
}

// "Bg", the row's light: frame 1 plain, frame 2 the shop's glow behind the texts.
std::shared_ptr<Clip> rowBg() {
  auto bg = std::make_shared<Clip>();
  bg->name = "Bg";
  auto glow = std::make_shared<Shape>();
  glow->beginFill(0x5E3D8C);
  glow->drawRoundRect(kTextLeft - 6, 6, 302, kQuestRowHeight - kFaceDrop - 12, 12);
  bg->addFrameChild(glow, 2);
  bg->mouseEnabled = bg->mouseChildren = false;
  return bg;
}

std::shared_ptr<TextField> leftText(const char* name, const std::string& html, double size, std::uint32_t colour,
                                    double x, double y, bool bold = false) {
  auto txt = std::make_shared<TextField>();
  txt->name = name;
  txt->mouseEnabled = false;
  txt->setDefaultStyle(textStyle(size, colour, bold));
  txt->setAutoSize(AutoSize::Left);
  txt->setHtmlText(html);
  txt->x = x;
  txt->y = y;
  return txt;
}

// A clip whose frame 1 says ja and frame 2 en, starting on the run's language.
std::shared_ptr<Clip> byLanguage(const char* name, const std::shared_ptr<DisplayObject>& ja,
                                 const std::shared_ptr<DisplayObject>& en, bool isEnglish) {
  auto clip = std::make_shared<Clip>();
  clip->name = name;
  clip->addFrameChild(ja, 1);
  clip->addFrameChild(en, 2);
  clip->gotoAndStop(isEnglish ? 2 : 1);
  return clip;
}

// A pill face w x h centred on the origin, in the colours of a look.
std::shared_ptr<Shape> pill(const ButtonColours& c, double w, double h) {
  auto s = std::make_shared<Shape>();
  s->name = "Face";
  const double l = -w / 2, t = -h / 2, r = h / 2 < 22 ? h / 2 : 22;
  s->beginFill(kInk, 0.85);
  s->drawRoundRect(l - 3, t - 3, w + 6, h + 5 + 6, r + 3);
  s->beginFill(c.lip);
  s->drawRoundRect(l, t + 5, w, h, r);
  s->beginFill(c.face);
  s->drawRoundRect(l, t, w, h, r);
  s->beginFill(c.shine, 0.55);
  s->drawRoundRect(l + 10, t + 5, w - 20, h * 0.3, h * 0.15);
  return s;
}

std::shared_ptr<TextField> pillLabel(const std::string& html, double size, const ButtonColours& c) {
  auto txt = label(html, size, c.label, true);
  txt->glow = Glow{c.lip, 1, 3, 3, 3333, 1};
  return txt;
}

// A pill with its own label "_txt", for the buttons inside a shop row's button clip.
std::shared_ptr<Clip> innerPill(const char* name, const ButtonColours& c, double w, double h) {
  auto clip = std::make_shared<Clip>();
  clip->name = name;
  clip->addChild(pill(c, w, h));
  auto txt = pillLabel("", 18, c);
  txt->name = "_txt";
  clip->addChild(txt);
  return clip;
}

// Frame 4, the shop's: the gem button "BtnOK" below the coin button "BtnOK2", and the sold-out
// mark "SoldOut" over both.
void addShopButtons(Clip& btn) {
  auto gem = innerPill("BtnOK", {0x3FC7E0, 0x1C7FA8, 0xB5F1FF, 0xFFFFFF}, 160, 42);
  gem->y = 26;
  btn.addFrameChild(gem, 4);
  auto coin = innerPill("BtnOK2", buttonColours(ButtonLook::Accent), 160, 42);
  coin->y = -26;
  btn.addFrameChild(coin, 4);
  auto sold = std::make_shared<Clip>();
  sold->name = "SoldOut";
  auto stamp = std::make_shared<Shape>();
  stamp->beginFill(0xD3304A);
  stamp->drawRoundRect(-78, -26, 156, 52, 10);
  stamp->beginFill(0xFFFFFF);
  stamp->drawRoundRect(-72, -20, 144, 40, 8);
  stamp->beginFill(0xD3304A);
  stamp->drawRoundRect(-68, -16, 136, 32, 6);
  sold->addChild(stamp);
  sold->addChild(label("SOLD OUT", 22, 0xFFFFFF, true));
  sold->rotation = -8;
  sold->mouseEnabled = sold->mouseChildren = false;
  btn.addFrameChild(sold, 4);
}

// The row button: one face and label per state frame.
std::shared_ptr<Clip> rowButton(bool isEnglish) {
  struct State {
    int frame;
    ButtonColours colours;
    const char* ja;
    const char* en;
  };
  const State states[] = {
      {1, buttonColours(ButtonLook::Primary), "ゲット", "Get"},
      {2, {0x9A9AAE, 0x6A6A80, 0xC4C4D4, 0xFFFFFF}, "ムリ", "Locked"},
      {3, buttonColours(ButtonLook::Accent), "レベルUP", "Level up"},
      {6, {0x3FA7F0, 0x2169A8, 0x9AD3FF, 0xFFFFFF}, "えらぶ", "Pick"},
  };
  auto btn = std::make_shared<Clip>();
  btn->name = "BtnOK";
  btn->setTotalFrames(6);
  for (const State& s : states) {
    btn->addFrameChild(pill(s.colours, 150, 88), s.frame);
    btn->addFrameChild(pillLabel(isEnglish ? s.en : s.ja, 20, s.colours), s.frame);
  }
  addShopButtons(*btn);
  btn->gotoAndStop(1);
  return btn;
}

std::shared_ptr<Clip> smallButton(const char* name, ButtonLook look, const std::string& ja, const std::string& en,
                                  bool isEnglish, double w, double h) {
  const ButtonColours c = buttonColours(look);
  auto btn = std::make_shared<Clip>();
  btn->name = name;
  if (ja == en) {
    btn->addChild(pill(c, w, h));
    btn->addChild(pillLabel(ja, 20, c));
    return btn;
  }
  // Labels by language live on the timeline, which is drawn under the clip's own children: the
  // face goes on the timeline too, under them.
  btn->addFrameChild(pill(c, w, h), 1, 2);
  btn->addFrameChild(pillLabel(ja, 18, c), 1);
  btn->addFrameChild(pillLabel(en, 18, c), 2);
  btn->gotoAndStop(isEnglish ? 2 : 1);
  return btn;
}

// The children of an item row on its frame.
void addItemChildren(Clip& row, int frame, bool isEnglish, int buttonFrame) {
  const double middle = (kQuestRowHeight - kFaceDrop) / 2;
  auto chara = std::make_shared<Clip>();
  chara->name = "Chara";
  chara->x = kCharaX;
  chara->y = middle;
  chara->scaleX = chara->scaleY = kCharaScale;
  row.addFrameChild(chara, frame);
  row.addFrameChild(rowBg(), frame);
  row.addFrameChild(leftText("_txt", "", 19, kText, kTextLeft, 16), frame);
  row.addFrameChild(leftText("_txt3", "", 17, kTextSoft, kTextLeft, 82), frame);
  // Beside the row's title line, which is short: the longer effect line below runs under it.
  auto max = smallButton("BtnLvMAX", ButtonLook::Danger, "MAX", "MAX", isEnglish, 70, 40);
  max->x = 100;
  max->y = 30;
  row.addFrameChild(max, frame);
  auto ok = rowButton(isEnglish);
  ok->gotoAndStop(buttonFrame);
  ok->x = 212;
  ok->y = middle - 2;
  row.addFrameChild(ok, frame);
}

struct HeaderFrame {
  int frame;
  const char* titleJa;
  const char* titleEn;
  bool coins;  // coin line and bug-report button
  bool gems;
  bool close;
};

constexpr HeaderFrame kHeaders[] = {
    {2, "スキル", "Skills", true, false, false},
    {3, "なかま", "Friends", true, false, false},
    {4, "ショップ", "Shop", true, true, false},
    {7, "助っ人をえらぶ", "Choose a helper", false, false, true},
    {8, "ルームをえらぶ", "Choose a room", false, false, true},
    {11, "プレイヤーをえらぶ", "Choose a player", false, true, true},
    {12, "順位をえらぶ", "Choose a rank", false, true, true},
};

std::shared_ptr<Shape> coinIcon(double x, double y) {
  auto s = std::make_shared<Shape>();
  s->beginFill(0xB8860B);
  s->drawCircle(x, y + 2, 13);
  s->beginFill(0xFFD23F);
  s->drawCircle(x, y, 13);
  s->beginFill(0xFFE98A);
  s->drawCircle(x, y, 8);
  s->beginFill(0xE0A526);
  s->drawRect(x - 2, y - 5, 4, 10);
  return s;
}

std::shared_ptr<Shape> gemIcon(double x, double y) {
  auto s = std::make_shared<Shape>();
  s->beginFill(0x1C7FA8);
  s->drawPolygon({{x, y - 14}, {x + 12, y - 3}, {x, y + 15}, {x - 12, y - 3}});
  s->beginFill(0x7FE3FF);
  s->drawPolygon({{x, y - 11}, {x + 8, y - 3}, {x, y + 10}, {x - 8, y - 3}});
  return s;
}

void addHeader(Clip& row, const HeaderFrame& h, bool isEnglish) {
  const int f = h.frame;
  auto face = std::make_shared<Shape>();
  face->name = "Face";
  const bool lines = h.coins || h.gems;
  const double faceH = (lines ? kQuestHeaderHeight : kShortHeaderHeight) - kFaceDrop;
  face->beginFill(kInk, 0.5);
  face->drawRoundRect(kLeft, kFaceDrop, kRowWidth, faceH, 22);
  face->beginFill(kHeaderLip);
  face->drawRoundRect(kLeft, 0, kRowWidth, faceH, 22);
  face->beginFill(kHeader);
  face->drawRoundRect(kLeft + 4, 4, kRowWidth - 8, faceH - 10, 18);
  face->beginFill(0xFFFFFF, 0.35);
  face->drawRoundRect(kLeft + 16, 8, kRowWidth - 32, 14, 7);
  if (lines) {  // the band the coin and gem lines sit on
    face->beginFill(kPanel);
    face->drawRoundRect(kLeft + 12, 56, kRowWidth - 24, 46, 14);
  }
  row.addFrameChild(face, f);

  const ButtonColours ink{kHeader, 0xFFF2C8, kHeader, kTextDark};
  auto titleJa = pillLabel(h.titleJa, kTextTitle, ink);
  auto titleEn = pillLabel(h.titleEn, kTextTitle, ink);
  auto title = byLanguage("Title", titleJa, titleEn, isEnglish);
  title->mouseEnabled = title->mouseChildren = false;
  title->y = 30;
  row.addFrameChild(title, f);

  if (h.coins) {
    row.addFrameChild(coinIcon(kLeft + 40, 79), f);
    row.addFrameChild(leftText("coin_txt", "0", 26, kText, kLeft + 60, 62, true), f);
    auto bug = smallButton("BtnBugReport", ButtonLook::Secondary, "バグ報告", "Bug report", isEnglish, 124, 38);
    bug->x = 222;
    bug->y = 30;
    row.addFrameChild(bug, f);
  }
  if (h.gems) {
    const double gx = h.coins ? 150 : kLeft + 40;
    row.addFrameChild(gemIcon(gx, 79), f);
    row.addFrameChild(leftText("gem_txt", "x0", 26, 0x7FE3FF, gx + 20, 62, true), f);
  }
  if (h.close) {
    auto close = closeButton();
    close->name = "BtnClose";
    close->x = 256;
    close->y = 30;
    close->scaleX = close->scaleY = 0.8;
    row.addFrameChild(close, f);
  }
}

// A capsule machine drawn in the colours of one draw kind.
std::shared_ptr<Clip> gachaIcon(const char* name, std::uint32_t colour, double x, double y) {
  auto icon = std::make_shared<Clip>();
  icon->name = name;
  auto s = std::make_shared<Shape>();
  s->beginFill(kInk, 0.6);
  s->drawCircle(0, 4, 34);
  s->beginFill(colour);
  s->drawCircle(0, 0, 34);
  s->beginFill(0xFFFFFF, 0.85);
  s->drawCircle(0, -6, 22);
  s->beginFill(colour);
  s->drawCircle(-8, -10, 7);
  s->drawCircle(8, -2, 6);
  s->beginFill(kInk);
  s->drawRect(-20, 18, 40, 10);
  icon->addChild(s);
  icon->x = x;
  icon->y = y;
  icon->mouseEnabled = icon->mouseChildren = false;
  return icon;
}

struct GachaHalf {
  const char* ja;
  const char* en;
  std::uint32_t colour;
};

// A gacha row: two draws side by side, each with its title "TitleN" (language frames), its
// icon "IconN" and its button "BtnN". On the coin row, Title1's "Body" tells whether today's
// draw is open (frame 1) or used (frame 2).
void addGachaFrame(Clip& row, int frame, const GachaHalf (&halves)[2], bool withDayMark, bool isEnglish) {
  const double h = kGachaRowHeight - kFaceDrop;
  auto face = std::make_shared<Shape>();
  face->beginFill(kInk, 0.5);
  face->drawRoundRect(kLeft, kFaceDrop, kRowWidth, h, 22);
  face->beginFill(0xFFD9A0);
  face->drawRoundRect(kLeft, 0, kRowWidth, h, 22);
  face->beginFill(0x4A2E70);
  face->drawRoundRect(kLeft + 4, 4, kRowWidth - 8, h - 8, 18);
  for (double cx : {-150.0, 150.0}) {
    face->beginFill(0x5E3D8C);
    face->drawRoundRect(cx - 140, 12, 280, h - 24, 14);
  }
  row.addFrameChild(face, frame);
  for (int k = 0; k < 2; ++k) {
    const GachaHalf& half = halves[k];
    const double cx = k == 0 ? -150 : 150;
    const std::string n = std::to_string(k + 1);
    auto ja = pillLabel(half.ja, 24, {half.colour, 0xFFFFFF, half.colour, 0xFFFFFF});
    auto en = pillLabel(half.en, 22, {half.colour, 0xFFFFFF, half.colour, 0xFFFFFF});
    auto title = byLanguage(("Title" + n).c_str(), ja, en, isEnglish);
    title->x = cx;
    title->y = 32;
    title->mouseEnabled = title->mouseChildren = false;
    if (withDayMark && k == 0) {
      auto body = std::make_shared<Clip>();
      body->name = "Body";
      body->addFrameChild(label(isEnglish ? "Once a day" : "1日1回", 16, 0xFFE98A, true), 1);
      body->addFrameChild(label(isEnglish ? "Finished today" : "本日終了", 16, 0xFF8A8A, true), 2);
      body->y = 26;
      title->addChild(body);
    }
    row.addFrameChild(title, frame);
    row.addFrameChild(gachaIcon(("Icon" + n).c_str(), half.colour, cx - 80, 98), frame);
    auto btn = smallButton(("Btn" + n).c_str(), ButtonLook::Primary, "ひく", "Draw", isEnglish, 140, 56);
    btn->x = cx + 50;
    btn->y = 98;
    row.addFrameChild(btn, frame);
  }
}

}  // namespace

std::shared_ptr<Clip> questList(bool isEnglish) {
  auto row = std::make_shared<Clip>();
  row->setTotalFrames(kFrameCount);
  struct ItemFrame {
    int frame;
    RowColours look;
    int buttonFrame;  // where the row's button starts
  };
  const ItemFrame itemFrames[] = {
      {kQuestLevellingRow, {kPanelRim, kPanel, kPanelInner}, 1},
      {kQuestShopRow, {0xFFD9A0, 0x4A2E70, 0x5E3D8C}, 1},
      {kQuestPickerRow, {0x9AD3FF, 0x24456E, 0x2F5A8C}, 6},
  };
  for (const ItemFrame& f : itemFrames) {
    row->addFrameChild(rowFace(kQuestRowHeight, f.look), f.frame);
    addItemChildren(*row, f.frame, isEnglish, f.buttonFrame);
  }
  for (const HeaderFrame& h : kHeaders) addHeader(*row, h, isEnglish);
  addGachaFrame(*row, kQuestGachaRow1, {{"レアガチャ", "Rare Lottery", 0xE0457B}, {"武器ガチャ", "Weapon Lottery", 0x3F8FE0}},
                false, isEnglish);
  addGachaFrame(*row, kQuestGachaRow2, {{"コインガチャ", "Coin Lottery", 0xD9A21C}, {"進化ガチャ", "Evolution Lottery", 0x46B05A}},
                true, isEnglish);
  row->gotoAndStop(1);
  return row;
}

void addQuestListClip(ClipLibrary& library, bool isEnglish) {
  library.add("MC_questList", [isEnglish] { return questList(isEnglish); });
}

}  // namespace pikorin::style
