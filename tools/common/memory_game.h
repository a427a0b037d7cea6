#pragma once
// A game kept in memory (no data folder) for the picture tools that start from a first run: the
// boot on a hand-stepped clock, captures through the tool's renderer, and a player's presses.

#include <memory>
#include <string>

#include "core/game_root.h"
#include "platform/curl_transport.h"
#include "platform/desktop_device.h"
#include "platform/scene_renderer.h"

namespace pikorin::tools {

struct MemoryGameOptions {
  unsigned seed = 7;
  bool online = false;                   // talks to the settings' game server
  PeerTransportFactory rooms = {};       // the rooms' peer service; none: rooms fail
};

class MemoryGame {
 public:
  MemoryGame(const char* language, SceneRenderer& renderer, MemoryGameOptions options = {})
      : random(options.seed),
        root({clock, random, Settings{}, "", language,
              options.online ? std::make_unique<CurlTransport>() : nullptr, desktopDeviceServices(), {},
              [&renderer](const DisplayObject& source, BitmapData& into, double ox, double oy) {
                renderer.capture(source, into, ox, oy);
              },
              std::move(options.rooms)}) {
    root.frame();  // the boot
  }
  MemoryGame(const MemoryGame&) = delete;
  MemoryGame& operator=(const MemoryGame&) = delete;

  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      clock.advance(1000.0 / 60);
      root.frame();
    }
  }
  // The first run's name screen closed, then its dialogs answered as a player does with `key`.
  void passFirstRun(Key key = Key::Enter) {
    if (root.ranking.nameSetting->visible) pressOn(root.ranking.nameSetting->getChildByName("BtnClose"));
    run(0.5);
    closeDialogs(key);
  }
  // Presses `key` every third of a second until no dialog is open (at most 200 frames).
  void closeDialogs(Key key = Key::Enter) {
    for (int i = 0; i < 200 && root.ui.dialogs.dialog; ++i) {
      if (i % 20 == 0) root.ui.keyDown(key);
      clock.advance(1000.0 / 60);
      root.frame();
    }
  }
  // A press and release delivered to the object itself, where its origin is.
  static void pressOn(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    for (PointerEventType type : {PointerEventType::Press, PointerEventType::Release})
      obj->deliver(PointerEvent{type, p, obj.get(), obj.get()});
  }
  void pressTab(const char* type) {
    pressOn(root.battle._tab->getChildByName(std::string("Btn") + type));
    run(0.3);
  }
  // A tap on the screen at (x, y), as the pointer gives it.
  void tap(double x, double y) {
    root.ui.stage->pointerMove({x, y});
    root.ui.stage->pointerDown({x, y});
    root.ui.stage->pointerUp({x, y});
  }
  void tap(const DisplayPtr& obj) {
    const Point p = obj->localToGlobal({0, 0});
    tap(p.x, p.y);
  }

  ManualClock clock;
  SeededRandom random;
  GameRoot root;
};

}  // namespace pikorin::tools
