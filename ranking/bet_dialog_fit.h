#pragma once
// The betting game's long texts (a result, the rescue offer) in the standard dialog boxes: a box
// whose text would run under its buttons grows until the text fits above them.

#include "core/ui/dialogs/dialogs.h"

namespace pikorin {

void fitDialogToText(const Dialogs::DialogBox& box);

}  // namespace pikorin
