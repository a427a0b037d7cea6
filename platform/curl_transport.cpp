/*
 * Runs HTTP requests side by side on one libcurl multi handle without blocking the caller. start
 * checks the address, sets up a Transfer and hands it to curl; poll moves the data along, turns
 * finished transfers into results and calls their callbacks. Nothing advances between polls, and
 * waitForActivity only sleeps until there may be something to do. Each running Transfer is owned
 * by the map under its easy handle, which is how poll finds it again.
 */
#include "platform/curl_transport.h"

#include <curl/curl.h>

#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pikorin {

namespace {

// Global set-up must come before other curl calls and may be reached from several transports, so
// the flag lets it run once per process.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl's own parser reads the scheme, so this check and the later transfer agree on it. An address
// without a scheme does not parse and is refused.
bool isWebAddress(const std::string& url) {
  CURLU* parsed = curl_url();
  bool ok = false;
  if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
      // curl allocates the scheme text, so it is copied here and then given back with curl_free.
      const std::string s = scheme;
      ok = s == "http" || s == "https";
      curl_free(scheme);
    }
  }
  curl_url_cleanup(parsed);
  return ok;
}

// curl keeps raw pointers into this object (body text, header list, error buffer, write target),
// so it must not move or die while the handle is in use. That is why it is held by unique_ptr.
struct Transfer {
  CURL* easy = nullptr;
  HttpRequest request;
  HttpTransport::Done done;
  std::string body;
  bool tooLarge = false;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes before the header list it refers to, and must already be out of the multi
    // handle.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // The limit itself is allowed: with 1000 bytes permitted and 900 held, a chunk of 100 is kept
  // and one of 101 ends the transfer. The flag lets resultOf tell this from other write errors.
  if (t->body.size() + n > t->request.maxReplyBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->body.append(data, n);
  return n;
}

}  // namespace

struct CurlTransport::Impl {
  CurlOptions options;
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

  // The first option that curl refuses skips the remaining ones and makes start return false, so
  // no request runs half configured.
  bool configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    // An environment proxy never sees loopback traffic (the local server and the tests).
    ok = ok && curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
    // This lets curl turn down a reply by its announced length, while collectBody counts what
    // really arrives.
    ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                static_cast<curl_off_t>(r.maxReplyBytes)) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collectBody) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText) == CURLE_OK;
    if (r.isPost) {
      // No "Expect: 100-continue" round trip before larger bodies.
      t.headers = curl_slist_append(t.headers, "Expect:");
      if (!r.contentType.empty())
        t.headers = curl_slist_append(t.headers, ("Content-Type: " + r.contentType).c_str());
      ok = ok && t.headers != nullptr;
      ok = ok && curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK;
      // curl does not copy this text, so it points into the request stored in the Transfer. The
      // explicit size sends a body with zero bytes in it whole.
      ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str()) == CURLE_OK;
      ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                  static_cast<curl_off_t>(r.body.size())) == CURLE_OK;
      ok = ok && curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK;
    }
    return ok;
  }

  static HttpResult resultOf(Transfer& t, CURLcode code) {
    HttpResult result;
    // Completed means that a reply arrived, whatever its status: a 404 lands here too, with its
    // body.
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      result.completed = true;
      result.status = static_cast<int>(status);
      result.body = std::move(t.body);
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "reply larger than " + std::to_string(t.request.maxReplyBytes) + " bytes";
    } else {
      // The buffer has the more detailed message but can be empty, and then the general text for
      // the code is used.
      result.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
    }
    return result;
  }
};

CurlTransport::CurlTransport(CurlOptions options) : impl_(std::make_unique<Impl>()) {
  initCurlOnce();
  impl_->options = options;
  impl_->multi = curl_multi_init();
}

CurlTransport::~CurlTransport() {
  // Handles leave the multi handle before they are freed, and the multi handle goes last.
  // Callbacks of unfinished requests are not called.
  for (auto& [easy, transfer] : impl_->transfers) curl_multi_remove_handle(impl_->multi, easy);
  impl_->transfers.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

// After false the callback is never called, so the caller has to handle the refusal itself.
bool CurlTransport::start(HttpRequest request, Done done) {
  if (!impl_->multi || !isWebAddress(request.url)) return false;
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  t->easy = curl_easy_init();
  if (!t->easy || !impl_->configure(*t)) return false;
  if (curl_multi_add_handle(impl_->multi, t->easy) != CURLM_OK) return false;
  // The handle is copied out first because the order in which the arguments below are evaluated
  // must not matter once t is moved.
  CURL* easy = t->easy;
  impl_->transfers.emplace(easy, std::move(t));
  return true;
}

void CurlTransport::poll() {
  if (impl_->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  // Collect first, call afterwards: a callback may start the next request.
  std::vector<std::pair<Done, HttpResult>> finished;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    auto it = impl_->transfers.find(msg->easy_handle);
    if (it == impl_->transfers.end()) continue;
    // The code is read before the handle is removed, since removal invalidates msg.
    const CURLcode code = msg->data.result;
    curl_multi_remove_handle(impl_->multi, msg->easy_handle);
    // The result is taken before the erase, which frees the handle and the buffers it is read
    // from.
    finished.emplace_back(std::move(it->second->done), Impl::resultOf(*it->second, code));
    impl_->transfers.erase(it);
  }
  for (auto& [done, result] : finished)
    if (done) done(std::move(result));
}

std::size_t CurlTransport::inFlight() const { return impl_->transfers.size(); }

void CurlTransport::waitForActivity(int maxMs) {
  // curl would sleep the full time with nothing to wait for, so an idle transport returns at once.
  if (impl_->transfers.empty()) return;
  curl_multi_poll(impl_->multi, nullptr, 0, maxMs, nullptr);
}

}  // namespace pikorin
