// Pictures of the dialogs in both languages, drawn headless by the game's renderer:
// dialog_shots [--out DIR] writes dialog2_later_{ja,en}.png, input_{ja,en}.png, loader_{ja,en}.png.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "core/game_root.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "tools/common/shot_tool.h"
#include "platform/sdl_screen.h"

namespace {

using namespace pikorin;

// One picture: name is the stem of its file, and show opens the dialog on a game that has already
// booted.
struct Shot {
  const char* name;
  std::function<void(GameRoot&)> show;
};

// Builds a new screen, renderer and game for one picture, so no dialog or text entry carries over
// from the last one. The font alone is shared. False means the reason has already been printed.
bool writeShot(const Shot& shot, const char* language, const std::string& dir, std::shared_ptr<TtfText> font) {
  // Fixed time and seed, so a rerun starts from the same state. Both stand before the root that is
  // built on them, and so are destroyed after it.
  ManualClock clock(1'700'000'000'000.0);
  SeededRandom random(7);
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return false;
  }
  // Declared before the root because the root's capture callback holds it by reference.
  SceneRenderer renderer(screen, std::move(font));
  GameRoot root({clock, random, Settings{}, "", language, std::make_unique<CurlTransport>(), desktopDeviceServices(), {},
                 [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                   renderer.capture(source, into, ox, oy);
                 }});
  root.frame();  // the boot
  shot.show(root);
  for (int i = 0; i < 30; ++i) {  // the pop-in ends; the caret is in its shown half-second
    // Thirty steps of a sixtieth of a second advance the game by half a second, however long the
    // drawing really takes.
    clock.advance(1000.0 / 60);
    root.frame();
  }
  // The suffix comes from the language the game settled on, not from the language string passed
  // in.
  return tools::writePicture(screen, renderer, *root.ui.stage, dir + "/" + shot.name + "_" + (root._isEnglish ? "en" : "ja") + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  // outDirOf has already printed the usage.
  if (!out) return 2;
  const std::string& dir = *out;
  auto font = installGameFont();
  const Shot shots[] = {
      {"dialog2_later",
       [](GameRoot& root) {
         root.ui.dialogs.showDialog2(root._isEnglish ? "A new event has started!\nWould you like to see the ranking?"
                                          : "新しいイベントが始まりました！\nランキングを見てみますか？");
       }},
      {"input",
       [](GameRoot& root) {
         root.ui.dialogs.showDialogInput(root._isEnglish ? "Plz input invitation code!" : "招待コードを入力してください", {}, {});
         // The dialog must be open before text is entered. The committed part comes first and the
         // composed part after it, so the picture shows finished and still unconfirmed input
         // together.
         root.ui.textEntry.commit("ぴこりん");
         root.ui.textEntry.compose("だいすき");
       }},
      {"loader", [](GameRoot& root) { root.ui.dialogs.showLoader(8, {}, {}, root._isEnglish ? "Loading..." : "通信中..."); }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"})
      if (!writeShot(shot, language, dir, font)) return 1;
  return 0;
}
