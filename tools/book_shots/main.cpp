// Pictures of the collection book in both languages, drawn headless by the game's renderer:
// book_shots [--out DIR] writes book_{fresh,owned,zoom,copy,slide,certificate_grey,
// certificate_dated}_{ja,en}.png.
#include <cstdio>
#include <string>
#include <vector>

#include "characters/zukan_data.h"
#include "core/game_root.h"
#include "platform/desktop_device.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

// A game of its first run, its name screen and intro answered, with the book's tab at hand.
struct Game {
  Game(const char* language, SceneRenderer& renderer)
      : random(7),
        root({clock, random, Settings{}, "", language, nullptr, desktopDeviceServices(), {},
              [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                renderer.capture(source, into, ox, oy);
              }}) {
    root.frame();
    if (root.ranking.nameSetting->visible) pressOn(root.ranking.nameSetting->getChildByName("BtnClose"));
    run(0.5);
    closeDialogs();
    root.save.saveLocal("userName", root._isEnglish ? "Tabo" : "たぼ");
  }
  static void pressOn(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    for (PointerEventType type : {PointerEventType::Press, PointerEventType::Release})
      obj->deliver(PointerEvent{type, p, obj.get(), obj.get()});
  }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock.advance(1000.0 / 60);
      root.frame();
    }
  }
  void closeDialogs() {
    for (int i = 0; i < 200 && root.ui.dialogs.dialog; ++i) {
      if (i % 20 == 0) root.ui.keyDown(Key::Escape);
      clock.advance(1000.0 / 60);
      root.frame();
    }
  }
  void pressTab(const char* type) {
    pressOn(root.battle._tab->getChildByName(std::string("Btn") + type));
    run(0.3);
  }
  // A tap on the screen where the object's origin is, as the pointer gives it.
  void tap(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    root.ui.stage->pointerMove(p);
    root.ui.stage->pointerDown(p);
    root.ui.stage->pointerUp(p);
  }
  void own(const std::vector<CharaRef>& charas) {
    for (const auto& o : charas) root.save.saveLocal("chara" + std::to_string(o->frame), 1);
    pressTab("Home");
    pressTab("Zukan");
    run(1);
  }
  DisplayPtr part(const char* name) { return root.book.panel->getChildByName(name); }

  ManualClock clock;
  SeededRandom random;
  GameRoot root;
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
  const auto dir = tools::outDirOf(argc, argv);
  if (!dir) return 2;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  tools::ShotScreen view;
  if (!view.ok()) return 1;
  for (const char* language : {"ja-JP", "en-US"})
    if (!shots(language, *dir, view.screen, *view.renderer)) return 1;
  return 0;
}
