#pragma once
// The battle as a player meets it: a game booted on a temporary folder (a first run, or a later
// run of a store prepared beforehand), taps on the enemy, presses on the tab bar, and the texts
// that went into floating bitmaps.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/display/text_field.h"
#include "core/ui/scroll_list.h"
#include "core/value.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin::testing {

using SaveKeys = std::vector<std::pair<std::string, Value>>;

class BattleRun {
  std::shared_ptr<std::vector<std::string>> drawn_ = std::make_shared<std::vector<std::string>>();

 public:
  explicit BattleRun(RootOptions options = {}) : h(recordingTexts(std::move(options), drawn_)) {}

  RootHarness h;

  GameRoot& root() { return h.root(); }
  Battle& battle() { return h->battle; }

  // A first run: the name screen closed at once, the battle stands, the intro dialog over it.
  void firstRun() {
    h.frame();
    closeFirstRunNameScreen(root(), h.clock);
  }
  // A first run, then the keys written, then the next start with its delayed init2 done.
  void laterRun(const SaveKeys& keys = {}) {
    firstRun();
    for (const auto& [key, value] : keys) h->save.saveLocal(key, value);
    h->save.flushLocal();
    h.start();
    h.run(0.05);
  }

  // A tap at the middle of the battle field, where the enemy stands.
  void tapEnemy() {
    h->ui.stage->pointerDown({320, 480});
    h->ui.stage->pointerUp({320, 480});
  }
  // A tap that kills whatever stands there.
  void killEnemy() {
    battle()._tapPow = 1e12;
    tapEnemy();
  }
  // A press on a tab button, then the frames until its delayed action has run.
  void pressTab(const std::string& type) {
    tapOn(root(), battle()._tab->getChildByName("Btn" + type));
    h.run(0.3);
  }
  // Runs frames until done() holds; gives the seconds it took, or a negative value at the limit.
  template <class Done>
  double runUntil(Done done, double limitSeconds = 10) {
    for (int frames = 0; frames <= limitSeconds * 60; ++frames) {
      if (done()) return frames / 60.0;
      h.frame();
    }
    return -1;
  }

  // The vertical list open on the screen, none when no list is open.
  std::shared_ptr<ScrollList> openList() {
    for (const auto& c : root().ui.rootMc->children())
      if (auto list = std::dynamic_pointer_cast<ScrollList>(c)) return list;
    return nullptr;
  }
  // The open list's row of item i (the header is no item); none when there is no such row.
  std::shared_ptr<Clip> listRow(int i) {
    auto list = openList();
    for (const auto& c : list ? list->children() : std::vector<DisplayPtr>{}) {
      auto clip = std::dynamic_pointer_cast<Clip>(c);
      const ScrollListItem* item = clip ? list->itemOf(*clip) : nullptr;
      if (item && item->i == i) return clip;
    }
    return nullptr;
  }

  int enemyFrame() { return battle()._p->child<Container>("posEnemy")->child<Clip>("Body")->currentFrame(); }
  // Whether a floating text containing part was typeset since the last clear.
  bool drew(const std::string& part) const {
    return std::any_of(drawn_->begin(), drawn_->end(), [&](const std::string& t) { return t.find(part) != t.npos; });
  }
  void clearDrawn() { drawn_->clear(); }

 private:
  static RootOptions recordingTexts(RootOptions options, std::shared_ptr<std::vector<std::string>> drawn) {
    options.drawIntoBitmap = [drawn](const DisplayObject& source, BitmapData&, double, double) {
      if (auto field = dynamic_cast<const TextField*>(&source)) drawn->push_back(field->text());
    };
    return options;
  }
};

}  // namespace pikorin::testing
