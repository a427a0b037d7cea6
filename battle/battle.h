#pragma once
// The tap battle: the battle screen `Game` and the tab bar `Tab`, the start-up that stands them
// up, the enemy with its stages and the kill, the taps and the party's attacks, the skill bar
// with its cooldowns and the skills' effects, the boss warning, the boss time limit with its
// continue offer and retire mode, and the resume bonus. It answers what the rest of the game
// asks of the battle: whether the screen is busy
// for a login draw, and whether battle sounds may play.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/angel_event.h"
#include "battle/helper_rules.h"
#include "battle/trial_rules.h"
#include "battle/later_parts.h"
#include "battle/skill_button.h"
#include "characters/chara_record.h"
#include "core/net/login_draw.h"
#include "core/rules/friend_table.h"
#include "core/rules/skill_table.h"
#include "core/sound/battle_sound_gate.h"
#include "core/ui/scroll_list.h"
#include "core/value.h"
#include "economy/shop_seams.h"

namespace pikorin {

class Clip;
class Collection;
class Container;
class DailyChecks;
class Device;
class GameSound;
class LocalSave;
class RandomSource;
class ServerClient;
class TextField;
class Toolkit;

struct BattleContext {
  LocalSave& save;
  Toolkit& ui;
  GameSound& sound;
  ServerClient& server;
  Collection& collection;
  DailyChecks& daily;
  Device& device;
  RandomSource& random;
  bool isEnglish;
  // The trial castle opens from this stage on; 0: from the start.
  int trialCastleStage = 61;
};

class Battle final : public LoginDrawGate, public BattleSoundGate, public PartTimer, private ScrollListGame {
 public:
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  explicit Battle(BattleContext context);
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  // The parts built beside the battle; the recorder stands in for those not built yet.
  LaterPartsRecorder recorder;
  BattleLinks links;

  // --- screens and start-up ---
  const std::shared_ptr<Clip> _p;    // the battle screen `Game`
  const std::shared_ptr<Clip> _tab;  // the tab bar `Tab`
  std::string tabType;               // `Tab.type`: the chosen tab
  bool _isInitOK = false;
  bool _isGameHD = true;  // a battle tab (Home, Me or Friend) is the chosen tab
  int _showHomeCount = 1;
  double _scale = 1;
  bool _isPowerSafe = false;   // damage texts hidden ("isPowerSafe")
  bool _isPowerSafe2 = false;  // small characters ("isPowerSafe2")
  bool _isScrollOn = false;
  // The first frame's part of the battle: the coin pool, the effect clips cached and hidden.
  void preInit();
  // Builds the battle, then everything around it, in its fixed order.
  void init2();
  void initGame();
  void showGame();
  void initTab();
  void setTabState(const std::string& type);
  void showHome();
  void showMe();
  void updateCharaSize();

  // --- coins ---
  std::vector<std::shared_ptr<Clip>> _coinArray;  // the pool of flying coins
  std::size_t _coinArrayIndex = 0;                 // the clip handed out last
  // Raised by every purchase: a coin that started before it leaves the counter alone.
  int _coinUpdateCount = 0;
  // The gold of the stage left for the running trial; not a number until a trial is known.
  double _orgStageEnemyGold = kNaN;
  void initCoinCache();
  std::shared_ptr<Clip> getCoinCache();
  // Coin i of a payment flying from (sx, sy) in p0 (none: the battle screen) to the counter,
  // where it shows resultCoin, the balance it stands for.
  void addCoinMc(int i, double resultCoin, double d1 = 0.25, double sx = 0, double sy = 0, double w = 200,
                 double h = 500, double t = 1, const std::shared_ptr<Container>& p0 = nullptr);
  // Adds amount to "coin", rewrites the open list's coin line and gives the balance; the
  // counter is written apart.
  double saveCoin(double amount);
  // The open list's coin line from amount, then its rows.
  void updateScrollCoin(double amount);
  // Writes the counter from amount, else from the saved balance.
  void updateCoinTxt(double amount = kNaN);
  double getNowEnemyGold(int stage = 0) const;
  double getAverageEnemyCoin(double n) const;
  double getHourCoin(double hours) const;

  // --- enemies and the kill ---
  int _stageNo = 1;
  CharaRef _enemyO;
  double _enemyHP = 0;
  double _enemyHpMax = 0;
  bool _isEnemyDead = false;
  bool _isWarning = false;
  bool _isContinue = false;
  bool _isPopNotYet = false;
  double _oeeRate = 1;
  double _oeeSlush = 0;
  bool isBoss(int offset = 0) const;
  int getNextBossStage(int stage = 0) const;
  CharaRef getStageEnemyData(bool preferNew = false);
  double nextEnemy(bool advance = true, int jumpTo = 0);
  void fitEnemy();
  void updateEnemyHP(double add);
  // The battle's music for its current state.
  void startGameBGM();

  // --- the boss time limit and retire mode ---
  static constexpr int _BOSS_SEC = 30;
  // Set at each countdown start: the boss stage, and the stage a time-out goes back to (the
  // boss − 9, or the stage before a trial). A time-out stores both as the retire loop's bounds.
  int forceStage = 0;
  int timeOutStageNo = 0;
  std::shared_ptr<TextField> _bossCountMc;  // the countdown text
  // Carries the countdown's tween: cancelling its tweens cancels the countdown.
  const RecordRef _startBossCountDownAnime = std::make_shared<Record>();
  // Starts or resumes the limit of the boss on screen (21 s for a continue). False when the
  // limit was already over: the boss has then been given up and the next enemy spawned.
  bool startBossCountDown(bool isContinue = false);
  // Ends the boss; with isConfirm the continue offer comes first.
  void startTimeOut(bool isConfirm = true);
  // The boss is lost: retire mode (outside a trial), the stage goes back and the next enemy comes.
  void callBackContinueSkip();
  // The rematch button pops in, with the notice until the player has confirmed it once.
  void showRetryBtn();
  // A continue was bought: the same boss fights on with 21 s.
  void setExtendBossTime();
  // Removes the countdown text and cancels the countdown (a new enemy comes).
  void removeBossCountDown();
  // Cancels only the countdown: a killed boss stays killed; its text stays until the next enemy.
  void stopBossCountDown();
  // Wires `BtnRetryBoss`: the retire face gives the boss up, the rematch face brings it back.
  void initRetryBossButton();

  // --- the continue offer ---
  std::shared_ptr<Clip> _continueMc;  // the offer on screen, none while no offer is up
  // Offers a continue for a drink (or a gem); callBackContinueSkip runs when it is declined.
  void showContinue(std::function<void()> callBackContinueSkip);
  void end_continue(bool continued);
  // Creates "item_drink" when absent, adds n, and shows the count on the drink counter.
  void updateDrink(int n = 0);
  // The Drink button: one drink ends every cooldown, when an owned skill is cooling.
  void initDrinkButton();
  void healAllSkill();

  // --- the resume bonus ---
  // Stores the moment from which the time away is counted.
  // --- offers and hints after clears ---
  // The store rating offer at the clears of stages 31, 71, 101, 201 and so on, until accepted.
  void showRateDialog();
  // The coins for a share, offered when a lost boss puts the game into retire mode.
  void showTweetBonusDialog();
  // Pays the share reward once a share has gone out.
  void checkShareReward();
  // At most one hint for the stage just reached.
  void showClearMsg();

  void saveResumeTime();
  // The coins the party earns in that many minutes: one enemy's gold every ten minutes.
  double getResumeBonusValue(double minutes) const;
  // Pays the time away up to the server's time (Unix seconds).
  void getResumeBonus(double serverSec);

  // --- taps and the party ---
  double _tapPow = 1;
  double _criticalRate = 1.0 / 16;
  double _criticalRate2 = kNaN;
  double _attackDamageRate = kNaN;
  double _attackGoldRate = kNaN;
  double _evoLvRate = 1;
  std::vector<std::shared_ptr<Clip>> _friendPosMcs;  // slot k belongs to friend k
  std::vector<std::function<void()>> _disposeTxts;
  // One tap: the damage dealt, none when the tap was ignored.
  std::optional<double> attackTap(bool isAuto = false, double rate = 1);
  double getNowDamage(double damage) const;
  void damageEnemy(double squash = 0.2, double angle = 90);
  // One hit by a party member, a gacha character or a helper player.
  void setDamageTxt(double damage, double x = kNaN, double y = kNaN);
  void enterFrameEnemy();
  void initCharas();
  void setPartyCharaFrame();

  // --- tables ---
  std::vector<SkillRecord> _meDataArray;       // row 0 tap power, rows 1 to 6 the skills
  std::vector<FriendRecord> _friendDataArray;  // the 33 friends in party-slot order
  // Builds the tap and skill table and the friends table in the run's language (first frame).
  void initRuleTables();
  std::string getSkillTxt(int i) const;
  // The tap power at tap level "tapLv" + extra, times the weapons' multiplier and the evolution factor.
  double getTapPow(int extra = 0) const;
  // `_tapPow` from the tap level, and the power text: damage per tap and the party's per second.
  void updateTapPow();
  // Gives each Me row its price, its one-level and all-you-can-afford purchases and its look.
  void initWazaData();
  // Levels, locks and texts of the Me rows from the save.
  void updateWazaData();
  // Redraws every Me row shown in the open list.
  void updateAllWazaList();
  // Levels, ids and powers of the friends from the save, and their operations; each friend's
  // refreshes go to its party slot until the friends list has rows.
  void updateFriendData();
  // The party power: hired friends and the gacha characters, times the evolution factor, which
  // it keeps in `_evoLvRate`.
  double getFriendsPow();
  // The party's damage per second as the player reads it (two decimals).
  double getTotalFriendPow() override;
  // What the lists that other screens open over the battle ask of it.
  ScrollListGame& listGame() { return *this; }
  // Redraws every friend's row (a party slot is left alone).
  void updateAllFriendList();
  // The Friend tab: the friends list, and its hint until the player has confirmed it once.
  void showPartyPage();

  // --- the skill bar ---
  std::vector<std::shared_ptr<SkillButton>> _wazaBtns;  // index = id − 1
  // Builds the bar of eleven buttons low on the battle screen.
  void initWazaScrollX();
  // Each button's picture, title and press handler.
  void initWazaBtn();
  // The missing save keys, the covers lifted out of sight and every button's label refresh.
  void initWazaEvent();
  // Skill id becomes ready its cooldown after now (+ offsetMs).
  void saveWazaTime(int id, double offsetMs = 0);
  bool isValidWazaTime(int id) const;
  // The bar's button of skill id shows its owned picture (a level was bought).
  void showSkillOwned(int id);
  // The first button's look after a purchase: double sword when "item_double_sword" is owned.
  void updateFirstButtonLook();

  // --- skill effects ---
  int _criticalRate2Count = 0;
  int _friendSpeedCount = 0;
  int _attackDamageRateCount = 0;
  // Seconds left of a running auto tap, critical, speed and damage skill (0 when none runs).
  double _nowWazaAutoLimit = 0;
  double _nowWazaCriticalLimit = 0;
  double _nowWazaKasokuLimit = 0;
  double _nowWazaMountLimit = 0;
  // The auto-tap chain's delayed calls hang on it: removing its tweens stops the taps.
  const RecordRef _bunsinAnime = std::make_shared<Record>();
  // Fires the skill of art frame `frame` (id + 1) from button m (none: its bar button); the
  // magic circle's firing keeps the cooldown as it was.
  void startWaza(int frame, std::shared_ptr<SkillButton> m = nullptr, bool isMahouzin = false);
  // The Super Slash damage at level lv (0: the stored level), doubled when isDouble.
  double getCyougiriDMG(int lv = 0, bool isDouble = false) const;
  // Taps for the player countPerSec times a second, with the clone dancing, until isEndLimit().
  void startBunsinGiri(std::function<bool()> isEndLimit, double countPerSec);
  // Restarts the party's attack cycles with every time multiplied by speedRate (1: normal).
  void updateAttackSpeed(double speedRate);

  // --- the warning and helpers ---
  // The blinking banner before a boss (frame 1) or a trial (frame 2); callBack once at its end.
  void showWarning(int frame, std::function<void()> callBack);
  double Rad3(double a, double b);
  bool isExistChara(int frame) const;
  CharaRef getNotYetChara();

  // --- the trial castle and its helpers ---
  // The helpers the picker offers, the stray helper last; kept for the whole run.
  std::vector<rules::HelperLine> _helperArray;
  // Installs the press listener of `BtnSiren` in place of the one before (start-up, Home tab).
  void initShiren();
  // Asks the game server for helpers; a reply with helpers replaces the list.
  void loadHelper();
  // Reads a helper reply into the list: a failure, an error page or no helper leaves it alone.
  void readHelperReply(const std::string& text, int status);
  // The helper picker over the list; a pick runs startSirenBattle, then the helper comes in.
  void showParty(std::function<void()> startSirenBattle);
  // Appends the stray helper.
  void addHelperNoneBtn();

  // --- the part-timers: hired tappers, the normal one on the left, the second kind on the right ---
  std::shared_ptr<Clip> _bite1;  // the normal part-timer's holder while it stands on the screen
  std::shared_ptr<Clip> _bite6;  // the second kind's
  // Brings back each part-timer that still has time left from the last run.
  void init_addBite();
  // Starts (or restarts) the part-timer of a kind (isLongTime: the second); isAdd adds two hours.
  void addBite(bool isLongTime, bool isAdd) override;

  // --- the angel event ---
  AngelEvent& angel() { return angel_; }
  // --- the magic circle: a press spends one and fires an item skill without its cooldown ---
  // Installs the press listener of the battle screen's `Mahouzin` button (replacing an earlier one).
  void initMahouzin();
  // Shows the button while circles are held, with their count; drops a pending refresh.
  void updateMahouzin();
  ListenerId onMahouzin = 0;

  // --- what others ask of the battle ---
  bool isWarningVisible() const;
  bool isInitOK() const override { return _isInitOK; }
  bool loginGachaMustWait() const override;
  bool isGameHD() const override { return _isGameHD; }
  bool isBattleViewVisible() const override;

 private:
  // The Me rows' operations (initWazaData hands them to the rows).
  int wazaLevel(int i) const;
  void onWazaBtn(int i, double price);
  void onWazaBtnMAX(int i, const std::shared_ptr<Clip>& row);
  void updateWazaRow(int i, const std::shared_ptr<Clip>& row);
  // The Me tab's row action, before the row's purchase: the row's texts and a pop of its icon.
  void onMeRowTap(ScrollListItem& item, const std::shared_ptr<Clip>& row);
  // The friends' operations (updateFriendData hands them to the records); k the friend's place.
  int friendLevel(int id) const;
  void setFriendLevel(std::size_t k, int lv);
  void onFriendBtn(std::size_t k, double price);
  void onFriendBtnMAX(std::size_t k, const std::shared_ptr<Clip>& row);
  void updateFriendRow(std::size_t k, const std::shared_ptr<Clip>& row, int id);
  // What the open list asks of the battle.
  void afterSkillPurchase() override;
  void afterFriendPurchase() override;
  void afterPurchase() override;
  void updateGemTxt() override;
  void showLargeBanner() override;
  void sendOtoiawase() override;

  // The running limit: its start on the game clock, its seconds, whether it timed out, and for a
  // limit started in this run the server offset the start was read with.
  struct BossCountDown {
    double start = 0;
    int sec = 0;
    bool timedOut = false;
    std::optional<double> offsetAtStart;
  };
  BossCountDown countDown_;
  void startCountDown();
  bool checkTimeOutBoss();
  void followServerOffset();
  double serverOffsetMs() const;
  std::string bossCountText(int sec) const;
  void onRetryBoss();
  std::function<void()> continueSkip_;
  void stopContinueCount(const std::shared_ptr<Clip>& mc);
  void wireContinueButtons(const std::shared_ptr<Clip>& mc);
  void showDrinkOffer(const std::shared_ptr<Clip>& mc);
  void payResumeBonus(double coins, double minutes, const std::string& suffix);
  // The skill bar and effects.
  std::shared_ptr<SkillButton> wazaBtn(int id) const;
  int wazaLv(int id) const;
  double wazaGoal(int id) const;
  void btnCallBack(SkillButton& button);
  void refreshWazaLabel(SkillButton& button);
  // The start text, the magic sound and, for a timed skill (type 1 to 5), its 20 s cover.
  void setWazaCommon(int type, const std::string& text, const std::shared_ptr<SkillButton>& m,
                     std::function<void()> onEnd);
  void startTimedWaza(int id, int level, const std::shared_ptr<SkillButton>& m);
  void animeBunsin(std::function<bool()> isEndLimit);
  void startCyougiri(int level, const std::shared_ptr<SkillButton>& m);
  void slash(const char* clipName, int level);
  // The slash damage the shop skills build on, at the stored level (double sword: doubled).
  double strikeBase() const;
  void fallingStrike(int id);
  void startHyakkiYakou();
  void startOee();
  void landStrike(const std::string& html);
  void floatCentre(const std::string& html);
  double* timedLimitField(int type);

  void onDrink();
  bool anyOwnedSkillCooling() const;

  void BtnTab(const std::string& button, const std::string& type, std::function<void()> action);
  // The share button's place, size and showing for the tab just chosen, in front of the page.
  void placeShareButton(const std::string& type);
  // The lists' pages raise the share button beside their headers.
  void frontShareButton();
  void kill();
  void afterDeath();
  void followUp();
  void correctEnemyCoin(const std::string& label, bool endedTrial);
  void animeFriend(std::size_t slot, int probe, double r);
  bool damageTextsHidden() const;
  void endWarning();
  std::shared_ptr<Clip> child(const char* name) const;
  // The enemy's art, `Body` inside the holder `posEnemy`.
  std::shared_ptr<Clip> enemyBody() const;
  std::shared_ptr<TextField> text(const char* name) const;

  // The trial castle: the panel (it moves to the root when first opened), its presses, its rows,
  // the stage input of the unlimited row, the trial start and the rewind.
  std::shared_ptr<Clip> sirenPanel();
  void onSirenPress();
  void showSiren();
  void initSirenPanel();
  void showRowArt(Clip& holder, int frame);
  void startSirenRow(const rules::TrialRow& row);
  void showStageInput(const std::string& typed);
  void onConfirmInput(const std::string& typed);
  void startSirenBattle(long long stagesAhead, int gems);
  void beginTrial(int target, int gems);
  void onRewind();
  void rewindTo(int stage);
  void addHelper(const rules::HelperLine& helper, double rate);
  void helperStrike(double rate);
  bool sirenRowsAsleep() const { return _isWarning || _isContinue; }

  // A working part-timer: its art and text, the time left (ms), its last tap and frame step on the
  // clock since the start, and its steps counted.
  struct PartTimerShift {
    bool isLongTime = false;
    std::shared_ptr<Clip> holder, art, txt;
    double remaining = 0, lastTap = 0, lastStep = 0;
    int steps = 0, rewrites = 0;
    bool ended = false;
  };
  void stepPartTimer(PartTimerShift& shift);
  void writePartTimerText(PartTimerShift& shift);
  void endPartTimer(PartTimerShift& shift);

  LocalSave& save_;
  Toolkit& ui_;
  GameSound& sound_;
  ServerClient& server_;
  Collection& collection_;
  DailyChecks& daily_;
  Device& device_;
  RandomSource& random_;
  const bool _isEnglish;
  const int trialCastleStage_;
  std::shared_ptr<Clip> siren_;
  bool sirenIsInit_ = false;    // the panel's buttons are wired
  bool sirenPressBusy_ = false;  // a press of `BtnSiren` is being handled
  std::function<void()> remSirenPress_;
  ScrollListItems helperListItems_;
  ScrollListItems meListItems_;      // the Me rows as the open list shows them
  ScrollListItems friendListItems_;  // the friends as the open list shows them
  // The collection character a friend's row shows from evolution level 100 on, chosen once for
  // each row the list builds.
  struct FriendRowArt {
    std::weak_ptr<Clip> row;
    bool isInit = false;
    CharaRef charaO;
    std::shared_ptr<Clip> chara2;
  };
  std::vector<FriendRowArt> friendRowArt_;  // one per friend
  // The current warning: its end call, whether it ended, the presses counted, its listener.
  std::function<void()> warningCallBack_;
  std::shared_ptr<std::function<void(int counter, double target)>> warningStep_;  // one blink
  std::shared_ptr<bool> warningEnded_;
  int warningPresses_ = 0;
  std::function<void()> remWarningBtn;
  // The angel reads and raises the battle fields the timed skills use.
  friend class AngelEvent;
  AngelEvent angel_{AngelContext{*this, ui_, sound_, save_, random_, _isEnglish}};
};

}  // namespace pikorin
