// The book's set-up, entering it, and drawing a page.
#include "book/zukan.h"

#include <algorithm>

#include "book/art_fit.h"
#include "book/book.h"
#include "characters/zukan_data.h"
#include "core/text/date_format.h"
#include "core/ui/display/text_field.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/easing_names.h"

namespace pikorin {

namespace {

// The face picture fits the round holder beside the title.
constexpr double kFaceW = 96, kFaceH = 80;

}  // namespace

void Zukan::hide(const DisplayPtr& obj) {
  if (obj) obj->visible = false;
}

DisplayPtr Zukan::named(const std::string& name) const {
  if (auto onPanel = _this->getChildByName(name)) return onPanel;
  return panel->getChildByName(name);
}

Zukan::Zukan(std::shared_ptr<Clip> panel0, Book& root0)
    : root(root0),
      _this(std::move(panel0)),
      _SE_page(root0.c.sound._sounds.get("SE_page")),
      TOTAL_STR(root0.c.isEnglish ? "TOTAL" : "全体:"),
      TASSEI(root0.c.isEnglish ? "" : "匹"),
      PAGE(root0.c.isEnglish ? "" : "ページ"),
      ui_(root0.c.ui) {
  init();
}

Zukan::~Zukan() {
  // The listeners live as long as the screen, which lives as long as the game.
  const PointerEventType types[] = {PointerEventType::Press, PointerEventType::Release, PointerEventType::Move,
                                    PointerEventType::Release};
  // The two arrays go in step: ids 0 to 2 come from `initSwipe` and 3 from `init`, so a listener
  // added at another index needs its event type at the same place here.
  for (std::size_t i = 0; i < screenListeners_.size(); ++i) ui_.stage->removeScreenListener(types[i], screenListeners_[i]);
}

std::shared_ptr<Clip> Zukan::art(int i) const { return charas[i]->child<Clip>("Body"); }
std::shared_ptr<Clip> Zukan::part(int i, const char* name) const { return charas[i]->child<Clip>(name); }

void Zukan::init() {
  _face = ui_.library.make("MC_chara_face");
  _this->child<Container>("pos_face")->addChild(_face);
  ui_.cache(_face);

  // The cards are looked up while they are still children of the screen panel; `initSlot` then
  // moves them into `panel`.
  for (int i = 0; i < 6; ++i) charas[i] = _this->child<Clip>("Chara" + std::to_string(i + 1));
  _this->addChild(panel);
  for (int i = 0; i < 6; ++i) initSlot(i);

  for (const char* name : {"BtnR", "BtnL"}) {
    auto btn = _this->getChildByName(name);
    ui_.InitMat(btn);
    ui_.cache(btn);
  }
  initSwipe();
  ui_.Btn(_this->getChildByName("BtnShare"), [this] { root.c.around.showShareConfirm(); });
  initPageButton(_this->child<Clip>("BtnL"), false);
  initPageButton(_this->child<Clip>("BtnR"), true);

  for (int i = 0; i < 6; ++i) {
    SlotState& s = slots_[i];
    // The artwork's own placing is the rest position that `startOp` and `endZoom` tween back to,
    // so it is read before anything moves the card.
    s.dx = charas[i]->x;
    s.dy = charas[i]->y;
    s.ds = charas[i]->scaleX;
    charas[i]->on(PointerEventType::Release, [this, i](const PointerEvent&) {
      // `totalMove` adds up distances without sign, so 6 px right and 6 px back make 12 and count
      // as a drag, not a tap, though the pointer ends where it began.
      if (totalMove < 10 && !isSwipe() && !isPageAnime && !isZooming && !isZoom) zoom(i);
    });
  }
  screenListeners_[3] = ui_.stage->addScreenListener(PointerEventType::Release, [this](const PointerEvent&) {
    // `isZoom` turns true only when the zoom's tween ends, so the release that opened the card
    // cannot also close it.
    if (!_this->visible || !isZoom || isZooming || !zoomed_) return;
    // A tap on the avatar button's place keeps the zoom, whether the button shows or not.
    if (zoomed_->getChildByName("BtnAvatar")->hitTestPoint(ui_.stage->pointer(), false)) return;
    endZoom();
  });

  auto bar = _this->child<Container>("Bar");
  auto nob = bar->getChildByName("Nob");
  // The knob is drawn as wide as the bar, so dividing by the page count gives one page's share:
  // 0.05 for 20 pages. The `max` keeps an empty table from dividing by zero.
  nob->scaleX = 1.0 / std::max(1, ZukanData::zukan_page_max);
  nobX_ = nob->x;
  ui_.cache(bar->getChildByName("Base"));
  ui_.cache(nob, false);

  showPage(0);
  hide(_this->getChildByName("ZoomPanel"));
  panel->addChild(_this->getChildByName("Syouzyou"));
  panel->addChild(_this->getChildByName("ALL_AA"));
}

void Zukan::initSlot(int i) {
  const auto& s = charas[i];
  ui_.AD(s, root.c.collection.getMC_chara_body(), 0, -25)->name = "Body";
  for (const char* name : {"name_txt", "skill_txt"}) s->child<TextField>(name)->setAutoSize(AutoSize::Center);
  panel->addChild(s);
  slots_[i].rareY = s->getChildByName("Rare")->y;
  // Adding a child again brings it to the front, so the rarity mark and the texts lie over the art
  // added above.
  for (const char* name : {"Rare", "skill_txt", "name_txt"}) s->addChild(s->getChildByName(name));
  ui_.cache(s);
  ui_.setLang(s->getChildByName("BtnAvatar"));
  ui_.setLang(s->getChildByName("BtnCopy"));
  // The buttons keep the slot's index, not a character, since a page turn puts another character
  // in the slot.
  ui_.Btn(s->getChildByName("BtnCopy"), [this, i] { copyArt(i); });
  ui_.Btn(s->getChildByName("BtnAvatar"), [this, i] { chooseAvatar(i); });
}

void Zukan::show() {
  hide(ui_.rootMc->getChildByName("Game"));
  ui_.HD(_this, true);
  showAllPer();
  showPage(pageIndex);
  startOp();

  LocalSave& save = root.c.save;
  // The date is written once, on the first entry with the full count, and later visits keep it. It
  // is saved before the certificate is set up, so the grey cover is gone on that same visit.
  if (root.c.collection.getGetCharaCount() >= static_cast<int>(ZukanData::len) && !save.isExistLocal("syouzyouDate"))
    save.saveLocal("syouzyouDate", getDateYMD(ui_.clock, root.c.isEnglish));
  auto syouzyou = as<Clip>(named("Syouzyou"));
  root.initSyouzyou(syouzyou);
  syouzyou->getChildByName("Gray")->visible = !save.isExistLocal("syouzyouDate");
  hide(named("ALL_AA"));
  _this->addChild(_this->getChildByName("title_txt"));

  root.c.sound.startBGM("BGM_staff", "BGM_staff");
  hide(ui_.rootMc->getChildByName("Game"));
}

// The cards grow out of the middle one after another: card 0 starts after 0.04 s, card 5 after
// 0.34 s and lands at 0.84 s.
void Zukan::startOp() {
  for (int i = 0; i < 6; ++i) {
    const auto& s = charas[i];
    ui_.SC(s, 0);
    ui_.XY(s, 0, 0);
    panel->addChild(s);
    ui_.T(s, {{"d", 0.04 + 0.06 * i}, {"t", 0.5}, {"tr", easeOutBack}, {"x", slots_[i].dx}, {"y", slots_[i].dy},
              {"s", slots_[i].ds}});
  }
}

// Draws the page at `index`, but the page number and the knob follow `pageIndex`, so callers set
// that first. An index outside the table leaves the old page standing.
void Zukan::showPage(int index) {
  const auto& pages = ZukanData::zukanMaster;
  if (index < 0 || index >= static_cast<int>(pages.size())) return;
  const ZukanPage& page = *pages[index];
  const CharaList& a = *page.a;
  hide(named("Syouzyou"));
  hide(named("ALL_AA"));
  auto per2 = _this->getChildByName("per2_txt");
  if (auto shown = page._this.empty() ? nullptr : named(page._this)) {
    shown->visible = true;
    hide(per2);
  } else {
    per2->visible = true;
  }

  int owned = 0;
  for (int i = 0; i < 6; ++i) {
    const auto& s = charas[i];
    SlotState& state = slots_[i];
    // A page may hold fewer than six characters: with four, slots 4 and 5 get null, are hidden,
    // and `zoom` ignores them.
    const CharaRef o = i < static_cast<int>(a.size()) ? a[i] : nullptr;
    s->visible = o != nullptr;
    auto bg = part(i, "Bg");
    bg->visible = true;
    bg->gotoAndStop(1);
    auto body = art(i);
    ui_.SC(body, 1);
    if (!o) {
      state.o = nullptr;
      continue;
    }
    state.o = o;
    auto rare = part(i, "Rare");
    rare->gotoAndStop(o->rare);
    ui_.setLang(rare->getChildByName("Body"));
    body->gotoAndStop(o->frame);
    root.c.around.setGachaKyaraFrameAvatar(body, *o);
    bg->gotoAndStop(o->rare);
    // Fitted only after the frame and the evolution look are set, because the bounds are those of
    // the art now shown.
    ui_.SC(body, book::fittedScale(body->contentBounds(true)));

    // With `showsAll` every character counts as owned once, so none is tinted or has its name
    // hidden.
    state.charaCount = root.c.showsAll ? 1 : root.c.collection.loadChara(o->frame);
    std::string name = o->name;
    if (state.charaCount > 0) {
      ++owned;
      ui_.T(body, {{"_color", nullptr}, {"t", 0}});
    } else {
      ui_.T(body, {{"_color", 0xFF8800}, {"t", 0}});
      name = QUESTION;
    }
    s->child<TextField>("name_txt")->setHtmlText("<b>" + std::to_string(o->id) + "." + name);
    s->child<TextField>("count_txt")->setHtmlText("");
    for (const char* hidden : {"skill_txt", "BtnCopy", "BtnAvatar", "Question"}) hide(s->getChildByName(hidden));
  }
  showPageTxt(page, owned);
  updateNob();
  updateFace(page.face);
}

void Zukan::showPageTxt(const ZukanPage& page, int owned) {
  const auto set = [this](const char* name, const std::string& html) { _this->child<TextField>(name)->setHtmlText(html); };
  set("page_txt", "<b><font color='#0000FF'>" + std::to_string(pageIndex + 1) + "</font>/" +
                      std::to_string(ZukanData::zukan_page_max) + PAGE + "</b>");
  set("title_txt", "<b>" + page.title + "</b>");
  set("per2_txt", "<b><font color='#0000FF'>" + std::to_string(owned) + "</font>/" + std::to_string(page.a->size()) +
                      TASSEI + "</b>");
  showAllPer();
}

void Zukan::showAllPer() {
  _this->child<TextField>("per_txt")->setHtmlText(TOTAL_STR + root.c.collection.getZukanPerTxt());
}

void Zukan::updateNob() {
  auto nob = _this->child<Container>("Bar")->getChildByName("Nob");
  ui_.T(nob, {{"t", 0.3}, {"x", nobX_ + nob->width() * pageIndex}});
}

void Zukan::updateFace(int face) {
  _face->visible = face > 0;
  if (face <= 0) return;
  _face->gotoAndStop(face);
  // Faces are drawn at their own size: each is fitted into the holder.
  ui_.SC(_face, 1);
  const Box b = _face->contentBounds(true);
  // Shrinks to the tighter side and never enlarges: 192 x 100 gives min(1, 0.5, 0.8) = 0.5, while
  // 50 x 40 stays at 1. Empty bounds keep 1.
  const double scale = b.empty ? 1 : std::min({1.0, kFaceW / std::max(1.0, b.width), kFaceH / std::max(1.0, b.height)});
  ui_.SC(_face, scale);
}

}  // namespace pikorin
