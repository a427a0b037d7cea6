#pragma once
// The one way tests build a game: a root on a hand-stepped clock, with scripted or seeded
// random values, a temporary data folder (or memory only), the language of the device, an
// offline network or a loopback game server, and recording device services when asked.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/game_root.h"
#include "core/random.h"
#include "game_server.h"
#include "platform/curl_transport.h"
#include "support/fake_device_services.h"
#include "support/test_dir.h"

namespace pikorin::testing {

struct RootOptions {
  std::vector<double> randoms = {};  // handed out in turn, round and round; none: seeded 12345
  std::string deviceLanguage = "ja-JP";
  bool onDisk = true;           // a temporary data folder; false: a store in memory only
  bool loopbackServer = false;  // a loopback game server; the root boots offline, then goes online
  // With loopbackServer: this running server (another harness's, as a second phone has) in place
  // of a new one.
  server::GameServer* sharedServer = nullptr;
  // With loopbackServer: the data folder too (otherwise the store is in memory only).
  bool serverOnDisk = false;
  // With the loopback server: the first run's name screen stays open for the test; otherwise the
  // offline boot closes it (keeping the random name), so the battle has started offline too.
  bool keepNameScreen = false;
  CurlOptions curl = {};
  std::optional<DeviceInfo> fakeDevice = {};  // recording opener, clipboard and analytics
  Settings settings = {};
  BitmapDrawer drawIntoBitmap = {};  // the renderer's capture into a bitmap; none: headless
  WebPageFactory pageEngine = {};    // lays web pages out and draws them; none: headless
  // The rooms' peer group service: a MemoryPeerNetwork's factory, or roomServiceTransports on a
  // test broker; none: every room fails with the network error.
  PeerTransportFactory roomTransports = {};
  std::shared_ptr<AdNetwork> adNetwork = {};                // none: unsupported, as on the desktop
  std::shared_ptr<LocalNotifications> notifications = {};  // none: the recorded reminders
  JpegWriter writeJpeg = {};                                // writes shared pictures; none: they cannot be
  int screenWidth = 640, screenHeight = 960;                // the display's size in pixels
  RewardNetworks rewardNetworks = {};                       // none: the desktop path (or the settings' choice)
};

// The system's app events as a test raises them: the listener is whoever the boot installed.
class FakeAppEvents final : public AppEvents {
 public:
  void listen(AppEventListener* l) override { listener = l; }
  AppEventListener* listener = nullptr;
};

class RootHarness {
  std::unique_ptr<RandomSource> random_;  // first: the public reference names it

 public:
  explicit RootHarness(RootOptions options = {});
  ~RootHarness();

  // The root of the run (made at construction).
  GameRoot& root() { return *root_; }
  GameRoot* operator->() { return root_.get(); }
  // Makes a new root on the same folder, as the next run of the app (the previous one is dropped
  // without leaving).
  GameRoot& start();
  // Starts and runs the first frame, which boots.
  GameRoot& boot();
  // Advances the clock by ms and runs one frame.
  void frame(double ms = 1000.0 / 60);
  // Runs frames of 1/60 s until at least seconds have passed.
  void run(double seconds);
  void setDeviceLanguage(std::string language) { options_.deviceLanguage = std::move(language); }

  // The messages of the dialogs open on the root, bottom first.
  std::vector<std::string> dialogs() const;
  std::string savePath() const { return dir.file(std::string(Device::_PACKAGE_NAME) + ".db"); }

  // With the loopback server: the root's domain, and frame pumps that wait for replies.
  std::string domain() const { return root_->server._DOMAIN; }
  // Runs frames until done() holds, or nothing is left in flight. Gives done()'s last answer.
  bool runFramesUntil(const std::function<bool()>& done);
  void runFramesUntilIdle();

  ManualClock clock;
  TempDir dir;
  FakeDevice fake;
  FakeAppEvents appEvents;  // before the root, which lets go of it when it goes
  std::unique_ptr<server::GameServer> server;
  RandomSource& random;

 private:
  class SwitchTransport;
  RootOptions options_;
  SwitchTransport* transport_ = nullptr;
  CurlTransport* curl_ = nullptr;
  std::unique_ptr<GameRoot> root_;
};

}  // namespace pikorin::testing
