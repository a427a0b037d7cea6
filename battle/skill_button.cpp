/*
 * Shows a state label on the button, rewriting the text field only when the markup changes.
 */
#include "battle/skill_button.h"

#include <algorithm>

#include "core/ui/display/text_field.h"

namespace pikorin {

void SkillButton::setLabel(const std::string& html) {
  if (html == label_) return;
  label_ = html;
  auto txt = child<TextField>("_txt");
  if (!txt) return;
  // Full size comes first, so the new text is measured without the scale left by the last label.
  txt->scaleX = txt->scaleY = 1;
  txt->setHtmlText(html);
  if (labelWidth > 0 && txt->width() > labelWidth) txt->scaleX = txt->scaleY = labelWidth / txt->width();
  txt->x = -txt->width() / 2;
  txt->y = labelMiddleY - txt->height() / 2;
}

}  // namespace pikorin
