#pragma once
// The backup text of the save: the selection of keys the game server keeps for this device, one
// "key=value" line each, and the restore that writes such a text back into the store.

#include <string>
#include <string_view>
#include <vector>

#include "core/local_save.h"

namespace pikorin {

// What the backup takes from the running game rather than from the store.
struct SaveTextSources {
  int stageNo = 1;            // the current stage, not the stored one
  std::string uid;            // the player id the root holds
  std::string devRefID;       // model name, device text, "/lang:" language, "/ver=" version
  std::vector<int> charaFrames = {};  // the art frame of every character, in page order
};

// The backup text of the store's present values. Values never carry CR or LF, so that a line
// break inside a text (a name the server sent) cannot add lines the restore would apply.
std::string getAllSaveDataStr(const LocalSave& save, const SaveTextSources& sources);

// Writes every "key=value" line of a backup text into the store (in memory): keys the game keeps
// as texts stay texts ("007" stays "007"), other values that read as a decimal number become
// numbers, the rest texts ("true" included). Then "allRepairFIleName" becomes null and the local
// score list is emptied. The caller flushes.
void restoreSaveText(LocalSave& save, std::string_view text);

// The local score list of the ranking, emptied: the restored player's scores are on the server.
void saveDailyRankingAfterRestore(LocalSave& save);

// The value of the first "key=" line of a backup text, up to the line's end; "" without one.
std::string saveTextLine(std::string_view text, std::string_view key);

}  // namespace pikorin
