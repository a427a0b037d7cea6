#pragma once
// A game against the loopback server (or another game's server, as a second phone), with the
// battle standing still, and the settings panel driven the way a player does: the battle's
// settings button, the panel's buttons, the dialogs and their text fields.

#include <string>
#include <vector>

#include "core/local_notifications.h"
#include "core/save_store.h"
#include "support/dialog_helpers.h"
#include "support/root_harness.h"

namespace pikorin::testing {

class SettingsRun {
  server::GameServer* shared_;  // first: the harness is built on it

 public:
  explicit SettingsRun(RootOptions options = {.deviceLanguage = "en-US"})
      : shared_(options.sharedServer), h(withServer(std::move(options), reminders)) {
    h->battle._enemyHP = h->battle._enemyHpMax = 1e300;
    answerIntroDialog(h.root(), h.clock);
    // Ids come from the device's clock, which every test game shares: a second phone's first
    // run came at another minute.
    if (shared_) {
      h->_uid += "-2nd";
      h->save.saveLocal("uid", h->_uid);
    }
  }

  // The reminders left with the system, as the desktop records them.
  const std::shared_ptr<RecordedReminders> reminders = std::make_shared<RecordedReminders>();
  RootHarness h;
  GameRoot& root() { return h.root(); }
  SettingsPanel& panel() { return h->settingsPanel; }
  // The server this game talks to.
  server::GameServer& server() { return shared_ ? *shared_ : *h.server; }

  void run(double seconds) {
    h.run(seconds);
    h.runFramesUntilIdle();
  }
  void press(const DisplayPtr& clip) {
    ASSERT_TRUE(clip);
    pressDirectly(clip);
    run(0.25);
  }
  // The battle's settings button.
  void open() { press(h->battle._p->getChildByName("BtnSetting")); }
  void pressPanel(const std::string& name) {
    ASSERT_TRUE(panel().Setting) << "the panel is closed";
    press(panel().Setting->getChildByName(name));
  }
  // A button of the top dialog ("BtnOK", "BtnCancel", "BtnClose", "Btn1".."Btn3"), and the replies.
  void answer(const std::string& button) {
    answerTopDialog(root(), h.clock, button);
    h.runFramesUntilIdle();
  }
  // Types into the open input dialog and presses its OK, then waits for the replies.
  void type(const std::string& text) {
    root().ui.textEntry.commit(text);
    run(0.1);
    answer("BtnOK");
    run(0.1);
  }
  // The value the save file holds for key: what the last flush wrote.
  Value onDisk(const std::string& key) const {
    SaveStore file(h.savePath(), h.clock);
    return file.load(key);
  }
  std::string topDialog() const {
    const auto texts = h.dialogs();
    return texts.empty() ? "" : texts.back();
  }
  std::vector<server::ReceivedRequest> requestsTo(const std::string& path) const {
    std::vector<server::ReceivedRequest> found;
    for (const auto& r : (shared_ ? shared_ : h.server.get())->requests())
      if (r.path == path) found.push_back(r);
    return found;
  }
  bool playing(const std::string& name) {
    for (const auto& n : h->sound._mixer.playingNames())
      if (n == name) return true;
    return false;
  }

  // A second game on this one's server.
  static RootOptions secondPhone(SettingsRun& first, RootOptions options = {.deviceLanguage = "en-US"}) {
    options.sharedServer = first.h.server.get();
    return options;
  }

 private:
  static RootOptions withServer(RootOptions options, const std::shared_ptr<RecordedReminders>& reminders) {
    options.loopbackServer = true;
    options.serverOnDisk = true;
    options.notifications = reminders;
    return options;
  }
};

}  // namespace pikorin::testing
