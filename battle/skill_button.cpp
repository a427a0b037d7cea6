#include "battle/skill_button.h"

#include "core/ui/display/text_field.h"

namespace pikorin {

void SkillButton::setLabel(const std::string& html) {
  if (html == label_) return;
  label_ = html;
  if (auto txt = child<TextField>("_txt")) txt->setHtmlText(html);
}

}  // namespace pikorin
