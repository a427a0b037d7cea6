#pragma once
// The art of the skill bar: the button "MC_charaBtn" (skill_button.h tells its frames and
// children).

#include <memory>

#include "battle/skill_button.h"
#include "core/ui/display/clip_library.h"

namespace pikorin {

// The face's size; the button is kSkillButtonWidth wide, so neighbours 22 apart overlap only
// in the clear margin.
inline constexpr double kSkillFaceWidth = 76, kSkillFaceHeight = 92;
inline constexpr double kSkillButtonWidth = 100;

std::shared_ptr<SkillButton> makeSkillButton(bool isEnglish);

// Registers the button and the falling strikes (strike_art.h) in the library.
void addSkillClips(ClipLibrary& library, bool isEnglish);

}  // namespace pikorin
