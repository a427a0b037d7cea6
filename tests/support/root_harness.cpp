/*
 * Builds a game root for a test and replaces it when the test starts the game again. A loopback
 * server comes first, because its address must be in the settings before start() hands them to the
 * root. Requests go through a switchable transport that begins offline and is given the curl
 * client after the first frame. The root owns that transport, and the harness keeps a plain
 * pointer to it for the switch.
 */
#include "support/root_harness.h"

#include <stdexcept>

#include "game_server.h"
#include "platform/desktop_device.h"
#include "support/dialog_helpers.h"
#include "core/net/no_network.h"

namespace pikorin::testing {

namespace {

// Each wait gives at most this long to the sockets; the cap keeps a broken test from hanging.
constexpr int kWaitMs = 20;
// At 20 ms each, 2000 waits come to about 40 seconds.
constexpr int kMaxWaits = 2000;

std::unique_ptr<RandomSource> makeRandom(const std::vector<double>& randoms) {
  // The fixed seed makes runs without scripted values repeatable.
  if (randoms.empty()) return std::make_unique<SeededRandom>(12345);
  return std::make_unique<ScriptedRandom>(randoms);
}

server::ServerOptions loopbackOptions() {
  server::ServerOptions options;
  // Both ends need the same key, so the server takes the one in the default Settings.
  options.encryptKey = Settings{}.encryptKey;
  return options;
}

}  // namespace

// The network the root was given: offline until the loopback server's client is put in.
class RootHarness::SwitchTransport final : public HttpTransport {
 public:
  bool start(HttpRequest request, Done done) override { return inner->start(std::move(request), std::move(done)); }
  void poll() override { inner->poll(); }
  std::size_t inFlight() const override { return inner->inFlight(); }
  void waitForActivity(int maxMs) override { inner->waitForActivity(maxMs); }
  std::unique_ptr<HttpTransport> inner = std::make_unique<NoNetwork>();
};

RootHarness::RootHarness(RootOptions options)
    : random_(makeRandom(options.randoms)), random(*random_), options_(std::move(options)) {
  if (options_.loopbackServer && options_.sharedServer) {
    options_.settings.serverBase = options_.sharedServer->baseUrl();
    // With a server, serverOnDisk replaces whatever onDisk was set to.
    options_.onDisk = options_.serverOnDisk;
  } else if (options_.loopbackServer) {
    server = std::make_unique<server::GameServer>(loopbackOptions());
    std::string error;
    if (!server->start(error)) throw std::runtime_error("loopback server: " + error);
    options_.settings.serverBase = server->baseUrl();
    options_.onDisk = options_.serverOnDisk;
  }
  start();
  if (options_.loopbackServer) {
    // Boot offline, so every test starts from a booted root and an empty request log.
    root_->frame();
    if (!options_.keepNameScreen) closeFirstRunNameScreen(*root_, clock);
    auto curl = std::make_unique<CurlTransport>(options_.curl);
    curl_ = curl.get();
    transport_->inner = std::move(curl);
  }
}

RootHarness::~RootHarness() = default;

GameRoot& RootHarness::start() {
  // The old root goes first, so two roots never use the same data folder at once.
  root_.reset();
  auto transport = std::make_unique<SwitchTransport>();
  transport_ = transport.get();
  DeviceServices device{};
  if (options_.fakeDevice) device = {*options_.fakeDevice, fake.opener, fake.clipboard, fake.analytics};
  else device = {desktopDeviceInfo(), fake.opener, fake.clipboard, std::make_shared<RecordingAnalytics>(false)};
  root_ = std::make_unique<GameRoot>(RootServices{clock, random, options_.settings, options_.onDisk ? dir.path() : "",
                                                  options_.deviceLanguage, std::move(transport), std::move(device),
                                                  options_.pageEngine, options_.drawIntoBitmap, options_.roomTransports, nullptr,
                                                  options_.notifications, options_.adNetwork, options_.writeJpeg,
                                                  options_.screenWidth, options_.screenHeight, {},
                                                  options_.rewardNetworks, &appEvents});
  return *root_;
}

GameRoot& RootHarness::boot() {
  start().frame();
  return *root_;
}

void RootHarness::frame(double ms) {
  clock.advance(ms);
  root_->frame();
}

void RootHarness::run(double seconds) {
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) frame();
}

std::vector<std::string> RootHarness::dialogs() const { return openDialogTexts(*root_); }

bool RootHarness::runFramesUntil(const std::function<bool()>& done) {
  for (int i = 0; i < kMaxWaits; ++i) {
    root_->frame();
    if (done()) return true;
    // With nothing in flight no reply can change the answer, so waiting stops. Without a loopback
    // server curl_ is null and a single frame runs.
    if (!curl_ || curl_->inFlight() == 0) return false;
    curl_->waitForActivity(kWaitMs);
  }
  return done();
}

void RootHarness::runFramesUntilIdle() {
  // A condition that never holds leaves the end to the in-flight check or the cap.
  runFramesUntil([] { return false; });
}

}  // namespace pikorin::testing
