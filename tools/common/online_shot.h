#pragma once
// A game for the picture tools that talks to a loopback game server in the same process: in
// memory, on a hand-stepped clock that starts at startMs, booted with the name screen closed and
// the boot's dialogs answered. Captures go through the tool's renderer.

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/game_root.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/scene_renderer.h"

namespace pikorin::tools {

class OnlineShot {
 public:
  OnlineShot(const char* language, const std::string& serverBase, SceneRenderer& renderer, double startMs = 0)
      : clock(startMs), root(services(language, serverBase, renderer)) {
    root.frame();  // the boot
    root.ranking.nameSetting->visible = false;
    pump();
    while (root.ui.dialogs.dialog) {  // the intro and any notice of the boot
      root.ui.keyDown(Key::Enter);
      pump(20);
    }
  }

  // Frames of real time until the server's answers are in.
  void pump(int frames = 40) {
    for (int i = 0; i < frames; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      clock.advance(1000.0 / 60);
      root.frame();
    }
  }

  ManualClock clock;
  SeededRandom random{7};
  GameRoot root;

 private:
  RootServices services(const char* language, const std::string& serverBase, SceneRenderer& renderer) {
    Settings settings;
    settings.serverBase = serverBase;
    return {clock, random, settings, "", language, std::make_unique<CurlTransport>(), desktopDeviceServices(), {},
            [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
              renderer.capture(source, into, ox, oy);
            }};
  }
};

}  // namespace pikorin::tools
