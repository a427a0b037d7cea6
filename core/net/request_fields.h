#pragma once
// How a request to the game server is dressed: the query fields every address gets, the form
// fields every POST carries unless the caller set them, and the form body itself.

#include <string>
#include <string_view>

#include "core/net/url_encode.h"
#include "core/value.h"

namespace pikorin {

// What every request tells the server about the run.
struct RunFlags {
  bool isIOS = false;
  bool isEnglish = true;
  std::string lang;  // the device language code
  std::string ver;   // the app version
};

// Appends "r" (as "?r=" or "&r="), then "isIOS", "isEnglish" and "lang", each unless the address
// already holds the text "isIOS=", "isEnglish=" or "lang=" anywhere.
std::string decorateAddress(std::string_view url, double r, const RunFlags& flags);

// Adds "isIOS", "isEnglish", "lang" and "ver" where the form has no field of that name; a field
// already there, even an empty one, stays.
void addFormDefaults(Record& form, const RunFlags& flags);

// The form as an application/x-www-form-urlencoded body, fields in their order, values written
// as text (true/false, shortest numbers, texts unchanged).
std::string encodeForm(const Record& form);

}  // namespace pikorin
