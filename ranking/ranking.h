#pragma once
// The ranking: the best stage sent to the server's daily ranking, the hub of the Ranking tab, the
// ranking pages in the web page view, and the screen where the player names themselves.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "battle/later_parts.h"
#include "core/local_save.h"

namespace pikorin {

class Battle;
class Clip;
class Clock;
class Device;
class GameSound;
class ServerClient;
class Toolkit;
class WebViewHost;
struct EventPrize;
struct ProgressAndStartScore;

struct RankingContext {
  LocalSave& save;
  Toolkit& ui;
  GameSound& sound;
  ServerClient& server;
  WebViewHost& web;
  Clock& clock;
  Device& device;
  bool isEnglish;
  // The address of the server's ranking pages, with the player id; the first frame writes it.
  const std::string& rankingPageUrl;
  // The battle: its music for its current state, and the chance of a full-screen ad around it.
  Battle& battle;
  // The look of the player's avatar, kept by the economy.
  const int& avatarBodyFrame;
};

class Ranking final : public ScoreSend, public RankingTab, public CoinBursts {
 public:
  explicit Ranking(RankingContext context);
  Ranking(const Ranking&) = delete;
  Ranking& operator=(const Ranking&) = delete;

  // --- the score send ---
  // Offers a stage (as text): a new best is recorded at once and sent, or held back until the
  // interval since the last send has passed. isNow skips the interval (a trial castle kill);
  // sendCount0 counts the retries already made; isForce is handed on to them.
  void sendRanking(const std::string& score, bool isForce = false, int sendCount0 = 0, bool isNow = false);
  void sendRanking(int stage, bool isForce, int sendCount0, bool isNow) override;
  // Sends a held score now (the app is left, the ranking pages open).
  void sendDelayRanking();
  // A developer notice; the production build only writes it to the trace.
  void Toast(const std::string& s);

  double _scoreLastSendMSec = -60000;  // ms since start of the last send that went out
  // The held send: a delayed call on this record, its send in comp while it waits.
  struct HeldSend {
    std::function<void()> comp;
  };
  const std::shared_ptr<HeldSend> _scoreSendTimer = std::make_shared<HeldSend>();
  const int& _avatarBodyFrame;  // the avatar's body look, as the economy keeps it

  // --- yesterday's event result and the coin bursts ---
  // Asks for yesterday's event log of the server time (Unix seconds) unless that day was read;
  // a listed player is congratulated and paid.
  void checkEventResult(double serverTime);
  // Pays rewardCoin coins: a rising text with prebStr before the amount, and coinCount clips
  // flying to the counter.
  void addCoinAnime(double rewardCoin, const std::string& prebStr = "", int coinCount = 5);
  std::function<void()> animeCoinFerver(int len, ClipMaker getMc = nullptr, double t = 0.8, double ty = 500,
                                        double s = 0.6, const std::string& rensaSE = "") override;
  void animeMcFerver(int len, ClipMaker getMc, double t = 0.8, double ty = 500, double s = 0.6) override;
  // Who gives drink prizes (the shop); none: drink prizes are not paid.
  DrinkRewards* drinks = nullptr;

  // --- the hub of the Ranking tab (`Casino`) ---
  void showRanking(std::function<void()> callBack0, bool isEdit = false, double d0 = 0,
                   const std::string& type0 = "", bool isShowSelect = false);
  void showRanking() override { showRanking(nullptr); }
  void leaveRankingTab() override;
  // The bet-pending state with the pending bet written out; the result-ready state.
  void setYosouState();
  void tShowBtns();
  bool _isOKResultTime = false;  // the result day of the pending bet has been seen in this run

  // --- the ranking pages (`Ranking`) ---
  // callBack0 is the screen's return call, kept until the pages close; the hub opens them with
  // the defaults, and nothing reads isEdit or type0.
  void showRanking2(std::function<void()> callBack0 = nullptr, bool isEdit = false, double d0 = 0,
                    const std::string& type0 = "");
  void loadMyRanking();
  void setRankingTab(const std::string& button);
  std::string _tabState;  // the lit tab button

  // --- the name screen (`NameSetting`) ---
  // callBack runs once when the screen ends, whichever button ends it; isBGM starts the battle
  // music a moment later (the first run).
  void showNameSetting(bool isRanking = false, std::function<void()> callBack = nullptr, bool isBGM = false);

  const std::shared_ptr<Clip> casino;       // `Casino`
  const std::shared_ptr<Clip> rankingMc;    // `Ranking`
  const std::shared_ptr<Clip> nameSetting;  // `NameSetting`

 private:
  enum class SendKind { Offer, Held, Retry };
  void sendScore(const std::string& score, bool isForce, int sendCount0, bool isNow, SendKind kind);
  bool checkSendInterval(double now, const std::string& score, bool isForce);
  RecordRef scoreForm(const std::string& score, const ProgressAndStartScore& today);
  void sendFailed(const std::string& score, bool isForce, int sendCount0, bool isNow);

  // Seams of the betting game, which is built later: they only note the call.
  void onYosou();
  void loadYosouResult();
  void loadServerTime();
  void showYosouLog();

  void readEventResult(const std::string& name, const std::string& text, int status);
  void showEventPrize(int rank, const EventPrize& prize);
  std::set<std::string> eventAsking_;  // event log names with a request in flight

  void initRankingButtons();
  void onRankingTab(const std::string& button, const std::string& type);
  void openRankingPage(const std::string& url, const std::string& loadStr = "");
  void playLoading(bool on);
  void showMovedSaveNotice();

  void initNameSetting();
  void onNameOK();
  void endNameSetting();

  LocalSave& save_;
  Toolkit& ui_;
  GameSound& sound_;
  ServerClient& server_;
  WebViewHost& web_;
  Clock& clock_;
  Device& device_;
  const bool _isEnglish;
  const std::string& rankingPageUrl_;
  Battle& battle_;

  // The hub's first opening: its flag and the arguments its ranking button keeps.
  bool casinoInit_ = false;
  std::function<void()> firstCallBack0_;
  bool firstIsEdit_ = false;
  double firstD0_ = 0;
  std::string firstType0_;
  // The pages: bound once, and the address of this opening.
  bool rankingInit_ = false;
  std::string url_parent;
  // The name screen: bound once, the callback of this opening, where OK stands at the start,
  // whether it covers the ranking pages.
  bool nameInit_ = false;
  std::function<void()> nameCallBack_;
  double okX_ = 0;
  double okY_ = 0;
  bool nameCoversPage_ = false;
};

// The page of the player's own bests, best stage first, at most 3000 rows (the stored list is cut
// to them). Every text from the save is escaped.
std::string getMyRankHtml(LocalSave& save);

}  // namespace pikorin
