#pragma once
// What the player is told when the save could not be opened as it should: what went wrong, in
// their language, and that play goes on.

#include <string>

#include "core/save_store.h"

namespace pikorin {

// The message for the store's open report; empty when the save opened well.
std::string saveProblemText(const SaveStore::OpenReport& report, bool isEnglish);

}  // namespace pikorin
