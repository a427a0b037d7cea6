#pragma once
// "MC_questList", the row of the vertical list (scroll_list.h). Every frame is drawn from its top
// edge down, centred on x 0, so the list stacks rows by their heights.
//
// Item frames (kQuestRowHeight high): kQuestLevellingRow (1, the rows' default), kQuestShopRow and
// kQuestPickerRow, whose button starts on its pick frame. Each has the character holder "Chara"
// (the list puts the character art into it or replaces it), the row text "_txt" and its caption
// "_txt3" (markup fields, left-aligned), the row button "BtnOK" and the level-max button
// "BtnLvMAX". BtnOK's frames: 1 get, 2 not possible, 3 level up, 6 pick; each holds its own "_txt".
//
// The shop row's button has a frame 4 of its own: the gem button "BtnOK" below the coin button
// "BtnOK2" (each with its "_txt") and the sold-out mark "SoldOut"; item rows also have "Bg",
// whose frame 2 lights the texts. The gacha rows, frames 13 and 14 (kGachaRowHeight high), hold
// two draws each: "Title1"/"Title2" (frame 1 Japanese, 2 English), "Icon1"/"Icon2" and
// "Btn1"/"Btn2"; frame 14's "Title1" has a "Body": frame 1 today's draw open, 2 used.
//
// Header frames (kQuestHeaderHeight high, lower without a coin or gem line), each with its
// "Title" (frame 1 Japanese, 2 English): 2 skills, 3 friends, 4 shop, 7 helpers, 8 rooms, 11 betting
// players, 12 betting ranks. The levelling and shop headers (2, 3, 4) have the coin line
// "coin_txt" and the bug-report button "BtnBugReport" (frame 1 Japanese, 2 English); the shop and
// the betting headers (4, 11, 12) the gem line "gem_txt"; the picker headers (7, 8, 11, 12) the
// close button "BtnClose".

#include "core/ui/display/clip_library.h"

namespace pikorin::style {

inline constexpr double kQuestRowHeight = 124;
inline constexpr double kQuestHeaderHeight = 120;
inline constexpr int kQuestLevellingRow = 1;
inline constexpr int kQuestShopRow = 5;
inline constexpr int kQuestPickerRow = 6;
inline constexpr double kGachaRowHeight = 150;
inline constexpr int kQuestGachaRow1 = 13;
inline constexpr int kQuestGachaRow2 = 14;

std::shared_ptr<Clip> questList(bool isEnglish);

// Registers "MC_questList" on the run's language.
void addQuestListClip(ClipLibrary& library, bool isEnglish);

}  // namespace pikorin::style
