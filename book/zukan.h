#pragma once
// The collection book screen behind the Zukan tab: the master table one page of six cards at a
// time, owned characters in their art, the others as orange silhouettes. Arrows (held: they
// repeat) and sideways swipes turn the pages, which wrap round both ways; a tap zooms a card with
// its flavour text and, for an owned character, the copy and avatar buttons. The last page is the
// certificate of the complete book, grey until it is earned.
//
// Made once on the first visit and kept for the run, with its listeners; the page shown too.

#include <array>
#include <memory>
#include <string>

#include "characters/chara_record.h"
#include "core/sound/game_sound.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/listener_list.h"

namespace pikorin {

class Book;
class Toolkit;

class Zukan {
 public:
  Zukan(std::shared_ptr<Clip> panel, Book& root);
  ~Zukan();
  Zukan(const Zukan&) = delete;
  Zukan& operator=(const Zukan&) = delete;

  // Enters the screen: the percentage, the page and the cards' pop-in, the certificate and its
  // date, the music.
  void show();

  Book& root;
  const std::shared_ptr<Clip> _this;
  // Holds the six cards and the certificate: what slides when a page turns.
  const std::shared_ptr<Container> panel = std::make_shared<Container>();
  std::array<std::shared_ptr<Clip>, 6> charas;
  std::shared_ptr<Clip> _face;
  int pageIndex = 0;
  bool isPageAnime = false;
  bool isZooming = false;
  bool isZoom = false;
  double startMouseX = 0, startX = 0;
  double prebX = 0;      // the last two horizontal moves of the drag, added up
  double totalMove = 0;  // the pointer's horizontal travel since the press
  const Sound _SE_page;
  const std::string TOTAL_STR, TASSEI, PAGE;
  static constexpr const char* QUESTION = "????";
  static constexpr const char* TR1 = "easeOutQuad";
  static constexpr const char* _zukan_btn_zoom = "zukan_btn_zoom";

  // A release whose last two moves add up to more than 10 px either way.
  bool isSwipe() const { return prebX > 10 || prebX < -10; }

 private:
  struct SlotState {
    CharaRef o;
    int charaCount = 0;
    double dx = 0, dy = 0, ds = 1;  // the card's place and scale on the page
    double rareY = 0;
    double artScale = 1;  // the art's fitted scale, kept while zoomed
  };

  void init();
  void initSlot(int i);
  void startOp();
  void showPage(int index);
  void showPageTxt(const ZukanPage& page, int owned);
  void showAllPer();
  void updateNob();
  void updateFace(int face);
  void nextPage(bool isL);
  void animePage(bool isL);
  // The arrows: a press turns at once, and holding it turns again after 0.8 s, then every 0.1 s.
  void initPageButton(const std::shared_ptr<Clip>& btn, bool isL);
  void turnByArrow(bool isL);
  void armArrowCheck(const std::shared_ptr<Clip>& btn, bool isL, int pressNo, double seconds);
  void initSwipe();
  void zoom(int i);
  void endZoom();
  void copyArt(int i);
  void chooseAvatar(int i);
  std::shared_ptr<Clip> art(int i) const;
  std::shared_ptr<Clip> part(int i, const char* name) const;
  static void hide(const DisplayPtr& obj);
  // A child of the screen panel, or of the sliding page that the certificate moved into.
  DisplayPtr named(const std::string& name) const;

  Toolkit& ui_;
  std::array<SlotState, 6> slots_;
  double nobX_ = 0;
  double prevX1_ = 0, prevX2_ = 0;  // the pointer's x one and two moves ago
  int pressL_ = 0, pressR_ = 0;
  std::shared_ptr<Clip> zoomed_;  // ZoomPanel's `m`: the card zoomed last
  std::array<ListenerId, 4> screenListeners_{};
};

}  // namespace pikorin
