// Pictures of the collection book in both languages, drawn headless by the game's renderer:
// book_shots [--out DIR] writes book_{fresh,owned,zoom,copy,slide,certificate_grey,
// certificate_dated}_{ja,en}.png.
#include <cstdio>
#include <string>
#include <vector>

#include "characters/zukan_data.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/memory_game.h"
#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

// A game of its first run, its name screen and intro answered, with the book's tab at hand.
// Dialogs are left with Escape: the copy dialog then goes back without sharing.
struct Game : tools::MemoryGame {
  Game(const char* language, SceneRenderer& renderer) : MemoryGame(language, renderer) {
    passFirstRun(Key::Escape);
    root.save.saveLocal("userName", root._isEnglish ? "Tabo" : "たぼ");
  }
  void closeDialogs() { MemoryGame::closeDialogs(Key::Escape); }
  void own(const std::vector<CharaRef>& charas) {
    for (const auto& o : charas) root.save.saveLocal("chara" + std::to_string(o->frame), 1);
    pressTab("Home");
    pressTab("Zukan");
    run(1);
  }
  DisplayPtr part(const char* name) { return root.book.panel->getChildByName(name); }
};

bool shots(const char* language, const std::string& dir, SdlScreen& screen, SceneRenderer& renderer) {
  Game g(language, renderer);
  const std::string lang = g.root._isEnglish ? "en" : "ja";
  const auto shot = [&](const char* name) {
    return tools::writePicture(screen, renderer, *g.root.ui.stage, dir + "/book_" + name + "_" + lang + ".png");
  };

  g.pressTab("Zukan");
  g.run(1);
  if (!shot("fresh")) return false;

  const CharaList& first = *ZukanData::zukanMaster[0]->a;
  g.own({first[0], first[1], first[3], first[4], first[5]});
  if (!shot("owned")) return false;

  g.tap(g.root.book._Zukan->charas[4]);
  g.run(0.6);
  if (!shot("zoom")) return false;

  g.tap(g.root.book._Zukan->charas[4]->getChildByName("BtnCopy"));
  g.run(0.6);
  if (!shot("copy")) return false;
  g.closeDialogs();
  g.run(0.5);

  g.tap(g.part("BtnR"));
  g.run(0.12);
  if (!shot("slide")) return false;
  g.run(0.6);

  g.tap(g.part("BtnL"));
  g.run(0.6);
  g.tap(g.part("BtnL"));
  g.run(0.8);
  if (!shot("certificate_grey")) return false;

  g.own(ZukanData::_allArray);
  return shot("certificate_dated");
}

}  // namespace

int main(int argc, char** argv) {
  return tools::shootInBothLanguages(argc, argv, [](const char* language, const std::string& dir, tools::ShotScreen& view) {
    return shots(language, dir, view.screen, *view.renderer);
  });
}
