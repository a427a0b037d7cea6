#pragma once
// One player of a room test: a toolkit of its own (its own stage and delayed calls) on a shared
// hand-stepped clock, a room object on a given peer group service, and a journal of what the
// room told the game, one line per call.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/local_save.h"
#include "core/random.h"
#include "core/ui/toolkit.h"
#include "rooms/p2p.h"

namespace pikorin::testing {

class RoomPlayer {
 public:
  RoomPlayer(ManualClock& clock, std::string uid, std::string name, bool isEnglish = true)
      : clock_(clock), uid_(std::move(uid)), name_(std::move(name)), isEnglish_(isEnglish) {}

  // Makes the room object for the group, on transports from the factory.
  P2P& enter(const std::string& groupName, PeerTransportFactory transports, bool isLeader = false) {
    P2PContext context{ui, clock_, isEnglish_, [] { return 3; },
                       [this](const std::string& line, const PeerMessage& record) {
                         journal.push_back("chat " + record.uid + ": " + line);
                       },
                       std::move(transports)};
    P2PCallbacks calls;
    calls.login = [this] { journal.push_back("login"); };
    calls.myLogin = [this] { journal.push_back("myLogin"); };
    calls.error = [this] {
      journal.push_back("error");
      if (whenError) whenError();
    };
    calls.dispose = [this] { journal.push_back("dispose"); };
    calls.loginFriend = [this](const std::string& userName, double x, double y, int frame, const PeerMessage&) {
      auto avatar = std::make_shared<Clip>();
      avatar->name = userName;
      ui.AD(ui.rootMc, avatar, x, y);
      journal.push_back("loginFriend " + userName + " " + point(x, y) + " frame " + std::to_string(frame));
      return DisplayPtr(avatar);
    };
    calls.move = [this](const DisplayPtr& avatar, double x, double y, const PeerMessage&) {
      journal.push_back("move " + avatar->name + " " + point(x, y));
    };
    calls.tap = [this](const DisplayPtr& avatar, double x, double y, const PeerMessage& m) {
      journal.push_back("tap " + avatar->name + " " + point(x, y) + " #" + std::to_string(m.tapCount.value_or(-1)));
    };
    calls.logoutFriend = [this](const DisplayPtr& avatar, int count, const std::string& group, bool leader) {
      ui.RM(avatar);
      journal.push_back("logoutFriend " + avatar->name + " count " + std::to_string(count) + " " + group +
                        (leader ? " leader" : ""));
    };
    room = std::make_unique<P2P>(std::move(context), uid_, name_, groupName, isLeader, std::move(calls), 7);
    return *room;
  }

  // The player's pointer: moves and presses go through the stage as the platform's would.
  void moveTo(double x, double y) { ui.stage->pointerMove({x, y}); }
  void press(double x, double y) {
    ui.stage->pointerDown({x, y});
    ui.stage->pointerUp({x, y});
  }

  // One frame: what arrived, then the toolkit's timers and tweens over dt seconds.
  void frame(double dt = 0) {
    if (room) room->tick();
    ui.advance(clock_.sinceStartMs(), dt);
  }

  bool saw(const std::string& line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }
  long times(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }
  // The lines that start with prefix.
  std::vector<std::string> linesStarting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : journal)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  static std::string point(double x, double y) {
    return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
  }

  const std::string& uid() const { return uid_; }

 private:
  ManualClock& clock_;
  std::string uid_, name_;
  bool isEnglish_;
  SeededRandom random_{7};
  LocalSave save_{"", clock_};
  TweenEngine tweens_;
  GameSound sound_{tweens_};

 public:
  Toolkit ui{{clock_, tweens_, random_, save_, sound_, isEnglish_, {}}};
  std::vector<std::string> journal;
  std::unique_ptr<P2P> room;
  // What the room screen does on an error, after the journal line (as the game leaves the room).
  std::function<void()> whenError;
};

// Frames of every player until done() holds or the real-time deadline passes (for the network).
inline bool runUntil(const std::vector<RoomPlayer*>& players, const std::function<bool()>& done,
                     std::chrono::milliseconds deadline = std::chrono::milliseconds(3000)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  for (;;) {
    for (RoomPlayer* p : players) p->frame();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace pikorin::testing
