// Pictures of the settings panel and its account services in both languages, drawn headless by
// the game's renderer against an in-process loopback server: settings_shots [--out DIR] writes
// settings_<screen>_{ja,en}.png for the panel, the invite menu, the invite code, the code input,
// the accepted code, the model change menu, the model change ID, its input, the moved-in done
// dialog and the compensation question.
#include <cstdio>
#include <functional>
#include <string>

#include "game_server.h"
#include "tools/common/online_shot.h"
#include "tools/common/shot_game.h"

namespace {

using namespace pikorin;

struct Shot {
  const char* name;
  std::function<void(GameRoot&, server::GameServer&)> show;
};

bool writeShot(const Shot& shot, const char* language, const std::string& dir, tools::ShotScreen& view) {
  server::ServerOptions options;
  options.encryptKey = Settings{}.encryptKey;
  server::GameServer gameServer(options);
  std::string error;
  if (!gameServer.start(error)) {
    std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
    return false;
  }
  tools::OnlineShot game(language, gameServer.baseUrl(), *view.renderer);
  GameRoot& root = game.root;
  root.settingsPanel.showSetting();
  game.pump(20);
  shot.show(root, gameServer);
  game.pump(60);  // the answers, then the pop-in ends
  return view.write(root, dir, std::string("settings_") + shot.name);
}

}  // namespace

int main(int argc, char** argv) {
  const auto out = tools::outDirOf(argc, argv);
  if (!out) return 2;
  tools::ShotScreen view;
  if (!view.ok()) return 1;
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
      if (!writeShot(shot, language, *out, view)) return 1;
  return 0;
}
