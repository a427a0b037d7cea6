#pragma once
// The root of the game: it owns the machine's services, the save, the toolkit, sound, the
// server client, the collection and one object per subsystem, and wires them together. It
// holds no rule of its own beyond the boot; the members are built in declaration order, and
// that order is the composition (see game_root.cpp for why it matters).

#include <memory>
#include <string>

#include "battle/battle.h"
#include "book/book.h"
#include "characters/collection.h"
#include "core/ad_network.h"
#include "core/ads.h"
#include "core/app_events.h"
#include "core/book_links.h"
#include "core/app_restart.h"
#include "core/clock.h"
#include "core/net/daily_checks.h"
#include "core/local_notifications.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/device_services.h"
#include "core/net/http_transport.h"
#include "core/net/login_news.h"
#include "core/net/server_client.h"
#include "core/random.h"
#include "core/reminders.h"
#include "core/reward_network.h"
#include "core/server_backup.h"
#include "core/settings.h"
#include "core/settings_links.h"
#include "core/share.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/tween/tween_engine.h"
#include "core/ui/web_view_host.h"
#include "economy/economy.h"
#include "economy/login_draw.h"
#include "economy/reward_videos.h"
#include "ranking/ranking.h"
#include "rooms/rooms.h"

namespace pikorin {

// What the root needs from the machine it runs on, all given at construction.
struct RootServices {
  Clock& clock;
  RandomSource& random;
  Settings settings;
  std::string dataDir;         // where the save store and per-install files live; empty: memory only
  std::string deviceLanguage;  // e.g. "ja-JP", "en-US"
  std::unique_ptr<HttpTransport> http;  // the HTTP client, polled once per frame; none: offline
  DeviceServices device;                // opener, clipboard, analytics, device facts
  WebPageFactory pageEngine = {};       // lays web pages out and draws them (none headless)
  BitmapDrawer drawIntoBitmap = {};     // the renderer's capture into a bitmap (none headless)
  PeerTransportFactory roomTransports = {};  // the rooms' peer group service; none: rooms fail
  AppRestart* restart = nullptr;        // starts the game again; none: the reboot is only noted
  std::shared_ptr<LocalNotifications> notifications = {};  // none: recorded (and with a data folder, written)
  std::shared_ptr<AdNetwork> adNetwork = {};                // none: unsupported, as on the desktop
  JpegWriter writeJpeg = {};                                // writes shared pictures; none: they cannot be
  int screenWidth = 640, screenHeight = 960;                // the display's size in pixels
  PictureDecoder decodePicture = {};                        // icon pictures' pixels; none: blank
  // The two rewarded-video networks; none: the desktop path, or the simulated pair the settings ask for.
  RewardNetworks rewardNetworks = {};
  AppEvents* appEvents = nullptr;  // the system's word on leaving and returning; none: nobody tells
};

class GameRoot final : private FlushProblemListener, private ServerClientGame, private AppEventListener {
 public:
  explicit GameRoot(RootServices services);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;
  ~GameRoot() override;

  // One frame's logic: pointer input and server replies, one-shot timers, frame listeners, then
  // tweens; the platform draws the stage after it. The first one runs the boot.
  void frame();
  // The game closes (window closed, signal, end of a scripted run): the steps of leaving, then
  // the held score send and up to 3 s for the uploads, then the last flush.
  void leave();
  // The app goes to the background and comes back (the window loses and regains focus).
  void Deactivate();
  void Activate();

  Clock& clock;
  RandomSource& random;
  const Settings settings;
  const std::string dataDir;
  const std::string deviceLanguage;
  const int screenWidth, screenHeight;
  long frameCount = 0;

 private:
  std::unique_ptr<HttpTransport> http_;
  std::shared_ptr<LocalNotifications> notifications_;
  AppEvents* appEvents_;

 public:

  LocalSave save;
  // The language of the run: the stored "lang" when set, else the device language; English
  // unless it is "ja". Fixed for the run.
  const bool _isEnglish;
  TweenEngine tweens;
  GameSound sound{tweens};
  Toolkit ui;
  Device device;
  ServerClient server;
  WebViewHost web;
  LoginNews login;
  DailyChecks daily{save, device};
  Collection collection;
  Battle battle;
  Economy economy;
  Ranking ranking;
  Rooms rooms;
  ServerBackup backup;
  Reminders reminders;
  Ads ads;
  Sharing share;
  RewardVideoOffer videos;
  LoginDraw loginDraw;
  RootBookLinks bookLinks{economy, rooms, share, ui};
  Book book;
  SettingsLinks settingsLinks{backup, reminders, share, ads};
  SettingsPanel settingsPanel;

  // --- boot state ---
  std::string _uid;
  bool _isFirstBoot = false;   // a first run, until the app is first left
  bool _isFirstBoot2 = false;  // the first backup upload is not yet sent
  bool _isActivate = true;     // the app is in front
  double dx = 0, dy = 0;       // the root's own place after the boot's layout shift
  double _volume = 1;          // the volume restored at each return
  std::string _RANKING_SAVE_API;     // set by the first frame
  std::string _RANKING_WEBVIEW_API;  // set by the first frame, with the player id

  // The first frame's script: first values, the ranking addresses, then the common boot step.
  void firstFrame();
  // The common boot step: the system services, first-run or later-run defaults of the store, the
  // stage, the boot count, the flush and the player id.
  void initCom();
  // Listens to the system's leaving, returning and key events.
  void initNative();
  // A new player id from the device's local time: YYMMDD-HHMM-SSCC.
  std::string generateUserID();
  // A random entry of the nickname list followed by two digits, "01" to "99".
  std::string getRandomUserName();

 private:
  void flushFailed() override;
  int currentStage() const override { return battle._stageNo; }
  void afterSavePatch() override;
  void onTrustedServerTime(double serverSec) override;
  void onDeactivate() override { Deactivate(); }
  void onActivate() override { Activate(); }
  bool onKeyDownNative(SystemKey key) override;

  void startBattle();
  void startFirstBattle();
  void writeFirstRunDefaults(double bootTime);
  void addEveryStartDefaults();
  void tellSaveOpenProblem();

  double lastFrameMs_;
};

}  // namespace pikorin
