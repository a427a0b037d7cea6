#pragma once
// The one root object of the game: owns the screens and the shared state of every subsystem.
// Its operations live in the files of their subsystem and topic; this declaration groups the
// fields by subsystem.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/net/curl_transport.h"
#include "core/net/http_transport.h"
#include "core/net/request_fields.h"
#include "core/net/request_types.h"
#include "core/random.h"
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
};

}  // namespace pikorin
