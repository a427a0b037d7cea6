#pragma once
// The one list of the save store's keys: who writes each, its type, its value before anything
// writes it, and whether the server backup carries it. Keys built at run time ("chara" + art
// frame, an icon's address) are families; the families with a fixed range of numbers are listed
// key by key.

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"

namespace pikorin {

enum class SaveType {
  Int,
  Number,       // double; times in ms or s
  Text,
  Boolean,
  List,
  Bytes,
  TextOrNull,
  NumberOrText,  // 1 before the first login draw, then a date text
  Any,           // written by another subsystem in a form of its own
};

// When a key first holds a value.
enum class SaveDefault {
  Absent,      // until its owner (or a server patch or restore) writes it
  FirstRun,    // written by the boot step of the first run, overwriting what was there
  EveryStart,  // added by every boot step while the key is absent
};

// First-run values that are made at the moment rather than fixed.
enum class MadeAtFirstRun { No, UserId, UserName, BootTime };

struct SaveKeyInfo {
  std::string key;
  std::string_view owners;  // subsystems that write it, "1" to "6"; "server" when only patches and restores do
  SaveType type;
  SaveDefault when;
  Value value;  // the FirstRun or EveryStart value
  bool backup;  // carried by the backup text
  MadeAtFirstRun made = MadeAtFirstRun::No;
};

struct SaveKeyFamily {
  std::string_view prefix;  // the key is prefix + a number or an address
  std::string_view owners;
  SaveType type;
  bool backup;
  std::string_view meaning;
};

// Every fixed key, subsystem by subsystem; the first-run keys in the order the boot writes them.
const std::vector<SaveKeyInfo>& saveKeyTable();
const std::vector<SaveKeyFamily>& saveKeyFamilies();
// The row of a fixed key, or null.
const SaveKeyInfo* findSaveKey(std::string_view key);

}  // namespace pikorin
