#pragma once
// The ranking: the best stage sent to the server's daily ranking, the hub of the Ranking tab, the
// ranking pages in the web page view, and the screen where the player names themselves.

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "battle/later_parts.h"
#include "core/local_save.h"
#include "core/ui/scroll_list.h"
#include "ranking/bet_gems.h"
#include "ranking/bet_rules.h"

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
struct RankerItem;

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
  // The battle: its music for its current state, the chance of a full-screen ad around it, and
  // the coins the betting game pays.
  Battle& battle;
  // The look of the player's avatar, kept by the economy.
  const int& avatarBodyFrame;
  BetGems& gems;
  // The player ids whose betting rates are capped.
  const std::vector<std::string>& rateCapUids;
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

  // --- the betting game: the bet type, the server's time, the lists and the rates ---
  void onYosou();
  void onYosouGem();
  void onYosouCoin();
  // The result-day check of the hub: quiet, it only ever shows the result button.
  void loadServerTime();
  // The closing-hour check before a bet is stored: callBack(server ms, day key) while bets are open.
  void loadCasinoTimeOK(std::function<void(double serverMs, const std::string& dayKey)> callBack);
  void showDialogYosouTimeOut();
  void showSelectRanker();
  void onLoadRanker(const std::string& s);
  void showCasinoRankerScroll();
  // Reports yesterday's place of the player uid0, 0 when absent.
  void loadYesterdayRanking(const std::string& uid0, std::function<void(int yesterdayRank)> callBack);
  void tSetArray(const std::vector<std::string>& lines, const std::string& uid0,
                 const std::function<void(int)>& callBack);
  std::array<double, kRateRows> getCasinoRateArray(int baseRank, bool isSpecial, const std::string& uid) const;
  void showSelectRank(const std::string& userName, const std::shared_ptr<RankerItem>& o0);
  bool _isYosouGem = false;  // the bet type chosen last
  std::vector<std::shared_ptr<RankerItem>> _casinoRankerArray;
  std::vector<std::string> _yesterdayRankArray;

  // --- the betting game: placing a bet and its log ---
  void showSelectGem(const std::string& name, int rank, double rate, int gem0, const std::shared_ptr<RankerItem>& o0);
  void showLastConfirm(const std::string& name, int rank, double rate, int gem, const std::shared_ptr<RankerItem>& o0);
  void onCompCasino(const std::string& name, int rank, double rate, int stake, const std::string& uid,
                    const std::string& betDate, const std::string& dayKey, double bonusCoins);
  void removeCasinoData();
  void saveYosouLog(bool isStart, double gem, const std::string& targetUser, double rate, double rewardCoin = 0);
  void showYosouLog();
  void updateYosouLogPos();

  // --- the betting game: the result, the payout and the rescue offer ---
  void loadYosouResult();
  void showYosouResult(int result_rank);
  void showDialogYosouTeat(int refund);
  void showYosouKyuusai(int gem_reward, int gem_pre_need0 = 0);
  void showYosouKyuusaiComp(int gem_reward, int gem_start1, int gem_start2);
  void showYosouKyuusaiError(int gem_reward, int gem_pre_need);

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


  // The betting game's server time: Unix seconds and the server's day key; none on a failure.
  struct YosouTime {
    double seconds;
    std::string dayKey;
  };
  void loadYosouTime(std::function<void(std::optional<YosouTime>)> callBack);
  // A betting request with the common fields: reply(text) for a 2xx answer that is no server
  // error page, failed() for anything else.
  void postCasino(const std::string& path, RecordRef form, std::function<void(const std::string&)> reply,
                  std::function<void()> failed);
  // The overlay closes and the network error dialog tells of a failed betting request.
  void casinoFailed();
  void openBetList(ScrollListItems items, int headerFrame, std::function<void(ScrollListItem&)> onPick,
                   std::function<void()> onClose);
  void showStakeRefusal(const std::string& msg, const std::string& button, bool closeReopens,
                        std::function<void()> reopen);
  void refundUncheckableBet();
  void settleResult(const std::string& reply);
  void endRescue();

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

  // The betting game's one request of each flow: a second press waits for the first answer.
  bool timeCheckPending_ = false;
  bool resultPending_ = false;
  // Whether the battle screen showed when the rescue offer hid it.
  std::optional<bool> battleShownBeforeRescue_;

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
  BetGems& gems_;
  const std::vector<std::string>& rateCapUids_;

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
