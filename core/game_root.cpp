#include "core/game_root.h"

#include "core/net/no_network.h"
#include "core/net/run_language.h"
#include "economy/simulated_video_networks.h"

namespace pikorin {

// The order of the members is the order of construction, and each step needs the ones before:
// the save opens before the language flag, which reads "lang" from it; the tween engine comes
// before sound (its pools fall back on delayed calls) and the toolkit; sound before the toolkit
// (buttons sound); the device before the server client (the common fields name it); the server
// client before the web view and the login (they fetch through it); the collection after the
// toolkit (it registers the character clips); the battle on all of them; the economy and the
// ranking after the battle, which they call (the ranking reads its page address only once the
// first frame has written it); the rooms last, over the battle they tap on and the player id the
// first frame writes; the book after the economy, the rooms and the share panel it links to. The
// settings panel comes last, over the services it links to; the ads, built before it, only keep a
// reference to it for the battle's settings button.
GameRoot::GameRoot(RootServices services)
    : clock(services.clock),
      random(services.random),
      settings(std::move(services.settings)),
      dataDir(std::move(services.dataDir)),
      deviceLanguage(std::move(services.deviceLanguage)),
      screenWidth(services.screenWidth),
      screenHeight(services.screenHeight),
      http_(services.http ? std::move(services.http) : std::make_unique<NoNetwork>()),
      notifications_(services.notifications ? std::move(services.notifications)
                                            : std::make_shared<RecordedReminders>(
                                                  dataDir.empty() ? std::string() : dataDir + "/reminders.json")),
      appEvents_(services.appEvents),
      save(dataDir.empty() ? std::string() : dataDir + "/" + Device::_PACKAGE_NAME + ".db", clock),
      _isEnglish(isEnglishRun(save.loadLocal("lang"), deviceLanguage)),
      ui(ToolkitContext{clock, tweens, random, save, sound, _isEnglish, std::move(services.drawIntoBitmap)}),
      device(DeviceContext{std::move(services.device), settings, dataDir, deviceLanguage, clock, save}),
      server(ServerClientContext{*http_, settings, deviceLanguage, _isEnglish, clock, random, save, device, ui}),
      web(ui, server, std::move(services.pageEngine), server._DOMAIN),
      login(server, save, device, ui, _isEnglish, std::move(services.decodePicture)),
      collection(save, ui, device, settings),
      battle(BattleContext{save, ui, sound, server, collection, daily, device, random, _isEnglish,
                          settings.trialCastleStage}),
      economy(EconomyContext{save, ui, device, _isEnglish, battle, collection}),
      ranking(RankingContext{save, ui, sound, server, web, clock, device, _isEnglish, _RANKING_WEBVIEW_API, battle,
                             economy._avatarBodyFrame, economy, settings.rateCapUids}),
      rooms(RoomsContext{save, ui, sound, server, clock, battle, _uid, _isEnglish, std::move(services.roomTransports),
                         economy._avatarBodyFrame}),
      backup(ServerBackupContext{save, server, device, ui, _isEnglish, battle._stageNo, _uid, _isFirstBoot2,
                                 services.restart}),
      reminders(RemindersContext{save, battle, collection, clock, _isEnglish, *notifications_}),
      ads(AdsContext{save, settings, device, clock, ui, battle, economy._isGacya, settingsPanel}, std::move(services.adNetwork)),
      share(SharingContext{save, ui, device, clock, settings, battle, collection, web, ads, dataDir, _isEnglish,
                           std::move(services.writeJpeg)}),
      videos(RewardVideoContext{save, ui, device, settings, server, battle, economy, _isActivate, _volume,
                                [this] { ads.hideBanner(); }, [this] { ads.showFooterBanner(); }, _isEnglish,
                                services.rewardNetworks.present() ? services.rewardNetworks
                                : settings.rewardVideos == "simulated" ? makeSimulatedRewardNetworks(ui)
                                                                       : RewardNetworks{}}),
      loginDraw(LoginDrawContext{save, ui, battle, economy, web, _isEnglish}),
      book(BookContext{save, ui, sound, collection, device, _isEnglish, settings.bookShowsAll, settings.tweetPage,
                       bookLinks}),
      settingsPanel(SettingsContext{save, ui, sound, server, device, battle, daily, login, _uid, _volume, _isEnglish,
                                    settingsLinks}),
      lastFrameMs_(clock.sinceStartMs()) {
  save.setFlushProblemListener(this);
  ui.dialogs.setCoverListener(&web);
  sound.setBattleSoundGate(&battle);
  server.setGame(this);
  daily.setGate(&battle);
  daily.setOpener(&loginDraw);
  economy.links.videos = &videos;
  battle.links.gems = &economy;
  battle.links.field = &economy;
  battle.links.score = &ranking;
  battle.links.ranking = &ranking;
  battle.links.shop = &economy;
  economy.shopLinks.bursts = &ranking;
  economy.shopLinks.backup = &backup;
  economy.shopLinks.bite = &battle;
  ranking.drinks = &economy;
  battle.links.multi = &rooms;
  battle.links.backup = &backup;
  battle.links.around = &ads;
  battle.links.sharing = &share;
  battle.links.zukan = &book;
}

GameRoot::~GameRoot() {
  if (appEvents_) appEvents_->listen(nullptr);
  save.setFlushProblemListener(nullptr);
  server.setGame(nullptr);
}

// Input (pointer events, then server replies), timers, frame listeners, then tweens: the one
// fixed order of every frame. The very first frame runs the boot.
void GameRoot::frame() {
  ui.stage->dispatchQueuedInput();
  http_->poll();
  if (frameCount == 0) firstFrame();
  ++frameCount;
  const double now = clock.sinceStartMs();
  ui.advance(now, (now - lastFrameMs_) / 1000.0);
  lastFrameMs_ = now;
}

void GameRoot::flushFailed() {
  ui.dialogs.showDialog1(_isEnglish ? "Low capacity\nFor example, please remove unnecessary app's,\nmove photo's another "
                                      "place.\nand plz reboot"
                                    : "端末の容量が不足しています！\nお手数ですが不要なアプリや写真を\n削除したり、移動したりした後、\n再起動してください。");
}

void GameRoot::afterSavePatch() {
  battle._stageNo = save.loadNumLocal("stageNo");
  battle.updateCoinTxt();
  battle.updateDrink();
  battle.updateMahouzin();
  // Copies and the avatar may have come with the patch.
  economy.updateGachaKyara();
  economy.updateAvatarBodyFrame();
}

// A new install's first run sees no event result: the player cannot be in yesterday's ranking.
void GameRoot::onTrustedServerTime(double serverSec) {
  daily.checkLoginBonus(serverSec);
  if (!_isFirstBoot) ranking.checkEventResult(serverSec);
}

}  // namespace pikorin
