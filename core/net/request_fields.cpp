/*
 * Prepares the text a request carries: query fields on the address, default form fields and the
 * encoded body. addFormDefaults fills the caller's form in place, so it has to run before
 * encodeForm for the defaults to be sent.
 */
#include "core/net/request_fields.h"

#include "core/number_text.h"

namespace pikorin {

namespace {
const char* boolText(bool b) { return b ? "true" : "false"; }

void appendQueryField(std::string& url, std::string_view name, std::string_view value) {
  url += '&';
  url += name;
  url += '=';
  url += urlEncode(value);
}
}  // namespace

std::string decorateAddress(std::string_view url, double r, const RunFlags& flags) {
  std::string out(url);
  // After this the address has a query in either case, which is why appendQueryField can always
  // begin with "&".
  out += url.find('?') == std::string_view::npos ? "?r=" : "&r=";
  out += urlEncode(numberToText(r));
  if (url.find("isIOS=") == std::string_view::npos)
    appendQueryField(out, "isIOS", boolText(flags.isIOS));
  if (url.find("isEnglish=") == std::string_view::npos)
    appendQueryField(out, "isEnglish", boolText(flags.isEnglish));
  if (url.find("lang=") == std::string_view::npos) appendQueryField(out, "lang", flags.lang);
  return out;
}

void addFormDefaults(Record& form, const RunFlags& flags) {
  if (!form.has("isIOS")) form.set("isIOS", flags.isIOS);
  if (!form.has("isEnglish")) form.set("isEnglish", flags.isEnglish);
  if (!form.has("lang")) form.set("lang", flags.lang);
  if (!form.has("ver")) form.set("ver", flags.ver);
}

std::string encodeForm(const Record& form) {
  std::string body;
  for (const auto& [name, value] : form) {
    // Every field writes at least "=", so an empty body means that this is the first one.
    if (!body.empty()) body += '&';
    body += urlEncode(name);
    body += '=';
    body += urlEncode(value.toText());
  }
  return body;
}

}  // namespace pikorin
