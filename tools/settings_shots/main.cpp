// Pictures of the settings panel and its account services in both languages, drawn headless by
// the game's renderer against an in-process loopback server: settings_shots [--out DIR] writes
// settings_<screen>_{ja,en}.png for the panel, the invite menu, the invite code, the code input,
// the accepted code, the model change menu, the model change ID, its input, the moved-in done
// dialog and the compensation question.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "core/game_root.h"
#include "game_server.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/game_font.h"
#include "platform/scene_renderer.h"
#include "platform/sdl_screen.h"
#include "tools/common/shot_tool.h"

namespace {

using namespace pikorin;

struct Shot {
  const char* name;
  std::function<void(GameRoot&, server::GameServer&)> show;
};

// Frames of real time until the loopback server's answers are in.
void pump(GameRoot& root, ManualClock& clock, int frames = 40) {
  for (int i = 0; i < frames; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    clock.advance(1000.0 / 60);
    root.frame();
  }
}

bool writeShot(const Shot& shot, const char* language, const std::string& dir, std::shared_ptr<TtfText> font) {
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  server::GameServer gameServer(options);
  std::string error;
  if (!gameServer.start(error)) {
    std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
    return false;
  }
  ManualClock clock;
  SeededRandom random(7);
  SdlScreen screen(Toolkit::W, Toolkit::H, true);
  if (!screen.ok()) {
    std::fprintf(stderr, "cannot open the screen: %s\n", screen.error().c_str());
    return false;
  }
  SceneRenderer renderer(screen.renderer(), std::move(font));
  Settings settings;
  settings.serverBase = gameServer.baseUrl();
  GameRoot root({clock, random, settings, "", language, std::make_unique<CurlTransport>(), desktopDeviceServices(), {},
                 [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                   renderer.capture(source, into, ox, oy);
                 }});
  root.frame();  // the boot
  root.ranking.nameSetting->visible = false;
  pump(root, clock);
  while (root.ui.dialogs.dialog) {  // the intro and any notice of the boot
    root.ui.keyDown(Key::Enter);
    pump(root, clock, 20);
  }
  root.settingsPanel.showSetting();
  pump(root, clock, 20);
  shot.show(root, gameServer);
  pump(root, clock, 60);  // the answers, then the pop-in ends
  return tools::writePicture(screen, renderer, *root.ui.stage,
                             dir + "/settings_" + shot.name + "_" + (root._isEnglish ? "en" : "ja") + ".png");
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  auto font = installGameFont();
  const Shot shots[] = {
      {"panel", [](GameRoot&, server::GameServer&) {}},
      {"invite_menu", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onInvitaion(); }},
      {"invite_code", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onInvite(); }},
      {"invite_input", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onInvited(); }},
      {"invite_done", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onLoadInvited("OK"); }},
      {"model_change_menu", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onKisyuHen(); }},
      {"model_change_id", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onModelChangeStart(); }},
      {"model_change_input", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onModelChangeGoal(); }},
      {"model_change_done", [](GameRoot& r, server::GameServer&) { r.settingsPanel.onLoadModelChange("coin=5\n"); }},
      {"compensation",
       [](GameRoot& r, server::GameServer& s) {
         s.setCompensation(r._uid, "add:gem=50\n");
         r.settingsPanel.onRepair();
       }},
  };
  for (const Shot& shot : shots)
    for (const char* language : {"ja-JP", "en-US"})
      if (!writeShot(shot, language, *out, font)) return 1;
  return 0;
}
