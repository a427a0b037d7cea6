// Shows the renderer's test scene: test_scene [--golden] [--headless] [--out FILE.png]
// In a window it stays until closed; with --out (or --headless) it writes one frame and ends.
#include <cstdio>
#include <cstring>
#include <string>

#include "characters/chara_art.h"
#include "characters/zukan_table_file.h"
#include "core/ui/display/stage.h"
#include "platform/game_loop.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "platform/test_scene.h"

// One loop serves both uses: with an output name it ends after the first captured frame, without
// one it redraws until a quit event. The exit code is 2 for bad arguments and 1 when the art, the
// screen or the picture fails.
int main(int argc, char** argv) {
  using namespace pikorin;
  bool golden = false, headless = false;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--golden")) golden = true;
    else if (!std::strcmp(argv[i], "--headless")) headless = true;
    else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else {
      // An --out given last has no file name to take, so it ends up here too.
      std::fprintf(stderr, "usage: %s [--golden] [--headless] [--out FILE.png]\n", argv[0]);
      return 2;
    }
  }
  // The loop ends by itself only when out is set, so a headless run without a name would otherwise
  // wait for a quit event.
  if (headless && out.empty()) out = "test_scene.png";
  auto font = installGameFont();
  CharaArt art;
  try {
    art = loadCharaArt(defaultCharacterDataDir() + "/chara_art.json");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  auto stage = std::make_shared<Stage>();
  stage->addChild(golden ? buildGoldenScene(art) : buildTestScene(art));
  SdlScreen screen(golden ? 320 : 640, golden ? 240 : 960, headless);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return 1;
  }
  SceneRenderer renderer(screen, font);
  for (bool open = true; open;) {
    SDL_Event e;
    // Empties the whole queue before drawing. A quit seen here still lets this pass draw, and
    // write its picture, before the loop ends.
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) open = false;
    screen.beginFrame();
    renderer.draw(*stage);
    screen.present();
    if (!out.empty()) {
      if (!screen.capturePng(out)) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), screen.error().c_str());
        return 1;
      }
      std::printf("%s written\n", out.c_str());
      break;
    }
    // Keeps the window from spinning the processor: at most about 60 passes a second.
    SDL_Delay(16);
  }
  return 0;
}
