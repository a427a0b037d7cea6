#pragma once
// The settings panel `MC_Setting` drawn in the game's look: a new one for every opening.

#include <memory>
#include <string>

#include "core/ui/display/clip.h"
#include "core/ui/display/text_field.h"

namespace pikorin::settings_art {

// Centred on its origin (the screen's centre). `Title` (frame 1 Japanese, 2 English), the texts
// `userID_txt` and `info_txt`; the switches `BtnBGM` `BtnSE` `BtnNotice` `BtnPowerSafe`
// `BtnPowerSafe2` `BtnContinue` (frame 1 on, 2 off; each with its label `Txt` on language frames);
// `BtnLang` with `Txt`; the account buttons `BtnInvitation` `BtnKisyuHen` `BtnRepairAll`
// `BtnHoten`; the links `BtnShare` `BtnRate` `BtnHelp` `BtnMail`; and `BtnClose`. The labelled
// buttons carry both languages on frames 1 and 2 and start on frame 1.
std::shared_ptr<Clip> settingPanel();

// Writes the text of `userID_txt` or `info_txt`, centred on its place in the panel.
void writeCentred(TextField& field, const std::string& html);

}  // namespace pikorin::settings_art
