#pragma once
// The one root object of the game: owns the screens and the shared state of every subsystem.
// Its operations live in the files of their subsystem and topic; this declaration groups the
// fields by subsystem.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/net/curl_transport.h"
#include "core/net/device_services.h"
#include "core/net/http_transport.h"
#include "core/net/request_fields.h"
#include "core/net/request_types.h"
#include "core/random.h"
#include "core/rules/friend_table.h"
#include "core/rules/gacha_tables.h"
#include "core/rules/skill_table.h"
#include "core/save_store.h"
#include "core/settings.h"
#include "core/value.h"

namespace pikorin {

// What the root needs from the machine it runs on.
struct RootServices {
  Clock& clock;
  RandomSource& random;
  Settings settings;
  std::string dataDir;         // where the save store and per-install files live
  std::string deviceLanguage;  // e.g. "ja-JP", "en-US"
};

class GameRoot {
 public:
  explicit GameRoot(RootServices services);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // One displayed frame.
  void frame();
  // The player leaves the app (window closed, signal, end of a scripted run).
  void leave();

  // --- machine ---
  Clock& clock;
  RandomSource& random;
  const Settings settings;
  const std::string dataDir;
  const std::string deviceLanguage;

  // --- identity and addresses ---
  static constexpr const char* _APP_ID = "pikorin";
  static constexpr const char* _PACKAGE_NAME = "air.zorvant.pikorin";
  const std::string _DOMAIN;

  // --- screen geometry ---
  static constexpr int W = 640;
  static constexpr int H = 960;
  static constexpr int W2 = 320;
  static constexpr int H2 = 480;

  long frameCount = 0;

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

  // --- server requests ---
  // The HTTP client, polled once per frame; tests may put another in before the first request.
  std::unique_ptr<HttpTransport> _http = std::make_unique<CurlTransport>();
  // The language of the run (true: English), decided once at field set-up by checkIsEnglish.
  bool _isEnglish = true;
  RequestSeams requestSeams = desktopRequestSeams(*this);
  // Posts the form (a GET without one) to the decorated address; see request_ops.cpp.
  void loadTxt(const std::string& url, TextReplyCallback callBack,
               RequestErrorCallback callBackIO = nullptr, RecordRef postObj = nullptr,
               bool isSetComPost = false);
  // Fetches one picture (at most 512 KiB and 1024 x 1024 pixels).
  void loadImg(const std::string& url, PictureCallback callBack,
               RequestErrorCallback callBackIO = nullptr);
  // Writes the seven common fields into the form, replacing fields of the same names.
  void setCommonPostFields(Record& form) const;
  // What every request reports about the run: platform, language, device language, version.
  RunFlags runFlags() const;
  // True unless the stored "lang" (else the device language) is "ja".
  bool checkIsEnglish() const;
  // The scrambled form of a value (numbers as their decimal text) and its reading.
  std::string Encrypt(const Value& plaintext);
  std::string Decrypt(std::string_view scrambled) const;

  // --- collection ---
  // Defeat counts live under this prefix + the character's art frame (characters/).
  static constexpr const char* _STR_charaCount = "chara";
  // The stored defeat count of a character, 0 when it was never defeated.
  std::int32_t loadChara(int frame) const;
  // Characters of the master table defeated at least once.
  int getGetCharaCount() const;
  // The collected share of the table in percent, with exactly `decimals` decimals ("12.50").
  std::string getZukanPer(int decimals = 2) const;
  // The book's percentage line in HTML.
  std::string getZukanPerTxt() const;

  // --- rule tables ---
  static constexpr int _BOSS_SEC = 30;                // time limit of a boss stage in seconds
  static constexpr int _coinArrayLen = 64;            // pool of coin clips
  static constexpr int _MAX_DAILY_GEM_BIT_COUNT = 9;  // free gem bits a day
  double _criticalRate = 1.0 / 16;                    // base chance of a critical tap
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
};

}  // namespace pikorin
