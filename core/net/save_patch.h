#pragma once
// Reading the save patch the server sends with the server time, the move to a new phone and the
// repair data: one "key=value" line per change. Reading is pure; the root applies the lines.

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace pikorin {

enum class PatchKind {
  Message,  // the key holds "hoten_info": a text for the player, not a save value
  Add,      // "add:KEY": the value is added to the stored number
  Set,      // anything else: the value, typed by its appearance, is stored under the key
};

struct PatchLine {
  PatchKind kind = PatchKind::Set;
  std::string key;  // without "add:" for an Add line
  std::string value;
};

struct SavePatch {
  bool isServerError = false;  // an error page: nothing of it is to be applied
  std::vector<PatchLine> lines;
};

// Splits the text at "\n" after dropping a leading byte-order mark; every "\r" is removed, blank
// lines (only tabs, spaces, ideographic spaces and line ends) are skipped, and each line is cut
// at its first "=". Keys and values are not trimmed.
SavePatch readSavePatch(std::string_view text);

// A set value as the server means it: a decimal number (blank reads as 0) as that number,
// exactly "false" as false, anything else ("true" included) as the text itself.
Value patchValue(std::string_view value);

}  // namespace pikorin
