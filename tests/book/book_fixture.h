#pragma once
// The collection book as a player reaches it: a later run of a prepared save, the Zukan tab
// pressed, and the pointer pressed, moved and released on the screen.

#include <string>
#include <vector>

#include "battle/battle_fixture.h"
#include "book/zukan.h"
#include "characters/zukan_data.h"
#include "core/ui/display/text_field.h"

namespace pikorin::testing {

class BookRun {
 public:
  explicit BookRun(const SaveKeys& keys = {}, RootOptions options = {}) : run(std::move(options)) {
    run.laterRun(keys);
    open();
  }

  BattleRun run;
  RootHarness& h = run.h;

  // Presses the Zukan tab and lets the cards pop in.
  void open() {
    run.pressTab("Zukan");
    h.run(1);
  }
  Zukan& book() { return *h->book._Zukan; }
  const std::shared_ptr<Clip>& panel() { return h->book.panel; }
  std::shared_ptr<Clip> slot(int i) { return book().charas[i]; }
  // The certificate rides on the sliding page.
  std::shared_ptr<Clip> certificate() { return book().panel->child<Clip>("Syouzyou"); }
  std::shared_ptr<TextField> text(const std::string& name) { return panel()->child<TextField>(name); }
  std::shared_ptr<TextField> slotText(int i, const std::string& name) { return slot(i)->child<TextField>(name); }

  Point at(const std::string& name) { return screenPoint(panel()->getChildByName(name)); }
  Point at(const DisplayPtr& obj) { return screenPoint(obj); }
  void press(Point p) { h->ui.stage->pointerDown(p); }
  void move(Point p) { h->ui.stage->pointerMove(p); }
  void release(Point p) { h->ui.stage->pointerUp(p); }
  void tap(Point p) {
    press(p);
    release(p);
  }
  // Runs frames until the slides, zooms and button delays have settled.
  void settle() { h.run(1); }
  // The player has defeated these characters (by art frame); the book is entered again to show it.
  void own(const std::vector<int>& frames) {
    for (int frame : frames) h->save.saveLocal("chara" + std::to_string(frame), 1);
    reopen();
  }
  void reopen() {
    run.pressTab("Home");
    open();
  }
  // The character of a page's slot, and its art clip on the card.
  static const CharaRecord& chara(int page, int slot) { return *(*ZukanData::zukanMaster[page]->a)[slot]; }
  std::shared_ptr<Clip> art(int i) { return slot(i)->child<Clip>("Body"); }
};

}  // namespace pikorin::testing
