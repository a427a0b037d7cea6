#pragma once
// The one root object of the game: owns the screens and the shared state of every subsystem.
// Its operations live in the files of their subsystem and topic; this declaration groups the
// fields by subsystem. Members are set up in declaration order, and that order matters: the save
// store opens before the language flag, which reads "lang" from it, and every text by language
// comes after the flag.

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "characters/zukan_data.h"
#include "core/clock.h"
#include "core/net/curl_transport.h"
#include "core/net/device_services.h"
#include "core/net/http_transport.h"
#include "core/net/icon_row.h"
#include "core/net/request_fields.h"
#include "core/net/request_types.h"
#include "core/random.h"
#include "core/rules/friend_table.h"
#include "core/rules/gacha_tables.h"
#include "core/rules/skill_table.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/sound/battle_music.h"
#include "core/sound/mixer.h"
#include "core/sound/sound_library.h"
#include "core/ui/display/bitmap.h"
#include "core/ui/display/clip.h"
#include "core/ui/display/clip_library.h"
#include "core/ui/display/shape.h"
#include "core/ui/display/stage.h"
#include "core/ui/display/text_field.h"
#include "core/ui/key.h"
#include "core/ui/one_shot_timers.h"
#include "core/ui/scroll_panel_x.h"
#include "core/ui/text_entry.h"
#include "core/ui/tween/tween_engine.h"
#include "core/ui/web_view.h"
#include "core/value.h"

namespace pikorin {

// A parent argument of the display helpers: a container by plain or shared pointer, or none.
struct ParentRef {
  Container* p = nullptr;
  ParentRef(std::nullptr_t) {}
  ParentRef(Container* c) : p(c) {}
  template <class T>
    requires std::is_base_of_v<Container, T>
  ParentRef(const std::shared_ptr<T>& c) : p(c.get()) {}
};

// What convertToBmp gives: the bitmap placed on the tree and the function that removes it.
struct BitmapCopy {
  std::shared_ptr<Bitmap> bmp;
  std::function<void()> dispose;
};

// What the root needs from the machine it runs on.
struct RootServices {
  Clock& clock;
  RandomSource& random;
  Settings settings;
  std::string dataDir;         // where the save store and per-install files live; empty: memory only
  std::string deviceLanguage;  // e.g. "ja-JP", "en-US"
};

class GameRoot {
 public:
  explicit GameRoot(RootServices services);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // One displayed frame: pointer input and server replies, one-shot timers, frame listeners,
  // tweens, then drawing. The first one runs the boot.
  void frame();
  // The player leaves the app (window closed, signal, end of a scripted run).
  void leave();

  // --- machine ---
  Clock& clock;
  RandomSource& random;
  const Settings settings;
  const std::string dataDir;
  const std::string deviceLanguage;

  long frameCount = 0;

  // --- build flags ---
  static constexpr bool _isHonban = true;   // production: analytics on, developer overlay off
  static constexpr bool _isAmazon = false;  // Amazon app store variant
  static constexpr bool _isToast = false;   // developer message overlay (only when not production)

  // --- identity, settings and addresses ---
  static constexpr const char* _APP_ID = "pikorin";
  static constexpr const char* _PACKAGE_NAME = "air.zorvant.pikorin";
  static constexpr const char* _api_hosei = "";  // infix of both ranking addresses
  const std::string _DOMAIN;
  const std::string _ANALYTICS_ID;  // the iOS id everywhere but on Android
  const std::string _TWEET_PAGE;
  const std::string _APPLE_ID;
  const std::string _BANNORO_ID_IOS_LARGE;
  const std::string _BANNORO_ID_IOS_FOOTER;
  const std::string _BANNORO_ID_ANDROID_LARGE;
  const std::string _BANNORO_ID_ANDROID_FOOTER;
  const std::string _MAIL;
  const std::string _ENCRIPT_KEY;  // shared with the server; never logged
  static constexpr std::array<const char*, 17> _hashTagArray = {
      "顔文字", "絵文字", "アスキーアート", "２ちゃんねる", "2ちゃん", "Emoticon", "Pictogram", "放置系アプリ", "放置系",
      "タボー", "放置系PRG", "クッキークリッカー", "連射", "連射ゲーム", "連打", "連打ゲーム", "RPG"};

  // --- save store ---
  SaveStore _so;
  // Stores in memory; reaches the disk at the next flush.
  void saveLocal(std::string_view key, Value value);
  // As saveLocal, but "record.field" sets one field of the stored record.
  void saveLocal2(std::string_view key, Value value);
  // Adds delta (read as a number) to the stored number; a falsy stored value counts as nothing.
  double addLocal(std::string_view key, const Value& delta = 1);
  // Appends to the stored list (a new list when nothing is stored); returns the new index.
  int pushLocal(std::string_view key, Value value);
  bool isExistLocal(std::string_view key) const;
  const Value& loadLocal(std::string_view key) const;
  // The stored value as a 32-bit integer; 0 when it reads as no number.
  std::int32_t loadNumLocal(std::string_view key) const;
  // Toggles a boolean setting: a truthy value becomes false, anything else true. showFrame (the
  // switch's clip) gets frame 1 for on and 2 for off; with sound the select or cancel sound plays.
  void changeLocal(std::string_view key, const std::function<void(int frame)>& showFrame = {}, bool sound = true);
  // Writes what changed to disk: "flushed", or "" after a failure, which the player is shown.
  std::string flushLocal();
  // A new player id from the device's local time: YYMMDD-HHMM-SSCC.
  std::string generateUserID();
  // A random entry of the nickname list followed by two digits, "01" to "99".
  std::string getRandomUserName();

  // --- language ---
  // The stored "lang" when set, else the device language; English unless it is "ja".
  bool checkIsEnglish() const;
  const bool _isEnglish;
  const bool _isE;

  // --- titles and addresses by language ---
  static constexpr const char* _TITLE_EN = "Pikorin";
  static constexpr const char* _TITLE_JP = "ピコリン";
  const std::string _TITLE;
  const std::string _TWEET_PAGE_ORG;
  const std::string _API_LOGIN;
  std::string _RANKING_SAVE_API;     // set by the first frame
  std::string _RANKING_WEBVIEW_API;  // set by the first frame; the boot appends the player id

  // --- screen geometry ---
  static constexpr int W = 640;
  static constexpr int H = 960;
  static constexpr int W2 = 320;
  static constexpr int H2 = 480;

  // --- constant texts ---
  static constexpr const char* _COLON = ":";
  static constexpr const char* _SLASH = "/";
  static constexpr const char* _SPACE = " ";
  static constexpr const char* _EMPTY = "";
  static constexpr const char* _HAIHUN = "-";
  static constexpr const char* _UNDER = "_";
  static constexpr const char* _underbar_str = "_";
  static constexpr const char* _ZERO = "0";
  static constexpr const char* _DOT = ".";
  static constexpr const char* _COMMA = ",";
  static constexpr const char* _LINE = "\n";
  static constexpr const char* _LINE2 = "\r";
  static constexpr const char* _TAB = "\t";
  static constexpr const char* _B = "<b>";
  static constexpr const char* _B_CLOSE = "</b>";
  static constexpr const char* _FONT_CLOSE = "</font>";
  static constexpr const char* _FONT_BLUE = "<font color='#0000FF'>";
  static constexpr const char* _FONT_RED = "<font color='#FF0000'>";
  static constexpr const char* _FONT_LIGHT_BLUE = "<font color='#00FFFF'>";
  static constexpr const char* _FONT_YELLOW = "<font color='#FFFF00'>";
  static constexpr const char* _FRIEND_DAMAGE_HTML1 = "<font size='22' color='#FFFFFF'>";
  static constexpr const char* _TAP_STR1 = "<font size='";
  static constexpr const char* _TAP_STR2 = "' color='#";
  static constexpr const char* _TAP_STR3 = "'>";
  static constexpr const char* _DMG = "DMG";
  static constexpr const char* _FFFF00 = "FFFF00";
  static constexpr const char* _FFFFFF = "FFFFFF";
  static constexpr const char* _coin_key = "coin";
  static constexpr const char* _lv_key = "lv";
  static constexpr const char* _STR_charaCount = "chara";
  static constexpr const char* _playCount_str = "playCount";
  static constexpr const char* _userName = "userName";
  static constexpr const char* _uid_str = "uid";
  static constexpr const char* _Num_MAN = "万";
  static constexpr const char* _Num_OKU = "億";
  static constexpr const char* _Num_CYOU = "兆";
  static constexpr const char* _Num_KEI = "京";
  static constexpr const char* W_STR = "W";
  static constexpr const char* H_STR = "H";
  static constexpr const char* WH_STR = "WH";

  // --- easing names ---
  static constexpr const char* easeNone = "easeNone";
  static constexpr const char* easeOutBack = "easeOutBack";
  static constexpr const char* easeOutQuad = "easeOutQuad";
  static constexpr const char* easeOutExpo = "easeOutExpo";
  static constexpr const char* easeOutBounce = "easeOutBounce";
  static constexpr const char* easeOutElastic = "easeOutElastic";
  static constexpr const char* easeOutInQuad = "easeOutInQuad";
  static constexpr const char* easeInBack = "easeInBack";
  static constexpr const char* easeInQuad = "easeInQuad";
  static constexpr const char* easeInOutExpo = "easeInOutExpo";
  static constexpr const char* easeInOutQuad = "easeInOutQuad";
  static constexpr const char* easeInOutBack = "easeInOutBack";

  // --- texts by language ---
  const std::string _SEC;
  const std::string _COIN;
  const std::string _LVUP;
  const std::string _DAMGE;
  std::string _tapPowStr;     // set by the first frame
  std::string _friendPowStr;  // set by the first frame

  // --- shared state ---
  int _stageNo = 1;
  std::string _uid;
  double _enemyHP = 0;
  double _enemyHpMax = 0;
  bool _isEnemyDead = false;
  double _tapPow = 1;
  double _criticalRate = 1.0 / 16;
  bool _isActivate = true;
  bool _isFirstBoot = false;   // a first run, until the app is first left
  bool _isFirstBoot2 = false;  // the first backup upload is not yet sent
  bool _isInitOK = false;
  bool _isMobile = false;  // the desktop build
  bool _isPowerSafe = false;
  bool _isPowerSafe2 = false;
  bool _isGacya = false;
  bool _isContinue = false;
  std::function<void()> _disposeScroll;
  bool _isDown = false;
  std::function<void()> _mouseDown;
  std::function<void()> _mouseUp;
  std::function<void()> _mouseMove;
  std::function<void()> _enterFrame;
  bool _isScrollOn = false;
  std::function<void()> _updateScroll;
  bool _isWazaUI = false;
  int _coinUpdateCount = 0;
  int _avatarBodyFrame = 1;
  std::optional<double> _orgStageEnemyGold;  // enemy gold of the stage left for a running trial
  bool _isTempHideFooterBanner = false;
  int _bannerCount = 3;
  bool _isBannerOK = true;
  double _scoreLastSendMSec = -60000;
  Value _scoreSendTimer = Value::record();
  double _timeDiffMSec = 0;
  double _lastSendAllDataTime = 0;
  Value _loginBonusArray;
  bool _isChangeWebView = false;
  int _tweetCompCount = 0;
  std::vector<std::function<void()>> _disposeTxts;
  int _coinArrayIndex = 0;
  static constexpr int _coinArrayLen = 64;
  // Set where needed.
  double dx = 0;
  double dy = 0;
  double lastBannerTime = 0;
  std::string tweetMsg;
  bool _isInviteTweet = false;
  std::string _inviteTweetMsg;

  // --- battle working state ---
  int _showHomeCount = 1;
  double _evoLvRate = 1;
  double _scale = 1;
  double _totalCharaAtk = 10;
  double _nowWazaAutoLimit = 0;
  double _nowWazaCriticalLimit = 0;
  double _nowWazaKasokuLimit = 0;
  double _nowWazaMountLimit = 0;
  double _oeeSlush = 0;
  double _oeeRate = 1;
  Value _startBossCountDownAnime = Value::record();
  Value _bunsinAnime = Value::record();
  Value _criticalAnime = Value::record();
  Value _kasokuAnime = Value::record();
  Value _damageAnime = Value::record();
  int _friendSpeedCount = 0;
  int _criticalRate2Count = 0;
  int _attackDamageRateCount = 0;
  double _attackDamageRate = std::numeric_limits<double>::quiet_NaN();
  double _attackGoldRate = std::numeric_limits<double>::quiet_NaN();
  double _criticalRate2 = std::numeric_limits<double>::quiet_NaN();
  Value _helperArray = Value::list();
  bool _isWarning = false;
  bool _isPopNotYet = false;
  bool _isPresentOn = false;
  bool _isGame = false;
  int _friendCount = 0;

  // --- economy working state ---
  Value resultWeponArray = Value::list();
  Value resultGachaCharaArray = Value::list();
  Value _tempArray = Value::list();
  std::vector<std::function<void()>> _rmFunctionArray;
  double _startTimeMovieStart = 0;
  int _activateCountMovieStart = 0;
  int _activateCount = 0;
  double _reeloxaStartTimer = 0;
  Value prebGachaHoise;
  double _coinGachaRewardCoin = 0;
  double _coinGachaStartCoin = 0;
  int _coinGachaDoubleCount = 0;
  int _coinGachaCount = 0;
  int _rareArray_length = 0;

  // --- ranking and betting working state ---
  Value _casinoRankerArray = Value::list();
  Value _yesterdayRankArray = Value::list();
  bool _isOKResultTime = false;
  bool _isYosouGem = false;

  // --- rooms working state ---
  bool _isFirstChat = true;
  Value _chat_log;
  bool _isInitChat = false;
  bool _isMultiPlay = false;
  bool _isMultiPlayOut = false;

  // --- server requests ---
  // The HTTP client, polled once per frame; tests may put another in before the first request.
  std::unique_ptr<HttpTransport> _http = std::make_unique<CurlTransport>();
  // Posts the form (a GET without one) to the decorated address; see request_ops.cpp.
  void loadTxt(const std::string& url, TextReplyCallback callBack,
               RequestErrorCallback callBackIO = nullptr, RecordRef postObj = nullptr,
               bool isSetComPost = false);
  // A plain GET of the address as it is, with loadTxt's limits: the pages of the web page view.
  void loadPageText(const std::string& url, TextReplyCallback callBack, RequestErrorCallback callBackIO = nullptr);
  // Fetches one picture (at most 512 KiB and 1024 x 1024 pixels).
  void loadImg(const std::string& url, PictureCallback callBack,
               RequestErrorCallback callBackIO = nullptr);
  // Writes the seven common fields into the form, replacing fields of the same names.
  void setCommonPostFields(Record& form);
  // What every request reports about the run: platform, language, device language, version.
  RunFlags runFlags() const;
  // The scrambled form of a value (numbers as their decimal text) and its reading.
  std::string Encrypt(const Value& plaintext);
  std::string Decrypt(std::string_view scrambled) const;

  // --- save patches and daily checks ---
  // Applies a save patch from the server to the store (in memory) and gives the message to show;
  // "" for a server error page, of which nothing is applied. A stage below 1 becomes 1.
  std::string saveHotenStr(std::string_view text);
  // The daily login draw for a trusted server time (Unix seconds): one per local calendar day
  // and one after each app update; it waits in "isLoginGacha" while the screen is busy.
  void checkLoginBonus(double serverSec);
  // Opens a waiting login draw when the screen allows it.
  void checkLoginGacha();
  // True at the first test after each app update (versions compared as their joined digits).
  bool isVersionUp();
  // What the battle and the economy tell. Unset: a boss stage is a multiple of 10, no tab is
  // "Shop", no warning shows, and a granted draw only goes to the log.
  std::function<bool()> isBossSeam;
  std::function<std::string()> tabTypeSeam;   // the page the tab bar shows, e.g. "Shop"
  std::function<bool()> isWarningVisibleSeam;  // the boss warning is on screen
  std::function<void()> showLoginGachaSeam;    // opens the login draw, which clears "isLoginGacha"

  // --- server time ---
  // The game clock in ms: the device clock, in Japanese runs moved by the server's offset.
  double getNowTime() const;
  // Asks the server its time (not within 10 s of the previous ask by the device clock), applies
  // the patch that comes with it, runs the daily checks, counts clock shifts and reports Unix
  // seconds to callBack at most once (5 s without an answer: the device time).
  void loadTime(std::function<void(double sec)> callBack);
  // The callers' callback: the resume bonus, paid by the battle with the reported time.
  std::function<void(double sec)> getResumeBonusSeam;
  // Yesterday's event result for a trusted server time (the ranking plugs it in).
  std::function<void(double serverSec)> checkEventResultSeam;
  // Refreshes the coin counter, the drink counter and the magic circle button after a patch.
  std::function<void()> refreshCountersSeam;

  // --- login and news ---
  // Logs in once per run: the icon row and the news from the reply, or from the last reply
  // when the server cannot be reached.
  void initLogin();
  // The icon row above the screen's top (y -80), moved into view by other screens.
  IconRow iconBannerHeader;
  bool _isValidIconBanner = false;
  // The button of icon slot i: opens its link (http and https only) and tells the analytics.
  void pressIconSlot(std::size_t i);

  // --- collection ---
  // The stored defeat count of a character, 0 when it was never defeated.
  std::int32_t loadChara(int frame) const;
  // Characters of the master table defeated at least once.
  int getGetCharaCount() const;
  // The collected share of the table in percent, with exactly `decimals` decimals ("12.50").
  std::string getZukanPer(int decimals = 2) const;
  // The book's percentage line in HTML.
  std::string getZukanPerTxt() const;
  // The master table, built by the boot from the shipped data (none before the boot).
  std::unique_ptr<ZukanData> _ZukanData;
  // The boot's character step: reads the table and the art from the character data folder,
  // registers "MC_chara" and "MC_chara_face" in the library and builds _ZukanData. A file that
  // cannot be read is told to the player; the game goes on with what could be read.
  void initZukanData();
  // Where the character data are read from: the setting characterDataDir when given, else
  // "characters/data" next to the binary, else the source tree's.
  std::string characterDataDir() const;
  // A new character clip, the library's "MC_chara".
  std::shared_ptr<Clip> getMC_chara_body();
  // Copies the first fixed text of the art inside the clip (a character's text art) to the
  // clipboard and returns it; none, and the clipboard unchanged, when the clip has none.
  std::optional<std::string> copyStaticTxt(const DisplayPtr& clip);

  // --- rule tables ---
  static constexpr int _BOSS_SEC = 30;                // time limit of a boss stage in seconds
  static constexpr int _MAX_DAILY_GEM_BIT_COUNT = 9;  // free gem bits a day
  std::vector<SkillRecord> _meDataArray;              // row 0 tap power, rows 1 to 6 the skills
  std::vector<FriendRecord> _friendDataArray;         // the 33 friends in party-slot order
  WeaponList rareWepon1Array = makeWeaponList(1);
  WeaponList rareWepon2Array = makeWeaponList(2);
  WeaponList rareWepon3Array = makeWeaponList(3);
  WeaponList rareWepon4Array = makeWeaponList(4);
  GachaCharaList rare1Array = makeGachaCharaList(1);
  GachaCharaList rare2Array = makeGachaCharaList(2);
  GachaCharaList rare3Array = makeGachaCharaList(3);
  GachaCharaList _rareAllArray = joinGachaCharaLists({&rare1Array, &rare2Array, &rare3Array});
  GachaCharaList _rareArray;  // the characters on the battle field, filled by the economy
  // Builds the skill and friend tables in the run's language; the skill texts read the tap
  // power through tapPow(n), the power at the stored tap level + n.
  void initRuleTables(bool isEnglish, std::function<double(int n)> tapPow);
  // The buy-button text of skill row i (1 to 6).
  std::string getSkillTxt(int i) const;

  // --- formatting ---
  struct ProgressAndStartScore {
    double progress = 0;
    double startScore = 0;
  };
  // Today's progress on the local score list "myScoreArray" (sorted in place, highest stage
  // first): from the best stage down to the first entry of another day. dayKey defaults to
  // today's "month_day".
  ProgressAndStartScore getTodaysProgressAndStartScore(std::optional<std::string> dayKey = std::nullopt);

  // --- device identity ---
  DeviceServices device = desktopDeviceServices();
  const std::string _devID = device.info.manufacturer + device.info.os;
  std::string _realID;     // filled by the first getDevRealID()
  std::string _modelName;  // filled by the first getDeviceID()
  bool isAndroid() const;
  bool isIOS() const;
  bool isMobile() const;
  std::string getAppVersion() const;
  std::string getPackageName() const;
  const std::string& getDevID() const;
  // The device id sent with the player's data: on the desktop the install's own
  // "ruvo_" + 32 hex digits (kept in the data folder).
  const std::string& getDevRealID();
  // The model name, "MODEL-none" when the device does not tell.
  const std::string& getDeviceID();
  // Opens an http, https or mailto address with the system; anything else is refused.
  void GetURL(const std::string& address, const std::string& window = "");
  void getURL_Google_Store();
  void getURL_iOS_Store();
  // The rate link: the store page on phones, the server's share page on the desktop.
  void getURLRate(bool isEnglish);
  void analiticsPage(const std::string& name);
  // A label (a number is sent as its text) and a value are sent only when given.
  void analiticsEvent(const std::string& category, const std::string& action, const Value& label = Value(),
                      const Value& value = Value());
  // Stored "uid" + "_" + stored "userName" + "_" + the model name.
  std::string getAnalitcsUID();
  // Opens the support mail with the player's data.
  void sendOtoiawase(bool isEnglish);
  void mailTo(const std::string& address, const std::string& subject, const std::string& body);
  void copyTxt(const std::string& text);
  // One trace line per value: "LOG : " + value + "  " + the running timer + "ms".
  void log(const std::vector<Value>& values);
  bool isOnlyVirticalVideo() const { return false; }

  // --- boot ---
  // The script of the first frame: first values of the shared fields, the ranking addresses,
  // then the common boot step.
  void firstFrame();
  // The common boot step: first-run or later-run defaults of the store, the stage, the boot
  // count, the flush and the player id.
  void initCom();

  // --- display tree, clocks and scheduling ---
  // The top of the display tree; the platform feeds pointer input into it.
  const std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  // The root's own clip, on the stage: every screen, dialog and floating text hangs in it. Its
  // named children are the screens placed on the root ("Game", "Tab", "Chat", ...).
  const std::shared_ptr<Clip> rootMc = as<Clip>(stage->addChild(std::make_shared<Clip>()));
  ClipLibrary library = coreClipLibrary();
  TweenEngine tweens;
  OneShotTimers timers;
  // Frames a second the platform shows: 60 in front, 1 in the background.
  int frameRate = 60;
  // The renderer: draws the tree at the end of each frame (none headless).
  std::function<void(Stage&)> draw;
  // The renderer's capture of an object into a bitmap (none headless: copies stay clear).
  BitmapDrawer drawIntoBitmap;
  // The one-shot millisecond timer on the running clock; runs while tweens are paused.
  OneShotTimers::Id startTimer(double delayMs, std::function<void()> fn);
  void stopTimer(OneShotTimers::Id id);

  // --- tween front end and display helpers ---
  // Easing names: see the constants above.
  // Short keys: t d tr s sx sy r a w h br be gl glc st up comp (and the long forms time, scaleX,
  // scaleY, onUpdate, onComplete); any other numeric key is a property of the target. The record
  // is rewritten in place into the engine's long keys, so passing it again gives the same tween.
  void T(const TweenTarget& target, TweenOptions& options);
  void T(const TweenTarget& target, TweenOptions&& options) { T(target, options); }
  // As T; at the end runs the caller's end call, then removes the target from its parent.
  void TR(const TweenTarget& target, TweenOptions& options);
  void TR(const TweenTarget& target, TweenOptions&& options) { TR(target, options); }
  // As T; hides the target now and shows it at the start (unless the options carry st).
  void TV(const TweenTarget& target, TweenOptions& options);
  void TV(const TweenTarget& target, TweenOptions&& options) { TV(target, options); }
  // The same tween count times (negative: until RT), running each after every pass.
  void IT(const TweenTarget& target, TweenOptions options, int count = -1, TweenCall each = {});
  // Removes every tween of the target; none of their calls runs afterwards.
  void RT(const TweenTarget& target);
  void pauseAllTweens() { tweens.pauseAll(); }
  void resumeAllTweens() { tweens.resumeAll(); }
  void setTweenTimeScale(double scale) { tweens.setTimeScale(scale); }

  DisplayPtr AD(ParentRef parent, DisplayPtr child, std::optional<double> x = {}, std::optional<double> y = {},
                std::optional<double> scale = {}, std::optional<int> frame = {}, bool caching = false);
  template <class C>
    requires std::is_base_of_v<DisplayObject, C>
  std::shared_ptr<C> AD(ParentRef parent, std::shared_ptr<C> child, std::optional<double> x = {},
                        std::optional<double> y = {}, std::optional<double> scale = {},
                        std::optional<int> frame = {}, bool caching = false) {
    AD(parent, DisplayPtr(child), x, y, scale, frame, caching);
    return child;
  }
  void RM(const DisplayPtr& obj);
  void HD(const DisplayPtr& obj, bool show = false);
  DisplayPtr XY(const DisplayPtr& obj, double x, double y);
  void SC(const DisplayPtr& obj, double s = 0);
  DisplayPtr cache(const DisplayPtr& obj, bool withTransform = true);
  void cacheOff(const DisplayPtr& obj);
  void BtnOn(const DisplayPtr& clip);
  void BtnOff(const DisplayPtr& clip, bool off = true);
  void setLang(const DisplayPtr& clip);
  int RadFrame(const DisplayPtr& clip);
  // An element picked uniformly; absent for a missing or empty list.
  Value RadArray(const Value& list);
  template <class E>
  const E* RadArray(const std::vector<E>& list) {
    return list.empty() ? nullptr : &list[pickIndex(list.size())];
  }
  // Shuffles in place (Fisher-Yates with the game's random source) and gives the list back.
  Value Shuffle(const Value& list);
  template <class E>
  std::vector<E>& Shuffle(std::vector<E>& list) {
    for (std::size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[pickIndex(i)]);
    return list;
  }
  std::shared_ptr<Clip> Rect(ParentRef parent, double x, double y, double w, double h, double alpha = 1,
                             std::uint32_t colour = 0x00FF00);
  std::shared_ptr<Clip> addTxt(ParentRef parent, const std::string& html, double x, double y);
  // Draws the object into a bitmap that takes its place (through drawIntoBitmap).
  BitmapCopy convertToBmp(const DisplayPtr& obj, ParentRef parent = nullptr);
  double TopSize(const DisplayPtr& obj);
  double BottomSize(const DisplayPtr& obj);
  double LeftSize(const DisplayPtr& obj);
  // Calls back with each child in index order; with -1 also every descendant, parents first.
  void exeChild(const DisplayPtr& container, const std::function<void(const DisplayPtr&)>& callBack, int count = -1);
  double getRootX(const DisplayPtr& obj);
  double getRootY(const DisplayPtr& obj);
  // The open room's avatar clips (set by the rooms subsystem while a room object exists).
  std::function<std::vector<DisplayPtr>()> roomAvatarClips;
  // Brings the room's avatars, then the chat window "Chat", to the top of their parents.
  void updateHD();

  // --- motion effects and floating text ---
  TweenOptions _flash1Obj{{"br", 2}};
  TweenOptions _flash2Obj{{"d", 0.01}, {"t", 0.16}, {"br", 0}, {"tr", nullptr}};
  // The one text field every floating text is typeset in (never on the tree).
  const std::shared_ptr<TextField> _com_txt = library.make("MC_txt")->child<TextField>("_txt");
  void InitMat(const DisplayPtr& clip);
  void ResetMat(const DisplayPtr& clip);
  void InitMat2(const DisplayPtr& clip);
  void Flash(const DisplayPtr& obj, std::optional<double> br = {}, double t = 0.16);
  void FlashCol(const DisplayPtr& obj, std::uint32_t colour = 0xFFFF00, double t = 0.03);
  void Edge(const DisplayPtr& obj, double blur = 4, std::uint32_t colour = 0xFFFFFF, int quality = 3);
  void Shake(const DisplayPtr& clip, double amp = 30, double t = 0.7, std::string_view axes = "WH", int n = 1);
  void Tonton(const DisplayPtr& clip, double d = 0);
  void Rizumu(const DisplayPtr& m, double t = 1, double r = 8, int count = 10, double scaleRate = 0.5);
  void EndRizumu(const DisplayPtr& clip);
  void Poyon(const DisplayPtr& m, double startScale = 0.5, double goalScale = 1, double time = 0.7);
  // Floating text: returns its dispose function (safe to call more than once).
  std::function<void()> animeTxtY(const std::string& s, double x, double y, std::uint32_t col = 0x330000,
                                  double t = 2.2, double ty = -180, bool isAlpha = true, double edge = 2);
  void initComTxt();
  // The turning halo behind a draw; returns its dispose function.
  std::function<void()> showGokou(ParentRef p, double x = 320, double y = 480, int frame = 1);
  void animeCircleGauge(const std::shared_ptr<Container>& p, double totalTime, std::function<void()> timeOutCallBack);

  // --- sound ---
  SoundLibrary _sounds;
  Mixer _mixer;  // the platform's audio output pulls from it; headless it is never rendered
  bool _isSE = false;   // effects on ("isSE")
  bool _isBGM = false;  // music on ("isBGM")
  double _volume = 1;   // the global volume to restore
  bool _isGameHD = true;  // a battle tab is the chosen tab
  std::optional<std::string> _nowBgm;
  std::optional<SoundChannel> _bgm_ch;
  const Sound _SE_select = _sounds.get("SE_select");
  const Sound _SE_cancel = _sounds.get("SE_cancel");
  const Sound _SE_soubi = _sounds.get("SE_soubi");
  const Sound _SE_page = _sounds.get("SE_page");
  const Sound _SE_jump = _sounds.get("SE_jump");
  const Sound _VO_enemy = _sounds.get("VO_enemy");
  const std::vector<Sound> _SE_coins = _sounds.series("SE_coin3_", 10);
  const std::vector<Sound> _SE_rensas = _sounds.series("SE_rensa_", 8);
  const std::vector<Sound> _SE_atks = _sounds.series("SE_atk", 8);
  // The keys of the rising pools' fall-back calls (delayed calls of the tween engine).
  const RecordRef _SE_coinsResetKey = std::make_shared<Record>();
  const RecordRef _SE_rensasResetKey = std::make_shared<Record>();
  std::int32_t _SE_coin_index = 0;
  std::int32_t _SE_coin_count = 0;
  std::int32_t _SE_rensa_index = 0;
  std::int32_t _SE_rensa_count = 0;
  std::int32_t _SE_atk_index = 0;
  std::int32_t _SE_atk_count = 0;
  // Seams to state the battle owns. Unset: the battle view counts as shown and startGameBGM
  // plays nothing.
  std::function<bool()> isBattleViewVisibleSeam;  // `_p` is visible
  std::function<BattleMusicState()> battleMusicStateSeam;
  // Plays one effect (from startMs, `plays` times) unless effects are off or the sound is
  // missing; the channel, or none when nothing plays.
  std::optional<SoundChannel> SndSE(const Sound& sound, double startMs = 0, double volume = 1, int plays = 1);
  // The same by library name.
  std::optional<SoundChannel> SndSE(std::string_view soundName, double startMs = 0, double volume = 1, int plays = 1);
  // Scales every channel; does not look at the switches.
  void VolumeAll(double volume);
  // Runs the one music channel under `name`; a name already playing goes on unchanged.
  void startBGM(const Sound& sound, const std::string& name, double startMs = 0, double volume = 1, int plays = 999);
  void stopBGM(bool forget = true);
  // The battle's music for its current state.
  void startGameBGM();
  // The rotating pools: hits in turn, coins and tap chains rising while they come quickly.
  void sndSE_atk(bool force = false);
  void sndSE_coin();
  void sndSE_rensa(const Value& m = {}, double vol = 0.8, bool isForce = false);

  // --- web page view ---
  // The page engine the view lays pages out and draws them with (set by the platform; none
  // headless, where pages cannot load).
  WebPageFactory webPageFactory;
  // The one web page view of the run; `_isChangeWebView` (shared state) tells that a link inside
  // the page was followed since the page was opened.
  const std::unique_ptr<WebView> _view = makeWebView();
  // The close function of the open page and its painter into a bitmap; none while no page is open.
  std::function<void()> disposeRanking;
  std::function<void(BitmapData& bmd)> addWebViewBmd;
  // The ranking screen `Ranking` is the clip of that name on rootMc; until it is built, its
  // return call `callBack` is kept here.
  std::function<void()> rankingCallBack;
  // Opens the page of url (the app version added) in the view, ty points below the top of the
  // root and th points taller than the rule gives; callBackComp runs each time a page of the
  // open view has loaded and shows. A page already open is closed first.
  void showWebView(const std::string& url, double ty, std::function<void()> callBackComp = nullptr, double th = 0);
  // Closes the open page, if any, hides the ranking screen and clears its callBack.
  void endRanking();
  // Dialogs and panels that cover the view take it off the screen and put it back when they
  // close; the view keeps its page and rectangle meanwhile.
  void hideWebViewForDialog();
  void restoreWebViewAfterDialog();
  // The address with "app_ver=" and the app version added as a query field, unless it has one.
  std::string getAppVerUrl(const std::string& url) const;

  // --- app lifecycle seam ---
  // The platform calls these when the window comes to the front or is restored (the app is
  // back), and when it loses the focus or is minimised (the app is left). Unset: nothing runs.
  std::function<void()> onActivate;
  std::function<void()> onDeactivate;

  // --- buttons ---
  // Wires a tap target: on the press (on the release with isUp) it flashes, plays snd (else the
  // cancel or select sound), takes the clip's input off and 180 ms later (one-shot timer) gives
  // it back and runs callBack. With pressedCallBack, holding the button repeats: after pressSec,
  // every pressedSpeed seconds while the pointer stays down on it; pressedEndCallBack runs when
  // the repeat ends. Returns the remover of the handler (does nothing for a missing clip).
  std::function<void()> Btn(const DisplayPtr& m, std::function<void()> callBack, bool isCancel = false,
                            Sound snd = nullptr, bool isUp = false, bool isSndOn = true, double pressedSpeed = 0.1,
                            std::function<void()> pressedCallBack = {}, std::function<void()> pressedEndCallBack = {},
                            double pressSec = 0.7);
  // The bare variant of the setting toggles: input on, callBack at once on every press.
  void BtnChange(const DisplayPtr& m, std::function<void()> callBack);

  // --- screen-wide input hooks ---
  // Installs the hooks behind _isDown, _mouseDown, _mouseUp, _mouseMove and _enterFrame (boot).
  void initEventCom();
  struct ScreenHooks {
    std::function<void()> mouseDown, mouseUp, mouseMove, enterFrame;
  };
  // Makes the caller the one owner of the four hooks; the returned release clears them, unless
  // another owner has taken them since.
  std::function<void()> ownHooks(ScreenHooks hooks);
  // The horizontal button list (one MC_charaBtn per item; initItem gets each item with its
  // button, onTap the item of a tapped button). posSaveKey names the list; no position is kept.
  std::shared_ptr<ScrollPanelX> addScrollUIX(const Value& items, std::function<void(const Value& item)> onTap,
                                             const std::string& posSaveKey, ParentRef parent,
                                             const std::function<void(const Value& item, const std::shared_ptr<Clip>& m)>& initItem,
                                             std::optional<double> startX = -28.0);

  // --- dialogs and loading overlay ---
  using DialogBox = std::shared_ptr<Clip>;
  using DialogCall = std::function<void()>;
  // The topmost open dialog; none when no dialog is open. Dialogs stack: closing one leaves the
  // others open, and this names the one on top. The web page view is off the screen while any
  // dialog is open.
  DialogBox dialog;
  // The loading overlay shown last (still named after its time-out removed it).
  std::shared_ptr<Clip> _MC_Loader;
  // Typing into the focused input field; the platform feeds it.
  TextEntry textEntry;
  // One button: OK closes, then callBack; the close button closes, then callBack2.
  DialogBox showDialog1(const std::string& msg, DialogCall callBack = {}, DialogCall callBack2 = {}, double scaleY = 1,
                        bool isCloseVisible = true, std::optional<std::string> okName = {},
                        std::optional<AutoSize> autoSize = {}, double t0 = 0.2, int frame = 1, ParentRef p0 = nullptr);
  // showDialog1 in a tall box.
  DialogBox showDialog1Long(const std::string& msg, DialogCall callBack = {}, DialogCall callBack2 = {},
                            double scaleY = 1, bool isCloseVisible = true, std::optional<std::string> okName = {},
                            std::optional<AutoSize> autoSize = {}, double t0 = 0.2, int frame = 1,
                            ParentRef p0 = nullptr);
  // OK (callBack), cancel labelled "Later" (callBack2), the second OK when btnOk2Str is given
  // (callBack4); each closes first when isClose. The close button always closes, then runs
  // callBack2 when isCloseExe, then callBack3.
  DialogBox showDialog2(const std::string& msg, DialogCall callBack = {}, DialogCall callBack2 = {},
                        bool isCloseVisible = true, std::optional<std::string> okName = {},
                        std::optional<std::string> cancelName = {}, int frame = 1, bool isCloseExe = true,
                        DialogCall callBack3 = {}, bool isClose = true, double t0 = 0.2, DialogCall callBack4 = {},
                        const std::string& btnOk2Str = "");
  // Three buttons, each running its callback and then closing; the close button runs callBack4,
  // else callBack3.
  DialogBox showDialog3(const std::string& msg, const std::string& btn1s, const std::string& btn2s,
                        const std::string& btn3s, DialogCall callBack1, DialogCall callBack2, double t0 = 0.2,
                        DialogCall callBack3 = {}, DialogCall callBack4 = {});
  // A two-button dialog with a text field; the OK callback reads the text (inputTextOf) after the
  // dialog closed. The close button runs the cancel callback.
  DialogBox showDialogInput(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                            std::optional<std::string> okName = {}, std::optional<std::string> cancelName = {},
                            int frame = 4);
  DialogBox showDialogInput2(const std::string& msg, DialogCall callBack, DialogCall callBack2,
                             std::optional<std::string> okName = {}, std::optional<std::string> cancelName = {},
                             int frame = 5);
  // The text typed into a dialog's field (Body.input_txt), also after it closed; "" without one.
  static std::string inputTextOf(const DialogBox& d);
  // Sets the HTML text when given, then centres the field on its origin.
  void CenteringTxt(const std::shared_ptr<TextField>& txt, std::optional<std::string> html = {});
  // "Not enough gems" with the need and the balance; every button closes and runs callBack0.
  DialogBox showDialogNotEnoughGem(int need_gem, const std::string& analiticsName, DialogCall callBack0 = {});
  // The common network error dialog; OK runs callBack, the close button nothing.
  void showDialogNetworkError(DialogCall callBack = {});
  // The loading overlay, replacing one already shown. After d0 whole seconds callBack runs and
  // the overlay goes; its close button ends it and runs callBack2.
  std::shared_ptr<Clip> showLoader(double d0 = 8, DialogCall callBack = {}, DialogCall callBack2 = {},
                                   const std::string& txtStr = "");
  void endLoader();
  // A key from the platform: Enter and Escape answer the top dialog (or the overlay above it);
  // Backspace erases in the focused field. Keys the IME is composing with are left to it.
  void keyDown(Key key);

 private:
  bool loginGachaMustWait() const;
  void openLoginGacha();
  void answerTime(const std::string& text, int status, const std::function<void(double)>& callBack);
  void failTime(const std::function<void(double)>& callBack);
  void handleNewsReply(const std::string& reply);
  void fillIconSlot(std::size_t i);
  void showNews(const std::string& news);
  struct OpenDialog;
  std::vector<std::shared_ptr<OpenDialog>> openDialogs_;
  std::uint64_t hookOwner_ = 0;
  std::shared_ptr<OpenDialog> openDialog(const DialogBox& box, ParentRef parent, int frame, double t0);
  void closeDialog(const std::shared_ptr<OpenDialog>& entry);
  // Wires a dialog button through Btn; its action runs only while the dialog is still open, so
  // a second button pressed just before the first one closed the dialog does nothing.
  void wireDialogButton(const std::shared_ptr<OpenDialog>& entry, const DisplayPtr& button, DialogCall action,
                        bool isCancel, bool isUp, bool keepRemover);
  void followInputField(const std::shared_ptr<OpenDialog>& entry);
  void writeFirstRunDefaults(double bootTime);
  void addEveryStartDefaults();
  void tellSaveOpenProblem();
  std::size_t pickIndex(std::size_t n);  // int(n * random), kept below n
  void addTween(const TweenTarget& target, TweenOptions& options, std::shared_ptr<void> keepAlive);
  void repeatTween(const TweenTarget& target, const std::shared_ptr<TweenOptions>& options, int count,
                   const TweenCall& each);
  double lastFrameMs_ = clock.sinceStartMs();
  std::unique_ptr<WebView> makeWebView();
  struct WebViewWatches {
    ListenerId loaded = 0;
    ListenerId failed = 0;
    ListenerId location = 0;
  };
  void closeWebPage(WebViewWatches watches);
  void onWebPageLoaded(const WebViewRect& rect, const std::function<void()>& callBackComp);
  void onWebPageFailed();
  void showNetworkErrorForWebPage();
  // A page that loaded while a dialog had the view off the screen, shown when the view returns.
  std::function<void()> webPageLoadedWhileHidden_;
};

}  // namespace pikorin
