// Requests to the game server: one request, one outcome, delivered from the frame loop.
#include <algorithm>
#include <memory>
#include <utility>

#include "core/net/server_client.h"
#include "core/log.h"
#include "core/number_text.h"
#include "core/net/picture_size.h"

namespace pikorin {

namespace {

constexpr std::size_t kMaxTextReplyBytes = 1024 * 1024;
constexpr std::size_t kMaxPictureBytes = 512 * 1024;
// Applies to each side, as read from the file's header.
constexpr int kMaxPictureSide = 1024;

// The address without its query, for trace lines.
std::string tracedAddress(const std::string& url) { return url.substr(0, url.find('?')); }

// A request that does not start is reported at once, before the load method returns, and with
// nullopt; a failure after the start carries an error text instead.
void reportNotStarted(const std::string& url, const RequestErrorCallback& callBackIO) {
  trace("request not started: " + tracedAddress(url));
  if (callBackIO) callBackIO(std::nullopt);
}

// Delivers a text reply of any status, or the failure, to the caller's callbacks.
HttpTransport::Done deliverText(TextReplyCallback callBack, RequestErrorCallback callBackIO, const std::string& url) {
  return [callBack = std::move(callBack), callBackIO = std::move(callBackIO), path = tracedAddress(url)](
             HttpResult result) {
    // An HTTP error status still counts as completed and goes to callBack, which must check the
    // status itself, as initLogin does.
    if (result.completed) {
      if (callBack) callBack(result.body, result.status);
      return;
    }
    trace("request failed: " + path + ": " + result.error);
    if (callBackIO) callBackIO(std::move(result.error));
  };
}

}  // namespace

namespace {

// The server reads the device language as its two-letter code ("ja", "en"), not the whole locale.
std::string languageCode(const std::string& locale) { return locale.substr(0, std::min<std::size_t>(2, locale.size())); }

}  // namespace

// _DOMAIN ends in "/", so callers append a path such as "api/login.php" directly.
ServerClient::ServerClient(ServerClientContext context)
    : _DOMAIN(context.settings.serverBase + _APP_ID + "/"),
      http_(context.http),
      settings_(context.settings),
      deviceLanguage_(context.deviceLanguage),
      _isE(context.isEnglish),
      clock_(context.clock),
      random_(context.random),
      save_(context.save),
      device_(context.device),
      ui_(context.ui) {}

RunFlags ServerClient::runFlags() const {
  return RunFlags{device_.isIOS(), _isE, languageCode(deviceLanguage_), device_.getAppVersion()};
}

// Sets its fields without asking first whether the form has them, so a caller's own value under
// these names does not last. addFormDefaults, by contrast, leaves existing fields alone.
void ServerClient::setCommonPostFields(Record& form) {
  const std::string devKey = device_.getDevRealID();
  form.set("uid", save_.loadLocal("uid"));
  form.set("dev_key", devKey);
  form.set("devType", device_.isIOS() ? "ios" : "android");
  form.set("devInfo", device_.getAnalitcsUID());
  form.set("userName", save_.loadLocal("userName"));
  // Stage 3 with 50 coins begins "stageNo=3 /coin=50_real_", followed by the key and the version.
  // Until a game is attached, the stage is given as 1.
  form.set("userInfo", "stageNo=" + numberToText(game_ ? game_->currentStage() : 1) + " /coin=" + save_.loadLocal("coin").toText() + "_real_" +
                           devKey + " /ver=" + device_.getAppVersion());
  form.set("lang", languageCode(deviceLanguage_));
}

void ServerClient::loadTxt(const std::string& url, TextReplyCallback callBack,
                       RequestErrorCallback callBackIO, RecordRef postObj, bool isSetComPost) {
  // A request made while requests are held is dropped, not queued, and neither callback runs.
  if (requestsHeld_) return;
  const RunFlags flags = runFlags();
  HttpRequest request;
  // A new random "r" gives repeated requests different addresses, which keeps an HTTP cache from
  // answering with an older reply.
  request.url = decorateAddress(url, random_.next(), flags);
  request.maxReplyBytes = kMaxTextReplyBytes;
  if (isSetComPost) {
    if (!postObj) postObj = std::make_shared<Record>();
    // Writes into the caller's own Record, not a copy, so a form used for a second request already
    // holds these fields. It comes before addFormDefaults, which then adds only what is still
    // absent.
    setCommonPostFields(*postObj);
  }
  if (postObj) {
    addFormDefaults(*postObj, flags);
    request.isPost = true;
    request.body = encodeForm(*postObj);
    request.contentType = "application/x-www-form-urlencoded";
  }
  // callBackIO is copied into the reply handler, not moved, because reportNotStarted still needs
  // it when start returns false.
  if (!http_.start(std::move(request), deliverText(std::move(callBack), callBackIO, url)))
    reportNotStarted(url, callBackIO);
}

// Sends the address exactly as given, with no "r", run flags or form, but with the same size limit
// and reply handling as loadTxt.
void ServerClient::loadPageText(const std::string& url, TextReplyCallback callBack, RequestErrorCallback callBackIO) {
  if (requestsHeld_) return;
  HttpRequest request;
  request.url = url;
  request.maxReplyBytes = kMaxTextReplyBytes;
  if (!http_.start(std::move(request), deliverText(std::move(callBack), callBackIO, url)))
    reportNotStarted(url, callBackIO);
}

// Fetches a picture and passes it on only if its status, format and size are all acceptable. It
// does not look at requestsHeld_, and the address gets no extra fields, so fillIconSlot can use
// the same text as its save key.
void ServerClient::loadImg(const std::string& url, PictureCallback callBack,
                       RequestErrorCallback callBackIO) {
  HttpRequest request;
  request.url = url;
  request.maxReplyBytes = kMaxPictureBytes;
  auto done = [callBack = std::move(callBack), callBackIO, path = tracedAddress(url)](
                  HttpResult result) {
    // Starts as the transport's own error; the branches below replace it when a completed reply is
    // unusable. All failures then meet at the trace line, while success returns before it.
    std::string error = std::move(result.error);
    Picture picture;
    if (result.completed && !isSuccessStatus(result.status)) {
      error = "picture answered with HTTP status " + std::to_string(result.status);
    } else if (result.completed) {
      picture.file.assign(result.body.begin(), result.body.end());
      // Only the header is read here, so a small file that declares huge sides is refused before
      // it is decoded. A side of exactly 1024 is still accepted.
      const auto size = readPictureSize(picture.file);
      if (!size) {
        error = "not a PNG, JPEG or GIF picture";
      } else if (size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
        error = "picture larger than 1024 x 1024 pixels";
      } else {
        picture.width = size->width;
        picture.height = size->height;
        if (callBack) callBack(picture);
        return;
      }
    }
    trace("picture failed: " + path + ": " + error);
    if (callBackIO) callBackIO(std::move(error));
  };
  if (!http_.start(std::move(request), std::move(done))) reportNotStarted(url, callBackIO);
}

}  // namespace pikorin
