#pragma once
// Players of whole games in rooms: each a root against its own loopback game server, the players
// sharing one peer group service, pressing the rooms panel, the room list, the dialogs and the
// chat window as a player does. Their enemies cannot fall, so every tap shows in the HP.

#include <memory>
#include <string>
#include <vector>

#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin::testing {

class RoomsRun {
 public:
  explicit RoomsRun(PeerTransportFactory transports, std::string language = "en-US",
                    std::optional<DeviceInfo> device = {})
      : h(RootOptions{.deviceLanguage = std::move(language), .loopbackServer = true, .fakeDevice = std::move(device),
                      .roomTransports = std::move(transports)}) {
    h->battle._enemyHP = h->battle._enemyHpMax = 1e12;
    answerIntroDialog(h.root(), h.clock);
    // Games started on one hand-stepped clock would make the same player id from its time.
    static int made = 0;
    h->_uid = "260101-1200-00" + std::to_string(10 + made++ % 90);
    h->save.saveLocal("uid", h->_uid);
  }

  RootHarness h;
  GameRoot& root() { return h.root(); }
  Rooms& rooms() { return h->rooms; }
  std::string uid() { return h->_uid; }

  // Seconds of frames, then the replies that came meanwhile.
  void run(double seconds) {
    h.run(seconds);
    h.runFramesUntilIdle();
  }
  void press(const DisplayPtr& clip) {
    pressDirectly(clip);
    run(0.25);
  }
  void pressTab(const std::string& type) { press(h->battle._tab->getChildByName("Btn" + type)); }
  DisplayPtr panel(const std::string& name) { return rooms().multi->getChildByName(name); }
  DisplayPtr chatPart(const std::string& name) { return rooms().chat->getChildByName(name); }
  void pressPanel(const std::string& name) { press(panel(name)); }
  // A press and release on the screen, as a finger gives them (the room sees it as a tap).
  void tapScreen(double x, double y) {
    root().ui.stage->pointerDown({x, y});
    root().ui.stage->pointerUp({x, y});
  }

  // Types into the top dialog's field and presses one of its buttons.
  void answerInput(const std::string& text, const std::string& button = "BtnOK") {
    auto field = as<TextField>(dialogPart(root().ui.dialogs.dialog, "input_txt"));
    root().ui.textEntry.focus(field);
    root().ui.textEntry.commit(text);
    answerTopDialog(root(), h.clock, button);
    h.runFramesUntilIdle();
  }
  void answerDialog(const std::string& button = "BtnOK") {
    answerTopDialog(root(), h.clock, button);
    h.runFramesUntilIdle();
  }
  std::string topDialog() {
    auto txt = as<TextField>(dialogPart(root().ui.dialogs.dialog, "_txt"));
    return txt ? txt->text() : "";
  }

  // Types a chat line and sends it.
  void chatLine(const std::string& text) {
    auto input = rooms().chat->child<TextField>("input_txt");
    press(input);
    root().ui.textEntry.commit(text);
    press(chatPart("BtnOK"));
  }
  std::string chatLog() { return rooms().chat->child<TextField>("log_txt")->htmlText(); }

  std::vector<server::ReceivedRequest> requestsTo(const std::string& path) const {
    std::vector<server::ReceivedRequest> found;
    for (const auto& r : h.server->requests())
      if (r.path == path) found.push_back(r);
    return found;
  }
  // The room list the server gives, one line for each room.
  void listOnServer(std::string reply) { h.server->scriptReply("api/P2P/loadP2pRoom.php", {.body = std::move(reply)}); }
  // Opens the room list from the panel.
  void openRoomList() {
    pressTab("Multi");
    pressPanel("BtnEnter");
  }
  // The rows of the open room list, top first.
  std::vector<std::shared_ptr<Clip>> listRows() {
    std::vector<std::shared_ptr<Clip>> rows;
    for (const auto& c : root().ui.rootMc->children())
      if (auto list = std::dynamic_pointer_cast<ScrollList>(c))
        for (const auto& row : list->children())
          if (auto clip = as<Clip>(row); clip && list->itemOf(*clip)) rows.push_back(clip);
    return rows;
  }
};

// Frames of every player in turn for the seconds, then every reply in flight.
inline void runAll(const std::vector<RoomsRun*>& players, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
    for (RoomsRun* p : players) p->h.frame();
  for (int round = 0; round < 3; ++round)
    for (RoomsRun* p : players) {
      p->h.runFramesUntilIdle();
      p->h.frame();
    }
}

}  // namespace pikorin::testing
