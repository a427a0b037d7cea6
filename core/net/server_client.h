#pragma once
// The game server as the game talks to it: text requests with the common fields, pictures,
// the scrambled form of values, and the server time with the save patch it may bring.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/local_save.h"
#include "core/net/device.h"
#include "core/net/http_transport.h"
#include "core/net/request_fields.h"
#include "core/net/request_types.h"
#include "core/random.h"
#include "core/settings.h"
#include "core/sound/game_sound.h"
#include "core/ui/toolkit.h"
#include "core/ui/web_view_host.h"
#include "core/value.h"

namespace pikorin {

// What the server client asks of the game: the stage the common fields report, and who hears
// of a save patch and of a trusted server time.
class ServerClientGame {
 public:
  virtual ~ServerClientGame() = default;
  virtual int currentStage() const = 0;
  // A patch from the server changed the save: the stage and the counters are read again.
  virtual void afterSavePatch() = 0;
  // A server time proved by its scrambled form (Unix seconds): the daily checks run.
  virtual void onTrustedServerTime(double serverSec) = 0;
};

struct ServerClientContext {
  HttpTransport& http;
  const Settings& settings;
  const std::string& deviceLanguage;
  bool isEnglish;
  Clock& clock;
  RandomSource& random;
  LocalSave& save;
  Device& device;
  Toolkit& ui;
};

class ServerClient final : public PageFetcher {
 public:
  static constexpr const char* _APP_ID = "pikorin";

  explicit ServerClient(ServerClientContext context);
  ServerClient(const ServerClient&) = delete;
  ServerClient& operator=(const ServerClient&) = delete;

  void setGame(ServerClientGame* game) { game_ = game; }

  // The game server's base address and the app's path segment.
  const std::string _DOMAIN;

  // Posts the form (a GET without one) to the decorated address.
  void loadTxt(const std::string& url, TextReplyCallback callBack, RequestErrorCallback callBackIO = nullptr,
               RecordRef postObj = nullptr, bool isSetComPost = false);
  // A plain GET of the address as it is, with loadTxt's limits: the pages of the web page view.
  void loadPageText(const std::string& url, TextReplyCallback callBack, RequestErrorCallback callBackIO = nullptr) override;
  // Fetches one picture (at most 512 KiB and 1024 x 1024 pixels).
  void loadImg(const std::string& url, PictureCallback callBack, RequestErrorCallback callBackIO = nullptr) override;
  // Writes the seven common fields into the form, replacing fields of the same names.
  void setCommonPostFields(Record& form);
  // What every request reports about the run: platform, language, device language, version.
  RunFlags runFlags() const;
  // The scrambled form of a value (numbers as their decimal text) and its reading.
  std::string Encrypt(const Value& plaintext);
  std::string Decrypt(std::string_view scrambled) const;

  // Applies a save patch from the server to the store (in memory) and gives the message to show;
  // "" for a server error page, of which nothing is applied. A stage below 1 becomes 1.
  std::string saveHotenStr(std::string_view text);

  // The game clock in ms: the device clock, in Japanese runs moved by the server's offset.
  double getNowTime() const;
  // Asks the server its time (not within 10 s of the previous ask by the device clock), applies
  // the patch that comes with it, runs the daily checks, counts clock shifts and reports Unix
  // seconds to callBack at most once (5 s without an answer: the device time).
  void loadTime(std::function<void(double sec)> callBack);
  double _timeDiffMSec = 0;

  HttpTransport& transport() { return http_; }
  // From now on no request starts (and none reports back): the app is about to start again over
  // a restored save, which no upload or score send may mix into.
  void holdRequests() { requestsHeld_ = true; }

 private:
  void answerTime(const std::string& text, int status, const std::function<void(double)>& callBack);
  void failTime(const std::function<void(double)>& callBack);

  HttpTransport& http_;
  const Settings& settings_;
  const std::string& deviceLanguage_;
  const bool _isE;
  Clock& clock_;
  RandomSource& random_;
  LocalSave& save_;
  Device& device_;
  Toolkit& ui_;
  ServerClientGame* game_ = nullptr;
  bool requestsHeld_ = false;
};

}  // namespace pikorin
